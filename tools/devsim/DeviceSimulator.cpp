#include "tools/devsim/DeviceSimulator.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "tools/devsim/CommandTable.h"

DeviceSimulator::DeviceSimulator(std::vector<SimDevice> devices) : devices_(std::move(devices)) {}

std::vector<TCommandPacket> DeviceSimulator::Respond(const std::uint8_t* data, std::size_t length) {
  std::vector<TCommandPacket> replies;
  // Shorter than a request's magic, command and sequence number: not a request at all.
  if (length < 8) return replies;
  TCommandPacket request{};
  std::memcpy(request.Bytes.data(), data, std::min(length, request.Bytes.size()));
  TPacketHeader header{};
  std::memcpy(&header, request.Bytes.data(), sizeof header);
  // Replies of other devices and anything foreign on the port are not ours to answer.
  if (header.Magic != kPacketMagic || header.Direction != kDirectionRequest) return replies;
  const CommandEntry* entry = CommandTable::Find(header.Command);
  if (entry == nullptr) return replies;
  for (SimDevice& device : devices_) {
    if (entry->Addressed && header.Mac != device.Mac()) continue;
    entry->Handler(device, request, replies);
  }
  return replies;
}
