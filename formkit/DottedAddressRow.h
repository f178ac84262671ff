#pragma once

#include <QRect>
#include <QString>
#include <array>

class OctetEdit;
class QLabel;
class QWidget;

namespace formcontrols {

// The boxes of an address row follow each other at this pitch; a dot shows in each gap.
inline constexpr int kOctetPitch = 36;

// Four octet boxes laid over a framed strip whose dots show between them, so that the whole
// reads as one dotted address field.
struct DottedAddressRow {
  QLabel* strip;
  std::array<OctetEdit*, 4> boxes;
};

// How a window draws its rows: the strip's frame (a QFrame shape and shadow) and its width, and
// the first box's place inside the frame; the other boxes follow at kOctetPitch, the last one
// lastBoxWidth wide.
struct DottedRowLook {
  int frameStyle;
  int border;
  QRect firstBox;
  int lastBoxWidth;
};

// The strip is made first, so that the boxes lie over it; it starts with the dots of the
// resolution the windows were drawn at.
DottedAddressRow DottedRow(QWidget* parent, const QString& stripName,
                           const std::array<QString, 4>& boxNames, const QRect& place,
                           const DottedRowLook& look);

// The strip's dots for the screen's resolution: three groups of eleven blanks and a dot up to 119
// pixels per inch, of ten from 120 on. The blanks were counted for the fonts the windows were
// drawn with; other fonts have other widths, so the blanks and the dots are spaced until each dot
// is centred between the digits of its two boxes.
void ShowDots(QLabel* strip, const std::array<OctetEdit*, 4>& boxes, int pixelsPerInch);

}  // namespace formcontrols
