/*
 * Message boxes shown as Qt dialogs, modal to their owner window and centred on it.
 */
#pragma once

#include "platform/MessageBoxes.h"

namespace platform {

class QtMessageBoxes final : public MessageBoxes {
public:
  MsgResult Show(QWidget* owner, const QString& text, const QString& caption, MsgIcon icon,
                 MsgButtons buttons) override;
  void ShowMessage(const QString& text) override;
};

}  // namespace platform
