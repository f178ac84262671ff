#include "platform/OwnedWindow.h"

#include <QDialog>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

// Xlib's macros (None, Bool, Status, ...) would clash with Qt's names: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {

void SetOwner(QWidget& window, const QWidget* owner) {
  const QWidget* const form = owner != nullptr ? owner->window() : nullptr;
  // An owner that was never shown has no native window yet to be transient for.
  if (form == nullptr || form == &window || form->windowHandle() == nullptr) return;
  window.winId();
  window.windowHandle()->setTransientParent(form->windowHandle());
}

int ExecOwnedBy(QDialog& dialog, QWidget* owner) {
  SetOwner(dialog, owner);
  const int result = dialog.exec();
  if (QWidget* const form = owner != nullptr ? owner->window() : nullptr;
      form != nullptr && form->isVisible())
    form->activateWindow();
  return result;
}

void ShowCaptionAsIs(QWidget& window) {
  if (!window.windowTitle().isEmpty()) return;
  const auto* const x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->display() == nullptr) return;
  Display* const display = x11->display();
  // Only the EWMH name carries Qt's stand-in; the old WM_NAME is already the caption itself.
  static const unsigned char kEmpty[1] = {0};
  XChangeProperty(display, static_cast<::Window>(window.winId()),
                  XInternAtom(display, "_NET_WM_NAME", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace, kEmpty, 0);
  XFlush(display);
}

}  // namespace platform
