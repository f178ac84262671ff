/*
 * Tests the splash window. It shows at creation counting from four, each timer tick moves its bar
 * on until it hides at seven, and each search shows the same window again counting from one. Brand
 * flags choose which of its three pictures shows. Most tests call the timer's handler directly so
 * that they don't wait on the clock; two wait on the real timer. Data-driven tests also check that
 * the shipped pictures load at their expected sizes and that the brand variants differ.
 */
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <optional>
#include <vector>

#include "formkit/GradProgress.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/MainWindowFakes.h"
#include "tests/support/WindowSet.h"
#include "wireless/main/Splash.h"

namespace {

// Runs the timer's handler until the window hides (or a bound is hit) and returns the bar's
// position after each tick.
std::vector<int> TickUntilHidden(TFormSplash& splash) {
  std::vector<int> positions;
  // The bound of 20 ends the loop even if the window never hides, so the test fails on the
  // compared positions instead of hanging.
  for (int i = 0; i < 20 && splash.isVisible(); ++i) {
    splash.Timer1Timer();
    // The window hides during the tick that reaches seven, so the last position recorded is 7 and
    // the loop stops there.
    positions.push_back(splash.GradProgress1->Position());
  }
  return positions;
}

}  // namespace

class SplashTest : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void showsAtCreationAndCountsFromFour();
  void searchCountsFromOne();
  void secondSearchResetsTheCount();
  void runningTimerIsNotRestarted();
  void searchRunsOnTheRealTimer();
  void layoutShowsWholePictureAboveTheBar();
  void brandFlagsChooseThePicture_data();
  void brandFlagsChooseThePicture();
  void picturesAreShipped_data();
  void picturesAreShipped();
  void brandVariantsDiffer();

private:
  // Held in optionals so that each test builds them afresh in init and tears them down in a fixed
  // order in cleanup.
  std::optional<MainWindowFakes> fakes_;
  std::optional<testsupport::WindowSet<>> windows_;
};

// Each test on the program's whole set of windows, the splash made after the main window whose
// flags choose its picture.
void SplashTest::init() {
  fakes_.emplace();
  windows_.emplace();
}

void SplashTest::cleanup() {
  // The windows go first, in the reverse order of their creation in init.
  windows_.reset();
  fakes_.reset();
}

void SplashTest::showsAtCreationAndCountsFromFour() {
  // FormSplash is dereferenced unchecked; the window set built in init is expected to have made
  // it.
  TFormSplash& splash = *FormSplash;
  QVERIFY(splash.isVisible());
  QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
  QCOMPARE(splash.SplashTick, 4);
  QCOMPARE(splash.GradProgress1->Position(), 0);
  QCOMPARE(splash.GradProgress1->MaxValue(), 8);
  QVERIFY(!splash.GradProgress1->ShowPercent());
  QCOMPARE(splash.GradProgress1->StartColor(), clWhite);
  QCOMPARE(splash.GradProgress1->EndColor(), clNavy);
  QCOMPARE(splash.GradProgress1->BackColor(), clBtnFace);
  QCOMPARE(splash.GradProgress1->BevelStyle(), bsLowered);
  QCOMPARE(int(splash.GradProgress1->BevelWidth()), 1);
  QCOMPARE(splash.GradProgress1->font().pixelSize(), 17);
  QVERIFY(splash.Timer1->isActive());
  QCOMPARE(splash.Timer1->interval(), 300);

  // Starting from a count of four, three ticks give 5, 6 and 7, and the window hides on reaching
  // 7.
  QCOMPARE(TickUntilHidden(splash), (std::vector<int>{5, 6, 7}));
  QVERIFY(splash.isHidden());
  QVERIFY(!splash.Timer1->isActive());
}

void SplashTest::searchCountsFromOne() {
  // A QPointer becomes null if the window is deleted, which lets the checks below tell a hidden
  // window from a freed one.
  const QPointer<TFormSplash> splash = FormSplash;
  TGradProgress* const bar = splash->GradProgress1;
  TickUntilHidden(*splash);
  QVERIFY(splash->isHidden());

  // Two rounds show that the hidden window shows again and counts from one each time, not just the
  // first time.
  for (int round = 0; round < 2; ++round) {
    splash->ShowForSearch();
    QVERIFY(splash->isVisible());
    QCOMPARE(splash->SplashTick, 1);
    QCOMPARE(bar->Position(), 1);
    QVERIFY(splash->Timer1->isActive());
    QCOMPARE(TickUntilHidden(*splash), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    // Hidden, not freed: the same window and bar serve the next search.
    QVERIFY(splash->isHidden());
    QVERIFY(!splash.isNull());
    QCOMPARE(splash->GradProgress1, bar);
  }

  // A user's close only hides it as well.
  splash->ShowForSearch();
  // close() returning true means the close was accepted; processEvents then runs any deferred
  // deletion before the null check.
  QVERIFY(splash->close());
  QCoreApplication::processEvents();
  QVERIFY(!splash.isNull());
  QVERIFY(splash->isHidden());
}

void SplashTest::secondSearchResetsTheCount() {
  TFormSplash& splash = *FormSplash;
  splash.ShowForSearch();
  splash.Timer1Timer();
  splash.Timer1Timer();
  // The search sets the count to 1, and two ticks bring it to 3, midway through a run.
  QCOMPARE(splash.GradProgress1->Position(), 3);

  splash.ShowForSearch();
  // A search during a running count starts it over at 1 instead of carrying on from 3.
  QCOMPARE(splash.SplashTick, 1);
  QCOMPARE(splash.GradProgress1->Position(), 1);
  QCOMPARE(TickUntilHidden(splash), (std::vector<int>{2, 3, 4, 5, 6, 7}));
}

void SplashTest::runningTimerIsNotRestarted() {
  TFormSplash& splash = *FormSplash;
  // An interval no stalled wait comes near, so that no tick restarts the timer by itself: the
  // time left only shrinks, unless the showing starts the timer again.
  splash.Timer1->setInterval(600000);
  splash.Timer1->start();
  QTest::qWait(600);
  const int left = splash.Timer1->remainingTime();
  // After the 600 ms wait, at least 500 ms must have come off the interval, which proves the timer
  // is really running before the showing.
  QVERIFY2(left < 600000 - 500, qPrintable(QString::number(left)));
  splash.ShowForSearch();
  QVERIFY(splash.Timer1->isActive());
  // A restart would put the time left back near 600000, so a value no higher than before shows
  // that the running timer was left alone.
  QVERIFY2(splash.Timer1->remainingTime() <= left,
           qPrintable(QStringLiteral("%1 ms left, %2 before the showing")
                          .arg(splash.Timer1->remainingTime())
                          .arg(left)));
}

void SplashTest::searchRunsOnTheRealTimer() {
  TFormSplash& splash = *FormSplash;
  // The showing at creation ends first, so that the search starts the timer: the clock starts
  // before it, and the ticks are never measured short.
  QTRY_VERIFY_WITH_TIMEOUT(!splash.Timer1->isActive(), 60000);
  QElapsedTimer clock;
  clock.start();
  splash.ShowForSearch();
  QVERIFY(splash.Timer1->isActive());
  const QScreen* screen = QGuiApplication::primaryScreen();
  QVERIFY(screen != nullptr);
  // The window must be centred on the primary screen to within 2 pixels, counting horizontal and
  // vertical offsets together.
  QVERIFY((splash.geometry().center() - screen->geometry().center()).manhattanLength() <= 2);

  QTRY_VERIFY_WITH_TIMEOUT(splash.isHidden(), 60000);
  // Six ticks of 300 ms.
  QVERIFY2(clock.elapsed() >= 1700,
           qPrintable(QStringLiteral("%1 ms (at least 1700)").arg(clock.elapsed())));
  QCOMPARE(splash.SplashTick, 7);
  QCOMPARE(splash.GradProgress1->Position(), 7);
  QVERIFY(!splash.Timer1->isActive());
}

void SplashTest::layoutShowsWholePictureAboveTheBar() {
  TFormSplash& splash = *FormSplash;
  const QRect picture = splash.ImageBlank->geometry();
  const QRect bar = splash.GradProgress1->geometry();
  // The picture fills 500 by 310 at the origin; the 19-pixel bar starting at row 310 makes the
  // window 500 by 329.
  QCOMPARE(picture, QRect(0, 0, 500, 310));
  QCOMPARE(bar.top(), picture.bottom() + 1);
  QCOMPARE(bar.height(), 19);
  QCOMPARE(bar.left(), 0);
  QCOMPARE(bar.width(), splash.width());
  QCOMPARE(splash.height(), bar.bottom() + 1);
  QCOMPARE(splash.width(), picture.width());
  WL_VERIFY_LAYOUT(splash);
}

void SplashTest::brandFlagsChooseThePicture_data() {
  QTest::addColumn<bool>("maker");
  QTest::addColumn<bool>("blank1");
  QTest::addColumn<bool>("blank2");
  QTest::addColumn<bool>("oem");
  QTest::addColumn<bool>("showKorvane");
  QTest::addColumn<bool>("showBlank");
  QTest::addColumn<bool>("showOem");
  QTest::newRow("as the program sets them")
      << false << false << true << false << false << true << false;
  QTest::newRow("first blank flag") << false << true << false << false << false << true << false;
  QTest::newRow("maker") << true << false << false << false << true << false << false;
  QTest::newRow("oem") << false << false << false << true << false << false << true;
  // With no flag set, all three pictures stay hidden.
  QTest::newRow("none") << false << false << false << false << false << false << false;
}

void SplashTest::brandFlagsChooseThePicture() {
  QFETCH(bool, maker);
  QFETCH(bool, blank1);
  QFETCH(bool, blank2);
  QFETCH(bool, oem);
  QFETCH(bool, showKorvane);
  QFETCH(bool, showBlank);
  QFETCH(bool, showOem);
  TFormSplash& splash = *FormSplash;
  // The main window's flags, as the program sets them, show the unbranded picture first.
  QVERIFY(!splash.ImageBlank->isHidden());
  QVERIFY(splash.ImageOem->isHidden());
  QVERIFY(splash.ImageKorvane->isHidden());

  // The four flags are passed in the order of the maker, blank1, blank2 and oem columns.
  splash.ShowBrandImage(maker, blank1, blank2, oem);
  QCOMPARE(!splash.ImageKorvane->isHidden(), showKorvane);
  QCOMPARE(!splash.ImageBlank->isHidden(), showBlank);
  QCOMPARE(!splash.ImageOem->isHidden(), showOem);
  WL_VERIFY_LAYOUT(splash);
  // A picture is read as it first shows: the unbranded one showed at creation, the others
  // only if they show now.
  QVERIFY(!splash.ImageBlank->pixmap().isNull());
  // The branded pictures are read only when first shown, so a row that keeps one hidden leaves its
  // pixmap null.
  QCOMPARE(!splash.ImageKorvane->pixmap().isNull(), showKorvane);
  QCOMPARE(!splash.ImageOem->pixmap().isNull(), showOem);
}

void SplashTest::picturesAreShipped_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QSize>("size");
  // Three kinds for two windows give six rows, and the status picture makes a seventh.
  for (const char* kind : {"blank", "oem", "maker"}) {
    QTest::newRow(qPrintable(QString("splash-%1").arg(kind)))
        << QString(":/pictures/splash-%1.png").arg(kind) << QSize(500, 310);
    QTest::newRow(qPrintable(QString("main-%1").arg(kind)))
        << QString(":/pictures/main-%1.png").arg(kind) << QSize(550, 394);
  }
  QTest::newRow("status-oem") << QString(":/pictures/status-oem.png") << QSize(550, 397);
}

void SplashTest::picturesAreShipped() {
  QFETCH(QString, path);
  QFETCH(QSize, size);
  const QImage image(path);
  QVERIFY2(!image.isNull(), qPrintable(path));
  QCOMPARE(image.size(), size);
}

void SplashTest::brandVariantsDiffer() {
  for (const char* window : {"splash", "main"}) {
    const QImage blank(QString(":/pictures/%1-blank.png").arg(window));
    const QImage oem(QString(":/pictures/%1-oem.png").arg(window));
    const QImage maker(QString(":/pictures/%1-maker.png").arg(window));
    // QImage comparison is by pixels, so each pair of variants must differ in content, not only in
    // the path they are loaded from.
    QVERIFY(blank != oem);
    QVERIFY(blank != maker);
    QVERIFY(oem != maker);
  }
}

WL_GUI_TEST_MAIN(SplashTest)
#include "splash_test.moc"
