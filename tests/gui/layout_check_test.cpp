// The layout check itself, on small windows made to hold one fault each (or none).

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "formkit/FormControls.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/LayoutCheck.h"

namespace {

using formcontrols::Captioned;
using formcontrols::Placed;

// Builds a two-column tree at (10, 10, 300 x 100) with one row. Column 0 is `width` wide, headed
// `heading` and holding `text`. Column 1 is set to width 0, so its long text is never in view. The
// width-200 case expects no fault, so a column of width 0 is not expected to count as cutting its
// text.
QTreeWidget* List(QWidget* parent, int width, const QString& heading, const QString& text) {
  auto* list = Placed<QTreeWidget>(parent, "List", QRect(10, 10, 300, 100));
  list->setColumnCount(2);
  list->setHeaderLabels({heading, QStringLiteral("Unseen")});
  // Without this the last section would stretch to fill the view, and column 1 would not stay at
  // width 0.
  list->header()->setStretchLastSection(false);
  // The header keeps sections at or above this minimum, so it must be 0 before setColumnWidth(1,
  // 0) can take effect.
  list->header()->setMinimumSectionSize(0);
  list->setColumnWidth(0, width);
  list->setColumnWidth(1, 0);
  new QTreeWidgetItem(list, {text, QStringLiteral("never shown in a column of width 0")});
  return list;
}

// A tab control of two pages, the first one showing; the second, returned, has its tab offered
// or hidden.
QWidget* SecondPage(QWidget* parent, bool offered) {
  auto* pages = Placed<QTabWidget>(parent, "Pages", QRect(0, 0, 400, 300));
  QWidget* page = nullptr;
  // The loop leaves `page` at the last page added, "Second". The first page added stays current,
  // so the returned page is not the one showing.
  for (const char* name : {"First", "Second"}) {
    page = new QWidget;
    page->setObjectName(QLatin1String(name));
    pages->addTab(page, QLatin1String(name));
  }
  // Hiding tab 1 leaves the page inside the tab widget but never offered; the last case expects
  // its faults to go unreported.
  pages->setTabVisible(1, offered);
  return page;
}

// One window to build and check. Going by the cases, the design's first list names frames, its
// second names pairs allowed to overlap, and its third names controls allowed to run past their
// parent.
struct Case {
  const char* name;
  std::function<void(QWidget*)> build;
  testsupport::LayoutDesign design;
  // The one fault expected, as a part of its line; empty for a window without faults.
  QString fault;
};

}  // namespace

class LayoutCheckTest : public QObject {
  Q_OBJECT

private slots:
  void eachFaultIsFoundAndNamed();
  void aWindowNotShownIsNotMeasured();
};

// Each case gets a fresh window, and its faults are compared with the expected one. A case passes
// only with no faults when `fault` is empty, or with exactly one fault containing `fault`.
void LayoutCheckTest::eachFaultIsFoundAndNamed() {
  // This caption is wider than the narrow controls below, so each of them cuts it.
  const QString text = QStringLiteral("Automatic Generation");
  const std::vector<Case> cases = {
      {"controls with room to spare",
       [&](QWidget* w) {
         Captioned<QLabel>(w, "Roomy", text, QRect(10, 10, 200, 20));
         Captioned<QPushButton>(w, "Left", QStringLiteral("&OK"), QRect(10, 40, 75, 25));
         Captioned<QPushButton>(w, "Right", QStringLiteral("&Cancel"), QRect(85, 40, 75, 25));
       },
       {},
       QString()},
      {"cut label",
       [&](QWidget* w) { Captioned<QLabel>(w, "Cut", text, QRect(10, 10, 40, 20)); },
       {},
       QStringLiteral("Window/Cut cuts \"Automatic Generation\"")},
      {"label one pixel short",
       [&](QWidget* w) {
         QLabel* label = Captioned<QLabel>(w, "Short", text, QRect(10, 10, 200, 20));
         // One pixel under the label's own size hint must already count as cut, so the check is
         // exact to the pixel.
         label->resize(label->sizeHint().width() - 1, 20);
       },
       {},
       QStringLiteral("Window/Short cuts")},
      {"wrapped label too low",
       [&](QWidget* w) {
         // The doubled text wraps onto several lines at 80 px, which a height of 14 cannot hold.
         Captioned<QLabel>(w, "Wrapped", text + QLatin1Char(' ') + text, QRect(10, 10, 80, 14))
             ->setWordWrap(true);
       },
       {},
       QStringLiteral("Window/Wrapped cuts")},
      {"overlapping buttons",
       [&](QWidget* w) {
         Captioned<QPushButton>(w, "First", QStringLiteral("&OK"), QRect(10, 10, 75, 25));
         // First spans x 10..84 and Second starts at 80, so they share x 80..84. That is the
         // reported (80, 10, 5 x 25).
         Captioned<QPushButton>(w, "Second", QStringLiteral("&Cancel"), QRect(80, 10, 75, 25));
       },
       {},
       QStringLiteral("Window/First and Window/Second overlap at (80, 10, 5 x 25)")},
      {"overlap of a hidden control",
       [&](QWidget* w) {
         Captioned<QPushButton>(w, "First", QStringLiteral("&OK"), QRect(10, 10, 75, 25));
         // The same overlap with Second hidden must not be reported: hidden controls are left out.
         Captioned<QPushButton>(w, "Second", QStringLiteral("&Cancel"), QRect(80, 10, 75, 25))
             ->hide();
       },
       {},
       QString()},
      {"button cuts its caption",
       [&](QWidget* w) { Captioned<QPushButton>(w, "Narrow", text, QRect(10, 10, 60, 25)); },
       {},
       QStringLiteral("Window/Narrow cuts \"Automatic Generation\"")},
      {"check box cuts its caption",
       [&](QWidget* w) { Placed<QCheckBox>(w, "Check", QRect(10, 10, 90, 18))->setText(text); },
       {},
       QStringLiteral("Window/Check cuts")},
      {"radio button cuts its caption",
       [&](QWidget* w) { Placed<QRadioButton>(w, "Radio", QRect(10, 10, 90, 18))->setText(text); },
       {},
       QStringLiteral("Window/Radio cuts")},
      {"list column cuts a row",
       [&](QWidget* w) { List(w, 90, QStringLiteral("Mode"), text); },
       {},
       QStringLiteral("Window/List column 0 cuts row 0 \"Automatic Generation\"")},
      {"list column cuts its heading",
       [&](QWidget* w) { List(w, 40, text, QStringLiteral("x")); },
       {},
       QStringLiteral("Window/List column 0 cuts its heading")},
      {"list columns that hold their texts",
       [&](QWidget* w) { List(w, 200, QStringLiteral("Mode"), text); },
       {},
       QString()},
      {"drop-down list cuts an item",
       [&](QWidget* w) {
         // Only the long item is named; "Auto" fits in 80 px, so exactly one fault is expected.
         Placed<QComboBox>(w, "Choice", QRect(10, 10, 80, 21))
             ->addItems({QStringLiteral("Auto"), text});
       },
       {},
       QStringLiteral("Window/Choice cuts its item \"Automatic Generation\"")},
      {"control outside its parent",
       [&](QWidget* w) {
         // 380 + 75 = 455 runs past the 400-wide window.
         Captioned<QPushButton>(w, "Outside", QStringLiteral("&OK"), QRect(380, 10, 75, 25));
       },
       {},
       QStringLiteral("Window/Outside at (380, 10, 75 x 25) runs past its parent's 400 x 300")},
      {"picture cut at the edge by design",
       [&](QWidget* w) { Placed<QLabel>(w, "Picture", QRect(-100, 0, 500, 300)); },
       {{}, {}, {"Picture"}},
       QString()},
      {"unnamed control",
       [&](QWidget* w) { new QPushButton(QStringLiteral("&OK"), w); },
       {},
       QStringLiteral("Window/<unnamed QPushButton> has no name")},
      {"label inside the frame drawn under it",
       [&](QWidget* w) {
         Placed<QFrame>(w, "Frame", QRect(10, 10, 300, 100));
         // The frame is created first, so the later label stacks above it and stays visible inside
         // it.
         Captioned<QLabel>(w, "Inside", text, QRect(20, 20, 200, 20));
       },
       {{"Frame"}, {}, {}},
       QString()},
      {"frame drawn over the label it holds",
       [&](QWidget* w) {
         Captioned<QLabel>(w, "Inside", text, QRect(20, 20, 200, 20));
         // Here the frame is created after the label, so it stacks on top and hides it.
         Placed<QFrame>(w, "Frame", QRect(10, 10, 300, 100));
       },
       {{"Frame"}, {}, {}},
       QStringLiteral("Window/Frame hides Window/Inside")},
      {"label half out of the frame that holds it",
       [&](QWidget* w) {
         Placed<QFrame>(w, "Frame", QRect(10, 10, 300, 100));
         // The label spans y 100..119, but the frame ends at y 109, so the label crosses the
         // frame's bottom edge.
         Captioned<QLabel>(w, "Across", text, QRect(20, 100, 200, 20));
       },
       {{"Frame"}, {}, {}},
       QStringLiteral("Window/Frame and Window/Across overlap")},
      {"designed pair laid over each other",
       [&](QWidget* w) {
         Placed<QFrame>(w, "Group", QRect(10, 20, 300, 100));
         // The check box spans y 10..27 and the group starts at y 20. They overlap, but the design
         // lists them as a pair.
         Placed<QCheckBox>(w, "Switch", QRect(20, 10, 150, 18))->setText(QStringLiteral("Use it"));
       },
       {{}, {{"Group", "Switch"}}, {}},
       QString()},
      {"cut label on a page not shown yet",
       [&](QWidget* w) {
         // The second page is offered but not current, yet its label is still checked; the fault
         // names it by its full path.
         Captioned<QLabel>(SecondPage(w, true), "Cut", text, QRect(10, 10, 40, 20));
       },
       {},
       QStringLiteral("Window/Pages/Second/Cut cuts")},
      {"cut label on a page whose tab is hidden",
       [&](QWidget* w) {
         Captioned<QLabel>(SecondPage(w, false), "Cut", text, QRect(10, 10, 40, 20));
       },
       {},
       QString()},
  };
  for (const Case& c : cases) {
    // Each case builds into a fresh window, so controls from one case never meet another's.
    QWidget window;
    window.setObjectName(QStringLiteral("Window"));
    // The tab control and the "400 x 300" in the outside-parent fault both depend on this size.
    window.setFixedSize(400, 300);
    c.build(&window);
    window.show();
    // LayoutFaults refuses a window that is not shown, as the second test checks, so the test
    // waits until the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&window, testsupport::kWaitMs));
    const QStringList faults = testsupport::LayoutFaults(window, c.design);
    // All faults are joined into the failure message, so an unexpected extra fault is visible.
    const QString seen = faults.join(QLatin1Char('\n'));
    if (c.fault.isEmpty()) {
      QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(c.name, seen)));
    } else {
      QVERIFY2(faults.size() == 1 && faults.front().contains(c.fault),
               qPrintable(QStringLiteral("%1: %2").arg(c.name, seen)));
    }
  }
}

// The label is never shown, so only the single refusal is expected, with no fault about the label
// itself.
void LayoutCheckTest::aWindowNotShownIsNotMeasured() {
  QWidget window;
  window.setObjectName(QStringLiteral("Window"));
  Captioned<QLabel>(&window, "Roomy", QStringLiteral("OK"), QRect(10, 10, 200, 20));
  QCOMPARE(testsupport::LayoutFaults(window),
           QStringList{QStringLiteral("Window is not shown: show it before checking its layout")});
}

WL_GUI_TEST_MAIN(LayoutCheckTest)
#include "layout_check_test.moc"
