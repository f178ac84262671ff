#pragma once

#include <string>

// Dotted-address arithmetic on the texts the adapter scan and the device report. The parts are
// read leniently, as the C library reads numbers, and never range-checked: a malformed text
// gives a deterministic, if odd, result rather than an error.
std::string NetworkAddressOf(const std::string& address, const std::string& mask);
std::string BroadcastAddressOf(const std::string& address, const std::string& mask);
