// The real message boxes: what the user sees (caption, icon, buttons) and what the caller gets.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScreen>
#include <QStyle>
#include <QtTest>
#include <functional>

#include "platform/QtMessageBoxes.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/WhenABoxShows.h"

namespace {

// Tests platform::QtMessageBoxes against the real QMessageBox it shows. Show and ShowMessage block
// until the box closes, so each test first arms testsupport::WhenABoxShows with a callback, then
// makes the call. The callback records what the box displays, then presses a button or rejects the
// box. After the call returns, the test compares the record with what it asked for and with the
// result it got back. Seen is the state shared between that callback and the test body. One test
// swaps the application style and restores it by name before it ends.
struct Seen {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QWidget* parent = nullptr;
};

// Once the box is up, notes what it shows and lets `act` answer it.
void WhenTheBoxShows(Seen& seen, std::function<void(QMessageBox&)> act) {
  // seen is captured by reference, which works because the caller's Seen lives on through the
  // blocking call that shows the box; act is moved in because the callback runs later.
  testsupport::WhenABoxShows([&seen, act = std::move(act)](QMessageBox& box) {
    seen = {box.windowTitle(), box.text(), box.icon(), box.standardButtons(), box.parentWidget()};
    act(box);
  });
}

// The box must offer which; clicking a standard button closes the box with that button as its
// answer.
void Press(QMessageBox& box, QMessageBox::StandardButton which) { box.button(which)->click(); }

}  // namespace

class QtMessageBoxesTest : public QObject {
  Q_OBJECT

private slots:
  void plainMessageShowsTheApplicationTitleOkAndNoIcon();
  void boxShowsItsCaptionIconAndButtonsAndReturnsThePressedOne();
  void boxShowsTheCaptionItWasGivenEvenAnEmptyOne_data();
  void boxShowsTheCaptionItWasGivenEvenAnEmptyOne();
  void buttonsCarryNoIconsWhereTheStyleGivesDialogButtonsIcons();
  void boxOverAHiddenWindowStandsInTheMiddleOfTheScreen();
  void boxClosedWithoutAButtonAnswersWhatChangesNothing();
};

void QtMessageBoxesTest::plainMessageShowsTheApplicationTitleOkAndNoIcon() {
  // ShowMessage takes no caption, so the application name set here is what the box should show;
  // the text, trailing newline included, must come through unchanged.
  QApplication::setApplicationName(QStringLiteral("Wavelorn"));
  platform::QtMessageBoxes boxes;
  Seen seen;
  WhenTheBoxShows(seen, [](QMessageBox& box) { Press(box, QMessageBox::Ok); });
  boxes.ShowMessage(QStringLiteral("bind failed with: 98\n"));
  QCOMPARE(seen.caption, QStringLiteral("Wavelorn"));
  QCOMPARE(seen.text, QStringLiteral("bind failed with: 98\n"));
  QCOMPARE(seen.icon, QMessageBox::NoIcon);
  QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void QtMessageBoxesTest::boxShowsItsCaptionIconAndButtonsAndReturnsThePressedOne() {
  struct Row {
    platform::MsgIcon icon;
    QMessageBox::Icon qtIcon;
    platform::MsgButtons buttons;
    QMessageBox::StandardButtons qtButtons;
    QMessageBox::StandardButton press;
    platform::MsgResult result;
  };
  // Each row pairs a platform icon and button set with the Qt ones expected, the button to press
  // and the result expected; for example, Error with OkCancel must show Critical with Ok|Cancel,
  // and pressing Cancel must return MsgResult::Cancel.
  const Row rows[] = {
      {platform::MsgIcon::Question, QMessageBox::Question, platform::MsgButtons::YesNo,
       QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, platform::MsgResult::Yes},
      {platform::MsgIcon::Question, QMessageBox::Question, platform::MsgButtons::YesNo,
       QMessageBox::Yes | QMessageBox::No, QMessageBox::No, platform::MsgResult::No},
      {platform::MsgIcon::Warning, QMessageBox::Warning, platform::MsgButtons::Ok, QMessageBox::Ok,
       QMessageBox::Ok, platform::MsgResult::Ok},
      {platform::MsgIcon::Error, QMessageBox::Critical, platform::MsgButtons::OkCancel,
       QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, platform::MsgResult::Cancel},
      {platform::MsgIcon::Information, QMessageBox::Information, platform::MsgButtons::YesNoCancel,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No,
       platform::MsgResult::No},
      {platform::MsgIcon::None, QMessageBox::NoIcon, platform::MsgButtons::Ok, QMessageBox::Ok,
       QMessageBox::Ok, platform::MsgResult::Ok},
  };
  QWidget owner;
  // A shown owner lets the check on parent prove that the box is attached to the window it was
  // given.
  owner.show();
  platform::QtMessageBoxes boxes;
  for (const Row& row : rows) {
    Seen seen;
    // The button is copied out of the row so the callback holds a value of its own, not a
    // reference into the loop.
    const QMessageBox::StandardButton press = row.press;
    WhenTheBoxShows(seen, [press](QMessageBox& box) { Press(box, press); });
    const platform::MsgResult result = boxes.Show(
        &owner, QStringLiteral("Question?"), QStringLiteral("Information"), row.icon, row.buttons);
    QCOMPARE(seen.caption, QStringLiteral("Information"));
    QCOMPARE(seen.text, QStringLiteral("Question?"));
    QCOMPARE(seen.icon, row.qtIcon);
    QCOMPARE(seen.buttons, row.qtButtons);
    QCOMPARE(seen.parent, &owner);
    QCOMPARE(result, row.result);
  }
}

void QtMessageBoxesTest::boxShowsTheCaptionItWasGivenEvenAnEmptyOne_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("shown");
  // The platform's system caption is not shown literally; the box shows "Error" instead.
  QTest::newRow("none of its own") << platform::kSystemCaption << QStringLiteral("Error");
  // A window without a caption of its own gives its boxes none either.
  QTest::newRow("window without caption") << QString() << QString();
  QTest::newRow("window's caption") << QStringLiteral("Wavelorn - Access Point Configuration")
                                    << QStringLiteral("Wavelorn - Access Point Configuration");
}

void QtMessageBoxesTest::boxShowsTheCaptionItWasGivenEvenAnEmptyOne() {
  QFETCH(QString, caption);
  QFETCH(QString, shown);
  platform::QtMessageBoxes boxes;
  Seen seen;
  WhenTheBoxShows(seen, [](QMessageBox& box) { Press(box, QMessageBox::Ok); });
  // There is no parent here, so only the caption matters to this test.
  boxes.Show(nullptr, QStringLiteral("The Regulatory Domain is incorrect."), caption,
             platform::MsgIcon::Question, platform::MsgButtons::Ok);
  QCOMPARE(seen.caption, shown);
}

void QtMessageBoxesTest::buttonsCarryNoIconsWhereTheStyleGivesDialogButtonsIcons() {
  // A desktop style that puts stock icons on dialog buttons.
  class IconStyle final : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
      // Answering 1 to this hint makes every dialog button box under this style ask for stock
      // icons.
      if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
      return QProxyStyle::styleHint(hint, option, widget, data);
    }
  };
  // setStyle takes ownership of the proxy, so the usual style is kept by name and restored at the
  // end.
  const QString usual = QApplication::style()->name();
  QApplication::setStyle(new IconStyle);
  platform::QtMessageBoxes boxes;
  for (const platform::MsgButtons buttons :
       {platform::MsgButtons::Ok, platform::MsgButtons::OkCancel, platform::MsgButtons::YesNo,
        platform::MsgButtons::YesNoCancel}) {
    // -1 means no box appeared; the callback resets the count to 0 before counting, so a final 0
    // proves that a box was shown and none of its buttons had an icon.
    int withIcon = -1;
    testsupport::WhenABoxShows([&withIcon](QMessageBox& box) {
      withIcon = 0;
      for (QAbstractButton* button : box.buttons()) withIcon += button->icon().isNull() ? 0 : 1;
      // Rejecting closes the box without a button press; the result is not what this test checks.
      box.reject();
    });
    boxes.Show(nullptr, QStringLiteral("Close the other tool?"), QStringLiteral("Information"),
               platform::MsgIcon::Question, buttons);
    QCOMPARE(withIcon, 0);
  }
  // The plain message box of the errors that end a handler as well.
  int withIcon = -1;
  testsupport::WhenABoxShows([&withIcon](QMessageBox& box) {
    withIcon = 0;
    for (QAbstractButton* button : box.buttons()) withIcon += button->icon().isNull() ? 0 : 1;
    box.reject();
  });
  boxes.ShowMessage(QStringLiteral("Failed to set data for 'ProxyOverride'"));
  QCOMPARE(withIcon, 0);
  // The style itself does give them, so the check above can see one.
  QMessageBox plain(QMessageBox::Question, QString(), QString(), QMessageBox::Yes);
  // This is a control: a plain QMessageBox under the same style does get an icon, so the zero
  // counts above are not just the style failing to give icons.
  QVERIFY(!plain.button(QMessageBox::Yes)->icon().isNull());
  QApplication::setStyle(usual);
}

void QtMessageBoxesTest::boxOverAHiddenWindowStandsInTheMiddleOfTheScreen() {
  // The main window waits off-screen, hidden, while the web buttons check the subnet.
  QWidget owner;
  // y = -1000 puts the never-shown owner off-screen, so centring on the owner would land the box
  // away from the screen's middle.
  owner.setGeometry(0, -1000, 432, 413);
  platform::QtMessageBoxes boxes;
  QPoint centre;
  testsupport::WhenABoxShows([&centre](QMessageBox& box) {
    centre = box.geometry().center();
    box.reject();
  });
  boxes.Show(&owner, QStringLiteral("Your computer and the device are on different subnets."),
             QString(), platform::MsgIcon::Warning, platform::MsgButtons::Ok);
  const QPoint middle = owner.screen()->availableGeometry().center();
  // Two pixels of Manhattan slack allow for rounding when the box's size is halved to centre it.
  QVERIFY2((centre - middle).manhattanLength() <= 2,
           qPrintable(QStringLiteral("box centred at %1,%2, screen's middle %3,%4")
                          .arg(centre.x())
                          .arg(centre.y())
                          .arg(middle.x())
                          .arg(middle.y())));
}

void QtMessageBoxesTest::boxClosedWithoutAButtonAnswersWhatChangesNothing() {
  platform::QtMessageBoxes boxes;
  Seen seen;
  WhenTheBoxShows(seen, [](QMessageBox& box) { box.reject(); });
  // Closing a Yes/No box without a button press must come back as No, the answer that leaves
  // things as they were.
  QCOMPARE(
      boxes.Show(nullptr, QStringLiteral("Close the other tool?"), QStringLiteral("Information"),
                 platform::MsgIcon::Question, platform::MsgButtons::YesNo),
      platform::MsgResult::No);
}

WL_GUI_TEST_MAIN(QtMessageBoxesTest)
#include "qt_message_boxes_test.moc"
