#pragma once

#include <QWidget>

class QCloseEvent;
class QLabel;
class QTimer;
class TGradProgress;

// The picture with a progress bar that shows while the program starts and while a device
// search runs. It is made once and only hidden and shown again afterwards.
class TFormSplash : public QWidget {
  Q_OBJECT

public:
  explicit TFormSplash(QWidget* parent = nullptr);
  ~TFormSplash() override;

  // The pictures that show by the main window's branding flags.
  void ShowBrandImage();
  void ShowBrandImage(bool showMakerLogo, bool showBlankLogo1, bool showBlankLogo2,
                      bool showOemLogo);

  // The start of a device search: centred on the screen, the count and the bar back at 1, the
  // timer running (a running one is left alone, not restarted) and the window painted before
  // the search goes on.
  void ShowForSearch();

  void Timer1Timer();

  QLabel* ImageKorvane = nullptr;
  QLabel* ImageOem = nullptr;
  QLabel* ImageBlank = nullptr;
  TGradProgress* GradProgress1 = nullptr;
  QTimer* Timer1 = nullptr;
  int SplashTick = 0;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void FormCreate();
  void FormClose();
  void CenterOnDesktop();
  void CenterOnScreen();
};

extern TFormSplash* FormSplash;
