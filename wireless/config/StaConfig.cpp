#include "wireless/config/StaConfig.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

TFormStaConfig* FormStaConfig = nullptr;

namespace {

QLabel* PlainLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    return button;
}

// A read-only report list with one headerless column, as both network lists are.
QTreeWidget* NetworkList(QWidget* parent, const char* name, const QRect& place)
{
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

QTimer* DisabledTimer(QObject* parent, const char* name, int interval)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(interval);
    return timer;
}

}  // namespace

TFormStaConfig::TFormStaConfig(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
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

    GroupBox1 = new QGroupBox(QStringLiteral("Available &Networks"), TabSheet_StaBasic);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(6, 4, 398, 150);
    Label1 = PlainLabel(GroupBox1, "Label1", QStringLiteral("To connect to an available network, click Configure."));
    Label1->setGeometry(12, 20, 374, 14);
    ListViewAvailNet = NetworkList(GroupBox1, "ListViewAvailNet", QRect(12, 40, 246, 100));
    ButtonConfig = Button(GroupBox1, "ButtonConfig", QStringLiteral("C&onfigure"), QRect(274, 40, 100, 25));
    ButtonConfig->setEnabled(false);
    ButtonRefresh = Button(GroupBox1, "ButtonRefresh", QStringLiteral("&Refresh"), QRect(274, 72, 100, 25));

    GroupBox2 = new QGroupBox(QStringLiteral("Preferred Networks (Profiles)"), TabSheet_StaBasic);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(6, 158, 398, 168);
    Label2 = PlainLabel(GroupBox2, "Label2", QStringLiteral("Select a preferred network to connect to."));
    Label2->setGeometry(12, 20, 374, 14);
    ListViewPreferNet = NetworkList(GroupBox2, "ListViewPreferNet", QRect(12, 40, 246, 100));
    ButtonAdd = Button(GroupBox2, "ButtonAdd", QStringLiteral("A&dd..."), QRect(274, 40, 100, 25));
    ButtonRemove = Button(GroupBox2, "ButtonRemove", QStringLiteral("Re&move"), QRect(274, 72, 100, 25));
    ButtonRemove->setEnabled(false);
    ButtonProperties = Button(GroupBox2, "ButtonProperties", QStringLiteral("&Properties"), QRect(274, 104, 100, 25));
    ButtonProperties->setEnabled(false);

    // The check box carries no text of its own: its caption is the label beside it, which can
    // wrap when a translation is long.
    CheckBoxAutoConnect = new QCheckBox(GroupBox2);
    CheckBoxAutoConnect->setObjectName(QStringLiteral("CheckBoxAutoConnect"));
    CheckBoxAutoConnect->setGeometry(12, 146, 16, 17);
    LabCheckBoxAutoConnect = PlainLabel(GroupBox2, "LabCheckBoxAutoConnect",
                                        QStringLiteral("&Automatically connect to non-preferred networks"));
    LabCheckBoxAutoConnect->setGeometry(32, 147, 354, 14);
    LabCheckBoxAutoConnect->setBuddy(CheckBoxAutoConnect);

    LabelAdvanced = PlainLabel(TabSheet_StaAdvanced, "LabelAdvanced",
                               QStringLiteral("The Web Configuration Utility allows you to set other advance device "
                                              "settings through a web browser. Your computer and the device must "
                                              "have an identical subnet to access this utility."));
    LabelAdvanced->setWordWrap(true);
    LabelAdvanced->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelAdvanced->setGeometry(16, 16, 376, 56);
    ButtonWebConfig = Button(TabSheet_StaAdvanced, "ButtonWebConfig", QStringLiteral("&Web Configuration Utility"),
                             QRect(104, 88, 200, 25));

    ButtonSearch = Button(this, "ButtonSearch", QStringLiteral("&Search Again"), QRect(42, 376, 100, 27));
    ButtonApply = Button(this, "ButtonApply", QStringLiteral("O&K"), QRect(166, 376, 100, 27));
    ButtonFinish = Button(this, "ButtonFinish", QStringLiteral("&Cancel"), QRect(291, 376, 100, 27));

    TimerSiteSurvey = DisabledTimer(this, "TimerSiteSurvey", 12000);
    TimerGetProfile = DisabledTimer(this, "TimerGetProfile", 2000);
}

void TFormStaConfig::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (const QScreen* desktop = screen(); desktop != nullptr) {
        QRect frame = frameGeometry();
        frame.moveCenter(desktop->availableGeometry().center());
        move(frame.topLeft());
    }
}
