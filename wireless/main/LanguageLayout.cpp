#include "wireless/main/LanguageLayout.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <array>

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
    {platform::kLanguageKorean, "FormStaConfig", "ButtonRemove", lcLeft, -4},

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

// The moves were made for windows drawn a little wider at their edges; where one would push a
// control past its parent's side, the control stops at that side instead of being cut there.
void KeepInside(QWidget& widget) {
  const QWidget* parent = widget.parentWidget();
  if (parent == nullptr || widget.width() > parent->width()) return;
  // A caption aligned to the right sits next to what it names: it gives up room on its left
  // rather than move onto it.
  if (const auto* label = qobject_cast<const QLabel*>(&widget);
      label != nullptr && (label->alignment() & Qt::AlignRight) && widget.x() < 0) {
    widget.setGeometry(0, widget.y(), widget.width() + widget.x(), widget.height());
    return;
  }
  const int left = std::clamp(widget.x(), 0, parent->width() - widget.width());
  widget.move(left, widget.y());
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
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        // A caption stays on its side, next to what it names; a second line goes below the first.
        label->setWordWrap(true);
        label->setAlignment((label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
      }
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
  for (const TButtonRowAdjustment& adjustment : kButtonRowAdjustments) {
    if (adjustment.Language != languageId) continue;
    const TButtonRow* row = RowOf(adjustment.Form);
    for (std::size_t i = 0; row != nullptr && i < row->Buttons.size(); ++i) {
      Apply(row->Form, row->Buttons[i], lcWidth, adjustment.Width[i]);
      Apply(row->Form, row->Buttons[i], lcLeft, adjustment.Left[i]);
    }
  }
  for (const TLayoutAdjustment& adjustment : kAdjustments) {
    if (adjustment.Language == languageId)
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
  if (languageId == platform::kLanguageFrench) FrenchLayout = true;
  if (languageId == platform::kLanguageItalian) ItalianLayout = true;
}
