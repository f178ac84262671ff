#include "wireless/config/StaStatus.h"

#include <QLabel>

TFormStaStatus* FormStaStatus = nullptr;

TFormStaStatus::TFormStaStatus(QWidget* parent)
    : StatusWindow(parent, "FormStaStatus", QStringLiteral("Wavelorn - Ethernet Adapter Status"),
                   QStringLiteral("Ethernet Adapter Mode"), 30) {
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
  ImageLogoPalvexa->hide();
  ImageLogoDorimel->hide();

  // The adapter window names the product in full, kept flush right with the mode line below.
  LabelOemTravisto->setText(QStringLiteral("Zentrova Ethernet Adapter"));
  LabelOemTravisto->adjustSize();
  LabelOemTravisto->move(LabelOemOpMode->x() + LabelOemOpMode->width() - LabelOemTravisto->width(),
                         LabelOemTravisto->y());
}

void TFormStaStatus::ClearStatusLabels() {
  for (QLabel* value :
       {LabelAssocState, LabelOperMode, LabelIpAdd, LabelMacAdd, LabelSsid, LabelWep})
    value->clear();
}
