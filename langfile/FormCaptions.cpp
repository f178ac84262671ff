#include "langfile/FormCaptions.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include "langfile/IniFile.h"

#include <algorithm>

namespace langfile {

namespace {

// Qt's own parts inside a control carry no name or one of Qt's.
bool IsNamed(const QObject& object) {
  const QString name = object.objectName();
  return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// Controls whose children are Qt's own parts (a tab bar's scroll buttons, a list's header and
// scroll bars), never components of the form.
bool IsCompound(const QObject& object) {
  return qobject_cast<const QTabBar*>(&object) != nullptr ||
         qobject_cast<const QComboBox*>(&object) != nullptr ||
         qobject_cast<const QAbstractScrollArea*>(&object) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(&object) != nullptr ||
         qobject_cast<const QLineEdit*>(&object) != nullptr;
}

class Collector {
public:
  std::vector<FormCaption> captions;

  void Walk(QObject& parent) {
    for (QObject* child : parent.children()) {
      if (skipped_.contains(child)) continue;
      if (auto* widget = qobject_cast<QWidget*>(child); widget != nullptr && widget->isWindow()) {
        // Another window keeps its own captions; a menu's items and a file dialog's title belong
        // to the form that holds them.
        if (auto* dialog = qobject_cast<QFileDialog*>(widget)) {
          if (IsNamed(*dialog)) {
            Add(dialog->objectName(), dialog->windowTitle(),
                [dialog](const QString& text) { dialog->setWindowTitle(text); });
          }
          continue;
        }
        if (qobject_cast<QMenu*>(widget) == nullptr) continue;
      }
      Take(*child);
      if (!IsCompound(*child)) Walk(*child);
    }
  }

private:
  QList<QObject*> skipped_;

  void Add(const QString& key, const QString& text, std::function<void(const QString&)> set) {
    captions.push_back({key, text, std::move(set)});
  }

  void Take(QObject& object) {
    if (auto* tabs = qobject_cast<QTabWidget*>(&object)) {
      for (int i = 0; i < tabs->count(); ++i) {
        QWidget* page = tabs->widget(i);
        if (!IsNamed(*page)) continue;
        Add(page->objectName(), tabs->tabText(i),
            [tabs, page](const QString& text) { tabs->setTabText(tabs->indexOf(page), text); });
      }
      return;
    }
    if (auto* bar = qobject_cast<QStatusBar*>(&object)) {
      const QList<QLabel*> panels = bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
      for (qsizetype i = 0; i < panels.size(); ++i) {
        QLabel* panel = panels[i];
        skipped_ << panel;
        if (!IsNamed(*bar)) continue;
        Add(QStringLiteral("%1.Panels[%2]").arg(bar->objectName()).arg(i), panel->text(),
            [panel](const QString& text) { panel->setText(text); });
      }
      return;
    }
    if (!IsNamed(object)) return;
    const QString name = object.objectName();
    if (auto* button = qobject_cast<QAbstractButton*>(&object)) {
      Add(name, button->text(), [button](const QString& text) { SetCaption(*button, text); });
    } else if (auto* label = qobject_cast<QLabel*>(&object)) {
      if (label->property(kNoCaptionProperty).toBool()) return;
      Add(name, label->text(), [label](const QString& text) { SetCaption(*label, text); });
    } else if (auto* group = qobject_cast<QGroupBox*>(&object)) {
      Add(name, group->title(), [group](const QString& text) { group->setTitle(text); });
    } else if (auto* action = qobject_cast<QAction*>(&object)) {
      Add(name, action->text(), [action](const QString& text) { action->setText(text); });
    }
  }
};

bool SpansLines(const QString& text) {
  return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

}  // namespace

// The place a label had before its first refit: the one it was drawn at.
constexpr char kDrawnPlaceProperty[] = "langfileDrawnPlace";

void FitToCaption(QLabel& label) {
  if (label.wordWrap()) return;
  if (!label.property(kDrawnPlaceProperty).isValid())
    label.setProperty(kDrawnPlaceProperty, label.geometry());
  int width = label.sizeHint().width();
  int left = label.x();
  if (label.alignment() & Qt::AlignRight) {
    // Growing to the left it stops at its parent's side; what it still lacks there it takes on
    // its right, so that a long translation is shown whole rather than cut.
    const int right = label.geometry().right() + 1;
    left = std::max(0, right - width);
    width = std::max(width, right - left);
  }
  label.setGeometry(left, label.y(), width, label.height());
}

void FitToCaption(QAbstractButton& box) {
  // The style writes the caption in the part of the control beside its indicator; the rest of
  // the control stays as wide as it is.
  QStyleOptionButton option;
  option.initFrom(&box);
  option.text = box.text();
  const QStyle::SubElement contents = qobject_cast<const QRadioButton*>(&box) != nullptr
                                          ? QStyle::SE_RadioButtonContents
                                          : QStyle::SE_CheckBoxContents;
  const int beside = box.width() - box.style()->subElementRect(contents, &option, &box).width();
  box.resize(beside + box.fontMetrics().size(Qt::TextShowMnemonic, box.text()).width(),
             box.height());
}

void WrapCaption(QLabel& label) {
  if (const QVariant drawn = label.property(kDrawnPlaceProperty); drawn.isValid()) {
    const QRect place = drawn.toRect();
    label.setGeometry(place.x(), label.y(), place.width(), label.height());
  }
  label.setWordWrap(true);
  label.setAlignment((label.alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
}

void SetCaption(QLabel& label, const QString& text) {
  label.setText(text);
  if (label.property(kAutoSizeProperty).toBool()) FitToCaption(label);
}

void SetCaption(QAbstractButton& button, const QString& text) {
  button.setText(text);
  if (button.property(kAutoSizeProperty).toBool()) FitToCaption(button);
}

std::vector<FormCaption> CaptionsOf(QWidget& form) {
  Collector collector;
  collector.Walk(form);
  return std::move(collector.captions);
}

bool AddMissingCaptions(IniFile& file, QWidget& form, const BuiltInCaptions& builtIn) {
  bool added = false;
  const QString section = form.objectName();
  for (const FormCaption& caption : CaptionsOf(form)) {
    if (file.Value(section, caption.Key).has_value()) continue;
    QString text = caption.Text;
    if (!file.Holds(text)) {
      const auto found = builtIn.constFind(caption.Key);
      if (found == builtIn.cend() || !file.Holds(*found)) continue;
      text = *found;
    }
    if (SpansLines(text)) continue;
    file.SetValue(section, caption.Key, text);
    added = true;
  }
  return added;
}

void ApplyCaptions(const IniFile& file, QWidget& form) {
  const QString section = form.objectName();
  for (const FormCaption& caption : CaptionsOf(form)) {
    if (const std::optional<QString> value = file.Value(section, caption.Key)) caption.Set(*value);
  }
}

}  // namespace langfile
