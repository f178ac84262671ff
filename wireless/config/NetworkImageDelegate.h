#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>
#include <array>

// A network row keeps the index of its small picture (ImageListAvailNet: 4 x network type +
// 2 x secured + 1) under this role, so that the picture can be drawn from it.
inline constexpr int kImageIndexRole = Qt::UserRole;

// Draws each row of a network list with the small picture whose index the row keeps under
// kImageIndexRole, taken from the window's image list; a row without a valid index has none.
class NetworkImageDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  using TImageList = std::array<QPixmap, 8>;

  NetworkImageDelegate(const TImageList& images, QObject* parent);

  // Public so that a test can see the picture a row is drawn with.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
  const TImageList& images_;
};
