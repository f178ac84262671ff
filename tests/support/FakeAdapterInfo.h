#pragma once

#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/AdapterInfo.h"

namespace testsupport {

// Answers every scan with the scripted adapters. A test can hold scans inside Adapters() to
// look at the program while one is running. Adapters() may run on any thread.
class FakeAdapterInfo final : public platform::AdapterInfo {
public:
  bool Adapters(std::vector<platform::Adapter>& adapters) override;

  // The script; set before a scan starts.
  void Set(std::vector<platform::Adapter> adapters, bool succeeds = true);
  // While held, Adapters() waits inside until Release().
  void Hold();
  void Release();
  // Blocks until some scan is waiting inside Adapters() while held, or timeoutMs passed.
  bool WaitForHeldScan(int timeoutMs);

  int Calls() const;

private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<platform::Adapter> adapters_;
  bool succeeds_ = true;
  bool held_ = false;
  int waiting_ = 0;
  int calls_ = 0;
};

}  // namespace testsupport
