#pragma once

// What a simulated device does with each command: one handler per command code. A command
// that is not in the table is ignored, as the device ignores what it does not know.

#include <cstdint>
#include <vector>

#include "tools/devsim/SimDevice.h"
#include "wireless/main/proto/CommandCodec.h"

// The status byte of a reply, as the program's parsers read it.
constexpr std::uint8_t kStatusSuccess = 0x00;
constexpr std::uint8_t kStatusWrongPassword = 0x01;
constexpr std::uint8_t kStatusFailed = 0x02;

// Settings that a device took from a set-settings request.
struct TakenSettings {
  TMacAddress Mac;
  TApSettings Settings;
};

// A set-profiles payload that an adapter took: a chunk of its new list, or the commit.
struct TakenProfiles {
  TMacAddress Mac;
  TProfileListPayload Payload;
};

// What the devices of a process did with one datagram.
struct SimAnswer {
  // Every datagram to send back to the requester, in order.
  std::vector<TCommandPacket> Replies;
  // Every record stored, so that the log can show exactly what arrived.
  std::vector<TakenSettings> Taken;
  std::vector<TakenProfiles> TakenProfileLists;
};

using CommandHandler = void (*)(SimDevice& device, const TCommandPacket& request,
                                SimClock::time_point now, SimAnswer& answer);

struct CommandEntry {
  std::uint8_t Code;
  // Addressed commands carry the target MAC in bytes 8-13 and only that device answers;
  // the discovery request carries none and every device answers it.
  bool Addressed;
  CommandHandler Handler;
};

class CommandTable {
public:
  // nullptr for a code that no device answers.
  static const CommandEntry* Find(std::uint8_t code);

  // A reply header for this device: 0C 16, the request's command code, the status, the
  // request's sequence number, the device's MAC; every other byte zero.
  static TCommandPacket ReplyTo(const SimDevice& device, const TCommandPacket& request,
                                std::uint8_t status);

  static void HandleDiscovery(SimDevice& device, const TCommandPacket& request,
                              SimClock::time_point now, SimAnswer& answer);
  // Reading needs no password: the header's password is not looked at.
  static void HandleGetSettings(SimDevice& device, const TCommandPacket& request,
                                SimClock::time_point now, SimAnswer& answer);
  static void HandleSetSettings(SimDevice& device, const TCommandPacket& request,
                                SimClock::time_point now, SimAnswer& answer);
  static void HandleCheckPassword(SimDevice& device, const TCommandPacket& request,
                                  SimClock::time_point now, SimAnswer& answer);

  // The adapter's commands; an access point does not answer the survey or the profile fetch.
  // Every copy of a survey request gets every page, the pages in order.
  static void HandleSiteSurvey(SimDevice& device, const TCommandPacket& request,
                               SimClock::time_point now, SimAnswer& answer);
  static void HandleGetProfiles(SimDevice& device, const TCommandPacket& request,
                                SimClock::time_point now, SimAnswer& answer);
  // A chunk writes its slots of the profile memory, the commit sets how many count and starts
  // the association; only the first copy of a request is taken, and every copy is acknowledged
  // by a header although the program awaits none. A change needs the password (status 1
  // without it); an access point refuses it with status 2.
  static void HandleSetProfiles(SimDevice& device, const TCommandPacket& request,
                                SimClock::time_point now, SimAnswer& answer);

  // A chunk always carries one or two profiles; the commit has a zero in that byte.
  static bool IsCommit(const TProfileListPayload& payload) { return payload.List.Count == 0; }
};
