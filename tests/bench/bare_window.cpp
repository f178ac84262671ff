// The yardstick of the start-up benchmark: the least a Qt Widgets program does before its
// first window is on the screen.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(432, 413);
  window.show();
  return QApplication::exec();
}
