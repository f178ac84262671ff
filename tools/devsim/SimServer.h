#pragma once

// The UDP side of the simulated device: one socket bound like the device's own (any address,
// the protocol port, broadcasts received), every datagram dispatched and every answer sent
// back by unicast to its sender.

#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/devsim/DeviceSimulator.h"

class SimServer {
public:
  SimServer(DeviceSimulator& simulator, std::FILE* log);
  ~SimServer();
  SimServer(const SimServer&) = delete;
  SimServer& operator=(const SimServer&) = delete;

  // False with a reason in error.
  bool Open(const std::string& bindAddress, std::uint16_t port, std::string& error);

  // Serves until a signal ends the process; returns only on a socket error.
  int Run();

  // "RX <address>:<port> <length> <HEX>": one line per received datagram, all its bytes.
  static std::string LogLine(const std::string& from, std::uint16_t port, const std::uint8_t* data,
                             std::size_t length);

private:
  DeviceSimulator& simulator_;
  std::FILE* log_;
  int fd_ = -1;
};
