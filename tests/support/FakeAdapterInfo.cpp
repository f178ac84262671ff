/*
 * Scripted adapter scans share one mutex and condition variable. Each scan counts itself, wakes
 * any waiter, then blocks while held. A test calls Hold, waits for a scan to be inside, looks at
 * the program, then calls Release.
 */
#include "tests/support/FakeAdapterInfo.h"

#include <chrono>

namespace testsupport {

bool FakeAdapterInfo::Adapters(std::vector<platform::Adapter>& adapters) {
  std::unique_lock lock(mutex_);
  ++calls_;
  // The count rises and waiters are woken before this scan blocks, so WaitForHeldScan can see
  // waiting_ above zero.
  ++waiting_;
  changed_.notify_all();
  changed_.wait(lock, [&] { return !held_; });
  --waiting_;
  // The list is cleared even when the scan fails, so a failed scan leaves the caller nothing.
  adapters.clear();
  if (!succeeds_) return false;
  adapters = adapters_;
  return true;
}

void FakeAdapterInfo::Set(std::vector<platform::Adapter> adapters, bool succeeds) {
  const std::lock_guard lock(mutex_);
  adapters_ = std::move(adapters);
  succeeds_ = succeeds;
}

void FakeAdapterInfo::Hold() {
  const std::lock_guard lock(mutex_);
  held_ = true;
}

void FakeAdapterInfo::Release() {
  {
    const std::lock_guard lock(mutex_);
    held_ = false;
  }
  changed_.notify_all();
}

bool FakeAdapterInfo::WaitForHeldScan(int timeoutMs) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [&] { return held_ && waiting_ > 0; });
}

int FakeAdapterInfo::Calls() const {
  const std::lock_guard lock(mutex_);
  return calls_;
}

}  // namespace testsupport
