#include "wireless/main/LanguageLayout.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <array>

#include "wireless/main/Language.h"
#include "wireless/main/Main.h"

namespace {

constexpr int kGerman = 1031;
constexpr int kFrench = 1036;
constexpr int kItalian = 1040;
constexpr int kRussian = 1049;
constexpr int kKorean = 1042;
constexpr int kSpanish = 3082;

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
    {kGerman, "FormMain", {10, 10, 10}, {0, -5, 0}},
    {kGerman, "FormStaConfig", {10, 10, 10}, {-15, -5, 5}},
    {kGerman, "FormWlanProp", {10, 10, 10}, {-15, -5, 5}},
    {kGerman, "FormStaStatus", {10, 10, 10}, {-15, -5, 5}},
    {kGerman, "FormApStatus", {10, 10, 10}, {-15, -5, 5}},
    {kFrench, "FormMain", {36, 36, 36}, {0, -18, 0}},
    {kFrench, "FormStaConfig", {36, 36, 36}, {-37, -18, 1}},
    {kFrench, "FormWlanProp", {36, 36, 36}, {-37, -18, 1}},
    {kFrench, "FormStaStatus", {36, 36, 36}, {-44, -18, 8}},
    {kFrench, "FormApStatus", {36, 36, 36}, {-44, -18, 8}},
    {kItalian, "FormMain", {46, 26, 26}, {0, 0, 0}},
    {kItalian, "FormStaConfig", {46, 26, 26}, {-30, -5, 0}},
    {kItalian, "FormWlanProp", {46, 26, 26}, {-35, 0, 13}},
    {kItalian, "FormStaStatus", {46, 26, 26}, {-35, 0, 13}},
    {kItalian, "FormApStatus", {46, 26, 26}, {-35, 0, 13}},
    {kRussian, "FormMain", {26, 26, 26}, {0, -13, 0}},
    {kRussian, "FormStaConfig", {26, 26, 26}, {-24, -13, -2}},
    {kRussian, "FormWlanProp", {26, 26, 26}, {-34, -13, 8}},
    {kRussian, "FormStaStatus", {26, 26, 26}, {-34, -13, 8}},
    {kRussian, "FormApStatus", {26, 26, 26}, {-34, -13, 8}},
    {kKorean, "FormMain", {0, 44, 0}, {0, -22, 0}},
    {kKorean, "FormStaStatus", {0, 44, 0}, {-11, -22, 11}},
    {kKorean, "FormApStatus", {0, 44, 0}, {-11, -22, 11}},
};

constexpr TLayoutAdjustment kAdjustments[] = {
    {kGerman, "FormStaConfig", "Label1", lcDoubleHeight, 0},
    {kGerman, "FormStaConfig", "Label1", lcWrap, 0},
    {kGerman, "FormStaConfig", "Label2", lcDoubleHeight, 0},
    {kGerman, "FormStaConfig", "Label2", lcWrap, 0},
    {kGerman, "FormStaConfig", "ListViewAvailNet", lcTop, 8},
    {kGerman, "FormStaConfig", "ButtonConfig", lcTop, 8},
    {kGerman, "FormStaConfig", "ButtonRefresh", lcTop, 8},
    {kGerman, "FormStaConfig", "ListViewPreferNet", lcTop, 8},
    {kGerman, "FormWlanProp", "LabWEPLink", lcWidth, 35},
    {kGerman, "FormWlanProp", "RadioFixedIp", lcWidth, 40},
    {kGerman, "DlgPasswd", "Label1", lcWidth, 25},

    {kFrench, "FormWlanProp", "Label27", lcLeft, -3},
    {kFrench, "FormWlanProp", "Label27", lcWidth, 10},

    {kItalian, "FormWlanProp", "RadioFixedIp", lcWidth, 20},
    {kItalian, "FormStaStatus", "Label1", lcLeft, -10},
    {kItalian, "FormStaStatus", "Label8", lcLeft, -10},
    {kItalian, "FormStaStatus", "Label2", lcLeft, -10},
    {kItalian, "FormStaStatus", "Label6", lcLeft, -10},
    {kItalian, "FormStaStatus", "Label3", lcLeft, -10},
    {kItalian, "FormStaStatus", "Label4", lcLeft, -10},

    {kRussian, "FormWlanProp", "LabWEPLink", lcWidth, 15},
    {kRussian, "FormWlanProp", "RadioFixedIp", lcWidth, 30},
    {kRussian, "FormWlanProp", "Label52", lcLeft, -10},
    {kRussian, "FormWlanProp", "Label52", lcWidth, 10},
    {kRussian, "FormWlanProp", "Label1", lcLeft, -10},
    {kRussian, "FormWlanProp", "Label1", lcWidth, 10},
    {kRussian, "FormWlanProp", "RadioButtonInfra", lcWidth, 20},
    {kRussian, "FormWlanProp", "RadioButtonAdHoc", lcLeft, 15},
    {kRussian, "FormStaStatus", "Label1", lcDoubleHeight, 0},
    {kRussian, "FormStaStatus", "Label1", lcWrap, 0},
    {kRussian, "FormStaStatus", "Label6", lcDoubleHeight, 0},
    {kRussian, "FormStaStatus", "Label6", lcWrap, 0},
    {kRussian, "FormApStatus", "Label6", lcDoubleHeight, 0},
    {kRussian, "FormApStatus", "Label6", lcWrap, 0},
    {kRussian, "DlgPasswd", "Label4", lcLeft, 20},
    {kRussian, "DlgPasswd", "MaskEditPassword", lcLeft, 20},
    {kRussian, "DlgPasswd", "MaskEditPassword", lcWidth, -20},
    {kRussian, "DlgPasswd", "Label2", lcWidth, 20},

    {kKorean, "FormStaConfig", "Label1", lcWidth, 17},
    {kKorean, "FormStaConfig", "Label1", lcLeft, -17},
    {kKorean, "FormStaConfig", "ButtonConfig", lcWidth, 22},
    {kKorean, "FormStaConfig", "ButtonConfig", lcLeft, -10},
    {kKorean, "FormStaConfig", "ButtonRefresh", lcWidth, 22},
    {kKorean, "FormStaConfig", "ButtonRefresh", lcLeft, -10},
    {kKorean, "FormStaConfig", "ListViewAvailNet", lcLeft, -8},
    {kKorean, "FormStaConfig", "Label2", lcLeft, -8},
    {kKorean, "FormStaConfig", "ListViewPreferNet", lcLeft, -8},
    {kKorean, "FormStaConfig", "ButtonAdd", lcLeft, -8},
    {kKorean, "FormStaConfig", "CheckBoxAutoConnect", lcLeft, -8},
    {kKorean, "FormStaConfig", "ButtonRemove", lcLeft, -4},

    {kSpanish, "FormStaStatus", "Label1", lcWidth, 25},
    {kSpanish, "FormStaStatus", "Label1", lcLeft, -25},
    {kSpanish, "FormStaStatus", "Label8", lcLeft, -25},
    {kSpanish, "FormStaStatus", "Label2", lcLeft, -25},
    {kSpanish, "FormStaStatus", "Label6", lcLeft, -25},
    {kSpanish, "FormStaStatus", "Label3", lcLeft, -25},
    {kSpanish, "FormStaStatus", "Label4", lcLeft, -25},
    {kSpanish, "FormWlanProp", "Label3", lcWidth, 20},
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
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
  if (languageId == kFrench) FrenchLayout = true;
  if (languageId == kItalian) ItalianLayout = true;
}
