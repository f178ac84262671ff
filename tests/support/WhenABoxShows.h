#pragma once

// Answers a modal message box from inside the event loop its exec() runs: arm it just before
// the call that opens the box. It looks for the box every 10 ms and gives up after the tests'
// wait (a busy machine may take seconds to open a box), so a box that never opens leaves no
// timer behind to answer a box of a later test.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "tests/support/TestWaits.h"

namespace testsupport {

inline void WhenABoxShows(std::function<void(QMessageBox&)> act, int tries = kWaitMs / 10) {
  QTimer::singleShot(10, [act = std::move(act), tries]() mutable {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      if (tries > 0) WhenABoxShows(std::move(act), tries - 1);
      return;
    }
    act(*box);
  });
}

}  // namespace testsupport
