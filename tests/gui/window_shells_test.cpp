// The windows that are, for now, their designed frame and fixed controls: each must come up
// with its design name, caption, client size and border, with its controls named, captioned
// and placed as designed, and with only the buttons that already have a real action working.

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <array>
#include <optional>

#include "formkit/GradProgress.h"
#include "platform/RegFileRegistry.h"
#include "platform/RegistryKey.h"
#include "tests/gui/WindowLayouts.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/MainWindowFakes.h"
#include "tests/support/WindowSet.h"
#include "wireless/config/ApStatus.h"
#include "wireless/config/StaConfig.h"
#include "wireless/config/StaStatus.h"
#include "wireless/main/FactoryDialog.h"
#include "wireless/main/Lang.h"
#include "wireless/main/Passwd.h"
#include "wireless/main/aboutdlg.h"
#include "wireless/tcpip/tcpip.h"

namespace {

// The values travel through the test data as ints and index the names array in NameOf, so that
// array's order must follow this one; WindowCount is the number of kinds (eight) and bounds the
// loops over all windows.
enum Window { About, Lang, Factory, Passwd, StaConfig, StaStatus, ApStatus, Tcpip, WindowCount };

// The program's window of that kind, out of the set the test made.
QWidget* WindowOf(int window) {
  // The global pointers are read at each call, so after windows_ is reset and emplaced again the
  // new set's windows come back; any number outside the eight kinds, WindowCount included, gives
  // nullptr.
  switch (window) {
    case About:
      return dialog1;
    case Lang:
      return FormLang;
    case Factory:
      return OKBottomDlg;
    case Passwd:
      return DlgPasswd;
    case StaConfig:
      return FormStaConfig;
    case StaStatus:
      return FormStaStatus;
    case ApStatus:
      return FormApStatus;
    case Tcpip:
      return FormTcpip;
    default:
      return nullptr;
  }
}

// Row names are given before any window is made.
const char* NameOf(int window) {
  // Same order as the enum, so NameOf(StaStatus), that is NameOf(5), gives "FormStaStatus"; the
  // strings are also the object names that designedFrame expects of each window.
  static constexpr std::array<const char*, WindowCount> names{
      "dialog1",       "FormLang",      "OKBottomDlg",  "DlgPasswd",
      "FormStaConfig", "FormStaStatus", "FormApStatus", "FormTcpip"};
  // at() throws std::out_of_range for WindowCount or any negative number, which the cast to
  // std::size_t makes huge.
  return names.at(static_cast<std::size_t>(window));
}

// Only About, the two status windows (which share one design) and Tcpip have their own design;
// every other kind gets a default-made LayoutDesign.
testsupport::LayoutDesign DesignOf(int window) {
  switch (window) {
    case About:
      return windowlayouts::About();
    case StaStatus:
    case ApStatus:
      return windowlayouts::Status();
    case Tcpip:
      return windowlayouts::Tcpip();
    default:
      return {};
  }
}

// The text a user sees on the control: a label's text, a push button's or check box's text, a
// group box's title; any other widget, such as a line edit, combo box, tree or plain panel, gives
// an empty string, so rows for those expect QString().
QString CaptionOf(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  return QString();
}

// Answers a modal exec() from inside its event loop by clicking the named button.
void ClickLater(QWidget* window, const char* buttonName) {
  // A zero timer fires only once an event loop runs, so when ClickLater is called just before
  // exec() the click lands inside the dialog's own loop; with the window as context the call is
  // dropped if the window is destroyed first. findChild searches all descendants by object name.
  QTimer::singleShot(0, window, [window, buttonName] {
    QTest::mouseClick(window->findChild<QAbstractButton*>(QLatin1String(buttonName)),
                      Qt::LeftButton);
  });
}

}  // namespace

// Each test function gets a fresh set of windows on fresh fakes; a test that needs other fake data
// can drop the set, change the fakes and make the set again.
class WindowShellsTest : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void designedFrame_data();
  void designedFrame();
  void everyShowingAtOnePlace_data();
  void everyShowingAtOnePlace();
  void designedControls_data();
  void designedControls();
  void everyAcceleratorLabelHasItsField();
  void aboutBoxClosesWithOk();
  void factoryDialogClosesOnlyWithOk();
  void languageDialogCancelCloses();
  void tcpipCancelAndSmallOkClose();
  void tcpipDotStripsFollowTheScreenResolution();
  void tcpipDnsLayoutFollowsTheWindowsFamily_data();
  void tcpipDnsLayoutFollowsTheWindowsFamily();
  void passwordDialogMasksWithStarsAndRemembersByDefault();
  void passwordDialogNamesTheInstallationsFactoryPassword_data();
  void passwordDialogNamesTheInstallationsFactoryPassword();
  void adapterStatusNamesTheProductFlushRight();
  void statusWindowsProgressBars_data();
  void statusWindowsProgressBars();
  void designTimeStates();

private:
  // Kept in std::optional so a test can destroy and remake the fakes or windows at a moment of its
  // own choosing.
  std::optional<MainWindowFakes> fakes_;
  std::optional<testsupport::WindowSet<>> windows_;
};

// Each test on the program's whole set of windows, made afresh on its own fake services.
void WindowShellsTest::init() {
  fakes_.emplace();
  windows_.emplace();
}

// The reverse of the order init makes them, so the windows go while the fakes they were made on
// still exist.
void WindowShellsTest::cleanup() {
  windows_.reset();
  fakes_.reset();
}

void WindowShellsTest::designedFrame_data() {
  QTest::addColumn<int>("window");
  QTest::addColumn<QString>("objectName");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QSize>("clientSize");
  // Once shown and active; the TCP/IP dialog then takes its layout for a PC without adapters,
  // as no store lists any here.
  QTest::addColumn<QSize>("shownSize");
  // True where the window is a QDialog, false for the plain top-level widgets of the configuration
  // and status windows.
  QTest::addColumn<bool>("isDialog");
  // The factory dialog is the only row without a close box: OK is its one way out, as
  // factoryDialogClosesOnlyWithOk checks.
  QTest::addColumn<bool>("closeBox");
  QTest::addColumn<bool>("minimizeBox");

  QTest::newRow("About") << int(About) << "dialog1"
                         << "About Wavelorn" << QSize(283, 163) << QSize(283, 163) << true << true
                         << false;
  QTest::newRow("Lang") << int(Lang) << "FormLang"
                        << "Select Language" << QSize(267, 129) << QSize(267, 129) << true << true
                        << false;
  // The caption carries the About box's version, as the About box is made first.
  QTest::newRow("Factory") << int(Factory) << "OKBottomDlg"
                           << "Korvane test utility- Version 1.5.2.0" << QSize(912, 721)
                           << QSize(912, 721) << true << false << false;
  QTest::newRow("Passwd") << int(Passwd) << "DlgPasswd"
                          << "Password" << QSize(344, 223) << QSize(344, 223) << true << true
                          << false;
  QTest::newRow("StaConfig") << int(StaConfig) << "FormStaConfig"
                             << "Wavelorn - Ethernet Adapter Configuration" << QSize(432, 413)
                             << QSize(432, 413) << false << true << true;
  QTest::newRow("StaStatus") << int(StaStatus) << "FormStaStatus"
                             << "Wavelorn - Ethernet Adapter Status" << QSize(432, 413)
                             << QSize(432, 413) << false << true << false;
  QTest::newRow("ApStatus") << int(ApStatus) << "FormApStatus"
                            << "Wavelorn - Access Point Status" << QSize(432, 413)
                            << QSize(432, 413) << false << true << false;
  // Tcpip is made at 390x380, which the minimum and maximum sizes check before showing, and is
  // 390x96 once shown.
  QTest::newRow("Tcpip") << int(Tcpip) << "FormTcpip"
                         << "TCP/IP Properties" << QSize(390, 380) << QSize(390, 96) << true << true
                         << false;
}

void WindowShellsTest::designedFrame() {
  QFETCH(int, window);
  QFETCH(QString, objectName);
  QFETCH(QString, caption);
  QFETCH(QSize, clientSize);
  QFETCH(QSize, shownSize);
  QFETCH(bool, isDialog);
  QFETCH(bool, closeBox);
  QFETCH(bool, minimizeBox);

  QWidget* const form = WindowOf(window);
  QCOMPARE(form->objectName(), objectName);
  QCOMPARE(form->windowTitle(), caption);
  QVERIFY(form->isWindow());
  // A window counts as a dialog just when it derives from QDialog.
  QCOMPARE(qobject_cast<QDialog*>(form) != nullptr, isDialog);

  // Fixed borders: the user cannot resize any of them.
  QCOMPARE(form->minimumSize(), clientSize);
  // Checked before show(): for Tcpip this is the made size, which differs from the size the shown
  // window takes.
  QCOMPARE(form->maximumSize(), clientSize);
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form, testsupport::kWaitMs));
  // Compared only after the window is exposed, so any change the window makes to itself on showing
  // is included.
  QCOMPARE(form->size(), shownSize);
  // Windows without a design of their own are checked against a default-made design.
  WL_VERIFY_LAYOUT(*form, DesignOf(window));

  const Qt::WindowFlags flags = form->windowFlags();
  // With CustomizeWindowHint Qt uses only the title-bar hints the window sets, so a maximize
  // button appears only if its hint is set, which the last check rules out.
  QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
  QVERIFY(flags.testFlag(Qt::WindowTitleHint));
  QCOMPARE(flags.testFlag(Qt::WindowCloseButtonHint), closeBox);
  QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), minimizeBox);
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

void WindowShellsTest::everyShowingAtOnePlace_data() {
  QTest::addColumn<int>("window");
  // Only these six windows are checked for their place; Lang and Factory are left out.
  for (const int window : {About, Passwd, StaConfig, StaStatus, ApStatus, Tcpip})
    QTest::newRow(NameOf(window)) << window;
}

// A window centred on the desktop comes up at the same place at every showing, its client area in
// the middle of the screen, whether a window manager has framed it yet or not.
void WindowShellsTest::everyShowingAtOnePlace() {
  QFETCH(int, window);
  QWidget* const form = WindowOf(window);
  QList<QRect> places;
  for (int showing = 0; showing < 2; ++showing) {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form, testsupport::kWaitMs));
    // Give a window manager the time to frame and place it.
    QTest::qWait(200);
    // geometry() is the client area without the frame, which is why its centre is set against the
    // middle of the screen.
    places << form->geometry();
    form->hide();
    // A short pause after hiding lets the hide be handled before the next show, so the second
    // showing starts from a hidden window.
    QTest::qWait(50);
  }
  // Both showings must land on exactly the same client rectangle, not just near it.
  QCOMPARE(places[1], places[0]);
  const QPoint middle = form->screen()->availableGeometry().center();
  // A tolerance of two pixels in all, in x and y together, allows for halving odd sizes: a
  // 283-pixel-wide client has its QRect centre 141 pixels in, not 141.5.
  QVERIFY2((places[0].center() - middle).manhattanLength() <= 2,
           qPrintable(QStringLiteral("client centred at %1,%2")
                          .arg(places[0].center().x())
                          .arg(places[0].center().y())));
}

void WindowShellsTest::designedControls_data() {
  QTest::addColumn<int>("window");
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("caption");
  // Designed place in the parent's coordinates; an empty rectangle where only the top-left
  // corner is designed (sized to its text), a null one where only the caption is checked.
  QTest::addColumn<QRect>("place");

  // A default QRect is null, so rows given it have only their caption checked.
  const QRect any;
  auto row = [](int window, const char* control, const QString& caption, const QRect& place) {
    // Rows are named as window/control, such as "About/btnOK", since the same control name, Label1
    // for one, appears in several windows.
    QTest::addRow("%s/%s", NameOf(window), control)
        << window << QString::fromLatin1(control) << caption << place;
  };
  auto at = [](int left, int top) { return QRect(left, top, 0, 0); };

  row(About, "Bevel1", QString(), QRect(12, 12, 259, 109));
  row(About, "Image1", QString(), QRect(24, 21, 32, 32));
  row(About, "Label1", "Wavelorn", at(74, 26));
  row(About, "Label2", "Copyright (C) Zentrova. All rights reserved.", QRect(26, 60, 230, 32));
  row(About, "LabAppVer", "Version 1.5.2.0", at(100, 96));
  row(About, "btnOK", "&OK", QRect(103, 130, 75, 25));

  // These captions start with a blank, and CaptionOf compares them with it.
  row(Factory, "LabelFactoryFirmware", " -Firmware Version", QRect(9, 35, 895, 153));
  row(Factory, "LabelFactoryRegulation", " -Regulation Domain", QRect(9, 209, 895, 153));
  row(Factory, "LabelFactoryEAmode", " -Ethernet Adapter mode", QRect(9, 382, 895, 153));
  row(Factory, "OKBtn", "OK", QRect(371, 556, 170, 53));

  row(Lang, "LabLang", "Select the language you want to use and click OK. ", any);
  row(Lang, "cbLang", QString(), any);
  row(Lang, "btnOK", "&OK", any);
  row(Lang, "btnCancel", "&Cancel", any);

  row(Passwd, "Image4", QString(), any);
  row(Passwd, "Label1",
      "Please enter your password.\n\nIf you forgot your password, reset the device to restore the "
      "default "
      "settings. Use the default password, \"velto\", to proceed.",
      any);
  row(Passwd, "Label2", "User :", any);
  row(Passwd, "Label4", "admin", any);
  row(Passwd, "Label3", "&Password :", any);
  row(Passwd, "MaskEditPassword", QString(), any);
  row(Passwd, "CheckBoxRememberPassword", "&Remember my password", any);
  row(Passwd, "bbtnOk", "&OK", any);
  row(Passwd, "bbtnCancel", "&Cancel", any);

  row(StaConfig, "GroupBox1", "Available &Networks", any);
  row(StaConfig, "Label1", "To connect to an available network, click Configure.", any);
  row(StaConfig, "ListViewAvailNet", QString(), any);
  row(StaConfig, "ButtonConfig", "C&onfigure", any);
  row(StaConfig, "ButtonRefresh", "&Refresh", any);
  row(StaConfig, "GroupBox2", "Preferred Networks (Profiles)", any);
  row(StaConfig, "Label2", "Select a preferred network to connect to.", any);
  row(StaConfig, "ListViewPreferNet", QString(), any);
  row(StaConfig, "ButtonAdd", "A&dd...", any);
  row(StaConfig, "ButtonRemove", "Re&move", any);
  row(StaConfig, "ButtonProperties", "&Properties", any);
  row(StaConfig, "CheckBoxAutoConnect", QString(), any);
  row(StaConfig, "LabCheckBoxAutoConnect", "&Automatically connect to non-preferred networks", any);
  row(StaConfig, "LabelAdvanced",
      "The Web Configuration Utility allows you to set other advance device settings through a web "
      "browser. "
      "Your computer and the device must have an identical subnet to access this utility.",
      any);
  row(StaConfig, "ButtonWebConfig", "&Web Configuration Utility", any);
  row(StaConfig, "ButtonSearch", "&Search Again", any);
  row(StaConfig, "ButtonApply", "O&K", any);
  row(StaConfig, "ButtonFinish", "&Cancel", any);

  // Both status windows share these rows; their controls carry the same names and captions.
  for (const int status : {int(StaStatus), int(ApStatus)}) {
    // The picture is 550 wide, wider than the 432-pixel client, and starts at 432 - 550 = -118 so
    // its right edge meets the window's right edge at -118 + 550 = 432; its height of 397 is 413 -
    // 16, the top of the progress bar.
    row(status, "ImageOem", QString(), QRect(432 - 550, 0, 550, 397));
    row(status, "ButtonSearch", "&Search Again", any);
    row(status, "ButtonConfig", "&Configure", any);
    row(status, "ButtonFinish", "&Finish", any);
    row(status, "Label2", "SSID :", any);
    row(status, "Label6", "Encryption :", any);
    row(status, "Label3", "MAC Address :", any);
    row(status, "Label4", "IP Address :", any);
    // The value labels are blank until the device reports values.
    for (const char* value : {"LabelSsid", "LabelWep", "LabelMacAdd", "LabelIpAdd"})
      row(status, value, QString(), any);
  }
  row(StaStatus, "LabelOemOpMode", "Ethernet Adapter Mode", any);
  row(StaStatus, "Label1", "Association State :", any);
  row(StaStatus, "Label8", "Network Type :", any);
  row(StaStatus, "LabelAssocState", QString(), any);
  row(StaStatus, "LabelOperMode", QString(), any);
  row(ApStatus, "LabelOemTravisto", "Travisto", any);
  row(ApStatus, "LabelOemOpMode", "Access Point Mode", any);
  row(ApStatus, "Label1", "Channel :", any);
  row(ApStatus, "LabelChannel", QString(), any);

  row(Tcpip, "Image1", QString(), QRect(11, 11, 32, 32));
  row(Tcpip, "Label1",
      "Your PC and the selected device are on different subnet. To configure to the selected "
      "device, you need "
      "to change the IP address of your PC to be on the same subnet as the device. ",
      QRect(50, 7, 331, 52));
  row(Tcpip, "Label8", "&Adapter:", at(16, 66));
  row(Tcpip, "cbDevice", QString(), QRect(95, 63, 278, 21));
  row(Tcpip, "bbtnOK1", "&OK", QRect(157, 62, 86, 25));
  row(Tcpip, "CheckBoxDhcp", "Use &DHCP", at(22, 89));
  row(Tcpip, "GroupBox1", " IP Address ", QRect(16, 92, 358, 64));
  row(Tcpip, "Label2", "&IP Address:", any);
  row(Tcpip, "Label5", "S&ubnet Mask:", any);
  row(Tcpip, "GroupBox3", " Gateway", QRect(16, 160, 358, 41));
  row(Tcpip, "Label3", "Default &Gateway:", any);
  row(Tcpip, "CheckBoxDns", "&Enable DNS", at(22, 205));
  row(Tcpip, "GroupBox2", " DNS ", QRect(16, 209, 358, 128));
  row(Tcpip, "Panel1", QString(), QRect(4, 16, 349, 62));
  row(Tcpip, "Label4", "Hos&t:", any);
  row(Tcpip, "Label6", "Do&main:", any);
  row(Tcpip, "Label16", "DN&S Server Search Order:", any);
  row(Tcpip, "Panel2", QString(), QRect(7, 15, 344, 62));
  row(Tcpip, "Label11", "&Preferred DNS Server:", any);
  row(Tcpip, "Label9", "A&lternate DNS Server:", any);
  row(Tcpip, "Label7", "Domain Su&ffix Search Order:", any);
  row(Tcpip, "edtSL", QString(), QRect(185, 80, 165, 21));
  row(Tcpip, "Label55", "Use comma(,) to separate entries.", any);
  row(Tcpip, "bbtnOK", "&OK", QRect(101, 346, 86, 25));
  row(Tcpip, "bbtnCancel", "&Cancel", QRect(207, 346, 86, 25));
}

void WindowShellsTest::designedControls() {
  QFETCH(int, window);
  QFETCH(QString, control);
  QFETCH(QString, caption);
  QFETCH(QRect, place);

  QWidget* const form = WindowOf(window);
  // findChildren searches all descendants, so requiring exactly one match catches both a missing
  // control and a duplicated name.
  const QList<QWidget*> found = form->findChildren<QWidget*>(control);
  QCOMPARE(found.size(), 1);
  const QWidget* widget = found.front();
  QCOMPARE(CaptionOf(widget), caption);
  // Rows whose place is null stop after the caption check.
  if (place.isNull()) return;
  // Positions are in the parent widget's coordinates, as pos() gives them.
  QCOMPARE(widget->pos(), place.topLeft());
  // Rows that give a real size also have width and height compared.
  if (!place.isEmpty()) QCOMPARE(widget->size(), place.size());
}

// A label's "&" is drawn as an underline only when the label has a field to move the focus to;
// without one the user would see the ampersand itself.
void WindowShellsTest::everyAcceleratorLabelHasItsField() {
  // All eight windows are walked here, Lang and Factory included.
  for (int window = 0; window < WindowCount; ++window) {
    const QWidget* const form = WindowOf(window);
    for (const QLabel* label : form->findChildren<QLabel*>()) {
      // Labels without an ampersand have no accelerator and need no buddy.
      if (!label->text().contains(QLatin1Char('&'))) continue;
      QVERIFY2(label->buddy() != nullptr,
               qPrintable(form->objectName() + QLatin1Char('/') + label->objectName()));
    }
  }
}

void WindowShellsTest::aboutBoxClosesWithOk() {
  Tdialog1& about = *dialog1;
  // Armed before exec(), which blocks; the zero timer clicks OK from inside exec's loop, so exec
  // returns Accepted.
  ClickLater(&about, "btnOK");
  QCOMPARE(about.exec(), int(QDialog::Accepted));
  QVERIFY(!about.isVisible());
  // Made once and shown again from the system menu: a second showing works as the first.
  ClickLater(&about, "btnOK");
  QCOMPARE(about.exec(), int(QDialog::Accepted));
}

void WindowShellsTest::factoryDialogClosesOnlyWithOk() {
  TOKBottomDlg& factory = *OKBottomDlg;
  ClickLater(&factory, "OKBtn");
  QCOMPARE(factory.exec(), int(QDialog::Accepted));
  // The only button of any kind, check boxes included, is OK, so the dialog offers no other way
  // out.
  QCOMPARE(factory.findChildren<QAbstractButton*>().size(), 1);
}

void WindowShellsTest::languageDialogCancelCloses() {
  TFormLang& lang = *FormLang;
  ClickLater(&lang, "btnCancel");
  QCOMPARE(lang.exec(), int(QDialog::Rejected));
}

void WindowShellsTest::tcpipCancelAndSmallOkClose() {
  // Both buttons are tried on the same window, each from a fresh showing, and each must hide it.
  for (const char* button : {"bbtnCancel", "bbtnOK1"}) {
    TFormTcpip& tcpip = *FormTcpip;
    tcpip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tcpip, testsupport::kWaitMs));
    QTest::mouseClick(tcpip.findChild<QAbstractButton*>(QLatin1String(button)), Qt::LeftButton);
    // The failure message names the button that left the window visible.
    QVERIFY2(!tcpip.isVisible(), button);
    // Closing only hides it: it can be shown again.
    tcpip.show();
    QVERIFY(tcpip.isVisible());
  }
}

void WindowShellsTest::tcpipDotStripsFollowTheScreenResolution() {
  TFormTcpip& tcpip = *FormTcpip;
  tcpip.show();
  QVERIFY(QTest::qWaitForWindowExposed(&tcpip, testsupport::kWaitMs));
  // Ten blanks at 120 dpi or more, eleven below; at 96 dpi each strip's text is three groups of
  // eleven blanks and a dot, 36 characters.
  const int blanks = tcpip.logicalDpiY() >= 120 ? 10 : 11;
  const QString gap(blanks, QLatin1Char(' '));
  const QString dots = gap + QLatin1Char('.') + gap + QLatin1Char('.') + gap + QLatin1Char('.');
  // Six strips, named StaticText1 to StaticText6, each under four boxes.
  for (int strip = 1; strip <= 6; ++strip) {
    const auto* text = tcpip.findChild<QLabel*>(QStringLiteral("StaticText%1").arg(strip));
    QVERIFY(text != nullptr);
    QCOMPARE(text->text(), dots);
    QCOMPARE(text->size(), QSize(141, 19));

    // Four three-character boxes over each strip, 36 pixels apart, each dot in the gap
    // between two boxes where it can be seen.
    const QFontMetricsF metrics(text->font());
    const qreal dotWidth = metrics.horizontalAdvance(QLatin1Char('.'));
    std::array<QLineEdit*, 4> boxes{};
    for (int box = 0; box < 4; ++box) {
      // Boxes are numbered across strips: strip 1 holds Memo1 to Memo4, strip 2 starts at Memo5,
      // and strip 6 ends at Memo24.
      const int memo = (strip - 1) * 4 + box + 1;
      boxes[box] = tcpip.findChild<QLineEdit*>(QStringLiteral("Memo%1").arg(memo));
      QVERIFY(boxes[box] != nullptr);
      // Same parent as the strip, so the geometries compared below are in one coordinate system.
      QCOMPARE(boxes[box]->parentWidget(), text->parentWidget());
      // Three characters in a 31-wide box leave 5 pixels of the 36-pixel pitch for the gap that
      // shows a dot.
      QCOMPARE(boxes[box]->size(), QSize(31, 17));
      QCOMPARE(boxes[box]->maxLength(), 3);
      // Inside the strip's border, which stays visible around the four boxes.
      QVERIFY(text->geometry().adjusted(1, 1, -1, -1).contains(boxes[box]->geometry()));
    }
    // Starts at -1 so the first search begins at index 0; each later search starts just past the
    // dot found before.
    qsizetype dotAt = -1;
    for (int box = 1; box < 4; ++box) {
      QCOMPARE(boxes[box]->x() - boxes[box - 1]->x(), 36);
      // With eleven blanks the three dots stand at indexes 11, 23 and 35.
      dotAt = dots.indexOf(QLatin1Char('.'), dotAt + 1);
      const qreal dotLeft =
          text->x() + text->contentsRect().left() + metrics.horizontalAdvance(dots.left(dotAt));
      const qreal dotCentre = dotLeft + dotWidth / 2;
      // geometry().right() is the box's last pixel column, so right() + 1 is the first column past
      // it; the dot's centre must fall strictly between that and the next box's left edge.
      QVERIFY2(dotCentre > boxes[box - 1]->geometry().right() + 1, qPrintable(text->objectName()));
      QVERIFY2(dotCentre < boxes[box]->x(), qPrintable(text->objectName()));
    }
    // Each dot as far from the digits on its left as from those on its right.
    const QStringList offCentre = testsupport::OffCentreDots(*text, boxes);
    QVERIFY2(offCentre.isEmpty(), qPrintable(offCentre.join(QLatin1Char('\n'))));
  }
}

void WindowShellsTest::tcpipDnsLayoutFollowsTheWindowsFamily_data() {
  QTest::addColumn<int>("platformId");
  QTest::addColumn<int>("major");
  QTest::addColumn<int>("minor");
  QTest::addColumn<int>("osKind");
  QTest::addColumn<bool>("family9x");
  // The first column is the platform id, 1 in the 98 and ME rows and 2 in the NT rows, followed by
  // major and minor version.
  QTest::newRow("Windows 98") << 1 << 4 << 10 << int(osWin98) << true;
  QTest::newRow("Windows ME") << 1 << 4 << 90 << int(osWinMe) << true;
  QTest::newRow("NT 4") << 2 << 4 << 0 << int(osWinNT4) << false;
  QTest::newRow("NT 5.1") << 2 << 5 << 1 << int(osWin2000) << false;
}

void WindowShellsTest::tcpipDnsLayoutFollowsTheWindowsFamily() {
  QFETCH(int, platformId);
  QFETCH(int, major);
  QFETCH(int, minor);
  QFETCH(int, osKind);
  QFETCH(bool, family9x);
  // The set made again on this version: the main window and the dialog each read it once.
  windows_.reset();
  fakes_->os.info = {std::uint32_t(platformId), std::uint32_t(major), std::uint32_t(minor)};
  // Counted from zero so that only the reads of the new set are counted.
  fakes_->os.calls = 0;
  windows_.emplace();
  TFormTcpip& tcpip = *FormTcpip;
  QCOMPARE(fakes_->os.calls, 2);
  QCOMPARE(int(tcpip::OsKind), osKind);
  // The 98 and ME layout shows Panel1 and the DNS check box; the NT layout hides both and shows
  // Panel2 instead.
  QCOMPARE(tcpip.Panel1->isHidden(), !family9x);
  QCOMPARE(tcpip.CheckBoxDns->isHidden(), !family9x);
  QCOMPARE(tcpip.Panel2->isHidden(), family9x);
  tcpip.show();
  // The layout must hold for either family once the dialog is shown.
  WL_VERIFY_LAYOUT(tcpip, windowlayouts::Tcpip());
}

void WindowShellsTest::passwordDialogMasksWithStarsAndRemembersByDefault() {
  const TDlgPasswd& passwd = *DlgPasswd;
  QCOMPARE(passwd.MaskEditPassword->echoMode(), QLineEdit::Password);
  // The style's password character hint is compared as an int with '*', so the mask must be stars
  // whatever the style's own choice.
  QCOMPARE(passwd.MaskEditPassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter,
                                                       nullptr, passwd.MaskEditPassword),
           int('*'));
  // Remembering the password is on before the user touches the dialog.
  QVERIFY(passwd.CheckBoxRememberPassword->isChecked());
  // The "&Password :" label's accelerator moves focus to the masked field.
  QCOMPARE(passwd.Label3->buddy(), passwd.MaskEditPassword);
}

void WindowShellsTest::passwordDialogNamesTheInstallationsFactoryPassword_data() {
  QTest::addColumn<bool>("withKey");
  // REG_NONE in a row means no value is written; REG_SZ writes the stored text and REG_DWORD the
  // integer 7.
  QTest::addColumn<int>("type");  // of the value; REG_NONE: no value
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("shown");
  QTest::newRow("no key") << false << int(platform::RegDataType::REG_NONE) << QString() << "velto";
  QTest::newRow("key without the value")
      << true << int(platform::RegDataType::REG_NONE) << QString() << "velto";
  QTest::newRow("empty value") << true << int(platform::RegDataType::REG_SZ) << QString()
                               << "velto";
  // The stored text holds "%1" and angle brackets, and must come through character for character
  // in the prompt.
  QTest::newRow("the installation's own")
      << true << int(platform::RegDataType::REG_SZ) << "Qx7-%1 <b>"
      << "Qx7-%1 <b>";
  // A value that is not a string falls back to the default password as a missing one does.
  QTest::newRow("not a text") << true << int(platform::RegDataType::REG_DWORD) << QString()
                              << "velto";
}

void WindowShellsTest::passwordDialogNamesTheInstallationsFactoryPassword() {
  QFETCH(bool, withKey);
  QFETCH(int, type);
  QFETCH(QString, stored);
  QFETCH(QString, shown);
  // The prompt is written as the window is made: the set is made again on this store.
  windows_.reset();
  platform::RegFileRegistry& registry = fakes_->registry;
  if (withKey) {
    platform::RegistryKey reg(registry, platform::RegistryRoot::HKEY_LOCAL_MACHINE);
    QVERIFY(reg.OpenKey(QStringLiteral("Software\\Zentrova\\Lindral"), true));
    if (type == int(platform::RegDataType::REG_SZ))
      reg.WriteString(QStringLiteral("DefaultPassword"), stored);
    else if (type == int(platform::RegDataType::REG_DWORD))
      reg.WriteInteger(QStringLiteral("DefaultPassword"), 7);
  }
  windows_.emplace();
  TDlgPasswd& passwd = *DlgPasswd;
  QCOMPARE(passwd.Label1->text(),
           QStringLiteral("Please enter your password.\n\nIf you forgot your password, reset the "
                          "device to restore the "
                          "default settings. Use the default password, \"%1\", to proceed.")
               .arg(shown));
  passwd.show();
  // No design is given here, so the check runs against the default design.
  WL_VERIFY_LAYOUT(passwd);
  // The prompt only reads the setting; it never writes one of its own.
  if (!withKey)
    QVERIFY(!registry.KeyExists(platform::RegistryRoot::HKEY_LOCAL_MACHINE,
                                QStringLiteral("Software\\Zentrova\\Lindral")));
}

void WindowShellsTest::adapterStatusNamesTheProductFlushRight() {
  const TFormStaStatus& status = *FormStaStatus;
  QCOMPARE(status.LabelOemTravisto->text(), QStringLiteral("Zentrova Ethernet Adapter"));
  // Flush right: both labels end on the same pixel column.
  QCOMPARE(status.LabelOemTravisto->geometry().right(), status.LabelOemOpMode->geometry().right());
  // The whole name stays inside the window.
  QVERIFY(status.LabelOemTravisto->x() >= 0);
  // Not narrower than its size hint, so the whole name fits without being cut.
  QVERIFY(status.LabelOemTravisto->width() >= status.LabelOemTravisto->sizeHint().width());
}

void WindowShellsTest::statusWindowsProgressBars_data() {
  QTest::addColumn<int>("window");
  QTest::addColumn<int>("maxValue");
  // The two status windows differ only in the bar's maximum, 30 against 52.
  QTest::newRow("StaStatus") << int(StaStatus) << 30;
  QTest::newRow("ApStatus") << int(ApStatus) << 52;
}

void WindowShellsTest::statusWindowsProgressBars() {
  QFETCH(int, window);
  QFETCH(int, maxValue);
  QWidget* const form = WindowOf(window);
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form, testsupport::kWaitMs));
  const auto* bar = form->findChild<TGradProgress*>(QStringLiteral("GradProgress1"));
  QVERIFY(bar != nullptr);
  // The bar stays hidden even though its window is shown.
  QVERIFY(!bar->isVisible());
  QCOMPARE(bar->MaxValue(), maxValue);
  QCOMPARE(bar->Position(), 0);
  QCOMPARE(bar->ShowPercent(), false);
  QCOMPARE(bar->StartColor(), clWhite);
  QCOMPARE(bar->EndColor(), clNavy);
  QCOMPARE(bar->BackColor(), clBtnFace);
  QCOMPARE(bar->font().pixelSize(), 15);
  // Full client width at the bottom: 413 - 16 = 397, just below the 397-high picture.
  QCOMPARE(bar->geometry(), QRect(0, 413 - 16, 432, 16));
  // Both logos start hidden.
  for (const char* logo : {"ImageLogoPalvexa", "ImageLogoDorimel"})
    QVERIFY(form->findChild<QWidget*>(QLatin1String(logo))->isHidden());
  // The white and yellow lines stand on the dark picture.
  QVERIFY(!form->findChild<QLabel*>(QStringLiteral("ImageOem"))->pixmap().isNull());
  // QTimer is a QObject child of the form, so findChild finds it by object name too.
  const auto* timer = form->findChild<QTimer*>(QStringLiteral("TimerWaitReboot"));
  QCOMPARE(timer->interval(), 1000);
  // One-second interval, but not started when the window is made or shown.
  QVERIFY(!timer->isActive());
}

void WindowShellsTest::designTimeStates() {
  const TFormStaConfig& config = *FormStaConfig;
  // Two pages, Basic first and Advanced second, each holding its own controls.
  QCOMPARE(config.PageControl1->count(), 2);
  QCOMPARE(config.PageControl1->tabText(0), QStringLiteral("Basic"));
  QCOMPARE(config.PageControl1->tabText(1), QStringLiteral("Advanced"));
  QCOMPARE(config.PageControl1->widget(0), config.TabSheet_StaBasic);
  QVERIFY(config.TabSheet_StaBasic->isAncestorOf(config.ListViewAvailNet));
  QVERIFY(config.TabSheet_StaAdvanced->isAncestorOf(config.ButtonWebConfig));
  // Configure, Remove and Properties start disabled while Add starts enabled.
  QVERIFY(!config.ButtonConfig->isEnabled());
  QVERIFY(!config.ButtonRemove->isEnabled());
  QVERIFY(!config.ButtonProperties->isEnabled());
  QVERIFY(config.ButtonAdd->isEnabled());
  QVERIFY(!config.CheckBoxAutoConnect->isChecked());
  QCOMPARE(config.LabCheckBoxAutoConnect->buddy(), config.CheckBoxAutoConnect);
  // Neither timer runs when the window is made; their intervals are 12 and 2 seconds.
  QCOMPARE(config.TimerSiteSurvey->interval(), 12000);
  QCOMPARE(config.TimerGetProfile->interval(), 2000);
  QVERIFY(!config.TimerSiteSurvey->isActive());
  QVERIFY(!config.TimerGetProfile->isActive());
  QCOMPARE(config.SavedPreferIndex, 0);

  const TFormTcpip& tcpip = *FormTcpip;
  QVERIFY(!tcpip.CheckBoxDhcp->isChecked());
  QVERIFY(tcpip.CheckBoxDns->isChecked());
  // OK is the default button, so Enter presses it.
  QVERIFY(tcpip.bbtnOK->isDefault());
  // Each StaticText element sits in the box or panel of its own section of the dialog.
  QCOMPARE(tcpip.StaticText[0]->parentWidget(), tcpip.GroupBox1);
  QCOMPARE(tcpip.StaticText[2]->parentWidget(), tcpip.GroupBox3);
  QCOMPARE(tcpip.StaticText[3]->parentWidget(), tcpip.Panel1);
  QCOMPARE(tcpip.StaticText[4]->parentWidget(), tcpip.Panel2);
  QCOMPARE(tcpip.edtSL->parentWidget(), tcpip.GroupBox2);
}

WL_GUI_TEST_MAIN(WindowShellsTest)
#include "window_shells_test.moc"
