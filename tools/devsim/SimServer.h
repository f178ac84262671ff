#pragma once

#include <chrono>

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

  // The address a device bound to bindAddress is reached at: that address itself, or for the
  // any-address the first IPv4 address of an interface that is up and no loopback (in a
  // network namespace of its own, the device's one address); empty when there is none.
  static std::string OwnAddress(const std::string& bindAddress);

  // False with a reason in error. Port 0 lets the system choose one.
  bool Open(const std::string& bindAddress, std::uint16_t port, std::string& error);

  // The port the socket is bound to, once Open succeeded.
  std::uint16_t LocalPort() const { return localPort_; }

  // Each answer to a discovery request waits this long first, so that devices of separate
  // processes answer a search in a known order (the demo lists its access point first).
  void SetDiscoveryDelay(std::chrono::milliseconds delay) { discoveryDelay_ = delay; }

  // Serves until a signal ends the process; returns only on a socket error.
  int Run();

  // "RX <address>:<port> <length> <HEX>": one line per received datagram, all its bytes.
  static std::string LogLine(const std::string& from, std::uint16_t port, const std::uint8_t* data,
                             std::size_t length);

  // "SET <MAC> <HEX>": the 160 bytes of a settings record that a device stored, after the RX
  // line of the request that brought it; the MAC as six upper-case pairs joined by ':'.
  static std::string TakenLine(const TakenSettings& taken);

  // "CHUNK <MAC> <HEX>" or "COMMIT <MAC> <HEX>": the 322 bytes of a set-profiles payload that
  // an adapter took (the first copy of each request), after the RX line that brought it.
  static std::string TakenProfilesLine(const TakenProfiles& taken);

private:
  DeviceSimulator& simulator_;
  std::FILE* log_;
  std::chrono::milliseconds discoveryDelay_{0};
  int fd_ = -1;
  std::uint16_t localPort_ = 0;
};
