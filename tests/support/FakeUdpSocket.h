#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/UdpSocket.h"

namespace testsupport {

// Records every call, fails where the test scripted it, and delivers queued datagrams.
// Safe to use from the UI thread and a reply thread at once.
class FakeUdpSocket final : public platform::UdpSocket {
public:
  struct Datagram {
    std::vector<std::uint8_t> bytes;
    platform::Endpoint endpoint;  // destination of a sent datagram, source of a received one
  };

  explicit FakeUdpSocket(std::uint16_t port = 9999, std::uint32_t broadcastAddress = 0xFFFFFFFFu)
      : port_(port), broadcastAddress_(broadcastAddress) {}

  // --- the script (set before use) ---
  int startupResult = 0;       // non-zero: Startup() fails with it
  int openError = 0;           // non-zero: Open() fails, LastError() gives it
  int broadcastError = 0;      // non-zero: EnableBroadcast() fails
  std::deque<int> bindErrors;  // one per Bind() call in order; 0 or an empty queue: success
  int sendError = 0;           // non-zero: every SendTo() fails

  // Queues a datagram that WaitReadable/ReceiveBatch will deliver.
  void Deliver(std::vector<std::uint8_t> bytes, platform::Endpoint from);
  // Queues several at once, so that one receive can take them together.
  void Deliver(std::vector<Datagram> datagrams);

  // --- what happened ---
  std::vector<Datagram> Sent() const;
  std::vector<platform::Endpoint> Binds() const;
  int StartupCalls() const;
  int CleanupCalls() const;
  int CloseCalls() const;
  bool Woken() const;
  std::size_t Pending() const;

  // --- UdpSocket ---
  std::uint16_t Port() const override { return port_; }
  std::uint32_t BroadcastAddress() const override { return broadcastAddress_; }
  int Startup() override;
  void Cleanup() override;
  bool Open() override;
  bool EnableBroadcast() override;
  bool Bind(std::uint32_t address, std::uint16_t port) override;
  int SendTo(const std::uint8_t* data, std::size_t length, const platform::Endpoint& to) override;
  bool WaitReadable() override;
  int ReceiveBatch(std::span<platform::DatagramSlot> batch, std::size_t length,
                   int seconds) override;
  void Wake() override;
  void Close() override;
  int LastError() const override;

private:
  const std::uint16_t port_;
  const std::uint32_t broadcastAddress_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Datagram> incoming_;
  std::vector<Datagram> sent_;
  std::vector<platform::Endpoint> binds_;
  int startupCalls_ = 0;
  int cleanupCalls_ = 0;
  int closeCalls_ = 0;
  bool open_ = false;
  bool woken_ = false;
  int lastError_ = 0;
};

}  // namespace testsupport
