#pragma once

#include "platform/Clock.h"

namespace platform {

// The monotonic clock in milliseconds, cut to 32 bits so that it wraps as the old clock did.
class SteadyClock final : public Clock {
public:
  // offsetMs shifts the count, so that a test can start it just before the wrap.
  explicit SteadyClock(std::uint32_t offsetMs = 0) : offsetMs_(offsetMs) {}

  std::uint32_t NowMs() override;
  void Sleep(std::uint32_t ms) override;

private:
  std::uint32_t offsetMs_;
};

}  // namespace platform
