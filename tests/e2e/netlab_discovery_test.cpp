// Runs in the "pc" namespace of scripts/netlab, with devsim in the device namespaces (see
// CMakeLists.txt for the two set-ups). It talks to devsim over the real network with plain
// sockets and the program's codec, and reads devsim's log to see what arrived there.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/PrivateNetwork.h"
#include "wireless/main/proto/CommandCodec.h"

namespace {

// The protocol port both ends bind to and send to.
constexpr std::uint16_t kPort = 9999;
// The test's own address; datagrams from it are echoes of its broadcasts.
const char* const kPcAddress = "10.77.0.1";

struct Datagram {
  // Sender address in dotted text, as inet_ntop writes it.
  std::string From;
  std::uint16_t FromPort = 0;
  std::vector<std::uint8_t> Bytes;
};

std::string NetlabDir() {
  const char* dir = std::getenv("NETLAB_DIR");
  return dir ? dir : "";
}

// A socket like the program's: bound to the protocol port on every address, broadcasts on.
class PcSocket {
public:
  PcSocket() {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(kPort);
    // False when the port is already in use, which SetUp turns into a failure.
    bound_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
  }
  ~PcSocket() { ::close(fd_); }
  PcSocket(const PcSocket&) = delete;
  PcSocket& operator=(const PcSocket&) = delete;

  bool Bound() const { return bound_; }

  // True only when the whole datagram went out in one sendto.
  bool SendTo(const char* address, const std::uint8_t* data, std::size_t length) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(kPort);
    ::inet_pton(AF_INET, address, &to.sin_addr);
    return ::sendto(fd_, data, length, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) ==
           static_cast<ssize_t>(length);
  }

  // Everything that arrives until the line has been quiet for quietMs, except our own
  // broadcasts, which the stack hands back to a socket bound to the port it sent to.
  std::vector<Datagram> Collect(int quietMs = 700) {
    std::vector<Datagram> got;
    for (;;) {
      // Each wait starts anew, so collection ends only after quietMs without any datagram.
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, quietMs) <= 0) return got;
      std::vector<std::uint8_t> buffer(2048);
      sockaddr_in from{};
      socklen_t fromLength = sizeof from;
      const ssize_t n = ::recvfrom(fd_, buffer.data(), buffer.size(), 0,
                                   reinterpret_cast<sockaddr*>(&from), &fromLength);
      // A failed receive ends collection with what was gathered so far.
      if (n < 0) return got;
      buffer.resize(static_cast<std::size_t>(n));
      char text[INET_ADDRSTRLEN] = {};
      ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
      // Dropped by address alone, whatever port the echo comes from.
      if (std::string(text) == kPcAddress) continue;
      got.push_back({text, ntohs(from.sin_port), std::move(buffer)});
    }
  }

private:
  int fd_ = -1;
  bool bound_ = false;
};

// Upper-case, two digits per byte, as devsim's log writes them: {0x0C, 0x15} gives "0C15".
std::string Hex(const std::uint8_t* data, std::size_t length) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string s;
  for (std::size_t i = 0; i < length; ++i) {
    s += kHex[data[i] >> 4];
    s += kHex[data[i] & 0x0F];
  }
  return s;
}

// Reads NETLAB_DIR/<role>.log line by line; a missing file gives an empty list.
std::vector<std::string> LogLines(const std::string& role) {
  std::vector<std::string> lines;
  std::ifstream in(NetlabDir() + "/" + role + ".log");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The log lines a device wrote since `before` lines were there.
std::vector<std::string> NewLogLines(const std::string& role, std::size_t before) {
  // A before larger than the log is clamped, giving an empty result instead of erasing past the
  // end.
  auto lines = LogLines(role);
  lines.erase(lines.begin(),
              lines.begin() + static_cast<std::ptrdiff_t>(std::min(before, lines.size())));
  return lines;
}

struct Seen {
  std::string Address;
  TDeviceInfo Info;
};

// Each datagram must be packet-sized, come from port 9999 and parse as a discovery reply; a
// shorter one is zero-padded into the packet first.
std::vector<Seen> DiscoveryReplies(const std::vector<Datagram>& datagrams) {
  std::vector<Seen> seen;
  for (const Datagram& d : datagrams) {
    EXPECT_EQ(d.Bytes.size(), kCommandPacketSize) << "from " << d.From;
    EXPECT_EQ(d.FromPort, kPort) << "a device answers from its protocol port";
    TCommandPacket packet{};
    std::copy_n(d.Bytes.begin(), std::min(d.Bytes.size(), packet.Bytes.size()),
                packet.Bytes.begin());
    // The sender is kept even when parsing fails, so the per-address counts still include it.
    Seen s{d.From, {}};
    EXPECT_EQ(ParseDiscoveryReply(packet, s.Info), rrOk) << "from " << d.From;
    seen.push_back(s);
  }
  return seen;
}

// Text up to the first zero byte or size: "First" followed by zeros gives "First", and a field
// with no zero gives all size bytes.
std::string Text(const std::uint8_t* bytes, std::size_t size) {
  std::size_t n = 0;
  while (n < size && bytes[n]) ++n;
  return std::string(reinterpret_cast<const char*>(bytes), n);
}

class NetlabTest : public ::testing::Test {
protected:
  // The checks come first, so nothing is broadcast outside the lab or from a socket that failed to
  // bind.
  void SetUp() override {
    // Outside scripts/netlab these broadcasts would reach the machine's own network.
    ASSERT_FALSE(NetlabDir().empty()) << "run this only under scripts/netlab";
    ASSERT_TRUE(testsupport::InPrivateNetwork())
        << "run this only inside a namespace of scripts/netlab";
    ASSERT_TRUE(socket_.Bound()) << "port " << kPort << " is taken in pc";
    BuildDiscoveryRequest(discovery_);
  }

  // Five copies 10 ms apart, as the program sends a request.
  void SendCopies(const char* address, const TCommandPacket& packet, int copies) {
    // An ASSERT here only leaves this helper; the test goes on to collect and check the replies
    // anyway.
    for (int i = 0; i < copies; ++i) {
      ASSERT_TRUE(socket_.SendTo(address, packet.Bytes.data(), packet.Bytes.size()));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  PcSocket socket_;
  TCommandPacket discovery_{};
};

using TwoNamespaces = NetlabTest;
using OneNamespace = NetlabTest;

const TMacAddress kFirst{0x02, 0x77, 0x00, 0x00, 0x01, 0x01};
const TMacAddress kSecond{0x02, 0x77, 0x00, 0x00, 0x02, 0x02};

TEST_F(TwoNamespaces, LimitedBroadcastReachesBothDevicesAndEachAnswersEveryCopy) {
  const std::size_t before1 = LogLines("dev1").size();
  const std::size_t before2 = LogLines("dev2").size();
  // Five copies to the limited broadcast; each of the two devices must answer every one.
  SendCopies("255.255.255.255", discovery_, 5);
  const auto seen = DiscoveryReplies(socket_.Collect());

  std::map<std::string, int> perAddress;
  for (const Seen& s : seen) {
    ++perAddress[s.Address];
    if (s.Address == "10.77.0.2") {
      EXPECT_EQ(s.Info.Mac, kFirst);
      EXPECT_EQ(s.Info.Mode, dmAccessPoint);
      EXPECT_EQ(Text(s.Info.Ssid.data(), 32), "First");
      EXPECT_EQ(s.Info.RegDomain, 0x30);
    } else if (s.Address == "10.77.0.3") {
      EXPECT_EQ(s.Info.Mac, kSecond);
      EXPECT_EQ(s.Info.Mode, dmEthernetAdapter);
      EXPECT_EQ(Text(s.Info.MaskText.data(), 32), "255.255.0.0");
    }
    EXPECT_EQ(Text(s.Info.Name.data(), 32), "QV71g");
  }
  // The map comparison also fails on any sender other than the two devices.
  EXPECT_EQ(perAddress, (std::map<std::string, int>{{"10.77.0.2", 5}, {"10.77.0.3", 5}}));

  // Each device got exactly the five 512-byte copies: 0C 15 1F 00 00 00 00 00, zeros after.
  const std::string expected =
      "RX 10.77.0.1:9999 512 0C151F0000000000" + std::string(2 * (512 - 8), '0');
  // Checks that the built request matches the expected line, so a codec change shows here rather
  // than only as a log mismatch.
  EXPECT_EQ(expected, "RX 10.77.0.1:9999 512 " + Hex(discovery_.Bytes.data(), 512));
  // The counts taken before sending make only this test's lines count, even when other tests ran
  // first.
  for (const auto& [role, before] : {std::pair{"dev1", before1}, std::pair{"dev2", before2}})
    EXPECT_EQ(NewLogLines(role, before), std::vector<std::string>(5, expected)) << role;
}

TEST_F(TwoNamespaces, SubnetBroadcastReachesBothDevices) {
  SendCopies("10.77.0.255", discovery_, 1);
  std::map<std::string, int> perAddress;
  for (const Seen& s : DiscoveryReplies(socket_.Collect())) ++perAddress[s.Address];
  EXPECT_EQ(perAddress, (std::map<std::string, int>{{"10.77.0.2", 1}, {"10.77.0.3", 1}}));
}

TEST_F(TwoNamespaces, UnicastReachesOnlyItsDevice) {
  // dev2 must log nothing, showing the unicast never reached it.
  const std::size_t before2 = LogLines("dev2").size();
  SendCopies("10.77.0.2", discovery_, 1);
  const auto seen = DiscoveryReplies(socket_.Collect());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Address, "10.77.0.2");
  EXPECT_TRUE(NewLogLines("dev2", before2).empty());
}

TEST_F(TwoNamespaces, UnknownCommandsAndRepliesAreLoggedButNotAnswered) {
  const std::size_t before = LogLines("dev1").size();
  // Starts like the request but with byte 2 changed and a nonzero byte 8.
  TCommandPacket unknown{};
  unknown.Bytes[0] = 0x0C;
  unknown.Bytes[1] = 0x15;
  unknown.Bytes[2] = 0x7E;
  unknown.Bytes[8] = 0xAA;
  TCommandPacket reply = discovery_;
  // Same bytes as the request except byte 1.
  reply.Bytes[1] = 0x16;
  // Three bytes, far shorter than a command packet.
  const std::uint8_t shortDatagram[] = {0x0C, 0x15, 0x1F};
  ASSERT_TRUE(socket_.SendTo("10.77.0.2", unknown.Bytes.data(), unknown.Bytes.size()));
  ASSERT_TRUE(socket_.SendTo("10.77.0.2", reply.Bytes.data(), reply.Bytes.size()));
  ASSERT_TRUE(socket_.SendTo("10.77.0.2", shortDatagram, sizeof shortDatagram));
  // Any datagram collected here means a device answered, which is a failure.
  for (const Datagram& d : socket_.Collect())
    ADD_FAILURE() << "answered from " << d.From << ": " << Hex(d.Bytes.data(), d.Bytes.size());
  // devsim logs all three, the short one with its real length 3 and its three bytes.
  EXPECT_EQ(NewLogLines("dev1", before),
            (std::vector<std::string>{"RX 10.77.0.1:9999 512 " + Hex(unknown.Bytes.data(), 512),
                                      "RX 10.77.0.1:9999 512 " + Hex(reply.Bytes.data(), 512),
                                      "RX 10.77.0.1:9999 3 0C151F"}));
}

// Both devices share one process and one address, so their answers are told apart by SSID.
TEST_F(OneNamespace, TwoDevicesOfOneProcessAnswerEachCopyFromOneAddress) {
  SendCopies("255.255.255.255", discovery_, 5);
  std::map<std::string, int> perSsid;
  for (const Seen& s : DiscoveryReplies(socket_.Collect())) {
    EXPECT_EQ(s.Address, "10.77.0.2");
    // The SSID chooses which MAC the reply must carry.
    const TMacAddress expected = Text(s.Info.Ssid.data(), 32) == "Left"
                                     ? TMacAddress{0x02, 0x77, 0, 0, 0x03, 0x01}
                                     : TMacAddress{0x02, 0x77, 0, 0, 0x03, 0x02};
    EXPECT_EQ(s.Info.Mac, expected);
    ++perSsid[Text(s.Info.Ssid.data(), 32)];
  }
  EXPECT_EQ(perSsid, (std::map<std::string, int>{{"Left", 5}, {"Right", 5}}));
  // Counts the whole log, so dev.log must hold only these five copies, each logged once.
  EXPECT_EQ(LogLines("dev").size(), 5u);
}

}  // namespace
