/*
 * Each box is recorded before whileShown runs, so the hook finds it in boxes. Scripted answers are
 * used first in, first out.
 */
#include "tests/support/FakeMessageBoxes.h"

namespace testsupport {

platform::MsgResult FakeMessageBoxes::Show(QWidget* owner, const QString& text,
                                           const QString& caption, platform::MsgIcon icon,
                                           platform::MsgButtons buttons) {
  boxes.push_back({owner, text, caption, icon, buttons, false});
  if (whileShown) whileShown();
  if (!answers.empty()) {
    const auto result = answers.front();
    answers.pop_front();
    return result;
  }
  // With no script left, Ok and OkCancel give Ok, and any other button set gives Yes.
  return buttons == platform::MsgButtons::Ok || buttons == platform::MsgButtons::OkCancel
             ? platform::MsgResult::Ok
             : platform::MsgResult::Yes;
}

void FakeMessageBoxes::ShowMessage(const QString& text) {
  // ShowMessage has no result, so it never takes a scripted answer.
  boxes.push_back(
      {nullptr, text, QString(), platform::MsgIcon::None, platform::MsgButtons::Ok, true});
  if (whileShown) whileShown();
}

}  // namespace testsupport
