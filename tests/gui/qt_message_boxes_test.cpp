// The real message boxes: what the user sees (caption, icon, buttons) and what the caller gets.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "platform/QtMessageBoxes.h"
#include "tests/support/GuiTestMain.h"

namespace {

struct Seen {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QWidget* parent = nullptr;
};

// Once the box is up, notes what it shows and lets `act` answer it.
void WhenTheBoxShows(Seen& seen, std::function<void(QMessageBox&)> act) {
  QTimer::singleShot(0, [&seen, act] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      WhenTheBoxShows(seen, act);
      return;
    }
    seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
            box->parentWidget()};
    act(*box);
  });
}

void Press(QMessageBox& box, QMessageBox::StandardButton which) { box.button(which)->click(); }

}  // namespace

class QtMessageBoxesTest : public QObject {
  Q_OBJECT

private slots:
  void plainMessageShowsTheApplicationTitleOkAndNoIcon();
  void boxShowsItsCaptionIconAndButtonsAndReturnsThePressedOne();
  void boxWithoutCaptionOfItsOwnIsTitledError();
  void boxClosedWithoutAButtonAnswersWhatChangesNothing();
};

void QtMessageBoxesTest::plainMessageShowsTheApplicationTitleOkAndNoIcon() {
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
  owner.show();
  platform::QtMessageBoxes boxes;
  for (const Row& row : rows) {
    Seen seen;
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

void QtMessageBoxesTest::boxWithoutCaptionOfItsOwnIsTitledError() {
  platform::QtMessageBoxes boxes;
  Seen seen;
  WhenTheBoxShows(seen, [](QMessageBox& box) { Press(box, QMessageBox::Ok); });
  boxes.Show(
      nullptr,
      QStringLiteral("Please run it only on Win98/Win ME/Win NT/Win 2000/Win XP, thank you!"),
      QString(), platform::MsgIcon::Warning, platform::MsgButtons::Ok);
  QCOMPARE(seen.caption, QStringLiteral("Error"));
}

void QtMessageBoxesTest::boxClosedWithoutAButtonAnswersWhatChangesNothing() {
  platform::QtMessageBoxes boxes;
  Seen seen;
  WhenTheBoxShows(seen, [](QMessageBox& box) { box.reject(); });
  QCOMPARE(
      boxes.Show(nullptr, QStringLiteral("Close the other tool?"), QStringLiteral("Information"),
                 platform::MsgIcon::Question, platform::MsgButtons::YesNo),
      platform::MsgResult::No);
}

WL_GUI_TEST_MAIN(QtMessageBoxesTest)
#include "qt_message_boxes_test.moc"
