#include "wireless/main/WaitMs.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "platform/Clock.h"
#include "platform/Services.h"

namespace {

// Longest single rest; the clock is read again after each, so a clock that jumps (or a fake one
// in a test) never leaves the wait sleeping far past its end.
constexpr std::uint32_t kLongestRestMs = 250;

}  // namespace

void WaitMs(std::uint32_t ms, bool pump) {
  platform::Clock& clock = *platform::services().clock;
  const std::uint32_t start = clock.NowMs();
  for (;;) {
    const std::uint32_t now = clock.NowMs();
    // Unsigned difference: correct across the wrap of the 32-bit millisecond count.
    const std::uint32_t elapsed = now - start;
    if (elapsed > ms) return;
    // In 64 bits: for the longest wait, ms - elapsed + 1 would wrap to a rest of 0 and spin.
    const auto rest = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(std::uint64_t{ms} - elapsed + 1, kLongestRestMs));
    if (pump) {
      // The timer only bounds the wait for the next event; its firing is itself that event.
      QTimer bound;
      bound.setSingleShot(true);
      bound.setTimerType(Qt::PreciseTimer);
      bound.start(static_cast<int>(rest));
      QEventLoop loop;
      loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    } else {
      clock.Sleep(rest);
    }
  }
}
