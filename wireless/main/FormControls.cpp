/*
 * Builds the forms' controls in code. Each factory makes a Qt widget owned by its parent, gives it
 * the object name that lookups such as findChild go by, and places it at fixed pixel coordinates.
 * Labels all pass through PlainLabel, so their text is never taken as rich text. Pictures are
 * marked to be left out of caption translation, and a resource picture reads its image only when
 * first shown. Fonts are sized in pixels, and WaitBar sets up a gradient progress bar in a set
 * order.
 */
#include "wireless/main/FormControls.h"

#include <QColor>
#include <QComboBox>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "langfile/FormCaptions.h"
#include "wireless/main/GradProgress.h"

namespace formcontrols {

namespace {

// Holds only the resource name until the first show event, so a window that is made at start-up
// but never opened never loads its picture.
class ShownPicture final : public QLabel {
public:
  ShownPicture(QWidget* parent, QString resource)
      : QLabel(parent), resource_(std::move(resource)) {}

protected:
  void showEvent(QShowEvent* event) override {
    if (!resource_.isEmpty()) {
      // Read by the format its name gives: probing what the file holds would load every image
      // plugin first, which costs more than the picture.
      QImageReader reader(resource_, QFileInfo(resource_).suffix().toLatin1());
      reader.setAutoDetectImageFormat(false);
      setPixmap(QPixmap::fromImageReader(&reader));
      // Clearing the name makes later shows skip the read, so the picture is loaded at most once;
      // a failed read also clears it, leaving a null pixmap.
      resource_.clear();
    }
    // The base handler runs on every show, whether or not a read happened.
    QLabel::showEvent(event);
  }

private:
  QString resource_;  // until it is read
};

// Sets langfile's no-caption property, so the caption pass treats the label as a picture and not
// as text.
QLabel* NamedPicture(QLabel* picture, const char* name, const QRect& place) {
  picture->setObjectName(QLatin1String(name));
  picture->setGeometry(place);
  picture->setProperty(langfile::NoCaptionProperty, true);
  return picture;
}

}  // namespace

// A pixel size fixes the text height in device pixels whatever the screen's DPI, so text keeps
// matching the forms' fixed pixel geometry.
QFont PixelFont(const QString& family, int pixelSize) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  return font;
}

QFont BoldFont(const QString& family, int pixelSize) {
  QFont font = PixelFont(family, pixelSize);
  font.setBold(true);
  return font;
}

QLabel* PlainLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  // Plain format stops text that happens to look like markup from being rendered as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  return label;
}

QLabel* AutoSizeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
  QLabel* label = PlainLabel(parent, name, text);
  label->move(left, top);
  // Fitted once to the current text; a later setText does not resize the label.
  label->adjustSize();
  return label;
}

QLabel* AutoSizeLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                      int left, int top) {
  QLabel* label = PlainLabel(parent, name, text);
  // The font is set before adjustSize, so the width is measured with it.
  label->setFont(font);
  label->move(left, top);
  label->adjustSize();
  return label;
}

QLabel* WrappedLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  QLabel* label = PlainLabel(parent, name, text);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(place);
  return label;
}

QLabel* ColouredLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                      const QColor& colour) {
  QLabel* label = PlainLabel(parent, name, text);
  label->setFont(font);
  SetTextColour(label, colour);
  return label;
}

void SetTextColour(QLabel* label, const QColor& colour) {
  // Only WindowText changes; the label's other palette roles keep what it inherited.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

QLabel* PictureLabel(QWidget* parent, const char* name, const QRect& place) {
  return NamedPicture(new QLabel(parent), name, place);
}

QLabel* ResourcePicture(QWidget* parent, const char* name, const QRect& place,
                        const QString& resource) {
  return NamedPicture(new ShownPicture(parent, resource), name, place);
}

QPushButton* FormButton(QWidget* parent, const char* name, const QString& text,
                        const QRect& place) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(place);
  return button;
}

QPushButton* BottomRowButton(QWidget* parent, const char* name, const QString& text, int left) {
  // Bottom-row buttons share top 337 and a size of 100 by 27; only the left edge varies.
  return FormButton(parent, name, text, QRect(left, 337, 100, 27));
}

QGroupBox* FormGroupBox(QWidget* parent, const char* name, const QString& title,
                        const QRect& place) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(QLatin1String(name));
  group->setGeometry(place);
  return group;
}

QComboBox* DropDownList(QWidget* parent, const char* name, const QRect& place) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QLatin1String(name));
  list->setEditable(false);
  list->setGeometry(place);
  return list;
}

QTimer* FormTimer(QObject* parent, const char* name, int interval) {
  auto* timer = new QTimer(parent);
  timer->setObjectName(QLatin1String(name));
  timer->setInterval(interval);
  // PreciseTimer keeps millisecond accuracy, where Qt's default coarse timer may let the interval
  // drift by a few percent. The timer is returned stopped.
  timer->setTimerType(Qt::PreciseTimer);
  return timer;
}

TGradProgress* WaitBar(QWidget* parent, const char* name, const QRect& place, int maxValue) {
  auto* bar = new TGradProgress(parent);
  bar->setObjectName(QLatin1String(name));
  // The bevel width is checked against the size, so the place comes first.
  bar->setGeometry(place);
  bar->SetStyle(gsHorizontal);
  bar->SetBevelStyle(bsLowered);
  bar->SetBevelWidth(1);
  bar->SetStartColor(clWhite);
  bar->SetEndColor(clNavy);
  bar->SetShowPercent(false);
  bar->SetBackColor(clBtnFace);
  bar->SetStep(1);
  bar->SetMaxValue(maxValue);
  bar->SetPosition(0);
  return bar;
}

// Centres the whole frame, title bar included, on the screen's available area, which leaves out
// panels; a window with no screen yet stays where it is.
void CentreOnScreen(QWidget& window) {
  if (const QScreen* desktop = window.screen(); desktop != nullptr) {
    QRect frame = window.frameGeometry();
    frame.moveCenter(desktop->availableGeometry().center());
    window.move(frame.topLeft());
  }
}

}  // namespace formcontrols
