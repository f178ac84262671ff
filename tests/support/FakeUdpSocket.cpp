/*
 * Simulates a UDP socket behind one mutex: scripted error fields make calls fail and set
 * LastError, Deliver queues datagrams that the receive calls take in order, and a condition
 * variable wakes blocked waiters whenever the queue, the woken flag or the open state changes.
 */
#include "tests/support/FakeUdpSocket.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace testsupport {

void FakeUdpSocket::Deliver(std::vector<std::uint8_t> bytes, platform::Endpoint from) {
  std::vector<Datagram> one;
  one.push_back(Datagram{std::move(bytes), from});
  Deliver(std::move(one));
}

// All the datagrams are queued under one lock, so a single ReceiveBatch can take them together;
// the notify comes after the lock is released.
void FakeUdpSocket::Deliver(std::vector<Datagram> datagrams) {
  {
    const std::lock_guard lock(mutex_);
    for (Datagram& datagram : datagrams) incoming_.push_back(std::move(datagram));
  }
  changed_.notify_all();
}

std::vector<FakeUdpSocket::Datagram> FakeUdpSocket::Sent() const {
  const std::lock_guard lock(mutex_);
  return sent_;
}

std::vector<platform::Endpoint> FakeUdpSocket::Binds() const {
  const std::lock_guard lock(mutex_);
  return binds_;
}

int FakeUdpSocket::StartupCalls() const {
  const std::lock_guard lock(mutex_);
  return startupCalls_;
}

int FakeUdpSocket::CleanupCalls() const {
  const std::lock_guard lock(mutex_);
  return cleanupCalls_;
}

int FakeUdpSocket::CloseCalls() const {
  const std::lock_guard lock(mutex_);
  return closeCalls_;
}

bool FakeUdpSocket::Woken() const {
  const std::lock_guard lock(mutex_);
  return woken_;
}

std::size_t FakeUdpSocket::Pending() const {
  const std::lock_guard lock(mutex_);
  return incoming_.size();
}

int FakeUdpSocket::Startup() {
  const std::lock_guard lock(mutex_);
  ++startupCalls_;
  return startupResult;
}

void FakeUdpSocket::Cleanup() {
  const std::lock_guard lock(mutex_);
  ++cleanupCalls_;
}

bool FakeUdpSocket::Open() {
  const std::lock_guard lock(mutex_);
  // A scripted open error leaves the socket closed and the woken flag unchanged.
  if (openError != 0) {
    lastError_ = openError;
    return false;
  }
  open_ = true;
  // Open clears the woken flag, so a Wake or Close before it does not end a later wait.
  woken_ = false;
  return true;
}

bool FakeUdpSocket::EnableBroadcast() {
  const std::lock_guard lock(mutex_);
  if (broadcastError != 0 || !open_) {
    lastError_ = open_ ? broadcastError : EBADF;
    return false;
  }
  return true;
}

bool FakeUdpSocket::Bind(std::uint32_t address, std::uint16_t port) {
  const std::lock_guard lock(mutex_);
  binds_.push_back(platform::Endpoint{address, port});
  // A Bind on a closed socket fails with EBADF but still consumes one scripted error, so later
  // errors keep their place in the queue.
  int error = open_ ? 0 : EBADF;
  if (!bindErrors.empty()) {
    if (error == 0) error = bindErrors.front();
    bindErrors.pop_front();
  }
  if (error != 0) {
    lastError_ = error;
    return false;
  }
  return true;
}

int FakeUdpSocket::SendTo(const std::uint8_t* data, std::size_t length,
                          const platform::Endpoint& to) {
  const std::lock_guard lock(mutex_);
  if (!open_ || sendError != 0) {
    lastError_ = open_ ? sendError : EBADF;
    return -1;
  }
  sent_.push_back(Datagram{std::vector<std::uint8_t>(data, data + length), to});
  return static_cast<int>(length);
}

bool FakeUdpSocket::WaitReadable() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return woken_ || !open_ || !incoming_.empty(); });
  // Gives false when woken or closed, even with datagrams waiting: a wake outranks data.
  return !woken_ && open_ && !incoming_.empty();
}

int FakeUdpSocket::ReceiveBatch(std::span<platform::DatagramSlot> batch, std::size_t length,
                                int seconds) {
  std::unique_lock lock(mutex_);
  // A negative timeout counts as zero, an immediate check. This wait ignores the woken flag, so
  // only data, a close or the timeout end it.
  if (!changed_.wait_for(lock, std::chrono::seconds(seconds < 0 ? 0 : seconds),
                         [&] { return !open_ || !incoming_.empty(); })) {
    lastError_ = ETIMEDOUT;
    return -1;
  }
  if (!open_) {
    lastError_ = EBADF;
    return -1;
  }
  std::size_t kept = 0;
  // Each datagram taken counts against the batch size, even when dropped: a batch of 3, length
  // 1500, queued sizes 10, 2000, 10 fills two slots and consumes all three.
  for (std::size_t taken = 0; taken < batch.size() && !incoming_.empty(); ++taken) {
    const Datagram datagram = std::move(incoming_.front());
    incoming_.pop_front();
    if (datagram.bytes.size() > length) continue;
    platform::DatagramSlot& slot = batch[kept++];
    std::copy(datagram.bytes.begin(), datagram.bytes.end(), slot.data);
    // Each slot's buffer must hold length bytes; past the datagram it is zero-filled.
    std::fill(slot.data + datagram.bytes.size(), slot.data + length, std::uint8_t{0});
    slot.size = datagram.bytes.size();
    slot.from = datagram.endpoint;
  }
  // Every datagram taken was too large, and they are gone from the queue.
  if (kept == 0) {
    lastError_ = EMSGSIZE;
    return -1;
  }
  return static_cast<int>(kept);
}

void FakeUdpSocket::Wake() {
  {
    const std::lock_guard lock(mutex_);
    woken_ = true;
  }
  changed_.notify_all();
}

void FakeUdpSocket::Close() {
  {
    const std::lock_guard lock(mutex_);
    ++closeCalls_;
    open_ = false;
    woken_ = true;
  }
  changed_.notify_all();
}

int FakeUdpSocket::LastError() const {
  const std::lock_guard lock(mutex_);
  return lastError_;
}

}  // namespace testsupport
