/*
 * Keeps a test's list of windows and records every find, close and raise; Find returns the first
 * match in list order, or 0.
 */
#include "tests/support/FakeWindowFinder.h"

#include <algorithm>

namespace testsupport {

platform::WindowHandle FakeWindowFinder::Find(const QString& className, const QString& title) {
  finds.push_back(Query{className, title});
  for (const Window& w : windows) {
    if (w.title == title && (className == u"TApplication" || className == w.className)) {
      return w.handle;
    }
  }
  return 0;
}

void FakeWindowFinder::Close(platform::WindowHandle window) {
  closed.push_back(window);
  if (removeOnClose) {
    // Removed before onClose runs, so the callback sees the list without it.
    std::erase_if(windows, [&](const Window& w) { return w.handle == window; });
  }
  if (onClose) onClose(window);
}

void FakeWindowFinder::RestoreAndRaise(platform::WindowHandle window) { raised.push_back(window); }

platform::WindowHandle FakeWindowFinder::Add(const QString& className, const QString& title) {
  // One past the largest handle present: an empty list gives 0x1000, then 0x1001.
  platform::WindowHandle handle = 0x1000;
  for (const Window& w : windows) handle = std::max(handle, w.handle + 1);
  windows.push_back(Window{handle, className, title});
  return handle;
}

}  // namespace testsupport
