// The simulated device must speak the protocol exactly, or every end-to-end test built on it
// proves nothing. Offsets here are written out as numbers on purpose, independent of the
// record structs.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/TestNames.h"
#include "tools/devsim/DeviceConfig.h"
#include "tools/devsim/DeviceSimulator.h"
#include "tools/devsim/SimServer.h"
#include "wireless/main/proto/CommandCodec.h"

namespace {

// Reads a NUL-padded text field up to its first zero byte or up to size, whichever comes first, so
// a field filled to the brim with no terminator still yields all size bytes.
std::string FieldText(const std::uint8_t* bytes, std::size_t size) {
  std::size_t n = 0;
  while (n < size && bytes[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(bytes), n);
}

// Parses one description with the real DeviceConfig parser and fails the current test, showing the
// description and the parser's error, if it is refused; the device is returned either way.
SimDevice Described(const std::string& description, std::size_t index = 0,
                    std::string_view ownAddress = DeviceConfig::kFactoryAddress) {
  SimDevice device;
  std::string error;
  EXPECT_TRUE(DeviceConfig::ParseDevice(description, index, device, error, ownAddress))
      << description << ": " << error;
  return device;
}

using namespace std::chrono_literals;

// Any instant will do; the simulator only compares the times it is given.
const SimClock::time_point kStart = SimClock::time_point{} + 1h;

// Feeds the whole packet buffer to the simulator at the given instant and keeps only the replies,
// dropping anything the answer reports as taken.
std::vector<TCommandPacket> Replies(DeviceSimulator& sim, const TCommandPacket& request,
                                    SimClock::time_point at = kStart) {
  return sim.Respond(request.Bytes.data(), request.Bytes.size(), at).Replies;
}

// A discovery request is only these three header bytes, with the rest of the packet zero; the
// reply header expected below differs from it only in the second byte.
TCommandPacket DiscoveryRequest() {
  TCommandPacket packet{};
  packet.Bytes[0] = 0x0C;
  packet.Bytes[1] = 0x15;
  packet.Bytes[2] = 0x1F;
  return packet;
}

TEST(DevsimDiscovery, ReplyCarriesEveryConfiguredFieldAtItsWireOffset) {
  // The MAC is written in mixed case here; the expected bytes show that the hex digits are read
  // case-insensitively.
  DeviceSimulator sim(
      {Described("mode=adapter,mac=00:1a:2B:3c:4D:5e,regdomain=0x30,ssid=Lab Net,"
                 "mask=255.255.0.0,firmware=2.1.7,name=QV71g:Office")});
  const auto replies = Replies(sim, DiscoveryRequest());
  ASSERT_EQ(replies.size(), 1u);
  const auto& b = replies[0].Bytes;
  EXPECT_EQ((std::array<std::uint8_t, 4>{b[0], b[1], b[2], b[3]}),
            (std::array<std::uint8_t, 4>{0x0C, 0x16, 0x1F, 0x00}));
  // The 128 bytes after the 8-byte header stay zero; the text fields follow in 32-byte steps (SSID
  // at 8+128, mask at 8+160, name at 8+192), then a 16-byte firmware field at 8+224.
  for (std::size_t i = 8; i < 8 + 128; ++i) ASSERT_EQ(b[i], 0) << "byte " << i;
  EXPECT_EQ(FieldText(&b[8 + 128], 32), "Lab Net");
  EXPECT_EQ(FieldText(&b[8 + 160], 32), "255.255.0.0");
  EXPECT_EQ(FieldText(&b[8 + 192], 32), "QV71g:Office");
  EXPECT_EQ(FieldText(&b[8 + 224], 16), "2.1.7");
  EXPECT_EQ(b[8 + 240], 0);  // Ethernet adapter
  // Bytes 249 to 254 are 8+241 onwards, the six MAC bytes right after the mode byte at 8+240.
  EXPECT_EQ((std::array<std::uint8_t, 6>{b[249], b[250], b[251], b[252], b[253], b[254]}),
            (TMacAddress{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
  // The regdomain byte comes straight after the six MAC bytes, 8+241+6 = 8+247.
  EXPECT_EQ(b[8 + 247], 0x30);
  // The rest of the reply, from 256 through 511, must stay zero.
  for (std::size_t i = 256; i < 512; ++i) ASSERT_EQ(b[i], 0) << "byte " << i;

  // And the program's own parser takes it as the device described.
  TDeviceInfo info{};
  ASSERT_EQ(ParseDiscoveryReply(replies[0], info), rrOk);
  EXPECT_EQ(info.Mac, (TMacAddress{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
}

// Copies are not merged: each of the five identical requests is answered by every device in the
// order the devices were given, so the last MAC byte (offset 8+241+5) alternates 0A, 0B five
// times.
TEST(DevsimDiscovery, EveryDeviceOfTheProcessAnswersEachCopyInItsOrder) {
  DeviceSimulator sim(
      {Described("mac=02:00:00:00:00:0A"), Described("mac=02:00:00:00:00:0B,mode=adapter")});
  const TCommandPacket request = DiscoveryRequest();
  std::vector<std::uint8_t> macLastBytes;
  for (int copy = 0; copy < 5; ++copy)
    for (const auto& reply : Replies(sim, request))
      macLastBytes.push_back(reply.Bytes[8 + 241 + 5]);
  EXPECT_EQ(macLastBytes, (std::vector<std::uint8_t>{0x0A, 0x0B, 0x0A, 0x0B, 0x0A, 0x0B, 0x0A, 0x0B,
                                                     0x0A, 0x0B}));
}

// what names the CTest case; datagram is fed to the simulator exactly as it stands.
struct IgnoredCase {
  const char* what;
  std::vector<std::uint8_t> datagram;
};

// Prints only the size, since the bytes are no use in a case name.
void PrintTo(const IgnoredCase& c, std::ostream* os) { *os << c.datagram.size() << " bytes"; }

class DevsimIgnores : public ::testing::TestWithParam<IgnoredCase> {};

// A datagram that is ignored must produce neither a reply nor any taken settings.
TEST_P(DevsimIgnores, NoReply) {
  DeviceSimulator sim({Described("")});
  const auto& d = GetParam().datagram;
  const SimAnswer answer = sim.Respond(d.data(), d.size(), kStart);
  EXPECT_TRUE(answer.Replies.empty());
  EXPECT_TRUE(answer.Taken.empty());
}

// A seven-byte request header is ignored, while the next test shows that eight bytes are enough to
// be answered.
INSTANTIATE_TEST_SUITE_P(
    Datagrams, DevsimIgnores,
    ::testing::Values(IgnoredCase{"a discovery reply of another device", {0x0C, 0x16, 0x1F, 0x00}},
                      IgnoredCase{"wrong magic", {0x0D, 0x15, 0x1F, 0x00}},
                      IgnoredCase{"unknown command", {0x0C, 0x15, 0x7E, 0x00}},
                      IgnoredCase{"shorter than a request header", {0x0C, 0x15, 0x1F, 0, 0, 0, 0}},
                      IgnoredCase{"empty", {}}),
    testsupport::NamedBy<&IgnoredCase::what>());

// Only eight bytes are passed, far fewer than a full packet, yet the request must still get its
// one reply.
TEST(DevsimDiscovery, ShortRequestReadsAsZeroPadded) {
  DeviceSimulator sim({Described("")});
  const std::uint8_t eight[] = {0x0C, 0x15, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(sim.Respond(eight, sizeof eight, kStart).Replies.size(), 1u);
}

struct DescriptionCase {
  const char* description;
  bool ok;
};

// CTest names each case after this text, so an empty description must still show.
void PrintTo(const DescriptionCase& c, std::ostream* os) {
  *os << (*c.description ? c.description : "(empty)") << (c.ok ? " accepted" : " refused");
}

class DevsimDescription : public ::testing::TestWithParam<DescriptionCase> {};

// A refused description must also leave the parser's error text non-empty.
TEST_P(DevsimDescription, AcceptsOrRefuses) {
  SimDevice device;
  std::string error;
  EXPECT_EQ(DeviceConfig::ParseDevice(GetParam().description, 0, device, error), GetParam().ok)
      << GetParam().description << " -> " << error;
  if (!GetParam().ok) {
    EXPECT_FALSE(error.empty());
  }
}

// These cases pin the limits: mode as a word or a number up to 255; a MAC of six hex pairs joined
// by colons or dashes; regdomain of one byte; SSID and password at most 32 bytes; firmware at most
// 16; restart-ms and associate-ms 0 to 600000; channel below 256; gateway as none or an address
// but never empty; network NAME:type:channel:security, whose name may hold colons and whose type
// and security may be numbers; profile encryption is none, tkip, wep64 or wep128 but not wpa.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, DevsimDescription,
    ::testing::Values(
        DescriptionCase{"", true}, DescriptionCase{"mode=ap", true},
        DescriptionCase{"mode=2", true}, DescriptionCase{"mode=256", false},
        DescriptionCase{"mode=bridge", false}, DescriptionCase{"mac=00-11-22-33-44-55", true},
        DescriptionCase{"mac=00:11:22:33:44", false},
        DescriptionCase{"mac=00:11:22:33:44:5g", false}, DescriptionCase{"regdomain=0xFF", true},
        DescriptionCase{"regdomain=0x100", false},
        DescriptionCase{"ssid=12345678901234567890123456789012", true},
        DescriptionCase{"ssid=123456789012345678901234567890123", false},
        DescriptionCase{"firmware=1234567890123456", true},
        DescriptionCase{"firmware=12345678901234567", false}, DescriptionCase{"colour=red", false},
        DescriptionCase{"ssid", false}, DescriptionCase{"ssid=a\\q", false},
        DescriptionCase{"password=", true},
        DescriptionCase{"password=12345678901234567890123456789012", true},
        DescriptionCase{"password=123456789012345678901234567890123", false},
        DescriptionCase{"restart-ms=0", true}, DescriptionCase{"restart-ms=600000", true},
        DescriptionCase{"restart-ms=600001", false}, DescriptionCase{"restart-ms=-1", false},
        DescriptionCase{"channel=14", true}, DescriptionCase{"channel=256", false},
        DescriptionCase{"ip=10.0.0.2", true}, DescriptionCase{"ip=10.0.0", false},
        DescriptionCase{"ip=10.0.0.256", false}, DescriptionCase{"gateway=none", true},
        DescriptionCase{"gateway=10.0.0.1", true}, DescriptionCase{"gateway=", false},
        DescriptionCase{"dhcp=1", true}, DescriptionCase{"auth=0x03", true},
        DescriptionCase{"encryption=7", true}, DescriptionCase{"encryption=WEP", false},
        DescriptionCase{"network=Home:infra:6:wpa", true},
        DescriptionCase{"network=Caf\\xE9:adhoc:14:wep", true},
        DescriptionCase{"network=A:B:adhoc:1:none", true},
        DescriptionCase{"network=:infra:6:none", true}, DescriptionCase{"network=Odd:7:6:9", true},
        DescriptionCase{"network=Home:infra:6", false},
        DescriptionCase{"network=Home:bridge:6:none", false},
        DescriptionCase{"network=Home:infra:256:none", false},
        DescriptionCase{"network=Home:infra:6:wpa2", false},
        DescriptionCase{"network=123456789012345678901234567890123:infra:6:none", false},
        DescriptionCase{"profile=Home:infra:6:wep128", true},
        DescriptionCase{"profile=Home:adhoc:11:tkip", true},
        DescriptionCase{"profile=Home:infra:6:wpa", false},
        DescriptionCase{"profile=Home:infra:6", false},
        DescriptionCase{"profile=Home:infra:x:none", false},
        DescriptionCase{"associate-ms=0", true}, DescriptionCase{"associate-ms=600000", true},
        DescriptionCase{"associate-ms=600001", false}),
    testsupport::PrintedName());

// n repetitions of "KEY=<name i>:<fields i>," for the lists of an adapter.
template <typename Fields>
std::string Repeated(const char* key, std::size_t n, Fields fields) {
  // Every entry ends in a comma, the last one too; the 255-entry cases below succeed, so the
  // parser accepts a trailing comma.
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += std::string(key) + "=" + fields(i) + ",";
  return text;
}

// Three decimal digits keep the names distinct for i below 1000; for example prefix n and i 42
// give n042, well under the 32-byte text limit.
std::string NumberedName(const char* prefix, std::size_t i) {
  return prefix + std::string(1, static_cast<char>('0' + i / 100)) +
         static_cast<char>('0' + i / 10 % 10) + static_cast<char>('0' + i % 10);
}

// The list length must fit in one byte: 255 networks or 255 profiles are accepted (ProfileTotal
// 255), and 256 are refused.
TEST(DevsimConfig, AnAdapterListsAtMostWhatItsCountBytesSay) {
  const auto network = [](std::size_t i) { return NumberedName("n", i) + ":infra:6:none"; };
  const auto profile = [](std::size_t i) { return NumberedName("p", i) + ":infra:6:none"; };
  SimDevice device;
  std::string error;
  // The same device object is reused for each parse; only the result and the lengths are checked.
  EXPECT_TRUE(DeviceConfig::ParseDevice(Repeated("network", 255, network), 0, device, error));
  EXPECT_EQ(device.Networks.size(), 255u);
  EXPECT_FALSE(DeviceConfig::ParseDevice(Repeated("network", 256, network), 0, device, error));
  EXPECT_TRUE(DeviceConfig::ParseDevice(Repeated("profile", 255, profile), 0, device, error));
  EXPECT_EQ(device.StationSettings.ProfileTotal, 255);
  EXPECT_FALSE(DeviceConfig::ParseDevice(Repeated("profile", 256, profile), 0, device, error));
}

// \xE9 becomes the single byte 0xE9 and \, becomes a literal comma rather than a separator, so the
// SSID is "Caf", E9, ", Bar".
TEST(DevsimConfig, TextsKeepEscapedBytesAndAFullFieldHasNoTerminator) {
  const SimDevice d = Described("ssid=Caf\\xE9\\, Bar,name=QV71g");
  EXPECT_EQ(FieldText(d.Info.Ssid.data(), 32), "Caf\xE9, Bar");
  // A 32-character SSID fills the field with no terminating zero, and FieldText still reads all of
  // it.
  const SimDevice full = Described("ssid=ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  EXPECT_EQ(FieldText(full.Info.Ssid.data(), 32), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
}

// The index passed to DefaultDevice changes the MAC, so indexes 0 and 1 give different devices.
TEST(DevsimConfig, DefaultsAreAnAccessPointOfTheModelWithDistinctMacs) {
  const SimDevice a = DeviceConfig::DefaultDevice(0);
  const SimDevice b = DeviceConfig::DefaultDevice(1);
  EXPECT_EQ(FieldText(a.Info.Name.data(), 32), "QV71g");
  EXPECT_EQ(a.Info.Mode, dmAccessPoint);
  EXPECT_NE(a.Mac(), b.Mac());
}

// ParseFile appends one device per [device] section after the entries already in the vector. A
// CRLF on a # comment line, blank lines and leading spaces before a key are tolerated, and a value
// is kept whole, with its commas and its trailing space.
TEST(DevsimConfig, FileSectionsMakeOneDeviceEachAfterThoseAlreadyGiven) {
  std::vector<SimDevice> devices{DeviceConfig::DefaultDevice(0)};
  std::string error;
  ASSERT_TRUE(
      DeviceConfig::ParseFile("# two devices\r\n"
                              "[device]\n"
                              "mode=ap\n"
                              "ssid=Upstairs, with a comma \n"
                              "\n"
                              "[device]\n"
                              "  mode=adapter\n"
                              "mac=02:00:00:00:00:07\n",
                              devices, error))
      << error;
  ASSERT_EQ(devices.size(), 3u);
  EXPECT_EQ(FieldText(devices[1].Info.Ssid.data(), 32), "Upstairs, with a comma ");
  EXPECT_EQ(devices[2].Info.Mode, dmEthernetAdapter);
  EXPECT_EQ(devices[2].Mac(), (TMacAddress{0x02, 0, 0, 0, 0, 0x07}));
  // A device without mac= still differs from the one the command line gave.
  EXPECT_NE(devices[1].Mac(), devices[0].Mac());
}

// A bad value on the second line refuses the whole file, the error names that line, and nothing is
// appended; a file with only a comment is refused too.
TEST(DevsimConfig, FileErrorNamesTheLine) {
  std::vector<SimDevice> devices;
  std::string error;
  EXPECT_FALSE(DeviceConfig::ParseFile("ssid=ok\nmode=toaster\n", devices, error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  EXPECT_TRUE(devices.empty());
  EXPECT_FALSE(DeviceConfig::ParseFile("# nothing\n", devices, error));
}

// The format is RX, the source as address:port, the byte count in decimal, then every byte as two
// uppercase hex digits with no separators.
TEST(DevsimLog, OneLineWithSourceLengthAndEveryByte) {
  const std::uint8_t bytes[] = {0x0C, 0x15, 0x1F, 0x00, 0xAB};
  EXPECT_EQ(SimServer::LogLine("10.77.0.1", 9999, bytes, sizeof bytes),
            "RX 10.77.0.1:9999 5 0C151F00AB");
}

// ---- settings, password, restart --------------------------------------------------------

using Bytes = std::vector<std::uint8_t>;

// Copies size bytes starting at offset; offset+size must stay within the packet, because the
// iterators are not checked.
Bytes Slice(const TCommandPacket& packet, std::size_t offset, std::size_t size) {
  return Bytes(packet.Bytes.begin() + static_cast<std::ptrdiff_t>(offset),
               packet.Bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
}

// Counts up from first and wraps modulo 256; Ascending(0xC0, 64), for example, runs from 0xC0 to
// 0xFF.
Bytes Ascending(std::uint8_t first, std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(first + i);
  return bytes;
}

// A 32-byte text field.
Bytes Text32(const std::string& text) {
  Bytes bytes(text.begin(), text.end());
  // Pads with zeros up to 32 bytes; a longer text would be cut down to its first 32 bytes.
  bytes.resize(32, 0);
  return bytes;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes bytes;
  for (const Bytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

// Lowest byte first: 0x01020304 gives 04 03 02 01, which is how the sequence is compared at reply
// offset 4.
Bytes Sequence(std::uint32_t sequence) {
  return {static_cast<std::uint8_t>(sequence), static_cast<std::uint8_t>(sequence >> 8),
          static_cast<std::uint8_t>(sequence >> 16), static_cast<std::uint8_t>(sequence >> 24)};
}

Bytes MacBytes(const TMacAddress& mac) { return Bytes(mac.begin(), mac.end()); }

// Also true when from is at or past the end of the packet, because then there is nothing left to
// check.
bool AllZero(const TCommandPacket& packet, std::size_t from) {
  for (std::size_t i = from; i < packet.Bytes.size(); ++i)
    if (packet.Bytes[i] != 0) return false;
  return true;
}

// Every byte differs from its neighbours, so a byte moved, dropped or cleared shows.
TApSettings Distinct(const std::string& ssid) {
  TApSettings record{};
  auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
  // Filling byte i with 7*i+3 modulo 256 makes neighbours differ by 7; since 7 is odd, no value
  // repeats within 256 bytes.
  for (std::size_t i = 0; i < sizeof record; ++i) bytes[i] = static_cast<std::uint8_t>(7 * i + 3);
  // The SSID is cleared and then set, so discovery shows a readable name; the text has to fit in
  // the Ssid field.
  record.Ssid.fill(0);
  std::memcpy(record.Ssid.data(), ssid.data(), ssid.size());
  return record;
}

// Takes the record's raw in-memory bytes, so reserved bytes are compared too.
Bytes RecordBytes(const TApSettings& record) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
  return Bytes(bytes, bytes + sizeof record);
}

// asked is the kind of record requested, and answeredKind is the kind byte the device is expected
// to put at reply offset 15.
struct SettingsCase {
  const char* what;
  const char* description;
  TSettingsKind asked;
  std::uint8_t answeredKind;
  // Record offsets and the bytes expected there.
  std::vector<std::pair<std::size_t, Bytes>> record;
  // The address the device is reached at.
  const char* ownAddress = DeviceConfig::kFactoryAddress.data();
};

void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.description; }

class DevsimGetSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(DevsimGetSettings, AnswersItsRecordAtTheWireOffsets) {
  const SettingsCase& c = GetParam();
  const SimDevice device = Described(c.description, 0, c.ownAddress);
  DeviceSimulator sim({device});
  TCommandPacket request{};
  // The program's first request of a run carries an all-zero password: reading needs none.
  const std::uint32_t sequence = c.asked == skAccessPoint
                                     ? BuildGetApSettings(request, device.Mac(), TDevicePassword{})
                                     : BuildGetStationSettings(request, device.Mac(), {});
  const auto replies = Replies(sim, request);
  ASSERT_EQ(replies.size(), 1u);
  const TCommandPacket& reply = replies[0];
  // The reply header shares the request's first byte and the command byte 0x20 that answers a
  // settings read.
  EXPECT_EQ(Slice(reply, 0, 4), (Bytes{0x0C, 0x16, 0x20, 0x00}));
  EXPECT_EQ(Slice(reply, 4, 4), Sequence(sequence));
  EXPECT_EQ(Slice(reply, 8, 6), MacBytes(device.Mac()));
  // Bytes 14 to 16 are 0x01, the device's own kind and 0, so the record itself starts at offset
  // 17.
  EXPECT_EQ(Slice(reply, 14, 3), (Bytes{0x01, c.answeredKind, 0x00}));
  for (const auto& [offset, bytes] : c.record)
    EXPECT_EQ(Slice(reply, 17 + offset, bytes.size()), bytes) << "record offset " << offset;
  // The 160-byte record is the last thing in the reply; everything after it is zero.
  EXPECT_TRUE(AllZero(reply, 17 + 160));

  // The program's parser takes the reply exactly when it is of the kind asked for.
  const TReplyResult expected = c.answeredKind == c.asked ? rrOk : rrForeign;
  if (c.asked == skAccessPoint) {
    TApSettings settings{};
    EXPECT_EQ(ParseApSettingsReply(reply, sequence, device.Mac(), settings), expected);
  } else {
    TStationSettings settings{};
    EXPECT_EQ(ParseStationSettingsReply(reply, sequence, device.Mac(), settings), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DevsimGetSettings,
    ::testing::Values(SettingsCase{"access point defaults",
                                   "mac=02:77:00:00:00:0A,ssid=Lab Net",
                                   skAccessPoint,
                                   5,
                                   {{0, Text32("Lab Net")},
                                    {32, {6, 1, 0}},
                                    {35, Ascending(0xC0, 64)},
                                    {99, {0}},
                                    {100, {0xFE, 0x01, 0xA8, 0xC0}},
                                    {104, {0x00, 0xFF, 0xFF, 0xFF}},
                                    {108, {0x01, 0x01, 0xA8, 0xC0}},
                                    {112, {0, 0x02}},
                                    {114, Concat({{0x02, 0x57, 0x44, 0x53, 0x00, 0x01},
                                                  {0x02, 0x57, 0x44, 0x53, 0x00, 0x02},
                                                  Bytes(24, 0)})},
                                    {150, Ascending(0xA0, 10)}}},
                      SettingsCase{
                          "access point as configured",
                          "channel=11,auth=3,encryption=0x03,ip=10.0.0.2,mask=255.255.0.0,"
                          "gateway=none,dhcp=1",
                          skAccessPoint,
                          5,
                          {{32, {11, 3, 3}},
                           {100, {0x02, 0x00, 0x00, 0x0A, 0x00, 0x00, 0xFF, 0xFF, 0, 0, 0, 0, 1}}}},
                      SettingsCase{"access point at the address it is reached at",
                                   "ssid=Lab Net",
                                   skAccessPoint,
                                   5,
                                   {{100, {0x03, 0x00, 0x4D, 0x0A}}},
                                   "10.77.0.3"},
                      SettingsCase{"access point at the address ip= gives, wherever it is",
                                   "ip=10.0.0.2",
                                   skAccessPoint,
                                   5,
                                   {{100, {0x02, 0x00, 0x00, 0x0A}}},
                                   "10.77.0.3"},
                      SettingsCase{"access point keeps its mask when the text is no address",
                                   "mask=255.255.0.0,mask=wide",
                                   skAccessPoint,
                                   5,
                                   {{104, {0x00, 0x00, 0xFF, 0xFF}}}},
                      SettingsCase{"adapter defaults",
                                   "mode=adapter,ssid=Lab Net",
                                   skStation,
                                   4,
                                   {{0, {0, 6}},
                                    {2, Text32("Lab Net")},
                                    {34, {0x5A, 0, 0}},
                                    {37, Ascending(0xC0, 64)},
                                    {101, {0, 0, 0, 0xA5, 0x69, 0x96, 0, 1}},
                                    {109, Ascending(0x30, 51)}}},
                      SettingsCase{"adapter with its channel, set before its mode",
                                   "channel=13,ssid=Late,mode=adapter",
                                   skStation,
                                   4,
                                   {{1, Concat({{13}, Text32("Late")})}}},
                      SettingsCase{"access point asked for an adapter's record",
                                   "ssid=Lab Net",
                                   skStation,
                                   5,
                                   {{0, Text32("Lab Net")}}},
                      SettingsCase{"adapter asked for an access point's record",
                                   "mode=adapter,ssid=Lab Net",
                                   skAccessPoint,
                                   4,
                                   {{2, Text32("Lab Net")}}}),
    testsupport::NamedBy<&SettingsCase::what>());

// Reads need no password: five requests with different passwords, right, wrong or none, each get
// one reply.
TEST(DevsimGetSettings, EveryCopyIsAnsweredWhateverPasswordItCarries) {
  DeviceSimulator sim({Described("password=s3cret")});
  const TMacAddress mac = sim.Devices()[0].Mac();
  std::vector<TCommandPacket> replies;
  for (const char* password : {"", "wrong", "s3cret", "velto", "s3cret"}) {
    TCommandPacket request{};
    BuildGetApSettings(request, mac, DevicePasswordFrom(password));
    for (const TCommandPacket& reply : Replies(sim, request)) replies.push_back(reply);
  }
  ASSERT_EQ(replies.size(), 5u);
  // Apart from the sequence number, one and the same answer.
  for (TCommandPacket& reply : replies) std::fill_n(reply.Bytes.begin() + 4, 4, 0);
  for (const TCommandPacket& reply : replies) EXPECT_EQ(reply.Bytes, replies[0].Bytes);
}

struct PasswordCase {
  const char* what;
  const char* description;
  std::string sent;
  // The status byte expected at offset 3 of the reply header: 0 accepts the password, 1 refuses
  // it.
  std::uint8_t status;
};

void PrintTo(const PasswordCase& c, std::ostream* os) { *os << c.what; }

class DevsimCheckPassword : public ::testing::TestWithParam<PasswordCase> {};

// The password is compared exactly over the whole field: a different case, a prefix and extra
// bytes after an early NUL are all refused, while an empty configured password accepts an empty
// one.
TEST_P(DevsimCheckPassword, StatusSaysWhetherTheHeaderCarriesThePassword) {
  const PasswordCase& c = GetParam();
  DeviceSimulator sim({Described(c.description)});
  const TMacAddress mac = sim.Devices()[0].Mac();
  TCommandPacket request{};
  const std::uint32_t sequence = BuildPasswordCheck(request, mac, DevicePasswordFrom(c.sent));
  const auto replies = Replies(sim, request);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(Slice(replies[0], 0, 4), (Bytes{0x0C, 0x16, 0x26, c.status}));
  EXPECT_EQ(Slice(replies[0], 4, 4), Sequence(sequence));
  EXPECT_EQ(Slice(replies[0], 8, 6), MacBytes(mac));
  EXPECT_TRUE(AllZero(replies[0], 14));
  // The program's own check maps status 0 to rrOk and any other status to rrWrongPassword.
  EXPECT_EQ(CheckPasswordReply(replies[0], sequence, mac), c.status == 0 ? rrOk : rrWrongPassword);
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, DevsimCheckPassword,
    ::testing::Values(
        PasswordCase{"the default password", "", "velto", 0x00},
        PasswordCase{"none against the default", "", "", 0x01},
        PasswordCase{"the configured password", "password=s3cret", "s3cret", 0x00},
        PasswordCase{"the default after another was configured", "password=s3cret", "velto", 0x01},
        PasswordCase{"another case", "password=s3cret", "S3cret", 0x01},
        PasswordCase{"a prefix", "password=s3cret", "s3cre", 0x01},
        PasswordCase{"bytes behind the terminator", "password=s3cret", std::string("s3cret\0x", 8),
                     0x01},
        PasswordCase{"an empty configured password", "password=", "", 0x00},
        PasswordCase{"one that fills the field", "password=ABCDEFGHIJKLMNOPQRSTUVWXYZ012345",
                     "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 0x00}),
    testsupport::NamedBy<&PasswordCase::what>());

// The MACs of the two devices in the DevsimSetSettings fixture; they must match the mac= in its
// descriptions.
constexpr TMacAddress kChosen{0x02, 0x77, 0x00, 0x00, 0x00, 0x05};
constexpr TMacAddress kNeighbour{0x02, 0x77, 0x00, 0x00, 0x00, 0x06};

// The builder chooses the sequence number, so it comes back through the out parameter for the
// reply checks.
TCommandPacket SetRequest(const std::string& password, const TApSettings& record,
                          std::uint32_t& sequence) {
  TCommandPacket request{};
  sequence = BuildSetApSettings(request, kChosen, DevicePasswordFrom(password), record);
  return request;
}

// The chosen access point restarts for 500 ms; its neighbour in the same process does not.
class DevsimSetSettings : public ::testing::Test {
protected:
  DeviceSimulator sim_{{Described("mac=02:77:00:00:00:05,ssid=Old,password=s3cret,restart-ms=500"),
                        Described("mac=02:77:00:00:00:06,ssid=Neighbour")}};
  // Built once per test; each test stores it and then compares what comes back against it.
  const TApSettings record_ = Distinct("Upstairs");

  // The MACs and SSIDs of the discovery replies, in order.
  std::vector<std::pair<TMacAddress, std::string>> Discover(SimClock::time_point at) {
    std::vector<std::pair<TMacAddress, std::string>> seen;
    for (const TCommandPacket& reply : Replies(sim_, DiscoveryRequest(), at)) {
      TDeviceInfo info{};
      EXPECT_EQ(ParseDiscoveryReply(reply, info), rrOk);
      // FieldText runs over the whole Ssid array, so a full 32-byte SSID would still compare
      // correctly.
      seen.emplace_back(info.Mac, FieldText(info.Ssid.data(), info.Ssid.size()));
    }
    return seen;
  }

  // A read with an all-zero password, addressed to kChosen; it returns no replies while that
  // device is restarting.
  std::vector<TCommandPacket> Get(SimClock::time_point at, std::uint32_t& sequence) {
    TCommandPacket request{};
    sequence = BuildGetApSettings(request, kChosen, {});
    return Replies(sim_, request, at);
  }
};

// Of five identical copies sent at the same instant, only the first is answered and taken; it
// starts the 500 ms restart, and the other four fall inside it.
TEST_F(DevsimSetSettings, FirstCopyStoresExactlyTheRecordAndIsAcknowledgedByAHeader) {
  std::uint32_t sequence = 0;
  const TCommandPacket request = SetRequest("s3cret", record_, sequence);
  std::vector<TCommandPacket> replies;
  std::vector<TakenSettings> taken;
  // The program sends five copies at once; the first one restarts the device.
  for (int copy = 0; copy < 5; ++copy) {
    SimAnswer answer = sim_.Respond(request.Bytes.data(), request.Bytes.size(), kStart);
    replies.insert(replies.end(), answer.Replies.begin(), answer.Replies.end());
    taken.insert(taken.end(), answer.Taken.begin(), answer.Taken.end());
  }
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(Slice(replies[0], 0, 4), (Bytes{0x0C, 0x16, 0x22, 0x00}));
  EXPECT_EQ(Slice(replies[0], 4, 4), Sequence(sequence));
  EXPECT_EQ(Slice(replies[0], 8, 6), MacBytes(kChosen));
  EXPECT_TRUE(AllZero(replies[0], 14));
  EXPECT_EQ(ParseSetApSettingsReply(replies[0], sequence, kChosen), rrOk);

  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].Mac, kChosen);
  // The taken record is exactly request bytes 49 to 208, the 160-byte record as the builder laid
  // it out.
  EXPECT_EQ(RecordBytes(taken[0].Settings), Slice(request, 49, 160));
  EXPECT_EQ(RecordBytes(sim_.Devices()[0].ApSettings), RecordBytes(record_));
  // The neighbour is compared with a freshly parsed copy of its own description, which shows that
  // the change reached only kChosen.
  EXPECT_EQ(RecordBytes(sim_.Devices()[1].ApSettings),
            RecordBytes(Described("mac=02:77:00:00:00:06,ssid=Neighbour").ApSettings));
}

TEST_F(DevsimSetSettings, SilentForTheRestartThenAnswersWithTheNewRecord) {
  std::uint32_t sequence = 0;
  const TCommandPacket set = SetRequest("s3cret", record_, sequence);
  ASSERT_EQ(Replies(sim_, set, kStart).size(), 1u);

  // 499 ms is the last instant inside the 500 ms restart; at exactly 500 ms the device answers
  // again, so the window is half-open.
  const SimClock::time_point during = kStart + 499ms;
  EXPECT_EQ(Discover(during),
            (std::vector<std::pair<TMacAddress, std::string>>{{kNeighbour, "Neighbour"}}));
  // Even a read of settings, which needs no password, goes unanswered during the restart.
  EXPECT_TRUE(Get(during, sequence).empty());
  TCommandPacket check{};
  BuildPasswordCheck(check, kChosen, DevicePasswordFrom("s3cret"));
  EXPECT_TRUE(Replies(sim_, check, during).empty());
  // Nor does a change reach it meanwhile.
  const SimAnswer late = [&] {
    const TCommandPacket other = SetRequest("s3cret", Distinct("Too late"), sequence);
    return sim_.Respond(other.Bytes.data(), other.Bytes.size(), during);
  }();
  EXPECT_TRUE(late.Replies.empty());
  EXPECT_TRUE(late.Taken.empty());

  const SimClock::time_point after = kStart + 500ms;
  // After the restart, discovery lists the chosen device first again, and its SSID now comes from
  // the stored record.
  EXPECT_EQ(Discover(after), (std::vector<std::pair<TMacAddress, std::string>>{
                                 {kChosen, "Upstairs"}, {kNeighbour, "Neighbour"}}));
  const auto replies = Get(after, sequence);
  ASSERT_EQ(replies.size(), 1u);
  // The reply at offset 17 is the stored record, byte for byte.
  EXPECT_EQ(Slice(replies[0], 17, 160), RecordBytes(record_));
  TApSettings settings{};
  EXPECT_EQ(ParseApSettingsReply(replies[0], sequence, kChosen, settings), rrOk);
  EXPECT_EQ(Replies(sim_, check, after).size(), 1u);
}

// kind replaces request byte 47 before sending; status is the byte expected at offset 3 of every
// acknowledgement.
struct RefusedCase {
  const char* what;
  const char* description;
  std::string password;
  std::uint8_t kind;
  std::uint8_t status;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }

class DevsimSetRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(DevsimSetRefused, EveryCopyGetsTheStatusAndNothingChanges) {
  const RefusedCase& c = GetParam();
  const SimDevice before =
      Described(std::string("mac=02:77:00:00:00:05,ssid=Old,") + c.description);
  DeviceSimulator sim({before});
  std::uint32_t sequence = 0;
  TCommandPacket request = SetRequest(c.password, Distinct("Upstairs"), sequence);
  // 5 and 4 are the kinds that settings replies carry for an access point and for an adapter
  // respectively.
  request.Bytes[47] = c.kind;
  for (int copy = 0; copy < 5; ++copy) {
    const SimAnswer answer = sim.Respond(request.Bytes.data(), request.Bytes.size(), kStart);
    ASSERT_EQ(answer.Replies.size(), 1u) << "copy " << copy;
    EXPECT_EQ(Slice(answer.Replies[0], 0, 4), (Bytes{0x0C, 0x16, 0x22, c.status}));
    EXPECT_TRUE(AllZero(answer.Replies[0], 14));
    // Status 1 means a wrong password, and any other refusal makes the program's parser report
    // rrFailed.
    EXPECT_EQ(ParseSetApSettingsReply(answer.Replies[0], sequence, kChosen),
              c.status == 0x01 ? rrWrongPassword : rrFailed);
    EXPECT_TRUE(answer.Taken.empty());
  }
  EXPECT_EQ(RecordBytes(sim.Devices()[0].ApSettings), RecordBytes(before.ApSettings));
  // No restart either: the device answers at once, with the name it had.
  const auto replies = Replies(sim, DiscoveryRequest(), kStart);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(FieldText(&replies[0].Bytes[8 + 128], 32), "Old");
}

// The adapter with a wrong password gets 1 while the adapter with the right one gets 2, so the
// password is checked before the device's mode.
INSTANTIATE_TEST_SUITE_P(
    Requests, DevsimSetRefused,
    ::testing::Values(RefusedCase{"a wrong password", "password=s3cret", "velto", 5, 0x01},
                      RefusedCase{"no password", "password=s3cret", "", 5, 0x01},
                      RefusedCase{"an adapter with the wrong password",
                                  "mode=adapter,password=s3cret", "x", 5, 0x01},
                      RefusedCase{"an adapter", "mode=adapter,password=s3cret", "s3cret", 5, 0x02},
                      RefusedCase{"the adapter kind", "password=s3cret", "s3cret", 4, 0x02}),
    testsupport::NamedBy<&RefusedCase::what>());

// The line is "SET ", the MAC with colons (17 characters), a space, then the 160 record bytes as
// 320 hex digits; filling byte i with i makes it start 00010203 and end with bytes 157 to 159.
TEST(DevsimLog, TakenRecordAsMacAndEveryByte) {
  TakenSettings taken{{0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F}, {}};
  auto* bytes = reinterpret_cast<std::uint8_t*>(&taken.Settings);
  for (std::size_t i = 0; i < sizeof taken.Settings; ++i) bytes[i] = static_cast<std::uint8_t>(i);
  const std::string line = SimServer::TakenLine(taken);
  EXPECT_EQ(line.size(), 4 + 17 + 1 + 2 * 160u);
  EXPECT_EQ(line.substr(0, 30), "SET 0A:1B:2C:3D:4E:5F 00010203");
  EXPECT_EQ(line.substr(line.size() - 6), "9D9E9F");
}

// ---- an Ethernet adapter: site survey, profiles, association -------------------------------

constexpr TMacAddress kAdapter{0x02, 0x77, 0x00, 0x00, 0x00, 0x09};
// Ends in a comma so that more keys can be appended directly after it.
const std::string kAdapterBase = "mode=adapter,mac=02:77:00:00:00:09,ssid=Old,password=s3cret,";

// Network i: its name, and its type, channel and security varied over the values.
std::string SurveyName(std::size_t i) { return NumberedName("net", i); }
// Type alternates 0 and 1, channel cycles 1 to 13, and security cycles 0 to 2, so neighbouring
// entries differ in each field.
std::uint8_t SurveyType(std::size_t i) { return static_cast<std::uint8_t>(i % 2); }
std::uint8_t SurveyChannel(std::size_t i) { return static_cast<std::uint8_t>(1 + i % 13); }
std::uint8_t SurveySecurity(std::size_t i) { return static_cast<std::uint8_t>(i % 3); }

// Type and security are written as numbers, which the network key accepts in place of words.
std::string SurveyNetworks(std::size_t n) {
  return Repeated("network", n, [](std::size_t i) {
    return SurveyName(i) + ":" + std::to_string(SurveyType(i)) + ":" +
           std::to_string(SurveyChannel(i)) + ":" + std::to_string(SurveySecurity(i));
  });
}

// pages is the number of replies expected for each copy of the survey request.
struct SurveyCase {
  const char* what;
  std::size_t networks;
  std::size_t pages;
};

void PrintTo(const SurveyCase& c, std::ostream* os) { *os << c.networks << " networks"; }

class DevsimSiteSurvey : public ::testing::TestWithParam<SurveyCase> {};

// The program sends the request twice and takes the pages by the page index and the count.
TEST_P(DevsimSiteSurvey, EveryCopyGetsEveryPageAndOnlyTheLastEndsTheSurvey) {
  const SurveyCase& c = GetParam();
  DeviceSimulator sim({Described(kAdapterBase + SurveyNetworks(c.networks))});
  TCommandPacket request{};
  const std::uint32_t sequence = BuildSiteSurveyRequest(request, kAdapter, {});
  for (int copy = 0; copy < 2; ++copy) {
    const auto replies = Replies(sim, request);
    ASSERT_EQ(replies.size(), c.pages) << "copy " << copy;
    std::size_t listed = 0;
    for (std::size_t p = 0; p < replies.size(); ++p) {
      const TCommandPacket& reply = replies[p];
      EXPECT_EQ(Slice(reply, 0, 4), (Bytes{0x0C, 0x16, 0x21, 0x00}));
      EXPECT_EQ(Slice(reply, 4, 4), Sequence(sequence));
      EXPECT_EQ(Slice(reply, 8, 6), MacBytes(kAdapter));
      TSiteSurveyPage page{};
      EXPECT_EQ(ParseSiteSurveyReply(reply, sequence, kAdapter, page), rrOk);
      // Byte 14 is the total number of networks and byte 15 the page index; the entries start at
      // 16.
      const std::size_t total = reply.Bytes[14];
      EXPECT_EQ(total, c.networks);
      EXPECT_EQ(reply.Bytes[15], p);
      // How the program counts the valid entries of a page, and its end test.
      const std::size_t valid = total >= 8 * p + 8 ? 8 : total % 8;
      // No networks still gives one page, which ends the survey through total == 0.
      EXPECT_EQ(total == 0 || total == 8 * p + valid, p + 1 == replies.size()) << "page " << p;
      for (std::size_t e = 0; e < 8; ++e) {
        // Each entry is 60 bytes: a 32-byte name, then channel, type and security, then 25 zero
        // bytes. The wire order differs from the text's type:channel:security.
        const std::size_t at = 16 + 60 * e;
        if (e >= valid) {
          EXPECT_EQ(Slice(reply, at, 60), Bytes(60, 0)) << "page " << p << " entry " << e;
          continue;
        }
        const std::size_t i = 8 * p + e;
        EXPECT_EQ(Slice(reply, at, 32), Text32(SurveyName(i)));
        EXPECT_EQ(Slice(reply, at + 32, 28),
                  Concat({{SurveyChannel(i), SurveyType(i), SurveySecurity(i)}, Bytes(25, 0)}));
        ++listed;
      }
      // The eighth entry ends at 16+8*60 = 496, which is 14+482; nothing follows it.
      EXPECT_TRUE(AllZero(reply, 14 + 482));
    }
    EXPECT_EQ(listed, c.networks);
  }
}

// A survey with no networks still gets one page, and 11 networks need a second, part-filled page.
INSTANTIATE_TEST_SUITE_P(Totals, DevsimSiteSurvey,
                         ::testing::Values(SurveyCase{"none", 0, 1}, SurveyCase{"one page", 8, 1},
                                           SurveyCase{"a part page", 11, 2},
                                           SurveyCase{"two full pages", 16, 2}),
                         testsupport::NamedBy<&SurveyCase::what>());

// The last three fields are split off from the right, so Cafe:Bar keeps its colon. adhoc maps to 1
// and infra to 0, wpa to 2, wep to 1 and none to 0, and numbers pass through unchanged even beyond
// those words (7, 200, 9).
TEST(DevsimSiteSurvey, EntryCarriesTheWordsAndBytesAsConfigured) {
  DeviceSimulator sim(
      {Described(kAdapterBase + "network=Cafe:Bar:adhoc:11:wpa,network=Home:infra:6:wep,"
                                "network=Odd:7:200:9,network=:infra:1:none")});
  TCommandPacket request{};
  BuildSiteSurveyRequest(request, kAdapter, {});
  const auto replies = Replies(sim, request);
  ASSERT_EQ(replies.size(), 1u);
  // Four networks fit on page 0, which is also the last page.
  EXPECT_EQ(Slice(replies[0], 14, 2), (Bytes{4, 0}));
  const std::vector<std::pair<std::string, Bytes>> expected{
      {"Cafe:Bar", {11, 1, 2}}, {"Home", {6, 0, 1}}, {"Odd", {200, 7, 9}}, {"", {1, 0, 0}}};
  for (std::size_t e = 0; e < expected.size(); ++e) {
    EXPECT_EQ(Slice(replies[0], 16 + 60 * e, 32), Text32(expected[e].first));
    EXPECT_EQ(Slice(replies[0], 16 + 60 * e + 32, 3), expected[e].second);
  }
}

// Without mode=adapter the device is an access point, which stays silent to both requests even
// though its MAC is kAdapter's and it has networks and profiles configured.
TEST(DevsimSiteSurvey, AnAccessPointAnswersNeitherTheSurveyNorTheProfileFetch) {
  DeviceSimulator sim(
      {Described("mac=02:77:00:00:00:09,network=Home:infra:6:none,"
                 "profile=Home:infra:6:none")});
  TCommandPacket survey{};
  BuildSiteSurveyRequest(survey, kAdapter, {});
  TCommandPacket profiles{};
  BuildGetProfilesRequest(profiles, kAdapter, {}, 0, 1);
  EXPECT_TRUE(Replies(sim, survey).empty());
  EXPECT_TRUE(Replies(sim, profiles).empty());
}

// Profile i as the configuration describes it.
std::string ProfileName(std::size_t i) { return NumberedName("pro", i); }
// Chosen by i % 4 in StoredProfiles; the last two set WepEnabled in ProfileBytes.
const char* const kEncryptionWords[] = {"none", "tkip", "wep64", "wep128"};

// Profile i is ad hoc for odd i, has channel 1+i and uses encryption word i % 4.
std::string StoredProfiles(std::size_t n) {
  return Repeated("profile", n, [](std::size_t i) {
    return ProfileName(i) + ":" + (i % 2 ? "adhoc" : "infra") + ":" + std::to_string(1 + i) + ":" +
           kEncryptionWords[i % 4];
  });
}

// NetworkType, Channel, Ssid, Reserved34, WepEnabled, KeyKind, KeyArea, DefaultKey, AuthMode,
// MacCloning, Reserved104, Reserved105, ProfileTotal, Associated, Reserved109.
Bytes ProfileBytes(std::size_t i) {
  // wep is 1 for i % 4 of 2 or 3, and the key kind is i % 2, so tkip and wep128 give 1; profile 3
  // (adhoc, wep128) gives type 1, channel 4, wep 1, key kind 1. A stored profile ends with
  // ProfileTotal and Associated both 0, unlike the adapter's own record.
  const std::uint8_t wep = i % 4 >= 2, keyKind = i % 2;
  return Concat({{static_cast<std::uint8_t>(i % 2), static_cast<std::uint8_t>(1 + i)},
                 Text32(ProfileName(i)),
                 {0x5A, wep, keyKind},
                 Ascending(0xC0, 64),
                 {0, 0, 0, 0xA5, 0x69, 0x96, 0, 0},
                 Ascending(0x30, 51)});
}

// Asserts exactly one reply that the program's parser accepts; an assertion failure returns from
// here with settings untouched.
void StationSettingsInto(DeviceSimulator& sim, SimClock::time_point at,
                         TStationSettings& settings) {
  TCommandPacket request{};
  const std::uint32_t sequence = BuildGetStationSettings(request, kAdapter, {});
  const auto replies = Replies(sim, request, at);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(ParseStationSettingsReply(replies[0], sequence, kAdapter, settings), rrOk);
}

struct ProfilesCase {
  const char* what;
  std::size_t profiles;
  // The pages the program asks for, (first index, count), as its fetch computes them.
  std::vector<std::pair<std::uint8_t, std::uint8_t>> requests;
};

void PrintTo(const ProfilesCase& c, std::ostream* os) { *os << c.profiles << " profiles"; }

class DevsimGetProfiles : public ::testing::TestWithParam<ProfilesCase> {};

TEST_P(DevsimGetProfiles, TheProgramsPagesBringEveryStoredProfileOnceWhole) {
  const ProfilesCase& c = GetParam();
  DeviceSimulator sim({Described(kAdapterBase + StoredProfiles(c.profiles))});
  TStationSettings settings{};
  StationSettingsInto(sim, kStart, settings);
  EXPECT_EQ(settings.ProfileTotal, c.profiles);

  std::vector<Bytes> fetched;
  for (const auto& [first, count] : c.requests) {
    TCommandPacket request{};
    const std::uint32_t sequence = BuildGetProfilesRequest(request, kAdapter, {}, first, count);
    std::vector<TCommandPacket> replies;
    // A profile fetch is answered once per copy, and all five replies must be byte for byte the
    // same.
    for (int copy = 0; copy < 5; ++copy)
      for (const TCommandPacket& reply : Replies(sim, request)) replies.push_back(reply);
    ASSERT_EQ(replies.size(), 5u);
    for (const TCommandPacket& reply : replies) EXPECT_EQ(reply.Bytes, replies[0].Bytes);
    const TCommandPacket& reply = replies[0];
    EXPECT_EQ(Slice(reply, 0, 4), (Bytes{0x0C, 0x16, 0x24, 0x00}));
    EXPECT_EQ(Slice(reply, 4, 4), Sequence(sequence));
    TProfileListPayload payload{};
    EXPECT_EQ(ParseProfilesReply(reply, sequence, kAdapter, payload), rrOk);
    // Bytes 14 and 15 echo the first index and give the number of profiles this page carries.
    EXPECT_EQ(Slice(reply, 14, 2), (Bytes{first, count}));
    // Two 160-byte slots start at 16; a slot beyond the carried count must be all zero.
    for (std::size_t slot = 0; slot < 2; ++slot) {
      const Bytes bytes = Slice(reply, 16 + 160 * slot, 160);
      if (slot < count)
        fetched.push_back(bytes);
      else
        EXPECT_EQ(bytes, Bytes(160, 0)) << "slot " << slot;
    }
    // 14+322 = 16+2*160, the end of the second slot.
    EXPECT_TRUE(AllZero(reply, 14 + 322));
  }
  ASSERT_EQ(fetched.size(), c.profiles);
  for (std::size_t i = 0; i < c.profiles; ++i) EXPECT_EQ(fetched[i], ProfileBytes(i)) << i;
}

// These are the pages the program's fetch asks for: with no profiles it asks (0, 0), and five
// profiles need (0, 2), (2, 2) and (4, 1).
INSTANTIATE_TEST_SUITE_P(Totals, DevsimGetProfiles,
                         ::testing::Values(ProfilesCase{"none", 0, {{0, 0}}},
                                           ProfilesCase{"four", 4, {{0, 2}, {2, 2}}},
                                           ProfilesCase{"five", 5, {{0, 2}, {2, 2}, {4, 1}}}),
                         testsupport::NamedBy<&ProfilesCase::what>());

// The carried count is capped at two per page and at the profiles left from the first index: (0,
// 5) carries 2, (4, 2) carries 1 of five, and (5, 2) and (200, 2) carry none, while byte 14 still
// echoes the first index asked.
TEST(DevsimGetProfiles, APageCarriesAtMostTwoAndNothingBehindTheList) {
  DeviceSimulator sim({Described(kAdapterBase + StoredProfiles(5))});
  const std::pair<std::uint8_t, std::uint8_t> asked[] = {{0, 5}, {4, 2}, {5, 2}, {200, 2}};
  const std::uint8_t carried[] = {2, 1, 0, 0};
  for (std::size_t i = 0; i < std::size(asked); ++i) {
    TCommandPacket request{};
    BuildGetProfilesRequest(request, kAdapter, {}, asked[i].first, asked[i].second);
    const auto replies = Replies(sim, request);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(Slice(replies[0], 14, 2), (Bytes{asked[i].first, carried[i]})) << "request " << i;
    EXPECT_TRUE(AllZero(replies[0], 16 + 160 * carried[i])) << "request " << i;
  }
}

// Every byte differs from its neighbours, so a byte moved, dropped or cleared shows.
TStationSettings DistinctProfile(const std::string& ssid, std::uint8_t type, std::uint8_t seed) {
  TStationSettings record{};
  auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
  // seed + 5*i modulo 256, with 5 odd, keeps bytes distinct within a record; the different seeds
  // keep the profiles apart from each other.
  for (std::size_t i = 0; i < sizeof record; ++i)
    bytes[i] = static_cast<std::uint8_t>(seed + 5 * i);
  // The type is set after the fill so that the record holds a real network type.
  record.NetworkType = type;
  record.Ssid.fill(0);
  std::memcpy(record.Ssid.data(), ssid.data(), ssid.size());
  return record;
}

Bytes RecordBytes(const TStationSettings& record) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
  return Bytes(bytes, bytes + sizeof record);
}

// The chunks and the commit as the program's OK sends them.
std::vector<TProfileListPayload> Upload(const std::vector<TStationSettings>& profiles,
                                        std::uint8_t active) {
  std::vector<TProfileListPayload> payloads;
  // Chunks of at most two profiles: three profiles give (0, 2) and then (2, 1).
  for (std::size_t first = 0; first < profiles.size(); first += 2) {
    TProfileListPayload chunk{};
    chunk.List.FirstIndex = static_cast<std::uint8_t>(first);
    chunk.List.Count = static_cast<std::uint8_t>(std::min<std::size_t>(2, profiles.size() - first));
    for (std::size_t i = 0; i < chunk.List.Count; ++i) chunk.List.Profiles[i] = profiles[first + i];
    payloads.push_back(chunk);
  }
  const auto total = static_cast<std::uint8_t>(profiles.size());
  // An empty list commits with active 0xFF and cpNoProfiles; any other list commits the given
  // active index with cpPreferredOnly. total is the number of profiles.
  payloads.push_back(ProfileCommitPayload(total == 0 ? 0xFF : active,
                                          total == 0 ? cpNoProfiles : cpPreferredOnly, total));
  return payloads;
}

class DevsimSetProfiles : public ::testing::Test {
protected:
  // The adapter starts with one stored profile, which each upload must replace.
  DeviceSimulator sim_{{Described(kAdapterBase + "profile=Before:infra:6:none")}};
  const std::vector<TStationSettings> profiles_{DistinctProfile("First", 0, 1),
                                                DistinctProfile("Second", 1, 2),
                                                DistinctProfile("Third", 0, 3)};

  // Each request five times, as the program sends it; the replies and what was taken.
  SimAnswer Send(const std::vector<TProfileListPayload>& payloads, const std::string& password,
                 std::vector<TCommandPacket>& requests) {
    SimAnswer all;
    for (const TProfileListPayload& payload : payloads) {
      TCommandPacket request{};
      BuildSetProfilesRequest(request, kAdapter, DevicePasswordFrom(password), payload);
      requests.push_back(request);
      for (int copy = 0; copy < 5; ++copy) {
        SimAnswer answer = sim_.Respond(request.Bytes.data(), request.Bytes.size(), kStart);
        all.Replies.insert(all.Replies.end(), answer.Replies.begin(), answer.Replies.end());
        all.TakenProfileLists.insert(all.TakenProfileLists.end(), answer.TakenProfileLists.begin(),
                                     answer.TakenProfileLists.end());
      }
    }
    return all;
  }

  // Asks for pages at 0, 2 and 4, two at a time, and keeps as many slots as byte 15 says each page
  // carries, so at most six profiles; past the end of the list a page adds nothing.
  std::vector<Bytes> Fetch() {
    std::vector<Bytes> fetched;
    for (std::uint8_t first = 0; first < 6; first += 2) {
      TCommandPacket request{};
      BuildGetProfilesRequest(request, kAdapter, {}, first, 2);
      const auto replies = Replies(sim_, request);
      EXPECT_EQ(replies.size(), 1u);
      for (std::size_t slot = 0; slot < replies.at(0).Bytes[15]; ++slot)
        fetched.push_back(Slice(replies[0], 16 + 160 * slot, 160));
    }
    return fetched;
  }
};

TEST_F(DevsimSetProfiles, TheFirstCopyOfEachChunkAndOfTheCommitIsTakenAsSent) {
  std::vector<TCommandPacket> requests;
  const SimAnswer answer = Send(Upload(profiles_, 1), "s3cret", requests);
  // Three profiles make two chunks and a commit.
  ASSERT_EQ(requests.size(), 3u);
  // Every copy acknowledged by a header.
  ASSERT_EQ(answer.Replies.size(), 15u);
  for (std::size_t i = 0; i < answer.Replies.size(); ++i) {
    const TCommandPacket& reply = answer.Replies[i];
    EXPECT_EQ(Slice(reply, 0, 4), (Bytes{0x0C, 0x16, 0x25, 0x00}));
    // Each acknowledgement echoes the sequence and MAC of its request (bytes 4 to 13); i/5 maps
    // copies 0 to 4 to request 0, and so on.
    EXPECT_EQ(Slice(reply, 4, 10), Slice(requests[i / 5], 4, 10));
    EXPECT_TRUE(AllZero(reply, 14));
  }
  // Only the first copy of each of the three payloads is taken.
  ASSERT_EQ(answer.TakenProfileLists.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const TakenProfiles& taken = answer.TakenProfileLists[i];
    EXPECT_EQ(taken.Mac, kAdapter);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&taken.Payload);
    // The taken payload is request bytes 46 to 367, the 322 bytes of the list payload.
    EXPECT_EQ(Bytes(bytes, bytes + 322), Slice(requests[i], 46, 322)) << "request " << i;
    EXPECT_EQ(CommandTable::IsCommit(taken.Payload), i == 2);
  }

  // The uploaded list replaces the stored profile "Before" entirely.
  EXPECT_EQ(Fetch(), (std::vector<Bytes>{RecordBytes(profiles_[0]), RecordBytes(profiles_[1]),
                                         RecordBytes(profiles_[2])}));
  TStationSettings settings{};
  StationSettingsInto(sim_, kStart, settings);
  // The adapter's own record now reports the committed total.
  EXPECT_EQ(settings.ProfileTotal, 3);
}

// A later commit of one profile leaves only that one, and a commit of none empties the list and
// sets ProfileTotal to 0.
TEST_F(DevsimSetProfiles, ALaterCommitOfFewerOrNoneShortensTheList) {
  std::vector<TCommandPacket> requests;
  Send(Upload(profiles_, 0), "s3cret", requests);
  Send(Upload({profiles_[2]}, 0), "s3cret", requests);
  EXPECT_EQ(Fetch(), (std::vector<Bytes>{RecordBytes(profiles_[2])}));
  Send(Upload({}, 0), "s3cret", requests);
  EXPECT_TRUE(Fetch().empty());
  TStationSettings settings{};
  StationSettingsInto(sim_, kStart, settings);
  EXPECT_EQ(settings.ProfileTotal, 0);
}

TEST_F(DevsimSetProfiles, AWrongPasswordGetsStatusOneAndChangesNothing) {
  const std::vector<Bytes> before = Fetch();
  ASSERT_EQ(before.size(), 1u);
  std::vector<TCommandPacket> requests;
  // Every copy of all three requests is refused, the chunks as well as the commit.
  const SimAnswer answer = Send(Upload(profiles_, 0), "velto", requests);
  ASSERT_EQ(answer.Replies.size(), 15u);
  for (const TCommandPacket& reply : answer.Replies)
    EXPECT_EQ(Slice(reply, 0, 4), (Bytes{0x0C, 0x16, 0x25, 0x01}));
  EXPECT_TRUE(answer.TakenProfileLists.empty());
  // The one profile from the description is still there, unchanged.
  EXPECT_EQ(Fetch(), before);
}

struct AssociationCase {
  const char* what;
  const char* profiles;
  std::uint8_t active;
  bool associates;
  // What the adapter reports after the commit: SSID, network type, channel.
  const char* ssid;
  std::uint8_t type;
  std::uint8_t channel;
};

void PrintTo(const AssociationCase& c, std::ostream* os) { *os << c.what; }

class DevsimAssociation : public ::testing::TestWithParam<AssociationCase> {};

TEST_P(DevsimAssociation, ReportedTheConfiguredTimeAfterTheCommitOnlyForAVisibleNetwork) {
  const AssociationCase& c = GetParam();
  // Visible networks: Home (infra, channel 6, wpa), Lab (ad hoc, channel 3) and one with an empty
  // SSID (infra, channel 9).
  DeviceSimulator sim({Described(kAdapterBase +
                                 "associate-ms=2000,network=Home:infra:6:wpa,"
                                 "network=Lab:adhoc:3:none,network=:infra:9:none," +
                                 c.profiles)});
  TStationSettings settings{};
  StationSettingsInto(sim, kStart, settings);
  // Before any commit the adapter reports what it was configured with.
  EXPECT_EQ(settings.Associated, 1);
  EXPECT_EQ(FieldText(settings.Ssid.data(), 32), "Old");

  // A bare commit sends no chunk, so the profiles from the description stay; it only names the
  // active index and the total, built the way Upload builds it.
  const std::uint8_t total = sim.Devices()[0].StationSettings.ProfileTotal;
  const TProfileListPayload commit =
      ProfileCommitPayload(total == 0 ? 0xFF : c.active, total == 0 ? 0 : 1, total);
  TCommandPacket request{};
  BuildSetProfilesRequest(request, kAdapter, DevicePasswordFrom("s3cret"), commit);
  ASSERT_EQ(Replies(sim, request, kStart).size(), 1u);

  // Not associated at the commit or at 1999 ms; from 2000 ms, the configured associate-ms, onwards
  // only when a profile matches a visible network.
  const std::pair<SimClock::time_point, bool> expected[] = {{kStart, false},
                                                            {kStart + 1999ms, false},
                                                            {kStart + 2000ms, c.associates},
                                                            {kStart + 1h, c.associates}};
  for (const auto& [at, associated] : expected) {
    StationSettingsInto(sim, at, settings);
    const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(at - kStart);
    EXPECT_EQ(settings.Associated, associated ? 1 : 0) << after.count() << " ms";
    // SSID, type and channel change at the commit itself and stay the same at every instant
    // checked; only Associated waits for the delay.
    EXPECT_EQ(FieldText(settings.Ssid.data(), 32), c.ssid) << after.count() << " ms";
    EXPECT_EQ(settings.NetworkType, c.type);
    EXPECT_EQ(settings.Channel, c.channel);
  }
}

// A matching profile reports the network's channel (Home: 6, not the profile's 11). The same SSID
// of the other type does not match, an empty SSID never matches, and with no profiles the adapter
// keeps Old on channel 6. An unseen active profile gives way to the next visible one (Lab, channel
// 3 rather than 9).
INSTANTIATE_TEST_SUITE_P(
    Profiles, DevsimAssociation,
    ::testing::Values(AssociationCase{"a profile of a visible network",
                                      "profile=Home:infra:11:tkip", 0, true, "Home", 0, 6},
                      AssociationCase{"the same SSID of the other type",
                                      "profile=Home:adhoc:11:none", 0, false, "Home", 1, 11},
                      AssociationCase{"no visible network", "profile=Away:infra:4:none", 0, false,
                                      "Away", 0, 4},
                      AssociationCase{"an empty SSID", "profile=:infra:9:none", 0, false, "", 0, 9},
                      AssociationCase{"no profiles", "", 0, false, "Old", 0, 6},
                      AssociationCase{"the chosen one not visible, the next one is",
                                      "profile=Away:infra:4:none,profile=Lab:adhoc:9:wep64", 0,
                                      true, "Lab", 1, 3},
                      AssociationCase{"the chosen one of two visible",
                                      "profile=Home:infra:6:none,profile=Lab:adhoc:3:none", 1, true,
                                      "Lab", 1, 3}),
    testsupport::NamedBy<&AssociationCase::what>());

TEST(DevsimLog, TakenProfilesAsChunkOrCommitWithMacAndEveryByte) {
  TakenProfiles chunk{{0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F}, {}};
  chunk.Payload.List.FirstIndex = 2;
  chunk.Payload.List.Count = 1;
  chunk.Payload.List.Profiles[1].Reserved109.back() = 0xEE;
  // The line is "CHUNK ", the MAC (17 characters), a space, then all 322 payload bytes as 644 hex
  // digits; 02 and 01 are the first index and count, so the last byte of the second slot ends the
  // line.
  const std::string line = SimServer::TakenProfilesLine(chunk);
  EXPECT_EQ(line.size(), 6 + 17 + 1 + 2 * 322u);
  EXPECT_EQ(line.substr(0, 30), "CHUNK 0A:1B:2C:3D:4E:5F 020100");
  EXPECT_EQ(line.substr(line.size() - 4), "00EE");

  const TakenProfiles commit{{0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F},
                             ProfileCommitPayload(0xFF, cpNoProfiles, 0)};
  const std::string commitLine = SimServer::TakenProfilesLine(commit);
  // A commit is told apart by its payload and gets the one-character-longer prefix COMMIT,
  // followed by the same MAC and 322 hex bytes.
  EXPECT_EQ(commitLine.size(), 7 + 17 + 1 + 2 * 322u);
  EXPECT_EQ(commitLine.substr(0, 35), "COMMIT 0A:1B:2C:3D:4E:5F FF00000100");
}

// ---- the server on a real socket ---------------------------------------------------------

struct Received {
  // The port the datagram came from, so the test can check that replies come from the device's own
  // port.
  std::uint16_t FromPort;
  TCommandPacket Packet;
};

// The program's side: one socket on loopback that sends requests to the device's port and
// collects what comes back to it.
class LoopbackRequester {
public:
  // Binds to loopback port 0 so that the kernel picks a free port, which getsockname then reads
  // back.
  explicit LoopbackRequester(std::uint16_t devicePort) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof local;
    EXPECT_EQ(::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local), 0);
    EXPECT_EQ(::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length), 0);
    port_ = ntohs(local.sin_port);
    device_.sin_family = AF_INET;
    device_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Every request goes to the device's port on loopback.
    device_.sin_port = htons(devicePort);
  }
  ~LoopbackRequester() { ::close(fd_); }
  LoopbackRequester(const LoopbackRequester&) = delete;
  LoopbackRequester& operator=(const LoopbackRequester&) = delete;

  std::uint16_t Port() const { return port_; }

  void Send(const TCommandPacket& packet) {
    EXPECT_EQ(::sendto(fd_, packet.Bytes.data(), packet.Bytes.size(), 0,
                       reinterpret_cast<const sockaddr*>(&device_), sizeof device_),
              static_cast<ssize_t>(packet.Bytes.size()));
  }

  // Everything that arrives until the deadline, or until `enough` datagrams are in.
  std::vector<Received> Collect(SimClock::time_point deadline, std::size_t enough = SIZE_MAX) {
    std::vector<Received> got;
    while (got.size() < enough) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SimClock::now());
      // Once the deadline has passed, Collect returns what it has, even if fewer than enough
      // datagrams arrived.
      if (left <= 0ms) break;
      pollfd p{fd_, POLLIN, 0};
      // A timeout or an error from poll goes back around the loop, which checks the deadline
      // again.
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      Received r{0, {}};
      sockaddr_in from{};
      socklen_t length = sizeof from;
      // Every datagram received must fill a whole packet.
      EXPECT_EQ(::recvfrom(fd_, r.Packet.Bytes.data(), r.Packet.Bytes.size(), 0,
                           reinterpret_cast<sockaddr*>(&from), &length),
                static_cast<ssize_t>(r.Packet.Bytes.size()));
      r.FromPort = ntohs(from.sin_port);
      got.push_back(r);
    }
    return got;
  }

private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
  sockaddr_in device_{};
};

// The device runs in a process of its own, as devsim does, and is ended by its pid.
class DevsimServer : public ::testing::Test {
protected:
  // The default device restarts for 1000 ms after a settings change.
  explicit DevsimServer(const std::string& description =
                            "mac=02:77:00:00:00:05,ssid=Old,password=s3cret,"
                            "restart-ms=1000")
      : simulator_{{Described(description)}} {}

  void SetUp() override {
    std::string error;
    // tmpfile may fail; without the log, nothing here could be checked.
    ASSERT_NE(log_, nullptr);
    // Port 0 lets the system choose; the socket is opened before the fork so that both processes
    // share it and the test knows the port.
    ASSERT_TRUE(server_.Open("127.0.0.1", 0, error)) << error;
    device_ = ::fork();
    ASSERT_GE(device_, 0);
    // The child runs the server and leaves with _exit, so it never returns into the test
    // framework.
    if (device_ == 0) ::_exit(server_.Run());
  }
  void TearDown() override {
    StopDevice();
    std::fclose(log_);
  }

  void StopDevice() {
    // Kills the child and then reaps it; setting device_ to -1 makes a second call, such as the
    // one in TearDown, do nothing.
    if (device_ <= 0) return;
    ::kill(device_, SIGKILL);
    ::waitpid(device_, nullptr, 0);
    device_ = -1;
  }

  std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    // Reads the shared log from its start; only lines ended by a newline are returned, so an
    // unfinished last line is dropped.
    std::rewind(log_);
    std::string line;
    for (int c; (c = std::fgetc(log_)) != EOF;) {
      if (c != '\n') {
        line += static_cast<char>(c);
        continue;
      }
      lines.push_back(line);
      line.clear();
    }
    return lines;
  }

  DeviceSimulator simulator_;
  std::FILE* log_ = std::tmpfile();
  // Declared after simulator_ and log_ because it is built from both, and members are initialised
  // in declaration order.
  SimServer server_{simulator_, log_};
  pid_t device_ = -1;
};

// A delayed device answers a search late, and every other request at once.
class DelayedDevsimServer : public DevsimServer {
protected:
  void SetUp() override {
    // Set before the base SetUp forks, so the child's copy of the server has the delay.
    server_.SetDiscoveryDelay(400ms);
    DevsimServer::SetUp();
  }
};

TEST_F(DelayedDevsimServer, AnswersADiscoveryOnlyAfterItsDelay) {
  LoopbackRequester program(server_.LocalPort());
  TCommandPacket get{};
  BuildGetApSettings(get, kChosen, {});
  SimClock::time_point sent = SimClock::now();
  program.Send(get);
  ASSERT_EQ(program.Collect(sent + 2s, 1).size(), 1u);
  // A settings read is answered within 300 ms, well under the 400 ms discovery delay.
  EXPECT_LT(SimClock::now() - sent, 300ms) << "a settings request waits for nothing";

  sent = SimClock::now();
  program.Send(DiscoveryRequest());
  // Nothing may come back within 300 ms, yet the answer must arrive within 2 s, so the 400 ms
  // delay falls between the two.
  EXPECT_TRUE(program.Collect(sent + 300ms).empty()) << "the search's answer comes early";
  EXPECT_EQ(program.Collect(sent + 2s, 1).size(), 1u);
}

TEST_F(DevsimServer, AnswersTheRequesterAndRestartsOnTheRealClock) {
  LoopbackRequester program(server_.LocalPort());
  const TApSettings record = Distinct("Upstairs");
  std::uint32_t setSequence = 0;
  const TCommandPacket set = SetRequest("s3cret", record, setSequence);
  const SimClock::time_point sent = SimClock::now();
  // Five copies, as the program sends them; only the first one is acknowledged.
  for (int copy = 0; copy < 5; ++copy) program.Send(set);
  const auto acks = program.Collect(sent + 2s, 1);
  // By now the device has stored the record; its restart ends no later than that long on.
  const SimClock::time_point restartOver = SimClock::now() + simulator_.Devices()[0].RestartTime;
  ASSERT_EQ(acks.size(), 1u);
  // The acknowledgement comes from the device's own port.
  EXPECT_EQ(acks[0].FromPort, server_.LocalPort());
  EXPECT_EQ(ParseSetApSettingsReply(acks[0].Packet, setSequence, kChosen), rrOk);

  // Well inside the restart, which began no earlier than the first copy was sent; the other
  // four copies stay unanswered as well.
  TCommandPacket get{};
  std::uint32_t getSequence = BuildGetApSettings(get, kChosen, {});
  program.Send(DiscoveryRequest());
  program.Send(get);
  // All of this falls inside the 1000 ms restart, which began when the first copy was sent, so no
  // reply arrives within 500 ms.
  EXPECT_TRUE(program.Collect(sent + 500ms).empty());

  // 50 ms past the latest possible end of the restart, as a margin.
  std::this_thread::sleep_until(restartOver + 50ms);
  // A fresh request gets a fresh sequence number from the builder.
  getSequence = BuildGetApSettings(get, kChosen, {});
  program.Send(DiscoveryRequest());
  program.Send(get);
  // Replies come back in the order the requests were sent: discovery first, then the settings
  // read.
  const auto after = program.Collect(SimClock::now() + 2s, 2);
  ASSERT_EQ(after.size(), 2u);
  TDeviceInfo info{};
  ASSERT_EQ(ParseDiscoveryReply(after[0].Packet, info), rrOk);
  EXPECT_EQ(FieldText(info.Ssid.data(), info.Ssid.size()), "Upstairs");
  TApSettings settings{};
  ASSERT_EQ(ParseApSettingsReply(after[1].Packet, getSequence, kChosen, settings), rrOk);
  EXPECT_EQ(RecordBytes(settings), RecordBytes(record));

  // The log: each datagram as it came, and the record stored right after the first copy.
  StopDevice();
  const std::string rx =
      SimServer::LogLine("127.0.0.1", program.Port(), set.Bytes.data(), set.Bytes.size());
  const std::string stored = SimServer::TakenLine({kChosen, record});
  const auto lines = LogLines();
  // Ten lines: the five set copies with the stored record right after the first of them, then the
  // four requests sent around the restart.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
            (std::vector<std::string>{rx, stored, rx, rx, rx, rx}));
  // Each of the four later lines begins with RX from the program's port, a 512-byte length and the
  // request bytes 0C15.
  for (std::size_t i = 6; i < lines.size(); ++i)
    EXPECT_EQ(lines[i].rfind("RX 127.0.0.1:" + std::to_string(program.Port()) + " 512 0C15", 0), 0u)
        << lines[i];
}

class DevsimAdapterServer : public DevsimServer {
protected:
  // Eleven networks make two survey pages.
  DevsimAdapterServer() : DevsimServer(kAdapterBase + SurveyNetworks(11)) {}
};

TEST_F(DevsimAdapterServer, AnswersEverySurveyCopyAndLogsEachTakenPayloadOnce) {
  LoopbackRequester program(server_.LocalPort());
  TCommandPacket survey{};
  const std::uint32_t surveySequence = BuildSiteSurveyRequest(survey, kAdapter, {});
  program.Send(survey);
  program.Send(survey);
  // Two copies of the survey, each getting both pages, make four replies, whose page index
  // alternates 0, 1.
  const auto pages = program.Collect(SimClock::now() + 2s, 4);
  ASSERT_EQ(pages.size(), 4u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    TSiteSurveyPage page{};
    EXPECT_EQ(ParseSiteSurveyReply(pages[i].Packet, surveySequence, kAdapter, page), rrOk);
    EXPECT_EQ(page.PageIndex, i % 2);
  }

  const TStationSettings profile = DistinctProfile("net004", 0, 9);
  std::vector<TCommandPacket> requests;
  // One profile gives one chunk and a commit; five copies of each make ten acknowledgements.
  for (const TProfileListPayload& payload : Upload({profile}, 0)) {
    TCommandPacket request{};
    BuildSetProfilesRequest(request, kAdapter, DevicePasswordFrom("s3cret"), payload);
    for (int copy = 0; copy < 5; ++copy) program.Send(request);
    requests.push_back(request);
  }
  EXPECT_EQ(program.Collect(SimClock::now() + 2s, 10).size(), 10u);

  StopDevice();
  const auto rx = [&](const TCommandPacket& packet) {
    return SimServer::LogLine("127.0.0.1", program.Port(), packet.Bytes.data(),
                              packet.Bytes.size());
  };
  // Rebuilds the taken line from request bytes 46 onwards, where the payload sits.
  const auto taken = [](const TCommandPacket& request) {
    TakenProfiles t{kAdapter, {}};
    std::memcpy(&t.Payload, request.Bytes.data() + 46, sizeof t.Payload);
    return SimServer::TakenProfilesLine(t);
  };
  // Each request is logged as received, then its taken payload once after the first copy, then the
  // four later copies.
  std::vector<std::string> expected{rx(survey), rx(survey)};
  for (const TCommandPacket& request : requests) {
    expected.push_back(rx(request));
    expected.push_back(taken(request));
    for (int copy = 1; copy < 5; ++copy) expected.push_back(rx(request));
  }
  const auto lines = LogLines();
  EXPECT_EQ(lines, expected);
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[3].rfind("CHUNK 02:77:00:00:00:09 0001", 0), 0u) << lines[3];
  EXPECT_EQ(lines[9].rfind("COMMIT 02:77:00:00:00:09 0000010101", 0), 0u) << lines[9];
}

// A concrete address is returned as it is, and a malformed one gives an empty string.
TEST(DevsimOwnAddress, TheBoundAddressOrForTheAnyAddressAnInterfacesButNeverLoopback) {
  EXPECT_EQ(SimServer::OwnAddress("127.0.0.1"), "127.0.0.1");
  EXPECT_EQ(SimServer::OwnAddress("10.77.0.3"), "10.77.0.3");
  EXPECT_EQ(SimServer::OwnAddress("10.77.0"), "");
}

// Whether the machine has an IPv4 interface up besides loopback.
bool HasAnInterfaceButLoopback() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool found = false;
  // Only entries with an IPv4 address that are up and not loopback count; entries without an
  // address are skipped.
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next)
    found = found || (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET &&
                      (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_LOOPBACK) == 0);
  ::freeifaddrs(list);
  return found;
}

TEST(DevsimOwnAddress, ForTheAnyAddressAnInterfacesButNeverLoopback) {
  // Which interface the machine has is its own; inside the private network the device's
  // (e2e_ap_web_configuration gives its device no ip=).
  if (!HasAnInterfaceButLoopback())
    GTEST_SKIP() << "this machine has no IPv4 interface up but loopback";
  const std::string any = SimServer::OwnAddress("0.0.0.0");
  in_addr parsed{};
  ASSERT_FALSE(any.empty());
  EXPECT_EQ(::inet_pton(AF_INET, any.c_str(), &parsed), 1) << any;
  EXPECT_NE(any.rfind("127.", 0), 0u) << any;
}

}  // namespace
