/*
 * Fills the status frame for a device in Ethernet-adapter mode: six value rows that the adapter's
 * settings reply fills through ShowStationSettings, and a once-a-second judgement of the restart
 * wait that reads those same rows back. The association and network-type labels also serve as
 * state. The wait ends when the association line reads kAssociated, and it picks its failure
 * message from the network-type line. Configure, once the settings are read and the password is
 * accepted, starts a site survey with a profile fetch to follow and hands over to the
 * configuration window.
 */
#include "wireless/config/StaStatus.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "formkit/GradProgress.h"
#include "wireless/config/StaConfig.h"
#include "wireless/main/MainSession.h"
#include "wireless/main/SsidText.h"

TFormStaStatus* FormStaStatus = nullptr;

namespace {

const QString kFailedToReachAp = QStringLiteral(
    "Failed to connect to an AP.\n\nCheck if your configuration is correct, then click [Search "
    "Again].\nClick [Configure] to change your settings.");
const QString kFailedToReachCard = QStringLiteral(
    "Failed to connect to a WLAN card.\n\nCheck if your configuration is correct, then click "
    "[Search Again].\nClick [Configure] to change your settings.");

const QString kIncorrectData = QStringLiteral("Incorrect Data");

const QString kSettingsNotRead = QStringLiteral(
    "The settings of the adapter have not been read yet. They say how many networks it stores, "
    "so its networks cannot be changed without them.\n\nDo you want to ask the adapter for them "
    "again?");

// Returns the shared kInfrastructure text rather than a local literal, because
// TimerWaitRebootTimer compares the label against it to choose between the AP and the WLAN-card
// failure message.
QString OperModeText(std::uint8_t networkType) {
  switch (networkType) {
    case ntInfrastructure:
      return kInfrastructure;
    case ntAdHoc:
      return QStringLiteral("Ad Hoc");
    default:
      return kIncorrectData;
  }
}

// While the restart wait runs the adapter is on its way to a network, and the line says where.
QString AssocStateText(const TStationSettings& settings, bool waiting) {
  // While waiting, a reply that is not yet associated shows where the adapter is heading instead
  // of "Not Associated". The timer only ends the wait on the exact kAssociated text.
  if (waiting) {
    if (settings.Associated == 1) return kAssociated;
    return settings.NetworkType == ntInfrastructure
               ? QStringLiteral("Connecting to an AP...")
               : QStringLiteral("Connecting to a WLAN card...");
  }
  switch (settings.Associated) {
    case 0:
      return kNotAssociated;
    case 1:
      return kAssociated;
    default:
      return kIncorrectData;
  }
}

QString StationEncryptionText(const TStationSettings& settings) {
  // The two bytes combine as pairs: for example WepEnabled 1 with KeyKind 1 gives "WEP 128". A
  // value other than 0 or 1 in either byte falls through to "Incorrect Data".
  if (settings.WepEnabled == 0 && settings.KeyKind == 0) return QStringLiteral("Disabled");
  if (settings.WepEnabled == 0 && settings.KeyKind == 1) return QStringLiteral("TKIP");
  if (settings.WepEnabled == 1 && settings.KeyKind == 0) return QStringLiteral("WEP 64");
  if (settings.WepEnabled == 1 && settings.KeyKind == 1) return QStringLiteral("WEP 128");
  return kIncorrectData;
}

}  // namespace

// The 30 passed on is the number of one-second ticks the restart bar counts. The rows are laid out
// from the top in the order listed, 36 pixels apart.
TFormStaStatus::TFormStaStatus(QWidget* parent)
    : StatusWindow(parent, "FormStaStatus", QStringLiteral("Wavelorn - Ethernet Adapter Status"),
                   QStringLiteral("Ethernet Adapter Mode"), 30, kSettingsNotRead) {
  AddRows({
      {&Label1, "Label1", "Association State :", &LabelAssocState, "LabelAssocState"},
      {&Label8, "Label8", "Network Type :", &LabelOperMode, "LabelOperMode"},
      {&Label2, "Label2", "SSID :", &LabelSsid, "LabelSsid"},
      {&Label6, "Label6", "Encryption :", &LabelWep, "LabelWep"},
      {&Label3, "Label3", "MAC Address :", &LabelMacAdd, "LabelMacAdd"},
      {&Label4, "Label4", "IP Address :", &LabelIpAdd, "LabelIpAdd"},
  });
  FormCreate();
}

void TFormStaStatus::FormCreate() {
  StatusWindow::FormCreate();
  // The adapter window names the product in full, kept flush right with the mode line below.
  LabelOemTravisto->setText(QStringLiteral("Zentrova Ethernet Adapter"));
  LabelOemTravisto->adjustSize();
  LabelOemTravisto->move(LabelOemOpMode->x() + LabelOemOpMode->width() - LabelOemTravisto->width(),
                         LabelOemTravisto->y());
}

void TFormStaStatus::ButtonConfigClick() {
  // Nothing is started unless the adapter's settings are known and the device accepts the
  // password. Either failure has already told the user why.
  if (!SettingsRead(*this) || !CheckPassword()) return;
  // Asks the session to fetch the stored profiles once the survey ends. The preferred list is
  // emptied first so that the profiles land in an empty list.
  MainSession().FetchProfilesAfterSurvey = true;
  FormStaConfig->ListViewPreferNet->clear();
  MainSession().StartSiteSurvey();
  // Cleared before close() so that closing this window does not also close the main window and end
  // the program.
  CloseMainOnClose = false;
  close();
  // With ApConfigMode off, the properties window opened from the configuration window picks its
  // adapter layout when it shows.
  MainSession().ApConfigMode = false;
  FormStaConfig->show();
}

void TFormStaStatus::ButtonSearchClick() { ReturnToSearch(true); }

bool TFormStaStatus::SettingsReceived() const { return DeviceProtocol().StationSettingsReceived; }

void TFormStaStatus::RequestSettings() { MainSession().RequestStationStatus(); }

void TFormStaStatus::TimerWaitRebootTimer() {
  // With the default 30 steps, the wait gives up without information at tick 15 if no reply has
  // filled the association line. At tick 30 it ends either way.
  const int position = GradProgress1->Position();
  const int maxValue = GradProgress1->MaxValue();
  const bool associated = LabelAssocState->text() == kAssociated;
  // Checked first, so the last tick always ends the wait. Configure is enabled even when the
  // adapter never associated.
  if (position == maxValue) {
    EndRestartWait(true);
    if (associated) return;
    LabelAssocState->setText(kNotAssociated);
    Warn(LabelOperMode->text() == kInfrastructure ? kFailedToReachAp : kFailedToReachCard);
    return;
  }
  // Half the wait without a single settings reply: the adapter is not coming back.
  if (position == maxValue / 2 && LabelAssocState->text().isEmpty()) {
    FailWithoutInformation();
    return;
  }
  // An associated reply ends the wait early, at whatever tick it arrives.
  if (associated) {
    EndRestartWait(true);
    return;
  }
  // Each tick that decides nothing advances the bar by one and asks the adapter for its status
  // again.
  GradProgress1->SetPosition(position + 1);
  MainSession().RequestStationStatus();
}

void TFormStaStatus::ClearStatusLabels() {
  for (QLabel* value :
       {LabelAssocState, LabelOperMode, LabelIpAdd, LabelMacAdd, LabelSsid, LabelWep})
    value->clear();
}

void TFormStaStatus::ShowStationSettings(const TStationSettings& settings,
                                         const QTreeWidgetItem* device) {
  // Read before the labels change, because the association text depends on whether the wait is
  // running.
  const bool waiting = TimerWaitReboot->isActive();
  // During the wait the wait alone decides about Configure.
  if (!waiting) ButtonConfig->setEnabled(true);
  LabelSsid->setText(SsidText(settings.Ssid));
  LabelOperMode->setText(OperModeText(settings.NetworkType));
  LabelAssocState->setText(AssocStateText(settings, waiting));
  // Without a chosen row (a new search emptied the list) the lines keep what they showed.
  if (device != nullptr) {
    LabelMacAdd->setText(device->text(lcMacAddress));
    LabelIpAdd->setText(device->text(lcIpAddress));
  }
  LabelWep->setText(StationEncryptionText(settings));
}
