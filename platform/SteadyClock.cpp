/*
 * Reads the steady clock in milliseconds, shifted by the offset, and sleeps.
 */
#include "platform/SteadyClock.h"

#include <chrono>
#include <thread>

namespace platform {

std::uint32_t SteadyClock::NowMs() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  // The sum is cut to its low 32 bits: an offset of 0xFFFFFFFF plus 2 ms gives 1.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms.count()) + offsetMs_);
}

void SteadyClock::Sleep(std::uint32_t ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
