#include "wireless/main/LanguageLayout.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>
#include <array>

#include "langfile/FormCaptions.h"
#include "langfile/LngINISupp.h"
#include "platform/LanguageIds.h"
#include "wireless/main/FormNamed.h"

bool FrenchLayout = false;
bool ItalianLayout = false;

namespace {

// Each changes one property relative to its value at the time.
enum TLayoutChange { lcLeft, lcTop, lcWidth, lcDoubleHeight, lcWrap };

struct TLayoutAdjustment {
  int Language;
  const char* Form;
  const char* Control;
  TLayoutChange Change;
  int By;
};

// The three bottom buttons of a window, left to right.
struct TButtonRow {
  const char* Form;
  std::array<const char*, 3> Buttons;
};

constexpr TButtonRow kButtonRows[] = {
    {"FormMain", {"bbtnSearch", "bbtnConfig", "bbtnExit"}},
    {"FormStaConfig", {"ButtonSearch", "ButtonApply", "ButtonFinish"}},
    {"FormWlanProp", {"ButtonSearch", "ButtonApply", "ButtonFinish"}},
    {"FormStaStatus", {"ButtonSearch", "ButtonConfig", "ButtonFinish"}},
    {"FormApStatus", {"ButtonSearch", "ButtonConfig", "ButtonFinish"}},
};

// A language's button row on one window: the widths, then the left edges, of the left, middle
// and right button.
struct TButtonRowAdjustment {
  int Language;
  const char* Form;
  std::array<int, 3> Width;
  std::array<int, 3> Left;
};

constexpr TButtonRowAdjustment kButtonRowAdjustments[] = {
    {platform::kLanguageGerman, "FormMain", {10, 10, 10}, {0, -5, 0}},
    {platform::kLanguageGerman, "FormStaConfig", {10, 10, 10}, {-15, -5, 5}},
    {platform::kLanguageGerman, "FormWlanProp", {10, 10, 10}, {-15, -5, 5}},
    {platform::kLanguageGerman, "FormStaStatus", {10, 10, 10}, {-15, -5, 5}},
    {platform::kLanguageGerman, "FormApStatus", {10, 10, 10}, {-15, -5, 5}},
    {platform::kLanguageFrench, "FormMain", {36, 36, 36}, {0, -18, 0}},
    {platform::kLanguageFrench, "FormStaConfig", {36, 36, 36}, {-37, -18, 1}},
    {platform::kLanguageFrench, "FormWlanProp", {36, 36, 36}, {-37, -18, 1}},
    {platform::kLanguageFrench, "FormStaStatus", {36, 36, 36}, {-44, -18, 8}},
    {platform::kLanguageFrench, "FormApStatus", {36, 36, 36}, {-44, -18, 8}},
    {platform::kLanguageItalian, "FormMain", {46, 26, 26}, {0, 0, 0}},
    {platform::kLanguageItalian, "FormStaConfig", {46, 26, 26}, {-30, -5, 0}},
    {platform::kLanguageItalian, "FormWlanProp", {46, 26, 26}, {-35, 0, 13}},
    {platform::kLanguageItalian, "FormStaStatus", {46, 26, 26}, {-35, 0, 13}},
    {platform::kLanguageItalian, "FormApStatus", {46, 26, 26}, {-35, 0, 13}},
    {platform::kLanguageRussian, "FormMain", {26, 26, 26}, {0, -13, 0}},
    {platform::kLanguageRussian, "FormStaConfig", {26, 26, 26}, {-24, -13, -2}},
    {platform::kLanguageRussian, "FormWlanProp", {26, 26, 26}, {-34, -13, 8}},
    {platform::kLanguageRussian, "FormStaStatus", {26, 26, 26}, {-34, -13, 8}},
    {platform::kLanguageRussian, "FormApStatus", {26, 26, 26}, {-34, -13, 8}},
    {platform::kLanguageKorean, "FormMain", {0, 44, 0}, {0, -22, 0}},
    {platform::kLanguageKorean, "FormStaStatus", {0, 44, 0}, {-11, -22, 11}},
    {platform::kLanguageKorean, "FormApStatus", {0, 44, 0}, {-11, -22, 11}},
};

constexpr TLayoutAdjustment kAdjustments[] = {
    {platform::kLanguageGerman, "FormStaConfig", "Label1", lcDoubleHeight, 0},
    {platform::kLanguageGerman, "FormStaConfig", "Label1", lcWrap, 0},
    {platform::kLanguageGerman, "FormStaConfig", "Label2", lcDoubleHeight, 0},
    {platform::kLanguageGerman, "FormStaConfig", "Label2", lcWrap, 0},
    {platform::kLanguageGerman, "FormStaConfig", "ListViewAvailNet", lcTop, 8},
    {platform::kLanguageGerman, "FormStaConfig", "ButtonConfig", lcTop, 8},
    {platform::kLanguageGerman, "FormStaConfig", "ButtonRefresh", lcTop, 8},
    {platform::kLanguageGerman, "FormStaConfig", "ListViewPreferNet", lcTop, 8},
    {platform::kLanguageGerman, "FormWlanProp", "LabWEPLink", lcWidth, 35},
    {platform::kLanguageGerman, "FormWlanProp", "RadioFixedIp", lcWidth, 40},
    {platform::kLanguageGerman, "DlgPasswd", "Label1", lcWidth, 25},

    {platform::kLanguageFrench, "FormWlanProp", "Label27", lcLeft, -3},
    {platform::kLanguageFrench, "FormWlanProp", "Label27", lcWidth, 10},

    {platform::kLanguageItalian, "FormWlanProp", "RadioFixedIp", lcWidth, 20},
    {platform::kLanguageItalian, "FormStaStatus", "Label1", lcLeft, -10},
    {platform::kLanguageItalian, "FormStaStatus", "Label8", lcLeft, -10},
    {platform::kLanguageItalian, "FormStaStatus", "Label2", lcLeft, -10},
    {platform::kLanguageItalian, "FormStaStatus", "Label6", lcLeft, -10},
    {platform::kLanguageItalian, "FormStaStatus", "Label3", lcLeft, -10},
    {platform::kLanguageItalian, "FormStaStatus", "Label4", lcLeft, -10},

    {platform::kLanguageRussian, "FormWlanProp", "LabWEPLink", lcWidth, 15},
    {platform::kLanguageRussian, "FormWlanProp", "RadioFixedIp", lcWidth, 30},
    {platform::kLanguageRussian, "FormWlanProp", "Label52", lcLeft, -10},
    {platform::kLanguageRussian, "FormWlanProp", "Label52", lcWidth, 10},
    {platform::kLanguageRussian, "FormWlanProp", "Label1", lcLeft, -10},
    {platform::kLanguageRussian, "FormWlanProp", "Label1", lcWidth, 10},
    {platform::kLanguageRussian, "FormWlanProp", "RadioButtonInfra", lcWidth, 20},
    {platform::kLanguageRussian, "FormWlanProp", "RadioButtonAdHoc", lcLeft, 15},
    {platform::kLanguageRussian, "FormStaStatus", "Label1", lcDoubleHeight, 0},
    {platform::kLanguageRussian, "FormStaStatus", "Label1", lcWrap, 0},
    {platform::kLanguageRussian, "FormStaStatus", "Label6", lcDoubleHeight, 0},
    {platform::kLanguageRussian, "FormStaStatus", "Label6", lcWrap, 0},
    {platform::kLanguageRussian, "FormApStatus", "Label6", lcDoubleHeight, 0},
    {platform::kLanguageRussian, "FormApStatus", "Label6", lcWrap, 0},
    {platform::kLanguageRussian, "DlgPasswd", "Label4", lcLeft, 20},
    {platform::kLanguageRussian, "DlgPasswd", "MaskEditPassword", lcLeft, 20},
    {platform::kLanguageRussian, "DlgPasswd", "MaskEditPassword", lcWidth, -20},
    {platform::kLanguageRussian, "DlgPasswd", "Label2", lcWidth, 20},

    {platform::kLanguageKorean, "FormStaConfig", "Label1", lcWidth, 17},
    {platform::kLanguageKorean, "FormStaConfig", "Label1", lcLeft, -17},
    {platform::kLanguageKorean, "FormStaConfig", "ButtonConfig", lcWidth, 22},
    {platform::kLanguageKorean, "FormStaConfig", "ButtonConfig", lcLeft, -10},
    {platform::kLanguageKorean, "FormStaConfig", "ButtonRefresh", lcWidth, 22},
    {platform::kLanguageKorean, "FormStaConfig", "ButtonRefresh", lcLeft, -10},
    {platform::kLanguageKorean, "FormStaConfig", "ListViewAvailNet", lcLeft, -8},
    {platform::kLanguageKorean, "FormStaConfig", "Label2", lcLeft, -8},
    {platform::kLanguageKorean, "FormStaConfig", "ListViewPreferNet", lcLeft, -8},
    {platform::kLanguageKorean, "FormStaConfig", "ButtonAdd", lcLeft, -8},
    {platform::kLanguageKorean, "FormStaConfig", "CheckBoxAutoConnect", lcLeft, -8},
    // Drawn in one column, the three buttons beside the preferred networks move with their list
    // as one: moved apart by 8 and 4, they would stand staggered.
    {platform::kLanguageKorean, "FormStaConfig", "ButtonRemove", lcLeft, -8},
    {platform::kLanguageKorean, "FormStaConfig", "ButtonProperties", lcLeft, -8},

    {platform::kLanguageSpanish, "FormStaStatus", "Label1", lcWidth, 25},
    {platform::kLanguageSpanish, "FormStaStatus", "Label1", lcLeft, -25},
    {platform::kLanguageSpanish, "FormStaStatus", "Label8", lcLeft, -25},
    {platform::kLanguageSpanish, "FormStaStatus", "Label2", lcLeft, -25},
    {platform::kLanguageSpanish, "FormStaStatus", "Label6", lcLeft, -25},
    {platform::kLanguageSpanish, "FormStaStatus", "Label3", lcLeft, -25},
    {platform::kLanguageSpanish, "FormStaStatus", "Label4", lcLeft, -25},
    {platform::kLanguageSpanish, "FormWlanProp", "Label3", lcWidth, 20},
};

QWidget* ControlOf(const char* form, const char* control) {
  QWidget* window = FormNamed(form);
  return window != nullptr ? window->findChild<QWidget*>(QLatin1String(control)) : nullptr;
}

// Where a parent's children may lie: a group box's frame is drawn along its edge, and a control
// over it would hide it.
QRect RoomOf(const QWidget& parent) {
  if (qobject_cast<const QGroupBox*>(&parent) == nullptr) return parent.rect();
  const int frame = parent.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &parent);
  return parent.rect().adjusted(frame, 0, -frame, -frame);
}

// The moves were made for windows drawn a little wider at their edges; where one would push a
// control past its parent's side, the control stops at that side instead of being cut there.
void KeepInside(QWidget& widget) {
  const QWidget* parent = widget.parentWidget();
  if (parent == nullptr) return;
  const QRect room = RoomOf(*parent);
  if (widget.width() > room.width()) return;
  // A caption aligned to the right sits next to what it names: it gives up room on its left
  // rather than move onto it.
  if (const auto* label = qobject_cast<const QLabel*>(&widget);
      label != nullptr && (label->alignment() & Qt::AlignRight) && widget.x() < room.left()) {
    widget.setGeometry(room.left(), widget.y(), widget.geometry().right() + 1 - room.left(),
                       widget.height());
    return;
  }
  const int left = std::clamp(widget.x(), room.left(), room.right() + 1 - widget.width());
  widget.move(left, widget.y());
}

// The controls of the widget's parent, other than itself, that a grown widget must not cover.
QList<QWidget*> SiblingsOf(const QWidget& widget) {
  QList<QWidget*> siblings;
  for (QObject* child : widget.parentWidget()->children()) {
    auto* sibling = qobject_cast<QWidget*>(child);
    if (sibling != nullptr && sibling != &widget && !sibling->isWindow() &&
        !sibling->objectName().startsWith(QLatin1String("qt_")))
      siblings << sibling;
  }
  return siblings;
}

// The room kept between a grown control and the one beside it.
constexpr int kGap = 8;

// A label whose lines wrap over a doubled height reaches down beside what stands to its right;
// there its lines end short of it.
void KeepBeside(QLabel& label) {
  for (const QWidget* sibling : SiblingsOf(label)) {
    if (sibling->x() > label.x() && sibling->geometry().intersects(label.geometry()))
      label.resize(std::max(0, sibling->x() - kGap - label.x()), label.height());
  }
}

// The width a button needs to show its caption whole: the caption and the style's margins
// around it.
int CaptionWidth(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  const QStyle& style = *button.style();
  int margins = style.pixelMetric(QStyle::PM_ButtonMargin, &option, &button) +
                2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
  if (button.autoDefault())
    margins += 2 * style.pixelMetric(QStyle::PM_ButtonDefaultIndicator, &option, &button);
  // No window is wide enough for a thousand characters, so a longer caption (a damaged file may
  // hold megabytes) is measured no further: measuring all of it would hold up the start.
  constexpr qsizetype kLongestMeasured = 1000;
  return button.fontMetrics()
             .size(Qt::TextShowMnemonic, button.text().left(kLongestMeasured))
             .width() +
         margins;
}

// A button keeps the size it was drawn with unless its caption does not fit; then it grows to
// the right as far as the window leaves room beside it, and what it still lacks on its left.
void GrowToCaption(QPushButton& button) {
  const int needs = CaptionWidth(button);
  if (button.text().isEmpty() || needs <= button.width()) return;
  const QRect room = RoomOf(*button.parentWidget());
  int leftmost = room.left();
  int rightmost = room.right() + 1;
  const QRect place = button.geometry();
  for (const QWidget* sibling : SiblingsOf(button)) {
    const QRect other = sibling->geometry();
    if (other.bottom() < place.top() || other.top() > place.bottom()) continue;
    if (other.left() > place.right()) rightmost = std::min(rightmost, other.left() - kGap);
    if (other.right() < place.left()) leftmost = std::max(leftmost, other.right() + 1 + kGap);
  }
  const int right = std::min(rightmost, std::max(place.right() + 1, place.left() + needs));
  const int left = std::max(std::min(leftmost, place.left()), right - needs);
  button.setGeometry(left, place.y(), right - left, place.height());
}

void Apply(const char* form, const char* control, TLayoutChange change, int by) {
  QWidget* widget = ControlOf(form, control);
  if (widget == nullptr) return;
  switch (change) {
    case lcLeft:
      widget->move(widget->x() + by, widget->y());
      return;
    case lcTop:
      widget->move(widget->x(), widget->y() + by);
      return;
    case lcWidth:
      widget->resize(widget->width() + by, widget->height());
      return;
    case lcDoubleHeight:
      widget->resize(widget->width(), widget->height() * 2);
      return;
    case lcWrap:
      if (auto* label = qobject_cast<QLabel*>(widget)) langfile::WrapCaption(*label);
      return;
  }
}

const TButtonRow* RowOf(const char* form) {
  for (const TButtonRow& row : kButtonRows) {
    if (QLatin1String(row.Form) == QLatin1String(form)) return &row;
  }
  return nullptr;
}

}  // namespace

void AdjustLayoutForLanguage(int languageId) {
  // A wrap takes a label back to the place it was drawn at, so it comes before the moves that
  // act on that place.
  for (const TLayoutAdjustment& adjustment : kAdjustments) {
    if (adjustment.Language == languageId && adjustment.Change == lcWrap)
      Apply(adjustment.Form, adjustment.Control, adjustment.Change, adjustment.By);
  }
  for (const TButtonRowAdjustment& adjustment : kButtonRowAdjustments) {
    if (adjustment.Language != languageId) continue;
    const TButtonRow* row = RowOf(adjustment.Form);
    for (std::size_t i = 0; row != nullptr && i < row->Buttons.size(); ++i) {
      Apply(row->Form, row->Buttons[i], lcWidth, adjustment.Width[i]);
      Apply(row->Form, row->Buttons[i], lcLeft, adjustment.Left[i]);
    }
  }
  for (const TLayoutAdjustment& adjustment : kAdjustments) {
    if (adjustment.Language == languageId && adjustment.Change != lcWrap)
      Apply(adjustment.Form, adjustment.Control, adjustment.Change, adjustment.By);
  }
  // Only once every change is made: the changes of one control are independent of their order.
  for (const TButtonRowAdjustment& adjustment : kButtonRowAdjustments) {
    if (adjustment.Language != languageId) continue;
    if (const TButtonRow* row = RowOf(adjustment.Form)) {
      for (const char* button : row->Buttons)
        if (QWidget* widget = ControlOf(row->Form, button)) KeepInside(*widget);
    }
  }
  for (const TLayoutAdjustment& adjustment : kAdjustments) {
    if (adjustment.Language != languageId) continue;
    if (QWidget* widget = ControlOf(adjustment.Form, adjustment.Control)) KeepInside(*widget);
  }
  for (const TLayoutAdjustment& adjustment : kAdjustments) {
    if (adjustment.Language != languageId || adjustment.Change != lcWrap) continue;
    if (auto* label = qobject_cast<QLabel*>(ControlOf(adjustment.Form, adjustment.Control)))
      KeepBeside(*label);
  }
  for (QWidget* form : langfile::ApplicationForms()) {
    for (QPushButton* button : form->findChildren<QPushButton*>()) GrowToCaption(*button);
  }
  if (languageId == platform::kLanguageFrench) FrenchLayout = true;
  if (languageId == platform::kLanguageItalian) ItalianLayout = true;
}
