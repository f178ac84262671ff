#pragma once

// One simulated device: what it tells a discovery request, the settings record it answers and
// takes, its password and its restart. Every handler sees and changes one device as a whole.

#include <chrono>

#include "wireless/main/CommandCodec.h"
#include "wireless/main/Records.h"

using SimClock = std::chrono::steady_clock;

struct SimDevice {
  TDeviceInfo Info{};
  // The record an access point answers and takes; an Ethernet adapter answers StationSettings.
  // Both are kept whatever the mode, so the order of the configuration keys does not matter.
  TApSettings ApSettings{};
  TStationSettings StationSettings{};
  // What the request header must carry, all 32 bytes, for a check or a change to pass.
  TDevicePassword Password{};
  // After taking new settings the device restarts and answers nothing for this long, not even
  // a discovery request, as the real one does while it reboots.
  std::chrono::milliseconds RestartTime{3000};
  SimClock::time_point RestartEnds = SimClock::time_point::min();

  const TMacAddress& Mac() const { return Info.Mac; }
  bool IsAdapter() const { return Info.Mode == dmEthernetAdapter; }
  bool Restarting(SimClock::time_point now) const { return now < RestartEnds; }
};
