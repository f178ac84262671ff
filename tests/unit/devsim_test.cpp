// The simulated device must speak the protocol exactly, or every end-to-end test built on it
// proves nothing. Offsets here are written out as numbers on purpose, independent of the
// record structs.

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "tools/devsim/DeviceConfig.h"
#include "tools/devsim/DeviceSimulator.h"
#include "tools/devsim/SimServer.h"
#include "wireless/main/CommandCodec.h"

namespace {

std::string FieldText(const std::uint8_t* bytes, std::size_t size) {
  std::size_t n = 0;
  while (n < size && bytes[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(bytes), n);
}

SimDevice Described(const std::string& description, std::size_t index = 0) {
  SimDevice device;
  std::string error;
  EXPECT_TRUE(DeviceConfig::ParseDevice(description, index, device, error))
      << description << ": " << error;
  return device;
}

TCommandPacket DiscoveryRequest() {
  TCommandPacket packet{};
  packet.Bytes[0] = 0x0C;
  packet.Bytes[1] = 0x15;
  packet.Bytes[2] = 0x1F;
  return packet;
}

TEST(DevsimDiscovery, ReplyCarriesEveryConfiguredFieldAtItsWireOffset) {
  DeviceSimulator sim(
      {Described("mode=adapter,mac=00:1a:2B:3c:4D:5e,regdomain=0x30,ssid=Lab Net,"
                 "mask=255.255.0.0,firmware=2.1.7,name=QV71g:Office")});
  const TCommandPacket request = DiscoveryRequest();
  const auto replies = sim.Respond(request.Bytes.data(), request.Bytes.size());
  ASSERT_EQ(replies.size(), 1u);
  const auto& b = replies[0].Bytes;
  EXPECT_EQ((std::array<std::uint8_t, 4>{b[0], b[1], b[2], b[3]}),
            (std::array<std::uint8_t, 4>{0x0C, 0x16, 0x1F, 0x00}));
  for (std::size_t i = 8; i < 8 + 128; ++i) ASSERT_EQ(b[i], 0) << "byte " << i;
  EXPECT_EQ(FieldText(&b[8 + 128], 32), "Lab Net");
  EXPECT_EQ(FieldText(&b[8 + 160], 32), "255.255.0.0");
  EXPECT_EQ(FieldText(&b[8 + 192], 32), "QV71g:Office");
  EXPECT_EQ(FieldText(&b[8 + 224], 16), "2.1.7");
  EXPECT_EQ(b[8 + 240], 0);  // Ethernet adapter
  EXPECT_EQ((std::array<std::uint8_t, 6>{b[249], b[250], b[251], b[252], b[253], b[254]}),
            (TMacAddress{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
  EXPECT_EQ(b[8 + 247], 0x30);
  for (std::size_t i = 256; i < 512; ++i) ASSERT_EQ(b[i], 0) << "byte " << i;

  // And the program's own parser takes it as the device described.
  TDeviceInfo info{};
  ASSERT_EQ(ParseDiscoveryReply(replies[0], info), rrOk);
  EXPECT_EQ(info.Mac, (TMacAddress{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
}

TEST(DevsimDiscovery, EveryDeviceOfTheProcessAnswersEachCopyInItsOrder) {
  DeviceSimulator sim(
      {Described("mac=02:00:00:00:00:0A"), Described("mac=02:00:00:00:00:0B,mode=adapter")});
  const TCommandPacket request = DiscoveryRequest();
  std::vector<std::uint8_t> macLastBytes;
  for (int copy = 0; copy < 5; ++copy)
    for (const auto& reply : sim.Respond(request.Bytes.data(), request.Bytes.size()))
      macLastBytes.push_back(reply.Bytes[8 + 241 + 5]);
  EXPECT_EQ(macLastBytes, (std::vector<std::uint8_t>{0x0A, 0x0B, 0x0A, 0x0B, 0x0A, 0x0B, 0x0A, 0x0B,
                                                     0x0A, 0x0B}));
}

struct IgnoredCase {
  const char* what;
  std::vector<std::uint8_t> datagram;
};

void PrintTo(const IgnoredCase& c, std::ostream* os) { *os << c.datagram.size() << " bytes"; }

class DevsimIgnores : public ::testing::TestWithParam<IgnoredCase> {};

TEST_P(DevsimIgnores, NoReply) {
  DeviceSimulator sim({Described("")});
  const auto& d = GetParam().datagram;
  EXPECT_TRUE(sim.Respond(d.data(), d.size()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Datagrams, DevsimIgnores,
    ::testing::Values(IgnoredCase{"a discovery reply of another device", {0x0C, 0x16, 0x1F, 0x00}},
                      IgnoredCase{"wrong magic", {0x0D, 0x15, 0x1F, 0x00}},
                      IgnoredCase{"unknown command", {0x0C, 0x15, 0x7E, 0x00}},
                      IgnoredCase{"shorter than a request header", {0x0C, 0x15, 0x1F, 0, 0, 0, 0}},
                      IgnoredCase{"empty", {}}),
    [](const auto& info) {
      std::string name;
      for (const char c : std::string(info.param.what)) name += std::isalnum(c) ? c : '_';
      return name;
    });

TEST(DevsimDiscovery, ShortRequestReadsAsZeroPadded) {
  DeviceSimulator sim({Described("")});
  const std::uint8_t eight[] = {0x0C, 0x15, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(sim.Respond(eight, sizeof eight).size(), 1u);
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

TEST_P(DevsimDescription, AcceptsOrRefuses) {
  SimDevice device;
  std::string error;
  EXPECT_EQ(DeviceConfig::ParseDevice(GetParam().description, 0, device, error), GetParam().ok)
      << GetParam().description << " -> " << error;
  if (!GetParam().ok) {
    EXPECT_FALSE(error.empty());
  }
}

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
        DescriptionCase{"ssid", false}, DescriptionCase{"ssid=a\\q", false}));

TEST(DevsimConfig, TextsKeepEscapedBytesAndAFullFieldHasNoTerminator) {
  const SimDevice d = Described("ssid=Caf\\xE9\\, Bar,name=QV71g");
  EXPECT_EQ(FieldText(d.Info.Ssid.data(), 32), "Caf\xE9, Bar");
  const SimDevice full = Described("ssid=ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  EXPECT_EQ(FieldText(full.Info.Ssid.data(), 32), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
}

TEST(DevsimConfig, DefaultsAreAnAccessPointOfTheModelWithDistinctMacs) {
  const SimDevice a = DeviceConfig::DefaultDevice(0);
  const SimDevice b = DeviceConfig::DefaultDevice(1);
  EXPECT_EQ(FieldText(a.Info.Name.data(), 32), "QV71g");
  EXPECT_EQ(a.Info.Mode, dmAccessPoint);
  EXPECT_NE(a.Mac(), b.Mac());
}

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

TEST(DevsimConfig, FileErrorNamesTheLine) {
  std::vector<SimDevice> devices;
  std::string error;
  EXPECT_FALSE(DeviceConfig::ParseFile("ssid=ok\nmode=toaster\n", devices, error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  EXPECT_TRUE(devices.empty());
  EXPECT_FALSE(DeviceConfig::ParseFile("# nothing\n", devices, error));
}

TEST(DevsimLog, OneLineWithSourceLengthAndEveryByte) {
  const std::uint8_t bytes[] = {0x0C, 0x15, 0x1F, 0x00, 0xAB};
  EXPECT_EQ(SimServer::LogLine("10.77.0.1", 9999, bytes, sizeof bytes),
            "RX 10.77.0.1:9999 5 0C151F00AB");
}

}  // namespace
