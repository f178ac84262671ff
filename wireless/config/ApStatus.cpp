#include "wireless/config/ApStatus.h"

#include <QLabel>

#include "formkit/GradProgress.h"
#include "wireless/config/WlanProp.h"
#include "wireless/main/Main.h"

TFormApStatus* FormApStatus = nullptr;

TFormApStatus::TFormApStatus(QWidget* parent)
    : StatusWindow(parent, "FormApStatus", QStringLiteral("Wavelorn - Access Point Status"),
                   QStringLiteral("Access Point Mode"), 52) {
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
  if (!CheckPassword()) return;
  CloseMainOnClose = false;
  close();
  FormMain->ApConfigMode = true;
  // The properties window already holds what the last settings reply loaded.
  FormWlanProp->setWindowTitle(QStringLiteral("Wavelorn - Access Point Configuration"));
  FormWlanProp->show();
}

void TFormApStatus::ButtonSearchClick() { ReturnToSearch(false); }

void TFormApStatus::TimerWaitRebootTimer() {
  // Success ends the wait from the settings reply; a tick only asks again or gives up.
  if (GradProgress1->Position() != GradProgress1->MaxValue()) {
    GradProgress1->SetPosition(GradProgress1->Position() + 1);
    FormMain->RequestApStatus();
    return;
  }
  FailWithoutInformation();
}

void TFormApStatus::ClearStatusLabels() {
  for (QLabel* value : {LabelChannel, LabelIpAdd, LabelMacAdd, LabelSsid, LabelWep}) value->clear();
}
