#pragma once

// One simulated device: what it tells a discovery request. Commands that read or change
// settings keep their state here as well, so every handler sees one device as a whole.

#include "wireless/main/Records.h"

struct SimDevice {
  TDeviceInfo Info{};

  const TMacAddress& Mac() const { return Info.Mac; }
};
