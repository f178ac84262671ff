#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "platform/MessageBoxes.h"

namespace testsupport {

// Records every box and answers from a script; an unscripted box gets the first button's answer.
class FakeMessageBoxes final : public platform::MessageBoxes {
public:
  struct Box {
    QWidget* owner = nullptr;
    QString text;
    QString caption;
    platform::MsgIcon icon = platform::MsgIcon::None;
    platform::MsgButtons buttons = platform::MsgButtons::Ok;
    bool plain = false;  // shown through ShowMessage
  };

  platform::MsgResult Show(QWidget* owner, const QString& text, const QString& caption,
                           platform::MsgIcon icon, platform::MsgButtons buttons) override;
  void ShowMessage(const QString& text) override;

  void Answer(platform::MsgResult result) { answers.push_back(result); }

  std::vector<Box> boxes;
  std::deque<platform::MsgResult> answers;
  // Runs while a box is up, before it is answered: for looking at what stands behind it, or for
  // running the event loop the box would run.
  std::function<void()> whileShown;
};

}  // namespace testsupport
