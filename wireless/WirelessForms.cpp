#include "wireless/WirelessForms.h"

#include "wireless/config/ApStatus.h"
#include "wireless/config/StaConfig.h"
#include "wireless/config/StaStatus.h"
#include "wireless/config/WlanProp.h"
#include "wireless/main/FactoryDialog.h"
#include "wireless/main/Lang.h"
#include "wireless/main/Main.h"
#include "wireless/main/Passwd.h"
#include "wireless/main/Splash.h"
#include "wireless/main/aboutdlg.h"
#include "wireless/tcpip/tcpip.h"

namespace {

// Only the main window's closing ends the program; the others close by hiding.
template <typename TForm>
TForm* Made(std::unique_ptr<TForm>& slot, TForm*& global) {
  slot = std::make_unique<TForm>();
  global = slot.get();
  slot->setAttribute(Qt::WA_QuitOnClose, static_cast<void*>(slot.get()) == FormMain);
  return global;
}

}  // namespace

WirelessForms::WirelessForms() {
  Made(formMain_, FormMain);
  Made(dialog1_, dialog1);
  Made(formLang_, FormLang);
  Made(formStaConfig_, FormStaConfig);
  Made(formWlanProp_, FormWlanProp);
  Made(formStaStatus_, FormStaStatus);
  Made(formApStatus_, FormApStatus);
  Made(formSplash_, FormSplash);
  Made(formTcpip_, FormTcpip);
  Made(okBottomDlg_, OKBottomDlg);
  Made(dlgPasswd_, DlgPasswd);
}

WirelessForms::~WirelessForms() {
  // The reverse order: a window may still reach those made before it while it goes.
  dlgPasswd_.reset();
  DlgPasswd = nullptr;
  okBottomDlg_.reset();
  OKBottomDlg = nullptr;
  formTcpip_.reset();
  FormTcpip = nullptr;
  formSplash_.reset();
  FormSplash = nullptr;
  formApStatus_.reset();
  FormApStatus = nullptr;
  formStaStatus_.reset();
  FormStaStatus = nullptr;
  formWlanProp_.reset();
  FormWlanProp = nullptr;
  formStaConfig_.reset();
  FormStaConfig = nullptr;
  formLang_.reset();
  FormLang = nullptr;
  dialog1_.reset();
  dialog1 = nullptr;
  formMain_.reset();
  FormMain = nullptr;
}
