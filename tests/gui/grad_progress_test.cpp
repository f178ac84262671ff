/*
 * Tests the gradient progress bar TGradProgress: its construction defaults, its MulDiv rounding
 * helper, what each property writer stores and whether it repaints, and the pixels of rendered
 * bars. All writers are driven through the Prop enum with Get and Set, so the single writerCases
 * table covers them. A PaintCounter event filter counts the paints delivered inside a writer call.
 * Rendering tests grab the widget into an image and compare pixels with colours converted by Rgb;
 * SplashBar gives a shared 490 x 19 setup and RedBox locates red percent text.
 */
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPalette>
#include <QTest>

#include <climits>
#include <cstdlib>
#include <memory>

#include "formkit/GradProgress.h"
#include "tests/support/GuiTestMain.h"

namespace {

// Counts the paints a widget receives and remembers the area of the last one.
class PaintCounter : public QObject {
public:
  // Counts every paint since installation; lastRect holds only the most recent paint's area.
  int paints = 0;
  QRect lastRect;

protected:
  // Returns false, so the paint still reaches the bar.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      lastRect = static_cast<QPaintEvent*>(event)->rect();
    }
    return false;
  }
};

// TColor keeps red in the low byte, then green, then blue: 0x00563412 gives red 0x12, green 0x34,
// blue 0x56.
QColor Rgb(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Compares red, green and blue each within the tolerance; alpha is ignored.
bool Near(const QColor& a, const QColor& b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// The colour's hex name, used in failure messages.
QString Describe(const QColor& c) { return c.name(); }

// A horizontal 490 x 19 bar of MaxValue 8, as the splash window carries it, in plain colours.
std::unique_ptr<TGradProgress> SplashBar() {
  // Percent text is off, so the rendered pixels are gradient and background only.
  auto bar = std::make_unique<TGradProgress>();
  bar->resize(490, 19);
  bar->SetStartColor(clWhite);
  bar->SetEndColor(clNavy);
  bar->SetBackColor(0x00808080);
  bar->SetMaxValue(8);
  bar->SetShowPercent(false);
  return bar;
}

// The bounding box of pixels that are clearly red (the font colour of the text tests); the
// gradients and backgrounds used with it never are.
QRect RedBox(const QImage& image) {
  // The union of a 1 x 1 rect for every red pixel; null when there is none.
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Red must exceed both green and blue by more than 80, which white, navy and grey never do.
      if (c.red() > c.green() + 80 && c.red() > c.blue() + 80) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// pStepit is no property: Set calls Stepit and Get reads Position.
enum Prop {
  pPosition,
  pMaxValue,
  pStep,
  pBevelWidth,
  pStyle,
  pBevelStyle,
  pStartColor,
  pEndColor,
  pBackColor,
  pShowPercent,
  pStepit
};

// Reads back the property a row writes; colours and flags are returned as int for comparison with
// the table.
int Get(const TGradProgress& bar, Prop prop) {
  switch (prop) {
    case pPosition:
    case pStepit:
      return bar.Position();
    case pMaxValue:
      return bar.MaxValue();
    case pStep:
      return bar.Step();
    case pBevelWidth:
      return bar.BevelWidth();
    case pStyle:
      return bar.Style();
    case pBevelStyle:
      return bar.BevelStyle();
    case pStartColor:
      return static_cast<int>(bar.StartColor());
    case pEndColor:
      return static_cast<int>(bar.EndColor());
    case pBackColor:
      return static_cast<int>(bar.BackColor());
    case pShowPercent:
      return bar.ShowPercent();
  }
  // Only reached for a value outside the enum.
  return 0;
}

// Casts the table's int into each writer's own type.
void Set(TGradProgress& bar, Prop prop, int value) {
  switch (prop) {
    case pPosition:
      bar.SetPosition(value);
      break;
    case pMaxValue:
      bar.SetMaxValue(value);
      break;
    case pStep:
      bar.SetStep(value);
      break;
    case pBevelWidth:
      bar.SetBevelWidth(value);
      break;
    case pStyle:
      bar.SetStyle(static_cast<TStyle>(value));
      break;
    case pBevelStyle:
      bar.SetBevelStyle(static_cast<TBevelStyleExt>(value));
      break;
    case pStartColor:
      bar.SetStartColor(static_cast<TColor>(value));
      break;
    case pEndColor:
      bar.SetEndColor(static_cast<TColor>(value));
      break;
    case pBackColor:
      bar.SetBackColor(static_cast<TColor>(value));
      break;
    case pShowPercent:
      bar.SetShowPercent(value != 0);
      break;
    case pStepit:
      bar.Stepit();
      break;
  }
}

// InnerPaint expects one paint of InnerRect, WholePaint one paint of the whole widget.
enum PaintKind { NoPaint, InnerPaint, WholePaint };

struct WriterCase {
  const char* name;
  // The bar's size, which decides which bevel widths fit.
  int width, height;
  // State set before the writer runs.
  int maxValue, position, step;
  Prop prop;
  int value;
  // The read-back value; for rows that ignore their value this is the value already held.
  int expectValue;  // the property read back (Position for Stepit)
  int expectPosition;
  PaintKind paint;
};

// Worked rows: Position 9 under MaxValue 8 stores 8; MaxValue 4 under Position 6 lowers Position
// to 4; Stepit from 7 by 3 stops at 8. A refused BevelWidth keeps 1 yet still repaints the whole
// bar.
const WriterCase writerCases[] = {
    {"Position equal is ignored", 150, 16, 8, 0, 1, pPosition, 0, 0, 0, NoPaint},
    {"Position below 0 is ignored", 150, 16, 8, 3, 1, pPosition, -1, 3, 3, NoPaint},
    {"Position stored, inside painted at once", 150, 16, 8, 3, 1, pPosition, 5, 5, 5, InnerPaint},
    {"Position above MaxValue stores MaxValue", 150, 16, 8, 3, 1, pPosition, 9, 8, 8, InnerPaint},
    {"MaxValue below Position lowers it", 150, 16, 8, 6, 1, pMaxValue, 4, 4, 4, WholePaint},
    {"MaxValue raised keeps Position", 150, 16, 8, 6, 1, pMaxValue, 20, 20, 6, WholePaint},
    {"MaxValue equal is ignored", 150, 16, 8, 6, 1, pMaxValue, 8, 8, 6, NoPaint},
    {"Step stored without paint", 150, 16, 8, 3, 1, pStep, 0, 0, 3, NoPaint},
    {"Step equal is ignored", 150, 16, 8, 3, 1, pStep, 1, 1, 3, NoPaint},
    {"BevelWidth 6 fits 150 x 16", 150, 16, 8, 3, 1, pBevelWidth, 6, 6, 3, WholePaint},
    {"BevelWidth 10 on 16 high refused, still paints", 150, 16, 8, 3, 1, pBevelWidth, 10, 1, 3,
     WholePaint},
    {"BevelWidth 7 on 16 high refused", 150, 16, 8, 3, 1, pBevelWidth, 7, 1, 3, WholePaint},
    {"BevelWidth 6 on 15 wide refused", 15, 100, 8, 3, 1, pBevelWidth, 6, 1, 3, WholePaint},
    {"BevelWidth 11 out of range refused", 100, 100, 8, 3, 1, pBevelWidth, 11, 1, 3, WholePaint},
    {"BevelWidth equal is ignored", 150, 16, 8, 3, 1, pBevelWidth, 1, 1, 3, NoPaint},
    {"Style vertical", 150, 16, 8, 3, 1, pStyle, gsVertical, gsVertical, 3, WholePaint},
    {"Style equal is ignored", 150, 16, 8, 3, 1, pStyle, gsHorizontal, gsHorizontal, 3, NoPaint},
    {"BevelStyle raised", 150, 16, 8, 3, 1, pBevelStyle, bsRaised, bsRaised, 3, WholePaint},
    {"BevelStyle equal is ignored", 150, 16, 8, 3, 1, pBevelStyle, bsLowered, bsLowered, 3,
     NoPaint},
    {"StartColor new", 150, 16, 8, 3, 1, pStartColor, 0x00123456, 0x00123456, 3, WholePaint},
    {"StartColor equal is ignored", 150, 16, 8, 3, 1, pStartColor, static_cast<int>(clBlue),
     static_cast<int>(clBlue), 3, NoPaint},
    {"EndColor new", 150, 16, 8, 3, 1, pEndColor, 0x00654321, 0x00654321, 3, WholePaint},
    {"EndColor equal is ignored", 150, 16, 8, 3, 1, pEndColor, static_cast<int>(clRed),
     static_cast<int>(clRed), 3, NoPaint},
    {"BackColor new", 150, 16, 8, 3, 1, pBackColor, 0x00808080, 0x00808080, 3, WholePaint},
    {"BackColor equal is ignored", 150, 16, 8, 3, 1, pBackColor, static_cast<int>(clBtnFace),
     static_cast<int>(clBtnFace), 3, NoPaint},
    {"ShowPercent off", 150, 16, 8, 3, 1, pShowPercent, 0, 0, 3, WholePaint},
    {"ShowPercent equal is ignored", 150, 16, 8, 3, 1, pShowPercent, 1, 1, 3, NoPaint},
    {"Stepit with Step 0 changes nothing", 150, 16, 8, 3, 0, pStepit, 0, 3, 3, NoPaint},
    {"Stepit adds Step", 150, 16, 8, 3, 2, pStepit, 0, 5, 5, InnerPaint},
    {"Stepit past MaxValue stops at it", 150, 16, 8, 7, 3, pStepit, 0, 8, 8, InnerPaint},
};

}  // namespace

// Each _data slot feeds rows to its paired slot; every test builds its own bar.
class GradProgressTest : public QObject {
  Q_OBJECT

private slots:
  void constructionDefaults();
  void mulDiv_data();
  void mulDiv();
  void writers_data();
  void writers();
  void emptyBarIsBackColor_data();
  void emptyBarIsBackColor();
  void fullBarRunsStartToEnd();
  void quarterBarReachesEndColorAtItsEnd();
  void verticalBarFillsUpward();
  void percentTextInTheMiddle();
  void verticalPercentRotatedWhenNarrow();
  void bevels_data();
  void bevels();
};

void GradProgressTest::constructionDefaults() {
  TGradProgress bar;
  QCOMPARE(bar.size(), QSize(150, 16));
  QCOMPARE(bar.Style(), gsHorizontal);
  QCOMPARE(bar.BevelStyle(), bsLowered);
  QCOMPARE(int(bar.BevelWidth()), 1);
  QCOMPARE(bar.StartColor(), clBlue);
  QCOMPARE(bar.EndColor(), clRed);
  QCOMPARE(bar.BackColor(), clBtnFace);
  QCOMPARE(bar.Position(), 0);
  QCOMPARE(bar.MaxValue(), 100);
  QCOMPARE(bar.Step(), 1);
  QCOMPARE(bar.ShowPercent(), true);
  QCOMPARE(bar.font().pointSize(), 8);
  QCOMPARE(bar.FontColor(), clWhite);
}

// MulDiv gives a*b/c rounded half away from zero, without overflowing in between:
// INT_MAX*1000/1000 is INT_MAX. A zero divisor or a result outside int returns -1, as does 3*1/-2
// after rounding -1.5 to -2.
void GradProgressTest::mulDiv_data() {
  QTest::addColumn<int>("a");
  QTest::addColumn<int>("b");
  QTest::addColumn<int>("c");
  QTest::addColumn<int>("expected");
  QTest::newRow("exact") << 4 << 490 << 8 << 245;
  QTest::newRow("half rounds up") << 2 << 490 << 8 << 123;
  QTest::newRow("negative half rounds down") << -2 << 490 << 8 << -123;
  QTest::newRow("negative divisor") << 3 << 1 << -2 << -2;
  QTest::newRow("below half") << 1 << 1 << 3 << 0;
  QTest::newRow("above half") << 255 << 1 << 490 << 1;
  QTest::newRow("divide by zero") << 5 << 7 << 0 << -1;
  QTest::newRow("no overflow") << INT_MAX << 1000 << 1000 << INT_MAX;
  QTest::newRow("result too large") << INT_MAX << 2 << 1 << -1;
  QTest::newRow("result too small") << INT_MIN << 3 << 2 << -1;
  QTest::newRow("smallest result fits") << INT_MIN << 1 << 1 << INT_MIN;
}

void GradProgressTest::mulDiv() {
  QFETCH(int, a);
  QFETCH(int, b);
  QFETCH(int, c);
  QFETCH(int, expected);
  QCOMPARE(TGradProgress::MulDiv(a, b, c), expected);
}

void GradProgressTest::writers_data() {
  QTest::addColumn<int>("row");
  for (std::size_t i = 0; i < std::size(writerCases); ++i)
    QTest::newRow(writerCases[i].name) << int(i);
}

void GradProgressTest::writers() {
  QFETCH(int, row);
  const WriterCase& c = writerCases[row];
  TGradProgress bar;
  bar.resize(c.width, c.height);
  bar.SetMaxValue(c.maxValue);
  bar.SetPosition(c.position);
  bar.SetStep(c.step);
  bar.show();
  // Waiting for exposure makes later repaints actually deliver paint events.
  QVERIFY(QTest::qWaitForWindowExposed(&bar, testsupport::kWaitMs));
  // Pending paints from setup are flushed before the counter is installed.
  QCoreApplication::processEvents();

  PaintCounter counter;
  bar.installEventFilter(&counter);
  Set(bar, c.prop, c.value);
  // No event processing in between: every paint must have happened inside the writer.
  const int paints = counter.paints;
  const QRect painted = counter.lastRect;

  QCOMPARE(Get(bar, c.prop), c.expectValue);
  QCOMPARE(bar.Position(), c.expectPosition);
  switch (c.paint) {
    case NoPaint:
      QCOMPARE(paints, 0);
      break;
    case InnerPaint:
      QCOMPARE(paints, 1);
      // A position change repaints only the area inside the bevel.
      QCOMPARE(painted, bar.InnerRect());
      break;
    case WholePaint:
      QCOMPARE(paints, 1);
      QCOMPARE(painted, bar.rect());
      break;
  }
  // A writer that ignores its value leaves nothing queued either.
  QCoreApplication::processEvents();
  // NoPaint rows must also have queued no later paint.
  if (c.paint == NoPaint) QCOMPARE(counter.paints, 0);
}

void GradProgressTest::emptyBarIsBackColor_data() {
  QTest::addColumn<uint>("back");
  QTest::newRow("plain colour") << uint(0x00563412);
  QTest::newRow("button face") << uint(clBtnFace);
}

void GradProgressTest::emptyBarIsBackColor() {
  QFETCH(uint, back);
  auto bar = SplashBar();
  bar->SetBackColor(back);
  // clBtnFace resolves to the palette's Button colour; plain colours convert through Rgb.
  const QColor expected = back == clBtnFace ? bar->palette().color(QPalette::Button) : Rgb(back);
  const QImage image = bar->grab().toImage();
  const QRect r = bar->InnerRect();
  // 490 x 19 less the default one-pixel bevel on each side.
  QCOMPARE(r, QRect(1, 1, 488, 17));
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      QVERIFY2(image.pixelColor(x, y) == expected, qPrintable(QString("(%1,%2)").arg(x).arg(y)));
}

void GradProgressTest::fullBarRunsStartToEnd() {
  auto bar = SplashBar();
  bar->SetPosition(8);
  const QImage image = bar->grab().toImage();
  const QRect r = bar->InnerRect();
  // Row 9 is the middle of the 19-pixel height.
  const QColor first = image.pixelColor(r.left(), 9);
  const QColor last = image.pixelColor(r.right(), 9);
  QVERIFY2(Near(first, Rgb(clWhite), 3), qPrintable(Describe(first)));
  QVERIFY2(Near(last, Rgb(clNavy), 3), qPrintable(Describe(last)));
  // Every column is one colour from top to bottom, and the run only darkens.
  int previousRed = 256;
  for (int x = r.left(); x <= r.right(); ++x) {
    const QColor top = image.pixelColor(x, r.top());
    // At full position no inner column shows the back colour.
    QVERIFY(top != Rgb(0x00808080));
    for (int y = r.top(); y <= r.bottom(); ++y) QCOMPARE(image.pixelColor(x, y), top);
    QVERIFY(top.red() <= previousRed);
    previousRed = top.red();
  }
}

void GradProgressTest::quarterBarReachesEndColorAtItsEnd() {
  auto bar = SplashBar();
  bar->SetPosition(2);
  // 2 x 490 / 8 = 122.5, which rounds away from zero.
  QCOMPARE(bar->FillLength(), 123);
  const QImage image = bar->grab().toImage();
  const QRect r = bar->InnerRect();
  const QColor first = image.pixelColor(r.left(), 9);
  // Column 122 is the last filled column and already has the end colour; from 123 to the inner
  // right edge the back colour shows.
  const QColor end = image.pixelColor(122, 9);
  QVERIFY2(Near(first, Rgb(clWhite), 3), qPrintable(Describe(first)));
  QVERIFY2(Near(end, Rgb(clNavy), 3), qPrintable(Describe(end)));
  for (int x = 123; x <= r.right(); ++x) QCOMPARE(image.pixelColor(x, 9), Rgb(0x00808080));
}

void GradProgressTest::verticalBarFillsUpward() {
  TGradProgress bar;
  bar.resize(20, 100);
  bar.SetStyle(gsVertical);
  bar.SetStartColor(clWhite);
  bar.SetEndColor(clNavy);
  bar.SetBackColor(0x00808080);
  bar.SetMaxValue(8);
  bar.SetShowPercent(false);
  bar.SetPosition(4);
  // 4 x 100 / 8 = 50.
  QCOMPARE(bar.FillLength(), 50);
  const QImage image = bar.grab().toImage();
  // Rows above the fill show the back colour, so the fill grows from the bottom.
  for (int y = 1; y < 50; ++y) QCOMPARE(image.pixelColor(10, y), Rgb(0x00808080));
  // Row 50, the topmost filled row, has the end colour: the gradient runs from white at the bottom
  // to navy at the top.
  QCOMPARE(image.pixelColor(10, 50), Rgb(clNavy));
  // The lowest row inside the bevel is the gradient's third line: two steps of 255 / 50 in.
  const QColor bottom = image.pixelColor(10, 98);
  QVERIFY2(Near(bottom, Rgb(clWhite), 12), qPrintable(Describe(bottom)));
  QVERIFY(bottom != Rgb(0x00808080));
}

void GradProgressTest::percentTextInTheMiddle() {
  auto bar = SplashBar();
  // A red font lets RedBox find the text against the white-to-navy fill and grey background.
  bar->SetFontColor(clRed);
  bar->SetPosition(4);
  QCOMPARE(bar->FillLength(), 245);
  // With percent text off, nothing red is drawn.
  QVERIFY(RedBox(bar->grab().toImage()).isNull());

  bar->SetShowPercent(true);
  QCOMPARE(bar->PercentText(), QStringLiteral("50%"));
  const QRect box = RedBox(bar->grab().toImage());
  QVERIFY(!box.isNull());
  // At 50% the bar's middle and the fill's end both lie at x 245.
  QVERIFY2(std::abs(box.center().x() - 245) <= 6, qPrintable(QString::number(box.center().x())));
  QVERIFY2(std::abs(box.center().y() - 9) <= 3, qPrintable(QString::number(box.center().y())));
  // Horizontal text is wider than it is tall.
  QVERIFY(box.width() > box.height());

  bar->SetPosition(8);
  QCOMPARE(bar->PercentText(), QStringLiteral("100%"));
  // "100%" draws wider than "50%".
  QVERIFY(RedBox(bar->grab().toImage()).width() > box.width());
}

void GradProgressTest::verticalPercentRotatedWhenNarrow() {
  for (const int width : {20, 120}) {
    TGradProgress bar;
    bar.resize(width, 200);
    bar.SetStyle(gsVertical);
    bar.SetStartColor(clWhite);
    bar.SetEndColor(clNavy);
    bar.SetBackColor(0x00808080);
    bar.SetFontColor(clRed);
    bar.SetMaxValue(8);
    bar.SetPosition(8);
    QCOMPARE(bar.PercentText(), QStringLiteral("100%"));
    const QRect box = RedBox(bar.grab().toImage());
    QVERIFY(!box.isNull());
    // The width less 2 and less 6 is compared with the advance of "100%" in the application font;
    // only the 20-wide bar counts as narrow.
    const bool narrow =
        width - 2 - 6 < QFontMetrics(QApplication::font()).horizontalAdvance("100%");
    QCOMPARE(narrow, width == 20);
    if (narrow) {
      // Narrow bars draw the text rotated, so its box is taller than wide and centred at height
      // 100.
      QVERIFY2(box.height() > box.width(),
               qPrintable(QString("%1x%2").arg(box.width()).arg(box.height())));
      QVERIFY(std::abs(box.center().y() - 100) <= 8);
    } else {
      QVERIFY(box.width() > box.height());
    }
    QVERIFY(std::abs(box.center().x() - width / 2) <= 6);
  }
}

void GradProgressTest::bevels_data() {
  QTest::addColumn<int>("style");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("x");
  // Roles are palette entries; a bevel pixel must match the palette colour exactly.
  QTest::addColumn<int>("role");  // -1: the bar's fill
  QTest::newRow("lowered: left is shadow") << int(bsLowered) << 2 << 0 << int(QPalette::Dark);
  QTest::newRow("lowered: second ring too") << int(bsLowered) << 2 << 1 << int(QPalette::Dark);
  QTest::newRow("lowered: fill inside") << int(bsLowered) << 2 << 2 << -1;
  QTest::newRow("lowered: right is light") << int(bsLowered) << 2 << 149 << int(QPalette::Light);
  QTest::newRow("raised: left is light") << int(bsRaised) << 1 << 0 << int(QPalette::Light);
  QTest::newRow("raised: right is shadow") << int(bsRaised) << 1 << 149 << int(QPalette::Dark);
  // With no bevel, the fill starts at x 1 and ends at x 148 whatever BevelWidth holds.
  QTest::newRow("none: fill from 1 whatever the width") << int(bsNone) << 3 << 1 << -1;
  QTest::newRow("none: fill to width - 2") << int(bsNone) << 3 << 148 << -1;
}

void GradProgressTest::bevels() {
  QFETCH(int, style);
  QFETCH(int, width);
  QFETCH(int, x);
  QFETCH(int, role);
  TGradProgress bar;
  bar.resize(150, 16);
  bar.SetBevelWidth(width);
  bar.SetBevelStyle(static_cast<TBevelStyleExt>(style));
  // Start and end are the same green, so any fill pixel is pure green whatever its place in the
  // gradient.
  bar.SetStartColor(0x0000FF00);
  bar.SetEndColor(0x0000FF00);
  bar.SetShowPercent(false);
  bar.SetMaxValue(8);
  bar.SetPosition(8);
  QCOMPARE(int(bar.BevelWidth()), width);
  const QColor expected =
      role < 0 ? QColor(0, 255, 0) : bar.palette().color(static_cast<QPalette::ColorRole>(role));
  // Row 8 is mid-height, away from the top and bottom bevel edges.
  QCOMPARE(bar.grab().toImage().pixelColor(x, 8).rgb(), expected.rgb());
}

WL_GUI_TEST_MAIN(GradProgressTest)
#include "grad_progress_test.moc"
