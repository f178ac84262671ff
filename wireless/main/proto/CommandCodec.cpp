/*
 * Lays out requests byte by byte in a zeroed 512-byte packet and checks replies against the
 * sequence number and MAC the builder used. Each builder writes the header and password through
 * BuildRequest, then its own payload. The caller keeps the returned sequence and hands it to the
 * matching parser. Parsers run CheckReply first and copy a payload out only on rrOk, so a rejected
 * packet leaves the output untouched. Discovery stands apart: it uses no sequence and no MAC.
 */
#include "wireless/main/proto/CommandCodec.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>

std::uint32_t SequenceCounter = 1;

namespace {

// This is where the settings record starts in a reply: 14 + 3 = 17.
constexpr std::size_t kSettingsRecordOffset =
    kReplyPayloadOffset + offsetof(TSettingsPayload, Record);

// Replies with a count byte that reads as a negative signed value are not settings replies.
constexpr std::uint8_t kMaxSettingsCount = 127;

// memcpy is used rather than a cast, so fields are read whatever the buffer's alignment. Keeping
// offset plus size within 512 is up to the caller.
template <typename T>
void CopyOut(const TCommandPacket& packet, std::size_t offset, T& out) {
  static_assert(std::is_trivially_copyable_v<T>);
  static_assert(sizeof(T) <= kCommandPacketSize);
  std::memcpy(&out, packet.Bytes.data() + offset, sizeof(T));
}

template <typename T>
void CopyIn(TCommandPacket& packet, std::size_t offset, const T& in) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memcpy(packet.Bytes.data() + offset, &in, sizeof(T));
}

// The request payload holds a count of 1 at byte 46, then the kind little-endian at bytes 47 and
// 48. For example, skAccessPoint (5) gives 05 00.
std::uint32_t BuildSettingsRequest(TCommandPacket& packet, TCommandCode code,
                                   const TMacAddress& mac, const TDevicePassword& password,
                                   TSettingsKind kind) {
  const std::uint32_t sequence = BuildRequest(packet, code, mac, password);
  packet.Bytes[kRequestPayloadOffset] = 1;
  packet.Bytes[kRequestPayloadOffset + 1] = static_cast<std::uint8_t>(kind);
  packet.Bytes[kRequestPayloadOffset + 2] = static_cast<std::uint8_t>(kind >> 8);
  return sequence;
}

// A reply whose payload is the record itself.
template <typename T>
TReplyResult ParsePayloadReply(const TCommandPacket& packet, std::uint32_t sequence,
                               const TMacAddress& mac, T& out) {
  const TReplyResult result = CheckReply(packet, sequence, mac);
  if (result == rrOk) CopyOut(packet, kReplyPayloadOffset, out);
  return result;
}

template <typename TRecord>
TReplyResult ParseSettingsReply(const TCommandPacket& packet, std::uint32_t sequence,
                                const TMacAddress& mac, TSettingsKind kind, TRecord& out) {
  static_assert(sizeof(TRecord) == sizeof(TSettingsPayload::Record));
  const TReplyResult result = CheckReply(packet, sequence, mac);
  if (result != rrOk) return result;
  TSettingsPayload payload;
  CopyOut(packet, kReplyPayloadOffset, payload);
  // A count of 0 is rejected as well. A reply for the other kind, such as a station record
  // answering an access-point request, also counts as foreign.
  if (payload.Count == 0 || payload.Count > kMaxSettingsCount) return rrForeign;
  if (payload.KindValue() != kind) return rrForeign;
  CopyOut(packet, kSettingsRecordOffset, out);
  return rrOk;
}

// Base-16 reading of one digit pair as the C library's strtol reads it, cut to 8 bits.
std::uint8_t HexPair(const std::string& text, std::size_t first) {
  // Missing digits stay NUL and end the text early. "1F" reads as 31, "A" alone as 10, a pair past
  // the end as 0, and a pair starting with a non-digit such as "G1" also gives 0.
  char pair[3] = {0, 0, 0};
  if (first < text.size()) pair[0] = text[first];
  if (first + 1 < text.size()) pair[1] = text[first + 1];
  return static_cast<std::uint8_t>(std::strtol(pair, nullptr, 16));
}

}  // namespace

std::uint32_t NextSequence() {
  ++SequenceCounter;
  // From 0xFFFFFFFF the increment wraps to 0, which is replaced by 1, so NextSequence never
  // returns 0.
  if (SequenceCounter == 0) SequenceCounter = 1;
  return SequenceCounter;
}

std::uint32_t BuildRequest(TCommandPacket& packet, TCommandCode code, const TMacAddress& mac,
                           const TDevicePassword& password) {
  // Zeroing first leaves every unused payload byte and the password's padding at 0.
  packet.Bytes.fill(0);
  TPacketHeader header{};
  header.Magic = kPacketMagic;
  header.Direction = kDirectionRequest;
  header.Command = code;
  header.Status = 0;
  const std::uint32_t sequence = NextSequence();
  header.SetSequenceNumber(sequence);
  header.Mac = mac;
  CopyIn(packet, 0, header);
  // The header fills bytes 0-13 and the password bytes 14-45, which is why request payloads start
  // at 46.
  CopyIn(packet, kPasswordOffset, password);
  return sequence;
}

TReplyResult CheckReply(const TCommandPacket& packet, std::uint32_t sequence,
                        const TMacAddress& mac) {
  TPacketHeader header;
  CopyOut(packet, 0, header);
  // Identity checks come before status, so a wrong-password status in another request's reply
  // counts as foreign. Any status other than 0x01 or 0x02 counts as rrOk.
  if (header.Magic != kPacketMagic) return rrForeign;
  if (header.Direction != kDirectionReply) return rrForeign;
  if (header.SequenceNumber() != sequence) return rrForeign;
  if (header.Mac != mac) return rrForeign;
  if (header.Status == 0x01) return rrWrongPassword;
  if (header.Status == 0x02) return rrFailed;
  return rrOk;
}

std::uint32_t BuildDiscoveryRequest(TCommandPacket& packet) {
  packet.Bytes.fill(0);
  // Only the first three bytes are set; status, sequence and MAC stay 0.
  packet.Bytes[0] = kPacketMagic;
  packet.Bytes[1] = kDirectionRequest;
  packet.Bytes[2] = cmdDiscovery;
  return 0;
}

TReplyResult ParseDiscoveryReply(const TCommandPacket& packet, TDeviceInfo& info) {
  const auto& b = packet.Bytes;
  // There is no sequence or MAC check, so any device's discovery reply with status 0 is taken. Its
  // info record is copied from offset 8, where other replies carry the MAC.
  if (b[0] != kPacketMagic || b[1] != kDirectionReply || b[2] != cmdDiscovery || b[3] != 0)
    return rrForeign;
  CopyOut(packet, kDeviceInfoOffset, info);
  return rrOk;
}

std::uint32_t BuildGetApSettings(TCommandPacket& packet, const TMacAddress& mac,
                                 const TDevicePassword& password) {
  return BuildSettingsRequest(packet, cmdGetSettings, mac, password, skAccessPoint);
}

std::uint32_t BuildGetStationSettings(TCommandPacket& packet, const TMacAddress& mac,
                                      const TDevicePassword& password) {
  return BuildSettingsRequest(packet, cmdGetSettings, mac, password, skStation);
}

TReplyResult ParseApSettingsReply(const TCommandPacket& packet, std::uint32_t sequence,
                                  const TMacAddress& mac, TApSettings& settings) {
  return ParseSettingsReply(packet, sequence, mac, skAccessPoint, settings);
}

TReplyResult ParseStationSettingsReply(const TCommandPacket& packet, std::uint32_t sequence,
                                       const TMacAddress& mac, TStationSettings& settings) {
  return ParseSettingsReply(packet, sequence, mac, skStation, settings);
}

std::uint32_t BuildSetApSettings(TCommandPacket& packet, const TMacAddress& mac,
                                 const TDevicePassword& password, const TApSettings& settings) {
  const std::uint32_t sequence =
      BuildSettingsRequest(packet, cmdSetSettings, mac, password, skAccessPoint);
  // The record lands at 46 + 3 = 49, after the count and the kind.
  CopyIn(packet, kRequestPayloadOffset + offsetof(TSettingsPayload, Record), settings);
  return sequence;
}

TReplyResult ParseSetApSettingsReply(const TCommandPacket& packet, std::uint32_t sequence,
                                     const TMacAddress& mac) {
  // Only the header is checked; this reply has nothing to copy out.
  return CheckReply(packet, sequence, mac);
}

std::uint32_t BuildSiteSurveyRequest(TCommandPacket& packet, const TMacAddress& mac,
                                     const TDevicePassword& password) {
  return BuildRequest(packet, cmdSiteSurvey, mac, password);
}

TReplyResult ParseSiteSurveyReply(const TCommandPacket& packet, std::uint32_t sequence,
                                  const TMacAddress& mac, TSiteSurveyPage& page) {
  return ParsePayloadReply(packet, sequence, mac, page);
}

std::uint32_t BuildGetProfilesRequest(TCommandPacket& packet, const TMacAddress& mac,
                                      const TDevicePassword& password, std::uint8_t first,
                                      std::uint8_t count) {
  const std::uint32_t sequence = BuildRequest(packet, cmdGetProfiles, mac, password);
  // The first profile index and the count fill bytes 46 and 47.
  packet.Bytes[kRequestPayloadOffset] = first;
  packet.Bytes[kRequestPayloadOffset + 1] = count;
  return sequence;
}

TReplyResult ParseProfilesReply(const TCommandPacket& packet, std::uint32_t sequence,
                                const TMacAddress& mac, TProfileListPayload& payload) {
  return ParsePayloadReply(packet, sequence, mac, payload);
}

std::uint32_t BuildSetProfilesRequest(TCommandPacket& packet, const TMacAddress& mac,
                                      const TDevicePassword& password,
                                      const TProfileListPayload& payload) {
  const std::uint32_t sequence = BuildRequest(packet, cmdSetProfiles, mac, password);
  CopyIn(packet, kRequestPayloadOffset, payload);
  return sequence;
}

std::uint32_t BuildPasswordCheck(TCommandPacket& packet, const TMacAddress& mac,
                                 const TDevicePassword& password) {
  return BuildRequest(packet, cmdCheckPassword, mac, password);
}

TReplyResult CheckPasswordReply(const TCommandPacket& packet, std::uint32_t sequence,
                                const TMacAddress& mac) {
  return CheckReply(packet, sequence, mac);
}

void WepKeysFromHex(std::uint8_t sizeCode, TKeyArea& area, const std::string& key1,
                    const std::string& key2, const std::string& key3, const std::string& key4) {
  area.fill(0);
  // Each key gets a 16-byte slot at 16k. sizeCode 1 reads 10 hex digits into 5 bytes, any other
  // value 26 digits into 13, and the rest of each slot stays 0. For example, "0102030405" with
  // sizeCode 1 fills slot 0 with 01 02 03 04 05.
  const std::size_t keyBytes = sizeCode == 1 ? 5 : 13;
  const std::string* const keys[4] = {&key1, &key2, &key3, &key4};
  for (std::size_t k = 0; k < 4; ++k)
    for (std::size_t i = 0; i < keyBytes; ++i) area[16 * k + i] = HexPair(*keys[k], 2 * i);
}

TDevicePassword DevicePasswordFrom(const std::string& text) {
  TDevicePassword password{};
  // A 40-byte text keeps its first 32 bytes, leaving no NUL. A 5-byte text is followed by 27 zero
  // bytes.
  std::memcpy(password.data(), text.data(), std::min(text.size(), password.size()));
  return password;
}
