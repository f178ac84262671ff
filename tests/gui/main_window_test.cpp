// The main window's start-up, socket set-up, showing, keys, system menu and reply dispatch, on
// fake platform services.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "platform/PosixUdpSocket.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/HeldSearch.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/MainWindowFakes.h"
#include "tests/support/WindowSet.h"
#include "wireless/main/aboutdlg.h"

Q_DECLARE_METATYPE(TOsKind)

namespace {

const QString kOsRefusal =
    QStringLiteral("Please run it only on Win98/Win ME/Win NT/Win 2000/Win XP, thank you!");
const QString kFindaloQuestion = QStringLiteral(
    "Please close the Findalo utility before running the Wavelorn. Do you want to close the "
    "Findalo utility now ?");
const QString kFindaloRefusal = QStringLiteral(
    "We cannot run the Wavelorn and Findalo simultaneously. Please run Wavelorn later.");
const QString kPrinzorQuestion = QStringLiteral(
    "Please close the Prinzoria utility before running the Wavelorn. Do you want to close the "
    "Prinzoria utility now ?");
const QString kPrinzorRefusal = QStringLiteral(
    "We cannot run the Wavelorn and Prinzoria simultaneously. Please run Wavelorn later.");

int AboutItems(const TFormMain& form) {
  int n = 0;
  for (const QAction* action : form.SystemMenu->actions()) {
    if (action->text() == QStringLiteral("&About Wavelorn ...")) {
      ++n;
      if (action->data().toUInt() != 2) return -1;
    }
  }
  return n;
}

const QAction* MinimizeItem(const QMenu& menu) {
  for (const QAction* action : menu.actions())
    if (action->data().toUInt() == scMinimize) return action;
  return nullptr;
}

std::vector<std::uint8_t> Bytes(std::initializer_list<std::uint8_t> head, std::size_t size) {
  std::vector<std::uint8_t> bytes(size, 0);
  std::copy(head.begin(), head.end(), bytes.begin());
  return bytes;
}

// Its first discovery reply delivers one more and, as a message box would, runs the event loop
// until that one has been read and handed over; what the dispatch gave meanwhile is in
// `whileFirstRan`.
class NestingFormMain final : public TFormMain {
public:
  explicit NestingFormMain(testsupport::FakeUdpSocket& socket) : socket_(socket) {}
  std::vector<int> order;
  std::vector<int> whileFirstRan;

  void HandleDiscoveryReply(const TCommandPacket& packet, const platform::Endpoint&) override {
    order.push_back(packet.Bytes[4]);
    if (order.size() != 1) return;
    socket_.Deliver(Bytes({0x0C, 0x16, 0x1F, 0x00, 3}, 20), {0x0A4D0002, 9999});
    QElapsedTimer waited;
    waited.start();
    while (socket_.Pending() != 0 && waited.elapsed() < 60000) QTest::qWait(5);
    QTest::qWait(50);
    whileFirstRan.assign(order.begin() + 1, order.end());
  }

private:
  testsupport::FakeUdpSocket& socket_;
};

// A discovery reply numbered in bytes 4-7.
std::vector<std::uint8_t> Numbered(std::uint32_t number) {
  std::vector<std::uint8_t> bytes = Bytes({0x0C, 0x16, 0x1F}, 512);
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<std::uint8_t>(number >> (8 * i));
  return bytes;
}

// Records the number of each discovery reply; the first one's handler opens a message box.
class BoxingFormMain final : public TFormMain {
public:
  std::vector<std::uint32_t> numbers;

  void HandleDiscoveryReply(const TCommandPacket& packet, const platform::Endpoint&) override {
    std::uint32_t number = 0;
    for (int i = 0; i < 4; ++i) number |= std::uint32_t{packet.Bytes[4 + i]} << (8 * i);
    numbers.push_back(number);
    if (numbers.size() == 1) {
      platform::services().messageBoxes->Show(this, QStringLiteral("box"), QString(),
                                              platform::MsgIcon::Warning, platform::MsgButtons::Ok);
    }
  }
};

// Lets the scan the showing started finish before the window goes.
void SettleScan(TFormMain& form) { QTRY_COMPARE(form.AdapterScanCount, 0); }

// Ends the search that the showing just started at once, as its timer would: Search Again is
// enabled again.
void JudgeSearch(TFormMain& form) {
  testsupport::HoldSearchJudgement(form);
  SettleScan(form);
  form.TimerDiscoveryTimer();
  QVERIFY(form.bbtnSearch->isEnabled());
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

private slots:
  void osKind_data();
  void osKind();
  void socketFailures_data();
  void socketFailures();
  void otherToolClosed();
  void otherToolSecondBindFails();
  void otherToolDeclined();
  void toolsLookedUpInOrder();
  void aboutItemOnceAfterThreeShowings();
  void aboutItemOpensAboutBoxModally();
  void escapeClosesAndStops();
  void f1OpensHelpAtContext2();
  void f1WithoutHelpDoesNothing();
  void failedSocketNeverSearchesNorHelps();
  void altSpaceAndRightClickOfferSystemMenu();
  void systemMenuMinimizesWhereTheBorderDoes();
  void controlsAtDesignedPlaces();
  void dispatchByState_data();
  void dispatchByState();
  void repliesReachUiThreadInOrder();
  void batchesKeepOrderThroughANestedEventLoop();
  void aFloodDuringABoxWaitsOnlyUpToTheBound();
  void echoedRequestReachesDispatchUnchanged();
  void receiveReplyResults();
  void shortReplyAfterALongOneIsZeroPadded_data();
  void shortReplyAfterALongOneIsZeroPadded();
  void broadcastCopies();
  void closingEndsReplyThread();
};

// --- operating-system family -------------------------------------------------------------------

void MainWindowTest::osKind_data() {
  QTest::addColumn<uint>("platformId");
  QTest::addColumn<uint>("major");
  QTest::addColumn<uint>("minor");
  QTest::addColumn<TOsKind>("kind");
  QTest::addColumn<bool>("refused");
  QTest::newRow("Windows 95") << 1u << 4u << 0u << osWin95 << true;
  QTest::newRow("Windows 98") << 1u << 4u << 10u << osWin98 << false;
  QTest::newRow("9x minor 50") << 1u << 4u << 50u << osWinMe << false;
  QTest::newRow("Windows ME") << 1u << 4u << 90u << osWinMe << false;
  QTest::newRow("NT 3.51") << 2u << 3u << 51u << osWinMe << false;
  QTest::newRow("NT 4") << 2u << 4u << 0u << osWinNT4 << false;
  QTest::newRow("NT 5.1") << 2u << 5u << 1u << osWin2000 << false;
  QTest::newRow("NT 6.0") << 2u << 6u << 0u << osWin2000 << false;
  QTest::newRow("unknown platform") << 3u << 5u << 1u << osOther << true;
  QTest::newRow("platform 0") << 0u << 3u << 10u << osOther << true;
}

void MainWindowTest::osKind() {
  QFETCH(uint, platformId);
  QFETCH(uint, major);
  QFETCH(uint, minor);
  QFETCH(TOsKind, kind);
  QFETCH(bool, refused);
  MainWindowFakes fakes;
  fakes.os.info = {platformId, major, minor};
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  QCOMPARE(form.OsKind, kind);
  if (refused) {
    QCOMPARE(fakes.boxes.boxes.size(), std::size_t{1});
    const auto& box = fakes.boxes.boxes[0];
    QCOMPARE(box.text, kOsRefusal);
    QCOMPARE(box.caption, platform::kSystemCaption);
    QCOMPARE(box.icon, platform::MsgIcon::Warning);
    QCOMPARE(box.buttons, platform::MsgButtons::Ok);
    QCOMPARE(box.owner, &form);
    QCOMPARE(fakes.exitCodes, std::vector<int>{1});
    // Nothing after the refusal ran.
    QCOMPARE(fakes.socket.StartupCalls(), 0);
  } else {
    QVERIFY(fakes.boxes.boxes.empty());
    QVERIFY(fakes.exitCodes.empty());
    QCOMPARE(fakes.socket.Binds().size(), std::size_t{1});
  }
}

// --- socket start-up ---------------------------------------------------------------------------

void MainWindowTest::socketFailures_data() {
  QTest::addColumn<int>("startup");
  QTest::addColumn<int>("open");
  QTest::addColumn<int>("broadcast");
  QTest::addColumn<int>("bind");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("closed");
  QTest::newRow("library") << 10091 << 0 << 0 << 0
                           << QStringLiteral("Error 10091 starting windows sockets") << false;
  QTest::newRow("socket") << 0 << 24 << 0 << 0 << QStringLiteral("socket failed with: 24\n")
                          << false;
  QTest::newRow("broadcast") << 0 << 0 << 13 << 0 << QStringLiteral("setsockopt failed with: 13\n")
                             << false;
  QTest::newRow("bind, no other tool")
      << 0 << 0 << 0 << 98 << QStringLiteral("bind failed with: 98\n") << true;
}

void MainWindowTest::socketFailures() {
  QFETCH(int, startup);
  QFETCH(int, open);
  QFETCH(int, broadcast);
  QFETCH(int, bind);
  QFETCH(QString, text);
  QFETCH(bool, closed);
  MainWindowFakes fakes;
  fakes.socket.startupResult = startup;
  fakes.socket.openError = open;
  fakes.socket.broadcastError = broadcast;
  if (bind != 0) fakes.socket.bindErrors = {bind};
  fakes.help.available = true;
  const testsupport::WindowSet<RecordingFormMain> windows;
  RecordingFormMain& form = windows.Main();

  QCOMPARE(fakes.boxes.boxes.size(), std::size_t{1});
  const auto& box = fakes.boxes.boxes[0];
  QVERIFY(box.plain);  // the plain message dialog: application title, OK, no icon
  QCOMPARE(box.text, text);
  QVERIFY(!form.bbtnSearch->isEnabled());
  QVERIFY(fakes.exitCodes.empty());
  // Stopped before the help viewer and the reply thread.
  QCOMPARE(form.HtmlHelpFn, nullptr);
  QCOMPARE(fakes.help.availableCalls, 0);
  QCOMPARE(fakes.socket.CloseCalls() > 0, closed);
  QCOMPARE(fakes.socket.CleanupCalls() > 0, closed);
  if (bind != 0) QVERIFY(fakes.windows.finds.size() == 3);
  // No reply thread reads the socket.
  fakes.socket.Deliver(Bytes({0x0C, 0x16, 0x1F}, 512), {0x0A4D0002, 9999});
  QTest::qWait(50);
  QCOMPARE(fakes.socket.Pending(), std::size_t{1});
  QVERIFY(form.calls.empty());
  // Shown, it is on the screen for the user to close.
  form.show();
  QVERIFY(form.windowHandle()->isVisible());
}

void MainWindowTest::otherToolClosed() {
  MainWindowFakes fakes;
  const platform::WindowHandle findalo =
      fakes.windows.Add(QStringLiteral("TApplication"), QStringLiteral("Findalo"));
  fakes.socket.bindErrors = {98, 0};
  fakes.boxes.Answer(platform::MsgResult::Yes);
  const std::uint32_t before = fakes.clock.Peek();
  const testsupport::WindowSet<RecordingFormMain> windows;
  RecordingFormMain& form = windows.Main();

  QCOMPARE(fakes.boxes.boxes.size(), std::size_t{1});
  const auto& box = fakes.boxes.boxes[0];
  QCOMPARE(box.text, kFindaloQuestion);
  QCOMPARE(box.caption, QStringLiteral("Information"));
  QCOMPARE(box.icon, platform::MsgIcon::Question);
  QCOMPARE(box.buttons, platform::MsgButtons::YesNo);
  QCOMPARE(box.owner, &form);
  QCOMPARE(fakes.windows.closed, std::vector<platform::WindowHandle>{findalo});
  // The second bind came only after a wait of more than a second on the clock.
  QVERIFY(fakes.clock.Peek() - before > 1000);
  const auto binds = fakes.socket.Binds();
  QCOMPARE(binds.size(), std::size_t{2});
  for (const auto& b : binds) {
    QCOMPARE(b.address, 0u);
    QCOMPARE(b.port, std::uint16_t{9999});
  }
  QVERIFY(form.bbtnSearch->isEnabled());
  QVERIFY(fakes.exitCodes.empty());
  QCOMPARE(form.HtmlHelpFn, &fakes.help);
  // The reply thread runs.
  fakes.socket.Deliver(Bytes({0x0C, 0x16, 0x1F}, 512), {0x0A4D0002, 9999});
  QTRY_COMPARE(form.discovery.size(), std::size_t{1});
}

void MainWindowTest::otherToolSecondBindFails() {
  MainWindowFakes fakes;
  fakes.windows.Add(QStringLiteral("TApplication"), QStringLiteral("Korvane Prinzor"));
  fakes.socket.bindErrors = {98, 99};
  fakes.boxes.Answer(platform::MsgResult::Yes);
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();

  QCOMPARE(fakes.boxes.boxes.size(), std::size_t{2});
  QCOMPARE(fakes.boxes.boxes[0].text, kPrinzorQuestion);
  QCOMPARE(fakes.boxes.boxes[0].caption, QStringLiteral("Information"));
  QVERIFY(fakes.boxes.boxes[1].plain);
  QCOMPARE(fakes.boxes.boxes[1].text, QStringLiteral("bind failed with: 99\n"));
  QCOMPARE(fakes.socket.CloseCalls(), 1);
  QCOMPARE(fakes.socket.CleanupCalls(), 1);
  QVERIFY(!form.bbtnSearch->isEnabled());
  QCOMPARE(form.HtmlHelpFn, nullptr);
  QVERIFY(fakes.exitCodes.empty());
}

void MainWindowTest::otherToolDeclined() {
  MainWindowFakes fakes;
  fakes.windows.Add(QStringLiteral("TApplication"), QStringLiteral("Prinzor"));
  fakes.socket.bindErrors = {98};
  fakes.boxes.Answer(platform::MsgResult::No);
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();

  QCOMPARE(fakes.boxes.boxes.size(), std::size_t{2});
  QCOMPARE(fakes.boxes.boxes[0].text, kPrinzorQuestion);
  const auto& refusal = fakes.boxes.boxes[1];
  QCOMPARE(refusal.text, kPrinzorRefusal);
  QCOMPARE(refusal.caption, QStringLiteral("Information"));
  QCOMPARE(refusal.icon, platform::MsgIcon::Question);
  QCOMPARE(refusal.buttons, platform::MsgButtons::Ok);
  QCOMPARE(refusal.owner, &form);
  QCOMPARE(fakes.exitCodes, std::vector<int>{1});
  QVERIFY(fakes.windows.closed.empty());
  QCOMPARE(fakes.socket.Binds().size(), std::size_t{1});
  QCOMPARE(fakes.socket.CloseCalls(), 1);
  QCOMPARE(fakes.socket.CleanupCalls(), 1);
  QVERIFY(!form.bbtnSearch->isEnabled());
}

void MainWindowTest::toolsLookedUpInOrder() {
  struct Row {
    std::vector<QString> running;
    QString chosen;
    QString question;
    QString refusal;
  };
  const std::vector<Row> rows = {
      {{QStringLiteral("Prinzor"), QStringLiteral("Findalo")},
       QStringLiteral("Findalo"),
       kFindaloQuestion,
       kFindaloRefusal},
      {{QStringLiteral("Prinzor"), QStringLiteral("Korvane Prinzor")},
       QStringLiteral("Korvane Prinzor"),
       kPrinzorQuestion,
       kPrinzorRefusal},
      {{QStringLiteral("Findalo utility"), QStringLiteral("Prinzor")},
       QStringLiteral("Prinzor"),
       kPrinzorQuestion,
       kPrinzorRefusal},
  };
  for (const Row& row : rows) {
    MainWindowFakes fakes;
    platform::WindowHandle chosen = 0;
    for (const QString& title : row.running) {
      const auto handle = fakes.windows.Add(QStringLiteral("TApplication"), title);
      if (title == row.chosen) chosen = handle;
    }
    fakes.socket.bindErrors = {98, 0};
    fakes.boxes.Answer(platform::MsgResult::No);
    TFormMain form;
    QCOMPARE(fakes.boxes.boxes.size(), std::size_t{2});
    QCOMPARE(fakes.boxes.boxes[0].text, row.question);
    QCOMPARE(fakes.boxes.boxes[1].text, row.refusal);
    // Every look-up asks for the class of the old programs' application window.
    for (const auto& find : fakes.windows.finds) {
      QCOMPARE(find.className, QStringLiteral("TApplication"));
    }
    QCOMPARE(fakes.windows.finds.back().title, row.chosen);
    fakes.boxes.boxes.clear();
    // Answering Yes closes exactly the window found first.
    MainWindowFakes again;
    for (const QString& title : row.running)
      again.windows.Add(QStringLiteral("TApplication"), title);
    again.socket.bindErrors = {98, 0};
    again.boxes.Answer(platform::MsgResult::Yes);
    TFormMain second;
    QCOMPARE(again.windows.closed.size(), std::size_t{1});
    QCOMPARE(again.windows.closed[0], chosen);
  }
}

// --- showing and the system menu ---------------------------------------------------------------

void MainWindowTest::aboutItemOnceAfterThreeShowings() {
  MainWindowFakes fakes;
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  QCOMPARE(AboutItems(form), 0);
  form.show();
  QVERIFY(!form.FirstShow);
  QCOMPARE(AboutItems(form), 1);
  for (int round = 0; round < 2; ++round) {
    JudgeSearch(form);
    // What the Search Again button does before it shows the window again.
    form.SearchAgain = true;
    form.FormShow();
    QVERIFY(!form.SearchAgain);
  }
  // A Search Again from another window: the flag, then a new showing.
  JudgeSearch(form);
  form.hide();
  form.SearchAgain = true;
  form.show();
  QCOMPARE(AboutItems(form), 1);
  QVERIFY(form.ListView1->isVisible());
  QCOMPARE(form.ListView1->headerItem()->text(0), QStringLiteral("Device"));
  QCOMPARE(form.ListView1->headerItem()->text(4), QStringLiteral("Mode"));
  JudgeSearch(form);
  QCOMPARE(fakes.adapters.Calls(), 4);
  // A showing that forgot the flag still leaves a single item.
  form.hide();
  form.show();
  QCOMPARE(AboutItems(form), 1);
  SettleScan(form);
}

void MainWindowTest::aboutItemOpensAboutBoxModally() {
  MainWindowFakes fakes;
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  Tdialog1& about = *dialog1;
  form.show();
  bool wasModal = false;
  QTimer::singleShot(0, [&] {
    wasModal = QApplication::activeModalWidget() == &about;
    about.reject();
  });
  QAction* item = nullptr;
  for (QAction* action : form.SystemMenu->actions()) {
    if (action->data().toUInt() == 2) item = action;
  }
  QVERIFY(item != nullptr);
  item->trigger();
  QVERIFY(wasModal);
  // Only the low 16 bits choose the command.
  wasModal = false;
  QTimer::singleShot(0, [&] {
    wasModal = QApplication::activeModalWidget() == &about;
    about.reject();
  });
  form.MainWndProc(0x00050002u);
  QVERIFY(wasModal);
  SettleScan(form);
}

void MainWindowTest::escapeClosesAndStops() {
  MainWindowFakes fakes;
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  form.show();
  form.TimerDiscovery->start();
  form.ListView1->setFocus();
  QTest::keyClick(form.ListView1, Qt::Key_Escape);
  QVERIFY(!form.isVisible());
  QVERIFY(ReplyThreadStop.load());
  QVERIFY(!form.TimerDiscovery->isActive());
  SettleScan(form);
}

void MainWindowTest::f1OpensHelpAtContext2() {
  MainWindowFakes fakes;
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  form.show();
  QTest::keyClick(form.ListView1, Qt::Key_F1);
  QTest::keyClick(form.bbtnSearch, Qt::Key_F1, Qt::ShiftModifier | Qt::ControlModifier);
  QCOMPARE(fakes.help.shown.size(), std::size_t{2});
  for (const auto& request : fakes.help.shown) {
    QCOMPARE(request.context, 2);
    QCOMPARE(request.helpFile,
             QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Wireless.chm")));
  }
  // Other keys go on to the control.
  QTest::keyClick(form.ListView1, Qt::Key_F2);
  QCOMPARE(fakes.help.shown.size(), std::size_t{2});
  QVERIFY(form.isVisible());
  SettleScan(form);
}

void MainWindowTest::f1WithoutHelpDoesNothing() {
  MainWindowFakes fakes;
  fakes.help.available = false;
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  form.show();
  // The desktop is asked for a viewer only when help is wanted, never while the window starts.
  QCOMPARE(fakes.help.availableCalls, 0);
  QTest::keyClick(form.ListView1, Qt::Key_F1);
  QCOMPARE(fakes.help.availableCalls, 1);
  QVERIFY(fakes.help.shown.empty());
  QVERIFY(form.isVisible());
  SettleScan(form);
}

void MainWindowTest::failedSocketNeverSearchesNorHelps() {
  MainWindowFakes fakes;
  fakes.socket.bindErrors = {98};
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  form.show();
  // No search will ever place it: it is on the screen at once, centred, for the user to close.
  QVERIFY(form.isVisible());
  QVERIFY(form.windowHandle()->isVisible());
  QCOMPARE(form.Position, poDesktopCenter);
  QCOMPARE(form.geometry().center(), form.screen()->availableVirtualGeometry().center());
  QVERIFY(!form.bbtnSearch->isEnabled());
  QVERIFY(form.bbtnExit->isEnabled());
  // The page of a search that found nothing, with one frame.
  QVERIFY(form.ShapeNotFound->isVisible());
  QVERIFY(!form.ShapeMultipleAp->isVisible());
  QVERIFY(!form.bbtnConfig->isVisible());
  QTest::keyClick(&form, Qt::Key_F1);
  QVERIFY(fakes.help.shown.empty());
  QCOMPARE(form.AdapterScanCount, 0);
  QVERIFY(!form.ListView1->isVisible());
  QTest::qWait(50);
  QCOMPARE(fakes.adapters.Calls(), 0);
  QVERIFY(!form.TimerDiscovery->isActive());
  QVERIFY(fakes.socket.Sent().empty());
  // The About item is still offered.
  QCOMPARE(AboutItems(form), 1);
}

// A form whose border has a minimize box offers Minimize in its menu as well.
void MainWindowTest::systemMenuMinimizesWhereTheBorderDoes() {
  QWidget form(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
  const FormSystemMenu menu(
      form, [&form](std::uint32_t command) { FormSystemMenu::RunCommand(form, command); });
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form, testsupport::kWaitMs));
  QTest::keyClick(&form, Qt::Key_Space, Qt::AltModifier);
  QTRY_VERIFY(menu.Menu()->isVisible());
  QVERIFY(MinimizeItem(*menu.Menu())->isEnabled());
  menu.Menu()->hide();
}

void MainWindowTest::altSpaceAndRightClickOfferSystemMenu() {
  MainWindowFakes fakes;
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  form.show();
  // The window is mapped when the search's result places it.
  JudgeSearch(form);
  QVERIFY(QTest::qWaitForWindowExposed(&form, 60000));
  QTest::keyClick(form.bbtnExit, Qt::Key_Space, Qt::AltModifier);
  QTRY_VERIFY(form.SystemMenu->isVisible());
  QVERIFY(form.isVisible());  // Alt+Space is not the button's click
  form.SystemMenu->hide();
  // A right click on the background picture.
  QContextMenuEvent onBackground(QContextMenuEvent::Mouse, QPoint(20, 20),
                                 form.mapToGlobal(QPoint(20, 20)));
  QApplication::sendEvent(form.ImageBlank, &onBackground);
  QTRY_VERIFY(form.SystemMenu->isVisible());
  form.SystemMenu->hide();
  const QPoint onButton = form.bbtnSearch->geometry().center();
  QContextMenuEvent onControl(QContextMenuEvent::Mouse, QPoint(5, 5), form.mapToGlobal(onButton));
  QApplication::sendEvent(form.bbtnSearch, &onControl);
  QTest::qWait(20);
  QVERIFY(!form.SystemMenu->isVisible());
  // Move, Minimize and Close are there, Close closes.
  QStringList texts;
  QAction* close = nullptr;
  for (QAction* action : form.SystemMenu->actions()) {
    texts << action->text();
    if (action->data().toUInt() == scClose) close = action;
  }
  QVERIFY(texts.contains(QStringLiteral("&Move")));
  QVERIFY(texts.contains(QStringLiteral("Mi&nimize")));
  // The border has no minimize box, and the menu offers none either.
  QVERIFY(!MinimizeItem(*form.SystemMenu)->isEnabled());
  QVERIFY(close != nullptr);
  close->trigger();
  QVERIFY(!form.isVisible());
  SettleScan(form);
}

void MainWindowTest::controlsAtDesignedPlaces() {
  MainWindowFakes fakes;
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  QCOMPARE(form.size(), QSize(432, 413));
  QCOMPARE(form.windowTitle(), QStringLiteral("Wavelorn"));
  QCOMPARE(form.y(), -1000);
  struct Row {
    const char* name;
    QRect place;
  };
  const Row rows[] = {
      {"ShapeNotFound", {41, 134, 350, 172}},   {"LabelNotFound", {66, 159, 300, 116}},
      {"ShapeMultipleAp", {12, 149, 409, 136}}, {"ListView1", {26, 166, 380, 98}},
      {"bbtnSearch", {42, 337, 100, 27}},       {"bbtnConfig", {166, 337, 100, 27}},
      {"bbtnExit", {291, 337, 100, 27}},        {"cbAdapterList", {24, 31, 82, 21}},
      {"cbIpAddr", {24, 55, 82, 21}},           {"cbSubMask", {24, 79, 82, 21}},
  };
  for (const Row& row : rows) {
    auto* widget = form.findChild<QWidget*>(QString::fromLatin1(row.name));
    QVERIFY2(widget != nullptr, row.name);
    QCOMPARE(widget->geometry(), row.place);
  }
  QCOMPARE(form.bbtnSearch->text(), QStringLiteral("&Search Again"));
  QCOMPARE(form.bbtnConfig->text(), QStringLiteral("C&onfigure"));
  QCOMPARE(form.bbtnExit->text(), QStringLiteral("&Cancel"));
  QVERIFY(!form.bbtnConfig->isEnabled());
  QCOMPARE(form.LabelNotFound->text(),
           QStringLiteral("No device was found.\n\nMake sure your network connection is working "
                          "properly, then search again."));
  // Branding: only the blank picture shows, and it has a picture.
  QVERIFY(form.ShowBlankLogo2 && !form.ShowBlankLogo1 && !form.ShowMakerLogo && !form.ShowOemLogo);
  QVERIFY(!form.ImageBlank->isHidden());
  QVERIFY(form.ImageOem->isHidden());
  QVERIFY(form.ImageKorvane->isHidden());
  QCOMPARE(form.ImageBlank->geometry().right(), form.width() - 1);
  QCOMPARE(form.ImageBlank->width(), 550);
  // The hidden lists take no focus; the timer waits 2000 ms and is off.
  QCOMPARE(form.cbIpAddr->focusPolicy(), Qt::NoFocus);
  QVERIFY(form.cbIpAddr->isHidden());
  QCOMPARE(form.TimerDiscovery->interval(), 2000);
  QVERIFY(!form.TimerDiscovery->isActive());
  QCOMPARE(form.ExpectedReply, erDiscovery);
  QVERIFY(form.FirstShow);
  QVERIFY(!form.SearchAgain);
  QCOMPARE(form.AdapterScanCount, 0);
  QCOMPARE(form.ColumnCaption[2], QStringLiteral("IP Address"));
  QCOMPARE(form.ListView1->columnWidth(2), 0);
  QCOMPARE(form.ListView1->columnWidth(3), 117);
  // The buttons and the list follow the right and bottom edges; the list stays above the buttons.
  form.show();
  // The picture that shows is read as it shows; those of the other brandings are never read.
  QVERIFY(!form.ImageBlank->pixmap().isNull());
  QVERIFY(form.ImageOem->pixmap().isNull());
  QVERIFY(form.ImageKorvane->pixmap().isNull());
  form.setFixedSize(452, 433);
  QCOMPARE(form.bbtnExit->geometry(), QRect(311, 357, 100, 27));
  QCOMPARE(form.ListView1->geometry(), QRect(26, 166, 400, 118));
  form.bbtnConfig->move(166, 250);
  form.FormResize();
  QCOMPARE(form.ListView1->height(), 250 - 166 - 5);
  SettleScan(form);
}

// --- reply dispatch ----------------------------------------------------------------------------

void MainWindowTest::dispatchByState_data() {
  QTest::addColumn<int>("state");
  QTest::addColumn<bool>("takes");
  QTest::addColumn<QString>("handler");
  QTest::addColumn<int>("after");
  QTest::newRow("discovery") << 0 << true << "discovery" << 0;
  QTest::newRow("ap settings taken") << 1 << true << "apSettings" << 9;
  QTest::newRow("ap settings not taken") << 1 << false << "apSettings" << 1;
  QTest::newRow("ap settings set") << 2 << true << "apSettingsSet" << 2;
  QTest::newRow("station settings") << 3 << true << "station" << 3;
  QTest::newRow("site survey") << 4 << true << "siteSurvey" << 4;
  QTest::newRow("5") << 5 << true << "" << 5;
  QTest::newRow("profiles") << 6 << true << "profiles" << 6;
  QTest::newRow("7") << 7 << true << "" << 7;
  QTest::newRow("password accepted") << 8 << true << "password" << 9;
  QTest::newRow("password refused") << 8 << false << "password" << 8;
  QTest::newRow("none") << 9 << true << "" << 9;
  QTest::newRow("10") << 10 << true << "" << 10;
  QTest::newRow("-1") << -1 << true << "" << -1;
}

void MainWindowTest::dispatchByState() {
  QFETCH(int, state);
  QFETCH(bool, takes);
  QFETCH(QString, handler);
  QFETCH(int, after);
  MainWindowFakes fakes;
  const testsupport::WindowSet<RecordingFormMain> windows;
  RecordingFormMain& form = windows.Main();
  form.takes = takes;
  form.ExpectedReply = static_cast<TExpectedReply>(state);
  form.DeviceAddress = 0x0A4D0002;
  TReceivedDatagram datagram;
  datagram.Packet.Bytes[0] = 0x0C;
  datagram.Packet.Bytes[1] = 0x16;
  // From elsewhere it is no chosen device's reply: only discovery hears it.
  datagram.From = {0x0A4D0009, 9999};
  form.DispatchReply(datagram);
  QCOMPARE(form.calls.size(), std::size_t(handler == QStringLiteral("discovery") ? 1 : 0));
  QCOMPARE(static_cast<int>(form.ExpectedReply), state);
  form.calls.clear();
  form.discovery.clear();
  datagram.From = {0x0A4D0002, 9999};
  form.DispatchReply(datagram);
  if (handler.isEmpty()) {
    QVERIFY(form.calls.empty());
  } else {
    QCOMPARE(form.calls, std::vector<std::string>{handler.toStdString()});
  }
  QCOMPARE(static_cast<int>(form.ExpectedReply), after);
  if (handler == QStringLiteral("discovery")) {
    QCOMPARE(form.discovery[0].From.address, 0x0A4D0002u);
  }
}

void MainWindowTest::repliesReachUiThreadInOrder() {
  // A short one, one of exactly 512 bytes, one too long (dropped), then one more.
  std::vector<testsupport::FakeUdpSocket::Datagram> replies = {
      {Bytes({0x0C, 0x16, 0x1F, 0x00, 1}, 20), {0x0A4D0002, 9999}},
      {Bytes({0x0C, 0x16, 0x1F, 0x00, 2}, 512), {0x0A4D0003, 9998}},
      {Bytes({0x0C, 0x16, 0x1F, 0x00, 3}, 513), {0x0A4D0004, 9999}},
      {Bytes({0x0C, 0x16, 0x1F, 0x00, 4}, 512), {0x0A4D0005, 9999}},
  };
  replies[3].bytes[511] = 0xEE;
  // Delivered one by one they may be read one by one; delivered together, in one receive.
  for (const bool together : {false, true}) {
    MainWindowFakes fakes;
    RecordingFormMain form;
    if (together) {
      fakes.socket.Deliver(replies);
    } else {
      for (const auto& reply : replies) fakes.socket.Deliver(reply.bytes, reply.endpoint);
    }
    QTRY_COMPARE(form.discovery.size(), std::size_t{3});
    QTest::qWait(50);
    QCOMPARE(form.discovery.size(), std::size_t{3});
    QCOMPARE(form.discovery[0].Packet.Bytes[4], 1);
    QCOMPARE(form.discovery[1].Packet.Bytes[4], 2);
    QCOMPARE(form.discovery[2].Packet.Bytes[4], 4);
    QCOMPARE(form.discovery[0].From.address, 0x0A4D0002u);
    QCOMPARE(form.discovery[1].From.address, 0x0A4D0003u);
    QCOMPARE(form.discovery[1].From.port, std::uint16_t{9998});
    QCOMPARE(form.discovery[2].From.address, 0x0A4D0005u);
    QCOMPARE(form.discovery[2].Packet.Bytes[511], 0xEE);
    // Past a short datagram's end the packet is zero.
    for (std::size_t i = 20; i < 512; ++i) QCOMPARE(form.discovery[0].Packet.Bytes[i], 0);
  }
}

// The first two arrive together; the third is handed over while the first one's handler runs an
// event loop of its own. Neither reaches a handler before the first one's has returned, and the
// second still comes before the third.
void MainWindowTest::batchesKeepOrderThroughANestedEventLoop() {
  MainWindowFakes fakes;
  NestingFormMain form(fakes.socket);
  fakes.socket.Deliver({{Bytes({0x0C, 0x16, 0x1F, 0x00, 1}, 20), {0x0A4D0002, 9999}},
                        {Bytes({0x0C, 0x16, 0x1F, 0x00, 2}, 20), {0x0A4D0002, 9999}}});
  QTRY_COMPARE(form.order.size(), std::size_t{3});
  QCOMPARE(form.whileFirstRan, std::vector<int>{});
  QCOMPARE(form.order, (std::vector<int>{1, 2, 3}));
}

// While the first reply's box is open, its four other copies come and then a flood of far more
// replies than may wait. After the box the copies and the first of the flood meet the state the
// handler left, up to the bound; the rest was dropped, and a reply after the box is taken.
void MainWindowTest::aFloodDuringABoxWaitsOnlyUpToTheBound() {
  constexpr std::uint32_t kFlood = 20000;
  constexpr std::uint32_t kAfterTheBox = 0xFFFFFFFF;
  constexpr std::size_t kBound = TFormMain::kMaxPendingReplies;
  MainWindowFakes fakes;
  BoxingFormMain form;
  const platform::Endpoint from{0x0A4D0002, 9999};
  fakes.boxes.whileShown = [&] {
    std::vector<testsupport::FakeUdpSocket::Datagram> flood;
    for (int copy = 0; copy < 4; ++copy) flood.push_back({Numbered(0), from});
    for (std::uint32_t n = 1; n <= kFlood; ++n) flood.push_back({Numbered(n), from});
    fakes.socket.Deliver(std::move(flood));
    // The event loop the box runs takes each batch the reply thread hands over.
    QTRY_COMPARE_WITH_TIMEOUT(fakes.socket.Pending(), std::size_t{0}, 60000);
    QTest::qWait(100);
    QVERIFY(form.numbers.size() == 1);
  };
  fakes.socket.Deliver(Numbered(0), from);
  QTRY_VERIFY(!fakes.boxes.boxes.empty());
  fakes.socket.Deliver(Numbered(kAfterTheBox), from);
  QTRY_COMPARE_WITH_TIMEOUT(form.numbers.back(), kAfterTheBox, 60000);

  const std::vector<std::uint32_t>& seen = form.numbers;
  QCOMPARE(fakes.boxes.boxes.size(), std::size_t{1});
  QVERIFY2(seen.size() >= 1 + kBound + 1, qPrintable(QString::number(seen.size())));
  // What waited: the copies first, then the flood in its order, up to the bound.
  for (std::size_t i = 1; i <= kBound; ++i) {
    QCOMPARE(seen[i], i <= 4 ? 0u : static_cast<std::uint32_t>(i - 4));
  }
  // Past it the flood was dropped; at most the reply thread's last batch, read before the box
  // closed but handed over after it, comes on its own.
  QVERIFY2(seen.size() <= 1 + kBound + 32 + 1, qPrintable(QString::number(seen.size())));
  if (seen.size() > 1 + kBound + 1) QVERIFY(seen[1 + kBound] > kFlood - 32);
}

void MainWindowTest::echoedRequestReachesDispatchUnchanged() {
  MainWindowFakes fakes;
  const testsupport::WindowSet<RecordingFormMain> windows;
  RecordingFormMain& form = windows.Main();
  BuildDiscoveryRequest(form.CommandBuffer);
  BroadcastCommand(form.CommandBuffer);
  const auto sent = fakes.socket.Sent();
  QVERIFY(!sent.empty());
  // The stack hands a broadcast back to a socket bound to the port it went to.
  fakes.socket.Deliver(sent[0].bytes, {0x0A4D0001, 9999});
  QTRY_COMPARE(form.discovery.size(), std::size_t{1});
  const TCommandPacket& echoed = form.discovery[0].Packet;
  QVERIFY(std::equal(echoed.Bytes.begin(), echoed.Bytes.end(), sent[0].bytes.begin()));
  QCOMPARE(echoed.Bytes[1], 0x15);
  TDeviceInfo info{};
  QCOMPARE(ParseDiscoveryReply(echoed, info), rrForeign);
  QCOMPARE(form.ExpectedReply, erDiscovery);
}

void MainWindowTest::receiveReplyResults() {
  MainWindowFakes fakes;
  const testsupport::WindowSet<RecordingFormMain> windows;
  RecordingFormMain& form = windows.Main();
  // A socket of its own, so that the form's running reply thread cannot take its datagrams.
  testsupport::FakeUdpSocket socket;
  QVERIFY(socket.Open());
  // Once the stop flag is set nothing more is read.
  ReplyThreadStop.store(true);
  socket.Deliver(Bytes({0x0C, 0x16, 0x1F, 0x00, 1}, 512), {0x0A4D0002, 9999});
  QCOMPARE(ReceiveReply(socket, &form), 0);
  ReplyThreadStop.store(false);
  QCOMPARE(socket.Pending(), std::size_t{1});
  QCoreApplication::processEvents();
  QVERIFY(form.calls.empty());
  // A datagram read is handed over.
  QCOMPARE(ReceiveReply(socket, &form), 0);
  QTRY_COMPARE(form.discovery.size(), std::size_t{1});
  QCOMPARE(form.discovery[0].Packet.Bytes[4], 1);
  QCOMPARE(form.discovery[0].From.address, 0x0A4D0002u);
  // Too long, and nothing within the second: nothing read.
  socket.Deliver(Bytes({0x0C, 0x16, 0x1F, 0x00, 2}, 513), {0x0A4D0002, 9999});
  QCOMPARE(ReceiveReply(socket, &form), 1);
  QElapsedTimer waited;
  waited.start();
  QCOMPARE(ReceiveReply(socket, &form), 1);
  QVERIFY2(waited.elapsed() >= 900, qPrintable(QString::number(waited.elapsed())));
  QTest::qWait(20);
  QCOMPARE(form.discovery.size(), std::size_t{1});
}

void MainWindowTest::shortReplyAfterALongOneIsZeroPadded_data() {
  QTest::addColumn<bool>("loopback");
  QTest::newRow("fake socket") << false;
  QTest::newRow("socket on 127.0.0.1") << true;
}

// Each reply is read and handed over on its own, so the short one is read where the long one
// was: nothing of the long one may show past the short one's end.
void MainWindowTest::shortReplyAfterALongOneIsZeroPadded() {
  QFETCH(bool, loopback);
  MainWindowFakes fakes;
  const testsupport::WindowSet<RecordingFormMain> windows;
  RecordingFormMain& form = windows.Main();
  constexpr std::uint32_t kLoopback = 0x7F000001;
  // Sockets of their own, so that the form's running reply thread cannot take their datagrams.
  testsupport::FakeUdpSocket fake;
  const std::uint16_t port = testsupport::FreeLoopbackPort();
  platform::PosixUdpSocket receiver(port, kLoopback);
  platform::PosixUdpSocket sender(testsupport::FreeLoopbackPort(), kLoopback);
  platform::UdpSocket& socket = loopback ? static_cast<platform::UdpSocket&>(receiver) : fake;
  QVERIFY(socket.Open());
  if (loopback) {
    QVERIFY(socket.Bind(kLoopback, port));
    QVERIFY(sender.Open());
    QVERIFY(sender.Bind(kLoopback, sender.Port()));
  }
  const auto arrive = [&](const std::vector<std::uint8_t>& bytes) {
    if (loopback) {
      sender.SendTo(bytes.data(), bytes.size(), {kLoopback, port});
    } else {
      fake.Deliver(bytes, {kLoopback, 9999});
    }
  };

  arrive(std::vector<std::uint8_t>(512, 0xFF));
  QCOMPARE(ReceiveReply(socket, &form), 0);
  QTRY_COMPARE(form.discovery.size(), std::size_t{1});
  arrive(Bytes({0x0C, 0x16, 0x1F, 0x00, 2}, 20));
  QCOMPARE(ReceiveReply(socket, &form), 0);
  QTRY_COMPARE(form.discovery.size(), std::size_t{2});

  const auto& first = form.discovery[0].Packet.Bytes;
  QVERIFY(std::all_of(first.begin(), first.end(), [](std::uint8_t b) { return b == 0xFF; }));
  const auto& second = form.discovery[1].Packet.Bytes;
  QCOMPARE(second[4], 2);
  for (std::size_t i = 20; i < 512; ++i) QCOMPARE(second[i], 0);
  QCOMPARE(form.discovery[1].From.address, kLoopback);
}

void MainWindowTest::broadcastCopies() {
  const std::vector<unsigned> copies = {5, 2, 1, 0};
  for (const unsigned n : copies) {
    MainWindowFakes fakes;
    testsupport::FakeClock still;
    platform::services().clock = &still;
    TFormMain form;
    BuildDiscoveryRequest(form.CommandBuffer);
    const std::uint32_t before = still.Peek();
    if (n == 5) {
      BroadcastCommand(form.CommandBuffer);
    } else {
      BroadcastCommandN(form.CommandBuffer, n);
    }
    const auto sent = fakes.socket.Sent();
    QCOMPARE(sent.size(), std::size_t{n});
    for (const auto& datagram : sent) {
      QCOMPARE(datagram.bytes.size(), std::size_t{512});
      QCOMPARE(datagram.endpoint.address, 0xFFFFFFFFu);
      QCOMPARE(datagram.endpoint.port, std::uint16_t{9999});
      QVERIFY(std::equal(datagram.bytes.begin(), datagram.bytes.end(),
                         form.CommandBuffer.Bytes.begin()));
    }
    // A pause of just over 10 ms after each copy, resting on the clock.
    QCOMPARE(still.Peek() - before, n * 11u);
    platform::services().clock = &fakes.clock;
  }
  // Send errors are ignored: every copy is still tried, each with its pause.
  MainWindowFakes fakes;
  testsupport::FakeClock still;
  platform::services().clock = &still;
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  fakes.socket.sendError = 101;
  BroadcastCommand(form.CommandBuffer);
  QCOMPARE(still.Peek(), 55u);
  platform::services().clock = &fakes.clock;
}

void MainWindowTest::closingEndsReplyThread() {
  MainWindowFakes fakes;
  auto form = std::make_unique<RecordingFormMain>();
  // The thread is blocked waiting; closing the socket must end it rather than hang.
  QTest::qWait(20);
  QVERIFY(!fakes.socket.Woken());
  CloseDeviceSocket();
  QVERIFY(fakes.socket.Woken());
  QCOMPARE(fakes.socket.CloseCalls(), 1);
  QCOMPARE(fakes.socket.CleanupCalls(), 1);
  // Datagrams after the end reach nobody.
  fakes.socket.Deliver(Bytes({0x0C, 0x16, 0x1F}, 512), {1, 1});
  QTest::qWait(50);
  QVERIFY(form->discovery.empty());
  form.reset();
  QCOMPARE(fakes.socket.CloseCalls(), 1);
}

WL_GUI_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
