#include "tools/devsim/CommandTable.h"

#include <array>
#include <cstring>

namespace {

// The site survey and the profile commands of an Ethernet adapter are not played yet; a device
// ignores them as it ignores every code that it does not know.
constexpr std::array<CommandEntry, 4> kCommands{{
    {cmdDiscovery, false, &CommandTable::HandleDiscovery},
    {cmdGetSettings, true, &CommandTable::HandleGetSettings},
    {cmdSetSettings, true, &CommandTable::HandleSetSettings},
    {cmdCheckPassword, true, &CommandTable::HandleCheckPassword},
}};

// The whole field counts: a password followed by anything but zeros is not the password.
bool PasswordMatches(const SimDevice& device, const TCommandPacket& request) {
  return std::memcmp(request.Bytes.data() + kPasswordOffset, device.Password.data(),
                     device.Password.size()) == 0;
}

}  // namespace

const CommandEntry* CommandTable::Find(std::uint8_t code) {
  for (const CommandEntry& entry : kCommands)
    if (entry.Code == code) return &entry;
  return nullptr;
}

TCommandPacket CommandTable::ReplyTo(const SimDevice& device, const TCommandPacket& request,
                                     std::uint8_t status) {
  TCommandPacket reply{};
  TPacketHeader header{};
  std::memcpy(&header, request.Bytes.data(), sizeof header);
  header.Magic = kPacketMagic;
  header.Direction = kDirectionReply;
  header.Status = status;
  header.Mac = device.Mac();
  std::memcpy(reply.Bytes.data(), &header, sizeof header);
  return reply;
}

void CommandTable::HandleDiscovery(SimDevice& device, const TCommandPacket& request,
                                   SimClock::time_point, SimAnswer& answer) {
  TCommandPacket reply = ReplyTo(device, request, kStatusSuccess);
  // The device description overlays the header's MAC field: it starts at byte 8.
  std::memcpy(reply.Bytes.data() + kDeviceInfoOffset, &device.Info, sizeof device.Info);
  answer.Replies.push_back(reply);
}

void CommandTable::HandleGetSettings(SimDevice& device, const TCommandPacket& request,
                                     SimClock::time_point, SimAnswer& answer) {
  // The device sends the record of what it is, whatever kind was asked for: telling a reply of
  // the other kind from the awaited one is the program's part.
  TSettingsPayload payload{};
  payload.Count = 1;
  if (device.IsAdapter()) {
    payload.SetKind(skStation);
    std::memcpy(payload.Record.data(), &device.StationSettings, payload.Record.size());
  } else {
    payload.SetKind(skAccessPoint);
    std::memcpy(payload.Record.data(), &device.ApSettings, payload.Record.size());
  }
  TCommandPacket reply = ReplyTo(device, request, kStatusSuccess);
  std::memcpy(reply.Bytes.data() + kReplyPayloadOffset, &payload, sizeof payload);
  answer.Replies.push_back(reply);
}

void CommandTable::HandleSetSettings(SimDevice& device, const TCommandPacket& request,
                                     SimClock::time_point now, SimAnswer& answer) {
  if (!PasswordMatches(device, request)) {
    answer.Replies.push_back(ReplyTo(device, request, kStatusWrongPassword));
    return;
  }
  TSettingsPayload payload{};
  std::memcpy(&payload, request.Bytes.data() + kRequestPayloadOffset, sizeof payload);
  // Only an access point takes its settings this way; an adapter's change through its profiles.
  if (device.IsAdapter() || payload.KindValue() != skAccessPoint) {
    answer.Replies.push_back(ReplyTo(device, request, kStatusFailed));
    return;
  }
  std::memcpy(&device.ApSettings, payload.Record.data(), sizeof device.ApSettings);
  device.Info.Ssid = device.ApSettings.Ssid;
  device.RestartEnds = now + device.RestartTime;
  // The acknowledgement leaves before the restart silences the device.
  answer.Replies.push_back(ReplyTo(device, request, kStatusSuccess));
  answer.Taken.push_back({device.Mac(), device.ApSettings});
}

void CommandTable::HandleCheckPassword(SimDevice& device, const TCommandPacket& request,
                                       SimClock::time_point, SimAnswer& answer) {
  answer.Replies.push_back(ReplyTo(
      device, request, PasswordMatches(device, request) ? kStatusSuccess : kStatusWrongPassword));
}
