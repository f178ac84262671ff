#pragma once

// One check of a window's layout in the state a test drove it to, measured in the fonts and the
// style the window is drawn with.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTest>
#include <array>

class QFont;
class QLabel;
class QLineEdit;
class QModelIndex;
class QTreeWidget;
class QWidget;

namespace testsupport {

// What a window's design allows beyond the plain rules. Controls are named by object name.
struct LayoutDesign {
  // Controls that carry siblings drawn over them: a sibling lying wholly inside one of these and
  // above it is no overlap (pictures behind labels, shapes around lists, strips under boxes).
  QStringList holders;
  // Siblings the design lays partly over each other, the first under the second.
  QList<QPair<QString, QString>> overlaps;
  // Controls the design lets run past their parent's edges, cut there (pictures wider than
  // their window).
  QStringList cropped;
};

// Every fault of the window as it stands, one line each, naming the controls: a label, button,
// check box, radio button, list column or drop-down item that cuts its text; two shown siblings
// that overlap where the design does not lay one over the other; a control outside its parent.
// A page of a tab control counts as shown whenever its tab is, as one click shows it. The window
// must be shown: Qt lays out some parts only then.
QStringList LayoutFaults(const QWidget& window, const LayoutDesign& design = {});

// The width a cell of the list needs to show its text and picture whole, as the check measures it.
int CellWidthNeeded(const QTreeWidget& list, const QModelIndex& index);

// Each dot of a dotted address row that is not centred between the texts of its two boxes, one
// line each: with the same text in every box ("88", then "8"), the blank columns
// between the dot and the text on its left and those on its right differ by more than one, or
// the dot does not show in the gap between its boxes. The boxes' texts are put back afterwards.
QStringList OffCentreDots(const QLabel& strip, const std::array<QLineEdit*, 4>& boxes);

// The faces a text laid out on one line in a font is drawn in, one entry per run of glyphs.
struct FacesUsed {
  // Each face by its header table, which stays the same whatever language a face names itself in.
  QList<QByteArray> heads;
  // The names the faces give themselves.
  QStringList names;
  // Some character had no glyph in the face that drew it.
  bool missingGlyph = false;
};
FacesUsed FacesDrawing(const QString& text, const QFont& font);

}  // namespace testsupport

// Fails the running test with every fault found: WL_VERIFY_LAYOUT(window) or
// WL_VERIFY_LAYOUT(window, design).
#define WL_VERIFY_LAYOUT(...)                                                           \
  do {                                                                                  \
    const QStringList layoutFaults = testsupport::LayoutFaults(__VA_ARGS__);            \
    QVERIFY2(layoutFaults.isEmpty(), qPrintable(layoutFaults.join(QLatin1Char('\n')))); \
  } while (false)
