// Message boxes and dialogs belong to the window they were opened over: they stand in its middle,
// a window manager keeps them with it, the keyboard goes back to it when they close, and the
// window manager shows the caption they were given. What the X server holds is read back from
// it, as a window manager reads it; without an X server those checks are skipped.

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <optional>

#include "platform/QtMessageBoxes.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/MainWindowFakes.h"
#include "tests/support/WhenABoxShows.h"
#include "tests/support/WindowSet.h"
#include "wireless/config/StaStatus.h"
#include "wireless/main/FormSystemMenu.h"
#include "wireless/main/MainSession.h"
#include "wireless/main/Passwd.h"
#include "wireless/main/aboutdlg.h"

// Xlib's macros (None, Bool, Status, ...) would clash with Qt's names: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

Display* XDisplay() {
  const auto* const x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->display() : nullptr;
}

// The window the X server names as the one this window is transient for; 0 for none.
::Window TransientFor(const QWidget& window) {
  ::Window owner = 0;
  XSync(XDisplay(), False);
  if (XGetTransientForHint(XDisplay(), static_cast<::Window>(window.winId()), &owner) == 0)
    return 0;
  return owner;
}

// A text property as the X server holds it; nullopt where the window has none.
std::optional<QByteArray> TextProperty(const QWidget& window, const char* name) {
  Display* const display = XDisplay();
  XSync(display, False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, static_cast<::Window>(window.winId()),
                         XInternAtom(display, name, False), 0, 1024, False, AnyPropertyType, &type,
                         &format, &items, &after, &data) != Success ||
      type == 0) {
    if (data != nullptr) XFree(data);
    return std::nullopt;
  }
  QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(items));
  XFree(data);
  return text;
}

::Window FocusedWindow() {
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(XDisplay(), &focus, &revert);
  return focus;
}

// The middle of a window's frame as the window manager framed it.
QPoint FrameCentre(const QWidget& window) {
  return window.windowHandle()->frameGeometry().center();
}

QString Where(const QPoint& point) { return QStringLiteral("%1,%2").arg(point.x()).arg(point.y()); }

void ClickOk(QMessageBox& box) { QTest::mouseClick(box.buttons().front(), Qt::LeftButton); }

}  // namespace

class WindowOwnersTest : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void boxesStandInTheMiddleOfTheirOwner_data();
  void boxesStandInTheMiddleOfTheirOwner();
  void aBoxOverAHiddenOwnerStandsInTheMiddleOfTheScreen();
  void boxesAndDialogsAreTransientForTheirOwner();
  void theKeyboardGoesBackToTheOwner();
  void theWindowManagerShowsTheCaptionAsGiven_data();
  void theWindowManagerShowsTheCaptionAsGiven();

private:
  void ShowOwner();

  std::optional<MainWindowFakes> fakes_;
  std::optional<testsupport::WindowSet<>> windows_;
  platform::QtMessageBoxes boxes_;
};

void WindowOwnersTest::init() {
  fakes_.emplace();
  windows_.emplace();
}

void WindowOwnersTest::cleanup() {
  windows_.reset();
  fakes_.reset();
}

// The adapter status window, shown and framed, away from the middle of the screen so that a box
// in the middle of the screen would not pass for one in the middle of its owner.
void WindowOwnersTest::ShowOwner() {
  // As though the adapter's settings had come: only then does Configure ask for the password.
  DeviceProtocol().StationSettingsReceived = true;
  QWidget& owner = *FormStaStatus;
  owner.show();
  QVERIFY(QTest::qWaitForWindowExposed(&owner, testsupport::kWaitMs));
  owner.move(owner.screen()->availableGeometry().topLeft() + QPoint(40, 30));
  QTRY_VERIFY(owner.windowHandle()->frameGeometry().topLeft() ==
              owner.screen()->availableGeometry().topLeft() + QPoint(40, 30));
  owner.activateWindow();
  QTRY_VERIFY(owner.isActiveWindow());
}

void WindowOwnersTest::boxesStandInTheMiddleOfTheirOwner_data() {
  QTest::addColumn<bool>("firstAfterMapping");
  QTest::newRow("the first box after the owner maps") << true;
  QTest::newRow("a later box") << false;
}

void WindowOwnersTest::boxesStandInTheMiddleOfTheirOwner() {
  QFETCH(bool, firstAfterMapping);
  ShowOwner();
  QWidget& owner = *FormStaStatus;
  if (!firstAfterMapping) {
    testsupport::WhenABoxShows(ClickOk);
    boxes_.Show(&owner, QStringLiteral("A box before."), QStringLiteral("Information"),
                platform::MsgIcon::Question, platform::MsgButtons::Ok);
  }
  QList<QPoint> centres;
  for (int box = 0; box < 2; ++box) {
    testsupport::WhenABoxShows([&centres](QMessageBox& shown) {
      // Give a window manager the time to frame and place it.
      QTest::qWait(200);
      centres << shown.geometry().center();
      ClickOk(shown);
    });
    boxes_.Show(&owner, QStringLiteral("The channel does not agree with your Regulatory Domain."),
                QStringLiteral("Wavelorn - Ethernet Adapter Status"), platform::MsgIcon::Question,
                platform::MsgButtons::Ok);
  }
  QCOMPARE(centres.size(), 2);
  QCOMPARE(centres[1], centres[0]);
  const QPoint middle = FrameCentre(owner);
  QVERIFY2((centres[0] - middle).manhattanLength() <= 2,
           qPrintable(Where(centres[0]) + QStringLiteral(" against ") + Where(middle)));
}

// The main window waits above the screen between searches; a box owned by it must be seen.
void WindowOwnersTest::aBoxOverAHiddenOwnerStandsInTheMiddleOfTheScreen() {
  for (const bool aboveTheScreen : {false, true}) {
    QWidget& owner = *FormStaStatus;
    if (aboveTheScreen) {
      owner.show();
      QVERIFY(QTest::qWaitForWindowExposed(&owner, testsupport::kWaitMs));
      owner.move(owner.x(), -1000);
      QTRY_VERIFY(owner.windowHandle()->frameGeometry().bottom() < 0);
    }
    QPoint centre;
    testsupport::WhenABoxShows([&centre](QMessageBox& shown) {
      QTest::qWait(200);
      centre = shown.geometry().center();
      ClickOk(shown);
    });
    boxes_.Show(&owner, QStringLiteral("Over no window."), QStringLiteral("Information"),
                platform::MsgIcon::Question, platform::MsgButtons::Ok);
    const QPoint middle = owner.screen()->availableGeometry().center();
    QVERIFY2((centre - middle).manhattanLength() <= 2,
             qPrintable(Where(centre) + QStringLiteral(" against ") + Where(middle)));
  }
}

// A window manager keeps a transient window with the window it is transient for, and offers no
// way to iconify it on its own.
void WindowOwnersTest::boxesAndDialogsAreTransientForTheirOwner() {
  if (XDisplay() == nullptr) QSKIP("needs an X server");
  ShowOwner();
  TFormStaStatus& owner = *FormStaStatus;
  const auto ownerWindow = static_cast<::Window>(owner.winId());
  ::Window boxOwner = 0;
  testsupport::WhenABoxShows([&boxOwner](QMessageBox& shown) {
    boxOwner = TransientFor(shown);
    ClickOk(shown);
  });
  boxes_.Show(&owner, QStringLiteral("A box."), QStringLiteral("Information"),
              platform::MsgIcon::Question, platform::MsgButtons::Ok);
  QCOMPARE(boxOwner, ownerWindow);

  // The program's own box, as an error that ends a handler shows it, is the active window's.
  boxOwner = 0;
  testsupport::WhenABoxShows([&boxOwner](QMessageBox& shown) {
    boxOwner = TransientFor(shown);
    ClickOk(shown);
  });
  boxes_.ShowMessage(QStringLiteral("Failed to set data for 'Password'"));
  QCOMPARE(boxOwner, ownerWindow);

  // The password dialog of Configure, and the About box of the system menu.
  ::Window dialogOwner = 0;
  QTimer::singleShot(0, DlgPasswd, [&dialogOwner] {
    QTRY_VERIFY(DlgPasswd->isVisible());
    dialogOwner = TransientFor(*DlgPasswd);
    DlgPasswd->reject();
  });
  QTest::mouseClick(owner.ButtonConfig, Qt::LeftButton);
  QCOMPARE(dialogOwner, ownerWindow);
  dialogOwner = 0;
  QTimer::singleShot(0, dialog1, [&dialogOwner] {
    QTRY_VERIFY(dialog1->isVisible());
    dialogOwner = TransientFor(*dialog1);
    dialog1->accept();
  });
  owner.StatusWndProc(scAbout);
  QCOMPARE(dialogOwner, ownerWindow);
}

// Without a window manager nobody else gives the focus back: a closed box would leave it with no
// window, and the owner's keys would go nowhere.
void WindowOwnersTest::theKeyboardGoesBackToTheOwner() {
  if (XDisplay() == nullptr) QSKIP("needs an X server");
  ShowOwner();
  QWidget& owner = *FormStaStatus;
  QTRY_COMPARE(FocusedWindow(), static_cast<::Window>(owner.winId()));
  testsupport::WhenABoxShows([](QMessageBox& shown) {
    QTRY_COMPARE(FocusedWindow(), static_cast<::Window>(shown.winId()));
    ClickOk(shown);
  });
  boxes_.Show(&owner, QStringLiteral("A box."), QStringLiteral("Information"),
              platform::MsgIcon::Question, platform::MsgButtons::Ok);
  QTRY_COMPARE(FocusedWindow(), static_cast<::Window>(owner.winId()));
  QTRY_VERIFY(owner.isActiveWindow());
}

void WindowOwnersTest::theWindowManagerShowsTheCaptionAsGiven_data() {
  QTest::addColumn<QString>("caption");
  // The properties window before it was ever given a caption.
  QTest::newRow("none yet") << QString();
  QTest::newRow("the window's own") << QStringLiteral("Wavelorn - Access Point Configuration");
}

void WindowOwnersTest::theWindowManagerShowsTheCaptionAsGiven() {
  QFETCH(QString, caption);
  if (XDisplay() == nullptr) QSKIP("needs an X server");
  ShowOwner();
  std::optional<QByteArray> ewmhName;
  std::optional<QByteArray> iccName;
  testsupport::WhenABoxShows([&](QMessageBox& shown) {
    ewmhName = TextProperty(shown, "_NET_WM_NAME");
    iccName = TextProperty(shown, "WM_NAME");
    ClickOk(shown);
  });
  boxes_.Show(FormStaStatus, QStringLiteral("The Regulatory Domain is incorrect."), caption,
              platform::MsgIcon::Question, platform::MsgButtons::Ok);
  QCOMPARE(ewmhName.value_or(QByteArray()), caption.toUtf8());
  QCOMPARE(iccName.value_or(QByteArray()), caption.toUtf8());
}

WL_GUI_TEST_MAIN(WindowOwnersTest)
#include "window_owners_test.moc"
