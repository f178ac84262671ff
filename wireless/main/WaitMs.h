#pragma once

#include <cstdint>

// Waits until more than ms milliseconds have passed on the platform clock. With pump the calling
// thread goes on handling its events meanwhile, which is how a reply handed over by the reply
// thread still gets dispatched while a window waits for it. Either way the thread rests between
// checks instead of spinning.
void WaitMs(std::uint32_t ms, bool pump);
