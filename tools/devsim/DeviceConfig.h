#pragma once

// How a simulated device is described, on the command line or in a file:
//
//   mode=ap|adapter|N   mac=02:77:00:00:00:01   regdomain=0x10   ssid=TEXT   mask=TEXT
//   firmware=TEXT       name=TEXT
//
// On the command line the pairs are joined by commas ("mode=adapter,mac=...,ssid=Lab"). A file
// holds one pair a line; a line "[device]" starts the next device, '#' starts a comment line.
// Texts are the bytes the device sends; "\xHH" gives any byte, "\," a comma and "\\" a
// backslash. A numeric mode outside 0 and 1 is allowed on purpose: it plays a device that the
// program must refuse.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devsim/SimDevice.h"

class DeviceConfig {
public:
  // Every field at its default. Devices of one process get distinct MACs by their index;
  // devices in different processes need a mac= of their own.
  static SimDevice DefaultDevice(std::size_t index);

  static bool ApplyKey(SimDevice& device, std::string_view key, std::string_view value,
                       std::string& error);

  // One device from "key=value,key=value"; it starts from DefaultDevice(index).
  static bool ParseDevice(std::string_view description, std::size_t index, SimDevice& device,
                          std::string& error);

  // Appends the devices of a file's text; their indexes continue from devices.size().
  static bool ParseFile(std::string_view text, std::vector<SimDevice>& devices, std::string& error);
  static bool LoadFile(const std::string& path, std::vector<SimDevice>& devices,
                       std::string& error);
};
