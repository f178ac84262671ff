#include "tools/devsim/DeviceSimulator.h"

#include <algorithm>
#include <cstring>
#include <utility>

DeviceSimulator::DeviceSimulator(std::vector<SimDevice> devices) : devices_(std::move(devices)) {}

SimAnswer DeviceSimulator::Respond(const std::uint8_t* data, std::size_t length,
                                   SimClock::time_point now) {
  SimAnswer answer;
  // Shorter than a request's magic, command and sequence number: not a request at all.
  if (length < 8) return answer;
  TCommandPacket request{};
  std::memcpy(request.Bytes.data(), data, std::min(length, request.Bytes.size()));
  TPacketHeader header{};
  std::memcpy(&header, request.Bytes.data(), sizeof header);
  // Replies of other devices and anything foreign on the port are not ours to answer.
  if (header.Magic != kPacketMagic || header.Direction != kDirectionRequest) return answer;
  const CommandEntry* entry = CommandTable::Find(header.Command);
  if (entry == nullptr) return answer;
  for (SimDevice& device : devices_) {
    if (entry->Addressed && header.Mac != device.Mac()) continue;
    if (device.Restarting(now)) continue;
    entry->Handler(device, request, now, answer);
  }
  return answer;
}
