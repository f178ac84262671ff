#pragma once

#include <QString>
#include <functional>

namespace platform {

class SingleInstance {
public:
  virtual ~SingleInstance() = default;
  // True when a copy with this title runs; it has then been asked to restore and raise itself.
  virtual bool RaiseRunningCopy(const QString& title) = 0;
  // Makes this process the copy that later starts find; onRaise runs on the UI thread.
  virtual void Register(const QString& title, std::function<void()> onRaise) = 0;
};

}  // namespace platform
