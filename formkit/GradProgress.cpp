/*
 * Implements TGradProgress. Each setter stores a new value and repaints only when the value
 * changed. Paint draws the bevel straight onto the widget, then builds the inside (gradient,
 * background and optional percentage) in FBitmap and copies the inner rectangle out in a single
 * call. SplitColors caches the start channels and their deltas whenever the start or end colour
 * changes. ColorToQColor resolves system colours through the palette. MulDiv does the rounded
 * integer scaling behind the fill length, the gradient steps and the percentage.
 */
#include "formkit/GradProgress.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// The system's colour indexes that a form can name.
QPalette::ColorRole SystemColorRole(unsigned index) {
  // Index values that are not listed fall back to the Window role.
  switch (index) {
    case 4:
      return QPalette::Window;  // menu
    case 5:
      return QPalette::Base;  // window
    case 7:
      return QPalette::WindowText;  // menu text
    case 8:
      return QPalette::WindowText;  // window text
    case 13:
      return QPalette::Highlight;
    case 14:
      return QPalette::HighlightedText;
    case 15:
      return QPalette::Button;  // button face
    case 16:
      return QPalette::Dark;  // button shadow
    case 18:
      return QPalette::ButtonText;
    case 20:
      return QPalette::Light;  // button highlight
    case 21:
      return QPalette::Shadow;  // dark shadow
    case 22:
      return QPalette::Midlight;  // 3-D light
    case 23:
      return QPalette::ToolTipText;
    case 24:
      return QPalette::ToolTipBase;
    default:
      return QPalette::Window;
  }
}

}  // namespace

TGradProgress::TGradProgress(QWidget* parent) : QWidget(parent) {
  // The default size is 150 x 16; callers usually replace it with setGeometry.
  resize(150, 16);
  QFont f = font();
  f.setPointSize(8);
  f.setBold(false);
  f.setItalic(false);
  f.setUnderline(false);
  f.setStrikeOut(false);
  setFont(f);
  // The cached channels start at 0, so they must be split once here to match the default
  // blue-to-red colours.
  SplitColors();
  BuildTrueTypeFaceList();
}

TGradProgress::~TGradProgress() = default;

int TGradProgress::MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long num = static_cast<long long>(a) * b;
  const long long den = c;
  const long long absNum = num < 0 ? -num : num;
  const long long absDen = den < 0 ? -den : den;
  // Rounds half away from zero on absolute values before the sign is applied: MulDiv(7, 1, 2)
  // gives (7 + 1) / 2 = 4, and MulDiv(-7, 1, 2) gives -4.
  const long long q = (absNum + absDen / 2) / absDen;
  const long long result = ((num < 0) != (den < 0)) ? -q : q;
  // A result that does not fit is reported as the platform does, not cut to its low bits.
  if (result > INT_MAX || result < INT_MIN) return -1;
  return static_cast<int>(result);
}

QColor TGradProgress::ColorToQColor(TColor color) const {
  // A top byte of 0xFF selects a palette role: clBtnFace, 0xFF00000F, has index 15, which maps to
  // QPalette::Button.
  if ((color >> 24) == 0xFF) return palette().color(SystemColorRole(color & 0xFF));
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

void TGradProgress::SplitColors() {
  FStartR = static_cast<int>(FStartColor & 0xFF);
  FStartG = static_cast<int>((FStartColor >> 8) & 0xFF);
  FStartB = static_cast<int>((FStartColor >> 16) & 0xFF);
  FDeltaR = static_cast<int>(FEndColor & 0xFF) - FStartR;
  FDeltaG = static_cast<int>((FEndColor >> 8) & 0xFF) - FStartG;
  FDeltaB = static_cast<int>((FEndColor >> 16) & 0xFF) - FStartB;
}

// Rotated text needs an outline face; the list is taken once, as fonts installed later would
// not be usable by a running program anyway.
void TGradProgress::BuildTrueTypeFaceList() {
  for (const QString& family : QFontDatabase::families()) {
    // Only scalable families are kept, with each name cut to 32 characters; the sorted list's
    // first entry is the fallback face for rotated text.
    if (QFontDatabase::isScalable(family)) FTrueTypeFaces.append(family.left(32));
  }
  FTrueTypeFaces.sort(Qt::CaseInsensitive);
}

void TGradProgress::Repaint() { repaint(); }

void TGradProgress::SetStyle(TStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  Repaint();
}

void TGradProgress::SetBevelStyle(TBevelStyleExt value) {
  if (value == FBevelStyle) return;
  FBevelStyle = value;
  Repaint();
}

void TGradProgress::SetBevelWidth(int value) {
  if (value == FBevelWidth) return;
  // Accepts only widths from 1 to 10 that leave room inside the control. At the default 150 x 16,
  // 2 * value <= 12 allows at most 6. A refused width keeps the old one but still repaints.
  if (value >= 1 && value <= 10 && 2 * value <= height() - 4 && 2 * value <= width() - 4)
    FBevelWidth = static_cast<TBevelWidth>(value);
  Repaint();
}

void TGradProgress::SetStartColor(TColor value) {
  if (value == FStartColor) return;
  FStartColor = value;
  SplitColors();
  Repaint();
}

void TGradProgress::SetEndColor(TColor value) {
  if (value == FEndColor) return;
  FEndColor = value;
  SplitColors();
  Repaint();
}

void TGradProgress::SetPosition(int value) {
  // A negative position is ignored, and one above the maximum is clamped to it.
  if (value == FPosition || value < 0) return;
  FPosition = std::min(value, FMaxValue);
  // Only the inside changes, and it is painted now rather than queued, so every step of a
  // timer-driven bar reaches the screen.
  repaint(InnerRect());
}

void TGradProgress::SetMaxValue(int value) {
  if (value == FMaxValue) return;
  FMaxValue = value;
  // Lowering the maximum pulls the position down with it, so the position never exceeds the
  // maximum.
  if (FPosition > FMaxValue) FPosition = FMaxValue;
  Repaint();
}

void TGradProgress::SetStep(int value) {
  if (value == FStep) return;
  // No repaint, because Step matters only to the next Stepit.
  FStep = value;
}

void TGradProgress::SetShowPercent(bool value) {
  if (value == FShowPercent) return;
  FShowPercent = value;
  Repaint();
}

void TGradProgress::SetBackColor(TColor value) {
  if (value == FBackColor) return;
  FBackColor = value;
  Repaint();
}

void TGradProgress::SetFontColor(TColor value) {
  if (value == FFontColor) return;
  FFontColor = value;
  Repaint();
}

void TGradProgress::Stepit() { SetPosition(FPosition + FStep); }

QRect TGradProgress::InnerRect() const {
  const int w = width();
  const int h = height();
  // With no bevel there is a 1-pixel margin; otherwise the bevel width is used. At 150 x 16 with a
  // bevel of 1, the result is (1,1) to (148,14).
  if (FBevelStyle == bsNone) return QRect(QPoint(1, 1), QPoint(w - 2, h - 2));
  return QRect(QPoint(FBevelWidth, FBevelWidth), QPoint(w - FBevelWidth - 1, h - FBevelWidth - 1));
}

int TGradProgress::FillLength() const {
  // A bar without a positive maximum has nothing done.
  if (FMaxValue <= 0) return -1;
  // Scaled over the whole width or height, not the inner rectangle: position 50 of 100 on a
  // 150-pixel-wide bar gives 75.
  return MulDiv(FPosition, FStyle == gsHorizontal ? width() : height(), FMaxValue);
}

QString TGradProgress::PercentText() const {
  const int length = FStyle == gsHorizontal ? width() : height();
  // The percentage is the fill over the same full length: 75 of 150 gives 50%.
  return QString::number(MulDiv(FillLength(), 100, length)) + QLatin1Char('%');
}

void TGradProgress::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  Paint(canvas);
}

void TGradProgress::DrawBevel(QPainter& canvas) const {
  if (FBevelStyle == bsNone) return;
  const QColor shadow = palette().color(QPalette::Dark);
  const QColor highlight = palette().color(QPalette::Light);
  const QColor topLeft = FBevelStyle == bsLowered ? shadow : highlight;
  const QColor bottomRight = FBevelStyle == bsLowered ? highlight : shadow;
  const int w = width();
  const int h = height();
  for (int i = 0; i < FBevelWidth; ++i) {
    // Each ring draws its top and left edges one pixel short, so the bottom-right colour owns both
    // far corners.
    const int left = i, top = i, right = w - i, bottom = h - i;  // right and bottom excluded
    if (right - left < 1 || bottom - top < 1) break;
    canvas.fillRect(left, top, right - left - 1, 1, topLeft);
    canvas.fillRect(left, top, 1, bottom - top - 1, topLeft);
    canvas.fillRect(left, bottom - 1, right - left, 1, bottomRight);
    canvas.fillRect(right - 1, top, 1, bottom - top, bottomRight);
  }
}

void TGradProgress::Paint(QPainter& canvas) {
  DrawBevel(canvas);

  const QRect r = InnerRect();
  const int w = width();
  const int h = height();
  // rRight and rBottom are exclusive edges, one past the inner rectangle.
  const int rLeft = r.left(), rTop = r.top(), rRight = r.right() + 1, rBottom = r.bottom() + 1;
  if (rRight <= 0 || rBottom <= 0 || r.isEmpty()) return;

  // The image has the control's coordinates, so the drawing below needs no offsets.
  if (FBitmap.size() != QSize(rRight, rBottom))
    FBitmap = QImage(rRight, rBottom, QImage::Format_RGB32);
  QPainter p(&FBitmap);

  const int length = FillLength();
  // One line per pixel from 0 to length inclusive, with t rising to 255 at the end colour: with
  // length 75, i = 30 gives t = 102. A length of -1 draws no gradient.
  for (int i = 0; i <= length; ++i) {
    const int t = MulDiv(255, i, length);
    // The mask keeps each channel within 0 to 255.
    const QColor c((FStartR + MulDiv(t, FDeltaR, 255)) & 0xFF,
                   (FStartG + MulDiv(t, FDeltaG, 255)) & 0xFF,
                   (FStartB + MulDiv(t, FDeltaB, 255)) & 0xFF);
    if (FStyle == gsHorizontal)
      p.fillRect(i, rTop, 1, rBottom - rTop, c);
    else
      p.fillRect(rLeft, std::abs(i - h), rRight - rLeft, 1, c);
  }

  const QColor back = ColorToQColor(FBackColor);
  if (FStyle == gsHorizontal) {
    if (w > length) p.fillRect(QRect(QPoint(length, rTop), QPoint(w - 1, h - 1)), back);
  } else {
    // The vertical background spans from the inner top to the fill's upper edge, whichever of the
    // two lies higher.
    const int edge = std::abs(length - h);
    const int top = std::min(rTop, edge), bottom = std::max(rTop, edge);
    if (bottom > top) p.fillRect(QRect(QPoint(rLeft, top), QPoint(rRight - 1, bottom - 1)), back);
  }

  if (FShowPercent) {
    p.setFont(font());
    p.setPen(ColorToQColor(FFontColor));
    p.setBrush(Qt::NoBrush);
    if (FStyle == gsHorizontal)
      p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, PercentText());
    else
      DrawVerticalPercent(p, PercentText(), r);
  }
  p.end();

  // Only the inner rectangle is copied, to the same place, so the bevel drawn earlier stays as it
  // is.
  canvas.drawImage(r, FBitmap, r);
}

void TGradProgress::DrawVerticalPercent(QPainter& painter, const QString& text, const QRect& r) {
  QFont f = painter.font();
  const QString rememberedFace = f.family();
  // A family missing from the scalable list is replaced by the list's first entry, because the
  // text may need to be drawn rotated.
  if (!FTrueTypeFaces.isEmpty() && !FTrueTypeFaces.contains(rememberedFace, Qt::CaseInsensitive)) {
    f.setFamily(FTrueTypeFaces.first());
    painter.setFont(f);
  }

  // Measured in the screen's default font, not the bar's own.
  const QFontMetrics screen(QApplication::font());
  const int cx = screen.horizontalAdvance(text);
  const int cy = screen.height();

  // If the text is wider than the inside less 6 pixels, it is rotated to run down the bar instead
  // of across it.
  if (width() - 2 * FBevelWidth - 6 < cx) {
    // Too wide to lie across the bar: written from top to bottom.
    const int x = static_cast<int>(std::lrint((width() + cy - 3) / 2.0));
    const int y = static_cast<int>(std::lrint((height() - cx + 3) / 2.0));
    painter.save();
    painter.translate(x, y);
    // Rotated a quarter turn clockwise, so the text reads downward; it is drawn at its ascent so
    // its top lies at the translated point.
    painter.rotate(90);
    painter.drawText(0, painter.fontMetrics().ascent(), text);
    painter.restore();
  } else {
    // Text that fits across the bar goes back to the bar's own family before it is drawn.
    f.setFamily(rememberedFace);
    painter.setFont(f);
    painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text);
  }

  // The painter is left in the bar's own family whichever branch ran.
  f.setFamily(rememberedFace);
  painter.setFont(f);
}
