#pragma once

#include <QString>
#include <cstdint>

namespace platform {

using WindowHandle = std::uintptr_t;  // 0: none

// Top-level windows of other programs, found by class and exact title.
class WindowFinder {
public:
  virtual ~WindowFinder() = default;
  virtual WindowHandle Find(const QString& className, const QString& title) = 0;
  virtual void Close(WindowHandle window) = 0;
  virtual void RestoreAndRaise(WindowHandle window) = 0;
};

}  // namespace platform
