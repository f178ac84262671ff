#include "wireless/WirelessForms.h"

#include <QTreeWidgetItem>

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

// Only the main window's closing ends the program; the others close by hiding. Each window
// leaves behind how it goes as it is made, so the order of going can never drift from the order
// of making.
template <typename TForm>
void Made(std::unique_ptr<TForm>& slot, TForm*& global, std::vector<std::function<void()>>& drops,
          const std::function<std::unique_ptr<TForm>()>& make = {}) {
  slot = make ? make() : std::make_unique<TForm>();
  global = slot.get();
  slot->setAttribute(Qt::WA_QuitOnClose, static_cast<void*>(slot.get()) == FormMain);
  drops.push_back([&slot, &global] {
    slot.reset();
    global = nullptr;
  });
}

// The main window's handlers parse what arrived and hand it to the windows that show it. The
// connections are direct, so each window has changed before the handler goes on; where two
// windows take one hand-over they take it in the order connected here.
void HandOver() {
  constexpr auto direct = Qt::DirectConnection;
  QObject::connect(FormMain, &TFormMain::AdapterChosen, FormWlanProp,
                   &TFormWlanProp::LoadAdapterChoices, direct);
  QObject::connect(FormMain, &TFormMain::AccessPointChosen, FormWlanProp,
                   &TFormWlanProp::LoadAccessPointChoices, direct);
  QObject::connect(FormMain, &TFormMain::AdapterStatusRequested, FormStaStatus,
                   &StatusWindow::ShowDeviceStatus, direct);
  QObject::connect(FormMain, &TFormMain::ApStatusRequested, FormApStatus,
                   &StatusWindow::ShowDeviceStatus, direct);
  QObject::connect(FormMain, &TFormMain::ApSettingsArrived, FormApStatus,
                   &TFormApStatus::ShowApSettings, direct);
  QObject::connect(FormMain, &TFormMain::ApSettingsArrived, FormWlanProp,
                   &TFormWlanProp::LoadApSettings, direct);
  QObject::connect(FormMain, &TFormMain::StationSettingsArrived, FormStaStatus,
                   &TFormStaStatus::ShowStationSettings, direct);
  QObject::connect(FormMain, &TFormMain::SiteSurveyStarted, FormStaConfig,
                   &TFormStaConfig::ShowSurveyStart, direct);
  QObject::connect(FormMain, &TFormMain::SiteSurveyEntryAdded, FormStaConfig,
                   &TFormStaConfig::ShowSurveyEntry, direct);
  QObject::connect(FormMain, &TFormMain::SiteSurveyEnded, FormStaConfig,
                   &TFormStaConfig::TimerSiteSurveyTimer, direct);
  QObject::connect(FormMain, &TFormMain::ProfileAdded, FormStaConfig, &TFormStaConfig::ShowProfile,
                   direct);
  QObject::connect(FormMain, &TFormMain::ProfilesFetched, FormStaConfig,
                   &TFormStaConfig::TimerGetProfileTimer, direct);
}

}  // namespace

WirelessForms::WirelessForms(const MainMaker& makeMain) {
  try {
    Made(formMain_, FormMain, drops_, makeMain);
    Made(dialog1_, dialog1, drops_);
    Made(formLang_, FormLang, drops_);
    Made(formStaConfig_, FormStaConfig, drops_);
    Made(formWlanProp_, FormWlanProp, drops_);
    Made(formStaStatus_, FormStaStatus, drops_);
    Made(formApStatus_, FormApStatus, drops_);
    Made(formSplash_, FormSplash, drops_);
    Made(formTcpip_, FormTcpip, drops_);
    Made(okBottomDlg_, OKBottomDlg, drops_);
    Made(dlgPasswd_, DlgPasswd, drops_);
    HandOver();
    FormTcpip->OwnerForm = FormMain;
  } catch (...) {
    // No destructor runs for a set that was never finished: the windows made so far go here,
    // so that no global is left pointing at a freed window while the error is shown.
    DropAll();
    throw;
  }
}

WirelessForms::~WirelessForms() { DropAll(); }

void WirelessForms::DropAll() {
  // The reverse order: a window may still reach those made before it while it goes.
  for (auto drop = drops_.rbegin(); drop != drops_.rend(); ++drop) (*drop)();
  drops_.clear();
}
