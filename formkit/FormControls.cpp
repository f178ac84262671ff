/*
 * Builds the controls the windows lay out. Each helper creates a widget under its parent, gives it
 * an object name and a pixel geometry, and returns it. Labels get their text through PlainText, so
 * a caption is never read as markup. Labels and boxes whose size follows their caption carry
 * langfile::kAutoSizeProperty, and every picture label carries langfile::kNoCaptionProperty. A
 * resource picture is read only when it is first shown. FocusControl, KeyPreview and PageKeys act
 * on a window after its controls exist, and KeyPreview reaches only the children present when it
 * runs.
 */
#include "formkit/FormControls.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include "formkit/GradProgress.h"
#include "langfile/FormCaptions.h"

namespace formcontrols {

namespace {

// Keeps its resource path until the first showEvent, then reads the picture into its pixmap and
// drops the path.
class ShownPicture final : public QLabel {
public:
  ShownPicture(QWidget* parent, QString resource)
      : QLabel(parent), resource_(std::move(resource)) {}

protected:
  void showEvent(QShowEvent* event) override {
    // An empty path means there is nothing to read, either because none was given or because the
    // picture was already read.
    if (!resource_.isEmpty()) {
      // Read by the format its name gives: probing what the file holds would load every image
      // plugin first, which costs more than the picture.
      QImageReader reader(resource_, QFileInfo(resource_).suffix().toLatin1());
      reader.setAutoDetectImageFormat(false);
      setPixmap(QPixmap::fromImageReader(&reader));
      // Cleared after the attempt, so later shows never read again, even when the read gave a null
      // pixmap.
      resource_.clear();
    }
    // The base class runs after the pixmap is set, so the picture is already in place when the
    // label first shows.
    QLabel::showEvent(event);
  }

private:
  QString resource_;  // until it is read
};

// Shared by every picture helper, so all of them are named, placed and flagged with
// kNoCaptionProperty in the same way.
QLabel* NamedPicture(QLabel* picture, const char* name, const QRect& place) {
  picture->setObjectName(QLatin1String(name));
  picture->setGeometry(place);
  picture->setProperty(langfile::kNoCaptionProperty, true);
  return picture;
}

// Placed by its top-left corner and as large as its caption, now and after each caption a language
// file gives it.
QLabel* SizedToCaption(QLabel* label, int left, int top) {
  // adjustSize takes its size from the size hint and keeps the position set just before it.
  label->move(left, top);
  label->adjustSize();
  label->setProperty(langfile::kAutoSizeProperty, true);
  return label;
}

}  // namespace

// Only sets the flag; the width drawn in the design still comes from Captioned.
void SizedToCaption(QAbstractButton* box) { box->setProperty(langfile::kAutoSizeProperty, true); }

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
  return PlainText(new QLabel(parent), name, text);
}

// Takes a label that already exists, so ColouredLabel can pass a QLabel subclass through the same
// naming and plain-text rules.
QLabel* PlainText(QLabel* label, const char* name, const QString& text) {
  label->setObjectName(QLatin1String(name));
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  return label;
}

QLabel* AutoSizeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
  return SizedToCaption(PlainLabel(parent, name, text), left, top);
}

QLabel* AutoSizeLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                      int left, int top) {
  QLabel* label = PlainLabel(parent, name, text);
  // The font is set before SizedToCaption, so adjustSize measures the text in this font rather
  // than the parent's.
  label->setFont(font);
  return SizedToCaption(label, left, top);
}

QLabel* WrappedLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  QLabel* label = PlainLabel(parent, name, text);
  // Wraps inside a fixed rectangle and is not auto-sized: a longer caption gains lines, not width.
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(place);
  return label;
}

void SetTextColour(QLabel* label, const QColor& colour) {
  // The palette is copied, changed and set back, so roles other than WindowText keep their values.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

QLabel* FieldLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                   int width, Qt::Alignment align) {
  auto* label = Captioned<QLabel>(parent, name, caption, QRect(left, top, width, 16));
  // The alignment is combined with vertical centring; for example, AlignRight gives a
  // right-aligned caption centred in the 16-pixel height.
  label->setAlignment(align | Qt::AlignVCenter);
  label->setProperty(langfile::kAutoSizeProperty, true);
  return label;
}

QLabel* PictureLabel(QWidget* parent, const char* name, const QRect& place) {
  return NamedPicture(new QLabel(parent), name, place);
}

QLabel* ResourcePicture(QWidget* parent, const char* name, const QRect& place,
                        const QString& resource) {
  return NamedPicture(new ShownPicture(parent, resource), name, place);
}

QLabel* CutPicture(QWidget* parent, const char* name, const QRect& place, const QString& resource) {
  QLabel* picture = ResourcePicture(parent, name, place, resource);
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return picture;
}

QLabel* ScaledPicture(QWidget* parent, const char* name, const QRect& place,
                      const QString& resource) {
  QLabel* picture = ResourcePicture(parent, name, place, resource);
  picture->setScaledContents(true);
  return picture;
}

QFrame* Shape(QWidget* parent, const char* name, const QRect& place) {
  auto* shape = Placed<QFrame>(parent, name, place);
  // The frame sits over the controls it rings, so clicks go through to them.
  shape->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The selector names this frame's object name, so the border applies to this frame only and not
  // to widgets inside it.
  shape->setStyleSheet(QStringLiteral("QFrame#%1 { border: 2px solid white; border-radius: 8px; "
                                      "background: transparent; }")
                           .arg(shape->objectName()));
  return shape;
}

QPushButton* FormButton(QWidget* parent, const char* name, const QString& text,
                        const QRect& place) {
  return Captioned<QPushButton>(parent, name, text, place);
}

QPushButton* BottomRowButton(QWidget* parent, const char* name, const QString& text, int left) {
  // Fixed at y 337 and 100 x 27; only the left edge differs from one button to the next.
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

QComboBox* DropDownList(QWidget* parent, const char* name, const QStringList& items,
                        const QRect& place) {
  QComboBox* list = DropDownList(parent, name, place);
  list->addItems(items);
  return list;
}

QComboBox* HiddenList(QWidget* parent, const char* name, const QRect& place) {
  QComboBox* list = Placed<QComboBox>(parent, name, place);
  list->setFocusPolicy(Qt::NoFocus);
  list->setVisible(false);
  return list;
}

QLineEdit* LimitedEdit(QWidget* parent, const char* name, int maxLength, const QRect& place) {
  auto* edit = Placed<QLineEdit>(parent, name, place);
  edit->setMaxLength(maxLength);
  return edit;
}

QTimer* FormTimer(QObject* parent, const char* name, int interval) {
  auto* timer = new QTimer(parent);
  timer->setObjectName(QLatin1String(name));
  timer->setInterval(interval);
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

void FocusControl(QWidget* control, Qt::FocusReason reason) {
  // Checks the control's own visible and enabled state before moving focus; a control that fails
  // either check keeps things as they are.
  if (control->isVisible() && control->isEnabled()) control->setFocus(reason);
}

void KeyPreview(QWidget& window) {
  // The window filters its own events as well as its children's; findChildren is recursive, so
  // nested controls are covered too.
  window.installEventFilter(&window);
  for (QWidget* const control : window.findChildren<QWidget*>())
    control->installEventFilter(&window);
}

void PageKeys(QTabWidget& pages) {
  // Starts from the current page and tries each of the other count - 1 pages in the step's
  // direction, wrapping at the ends. The first page whose tab is visible and enabled becomes
  // current; if there is none, the page stays.
  const auto turn = [&pages](int step) {
    const int count = pages.count();
    for (int i = 1; i < count; ++i) {
      // The second modulo turns C++'s negative remainder into an index: with 4 pages, current page
      // 0 and step -1, (0 - 1) % 4 is -1, and (-1 + 4) % 4 is 3.
      const int index = ((pages.currentIndex() + step * i) % count + count) % count;
      // A page of the other mode has its tab hidden.
      if (pages.isTabVisible(index) && pages.isTabEnabled(index)) {
        pages.setCurrentIndex(index);
        return;
      }
    }
  };
  // The shortcuts are children of the tab widget and use QShortcut's default window context, so
  // they fire wherever the focus is in that window.
  auto* const forward = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), &pages);
  auto* const back = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), &pages);
  QObject::connect(forward, &QShortcut::activated, &pages, [turn] { turn(1); });
  QObject::connect(back, &QShortcut::activated, &pages, [turn] { turn(-1); });
}

}  // namespace formcontrols
