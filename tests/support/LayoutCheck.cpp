#include "tests/support/LayoutCheck.h"

#include <QAbstractItemDelegate>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGlyphRun>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTextLayout>
#include <QTreeWidget>
#include <QWidget>
#include <cstdlib>
#include <vector>

namespace testsupport {

namespace {

// Qt names the parts it makes inside its own controls this way.
bool IsInternal(const QWidget& widget) {
  return widget.objectName().startsWith(QLatin1String("qt_"));
}

// Controls whose inner parts Qt lays out itself.
bool IsComposite(const QWidget& widget) {
  return qobject_cast<const QAbstractScrollArea*>(&widget) != nullptr ||
         qobject_cast<const QComboBox*>(&widget) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr ||
         qobject_cast<const QTabBar*>(&widget) != nullptr;
}

QString NameOf(const QWidget& widget) {
  return widget.objectName().isEmpty()
             ? QStringLiteral("<unnamed %1>").arg(QLatin1String(widget.metaObject()->className()))
             : widget.objectName();
}

QString PathOf(const QWidget& widget) {
  QStringList names;
  for (const QWidget* part = &widget; part != nullptr; part = part->parentWidget()) {
    if (!IsInternal(*part)) names.prepend(NameOf(*part));
    if (part->isWindow()) break;
  }
  return names.join(QLatin1Char('/'));
}

QString Size(const QSize& size) {
  return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

QString Place(const QRect& rect) {
  return QStringLiteral("(%1, %2, %3)").arg(rect.x()).arg(rect.y()).arg(Size(rect.size()));
}

// A page that its tab control hides only until the user clicks its tab.
bool IsOfferedPage(const QWidget& widget) {
  const auto* stack = qobject_cast<const QStackedWidget*>(widget.parentWidget());
  const auto* tabs =
      stack != nullptr ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
  if (tabs == nullptr) return false;
  const int index = tabs->indexOf(&widget);
  return index >= 0 && tabs->isTabVisible(index);
}

// A stack lays out only the page it shows; every other page gets the same room once shown.
QSize RoomOf(const QWidget& parent) {
  const auto* stack = qobject_cast<const QStackedWidget*>(parent.parentWidget());
  return stack != nullptr ? stack->contentsRect().size() : parent.size();
}

class Walk {
public:
  explicit Walk(const LayoutDesign& design) : design_(design) {}

  void Parent(const QWidget& parent) {
    std::vector<const QWidget*> shown;
    for (QObject* child : parent.children()) {
      const auto* widget = qobject_cast<const QWidget*>(child);
      if (widget == nullptr || widget->isWindow()) continue;
      if (widget->isHidden() && !IsOfferedPage(*widget)) continue;
      if (!IsInternal(*widget)) {
        Control(*widget);
        shown.push_back(widget);
      }
      if (!IsComposite(*widget)) Parent(*widget);
    }
    // The pages of a stack take its room and are shown one at a time.
    if (qobject_cast<const QStackedWidget*>(&parent) != nullptr) return;
    for (const QWidget* widget : shown) Inside(*widget, parent);
    for (std::size_t a = 0; a < shown.size(); ++a)
      for (std::size_t b = a + 1; b < shown.size(); ++b) Overlap(parent, *shown[a], *shown[b]);
  }

  QStringList faults;

private:
  void Cut(const QWidget& control, const QString& text, const QSize& needs) {
    if (needs.width() <= control.width() && needs.height() <= control.height()) return;
    faults << QStringLiteral("%1 cuts \"%2\": needs %3, has %4")
                  .arg(PathOf(control), text, Size(needs), Size(control.size()));
  }

  void Control(const QWidget& control) {
    if (control.objectName().isEmpty()) faults << PathOf(control) + QStringLiteral(" has no name");
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
      Label(*label);
    } else if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
      PushButton(*button);
    } else if (qobject_cast<const QCheckBox*>(&control) != nullptr) {
      Indicated(static_cast<const QAbstractButton&>(control), QStyle::SE_CheckBoxContents);
    } else if (qobject_cast<const QRadioButton*>(&control) != nullptr) {
      Indicated(static_cast<const QAbstractButton&>(control), QStyle::SE_RadioButtonContents);
    } else if (const auto* list = qobject_cast<const QTreeWidget*>(&control)) {
      Columns(*list);
    } else if (const auto* dropDown = qobject_cast<const QComboBox*>(&control)) {
      DropDown(*dropDown);
    }
  }

  void Label(const QLabel& label) {
    // A picture has no text to cut.
    if (label.text().isEmpty()) return;
    if (!label.wordWrap()) {
      Cut(label, label.text(), label.sizeHint());
      return;
    }
    // Wrapped lines take the label's width; what they cut is height.
    Cut(label, label.text(), QSize(label.width(), label.heightForWidth(label.width())));
  }

  // What the style's own size hint asks for the caption, less the least width some styles give
  // every captioned button.
  void PushButton(const QPushButton& button) {
    if (button.text().isEmpty()) return;
    QStyleOptionButton option;
    option.initFrom(&button);
    if (button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    const QStyle& style = *button.style();
    QSize caption = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    if (!button.icon().isNull())
      caption = QSize(caption.width() + button.iconSize().width() + 4,
                      qMax(caption.height(), button.iconSize().height()));
    int margins = style.pixelMetric(QStyle::PM_ButtonMargin, &option, &button) +
                  2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
    if (button.autoDefault())
      margins += 2 * style.pixelMetric(QStyle::PM_ButtonDefaultIndicator, &option, &button);
    Cut(button, button.text(), caption + QSize(margins, margins));
  }

  // A check box or radio button writes its caption beside the indicator, in the part of the
  // control the style leaves for it.
  void Indicated(const QAbstractButton& box, QStyle::SubElement contents) {
    if (box.text().isEmpty()) return;
    QStyleOptionButton option;
    option.initFrom(&box);
    option.text = box.text();
    const QRect room = box.style()->subElementRect(contents, &option, &box);
    const QSize caption = box.fontMetrics().size(Qt::TextShowMnemonic, box.text());
    if (caption.width() <= room.width() && caption.height() <= room.height()) return;
    faults << QStringLiteral("%1 cuts \"%2\": needs %3 beside its indicator, has %4")
                  .arg(PathOf(box), box.text(), Size(caption), Size(room.size()));
  }

  void Columns(const QTreeWidget& list) {
    const QHeaderView& header = *list.header();
    for (int column = 0; column < list.columnCount(); ++column) {
      const int width = header.sectionSize(column);
      // A column the design keeps at width 0 is never seen.
      if (width == 0 || header.isSectionHidden(column)) continue;
      const auto columnCut = [&](const QString& what, const QString& text, int needs) {
        if (needs > width)
          faults << QStringLiteral("%1 column %2 cuts %3 \"%4\": needs %5, has %6")
                        .arg(PathOf(list))
                        .arg(column)
                        .arg(what, text)
                        .arg(needs)
                        .arg(width);
      };
      if (!header.isHidden()) {
        QStyleOptionHeader option;
        option.initFrom(&header);
        option.section = column;
        option.text = list.headerItem()->text(column);
        option.fontMetrics = header.fontMetrics();
        columnCut(QStringLiteral("its heading"), option.text,
                  header.style()
                      ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header)
                      .width());
      }
      for (int row = 0; row < list.topLevelItemCount(); ++row) {
        const QModelIndex index = list.model()->index(row, column);
        columnCut(QStringLiteral("row %1").arg(row), index.data().toString(),
                  CellWidthNeeded(list, index));
      }
    }
  }

  void DropDown(const QComboBox& dropDown) {
    // An edit box shows its own text and scrolls it.
    if (dropDown.isEditable()) return;
    QStyleOptionComboBox option;
    option.initFrom(&dropDown);
    option.frame = dropDown.hasFrame();
    option.subControls = QStyle::SC_All;
    const int field =
        dropDown.style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &dropDown)
            .width();
    for (int item = 0; item < dropDown.count(); ++item) {
      const QString text = dropDown.itemText(item);
      // The chosen item is written one pixel in from either side of the field.
      const int needs = dropDown.fontMetrics().horizontalAdvance(text) + 2;
      if (needs > field)
        faults << QStringLiteral("%1 cuts its item \"%2\": needs %3, has %4")
                      .arg(PathOf(dropDown), text)
                      .arg(needs)
                      .arg(field);
    }
  }

  void Inside(const QWidget& control, const QWidget& parent) {
    const QSize room = RoomOf(parent);
    if (QRect(QPoint(0, 0), room).contains(control.geometry()) ||
        design_.cropped.contains(control.objectName()))
      return;
    faults << QStringLiteral("%1 at %2 runs past its parent's %3")
                  .arg(PathOf(control), Place(control.geometry()), Size(room));
  }

  static bool Above(const QWidget& parent, const QWidget& upper, const QWidget& lower) {
    const QObjectList& stack = parent.children();
    return stack.indexOf(&upper) > stack.indexOf(&lower);
  }

  // True when the design lays `upper` on `lower` this way.
  bool Designed(const QWidget& lower, const QWidget& upper) const {
    if (design_.holders.contains(lower.objectName()) && lower.geometry().contains(upper.geometry()))
      return true;
    return design_.overlaps.contains(qMakePair(lower.objectName(), upper.objectName()));
  }

  void Overlap(const QWidget& parent, const QWidget& a, const QWidget& b) {
    const QRect common = a.geometry().intersected(b.geometry());
    if (common.isEmpty()) return;
    for (const auto& [lower, upper] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
      if (!Designed(*lower, *upper)) continue;
      if (Above(parent, *upper, *lower)) return;
      faults << QStringLiteral("%1 hides %2, which the design lays on top of it")
                    .arg(PathOf(*lower), PathOf(*upper));
      return;
    }
    faults << QStringLiteral("%1 and %2 overlap at %3").arg(PathOf(a), PathOf(b), Place(common));
  }

  const LayoutDesign& design_;
};

}  // namespace

int CellWidthNeeded(const QTreeWidget& list, const QModelIndex& index) {
  QStyleOptionViewItem option;
  option.initFrom(&list);
  option.font = list.font();
  option.fontMetrics = list.fontMetrics();
  option.decorationSize = list.iconSize();
  option.widget = &list;
  return list.itemDelegateForIndex(index)->sizeHint(option, index).width();
}

QStringList LayoutFaults(const QWidget& window, const LayoutDesign& design) {
  // Qt lays out its own parts (the pages of a tab control, the columns' room) and polishes the
  // fonts when a window shows; before that the sizes are not the ones users see.
  if (!window.isVisible())
    return {PathOf(window) + QStringLiteral(" is not shown: show it before checking its layout")};
  Walk walk(design);
  walk.Parent(window);
  return walk.faults;
}

namespace {

// The blank columns on the left and on the right of each dot, between the dot and the text of
// the box on that side, with the text given in every box; {-1, -1} where a dot does not show.
std::array<std::array<int, 2>, 3> DotGaps(const QLabel& strip,
                                          const std::array<QLineEdit*, 4>& boxes,
                                          const QString& text) {
  QWidget& parent = *strip.parentWidget();
  // Drawn as the row shows a whole address: without the box handlers' reactions to the change,
  // without a cursor or a selection.
  std::array<QString, 4> before;
  for (std::size_t b = 0; b < 4; ++b) {
    const QSignalBlocker quiet(boxes[b]);
    before[b] = boxes[b]->text();
    boxes[b]->setText(text);
    boxes[b]->setReadOnly(true);
  }
  // The boxes lie over the strip: the parent draws both, and so the dots that show between them.
  const QRect band = strip.contentsRect().translated(strip.pos());
  const QImage image = parent.grab(band).toImage();
  for (std::size_t b = 0; b < 4; ++b) {
    const QSignalBlocker quiet(boxes[b]);
    boxes[b]->setReadOnly(false);
    boxes[b]->setText(before[b]);
  }
  const auto inked = [&](int x) {
    for (int y = 0; y < image.height(); ++y) {
      if (qGray(image.pixel(x - band.left(), y)) < 128) return true;
    }
    return false;
  };
  std::array<std::array<int, 2>, 3> gaps{};
  for (std::size_t d = 0; d < 3; ++d) {
    const QRect left = boxes[d]->geometry();
    const QRect right = boxes[d + 1]->geometry();
    int dotLeft = -1, dotRight = -1;
    for (int x = left.right() + 1; x < right.left(); ++x) {
      if (!inked(x)) continue;
      if (dotLeft < 0) dotLeft = x;
      dotRight = x;
    }
    if (dotLeft < 0) {
      gaps[d] = {-1, -1};
      continue;
    }
    int textEnd = left.right();
    while (textEnd >= left.left() && !inked(textEnd)) --textEnd;
    int textStart = right.left();
    while (textStart <= right.right() && !inked(textStart)) ++textStart;
    gaps[d] = {dotLeft - textEnd - 1, textStart - dotRight - 1};
  }
  return gaps;
}

}  // namespace

QStringList OffCentreDots(const QLabel& strip, const std::array<QLineEdit*, 4>& boxes) {
  QStringList faults;
  for (const QString& text : {QStringLiteral("88"), QStringLiteral("8")}) {
    const std::array<std::array<int, 2>, 3> gaps = DotGaps(strip, boxes, text);
    for (std::size_t d = 0; d < 3; ++d) {
      const auto [left, right] = gaps[d];
      if (left >= 0 && std::abs(left - right) <= 1) continue;
      faults << QStringLiteral(
                    "%1 with \"%2\" in its boxes: dot %3 has %4 blank columns on its "
                    "left, %5 on its right")
                    .arg(strip.objectName(), text)
                    .arg(d + 1)
                    .arg(left)
                    .arg(right);
    }
  }
  return faults;
}

FacesUsed FacesDrawing(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  FacesUsed used;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    used.heads << run.rawFont().fontTable("head");
    used.names << run.rawFont().familyName();
    used.missingGlyph = used.missingGlyph || run.glyphIndexes().contains(0);
  }
  return used;
}

}  // namespace testsupport
