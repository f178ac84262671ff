#pragma once

#include <QString>

class QWidget;

namespace platform {

enum class MsgIcon { None, Warning, Error, Question, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

// The caption the old system gave a box that brought none of its own.
inline const QString kSystemCaption = QStringLiteral("Error");

class MessageBoxes {
public:
  virtual ~MessageBoxes() = default;

  // A message box owned by a window, with the caption as given (SystemCaption where the box has
  // none of its own).
  virtual MsgResult Show(QWidget* owner, const QString& text, const QString& caption, MsgIcon icon,
                         MsgButtons buttons) = 0;

  // The plain message dialog: the application title as caption, an OK button, no icon.
  virtual void ShowMessage(const QString& text) = 0;
};

}  // namespace platform
