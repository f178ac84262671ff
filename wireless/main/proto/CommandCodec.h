#pragma once

// The device datagram: one 512-byte packet each way on UDP port 9999. Builders write a request
// into a caller's packet and return its sequence number; parsers decide whether a received packet
// answers that request and only then copy its payload out. Nothing here does any I/O.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "wireless/main/proto/Records.h"

constexpr std::size_t kCommandPacketSize = 512;

// How many copies of a request go out: a datagram may be lost on the way.
constexpr unsigned kBroadcastCopies = 5;

using TDevicePassword = std::array<std::uint8_t, 32>;

// Kept as plain bytes: a received datagram is copied into it, never reinterpreted in place.
struct TCommandPacket {
  std::array<std::uint8_t, kCommandPacketSize> Bytes;
};
static_assert(sizeof(TCommandPacket) == kCommandPacketSize);

// Bytes 0-13 of every packet.
struct TPacketHeader {
  std::uint8_t Magic;      // 0x0C
  std::uint8_t Direction;  // 0x15 request, 0x16 reply
  std::uint8_t Command;    // TCommandCode; low byte of the command word
  std::uint8_t Status;     // high byte of the command word: 0 in requests, a status in replies
  std::array<std::uint8_t, 4> Sequence;
  TMacAddress Mac;

  std::uint32_t SequenceNumber() const { return LoadLe32(Sequence); }
  void SetSequenceNumber(std::uint32_t v) { StoreLe32(Sequence, v); }
};
static_assert(sizeof(TPacketHeader) == 14);
static_assert(offsetof(TPacketHeader, Sequence) == 4);
static_assert(offsetof(TPacketHeader, Mac) == 8);

constexpr std::uint8_t kPacketMagic = 0x0C;
constexpr std::uint8_t kDirectionRequest = 0x15;
constexpr std::uint8_t kDirectionReply = 0x16;

enum TCommandCode : std::uint8_t {
  cmdDiscovery = 0x1F,
  cmdGetSettings = 0x20,
  cmdSiteSurvey = 0x21,
  cmdSetSettings = 0x22,
  cmdGetProfiles = 0x24,
  cmdSetProfiles = 0x25,
  cmdCheckPassword = 0x26,
};

enum TReplyResult : std::uint8_t {
  rrOk = 0,
  rrForeign = 1,        // not the reply to this request
  rrWrongPassword = 2,  // status byte 0x01
  rrFailed = 4,         // status byte 0x02
};

enum TSettingsKind : std::uint16_t { skStation = 4, skAccessPoint = 5 };

// The payload of both settings commands; the record is absent from a get-settings request.
struct TSettingsPayload {
  std::uint8_t Count;
  std::array<std::uint8_t, 2> Kind;  // TSettingsKind, little-endian
  std::array<std::uint8_t, 160> Record;

  std::uint16_t KindValue() const { return LoadLe16(Kind); }
  void SetKind(std::uint16_t v) { StoreLe16(Kind, v); }
};
static_assert(sizeof(TSettingsPayload) == 163);
static_assert(offsetof(TSettingsPayload, Record) == 3);

// Datagram offsets.
constexpr std::size_t kPasswordOffset = 14;
constexpr std::size_t kRequestPayloadOffset = 46;
constexpr std::size_t kReplyPayloadOffset = 14;
constexpr std::size_t kDeviceInfoOffset = 8;

// The process-wide sequence counter; starts at 1 so that the first request carries 2.
extern std::uint32_t SequenceCounter;

// Adds 1, skipping 0 on wrap-around, and returns the new value.
std::uint32_t NextSequence();

std::uint32_t BuildRequest(TCommandPacket& packet, TCommandCode code, const TMacAddress& mac,
                           const TDevicePassword& password);
TReplyResult CheckReply(const TCommandPacket& packet, std::uint32_t sequence,
                        const TMacAddress& mac);

// Uses no sequence number and leaves the counter alone; returns 0.
std::uint32_t BuildDiscoveryRequest(TCommandPacket& packet);
TReplyResult ParseDiscoveryReply(const TCommandPacket& packet, TDeviceInfo& info);

std::uint32_t BuildGetApSettings(TCommandPacket& packet, const TMacAddress& mac,
                                 const TDevicePassword& password);
std::uint32_t BuildGetStationSettings(TCommandPacket& packet, const TMacAddress& mac,
                                      const TDevicePassword& password);
TReplyResult ParseApSettingsReply(const TCommandPacket& packet, std::uint32_t sequence,
                                  const TMacAddress& mac, TApSettings& settings);
TReplyResult ParseStationSettingsReply(const TCommandPacket& packet, std::uint32_t sequence,
                                       const TMacAddress& mac, TStationSettings& settings);

std::uint32_t BuildSetApSettings(TCommandPacket& packet, const TMacAddress& mac,
                                 const TDevicePassword& password, const TApSettings& settings);
TReplyResult ParseSetApSettingsReply(const TCommandPacket& packet, std::uint32_t sequence,
                                     const TMacAddress& mac);

std::uint32_t BuildSiteSurveyRequest(TCommandPacket& packet, const TMacAddress& mac,
                                     const TDevicePassword& password);
TReplyResult ParseSiteSurveyReply(const TCommandPacket& packet, std::uint32_t sequence,
                                  const TMacAddress& mac, TSiteSurveyPage& page);

std::uint32_t BuildGetProfilesRequest(TCommandPacket& packet, const TMacAddress& mac,
                                      const TDevicePassword& password, std::uint8_t first,
                                      std::uint8_t count);
TReplyResult ParseProfilesReply(const TCommandPacket& packet, std::uint32_t sequence,
                                const TMacAddress& mac, TProfileListPayload& payload);

// Its reply is neither awaited nor parsed.
std::uint32_t BuildSetProfilesRequest(TCommandPacket& packet, const TMacAddress& mac,
                                      const TDevicePassword& password,
                                      const TProfileListPayload& payload);

std::uint32_t BuildPasswordCheck(TCommandPacket& packet, const TMacAddress& mac,
                                 const TDevicePassword& password);
TReplyResult CheckPasswordReply(const TCommandPacket& packet, std::uint32_t sequence,
                                const TMacAddress& mac);

// Fills the 64-byte key area from four hexadecimal key texts (bytes in the ANSI code page).
// sizeCode 1 gives 64-bit keys (5 bytes a slot), any other value 128-bit keys (13 bytes).
void WepKeysFromHex(std::uint8_t sizeCode, TKeyArea& area, const std::string& key1,
                    const std::string& key2, const std::string& key3, const std::string& key4);

// A password text (ANSI bytes) as the 32-byte, NUL-padded request field; longer texts are cut.
TDevicePassword DevicePasswordFrom(const std::string& text);
