#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <Qt>

#include "platform/CentreWindow.h"

class QAbstractButton;
class QColor;
class QComboBox;
class QFont;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;
class TGradProgress;

// The few ways the windows make their controls: each control is named for the language files and
// the tests, and placed in pixels as drawn.
namespace formcontrols {

// The border of a window whose only icon is the close box, beside the system menu.
inline constexpr Qt::WindowFlags kCloseBoxBorder = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                   Qt::WindowSystemMenuHint |
                                                   Qt::WindowCloseButtonHint;

// Any control, named and placed.
template <typename T>
T* Placed(QWidget* parent, const char* name, const QRect& place) {
  auto* control = new T(parent);
  control->setObjectName(QLatin1String(name));
  control->setGeometry(place);
  return control;
}

// A button, check box, radio or label with its caption.
template <typename T>
T* Captioned(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
  T* control = Placed<T>(parent, name, place);
  control->setText(caption);
  return control;
}

// A check box or radio button whose width the design leaves to its caption: drawn at its place,
// it takes the width of each caption a language file gives it.
void SizedToCaption(QAbstractButton* box);
template <typename T>
T* CaptionSized(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
  T* box = Captioned<T>(parent, name, caption, place);
  SizedToCaption(box);
  return box;
}

// The resolution the windows were drawn at; fonts are given in pixels at it.
inline constexpr int kDesignPixelsPerInch = 96;

QFont PixelFont(const QString& family, int pixelSize);
QFont BoldFont(const QString& family, int pixelSize);

// Texts are shown as they stand: a caption from a language file never turns into markup.
QLabel* PlainLabel(QWidget* parent, const char* name, const QString& text);
// Names a label of any kind and gives it a text shown as it stands.
QLabel* PlainText(QLabel* label, const char* name, const QString& text);
void SetTextColour(QLabel* label, const QColor& colour);
// Only the top-left corner is drawn; the label takes the size of its text, and of each caption
// a language file gives it.
QLabel* AutoSizeLabel(QWidget* parent, const char* name, const QString& text, int left, int top);
QLabel* AutoSizeLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                      int left, int top);
// A label that wraps inside its drawn rectangle, starting at its top-left.
QLabel* WrappedLabel(QWidget* parent, const char* name, const QString& text, const QRect& place);
// A plain label, of the kind given, in its own font and text colour.
template <typename T = QLabel>
T* ColouredLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                 const QColor& colour) {
  auto* label = new T(parent);
  PlainText(label, name, text);
  label->setFont(font);
  SetTextColour(label, colour);
  return label;
}
// The one-line caption of a field, 16 pixels high, its text centred vertically; a caption from a
// language file refits its width, on the side it is aligned to.
QLabel* FieldLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                   int width, Qt::Alignment align = Qt::AlignLeft);

// An empty label that holds a picture.
QLabel* PictureLabel(QWidget* parent, const char* name, const QRect& place);
// A picture of the program's resources, read when it first shows: the pictures of the other
// brandings are never read, and reading none delays the first window.
QLabel* ResourcePicture(QWidget* parent, const char* name, const QRect& place,
                        const QString& resource);
// A background picture drawn from its top-left corner and cut at the control's edge, as a
// picture control without stretching does.
QLabel* CutPicture(QWidget* parent, const char* name, const QRect& place, const QString& resource);
// A picture scaled to fill the control.
QLabel* ScaledPicture(QWidget* parent, const char* name, const QRect& place,
                      const QString& resource);

// A white rounded frame with a 2-pixel pen and no fill, drawn over the controls it rings: it
// never takes their mouse events.
QFrame* Shape(QWidget* parent, const char* name, const QRect& place);

QPushButton* FormButton(QWidget* parent, const char* name, const QString& text, const QRect& place);
// The row of 100 x 27 buttons along the bottom of the status windows.
QPushButton* BottomRowButton(QWidget* parent, const char* name, const QString& text, int left);

QGroupBox* FormGroupBox(QWidget* parent, const char* name, const QString& title,
                        const QRect& place);

// Pick-only: a non-editable combo box is Qt's drop-down list.
QComboBox* DropDownList(QWidget* parent, const char* name, const QRect& place);
QComboBox* DropDownList(QWidget* parent, const char* name, const QStringList& items,
                        const QRect& place);
// A list the window keeps its data in, never shown and never focused.
QComboBox* HiddenList(QWidget* parent, const char* name, const QRect& place);

// A one-line edit that takes at most maxLength characters.
QLineEdit* LimitedEdit(QWidget* parent, const char* name, int maxLength, const QRect& place);

// A timer whose interval the design gives. Made stopped; the window starts it when its wait
// begins. It never fires early: Qt's default timers may come up to 5% before their interval,
// and a judgement made after 2000 ms must not come at 1900 ms.
QTimer* FormTimer(QObject* parent, const char* name, int interval);

// The white-to-navy bar without a percentage that every waiting window shows, empty.
TGradProgress* WaitBar(QWidget* parent, const char* name, const QRect& place, int maxValue);

// The windows place themselves as the message boxes do.
using platform::CentreOnNewShowing;
using platform::CentreOnOwner;
using platform::CentreOnScreen;

// A focus move made by the window's own code; a hidden or disabled control is left alone.
void FocusControl(QWidget* control, Qt::FocusReason reason = Qt::OtherFocusReason);

// Key preview: the window's own event filter sees every key pressed in it, and in the controls
// it has made so far, before the focused control does.
void KeyPreview(QWidget& window);

// Ctrl+Tab and Ctrl+Shift+Tab turn the pages forward and back, round the end, wherever the focus
// is inside the window: a list or an edit box with the focus would otherwise keep the key.
void PageKeys(QTabWidget& pages);

}  // namespace formcontrols
