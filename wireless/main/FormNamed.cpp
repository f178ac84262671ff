/*
 * Looks a window up by object name among the application's parentless top-level widgets.
 */
#include "wireless/main/FormNamed.h"

#include <QApplication>
#include <QWidget>

QWidget* FormNamed(const char* name) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->parentWidget() == nullptr && window->objectName() == QLatin1String(name))
      return window;
  }
  return nullptr;
}
