/*
 * Sizes and paints the label's text with Qt::TextShowMnemonic, so the letter after "&" is
 * underlined and the "&" itself is neither drawn nor counted in the width; the size hint adds the
 * contents margins.
 */
#include "setup/MnemonicLabel.h"

#include <QPainter>

namespace setup {

QSize MnemonicLabel::sizeHint() const {
  const QMargins m = contentsMargins();
  return fontMetrics().size(Qt::TextShowMnemonic, text()) +
         QSize(m.left() + m.right(), m.top() + m.bottom());
}

void MnemonicLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(contentsRect(), int(alignment()) | Qt::TextShowMnemonic, text());
}

}  // namespace setup
