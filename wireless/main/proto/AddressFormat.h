#pragma once

#include <cstdint>
#include <string>

#include "wireless/main/proto/Records.h"

// How addresses are written for people and for the settings store: the status windows, the
// device list, the per-device registry keys and the TCP/IP dialog all write them the same way.

// An IPv4 address held in host order (as an endpoint holds it), in its usual dotted order.
std::string DottedAddress(std::uint32_t address);

// Six upper-case hex pairs; the device list joins them with ":", the registry keys with "-".
std::string MacText(const TMacAddress& mac, char separator = ':');
