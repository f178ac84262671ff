#include "tools/devsim/CommandTable.h"

#include <array>
#include <cstring>

namespace {

constexpr std::array<CommandEntry, 1> kCommands{{
    {cmdDiscovery, false, &CommandTable::HandleDiscovery},
}};

}  // namespace

const CommandEntry* CommandTable::Find(std::uint8_t code) {
  for (const CommandEntry& entry : kCommands)
    if (entry.Code == code) return &entry;
  return nullptr;
}

TCommandPacket CommandTable::ReplyTo(const SimDevice& device, const TCommandPacket& request) {
  TCommandPacket reply{};
  TPacketHeader header{};
  std::memcpy(&header, request.Bytes.data(), sizeof header);
  header.Magic = kPacketMagic;
  header.Direction = kDirectionReply;
  header.Status = 0;
  header.Mac = device.Mac();
  std::memcpy(reply.Bytes.data(), &header, sizeof header);
  return reply;
}

void CommandTable::HandleDiscovery(SimDevice& device, const TCommandPacket& request,
                                   std::vector<TCommandPacket>& replies) {
  TCommandPacket reply = ReplyTo(device, request);
  // The device description overlays the header's MAC field: it starts at byte 8.
  std::memcpy(reply.Bytes.data() + kDeviceInfoOffset, &device.Info, sizeof device.Info);
  replies.push_back(reply);
}
