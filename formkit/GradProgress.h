#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>

// A colour as the forms store it: 0x00BBGGRR for a plain colour; a top byte of 0xFF marks a
// system colour whose low byte is the system's colour index.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clNavy = 0x00800000;
inline constexpr TColor clBlue = 0x00FF0000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clBtnFace = 0xFF00000F;

enum TStyle : std::uint8_t { gsVertical = 0, gsHorizontal = 1 };
enum TBevelStyleExt : std::uint8_t { bsLowered = 0, bsRaised = 1, bsNone = 2 };
// 1 to 10; a width outside that range is refused like one that does not fit.
using TBevelWidth = std::uint8_t;

// The program's own progress bar: the done part of its length is a gradient from StartColor
// to EndColor, the rest BackColor, inside a bevel, optionally with the percentage written on it.
// Everything inside the bevel is drawn into an off-screen image and reaches the screen in one
// copy, and a new Position paints at once, so a bar stepped from a timer never flickers.
class TGradProgress : public QWidget {
  Q_OBJECT

public:
  explicit TGradProgress(QWidget* parent = nullptr);
  ~TGradProgress() override;

  TStyle Style() const { return FStyle; }
  void SetStyle(TStyle value);
  TBevelStyleExt BevelStyle() const { return FBevelStyle; }
  void SetBevelStyle(TBevelStyleExt value);
  TBevelWidth BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int value);
  TColor StartColor() const { return FStartColor; }
  void SetStartColor(TColor value);
  TColor EndColor() const { return FEndColor; }
  void SetEndColor(TColor value);
  int Position() const { return FPosition; }
  void SetPosition(int value);
  int MaxValue() const { return FMaxValue; }
  void SetMaxValue(int value);
  int Step() const { return FStep; }
  void SetStep(int value);
  bool ShowPercent() const { return FShowPercent; }
  void SetShowPercent(bool value);
  TColor BackColor() const { return FBackColor; }
  void SetBackColor(TColor value);
  // The colour of the control's font, in which the percentage is written.
  TColor FontColor() const { return FFontColor; }
  void SetFontColor(TColor value);

  void Stepit();

  // a * b / c without overflow, rounded to the nearest integer with halves away from zero;
  // -1 when c is 0 or the result does not fit in an int.
  static int MulDiv(int a, int b, int c);

  // The colour a TColor stands for on this widget (system colours through its palette).
  QColor ColorToQColor(TColor color) const;

  // The length of the filled part, measured over the whole control.
  int FillLength() const;
  // The percentage text the bar writes when ShowPercent is set.
  QString PercentText() const;

  // The rectangle inside the bevel, in the control's coordinates.
  QRect InnerRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void Paint(QPainter& canvas);
  void DrawBevel(QPainter& canvas) const;
  void DrawVerticalPercent(QPainter& painter, const QString& text, const QRect& r);
  void SplitColors();
  void BuildTrueTypeFaceList();
  void Repaint();

  QImage FBitmap;
  int FStartR = 0, FStartG = 0, FStartB = 0;
  int FDeltaR = 0, FDeltaG = 0, FDeltaB = 0;
  TBevelStyleExt FBevelStyle = bsLowered;
  TBevelWidth FBevelWidth = 1;
  TColor FStartColor = clBlue;
  TColor FEndColor = clRed;
  TColor FBackColor = clBtnFace;
  TColor FFontColor = clWhite;
  int FPosition = 0;
  int FMaxValue = 100;
  int FStep = 1;
  bool FShowPercent = true;
  TStyle FStyle = gsHorizontal;
  QStringList FTrueTypeFaces;
};
