// The yardstick of the start-up benchmark: the least a Qt Widgets program with text does before
// its first window is on the screen: one label, in the face the program's windows use.

#include <QApplication>
#include <QLabel>

#include "platform/DesignFonts.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  platform::MapDesignFonts();
  QLabel window(QStringLiteral("Wavelorn"));
  window.resize(432, 413);
  window.show();
  return QApplication::exec();
}
