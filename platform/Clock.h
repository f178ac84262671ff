#pragma once

#include <cstdint>

namespace platform {

class Clock {
public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; wraps as a 32-bit count does.
  virtual std::uint32_t NowMs() = 0;
  // Lets the calling thread rest until about ms milliseconds have passed or events arrive.
  virtual void Sleep(std::uint32_t ms) = 0;
};

}  // namespace platform
