#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "platform/WindowFinder.h"

namespace testsupport {

// Scripted top-level windows of other programs. Matches as the X11 finder does: the exact title,
// and a class equal to the window's or "TApplication", which stands for any class.
class FakeWindowFinder final : public platform::WindowFinder {
public:
  struct Window {
    platform::WindowHandle handle = 0;
    QString className;
    QString title;
  };
  struct Query {
    QString className;
    QString title;
  };

  platform::WindowHandle Find(const QString& className, const QString& title) override;
  void Close(platform::WindowHandle window) override;
  void RestoreAndRaise(platform::WindowHandle window) override;

  // Adds a window; returns its handle.
  platform::WindowHandle Add(const QString& className, const QString& title);

  std::vector<Window> windows;
  std::vector<Query> finds;
  std::vector<platform::WindowHandle> closed;
  std::vector<platform::WindowHandle> raised;
  bool removeOnClose = true;                            // a closed window is gone from the list
  std::function<void(platform::WindowHandle)> onClose;  // e.g. the other program frees its port
};

}  // namespace testsupport
