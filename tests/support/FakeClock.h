#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include "platform/Clock.h"

namespace testsupport {

// A clock that moves only when told to or when slept on; start it near 0xFFFFFFFF to cross the
// wrap. Each NowMs() may also advance it by a fixed step, so that a loop reading only the clock
// still gets somewhere. onSleep runs after each Sleep (a test can deliver events there).
class FakeClock final : public platform::Clock {
public:
  explicit FakeClock(std::uint32_t startMs = 0, std::uint32_t stepPerReadMs = 0)
      : now_(startMs), step_(stepPerReadMs) {}

  std::uint32_t NowMs() override { return now_.fetch_add(step_); }
  void Sleep(std::uint32_t ms) override {
    sleeps.push_back(ms);
    now_ += ms;  // wraps as the 32-bit count does
    if (onSleep) onSleep(ms);
  }

  void Set(std::uint32_t ms) { now_ = ms; }
  std::uint32_t Peek() const { return now_; }

  std::vector<std::uint32_t> sleeps;
  std::function<void(std::uint32_t)> onSleep;

private:
  std::atomic<std::uint32_t> now_;
  std::uint32_t step_;
};

}  // namespace testsupport
