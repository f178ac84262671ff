#pragma once

// Ctrl+Tab and Ctrl+Shift+Tab pressed where the focus is, as the desktop delivers them: the
// pages they show one after the other.

#include <QApplication>
#include <QList>
#include <QTabWidget>
#include <QtTest>

namespace testsupport {

inline QList<QWidget*> PagesTurnedTo(const QTabWidget& pages, int presses, bool back) {
  QList<QWidget*> shown;
  for (int i = 0; i < presses; ++i) {
    QWidget* const focus = QApplication::focusWidget();
    if (focus == nullptr) break;
    // Shift+Tab reaches the program as Backtab.
    if (back)
      QTest::keyClick(focus, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    else
      QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
    shown << pages.currentWidget();
  }
  return shown;
}

}  // namespace testsupport
