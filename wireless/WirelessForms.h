#pragma once

#include <functional>
#include <memory>
#include <vector>

class TFormMain;
class Tdialog1;
class TFormLang;
class TFormStaConfig;
class TFormWlanProp;
class TFormStaStatus;
class TFormApStatus;
class TFormSplash;
class TFormTcpip;
class TOKBottomDlg;
class TDlgPasswd;

// The program's windows: made once, in their fixed order, each reachable through its global
// object, and living until this set goes. Each window's creation may already reach the windows
// made before it, never those after. The program keeps one set for its whole run; a test makes
// one with fake services and drops it at its end.
class WirelessForms {
public:
  // Makes the main window; a test's may be one derived from TFormMain that watches its replies.
  using MainMaker = std::function<std::unique_ptr<TFormMain>()>;

  explicit WirelessForms(const MainMaker& makeMain = {});
  ~WirelessForms();
  WirelessForms(const WirelessForms&) = delete;
  WirelessForms& operator=(const WirelessForms&) = delete;

private:
  void DropAll();

  std::unique_ptr<TFormMain> formMain_;
  std::unique_ptr<Tdialog1> dialog1_;
  std::unique_ptr<TFormLang> formLang_;
  std::unique_ptr<TFormStaConfig> formStaConfig_;
  std::unique_ptr<TFormWlanProp> formWlanProp_;
  std::unique_ptr<TFormStaStatus> formStaStatus_;
  std::unique_ptr<TFormApStatus> formApStatus_;
  std::unique_ptr<TFormSplash> formSplash_;
  std::unique_ptr<TFormTcpip> formTcpip_;
  std::unique_ptr<TOKBottomDlg> okBottomDlg_;
  std::unique_ptr<TDlgPasswd> dlgPasswd_;
  // Each drops one window and clears its global, in the order the windows were made.
  std::vector<std::function<void()>> drops_;
};
