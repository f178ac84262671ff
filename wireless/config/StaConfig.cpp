#include "wireless/config/StaConfig.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "wireless/main/FormControls.h"

TFormStaConfig* FormStaConfig = nullptr;

using namespace formcontrols;

namespace {

// A read-only report list with one headerless column, as both network lists are.
QTreeWidget* NetworkList(QWidget* parent, const char* name, const QRect& place) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(QLatin1String(name));
  list->setColumnCount(1);
  list->setHeaderHidden(true);
  list->setRootIsDecorated(false);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->header()->setStretchLastSection(false);
  list->setColumnWidth(0, 210);
  list->setGeometry(place);
  return list;
}

}  // namespace

TFormStaConfig::TFormStaConfig(QWidget* parent)
    : QWidget(parent, Qt::Window | CloseBoxBorder | Qt::WindowMinimizeButtonHint) {
  setObjectName(QStringLiteral("FormStaConfig"));
  setWindowTitle(QStringLiteral("Wavelorn - Ethernet Adapter Configuration"));
  setFixedSize(432, 413);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(8, 8, 416, 358);
  TabSheet_StaBasic = new QWidget;
  TabSheet_StaBasic->setObjectName(QStringLiteral("TabSheet_StaBasic"));
  PageControl1->addTab(TabSheet_StaBasic, QStringLiteral("Basic"));
  TabSheet_StaAdvanced = new QWidget;
  TabSheet_StaAdvanced->setObjectName(QStringLiteral("TabSheet_StaAdvanced"));
  PageControl1->addTab(TabSheet_StaAdvanced, QStringLiteral("Advanced"));

  GroupBox1 = FormGroupBox(TabSheet_StaBasic, "GroupBox1", QStringLiteral("Available &Networks"),
                           QRect(6, 4, 398, 150));
  Label1 = PlainLabel(GroupBox1, "Label1",
                      QStringLiteral("To connect to an available network, click Configure."));
  Label1->setGeometry(12, 20, 374, 14);
  ListViewAvailNet = NetworkList(GroupBox1, "ListViewAvailNet", QRect(12, 40, 246, 100));
  ButtonConfig =
      FormButton(GroupBox1, "ButtonConfig", QStringLiteral("C&onfigure"), QRect(274, 40, 100, 25));
  ButtonConfig->setEnabled(false);
  ButtonRefresh =
      FormButton(GroupBox1, "ButtonRefresh", QStringLiteral("&Refresh"), QRect(274, 72, 100, 25));

  GroupBox2 =
      FormGroupBox(TabSheet_StaBasic, "GroupBox2", QStringLiteral("Preferred Networks (Profiles)"),
                   QRect(6, 158, 398, 168));
  Label2 =
      PlainLabel(GroupBox2, "Label2", QStringLiteral("Select a preferred network to connect to."));
  Label2->setGeometry(12, 20, 374, 14);
  ListViewPreferNet = NetworkList(GroupBox2, "ListViewPreferNet", QRect(12, 40, 246, 100));
  ButtonAdd =
      FormButton(GroupBox2, "ButtonAdd", QStringLiteral("A&dd..."), QRect(274, 40, 100, 25));
  ButtonRemove =
      FormButton(GroupBox2, "ButtonRemove", QStringLiteral("Re&move"), QRect(274, 72, 100, 25));
  ButtonRemove->setEnabled(false);
  ButtonProperties = FormButton(GroupBox2, "ButtonProperties", QStringLiteral("&Properties"),
                                QRect(274, 104, 100, 25));
  ButtonProperties->setEnabled(false);

  // The check box carries no text of its own: its caption is the label beside it, which can
  // wrap when a translation is long.
  CheckBoxAutoConnect = new QCheckBox(GroupBox2);
  CheckBoxAutoConnect->setObjectName(QStringLiteral("CheckBoxAutoConnect"));
  CheckBoxAutoConnect->setGeometry(12, 146, 16, 17);
  LabCheckBoxAutoConnect =
      PlainLabel(GroupBox2, "LabCheckBoxAutoConnect",
                 QStringLiteral("&Automatically connect to non-preferred networks"));
  LabCheckBoxAutoConnect->setGeometry(32, 147, 354, 14);
  LabCheckBoxAutoConnect->setBuddy(CheckBoxAutoConnect);

  LabelAdvanced = WrappedLabel(
      TabSheet_StaAdvanced, "LabelAdvanced",
      QStringLiteral("The Web Configuration Utility allows you to set other advance device "
                     "settings through a web browser. Your computer and the device must "
                     "have an identical subnet to access this utility."),
      QRect(16, 16, 376, 56));
  ButtonWebConfig =
      FormButton(TabSheet_StaAdvanced, "ButtonWebConfig",
                 QStringLiteral("&Web Configuration Utility"), QRect(104, 88, 200, 25));

  ButtonSearch =
      FormButton(this, "ButtonSearch", QStringLiteral("&Search Again"), QRect(42, 376, 100, 27));
  ButtonApply = FormButton(this, "ButtonApply", QStringLiteral("O&K"), QRect(166, 376, 100, 27));
  ButtonFinish =
      FormButton(this, "ButtonFinish", QStringLiteral("&Cancel"), QRect(291, 376, 100, 27));

  TimerSiteSurvey = FormTimer(this, "TimerSiteSurvey", 12000);
  TimerGetProfile = FormTimer(this, "TimerGetProfile", 2000);
}

void TFormStaConfig::ListViewAvailNetClick() {
  ButtonConfig->setEnabled(!ListViewAvailNet->selectedItems().isEmpty());
}

void TFormStaConfig::ListViewPreferNetClick() {
  const bool selected = !ListViewPreferNet->selectedItems().isEmpty();
  ButtonRemove->setEnabled(selected);
  ButtonProperties->setEnabled(selected);
}

void TFormStaConfig::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) CentreOnScreen(*this);
}
