#include "platform/CentreWindow.h"

#include <QScreen>
#include <QShowEvent>
#include <QWidget>

namespace platform {

void CentreOnScreen(QWidget& window) {
  if (const QScreen* desktop = window.screen(); desktop != nullptr) {
    // The frame is known only once a window manager has framed the window, after its first
    // showing; the client area is known from the start, so every showing puts it at one place.
    QRect client = window.geometry();
    client.moveCenter(desktop->availableGeometry().center());
    window.setGeometry(client);
  }
}

bool CentreOnNewShowing(QWidget& window, const QShowEvent& event) {
  if (event.spontaneous()) return false;
  CentreOnScreen(window);
  return true;
}

}  // namespace platform
