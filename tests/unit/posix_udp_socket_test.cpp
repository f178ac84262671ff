#include "platform/PosixUdpSocket.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "tests/support/LoopbackPort.h"

namespace {

using platform::DatagramSlot;
using platform::Endpoint;
using platform::PosixUdpSocket;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kLoopback = 0x7F000001;
constexpr std::uint32_t kLimitedBroadcast = 0xFFFFFFFF;
constexpr std::size_t kSlotLength = 512;

// A socket opened and bound to loopback on a port of its own.
struct BoundSocket {
  BoundSocket() : port(testsupport::FreeLoopbackPort()), socket(port, kLimitedBroadcast) {
    EXPECT_EQ(socket.Startup(), 0);
    EXPECT_TRUE(socket.Open());
    EXPECT_TRUE(socket.EnableBroadcast());
    EXPECT_TRUE(socket.Bind(kLoopback, port)) << "errno " << socket.LastError();
  }
  std::uint16_t port;
  PosixUdpSocket socket;
};

// Receive buffers kept from one receive to the next, as a reply thread's could be; they start out
// filled with a byte no datagram here carries.
struct Slots {
  explicit Slots(std::size_t count) : bytes(count, std::vector<std::uint8_t>(kSlotLength, 0xEE)) {
    for (auto& buffer : bytes) batch.push_back(DatagramSlot{buffer.data(), 0, {}});
  }
  int Receive(PosixUdpSocket& socket, int seconds) {
    return socket.ReceiveBatch(batch, kSlotLength, seconds);
  }
  bool ZeroPastEnd(std::size_t slot) const {
    const auto& buffer = bytes[slot];
    return std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(batch[slot].size), buffer.end(),
                       [](std::uint8_t b) { return b == 0; });
  }
  std::vector<std::vector<std::uint8_t>> bytes;
  std::vector<DatagramSlot> batch;
};

// size bytes starting with first and stepping by 7, so that order and offset both show.
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t first) {
  std::vector<std::uint8_t> out(size);
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(first + i * 7);
  return out;
}

template <typename F>
long long MillisecondsOf(F&& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(PosixUdpSocket, KeepsPortAndBroadcastAddressItWasGiven) {
  const PosixUdpSocket s(9999, kLimitedBroadcast);
  EXPECT_EQ(s.Port(), 9999);
  EXPECT_EQ(s.BroadcastAddress(), kLimitedBroadcast);
}

TEST(PosixUdpSocket, DeliversDatagramsWithBytesAndSourceAddress) {
  struct Row {
    const char* name;
    std::size_t size;
    std::uint8_t first;
  };
  // One slot serves every row in turn, so each datagram lands where the one before it was.
  const Row rows[] = {
      {"a full 512 bytes", 512, 0xFF},
      {"20 bytes after 512: the rest of the slot is zero", 20, 0x01},
      {"1 byte", 1, 0x80},
      {"8 bytes", 8, 0x10},
      {"300 bytes", 300, 0x33},
      {"512 bytes again", 512, 0x44},
  };
  BoundSocket sender;
  BoundSocket receiver;
  Slots slots(1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<std::uint8_t> out = Pattern(row.size, row.first);
    ASSERT_EQ(sender.socket.SendTo(out.data(), out.size(), Endpoint{kLoopback, receiver.port}),
              static_cast<int>(row.size));

    ASSERT_TRUE(receiver.socket.WaitReadable());
    ASSERT_EQ(slots.Receive(receiver.socket, 1), 1);
    EXPECT_EQ(slots.batch[0].size, row.size);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), slots.bytes[0].begin()));
    EXPECT_TRUE(slots.ZeroPastEnd(0));
    EXPECT_EQ(slots.batch[0].from.address, kLoopback);
    EXPECT_EQ(slots.batch[0].from.port, sender.port);
  }
}

// However the queued datagrams fall into receives, they come out whole and in order.
TEST(PosixUdpSocket, ReadsQueuedDatagramsInArrivalOrderAtMostOnePerSlot) {
  BoundSocket first;
  BoundSocket second;
  BoundSocket receiver;
  constexpr std::size_t kCount = 7;
  for (std::size_t i = 0; i < kCount; ++i) {
    const std::vector<std::uint8_t> out = Pattern(512 - i * 70, static_cast<std::uint8_t>(i + 1));
    BoundSocket& sender = i % 2 == 0 ? first : second;
    ASSERT_EQ(sender.socket.SendTo(out.data(), out.size(), Endpoint{kLoopback, receiver.port}),
              static_cast<int>(out.size()));
  }
  Slots slots(3);
  std::size_t read = 0;
  while (read < kCount) {
    const int n = slots.Receive(receiver.socket, 1);
    ASSERT_GE(n, 1) << "after " << read << ", errno " << receiver.socket.LastError();
    ASSERT_LE(n, 3);
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(n); ++slot, ++read) {
      SCOPED_TRACE(read);
      EXPECT_EQ(slots.batch[slot].size, 512 - read * 70);
      EXPECT_EQ(slots.bytes[slot][0], read + 1);
      EXPECT_TRUE(slots.ZeroPastEnd(slot));
      EXPECT_EQ(slots.batch[slot].from.port, (read % 2 == 0 ? first : second).port);
    }
  }
}

TEST(PosixUdpSocket, ReceiveTimesOutAfterTheGivenSeconds) {
  BoundSocket receiver;
  Slots slots(2);
  int result = 0;
  const long long ms = MillisecondsOf([&] { result = slots.Receive(receiver.socket, 1); });
  EXPECT_EQ(result, -1);
  EXPECT_EQ(receiver.socket.LastError(), ETIMEDOUT);
  EXPECT_GE(ms, 950);
  // Only a wait that took the seconds for something else (milliseconds, minutes) comes near.
  EXPECT_LT(ms, 60000);
}

TEST(PosixUdpSocket, WaitReadableReturnsWhenADatagramArrivesFromAnotherThread) {
  BoundSocket sender;
  BoundSocket receiver;
  auto waiting = std::async(std::launch::async, [&] { return receiver.socket.WaitReadable(); });
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  const std::uint8_t byte = 0x42;
  sender.socket.SendTo(&byte, 1, Endpoint{kLoopback, receiver.port});
  ASSERT_EQ(waiting.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_TRUE(waiting.get());
}

// The reply thread must never stay blocked once the program shuts the socket down.
TEST(PosixUdpSocket, WakeAndCloseEndABlockedWaitFromAnotherThread) {
  for (const bool byClose : {false, true}) {
    SCOPED_TRACE(byClose ? "Close" : "Wake");
    BoundSocket receiver;
    auto waiting = std::async(std::launch::async, [&] { return receiver.socket.WaitReadable(); });
    ASSERT_EQ(waiting.wait_for(std::chrono::milliseconds(150)), std::future_status::timeout);
    if (byClose) {
      receiver.socket.Close();
    } else {
      receiver.socket.Wake();
    }
    // A wait that was not ended blocks for good, so a minute tells it apart on any machine.
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_FALSE(waiting.get());
    // Every later wait ends as well.
    auto later = std::async(std::launch::async, [&] { return receiver.socket.WaitReadable(); });
    ASSERT_EQ(later.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_FALSE(later.get());
  }
}

TEST(PosixUdpSocket, OpenForgetsAnEarlierWake) {
  const std::uint16_t port = testsupport::FreeLoopbackPort();
  PosixUdpSocket receiver(port, kLimitedBroadcast);
  receiver.Wake();
  ASSERT_TRUE(receiver.Open());
  ASSERT_TRUE(receiver.Bind(kLoopback, port));
  BoundSocket sender;
  const std::uint8_t byte = 1;
  sender.socket.SendTo(&byte, 1, Endpoint{kLoopback, port});
  EXPECT_TRUE(receiver.WaitReadable());
}

// Without a wake-up descriptor the reply thread could be left blocked for good: no socket then.
TEST(PosixUdpSocket, WithoutAWakeUpDescriptorOpenFailsWithTheReason) {
  const std::uint16_t port = testsupport::FreeLoopbackPort();
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  // Under the undefined-behaviour sanitizer the first check of an object of this type needs a
  // pipe of the sanitizer's own; made here, with descriptors to spare, the check is remembered.
  { const PosixUdpSocket first(port, kLimitedBroadcast); }
  // The lowest free descriptor number becomes the limit, so the next descriptor cannot be made.
  const int lowestFree = ::dup(0);
  ASSERT_GE(lowestFree, 0);
  ::close(lowestFree);
  rlimit tight = saved;
  tight.rlim_cur = static_cast<rlim_t>(lowestFree);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
  PosixUdpSocket s(port, kLimitedBroadcast);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);

  EXPECT_FALSE(s.Open());
  EXPECT_EQ(s.LastError(), EMFILE);
  EXPECT_FALSE(s.WaitReadable()) << "no socket to wait on";
}

TEST(PosixUdpSocket, DropsDatagramsLongerThanASlotAndKeepsTheRest) {
  BoundSocket sender;
  BoundSocket receiver;
  const Endpoint to{kLoopback, receiver.port};
  const std::vector<std::uint8_t> oversize(600, 0xAB);
  Slots slots(4);
  // Nothing but a datagram too long: an error.
  ASSERT_EQ(sender.socket.SendTo(oversize.data(), oversize.size(), to), 600);
  EXPECT_EQ(slots.Receive(receiver.socket, 1), -1);
  EXPECT_EQ(receiver.socket.LastError(), EMSGSIZE);

  // Too long ones between short ones: the short ones close up, each zero past its end.
  const std::vector<std::uint8_t> a(10, 0x5A);
  const std::vector<std::uint8_t> b(20, 0x6B);
  ASSERT_EQ(sender.socket.SendTo(a.data(), a.size(), to), 10);
  ASSERT_EQ(sender.socket.SendTo(oversize.data(), oversize.size(), to), 600);
  ASSERT_EQ(sender.socket.SendTo(b.data(), b.size(), to), 20);
  ASSERT_EQ(sender.socket.SendTo(oversize.data(), oversize.size(), to), 600);
  std::vector<std::vector<std::uint8_t>> kept;
  for (int receives = 0; receives < 4 && kept.size() < 2; ++receives) {
    const int n = slots.Receive(receiver.socket, 1);
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(std::max(n, 0)); ++slot) {
      EXPECT_TRUE(slots.ZeroPastEnd(slot));
      kept.emplace_back(
          slots.bytes[slot].begin(),
          slots.bytes[slot].begin() + static_cast<std::ptrdiff_t>(slots.batch[slot].size));
    }
  }
  EXPECT_EQ(kept, (std::vector<std::vector<std::uint8_t>>{a, b}));
}

// Another program on the port must make the bind fail, on the same address and on all of them.
TEST(PosixUdpSocket, SecondBindOfATakenPortFailsWithAddressInUse) {
  BoundSocket holder;
  for (const std::uint32_t address : {kLoopback, std::uint32_t{0}}) {
    PosixUdpSocket second(holder.port, kLimitedBroadcast);
    ASSERT_TRUE(second.Open());
    ASSERT_TRUE(second.EnableBroadcast());
    EXPECT_FALSE(second.Bind(address, holder.port));
    EXPECT_EQ(second.LastError(), EADDRINUSE);
  }
}

TEST(PosixUdpSocket, CallsOnAClosedSocketFailWithBadDescriptor) {
  PosixUdpSocket s(testsupport::FreeLoopbackPort(), kLimitedBroadcast);
  const std::uint8_t byte = 0;
  EXPECT_FALSE(s.EnableBroadcast());
  EXPECT_EQ(s.LastError(), EBADF);
  EXPECT_FALSE(s.Bind(kLoopback, s.Port()));
  EXPECT_EQ(s.SendTo(&byte, 1, Endpoint{kLoopback, s.Port()}), -1);
  EXPECT_EQ(s.LastError(), EBADF);
  EXPECT_FALSE(s.WaitReadable());
  Slots slots(1);
  EXPECT_EQ(slots.Receive(s, 1), -1);
  EXPECT_EQ(s.LastError(), EBADF);
}

}  // namespace
