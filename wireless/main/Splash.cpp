/*
 * Builds a frameless picture window over a progress bar and shows it as soon as it is made. Each
 * Timer1 tick raises a count that moves the bar, and the window closes at the last tick. The main
 * session's branding flags choose which of the stacked pictures are visible. ShowForSearch reuses
 * the same window, starting the count again from 1.
 */
#include "wireless/main/Splash.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "formkit/FormControls.h"
#include "formkit/GradProgress.h"
#include "wireless/main/MainSession.h"

TFormSplash* FormSplash = nullptr;

namespace {

// The picture fills the window above the bar and is shown whole.
constexpr int kPictureWidth = 500;
constexpr int kPictureHeight = 310;
constexpr int kBarHeight = 19;
// SplashTick counts up to this value. From creation's 4 that is three ticks (5, 6, 7); from
// ShowForSearch's 1 it is six.
constexpr int kLastTick = 7;

}  // namespace

TFormSplash::TFormSplash(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("FormSplash"));
  setWindowTitle(QStringLiteral("FormSplash"));
  setFixedSize(kPictureWidth, kPictureHeight + kBarHeight);

  // Later siblings lie above earlier ones: the unbranded picture on top, the maker's below.
  const QRect picturePlace(0, 0, kPictureWidth, kPictureHeight);
  ImageKorvane = formcontrols::ScaledPicture(this, "ImageKorvane", picturePlace,
                                             QStringLiteral(":/pictures/splash-maker.png"));
  ImageOem = formcontrols::ScaledPicture(this, "ImageOem", picturePlace,
                                         QStringLiteral(":/pictures/splash-oem.png"));
  ImageBlank = formcontrols::ScaledPicture(this, "ImageBlank", picturePlace,
                                           QStringLiteral(":/pictures/splash-blank.png"));

  GradProgress1 = formcontrols::WaitBar(this, "GradProgress1",
                                        QRect(0, kPictureHeight, kPictureWidth, kBarHeight), 8);
  GradProgress1->SetFontColor(clWhite);
  QFont barFont = GradProgress1->font();
  barFont.setPixelSize(17);
  GradProgress1->setFont(barFont);

  Timer1 = formcontrols::FormTimer(this, "Timer1", 300);
  connect(Timer1, &QTimer::timeout, this, &TFormSplash::Timer1Timer);
  Timer1->start();

  FormCreate();

  // The splash shows the moment it is made, centred on the desktop.
  CenterOnDesktop();
  show();
}

TFormSplash::~TFormSplash() = default;

void TFormSplash::FormCreate() {
  ShowBrandImage();
  // The timer is already running from the constructor, so its first tick moves the bar to 5.
  SplashTick = 4;
}

void TFormSplash::ShowBrandImage() {
  ShowBrandImage(MainSession().ShowMakerLogo, MainSession().ShowBlankLogo1,
                 MainSession().ShowBlankLogo2, MainSession().ShowOemLogo);
}

void TFormSplash::ShowBrandImage(bool showMakerLogo, bool showBlankLogo1, bool showBlankLogo2,
                                 bool showOemLogo) {
  ImageKorvane->setVisible(showMakerLogo);
  // Either blank flag shows the blank picture. Because it lies on top, it hides any logo shown
  // beneath it.
  ImageBlank->setVisible(showBlankLogo1 || showBlankLogo2);
  ImageOem->setVisible(showOemLogo);
}

void TFormSplash::Timer1Timer() {
  ++SplashTick;
  GradProgress1->SetPosition(SplashTick);
  if (SplashTick >= kLastTick) {
    // The timer stops before the window closes, so a hidden splash gets no more ticks until
    // ShowForSearch starts it again.
    Timer1->stop();
    close();
  }
}

void TFormSplash::ShowForSearch() {
  CenterOnScreen();
  SplashTick = 1;
  GradProgress1->SetPosition(1);
  if (!Timer1->isActive()) Timer1->start();
  show();
  repaint();
}

void TFormSplash::closeEvent(QCloseEvent* event) {
  FormClose();
  // Closing only hides: the same window serves every search.
  event->accept();
}

void TFormSplash::FormClose() {}

void TFormSplash::CenterOnDesktop() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // virtualGeometry spans every screen of the desktop, so the start-up splash centres on the
    // whole desktop. With no primary screen the position stays as it is.
    const QRect desktop = screen->virtualGeometry();
    move(desktop.center() - rect().center());
  }
}

void TFormSplash::CenterOnScreen() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Unlike the start-up centring, this uses only the primary screen's own area.
    const QRect area = screen->geometry();
    move(area.center() - rect().center());
  }
}
