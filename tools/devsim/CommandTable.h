#pragma once

// What a simulated device does with each command: one handler per command code. A command
// that is not in the table is ignored, as the device ignores what it does not know.

#include <cstdint>
#include <vector>

#include "tools/devsim/SimDevice.h"
#include "wireless/main/CommandCodec.h"

// Appends the device's answers (none, one or several datagrams) to replies.
using CommandHandler = void (*)(SimDevice& device, const TCommandPacket& request,
                                std::vector<TCommandPacket>& replies);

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

  // A reply header for this device: 0C 16, the request's command code, status 0, the
  // request's sequence number, the device's MAC; every other byte zero.
  static TCommandPacket ReplyTo(const SimDevice& device, const TCommandPacket& request);

  static void HandleDiscovery(SimDevice& device, const TCommandPacket& request,
                              std::vector<TCommandPacket>& replies);
};
