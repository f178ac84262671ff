#pragma once

#include <QLabel>

namespace setup {

// A label that underlines the letter after "&" as the form's labels do, without taking that
// letter as a shortcut of its own: the menu's keys all go through its key handler, whatever
// letter a language file's caption underlines.
class MnemonicLabel final : public QLabel {
  Q_OBJECT
public:
  using QLabel::QLabel;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace setup
