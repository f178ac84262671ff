#pragma once

class QDialog;
class QWidget;

namespace platform {

// Runs the dialog modally as its owner's window: a window manager keeps it with its owner (it
// offers no way to hide it on its own), and when it closes the keyboard focus goes back to the
// owner, where an X server without a window manager would leave it with no window at all.
// Returns the dialog's result.
int ExecOwnedBy(QDialog& dialog, QWidget* owner);

// Makes the window's native window transient for its owner's, once both have one.
void SetOwner(QWidget& window, const QWidget* owner);

// Gives the window manager the window's caption as it stands, an empty one too: Qt would put the
// application's name in place of an empty caption.
void ShowCaptionAsIs(QWidget& window);

}  // namespace platform
