#include "wireless/config/StatusWindow.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include "wireless/main/FormControls.h"
#include "wireless/main/GradProgress.h"

using namespace formcontrols;

namespace {

constexpr int ClientWidth = 432;
constexpr int ClientHeight = 413;
constexpr int BarHeight = 16;

// The product line and the mode line sit right-aligned at the top of the picture.
constexpr int BannerRight = 412;

QLabel* BannerLine(QWidget* parent, const char* name, const QString& text, int pixelSize,
                   const QColor& colour, int top) {
  QLabel* line =
      ColouredLabel(parent, name, text, BoldFont(QStringLiteral("Arial"), pixelSize), colour);
  line->adjustSize();
  line->move(BannerRight - line->width(), top);
  return line;
}

}  // namespace

StatusWindow::StatusWindow(QWidget* parent, const char* name, const QString& caption,
                           const QString& mode, int waitSteps)
    : QWidget(parent, Qt::Window | CloseBoxBorder) {
  setObjectName(QLatin1String(name));
  setWindowTitle(caption);
  setFixedSize(ClientWidth, ClientHeight);

  // The background pictures are wider than the window and aligned to its right edge.
  const QRect background(ClientWidth - 550, 0, 550, 397);
  ImageOem = PictureLabel(this, "ImageOem", background);
  // The lines and rows are white and yellow: they need the dark picture behind them. It is drawn
  // from its top-left corner, so its left part is cut at the window's edge.
  ImageOem->setPixmap(QPixmap(QStringLiteral(":/pictures/status-oem.png")));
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
  GradProgress1 = WaitBar(this, "GradProgress1",
                          QRect(0, ClientHeight - BarHeight, ClientWidth, BarHeight), waitSteps);
  QFont barFont = GradProgress1->font();
  barFont.setPixelSize(15);
  GradProgress1->setFont(barFont);
  GradProgress1->hide();

  ButtonSearch = BottomRowButton(this, "ButtonSearch", QStringLiteral("&Search Again"), 42);
  ButtonConfig = BottomRowButton(this, "ButtonConfig", QStringLiteral("&Configure"), 166);
  ButtonFinish = BottomRowButton(this, "ButtonFinish", QStringLiteral("&Finish"), 291);

  TimerWaitReboot = FormTimer(this, "TimerWaitReboot", 1000);
}

void StatusWindow::AddRows(std::initializer_list<Row> rows) {
  const QFont rowFont = BoldFont(QStringLiteral("MS Sans Serif"), 15);
  int top = 110;
  for (const Row& row : rows) {
    QLabel* caption = ColouredLabel(this, row.captionName, QString::fromLatin1(row.captionText),
                                    rowFont, Qt::white);
    caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    caption->setGeometry(20, top, 172, 18);
    *row.caption = caption;
    QLabel* value = ColouredLabel(this, row.valueName, QString(), rowFont, Qt::white);
    value->setGeometry(200, top, 220, 18);
    *row.value = value;
    top += 36;
  }
}

void StatusWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) CentreOnScreen(*this);
}
