#pragma once

#include <atomic>

#include "platform/UdpSocket.h"

namespace platform {

// A POSIX IPv4 datagram socket. SO_REUSEADDR stays off on purpose: a port that another program
// holds must make Bind fail, because the caller offers to close that program.
class PosixUdpSocket final : public UdpSocket {
public:
  PosixUdpSocket(std::uint16_t port, std::uint32_t broadcastAddress);
  ~PosixUdpSocket() override;
  PosixUdpSocket(const PosixUdpSocket&) = delete;
  PosixUdpSocket& operator=(const PosixUdpSocket&) = delete;

  std::uint16_t Port() const override { return port_; }
  std::uint32_t BroadcastAddress() const override { return broadcastAddress_; }

  int Startup() override { return 0; }
  void Cleanup() override {}

  bool Open() override;
  bool EnableBroadcast() override;
  bool Bind(std::uint32_t address, std::uint16_t port) override;
  int SendTo(const std::uint8_t* data, std::size_t length, const Endpoint& to) override;
  bool WaitReadable() override;
  int ReceiveBatch(std::span<DatagramSlot> batch, std::size_t length, int seconds) override;
  void Wake() override;
  void Close() override;
  int LastError() const override { return lastError_.load(); }

private:
  bool Fail();

  const std::uint16_t port_;
  const std::uint32_t broadcastAddress_;
  // The reply thread reads these while the UI thread may close the socket.
  std::atomic<int> socket_{-1};
  std::atomic<int> lastError_{0};
  int wakeFd_ = -1;    // eventfd; stays signalled once woken, so every later wait ends at once
  int wakeError_ = 0;  // why the eventfd could not be made
};

}  // namespace platform
