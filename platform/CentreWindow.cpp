#include "platform/CentreWindow.h"

#include <QScreen>
#include <QShowEvent>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

void CentreOn(QWidget& window, const QPoint& centre) {
  // The frame is known only once a window manager has framed the window, after its first
  // showing; the client area is known from the start, so every showing puts it at one place.
  QRect client = window.geometry();
  client.moveCenter(centre);
  window.setGeometry(client);
}

}  // namespace

void CentreOnScreen(QWidget& window) {
  if (const QScreen* desktop = window.screen(); desktop != nullptr)
    CentreOn(window, desktop->availableGeometry().center());
}

bool CentreOnNewShowing(QWidget& window, const QShowEvent& event) {
  if (event.spontaneous()) return false;
  CentreOnScreen(window);
  return true;
}

void CentreOnOwner(QWidget& window, const QWidget* owner) {
  const QWidget* const form = owner != nullptr ? owner->window() : nullptr;
  const QWindow* const handle = form != nullptr ? form->windowHandle() : nullptr;
  // The native window asks the window manager's frame afresh; the widget's copy of it may
  // still be the unframed client area just after the owner was mapped.
  const QRect frame = handle != nullptr ? handle->frameGeometry() : QRect();
  const QScreen* const desktop = form != nullptr ? form->screen() : nullptr;
  // The main window waits above the screen between searches: a box there would be out of sight.
  if (form == nullptr || !form->isVisible() || desktop == nullptr ||
      !desktop->geometry().intersects(frame)) {
    CentreOnScreen(window);
    return;
  }
  CentreOn(window, frame.center());
}

}  // namespace platform
