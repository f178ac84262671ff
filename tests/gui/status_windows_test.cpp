// The two status windows: their creation, pictures and system menu, the ways out (Configure with
// its password check, Search Again, Finish, the close box) and the restart waits, tick by tick.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "tests/support/DeviceWindows.h"
#include "wireless/main/FormSystemMenu.h"
#include "wireless/main/MessageTable.h"

using platform::MsgIcon;

namespace {

// The window index each data row carries; StatusOf and ValueLines map kApWindow to the access
// point window and every other value to the adapter window.
constexpr int kAdapterWindow = 0;
constexpr int kApWindow = 1;

// Message texts compared with the box text exactly. The access point wait and the silent adapter
// row expect kNoInformation. An adapter still connecting at the end expects kFailedAp for network
// type 0 and kFailedCard for type 1.
const QString kNoInformation = QStringLiteral(
    "Can not get information from the AP. Check if the network connection is correct, then press "
    "[Search Again].");
const QString kFailedAp = QStringLiteral(
    "Failed to connect to an AP.\n\nCheck if your configuration is correct, then click [Search "
    "Again].\nClick [Configure] to change your settings.");
const QString kFailedCard = QStringLiteral(
    "Failed to connect to a WLAN card.\n\nCheck if your configuration is correct, then click "
    "[Search Again].\nClick [Configure] to change your settings.");

// One device of each mode with distinct MAC and address. Chosen lists them.
// searchAgainShowsNothingOfTheEarlierDevice copies one and changes its last MAC octet and address
// to make a second device of the same mode.
const DeviceWindows::Device kAp{{0x02, 0x77, 0x00, 0x00, 0x01, 0x01}, dmAccessPoint, 0x0A4D0002};
const DeviceWindows::Device kAdapter{
    {0x02, 0x77, 0x00, 0x00, 0x02, 0x02}, dmEthernetAdapter, 0x0A4D0003};

// Gives the row name prefix; any value other than kAdapterWindow is named "access point".
const char* WindowName(int window) { return window == kAdapterWindow ? "adapter" : "access point"; }

// Two rows, "adapter" then "access point", each with only the window column, for tests that need
// nothing else.
void AddWindowRows() {
  QTest::addColumn<int>("window");
  for (const int window : {kAdapterWindow, kApWindow}) QTest::newRow(WindowName(window)) << window;
}

// A row for each window and each value of a flag, named "<window>, <what the value means>".
void AddWindowRows(const char* flag, std::initializer_list<std::pair<bool, const char*>> values) {
  // Rows go window by window, values in the given order. For the Finish flag that gives "adapter,
  // Finish", "adapter, close box", "access point, Finish", "access point, close box".
  QTest::addColumn<int>("window");
  QTest::addColumn<bool>(flag);
  for (const int window : {kAdapterWindow, kApWindow}) {
    for (const auto& [value, meaning] : values)
      QTest::addRow("%s, %s", WindowName(window), meaning) << window << value;
  }
}

// Returns the window as it was made, with no device listed or chosen, so it is not shown and holds
// no device data.
StatusWindow& StatusOf(DeviceWindows& w, int window) {
  if (window == kApWindow) return *w.apStatus;
  return *w.staStatus;
}

// The device of the window's mode listed and chosen; its status window shows.
StatusWindow& Chosen(DeviceWindows& w, int window) {
  // Exactly one device is listed, so index 0 is that device, and its mode decides which status
  // window shows.
  w.List(window == kApWindow ? kAp : kAdapter);
  w.Choose(0);
  return StatusOf(w, window);
}

// The requests sent since before, one for each run of copies.
std::vector<std::vector<std::uint8_t>> Requests(const DeviceWindows& w, std::size_t before) {
  // Consecutive identical sends are folded into one, so a request sent as a run of copies counts
  // once. For example, sends A, A, A, B, B, A after `before` give the three requests A, B, A.
  std::vector<std::vector<std::uint8_t>> requests;
  const auto sent = w.fakes.socket.Sent();
  for (std::size_t i = before; i < sent.size(); ++i)
    if (requests.empty() || requests.back() != sent[i].bytes) requests.push_back(sent[i].bytes);
  return requests;
}

// The lines a settings reply fills.
std::vector<const QLabel*> ValueLines(const DeviceWindows& w, int window) {
  // Both windows are read through the common base for the four shared lines. The access point adds
  // its channel, giving five lines, and the adapter adds association state and operating mode,
  // giving six.
  const StatusWindow& status = window == kApWindow ? static_cast<StatusWindow&>(*w.apStatus)
                                                   : static_cast<StatusWindow&>(*w.staStatus);
  std::vector<const QLabel*> lines{status.LabelSsid, status.LabelWep, status.LabelMacAdd,
                                   status.LabelIpAdd};
  if (window == kApWindow) {
    lines.push_back(w.apStatus->LabelChannel);
  } else {
    lines.push_back(w.staStatus->LabelAssocState);
    lines.push_back(w.staStatus->LabelOperMode);
  }
  return lines;
}

// The chosen device's settings reply: a record of the window's kind that the properties
// window loads without a word.
void SettingsArrive(DeviceWindows& w, int window) {
  if (window != kApWindow) {
    w.Dispatch(w.SettingsReply(skStation, TStationSettings{}));
    return;
  }
  TApSettings record{};
  record.Channel = 6;
  SetAddressOctets(record.IpAddress, 192, 168, 1, 20);
  SetAddressOctets(record.SubnetMask, 255, 255, 255, 0);
  record.DhcpEnabled = 1;
  w.Dispatch(w.SettingsReply(skAccessPoint, record));
}

// Matches the exact item text. It returns null both when no item has it and when two do, so a
// non-null result also proves the item is there only once.
QAction* AboutItem(const StatusWindow& status) {
  QAction* found = nullptr;
  for (QAction* action : status.SystemMenu->actions()) {
    if (action->text() == QStringLiteral("&About Wavelorn ...")) {
      if (found != nullptr) return nullptr;  // a second item
      found = action;
    }
  }
  return found;
}

// Answers the password dialog from inside its modal loop: OK stands for the dialog's own OK,
// which has just sent the check.
void AnswerPassword(DeviceWindows& w, QDialog::DialogCode code, bool* wasModal) {
  // The call is bound to the password dialog and runs at the next turn of the event loop. That
  // turn is inside the dialog's modal loop when Configure opens it. If the dialog never opens, the
  // call still runs at a later turn, such as a qWait, and records false. The lambda holds w by
  // reference, so w must outlive that turn.
  QTimer::singleShot(0, w.passwd, [&w, code, wasModal] {
    *wasModal = QApplication::activeModalWidget() == w.passwd;
    if (code == QDialog::Accepted) w.main->ExpectedReply = erPasswordCheck;
    w.passwd->done(code);
  });
}

// The device's answer, handed to the window as the reply thread hands it: queued, so that only
// the wait with its messages flowing can take it.
void QueuePasswordReply(DeviceWindows& w) {
  const TReceivedDatagram datagram{w.Reply(cmdCheckPassword), {w.main->DeviceAddress, 9999}};
  // The window pointer and the datagram are copied into the queued call, since it runs after this
  // function has returned and its locals are gone.
  PasswordFormMain* const main = w.main;
  QMetaObject::invokeMethod(
      main, [main, datagram] { main->DispatchReply(datagram); }, Qt::QueuedConnection);
}

// True only when Search Again, Configure and Finish all have the given state. It is used both for
// "all held during a wait" and "all usable again".
bool AllButtons(const StatusWindow& status, bool enabled) {
  return status.ButtonSearch->isEnabled() == enabled &&
         status.ButtonConfig->isEnabled() == enabled && status.ButtonFinish->isEnabled() == enabled;
}

// Relative luminance: each channel is made linear (divided by 12.92 up to 0.04045, otherwise
// raised to the power 2.4) and then weighted 0.2126, 0.7152 and 0.0722. White gives 1.0, and
// yellow (1, 1, 0) gives 0.2126 + 0.7152 = 0.9278.
double Luminance(const QColor& colour) {
  auto channel = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

}  // namespace

// Qt Test runs each private slot as a test, once for each row its matching _data slot adds.
class StatusWindowsTest : public QObject {
  Q_OBJECT

private slots:
  void createdAsDesigned_data() { AddWindowRows(); }
  void createdAsDesigned();
  void linesReadableOverThePicture_data() { AddWindowRows(); }
  void linesReadableOverThePicture();
  void reportedNetworkNameShowsWholeOrElidedWithToolTip_data();
  void reportedNetworkNameShowsWholeOrElidedWithToolTip();
  void deviceImageFollowsTheBranding_data();
  void deviceImageFollowsTheBranding();
  void finishAndCloseBoxEndTheProgram_data();
  void finishAndCloseBoxEndTheProgram();
  void configureCancelled_data() { AddWindowRows(); }
  void configureCancelled();
  void configureRefused_data();
  void configureRefused();
  void configureAcceptedHandsOver_data() { AddWindowRows(); }
  void configureAcceptedHandsOver();
  void configureBeforeTheSettingsCame_data();
  void configureBeforeTheSettingsCame();
  void searchAgainShowsNothingOfTheEarlierDevice_data() { AddWindowRows(); }
  void searchAgainShowsNothingOfTheEarlierDevice();
  void searchAgain_data() { AddWindowRows(); }
  void searchAgain();
  void accessPointNeverAnswers_data();
  void accessPointNeverAnswers();
  void accessPointAnswersAtTheThirdSecond();
  void adapterWait_data();
  void adapterWait();
  void aboutItemOpensTheAboutBox_data() { AddWindowRows(); }
  void aboutItemOpensTheAboutBox();
  void systemMenuOnAltSpaceAndBackground_data() { AddWindowRows(); }
  void systemMenuOnAltSpaceAndBackground();
  void clearStatusLabels_data();
  void clearStatusLabels();
};

// Checks each window as made at start, before any device is chosen or the window shown.
void StatusWindowsTest::createdAsDesigned() {
  QFETCH(int, window);
  DeviceWindows w;
  const StatusWindow& status = StatusOf(w, window);
  const QAction* about = AboutItem(status);
  QVERIFY(about != nullptr);
  // The About item carries 2 as its data, the same low half that aboutItemOpensTheAboutBox passes
  // to StatusWndProc.
  QCOMPARE(about->data().toUInt(), 2u);
  const QList<QAction*> actions = status.SystemMenu->actions();
  // The index must be above zero so that the item before it exists and can be checked as a
  // separator.
  QVERIFY(actions.indexOf(about) > 0);
  QVERIFY(actions[actions.indexOf(about) - 1]->isSeparator());
  QVERIFY(status.ImageLogoPalvexa->isHidden());
  QVERIFY(status.ImageLogoDorimel->isHidden());
  // The restart wait ticks every second with a precise timer; the wait tests call
  // TimerWaitRebootTimer themselves instead of waiting for it.
  QCOMPARE(status.TimerWaitReboot->interval(), 1000);
  QCOMPARE(status.TimerWaitReboot->timerType(), Qt::PreciseTimer);
  QVERIFY(!status.TimerWaitReboot->isActive());
  QVERIFY(status.ButtonConfig->isEnabled());
  QVERIFY(!status.CloseMainOnClose);
  // The picture is read when the window first shows, not while the windows are made at start.
  QVERIFY(status.ImageOem->pixmap().isNull());
}

// Three names per window, all within 32 letters: a short one, 32 wide W's expected to be elided,
// and 32 narrow i's expected to fit.
void StatusWindowsTest::reportedNetworkNameShowsWholeOrElidedWithToolTip_data() {
  QTest::addColumn<int>("window");
  QTest::addColumn<QString>("ssid");
  QTest::addColumn<bool>("elided");
  for (const int window : {kAdapterWindow, kApWindow}) {
    const char* name = WindowName(window);
    QTest::addRow("%s, short", name) << window << QStringLiteral("Office") << false;
    QTest::addRow("%s, 32 wide letters", name) << window << QString(32, QLatin1Char('W')) << true;
    QTest::addRow("%s, 32 narrow letters", name)
        << window << QString(32, QLatin1Char('i')) << false;
  }
}

void StatusWindowsTest::reportedNetworkNameShowsWholeOrElidedWithToolTip() {
  QFETCH(int, window);
  QFETCH(QString, ssid);
  QFETCH(bool, elided);
  DeviceWindows w;
  StatusWindow& status = StatusOf(w, window);
  status.show();
  status.LabelSsid->setText(ssid);
  // The text stays whole for those who read it back.
  QCOMPARE(status.LabelSsid->text(), ssid);
  // Whether the name fits is measured with the label's own font against its contents width, and
  // the row's expectation must agree. This keeps the W and i rows honest on any font.
  const int room = status.LabelSsid->contentsRect().width();
  const bool fits = status.LabelSsid->fontMetrics().horizontalAdvance(ssid) <= room;
  QCOMPARE(!fits, elided);
  // What is drawn: the whole name, or its start and an ellipsis, never cut off at the edge.
  const QImage drawn = status.LabelSsid->grab().toImage();
  // Finds the rightmost pure white pixel of the grabbed label. At least one must exist, since the
  // name is drawn in white. It must lie left of the last column of the room, which shows the text
  // was not clipped at the edge.
  int rightmostInk = -1;
  for (int x = 0; x < drawn.width(); ++x)
    for (int y = 0; y < drawn.height(); ++y)
      if (drawn.pixelColor(x, y) == QColor(Qt::white)) rightmostInk = std::max(rightmostInk, x);
  QVERIFY(rightmostInk >= 0);
  QVERIFY2(rightmostInk < room - 1, qPrintable(QString::number(rightmostInk)));
  // A tooltip event at a point inside the label. The tooltip is the whole name only when the name
  // was elided and empty otherwise. hideText clears it so the next row starts without one.
  QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), status.LabelSsid->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(status.LabelSsid, &hover);
  QCOMPARE(QToolTip::text(), elided ? ssid : QString());
  QToolTip::hideText();
}

// White and yellow text over the picture must stand out from its brightest pixel under it by at
// least the contrast asked of ordinary text (4.5 : 1).
void StatusWindowsTest::linesReadableOverThePicture() {
  QFETCH(int, window);
  DeviceWindows w;
  StatusWindow& status = StatusOf(w, window);
  // ShowDeviceImage loads the picture that the window otherwise reads only when first shown, and
  // the picture must be 550 by 397.
  status.ShowDeviceImage();
  status.show();
  QCOMPARE(status.ImageOem->pixmap().size(), QSize(550, 397));
  const QImage picture = status.ImageOem->pixmap().toImage();
  int checked = 0;
  // Only labels whose text colour is white or yellow are checked; others sit elsewhere and are
  // skipped.
  for (const QLabel* label : status.findChildren<QLabel*>()) {
    const QColor ink = label->palette().color(QPalette::WindowText);
    if (ink != QColor(Qt::white) && ink != QColor(Qt::yellow)) continue;
    // The label rectangle is moved into picture coordinates by subtracting the picture's position.
    // It must equal its own intersection with the picture, so each checked label lies wholly over
    // the picture.
    const QRect under =
        label->geometry().translated(-status.ImageOem->pos()).intersected(picture.rect());
    QVERIFY2(under == label->geometry().translated(-status.ImageOem->pos()),
             qPrintable(label->objectName()));
    // Only the brightest pixel under the label is kept, since that is where contrast is worst. For
    // white ink, 1.05 / (b + 0.05) ≥ 4.5 needs b ≤ 0.183. For yellow, 0.9778 / (b + 0.05) ≥ 4.5
    // needs b ≤ 0.167.
    double brightest = 0;
    for (int y = under.top(); y <= under.bottom(); ++y)
      for (int x = under.left(); x <= under.right(); ++x)
        brightest = std::max(brightest, Luminance(picture.pixelColor(x, y)));
    const double contrast = (Luminance(ink) + 0.05) / (brightest + 0.05);
    QVERIFY2(contrast >= 4.5,
             qPrintable(QStringLiteral("%1: %2").arg(label->objectName()).arg(contrast)));
    ++checked;
  }
  // The product and mode lines, and a caption and a value for each row.
  QCOMPARE(checked, window == kApWindow ? 12 : 14);
}

void StatusWindowsTest::deviceImageFollowsTheBranding_data() {
  AddWindowRows("makerLogo", {{false, "as the program brands it"}, {true, "maker logo"}});
}

void StatusWindowsTest::deviceImageFollowsTheBranding() {
  QFETCH(int, window);
  QFETCH(bool, makerLogo);
  DeviceWindows w;
  StatusWindow& status = StatusOf(w, window);
  // The flag is set before the window shows and before ShowDeviceImage, so both see it. isVisible
  // is only meaningful once the window is shown.
  w.main->ShowMakerLogo = makerLogo;
  status.show();
  status.ShowDeviceImage();
  // With the maker logo the OEM picture and its two lines are hidden. Without it they show. The
  // model pictures stay hidden in every row.
  for (const QLabel* shown : {status.ImageOem, status.LabelOemTravisto, status.LabelOemOpMode})
    QCOMPARE(shown->isVisible(), !makerLogo);
  for (const QLabel* model : {status.ImageQ71, status.ImageQ71g, status.ImageQ76g})
    QVERIFY(!model->isVisible());
}

void StatusWindowsTest::finishAndCloseBoxEndTheProgram_data() {
  AddWindowRows("finish", {{true, "Finish"}, {false, "close box"}});
}

void StatusWindowsTest::finishAndCloseBoxEndTheProgram() {
  QFETCH(int, window);
  QFETCH(bool, finish);
  DeviceWindows w;
  // The main window is shown first, as at program start. Choosing a device then hides it and sets
  // CloseMainOnClose on the status window.
  w.ShowMain();
  StatusWindow& status = Chosen(w, window);
  QVERIFY(status.CloseMainOnClose);
  if (finish)
    QTest::mouseClick(status.ButtonFinish, Qt::LeftButton);
  else
    status.close();
  QVERIFY(!status.isVisible());
  // Both ways out must stop the reply thread, flagged through a global atomic, without any message
  // box.
  QVERIFY(ReplyThreadStop.load());
  QVERIFY(w.fakes.boxes.boxes.empty());
}

void StatusWindowsTest::configureCancelled() {
  QFETCH(int, window);
  DeviceWindows w;
  StatusWindow& status = Chosen(w, window);
  SettingsArrive(w, window);
  // PasswordAccepted is set beforehand so that Cancel is seen to clear it. Search Again is
  // disabled beforehand so that Cancel is seen to leave the buttons untouched.
  w.main->PasswordAccepted = true;
  status.ButtonSearch->setEnabled(false);
  const std::uint32_t clock = w.fakes.clock.Peek();
  bool wasModal = false;
  AnswerPassword(w, QDialog::Rejected, &wasModal);
  QTest::mouseClick(status.ButtonConfig, Qt::LeftButton);
  QVERIFY(wasModal);
  QVERIFY(!w.main->PasswordAccepted);
  // No wait, no message, the buttons as they were.
  QCOMPARE(w.fakes.clock.Peek(), clock);
  QVERIFY(w.fakes.boxes.boxes.empty());
  QVERIFY(!status.ButtonSearch->isEnabled());
  QVERIFY(status.ButtonConfig->isEnabled());
  QVERIFY(status.isVisible());
  QVERIFY(!w.wlanProp->isVisible());
  QVERIFY(!w.staConfig->isVisible());
}

void StatusWindowsTest::configureRefused_data() {
  AddWindowRows("deviceAnswers",
                {{true, "wrong password"}, {false, "no answer within the second"}});
}

void StatusWindowsTest::configureRefused() {
  QFETCH(int, window);
  QFETCH(bool, deviceAnswers);
  DeviceWindows w;
  StatusWindow& status = Chosen(w, window);
  SettingsArrive(w, window);
  int answers = 0;
  // The device's refusal: the count shows whether the reply was read at all, 1 when the device
  // answers and 0 when it stays silent.
  w.main->passwordAnswer = [&] {
    ++answers;
    return false;
  };
  // Finish is first disabled when the wait for the password reply begins. The reply is queued only
  // then, so it can arrive only inside that wait.
  const OnFirstDisable duringWait(status.ButtonFinish, [&] {
    if (deviceAnswers) QueuePasswordReply(w);
  });
  const std::uint32_t clock = w.fakes.clock.Peek();
  bool wasModal = false;
  AnswerPassword(w, QDialog::Accepted, &wasModal);
  QTest::mouseClick(status.ButtonConfig, Qt::LeftButton);
  QVERIFY(wasModal);
  QCOMPARE(answers, deviceAnswers ? 1 : 0);
  // In both rows more than 1000 of fake clock passes between the click and the message.
  QVERIFY(w.fakes.clock.Peek() - clock > 1000);
  QCOMPARE(w.fakes.boxes.boxes.size(), std::size_t{1});
  const auto& box = w.fakes.boxes.boxes.front();
  QCOMPARE(box.text, QStringLiteral("The password you entered is not correct. Please enter the "
                                    "correct password."));
  QCOMPARE(box.text, Mesg1);
  QCOMPARE(box.caption, QStringLiteral("Information"));
  QCOMPARE(box.icon, MsgIcon::Question);
  QCOMPARE(box.buttons, platform::MsgButtons::Ok);
  QCOMPARE(box.owner, &status);
  // The window stays as it was, its buttons usable again.
  QVERIFY(status.isVisible());
  QVERIFY(AllButtons(status, true));
  QVERIFY(!w.wlanProp->isVisible());
  QVERIFY(!w.staConfig->isVisible());
  // An acceptance that comes after the second is not acted upon.
  w.main->passwordAnswer = [] { return true; };
  QueuePasswordReply(w);
  // QTRY_VERIFY lets the event loop run until the late reply is read and accepted. qWait then
  // gives any follow-on time to open a window before the checks.
  QTRY_VERIFY(w.main->PasswordAccepted);
  QTest::qWait(20);
  QVERIFY(status.isVisible());
  QVERIFY(!w.wlanProp->isVisible());
  QVERIFY(!w.staConfig->isVisible());
}

void StatusWindowsTest::configureAcceptedHandsOver() {
  QFETCH(int, window);
  DeviceWindows w;
  w.ShowMain();
  StatusWindow& status = Chosen(w, window);
  SettingsArrive(w, window);
  bool restingAtAnswer = false;
  w.main->passwordAnswer = [&] {
    // Records whether all three buttons are held while the answer is judged.
    restingAtAnswer = AllButtons(status, false);
    return true;
  };
  const OnFirstDisable duringWait(status.ButtonFinish, [&] { QueuePasswordReply(w); });
  // ApConfigMode and FetchProfilesAfterSurvey are preset to the opposite of what the hand-over
  // must leave, and a stale network is put in the list. The asserts then prove Configure sets them
  // itself. The access point keeps the list, and the adapter's list is emptied.
  w.main->ApConfigMode = window != kApWindow;
  w.main->FetchProfilesAfterSurvey = false;
  new QTreeWidgetItem(w.staConfig->ListViewPreferNet, QStringList{QStringLiteral("Home")});
  bool wasModal = false;
  AnswerPassword(w, QDialog::Accepted, &wasModal);

  QTest::mouseClick(status.ButtonConfig, Qt::LeftButton);

  QVERIFY(wasModal);
  QVERIFY(restingAtAnswer);
  QVERIFY(w.fakes.boxes.boxes.empty());
  QVERIFY(!status.isVisible());
  QVERIFY(!status.CloseMainOnClose);
  // The program goes on in the configuration window.
  QVERIFY(!ReplyThreadStop.load());
  if (window == kApWindow) {
    QVERIFY(w.main->ApConfigMode);
    QVERIFY(w.wlanProp->isVisible());
    QVERIFY(!w.wlanProp->isModal());
    QCOMPARE(w.wlanProp->windowTitle(), QStringLiteral("Wavelorn - Access Point Configuration"));
    QVERIFY(!w.staConfig->isVisible());
    QCOMPARE(w.staConfig->ListViewPreferNet->topLevelItemCount(), 1);
  } else {
    QVERIFY(!w.main->ApConfigMode);
    QVERIFY(w.main->FetchProfilesAfterSurvey);
    // The window opens busy with the survey running.
    QCOMPARE(w.main->ExpectedReply, erSiteSurvey);
    QVERIFY(w.staConfig->TimerSiteSurvey->isActive());
    QVERIFY(w.staConfig->Busy());
    QVERIFY(w.staConfig->isVisible());
    QCOMPARE(w.staConfig->ListViewPreferNet->topLevelItemCount(), 0);
    QVERIFY(!w.wlanProp->isVisible());
  }
}

void StatusWindowsTest::configureBeforeTheSettingsCame_data() {
  AddWindowRows("askAgain", {{false, "not asked again"}, {true, "asked again"}});
}

// The settings reply is lost: nothing may go to the device, not even the password check, since
// whatever would be sent back is not the device's own.
void StatusWindowsTest::configureBeforeTheSettingsCame() {
  QFETCH(int, window);
  QFETCH(bool, askAgain);
  DeviceWindows w;
  StatusWindow& status = Chosen(w, window);
  const std::size_t before = w.SentCount();
  // The faked box answers Yes or No to the question. The armed password answer records whether the
  // dialog ever became modal.
  w.fakes.boxes.Answer(askAgain ? platform::MsgResult::Yes : platform::MsgResult::No);
  bool passwordAsked = false;
  AnswerPassword(w, QDialog::Rejected, &passwordAsked);

  QTest::mouseClick(status.ButtonConfig, Qt::LeftButton);

  QCOMPARE(w.fakes.boxes.boxes.size(), std::size_t{1});
  const auto& box = w.fakes.boxes.boxes.front();
  QCOMPARE(box.text, window == kApWindow
                         ? QStringLiteral("The settings of the access point have not been read "
                                          "yet. It takes all of its settings at once, so they "
                                          "cannot be changed without them.\n\nDo you want to ask "
                                          "the access point for them again?")
                         : QStringLiteral("The settings of the adapter have not been read yet. "
                                          "They say how many networks it stores, so its networks "
                                          "cannot be changed without them.\n\nDo you want to ask "
                                          "the adapter for them again?"));
  QCOMPARE(box.caption, status.windowTitle());
  QCOMPARE(box.icon, MsgIcon::Question);
  QCOMPARE(box.buttons, platform::MsgButtons::YesNo);
  QCOMPARE(box.owner, &status);
  // qWait lets the armed password call run outside any dialog, so passwordAsked stays false when
  // the dialog was never opened.
  QTest::qWait(20);
  QVERIFY(!passwordAsked);
  QVERIFY(status.isVisible());
  QVERIFY(!w.wlanProp->isVisible());
  QVERIFY(!w.staConfig->isVisible());
  const auto requests = Requests(w, before);
  if (!askAgain) {
    QVERIFY(requests.empty());
    return;
  }
  // The status request once more, and its reply lets Configure go on to the password.
  QCOMPARE(requests.size(), std::size_t{1});
  // Byte 2 of a request holds the command and byte 47 the settings kind, as the other tests read
  // them too.
  QCOMPARE(requests[0][2], std::uint8_t{cmdGetSettings});
  QCOMPARE(int(requests[0][47]), int(window == kApWindow ? skAccessPoint : skStation));
  SettingsArrive(w, window);
  AnswerPassword(w, QDialog::Rejected, &passwordAsked);
  QTest::mouseClick(status.ButtonConfig, Qt::LeftButton);
  QVERIFY(passwordAsked);
  // Once the settings have arrived, the second Configure asks nothing, so the box count stays at
  // one.
  QCOMPARE(w.fakes.boxes.boxes.size(), std::size_t{1});
}

// One device read in full, then Search Again and another device of the same mode whose
// settings reply is lost: its window shows nothing of the first, and nothing of the first goes
// to it.
void StatusWindowsTest::searchAgainShowsNothingOfTheEarlierDevice() {
  QFETCH(int, window);
  DeviceWindows w;
  w.ShowMain();
  StatusWindow& status = Chosen(w, window);
  if (window == kApWindow) {
    TApSettings record{};
    SetFieldText(record.Ssid, "First");
    record.Channel = 11;
    SetAddressOctets(record.IpAddress, 10, 77, 0, 2);
    w.Dispatch(w.SettingsReply(skAccessPoint, record));
  } else {
    TStationSettings record{};
    SetFieldText(record.Ssid, "First");
    record.Associated = 1;
    w.Dispatch(w.SettingsReply(skStation, record));
  }
  QCOMPARE(status.LabelSsid->text(), QStringLiteral("First"));
  // The MAC line must be filled, which shows the reply was loaded before the second search.
  QVERIFY(!status.LabelMacAdd->text().isEmpty());
  QTest::mouseClick(status.ButtonSearch, Qt::LeftButton);
  // Search Again starts the discovery timer. Stopping it keeps discovery sends from changing
  // SentCount during the later qWait.
  w.main->TimerDiscovery->stop();
  DeviceWindows::Device second = window == kApWindow ? kAp : kAdapter;
  second.mac[5] = 0x33;
  second.address = 0x0A4D0033;
  w.List(second);
  w.Choose(0);
  QVERIFY(status.isVisible());

  for (const QLabel* value : ValueLines(w, window))
    QVERIFY2(value->text().isEmpty(), qPrintable(value->objectName()));
  const std::size_t before = w.SentCount();
  // Earlier boxes are dropped so only the question from this Configure is counted. The No answer
  // means nothing is sent.
  w.fakes.boxes.boxes.clear();
  w.fakes.boxes.Answer(platform::MsgResult::No);
  bool passwordAsked = false;
  AnswerPassword(w, QDialog::Rejected, &passwordAsked);
  QTest::mouseClick(status.ButtonConfig, Qt::LeftButton);
  QTest::qWait(20);
  QVERIFY(!passwordAsked);
  QCOMPARE(w.fakes.boxes.boxes.size(), std::size_t{1});
  QCOMPARE(w.fakes.boxes.boxes[0].buttons, platform::MsgButtons::YesNo);
  QCOMPARE(w.SentCount(), before);
}

void StatusWindowsTest::searchAgain() {
  QFETCH(int, window);
  DeviceWindows w;
  w.ShowMain();
  StatusWindow& status = Chosen(w, window);
  QVERIFY(!w.main->isVisible());
  // Where the last search result put the main window.
  w.main->Position = poDesktopCenter;
  w.main->move(120, 150);
  int topWhenShown = 0;
  // Records the main window's top at the moment it shows, before anything can move it afterwards.
  class ShowSpy : public QObject {
  public:
    explicit ShowSpy(int* top) : top_(top) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Show) *top_ = static_cast<QWidget*>(watched)->y();
      return false;
    }
    int* top_;
  } spy(&topWhenShown);
  w.main->installEventFilter(&spy);
  const std::size_t before = w.SentCount();

  QTest::mouseClick(status.ButtonSearch, Qt::LeftButton);

  w.main->removeEventFilter(&spy);
  QVERIFY(!status.isVisible());
  QVERIFY(!status.CloseMainOnClose);
  QVERIFY(w.main->isVisible());
  QVERIFY(!ReplyThreadStop.load());
  if (window == kAdapterWindow) {
    // The adapter row shows the main window at top -1000 and resets its placement to poDesigned.
    // The access point row shows it where it was and keeps poDesktopCenter.
    QCOMPARE(topWhenShown, -1000);
    QCOMPARE(w.main->Position, poDesigned);
  } else {
    QCOMPARE(topWhenShown, 150);
    QCOMPARE(w.main->pos(), QPoint(120, 150));
    QCOMPARE(w.main->Position, poDesktopCenter);
  }
  // A new search: the flag was seen by the showing, which left the system menu alone.
  QVERIFY(!w.main->SearchAgain);
  // Exactly one About command in the main system menu shows that showing again did not add a
  // second item.
  int aboutItems = 0;
  for (const QAction* action : w.main->SystemMenu->actions())
    aboutItems += action->data().toUInt() == scAbout ? 1 : 0;
  QCOMPARE(aboutItems, 1);
  QCOMPARE(w.main->ExpectedReply, erDiscovery);
  QVERIFY(w.main->TimerDiscovery->isActive());
  const auto sent = w.fakes.socket.Sent();
  // At least five sends follow, and the first of them is a discovery request. The timer is stopped
  // so it sends nothing after the test.
  QVERIFY(sent.size() >= before + 5);
  QCOMPARE(sent[before].bytes[2], std::uint8_t{cmdDiscovery});
  w.main->TimerDiscovery->stop();
}

void StatusWindowsTest::accessPointNeverAnswers_data() {
  // The wait lasts maxValue ticks, and the next tick fails. For 24 that is the 25th second, and
  // for 60 the 61st.
  QTest::addColumn<int>("maxValue");
  QTest::newRow("fixed address: fails at 25 s") << 24;
  QTest::newRow("automatic address: fails at 61 s") << 60;
}

void StatusWindowsTest::accessPointNeverAnswers() {
  QFETCH(int, maxValue);
  DeviceWindows w;
  TFormApStatus& status = static_cast<TFormApStatus&>(Chosen(w, kApWindow));
  status.StartRestartWait(maxValue);
  const std::size_t before = w.SentCount();
  // Each tick moves the progress to the tick number and sends the access point settings request
  // five more times. The timer and expected reply stay as they were, with no box. After 24 ticks,
  // 120 datagrams have gone.
  for (int second = 1; second <= maxValue; ++second) {
    status.TimerWaitRebootTimer();
    QCOMPARE(status.GradProgress1->Position(), second);
    QCOMPARE(w.SentCount() - before, std::size_t(5 * second));
    const std::vector<std::uint8_t> request = w.fakes.socket.Sent().back().bytes;
    QCOMPARE(request[2], std::uint8_t{cmdGetSettings});
    QCOMPARE(request[47], std::uint8_t{skAccessPoint});
    QCOMPARE(w.main->ExpectedReply, erApSettings);
    QVERIFY(status.TimerWaitReboot->isActive());
    QVERIFY(w.fakes.boxes.boxes.empty());
  }
  // The tick after the last sends nothing, stops the wait and warns. Configure stays disabled,
  // since no settings were read.
  status.TimerWaitRebootTimer();
  QCOMPARE(w.SentCount() - before, std::size_t(5 * maxValue));
  QVERIFY(!status.TimerWaitReboot->isActive());
  QVERIFY(!status.GradProgress1->isVisible());
  QVERIFY(status.ButtonSearch->isEnabled());
  QVERIFY(!status.ButtonConfig->isEnabled());
  QVERIFY(status.ButtonFinish->isEnabled());
  QCOMPARE(w.fakes.boxes.boxes.size(), std::size_t{1});
  const auto& box = w.fakes.boxes.boxes.front();
  QCOMPARE(box.text, kNoInformation);
  QCOMPARE(box.caption, QStringLiteral("Wavelorn - Access Point Status"));
  QCOMPARE(box.icon, MsgIcon::Warning);
  QCOMPARE(box.owner, &status);
}

void StatusWindowsTest::accessPointAnswersAtTheThirdSecond() {
  DeviceWindows w;
  TFormApStatus& status = static_cast<TFormApStatus&>(Chosen(w, kApWindow));
  status.StartRestartWait(24);
  // Three ticks of the 24-tick wait pass before the reply, so the progress must stay at 3.
  for (int second = 1; second <= 3; ++second) status.TimerWaitRebootTimer();
  TApSettings record{};
  SetFieldText(record.Ssid, "Back");
  record.Channel = 11;
  record.IpAddress = {0x02, 0x00, 0x4D, 0x0A};
  record.SubnetMask = {0x00, 0x00, 0xFF, 0xFF};

  // A settings reply ends the wait at once: the timer stops, the buttons return with Configure
  // usable, and the record fills the lines.
  w.Dispatch(w.SettingsReply(skAccessPoint, record));

  QVERIFY(!status.TimerWaitReboot->isActive());
  QVERIFY(!status.GradProgress1->isVisible());
  QVERIFY(status.ButtonSearch->isEnabled());
  QVERIFY(status.ButtonConfig->isEnabled());
  QCOMPARE(status.LabelSsid->text(), QStringLiteral("Back"));
  QCOMPARE(status.LabelChannel->text(), QStringLiteral("11"));
  QCOMPARE(status.GradProgress1->Position(), 3);
  QVERIFY(w.fakes.boxes.boxes.empty());
}

namespace {

// AssociatedLast: connecting until the 30th request, whose answer is the first "Associated".
enum AdapterAnswer { Silent, Connecting, AssociatedAtOnce, AssociatedLast };

}  // namespace

// Each row gives the replies, the network type, the tick that ends the wait, the expected message
// (empty for none), the final association text and whether Configure ends enabled.
void StatusWindowsTest::adapterWait_data() {
  QTest::addColumn<int>("answer");
  QTest::addColumn<int>("networkType");
  QTest::addColumn<int>("endSecond");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("assocState");
  QTest::addColumn<bool>("configEnabled");
  QTest::newRow("no answer at all: fails at 16 s")
      << int(Silent) << 0 << 16 << kNoInformation << QString() << false;
  QTest::newRow("connecting to an AP to the end: fails at 31 s")
      << int(Connecting) << 0 << 31 << kFailedAp << "Not Associated" << true;
  QTest::newRow("connecting in an ad hoc network to the end: fails at 31 s")
      << int(Connecting) << 1 << 31 << kFailedCard << "Not Associated" << true;
  QTest::newRow("associated at its first answer: ends at 2 s")
      << int(AssociatedAtOnce) << 0 << 2 << QString() << "Associated" << true;
  QTest::newRow("associated after the 30th request: ends at 31 s without a message")
      << int(AssociatedLast) << 0 << 31 << QString() << "Associated" << true;
}

void StatusWindowsTest::adapterWait() {
  QFETCH(int, answer);
  QFETCH(int, networkType);
  QFETCH(int, endSecond);
  QFETCH(QString, message);
  QFETCH(QString, assocState);
  QFETCH(bool, configEnabled);
  DeviceWindows w;
  TFormStaStatus& status = static_cast<TFormStaStatus&>(Chosen(w, kAdapterWindow));
  // The adapter's wait is 30 ticks even when given 0.
  status.StartRestartWait(0);
  QCOMPARE(status.GradProgress1->MaxValue(), 30);
  const std::size_t before = w.SentCount();
  TStationSettings record{};
  SetFieldText(record.Ssid, "Office");
  record.NetworkType = static_cast<std::uint8_t>(networkType);
  const QString connecting = networkType == 0 ? QStringLiteral("Connecting to an AP...")
                                              : QStringLiteral("Connecting to a WLAN card...");
  int second = 0;
  // The cap of 100 ticks stops the loop if the timer never stops. The tick that stops the timer
  // breaks out before the per-tick checks.
  while (status.TimerWaitReboot->isActive() && second < 100) {
    ++second;
    status.TimerWaitRebootTimer();
    if (!status.TimerWaitReboot->isActive()) break;
    QCOMPARE(w.SentCount() - before, std::size_t(5 * second));
    QCOMPARE(w.fakes.socket.Sent().back().bytes[47], std::uint8_t{skStation});
    QVERIFY(w.fakes.boxes.boxes.empty());
    const bool associated =
        (answer == AssociatedAtOnce && second == 1) || (answer == AssociatedLast && second == 30);
    // Connecting replies every tick unassociated. AssociatedLast replies every tick and is
    // associated only at the 30th. AssociatedAtOnce replies only at the first tick. Silent never
    // replies.
    if (answer == Connecting || answer == AssociatedLast || associated) {
      record.Associated = associated ? 1 : 0;
      w.Dispatch(w.SettingsReply(skStation, record));
      QCOMPARE(status.LabelAssocState->text(),
               associated ? QStringLiteral("Associated") : connecting);
    }
    // The wait alone decides about Configure.
    QVERIFY(!status.ButtonConfig->isEnabled());
    QVERIFY(!status.ButtonSearch->isEnabled());
  }
  QCOMPARE(second, endSecond);
  // The ending tick sends nothing. For example, AssociatedAtOnce sends 5 at tick 1, gets its
  // reply, and stops at tick 2 with 5 sent. Silent sends 75 over 15 ticks and fails at 16.
  QCOMPARE(w.SentCount() - before, std::size_t(5 * (endSecond - 1)));
  QVERIFY(!status.GradProgress1->isVisible());
  QVERIFY(status.ButtonSearch->isEnabled());
  QCOMPARE(status.ButtonConfig->isEnabled(), configEnabled);
  QCOMPARE(status.LabelAssocState->text(), assocState);
  if (message.isEmpty()) {
    QVERIFY(w.fakes.boxes.boxes.empty());
    return;
  }
  QCOMPARE(w.fakes.boxes.boxes.size(), std::size_t{1});
  const auto& box = w.fakes.boxes.boxes.front();
  QCOMPARE(box.text, message);
  QCOMPARE(box.caption, QStringLiteral("Wavelorn - Ethernet Adapter Status"));
  QCOMPARE(box.icon, MsgIcon::Warning);
  QCOMPARE(box.owner, &status);
}

void StatusWindowsTest::aboutItemOpensTheAboutBox() {
  QFETCH(int, window);
  DeviceWindows w;
  StatusWindow& status = Chosen(w, window);
  // Both ways of choosing About, the menu item and StatusWndProc, must open the same modal box.
  // Its rejection leaves the status window shown.
  for (int round = 0; round < 2; ++round) {
    bool wasModal = false;
    QTimer::singleShot(0, w.about, [&] {
      wasModal = QApplication::activeModalWidget() == w.about;
      w.about->reject();
    });
    if (round == 0)
      AboutItem(status)->trigger();
    else
      status.StatusWndProc(0x00050002u);  // only the low 16 bits choose
    QVERIFY(wasModal);
    QVERIFY(status.isVisible());
  }
}

void StatusWindowsTest::systemMenuOnAltSpaceAndBackground() {
  QFETCH(int, window);
  DeviceWindows w;
  StatusWindow& status = Chosen(w, window);
  // The window must be exposed before key and context events can reach it.
  QVERIFY(QTest::qWaitForWindowExposed(&status, testsupport::kWaitMs));
  // Alt+Space on a focused button opens the system menu.
  QTest::keyClick(status.ButtonFinish, Qt::Key_Space, Qt::AltModifier);
  QTRY_VERIFY(status.SystemMenu->isVisible());
  QVERIFY(status.isVisible());
  // No minimize box on the border, no Minimize in the menu.
  for (const QAction* action : status.SystemMenu->actions())
    if (action->data().toUInt() == scMinimize) QVERIFY(!action->isEnabled());
  status.SystemMenu->hide();
  // A right click on the caption label opens the system menu. The same click on a button does not,
  // which is checked after qWait gives it time to show.
  QContextMenuEvent onCaption(QContextMenuEvent::Mouse, QPoint(5, 5),
                              status.mapToGlobal(status.Label2->pos() + QPoint(5, 5)));
  QApplication::sendEvent(status.Label2, &onCaption);
  QTRY_VERIFY(status.SystemMenu->isVisible());
  status.SystemMenu->hide();
  QContextMenuEvent onButton(QContextMenuEvent::Mouse, QPoint(5, 5),
                             status.mapToGlobal(status.ButtonConfig->pos() + QPoint(5, 5)));
  QApplication::sendEvent(status.ButtonConfig, &onButton);
  QTest::qWait(20);
  QVERIFY(!status.SystemMenu->isVisible());
}

void StatusWindowsTest::clearStatusLabels_data() {
  QTest::addColumn<int>("window");
  QTest::addColumn<QStringList>("values");
  // The names of the lines ClearStatusLabels must empty. Every other label named Label… must keep
  // its text.
  QTest::newRow("adapter") << kAdapterWindow
                           << QStringList{"LabelAssocState", "LabelOperMode", "LabelIpAdd",
                                          "LabelMacAdd",     "LabelSsid",     "LabelWep"};
  QTest::newRow("access point") << kApWindow
                                << QStringList{"LabelChannel", "LabelIpAdd", "LabelMacAdd",
                                               "LabelSsid", "LabelWep"};
}

void StatusWindowsTest::clearStatusLabels() {
  QFETCH(int, window);
  QFETCH(QStringList, values);
  DeviceWindows w;
  StatusWindow& status = StatusOf(w, window);
  // Every empty label named Label… gets text first, so any label left empty afterwards was emptied
  // by ClearStatusLabels.
  for (QLabel* label : status.findChildren<QLabel*>()) {
    if (label->objectName().startsWith(QLatin1String("Label")) && label->text().isEmpty())
      label->setText(QStringLiteral("x"));
  }
  if (window == kApWindow)
    w.apStatus->ClearStatusLabels();
  else
    w.staStatus->ClearStatusLabels();
  for (const QLabel* label : status.findChildren<QLabel*>()) {
    if (!label->objectName().startsWith(QLatin1String("Label"))) continue;
    QCOMPARE(label->text().isEmpty(), values.contains(label->objectName()));
  }
}

// QTEST_MAIN makes the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(StatusWindowsTest)
#include "status_windows_test.moc"
