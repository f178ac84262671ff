#pragma once

#include <QWidget>

namespace platform {

// What a running copy does when another start asks for it: its window back from the task bar,
// on top and active.
inline void RaiseWindow(QWidget* window) {
  if (window == nullptr) return;
  if (window->isMinimized()) window->showNormal();
  window->raise();
  window->activateWindow();
}

}  // namespace platform
