#pragma once

// How a simulated device is described, on the command line or in a file:
//
//   mode=ap|adapter|N   mac=02:77:00:00:00:01   regdomain=0x10   ssid=TEXT   mask=TEXT
//   firmware=TEXT       name=TEXT               password=TEXT    restart-ms=N
//   channel=N           ip=A.B.C.D              gateway=A.B.C.D|none
//   dhcp=N              auth=N                  encryption=N
//   network=SSID:TYPE:CHANNEL:SECURITY (repeatable)  profile=SSID:TYPE:CHANNEL:ENCRYPTION
//   (repeatable)        associate-ms=N
//
// On the command line the pairs are joined by commas ("mode=adapter,mac=...,ssid=Lab"). A file
// holds one pair a line; a line "[device]" starts the next device, '#' starts a comment line.
// Texts are the bytes the device sends; "\xHH" gives any byte, "\," a comma and "\\" a
// backslash. A numeric mode outside 0 and 1 is allowed on purpose: it plays a device that the
// program must refuse.
//
// ssid and channel go into both settings records, so that either mode answers with them; mask
// is the discovery text and, when it is a dotted address, the access point's subnet mask too.
// ip, gateway, dhcp, auth and encryption belong to the access point's record: two addresses,
// then three bytes (0-255, hex after "0x") taken as given, so that values the program must
// show as incorrect can be played; without ip= the record carries the address the device is
// reached at (see SimServer::OwnAddress), as a real one reports its own. password is what a
// request header must carry to check or change settings (at most 32 bytes); restart-ms how long
// the device stays silent after taking new settings (0-600000).
//
// An Ethernet adapter's site survey reports one entry per network=, in the order given (at
// most 255): TYPE infra, adhoc or a byte; CHANNEL a byte; SECURITY none, wep, wpa or a byte.
// Its stored profiles are one per profile=, in order (at most 255), with the same TYPE and
// CHANNEL and ENCRYPTION none, tkip, wep64 or wep128; their keys and carried bytes hold a
// pattern. The SSID is everything before the last three colons, so it may hold colons; an
// empty one plays a survey entry or a profile that the program must skip. The adapter answers
// with ssid= and channel= as associated until a commit of new profiles; from then on it
// reports the profile it uses, not associated, and associated with it associate-ms later
// (0-600000, default 3000) when that profile's SSID and type are those of a network=.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devsim/SimDevice.h"

class DeviceConfig {
public:
  // What a device reports as its address when nothing says which it has: the one it leaves the
  // factory with.
  static constexpr std::string_view kFactoryAddress = "192.168.1.254";

  // Every field at its default, its record's address ownAddress. Devices of one process get
  // distinct MACs by their index; devices in different processes need a mac= of their own.
  static SimDevice DefaultDevice(std::size_t index, std::string_view ownAddress = kFactoryAddress);

  static bool ApplyKey(SimDevice& device, std::string_view key, std::string_view value,
                       std::string& error);

  // One device from "key=value,key=value"; it starts from DefaultDevice(index, ownAddress).
  static bool ParseDevice(std::string_view description, std::size_t index, SimDevice& device,
                          std::string& error, std::string_view ownAddress = kFactoryAddress);

  // Appends the devices of a file's text; their indexes continue from devices.size().
  static bool ParseFile(std::string_view text, std::vector<SimDevice>& devices, std::string& error,
                        std::string_view ownAddress = kFactoryAddress);
  static bool LoadFile(const std::string& path, std::vector<SimDevice>& devices, std::string& error,
                       std::string_view ownAddress = kFactoryAddress);
};
