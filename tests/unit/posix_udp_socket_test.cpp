#include "platform/PosixUdpSocket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace {

using platform::Endpoint;
using platform::PosixUdpSocket;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kLoopback = 0x7F000001;
constexpr std::uint32_t kLimitedBroadcast = 0xFFFFFFFF;

// A port that nobody holds at the moment: the kernel picks one for a throw-away socket.
std::uint16_t FreePort() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(kLoopback);
  socklen_t length = sizeof sa;
  ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &length);
  ::close(fd);
  return ntohs(sa.sin_port);
}

// A socket opened and bound to loopback on a port of its own.
struct BoundSocket {
  BoundSocket() : port(FreePort()), socket(port, kLimitedBroadcast) {
    EXPECT_EQ(socket.Startup(), 0);
    EXPECT_TRUE(socket.Open());
    EXPECT_TRUE(socket.EnableBroadcast());
    EXPECT_TRUE(socket.Bind(kLoopback, port)) << "errno " << socket.LastError();
  }
  std::uint16_t port;
  PosixUdpSocket socket;
};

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
  BoundSocket sender;
  BoundSocket receiver;
  for (const std::size_t size :
       {std::size_t{1}, std::size_t{8}, std::size_t{300}, std::size_t{512}}) {
    std::vector<std::uint8_t> out(size);
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(i * 7 + size);
    ASSERT_EQ(sender.socket.SendTo(out.data(), out.size(), Endpoint{kLoopback, receiver.port}),
              static_cast<int>(size));

    ASSERT_TRUE(receiver.socket.WaitReadable());
    std::vector<std::uint8_t> in(512, 0xEE);
    Endpoint from;
    const int n = receiver.socket.ReceiveFrom(in.data(), in.size(), from, 1);
    ASSERT_EQ(n, static_cast<int>(size));
    EXPECT_TRUE(std::equal(out.begin(), out.end(), in.begin())) << "size " << size;
    EXPECT_EQ(from.address, kLoopback);
    EXPECT_EQ(from.port, sender.port);
  }
}

TEST(PosixUdpSocket, ReceiveTimesOutAfterTheGivenSeconds) {
  BoundSocket receiver;
  std::uint8_t buffer[512];
  Endpoint from;
  int result = 0;
  const long long ms =
      MillisecondsOf([&] { result = receiver.socket.ReceiveFrom(buffer, 512, from, 1); });
  EXPECT_EQ(result, -1);
  EXPECT_EQ(receiver.socket.LastError(), ETIMEDOUT);
  EXPECT_GE(ms, 950);
  EXPECT_LT(ms, 2500);
}

TEST(PosixUdpSocket, WaitReadableReturnsWhenADatagramArrivesFromAnotherThread) {
  BoundSocket sender;
  BoundSocket receiver;
  auto waiting = std::async(std::launch::async, [&] { return receiver.socket.WaitReadable(); });
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  const std::uint8_t byte = 0x42;
  sender.socket.SendTo(&byte, 1, Endpoint{kLoopback, receiver.port});
  ASSERT_EQ(waiting.wait_for(std::chrono::seconds(2)), std::future_status::ready);
  EXPECT_TRUE(waiting.get());
}

// The reply thread must never stay blocked once the program shuts the socket down.
TEST(PosixUdpSocket, WakeAndCloseEndABlockedWaitFromAnotherThread) {
  for (const bool byClose : {false, true}) {
    SCOPED_TRACE(byClose ? "Close" : "Wake");
    BoundSocket receiver;
    auto waiting = std::async(std::launch::async, [&] { return receiver.socket.WaitReadable(); });
    ASSERT_EQ(waiting.wait_for(std::chrono::milliseconds(150)), std::future_status::timeout);
    const auto start = Clock::now();
    if (byClose) {
      receiver.socket.Close();
    } else {
      receiver.socket.Wake();
    }
    ASSERT_EQ(waiting.wait_for(std::chrono::milliseconds(500)), std::future_status::ready);
    EXPECT_FALSE(waiting.get());
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    // Every later wait ends at once as well.
    const long long ms = MillisecondsOf([&] { EXPECT_FALSE(receiver.socket.WaitReadable()); });
    EXPECT_LT(ms, 100);
  }
}

TEST(PosixUdpSocket, OpenForgetsAnEarlierWake) {
  const std::uint16_t port = FreePort();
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
  const std::uint16_t port = FreePort();
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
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

TEST(PosixUdpSocket, DropsADatagramLongerThanTheBufferAndKeepsTheNext) {
  BoundSocket sender;
  BoundSocket receiver;
  const std::vector<std::uint8_t> oversize(600, 0xAB);
  const std::vector<std::uint8_t> next(10, 0x5A);
  ASSERT_EQ(
      sender.socket.SendTo(oversize.data(), oversize.size(), Endpoint{kLoopback, receiver.port}),
      600);
  ASSERT_EQ(sender.socket.SendTo(next.data(), next.size(), Endpoint{kLoopback, receiver.port}), 10);

  std::vector<std::uint8_t> buffer(512, 0);
  Endpoint from;
  EXPECT_EQ(receiver.socket.ReceiveFrom(buffer.data(), buffer.size(), from, 1), -1);
  EXPECT_EQ(receiver.socket.LastError(), EMSGSIZE);
  ASSERT_EQ(receiver.socket.ReceiveFrom(buffer.data(), buffer.size(), from, 1), 10);
  EXPECT_EQ(buffer[0], 0x5A);
  EXPECT_EQ(buffer[9], 0x5A);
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
  PosixUdpSocket s(FreePort(), kLimitedBroadcast);
  const std::uint8_t byte = 0;
  EXPECT_FALSE(s.EnableBroadcast());
  EXPECT_EQ(s.LastError(), EBADF);
  EXPECT_FALSE(s.Bind(kLoopback, s.Port()));
  EXPECT_EQ(s.SendTo(&byte, 1, Endpoint{kLoopback, s.Port()}), -1);
  EXPECT_EQ(s.LastError(), EBADF);
  EXPECT_FALSE(s.WaitReadable());
}

}  // namespace
