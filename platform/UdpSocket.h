#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// An IPv4 address and port in host byte order.
struct Endpoint {
  std::uint32_t address = 0;
  std::uint16_t port = 0;
};

// Where a receive puts one datagram: a buffer that it fills with the datagram and zeroes past
// the datagram's end, and what it found.
struct DatagramSlot {
  std::uint8_t* data = nullptr;
  std::size_t size = 0;  // the datagram's byte count
  Endpoint from;
};

// The one datagram socket of the device protocol. Every call reports failure with -1 (or false)
// and leaves the error code for LastError(), as the old socket library did.
class UdpSocket {
public:
  virtual ~UdpSocket() = default;

  // The port the programs speak on and the limited-broadcast address, given at construction.
  virtual std::uint16_t Port() const = 0;
  virtual std::uint32_t BroadcastAddress() const = 0;

  // Starts the socket library: 0, or the library's error code when it cannot start.
  virtual int Startup() = 0;
  // Shuts the socket library down again after a failed start-up or at exit.
  virtual void Cleanup() = 0;

  // A fresh IPv4 datagram socket; a Wake() before it is forgotten.
  virtual bool Open() = 0;
  virtual bool EnableBroadcast() = 0;
  virtual bool Bind(std::uint32_t address, std::uint16_t port) = 0;
  virtual int SendTo(const std::uint8_t* data, std::size_t length, const Endpoint& to) = 0;

  // Blocks until a datagram is readable or Wake() is called. True: readable.
  virtual bool WaitReadable() = 0;
  // Waits up to seconds for a datagram, then reads the datagrams queued, at most one per slot of
  // batch, into its first slots in arrival order: their number, or -1 on time-out or error.
  // Every slot's buffer holds length bytes. A longer datagram is dropped; when nothing else was
  // read, that is the error EMSGSIZE.
  virtual int ReceiveBatch(std::span<DatagramSlot> batch, std::size_t length, int seconds) = 0;
  // Ends a pending WaitReadable from another thread, now and for every later call.
  virtual void Wake() = 0;
  // Closes the socket; like Wake(), it ends a pending WaitReadable.
  virtual void Close() = 0;

  virtual int LastError() const = 0;
};

}  // namespace platform
