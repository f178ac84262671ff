#include "formkit/DottedAddressRow.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QStyle>

#include "formkit/FormControls.h"
#include "formkit/OctetEdit.h"

namespace formcontrols {

namespace {

QString Dots(int pixelsPerInch) {
  const QString group =
      QString(pixelsPerInch >= 120 ? 10 : 11, QLatin1Char(' ')) + QLatin1Char('.');
  return group + group + group;
}

}  // namespace

DottedAddressRow DottedRow(QWidget* parent, const QString& stripName,
                           const std::array<QString, 4>& boxNames, const QRect& place,
                           const DottedRowLook& look) {
  DottedAddressRow row{new QLabel(parent), {}};
  row.strip->setObjectName(stripName);
  row.strip->setTextFormat(Qt::PlainText);
  row.strip->setFrameStyle(look.frameStyle);
  row.strip->setLineWidth(look.border);
  row.strip->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  row.strip->setIndent(0);
  row.strip->setMargin(0);
  row.strip->setText(Dots(kDesignPixelsPerInch));
  row.strip->setGeometry(place);
  const QPoint inside = place.topLeft() + QPoint(look.border, look.border);
  for (int i = 0; i < 4; ++i) {
    row.boxes[i] = new OctetEdit(parent, boxNames[i]);
    row.boxes[i]->setGeometry(
        inside.x() + look.firstBox.x() + i * kOctetPitch, inside.y() + look.firstBox.y(),
        i < 3 ? look.firstBox.width() : look.lastBoxWidth, look.firstBox.height());
  }
  return row;
}

void ShowDots(QLabel* strip, const std::array<OctetEdit*, 4>& boxes, int pixelsPerInch) {
  const QString dots = Dots(pixelsPerInch);
  const qsizetype blanks = dots.indexOf(QLatin1Char('.'));
  QFont font = strip->font();
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  font.setWordSpacing(0);
  const QFontMetricsF natural(font);
  const qreal blank = natural.horizontalAdvance(QLatin1Char(' '));
  const qreal dot = natural.horizontalAdvance(QLatin1Char('.'));
  // The strip and its boxes share a parent.
  const qreal textLeft = strip->x() + strip->contentsRect().left();
  // A box centres its text together with the room it keeps for the cursor after it: its digits
  // stand left of its middle by half the cursor's width, and so does each dot between two boxes.
  const qreal textShift =
      boxes[0]->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, boxes[0]) / 2.0;
  std::array<qreal, 3> between{};
  for (std::size_t i = 0; i < 3; ++i) {
    const QRectF left = boxes[i]->geometry(), right = boxes[i + 1]->geometry();
    between[i] = (left.center().x() + right.center().x()) / 2 - textShift;
  }
  // The dots follow at one pitch; where the boxes are not all alike, the pitch that comes
  // closest to every dot's place.
  const qreal pitch = (between[2] - between[0]) / 2;
  const qreal first = (between[0] + between[1] + between[2]) / 3 - pitch;
  // Letter spacing widens every character, word spacing each run of blanks once. The run before
  // the first dot brings its centre to its place; the letter spacing makes each run and its dot
  // span one pitch, which brings every later dot to its place.
  const qreal run = first - textLeft - dot / 2;
  const qreal letterSpacing = pitch - run - dot;
  font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  font.setWordSpacing(run - static_cast<qreal>(blanks) * (blank + letterSpacing));
  strip->setFont(font);
  strip->setText(dots);
}

}  // namespace formcontrols
