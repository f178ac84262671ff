/*
 * Draws each row's picture: after the base style options are filled in, the index stored under
 * kImageIndexRole picks a pixmap from the image list. The delegate holds only a reference to that
 * list, so it must outlive the delegate. An index that is missing or out of range leaves the row
 * without a picture.
 */
#include "wireless/config/NetworkImageDelegate.h"

#include <QIcon>

NetworkImageDelegate::NetworkImageDelegate(const TImageList& images, QObject* parent)
    : QStyledItemDelegate(parent), images_(images) {}

void NetworkImageDelegate::initStyleOption(QStyleOptionViewItem* option,
                                           const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  bool known = false;
  const int image = index.data(kImageIndexRole).toInt(&known);
  if (!known || image < 0 || image >= static_cast<int>(images_.size())) return;
  option->icon = QIcon(images_[static_cast<std::size_t>(image)]);
  option->decorationSize = images_[static_cast<std::size_t>(image)].size();
  option->features |= QStyleOptionViewItem::HasDecoration;
}
