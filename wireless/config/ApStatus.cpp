/*
 * Shows an access point's settings and leads the user on to configure it or back to the search. It
 * builds on StatusWindow, adding five caption-and-value rows. ShowApSettings fills those rows from
 * a settings reply. If the restart-wait timer is running, that reply also ends the wait. Otherwise
 * each timer tick moves the progress bar on by one and asks for the settings again, until a tick
 * finds the bar full and the wait fails. Configure needs the settings to have been read and the
 * password to pass, and then hands over to the properties window.
 */
#include "wireless/config/ApStatus.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "formkit/GradProgress.h"
#include "wireless/config/WlanProp.h"
#include "wireless/main/MainSession.h"
#include "wireless/main/SsidText.h"

TFormApStatus* FormApStatus = nullptr;

namespace {

// Turns the encryption byte of a settings reply into the text of the Encryption line. For example,
// 2 gives "WEP 128", and 4 or any higher value gives the fallback text.
QString ApEncryptionText(std::uint8_t encryption) {
  switch (encryption) {
    case 0:
      return QStringLiteral("Disabled");
    case 1:
      return QStringLiteral("WEP 64");
    case 2:
      return QStringLiteral("WEP 128");
    case 3:
      return QStringLiteral("TKIP");
    default:
      // This line of the access-point window has always said it in lower case.
      return QStringLiteral("incorrect data");
  }
}

const QString kSettingsNotRead = QStringLiteral(
    "The settings of the access point have not been read yet. It takes all of its settings at "
    "once, so they cannot be changed without them.\n\nDo you want to ask the access point for "
    "them again?");

}  // namespace

TFormApStatus::TFormApStatus(QWidget* parent)
    : StatusWindow(parent, "FormApStatus", QStringLiteral("Wavelorn - Access Point Status"),
                   QStringLiteral("Access Point Mode"), 52, kSettingsNotRead) {
  // Each entry pairs a caption label with the value label that ShowApSettings fills and
  // ClearStatusLabels empties.
  AddRows({
      {&Label2, "Label2", "SSID :", &LabelSsid, "LabelSsid"},
      {&Label1, "Label1", "Channel :", &LabelChannel, "LabelChannel"},
      {&Label6, "Label6", "Encryption :", &LabelWep, "LabelWep"},
      {&Label3, "Label3", "MAC Address :", &LabelMacAdd, "LabelMacAdd"},
      {&Label4, "Label4", "IP Address :", &LabelIpAdd, "LabelIpAdd"},
  });
  FormCreate();
}

void TFormApStatus::ButtonConfigClick() {
  // If either check fails, the window is left as it is.
  if (!SettingsRead(*this) || !CheckPassword()) return;
  // Cleared before close(), because this window is handing over to the properties window rather
  // than ending the session.
  CloseMainOnClose = false;
  close();
  MainSession().ApConfigMode = true;
  // The properties window already holds what the last settings reply loaded.
  FormWlanProp->setWindowTitle(QStringLiteral("Wavelorn - Access Point Configuration"));
  FormWlanProp->show();
}

void TFormApStatus::ButtonSearchClick() { ReturnToSearch(false); }

bool TFormApStatus::SettingsReceived() const { return DeviceProtocol().ApSettingsReceived; }

void TFormApStatus::RequestSettings() { MainSession().RequestApStatus(); }

// With a bar whose maximum is N, ticks 1 to N each send one more request, and tick N+1 finds the
// bar full and gives up.
void TFormApStatus::TimerWaitRebootTimer() {
  // Success ends the wait from the settings reply; a tick only asks again or gives up.
  if (GradProgress1->Position() != GradProgress1->MaxValue()) {
    GradProgress1->SetPosition(GradProgress1->Position() + 1);
    MainSession().RequestApStatus();
    return;
  }
  FailWithoutInformation();
}

void TFormApStatus::ClearStatusLabels() {
  for (QLabel* value : {LabelChannel, LabelIpAdd, LabelMacAdd, LabelSsid, LabelWep}) value->clear();
}

// If a restart wait is running, this reply is its success and EndRestartWait(true) ends it.
// Otherwise it is an ordinary reading, after which Configure becomes usable.
void TFormApStatus::ShowApSettings(const TApSettings& settings, const QTreeWidgetItem* device) {
  if (TimerWaitReboot->isActive())
    EndRestartWait(true);
  else
    ButtonConfig->setEnabled(true);
  LabelSsid->setText(SsidText(settings.Ssid));
  LabelChannel->setText(QString::number(settings.Channel));
  // Without a chosen row (a new search emptied the list) the line keeps what it showed.
  if (device != nullptr) LabelMacAdd->setText(device->text(lcMacAddress));
  LabelIpAdd->setText(QString::fromStdString(AddressText(settings.IpAddress)));
  LabelWep->setText(ApEncryptionText(settings.Encryption));
}
