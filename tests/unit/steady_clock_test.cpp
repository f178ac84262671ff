/*
 * Tests a millisecond clock whose count is a wrapping 32-bit value: it must track
 * std::chrono::steady_clock, keep unsigned differences right across the wrap, and sleep by
 * blocking rather than busy-waiting.
 */
#include "platform/SteadyClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace {

using platform::SteadyClock;

// std::clock measures processor time used by this process, so a blocking sleep adds almost
// nothing.
double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Starts the clock the given number of milliseconds before the 32-bit count wraps.
SteadyClock ClockBeforeWrap(std::uint32_t msBeforeWrap) {
  const std::uint32_t now = SteadyClock().NowMs();
  // With 40, the new clock reads about 0xFFFFFFD8, which the wrap test checks lies above
  // 0xFFFFFF00.
  return SteadyClock(static_cast<std::uint32_t>(0u - msBeforeWrap - now));
}

TEST(SteadyClock, FollowsTheMonotonicClockInMilliseconds) {
  SteadyClock clock;
  const auto start = std::chrono::steady_clock::now();
  const std::uint32_t first = clock.NowMs();
  clock.Sleep(120);
  const std::uint32_t elapsed = clock.NowMs() - first;
  const auto real = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  EXPECT_GE(elapsed, 119u);
  // The allowance of 1 covers millisecond rounding between the two clocks.
  EXPECT_LE(elapsed, static_cast<std::uint32_t>(real.count()) + 1);
}

TEST(SteadyClock, WrapsAsA32BitCountAndTheDifferenceStaysRight) {
  SteadyClock clock = ClockBeforeWrap(40);
  const std::uint32_t start = clock.NowMs();
  EXPECT_GT(start, 0xFFFFFF00u);
  clock.Sleep(100);
  const std::uint32_t now = clock.NowMs();
  EXPECT_LT(now, start) << "the count went past 0xFFFFFFFF";
  // Unsigned subtraction wraps modulo 2^32: start 0xFFFFFFD8 and now 0x3C give 0x64, that is 100.
  EXPECT_GE(static_cast<std::uint32_t>(now - start), 100u);
  // A difference taken wrongly across the wrap is off by billions.
  EXPECT_LT(static_cast<std::uint32_t>(now - start), 60000u);
}

TEST(SteadyClock, SleepRestsWithoutSpinning) {
  SteadyClock clock;
  const double cpuBefore = CpuSeconds();
  const std::uint32_t start = clock.NowMs();
  clock.Sleep(300);
  EXPECT_GE(clock.NowMs() - start, 299u);
  EXPECT_LT(CpuSeconds() - cpuBefore, 0.1);
}

}  // namespace
