#pragma once

// One simulated device: what it tells a discovery request, the settings record it answers and
// takes, its password and its restart; as an Ethernet adapter also the networks it sees, the
// profiles it stores and its association. Every handler sees and changes one device as a whole.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "wireless/main/proto/CommandCodec.h"
#include "wireless/main/proto/Records.h"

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

  // The networks an adapter's site survey reports, in this order; at most kMaxNetworks, the
  // most a survey's count byte can say.
  std::vector<TSiteSurveyEntry> Networks;
  // The adapter's profile memory: its stored profiles are the first ProfileTotal (of
  // StationSettings) slots. A chunk of an upload writes its slots, the commit says how many
  // count; a slot that nothing filled is all zero. At most kMaxProfiles, the most that count
  // byte can say.
  std::vector<TStationSettings> Profiles;
  // The program sends every set-profiles request several times; only the first copy is taken.
  std::uint32_t LastProfileSequence = 0;
  // After a commit the adapter reports the association this long later, when one of its
  // profiles names a visible network.
  std::chrono::milliseconds AssociateTime{3000};
  SimClock::time_point AssociatedFrom = SimClock::time_point::max();

  static constexpr std::size_t kMaxNetworks = 255;
  static constexpr std::size_t kMaxProfiles = 255;

  const TMacAddress& Mac() const { return Info.Mac; }
  bool IsAdapter() const { return Info.Mode == dmEthernetAdapter; }
  bool Restarting(SimClock::time_point now) const { return now < RestartEnds; }
  std::size_t StoredProfiles() const { return StationSettings.ProfileTotal; }
};
