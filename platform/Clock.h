#pragma once

#include <cstdint>

namespace platform {

class Clock {
public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; wraps as a 32-bit count does.
  virtual std::uint32_t NowMs() = 0;
  // Lets the calling thread rest for about ms milliseconds, without using the processor.
  virtual void Sleep(std::uint32_t ms) = 0;
};

}  // namespace platform
