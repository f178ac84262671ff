#include "wireless/config/StatusWindow.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "formkit/FormControls.h"
#include "formkit/GradProgress.h"
#include "langfile/FormCaptions.h"
#include "platform/MessageBoxes.h"
#include "platform/OwnedWindow.h"
#include "platform/Services.h"
#include "wireless/main/FormSystemMenu.h"
#include "wireless/main/MainSession.h"
#include "wireless/main/MessageTable.h"
#include "wireless/main/Passwd.h"
#include "wireless/main/WaitMs.h"

using namespace formcontrols;

namespace {

constexpr int kClientWidth = 432;
constexpr int kClientHeight = 413;
constexpr int kBarHeight = 16;

// The product line and the mode line sit right-aligned at the top of the picture.
constexpr int kBannerRight = 412;

// Long enough for the device's answer to the password check to arrive and be handled.
constexpr std::uint32_t kPasswordAnswerMs = 1000;

const QString kNoInformation = QStringLiteral(
    "Can not get information from the AP. Check if the network connection is correct, then press "
    "[Search Again].");

// A value a device reports, such as a network name of 32 wide letters, may be wider than the
// window can hold: it is cut at its end with an ellipsis and shown whole as the label's tool tip.
// The label's text stays the whole value, for the code that reads it back.
class ValueLabel final : public QLabel {
public:
  using QLabel::QLabel;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), static_cast<int>(alignment()), Shown());
  }

  bool event(QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return QLabel::event(event);
    if (Shown() != text()) {
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    } else {
      QToolTip::hideText();
    }
    return true;
  }

private:
  QString Shown() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
  }
};

// Where a one-line label's text stands on its line, in its parent.
int Baseline(const QLabel& label) {
  const QFontMetrics metrics(label.font());
  const QRect room = label.contentsRect();
  int top = 0;
  if (label.alignment() & Qt::AlignVCenter) top = (room.height() - metrics.height()) / 2;
  if (label.alignment() & Qt::AlignBottom) top = room.height() - metrics.height();
  return label.y() + room.top() + top + metrics.ascent();
}

QLabel* BannerLine(QWidget* parent, const char* name, const QString& text, int pixelSize,
                   const QColor& colour, int top) {
  QLabel* line =
      ColouredLabel(parent, name, text, BoldFont(QStringLiteral("Arial"), pixelSize), colour);
  line->adjustSize();
  line->move(kBannerRight - line->width(), top);
  return line;
}

}  // namespace

StatusWindow::StatusWindow(QWidget* parent, const char* name, const QString& caption,
                           const QString& mode, int waitSteps, const QString& notRead)
    : QWidget(parent, Qt::Window | kCloseBoxBorder), settingsNotRead_(notRead) {
  setObjectName(QLatin1String(name));
  setWindowTitle(caption);
  setFixedSize(kClientWidth, kClientHeight);

  // The background pictures are wider than the window and aligned to its right edge; the one
  // that shows is drawn from its top-left corner and cut at the window's left edge.
  const QRect background(kClientWidth - 550, 0, 550, 397);
  ImageOem =
      ResourcePicture(this, "ImageOem", background, QStringLiteral(":/pictures/status-oem.png"));
  ImageOem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ImageQ71 = PictureLabel(this, "ImageQ71", background);
  ImageQ71g = PictureLabel(this, "ImageQ71g", background);
  ImageQ76g = PictureLabel(this, "ImageQ76g", background);
  ImageLogoPalvexa = PictureLabel(this, "ImageLogoPalvexa", QRect(332, 0, 100, 40));
  ImageLogoDorimel = PictureLabel(this, "ImageLogoDorimel", QRect(332, 0, 100, 40));

  LabelOemTravisto =
      BannerLine(this, "LabelOemTravisto", QStringLiteral("Travisto"), 25, Qt::white, 20);
  LabelOemOpMode = BannerLine(this, "LabelOemOpMode", mode, 21, Qt::yellow, 54);

  // Along the bottom edge, shown only while a restart wait runs.
  GradProgress1 =
      WaitBar(this, "GradProgress1", QRect(0, kClientHeight - kBarHeight, kClientWidth, kBarHeight),
              waitSteps);
  QFont barFont = GradProgress1->font();
  barFont.setPixelSize(15);
  GradProgress1->setFont(barFont);
  GradProgress1->hide();

  ButtonSearch = BottomRowButton(this, "ButtonSearch", QStringLiteral("&Search Again"), 42);
  ButtonConfig = BottomRowButton(this, "ButtonConfig", QStringLiteral("&Configure"), 166);
  ButtonFinish = BottomRowButton(this, "ButtonFinish", QStringLiteral("&Finish"), 291);
  connect(ButtonSearch, &QPushButton::clicked, this, [this] { ButtonSearchClick(); });
  connect(ButtonConfig, &QPushButton::clicked, this, [this] { ButtonConfigClick(); });
  connect(ButtonFinish, &QPushButton::clicked, this, [this] { ButtonFinishClick(); });

  // The wait's limits are counted in its ticks: a tick must never come early.
  TimerWaitReboot = FormTimer(this, "TimerWaitReboot", 1000);
  TimerWaitReboot->setTimerType(Qt::PreciseTimer);
  connect(TimerWaitReboot, &QTimer::timeout, this, [this] { TimerWaitRebootTimer(); });

  systemMenu_ =
      new FormSystemMenu(*this, [this](std::uint32_t command) { StatusWndProc(command); });
  SystemMenu = systemMenu_->Menu();
}

void StatusWindow::AddRows(std::initializer_list<Row> rows) {
  const QFont rowFont = BoldFont(QStringLiteral("MS Sans Serif"), 15);
  int top = 110;
  for (const Row& row : rows) {
    QLabel* caption = ColouredLabel(this, row.captionName, QString::fromLatin1(row.captionText),
                                    rowFont, Qt::white);
    caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    caption->setGeometry(20, top, 172, 18);
    caption->setProperty(langfile::kAutoSizeProperty, true);
    *row.caption = caption;
    QLabel* value = ColouredLabel<ValueLabel>(this, row.valueName, QString(), rowFont, Qt::white);
    value->setGeometry(200, top, 220, 18);
    *row.value = value;
    rows_.emplace_back(caption, value);
    top += 36;
  }
}

void StatusWindow::FormCreate() {
  systemMenu_->AppendAboutItem();
  ImageLogoPalvexa->hide();
  ImageLogoDorimel->hide();
}

void StatusWindow::FormShow() { CloseMainOnClose = true; }

void StatusWindow::FormClose() {
  if (CloseMainOnClose) MainSession().Window().close();
}

void StatusWindow::ButtonFinishClick() {
  CloseMainOnClose = true;
  close();
}

void StatusWindow::EnableButtons(bool enabled) {
  for (QPushButton* button : {ButtonSearch, ButtonConfig, ButtonFinish})
    button->setEnabled(enabled);
}

void StatusWindow::ShowDeviceStatus() {
  // Until the reply comes the lines show nothing: what they held was another device's.
  ClearStatusLabels();
  ShowDeviceImage();
  show();
}

bool StatusWindow::SettingsRead(QWidget& owner) {
  if (SettingsReceived()) return true;
  const platform::MsgResult answer = platform::services().messageBoxes->Show(
      &owner, settingsNotRead_, owner.windowTitle(), platform::MsgIcon::Question,
      platform::MsgButtons::YesNo);
  if (answer == platform::MsgResult::Yes) RequestSettings();
  return false;
}

void StatusWindow::ShowDeviceImage() {
  for (QLabel* picture : {ImageQ71, ImageQ71g, ImageQ76g}) picture->hide();
  const bool oem = !MainSession().ShowMakerLogo;
  for (QLabel* shown : {ImageOem, LabelOemTravisto, LabelOemOpMode}) shown->setVisible(oem);
}

void StatusWindow::StatusWndProc(std::uint32_t command) {
  FormSystemMenu::RunCommand(*this, command);
}

void StatusWindow::StartRestartWait(int maxValue) {
  if (maxValue != 0) GradProgress1->SetMaxValue(maxValue);
  GradProgress1->setVisible(true);
  GradProgress1->SetPosition(0);
  TimerWaitReboot->start();
  ButtonSearch->setEnabled(false);
  ButtonConfig->setEnabled(false);
  ClearStatusLabels();
  show();
}

void StatusWindow::EndRestartWait(bool configEnabled) {
  TimerWaitReboot->stop();
  GradProgress1->hide();
  ButtonSearch->setEnabled(true);
  ButtonConfig->setEnabled(configEnabled);
}

bool StatusWindow::CheckPassword() {
  MainSession().PasswordAccepted = false;
  if (platform::ExecOwnedBy(*DlgPasswd, this) != QDialog::Accepted) return false;
  // The buttons rest while the answer is awaited, so that this handler is not entered twice.
  EnableButtons(false);
  WaitMs(kPasswordAnswerMs, true);
  EnableButtons(true);
  // Decided once: an answer that comes later is not acted upon.
  if (MainSession().PasswordAccepted) return true;
  platform::services().messageBoxes->Show(this, Mesg1, QStringLiteral("Information"),
                                          platform::MsgIcon::Question, platform::MsgButtons::Ok);
  return false;
}

void StatusWindow::ReturnToSearch(bool offScreen) {
  CloseMainOnClose = false;
  close();
  MainSession().ShowForSearchAgain(offScreen);
}

void StatusWindow::FailWithoutInformation() {
  EndRestartWait(false);
  Warn(kNoInformation);
}

void StatusWindow::Warn(const QString& text) {
  platform::services().messageBoxes->Show(this, text, windowTitle(), platform::MsgIcon::Warning,
                                          platform::MsgButtons::Ok);
}

void StatusWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!formcontrols::CentreOnNewShowing(*this, *event)) return;
  LineUpRows();
  FormShow();
}

void StatusWindow::LineUpRows() {
  int right = 0;
  for (const auto& [caption, value] : rows_) right = std::max(right, caption->geometry().right());
  for (const auto& [caption, value] : rows_) {
    const int lower = Baseline(*value) - Baseline(*caption);
    caption->move(right + 1 - caption->width(), caption->y() + lower);
  }
}

void StatusWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  FormClose();
}
