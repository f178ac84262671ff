#pragma once

// The devices of one process and the dispatch of a received datagram to them. No I/O and no
// clock of its own: the caller receives, says when, and sends what Respond returns to the
// datagram's sender.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/devsim/CommandTable.h"
#include "tools/devsim/SimDevice.h"

class DeviceSimulator {
public:
  explicit DeviceSimulator(std::vector<SimDevice> devices);

  // The answers of every device to one datagram received at `now`, in the order of the
  // devices. Datagrams that are not requests, are shorter than 8 bytes (magic, command and
  // sequence number), or carry an unknown command get none, and so does every request while
  // its device restarts; a datagram shorter than a packet reads as if padded with zeros.
  SimAnswer Respond(const std::uint8_t* data, std::size_t length, SimClock::time_point now);

  const std::vector<SimDevice>& Devices() const { return devices_; }

private:
  std::vector<SimDevice> devices_;
};
