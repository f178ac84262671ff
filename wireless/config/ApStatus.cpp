#include "wireless/config/ApStatus.h"

#include <QLabel>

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

void TFormApStatus::FormCreate() {
  ImageLogoPalvexa->hide();
  ImageLogoDorimel->hide();
}

void TFormApStatus::ClearStatusLabels() {
  for (QLabel* value : {LabelChannel, LabelIpAdd, LabelMacAdd, LabelSsid, LabelWep}) value->clear();
}
