/*
 * Tests the request builders and reply parsers of CommandCodec against byte layouts written out by
 * hand. A request holds eight header bytes (0x0C 0x15, the command, 0, the sequence number low
 * byte first), the MAC at 8, the 32-byte password at 14 and a payload from 46, zero to the end. A
 * reply starts 0x0C 0x16 with a status at byte 3. Builders take numbers from the shared
 * SequenceCounter, so tests that check a number set it first. Parsers test magic, sequence and MAC
 * before the status, and copy their record out only on success.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ios>
#include <ostream>
#include <string>
#include <vector>

#include "wireless/main/proto/CommandCodec.h"

namespace {

// One MAC serves both to build requests and as the MAC every reply must echo.
const TMacAddress kMac = {0x00, 0x50, 0x18, 0xA1, 0xB2, 0xC3};
// Made with DevicePasswordFrom, so it has the 32-byte NUL-padded form that requests carry from
// byte 14.
const TDevicePassword kPassword = DevicePasswordFrom("secret");

// The first request of this process, built while the test file's globals are initialised: that
// runs before main and so before any test can move the counter, whatever order the tests run in.
TCommandPacket BuildFirstRequest(std::uint32_t& sequence) {
  TCommandPacket packet{};
  // The builder fills the packet and returns the sequence number it wrote, which is kept for the
  // first test.
  sequence = BuildGetApSettings(packet, kMac, kPassword);
  return packet;
}
std::uint32_t gFirstSequence = 0;
const TCommandPacket gFirstRequest = BuildFirstRequest(gFirstSequence);

// Turns hex pairs into bytes, skipping spaces where a pair would start: "0C 15" gives {0x0C,
// 0x15}. The loop needs two characters left, so a lone last character is ignored.
std::vector<std::uint8_t> Hex(const std::string& text) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 1 < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    out.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return out;
}

// Copies the half-open range [from, to) of the packet: Slice(p, 0, 8) is the eight header bytes.
std::vector<std::uint8_t> Slice(const TCommandPacket& p, std::size_t from, std::size_t to) {
  return {p.Bytes.begin() + static_cast<std::ptrdiff_t>(from),
          p.Bytes.begin() + static_cast<std::ptrdiff_t>(to)};
}

// True when every byte from 'from' to the end of the packet is zero, and also when 'from' is at
// the end.
bool ZeroFrom(const TCommandPacket& p, std::size_t from) {
  for (std::size_t i = from; i < p.Bytes.size(); ++i)
    if (p.Bytes[i] != 0) return false;
  return true;
}

// 0xA5 in every byte makes any byte a builder fails to write show up in Slice or ZeroFrom.
TCommandPacket Garbage() {
  TCommandPacket p;
  p.Bytes.fill(0xA5);
  return p;
}

// A reply that passes every header test for (sequence, kMac).
TCommandPacket Reply(std::uint8_t command, std::uint32_t sequence, std::uint8_t status = 0) {
  TCommandPacket p{};
  // Reply magic: requests carry 0x15 in the second byte, so a reply with 0x15 there (RequestEcho
  // below) must be refused.
  p.Bytes[0] = 0x0C;
  p.Bytes[1] = 0x16;
  p.Bytes[2] = command;
  p.Bytes[3] = status;
  // Low byte first: for kSeq 0x00A1B2C3 this writes C3 B2 A1 00 into bytes 4 to 7.
  p.Bytes[4] = static_cast<std::uint8_t>(sequence);
  p.Bytes[5] = static_cast<std::uint8_t>(sequence >> 8);
  p.Bytes[6] = static_cast<std::uint8_t>(sequence >> 16);
  p.Bytes[7] = static_cast<std::uint8_t>(sequence >> 24);
  // The echoed MAC fills bytes 8 to 13; from 14 on the packet stays zero.
  std::memcpy(&p.Bytes[8], kMac.data(), 6);
  return p;
}

TEST(CommandCodec, FirstRequestOfARunCarriesSequenceTwo) {
  // NextSequence from counter 1 hands out 2, so this holds only if nothing built a request before
  // gFirstRequest was initialised. The payload 01 05 00 is the one the GetAp row below expects.
  EXPECT_EQ(gFirstSequence, 2u);
  EXPECT_EQ(Slice(gFirstRequest, 0, 8), Hex("0C 15 20 00 02 00 00 00"));
  EXPECT_EQ(Slice(gFirstRequest, 8, 14), std::vector<std::uint8_t>(kMac.begin(), kMac.end()));
  EXPECT_EQ(Slice(gFirstRequest, 14, 46),
            std::vector<std::uint8_t>(kPassword.begin(), kPassword.end()));
  EXPECT_EQ(Slice(gFirstRequest, 46, 49), Hex("01 05 00"));
  EXPECT_TRUE(ZeroFrom(gFirstRequest, 49));
}

TEST(CommandCodec, DiscoveryRequestIsEightBytesOfHeaderAndZeros) {
  TCommandPacket p = Garbage();
  // A sentinel value shows that a discovery request takes no number: it returns 0, writes zeros in
  // bytes 4 to 7 and leaves the counter at 77.
  SequenceCounter = 77;
  EXPECT_EQ(BuildDiscoveryRequest(p), 0u);
  EXPECT_EQ(SequenceCounter, 77u);
  EXPECT_EQ(Slice(p, 0, 8), Hex("0C 15 1F 00 00 00 00 00"));
  EXPECT_TRUE(ZeroFrom(p, 8));
}

// From 0xFFFFFFFF the counter wraps to 1, not 0; each row follows several steps from its start so
// the steps after the wrap are checked too.
TEST(CommandCodec, NextSequenceCountsFromTwoAndWrapsToOne) {
  struct Row {
    std::uint32_t counter;
    std::vector<std::uint32_t> next;
  };
  const Row rows[] = {{1, {2, 3, 4}}, {0xFFFFFFFE, {0xFFFFFFFF, 1, 2}}, {0xFFFFFFFF, {1, 2}}};
  for (const Row& r : rows) {
    SequenceCounter = r.counter;
    for (std::uint32_t expected : r.next) {
      EXPECT_EQ(NextSequence(), expected) << "from " << r.counter;
      EXPECT_EQ(SequenceCounter, expected);
    }
  }
}

TEST(CommandCodec, BuilderWritesTheSequenceItReturns) {
  // Two below the wrap, so three builds cover 0xFFFFFFFF, the wrap to 1 and then 2.
  SequenceCounter = 0xFFFFFFFE;
  TCommandPacket p{};
  const std::uint32_t expected[] = {0xFFFFFFFF, 1, 2};
  for (std::uint32_t e : expected) {
    ASSERT_EQ(BuildPasswordCheck(p, kMac, kPassword), e);
    TPacketHeader h;
    // Reading the header back through TPacketHeader ties the byte order the builder writes to the
    // one SequenceNumber() reads.
    std::memcpy(&h, p.Bytes.data(), sizeof h);
    EXPECT_EQ(h.SequenceNumber(), e);
  }
}

// One row per request builder: the lambda binds its fixed arguments, command is the expected byte
// 2, and payload is compared from byte 46.
struct BuilderRow {
  const char* name;
  std::function<std::uint32_t(TCommandPacket&)> build;
  std::uint8_t command;
  std::vector<std::uint8_t> payload;  // from byte 46; every later byte must be 0
};

// The row's name is already in the test name; the value shows what the name does not.
void PrintTo(const BuilderRow& row, std::ostream* os) {
  const std::ios::fmtflags flags = os->flags();
  *os << "command 0x" << std::hex << static_cast<unsigned>(row.command);
  os->flags(flags);
  *os << ", " << row.payload.size() << " payload bytes";
}

// Numbers the record's bytes 1, 2, 3 and on, wrapping after 255, so a copy shifted by even one
// byte shows.
TApSettings SampleAp() {
  TApSettings ap{};
  for (std::size_t i = 0; i < sizeof ap; ++i)
    reinterpret_cast<std::uint8_t*>(&ap)[i] = static_cast<std::uint8_t>(i + 1);
  return ap;
}

// A few fields are set, the last byte of the block among them, so a copy cut short by one byte
// fails.
TProfileListPayload SampleProfiles() {
  TProfileListPayload pl{};
  pl.List.FirstIndex = 2;
  pl.List.Count = 1;
  pl.List.Profiles[0].Ssid[0] = 'N';
  pl.List.Profiles[1].Reserved109[50] = 0xEE;  // the last byte of the block
  return pl;
}

// Appends n raw bytes of an object to a byte vector, to build an expected payload from a struct.
std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> a, const void* data, std::size_t n) {
  const auto* b = static_cast<const std::uint8_t*>(data);
  a.insert(a.end(), b, b + n);
  return a;
}

class Builders : public testing::TestWithParam<BuilderRow> {};

TEST_P(Builders, WriteHeaderPasswordPayloadAndZeroElsewhere) {
  const BuilderRow& row = GetParam();
  // The next number is 0x01020305, whose bytes 05 03 02 01 differ from each other, so each one's
  // position in the header is checked.
  SequenceCounter = 0x01020304;
  TCommandPacket p = Garbage();
  EXPECT_EQ(row.build(p), 0x01020305u);
  EXPECT_EQ(Slice(p, 0, 8),
            (std::vector<std::uint8_t>{0x0C, 0x15, row.command, 0x00, 0x05, 0x03, 0x02, 0x01}));
  EXPECT_EQ(Slice(p, 8, 14), std::vector<std::uint8_t>(kMac.begin(), kMac.end()));
  EXPECT_EQ(Slice(p, 14, 46), std::vector<std::uint8_t>(kPassword.begin(), kPassword.end()));
  // With an empty payload this compares two empty ranges and the zero check starts at byte 46.
  EXPECT_EQ(Slice(p, 46, 46 + row.payload.size()), row.payload);
  EXPECT_TRUE(ZeroFrom(p, 46 + row.payload.size()));
}

// Built once so each row's builder input and its expected payload are the same bytes.
const TApSettings kAp = SampleAp();
const TProfileListPayload kProfiles = SampleProfiles();

// Test names are each row's name as written. GetAp and GetStation share command 0x20 and differ
// only in the second payload byte, 05 against 04, the same values the settings replies carry as
// their kind.
INSTANTIATE_TEST_SUITE_P(
    All, Builders,
    testing::Values(
        BuilderRow{"GetAp",
                   [](TCommandPacket& p) { return BuildGetApSettings(p, kMac, kPassword); }, 0x20,
                   Hex("01 05 00")},
        BuilderRow{"GetStation",
                   [](TCommandPacket& p) { return BuildGetStationSettings(p, kMac, kPassword); },
                   0x20, Hex("01 04 00")},
        BuilderRow{"SetAp",
                   [](TCommandPacket& p) { return BuildSetApSettings(p, kMac, kPassword, kAp); },
                   0x22, Concat(Hex("01 05 00"), &kAp, sizeof kAp)},
        BuilderRow{"SiteSurvey",
                   [](TCommandPacket& p) { return BuildSiteSurveyRequest(p, kMac, kPassword); },
                   0x21,
                   {}},
        BuilderRow{
            "GetProfiles",
            [](TCommandPacket& p) { return BuildGetProfilesRequest(p, kMac, kPassword, 4, 2); },
            0x24, Hex("04 02")},
        BuilderRow{"SetProfiles",
                   [](TCommandPacket& p) {
                     // The profile list starts right at byte 46, with no 01 05 00 prefix before
                     // it.
                     return BuildSetProfilesRequest(p, kMac, kPassword, kProfiles);
                   },
                   0x25, Concat({}, &kProfiles, sizeof kProfiles)},
        BuilderRow{"CheckPassword",
                   [](TCommandPacket& p) { return BuildPasswordCheck(p, kMac, kPassword); },
                   0x26,
                   {}}),
    [](const testing::TestParamInfo<BuilderRow>& info) { return std::string(info.param.name); });

// 49 is 46 plus the three bytes 01 05 00 ahead of the record; IpAddress sits 100 bytes into it,
// the record ends at 208, and 209 must be zero.
TEST(CommandCodec, SetApSettingsPlacesTheRecordFromByte49) {
  TCommandPacket p{};
  BuildSetApSettings(p, kMac, kPassword, kAp);
  EXPECT_EQ(p.Bytes[49], kAp.Ssid[0]);
  EXPECT_EQ(p.Bytes[49 + 100], kAp.IpAddress[0]);
  EXPECT_EQ(p.Bytes[208], kAp.Reserved150[9]);
  EXPECT_EQ(p.Bytes[209], 0);
}

// Every parser runs the same header tests; each row is one way a packet can fail or pass them.
struct HeaderRow {
  const char* name;
  // Edits a passing reply into the variant under test.
  std::function<void(TCommandPacket&)> change;
  TReplyResult expected;
};

void PrintTo(const HeaderRow& row, std::ostream* os) {
  switch (row.expected) {
    case rrOk:
      *os << "expects rrOk";
      break;
    case rrForeign:
      *os << "expects rrForeign";
      break;
    case rrWrongPassword:
      *os << "expects rrWrongPassword";
      break;
    case rrFailed:
      *os << "expects rrFailed";
      break;
    default:
      *os << "expects " << static_cast<unsigned>(row.expected);
      break;
  }
}

// Its four bytes all differ, so a sequence compare that swapped or dropped a byte would change the
// results.
const std::uint32_t kSeq = 0x00A1B2C3;

class HeaderTests : public testing::TestWithParam<HeaderRow> {};

TEST_P(HeaderTests, CheckReply) {
  const HeaderRow& row = GetParam();
  // Every row starts from a reply that passes, so its change is the only reason for its outcome.
  TCommandPacket p = Reply(cmdGetSettings, kSeq);
  row.change(p);
  EXPECT_EQ(CheckReply(p, kSeq, kMac), row.expected);
}

// CheckReply does not look at byte 2, so a reply carrying another command code still passes.
INSTANTIATE_TEST_SUITE_P(
    All, HeaderTests,
    testing::Values(
        HeaderRow{"Matching", [](TCommandPacket&) {}, rrOk},
        HeaderRow{"WrongMagic", [](TCommandPacket& p) { p.Bytes[0] = 0x0D; }, rrForeign},
        HeaderRow{"RequestEcho", [](TCommandPacket& p) { p.Bytes[1] = 0x15; }, rrForeign},
        HeaderRow{"StaleSequence", [](TCommandPacket& p) { p.Bytes[4] -= 1; }, rrForeign},
        HeaderRow{"SequenceHighByte", [](TCommandPacket& p) { p.Bytes[7] = 0x01; }, rrForeign},
        HeaderRow{"OtherMac", [](TCommandPacket& p) { p.Bytes[13] ^= 1; }, rrForeign},
        HeaderRow{"OtherMacFirstByte", [](TCommandPacket& p) { p.Bytes[8] ^= 0x80; }, rrForeign},
        HeaderRow{"OtherCommandCode", [](TCommandPacket& p) { p.Bytes[2] = cmdSiteSurvey; }, rrOk},
        // The status is only read once the header tests have passed.
        HeaderRow{"WrongPasswordButForeign",
                  [](TCommandPacket& p) {
                    // Status 1 alone would give rrWrongPassword; a changed sequence byte must win
                    // over it.
                    p.Bytes[3] = 0x01;
                    p.Bytes[5] ^= 0xFF;
                  },
                  rrForeign},
        HeaderRow{"FailedButForeignMac",
                  [](TCommandPacket& p) {
                    // Status 2 alone would give rrFailed; a changed MAC byte must win over it.
                    p.Bytes[3] = 0x02;
                    p.Bytes[10] ^= 0xFF;
                  },
                  rrForeign}),
    [](const testing::TestParamInfo<HeaderRow>& info) { return std::string(info.param.name); });

// Status 1 gives rrWrongPassword, 2 gives rrFailed, and every other value, 3 to 255 included,
// rrOk, the same for all three parsers.
TEST(CommandCodec, StatusByteMapping) {
  for (int status = 0; status < 256; ++status) {
    const TCommandPacket p = Reply(cmdCheckPassword, kSeq, static_cast<std::uint8_t>(status));
    const TReplyResult expected = status == 1 ? rrWrongPassword : status == 2 ? rrFailed : rrOk;
    EXPECT_EQ(CheckReply(p, kSeq, kMac), expected) << "status " << status;
    EXPECT_EQ(CheckPasswordReply(p, kSeq, kMac), expected) << "status " << status;
    EXPECT_EQ(ParseSetApSettingsReply(p, kSeq, kMac), expected) << "status " << status;
  }
}

// A settings reply with the given count and kind and a recognisable record.
TCommandPacket SettingsReply(std::uint8_t count, std::uint16_t kind, std::uint8_t status = 0) {
  TCommandPacket p = Reply(cmdGetSettings, kSeq, status);
  // Byte 14 is the count, bytes 15 and 16 the kind, low byte first, and the record fills 17 to
  // 176.
  p.Bytes[14] = count;
  p.Bytes[15] = static_cast<std::uint8_t>(kind);
  p.Bytes[16] = static_cast<std::uint8_t>(kind >> 8);
  // Each byte holds its own index, so the copy into the record can be checked position by
  // position.
  for (std::size_t i = 17; i < 177; ++i) p.Bytes[i] = static_cast<std::uint8_t>(i);
  p.Bytes[177] = 0xEE;  // just past the record
  return p;
}

TEST(CommandCodec, SettingsReplyCountAndKind) {
  struct Row {
    std::uint8_t count;
    std::uint16_t kind;
    std::uint8_t status;
    TReplyResult ap;
    TReplyResult station;
  };
  // The rows accept counts 1 and 127 and refuse 0, 0x80 and 0xFF; the kind must be exactly 5 for
  // the AP parser and 4 for the station parser, so a high byte or 0 fails. Status 3 counts as
  // success, so its payload is tested too.
  const Row rows[] = {
      {1, 5, 0, rrOk, rrForeign},
      {1, 4, 0, rrForeign, rrOk},
      {127, 5, 0, rrOk, rrForeign},
      {0, 5, 0, rrForeign, rrForeign},
      {0x80, 5, 0, rrForeign, rrForeign},
      {0xFF, 4, 0, rrForeign, rrForeign},
      {2, 0x0105, 0, rrForeign, rrForeign},
      {1, 0x0405, 0, rrForeign, rrForeign},
      {1, 0, 0, rrForeign, rrForeign},
      // Payload tests run only on success: a refusal is reported whatever the payload says.
      {0, 5, 1, rrWrongPassword, rrWrongPassword},
      {0x80, 4, 2, rrFailed, rrFailed},
      {1, 5, 3, rrOk, rrForeign},
  };
  for (const Row& r : rows) {
    const TCommandPacket p = SettingsReply(r.count, r.kind, r.status);
    TApSettings ap;
    // 0x5A in every byte tells an untouched record from one that was written.
    std::memset(&ap, 0x5A, sizeof ap);
    TStationSettings st;
    std::memset(&st, 0x5A, sizeof st);
    SCOPED_TRACE(testing::Message()
                 << "count " << int(r.count) << " kind " << r.kind << " status " << int(r.status));
    ASSERT_EQ(ParseApSettingsReply(p, kSeq, kMac, ap), r.ap);
    ASSERT_EQ(ParseStationSettingsReply(p, kSeq, kMac, st), r.station);
    // The record is copied out on success only, and exactly bytes 17-176.
    const auto* apBytes = reinterpret_cast<const std::uint8_t*>(&ap);
    const auto* stBytes = reinterpret_cast<const std::uint8_t*>(&st);
    for (std::size_t i = 0; i < 160; ++i) {
      // On rrOk all 160 bytes come from byte 17 on; on any other result each byte must still be
      // 0x5A.
      ASSERT_EQ(apBytes[i], r.ap == rrOk ? p.Bytes[17 + i] : 0x5A) << i;
      ASSERT_EQ(stBytes[i], r.station == rrOk ? p.Bytes[17 + i] : 0x5A) << i;
    }
  }
}

TEST(CommandCodec, SettingsReplyWithStaleSequenceIsForeign) {
  const TCommandPacket p = SettingsReply(1, 5);
  TApSettings ap{};
  EXPECT_EQ(ParseApSettingsReply(p, kSeq + 1, kMac, ap), rrForeign);
  EXPECT_EQ(ParseApSettingsReply(p, kSeq - 1, kMac, ap), rrForeign);
  // Neither sequence next to kSeq matches, so the compare is exact, and the zeroed record was not
  // written.
  EXPECT_EQ(ap.Ssid[0], 0);
}

TEST(CommandCodec, PageRepliesCopyTheirBytesOnSuccessOnly) {
  TCommandPacket p = Reply(cmdSiteSurvey, kSeq);
  // i*7 cut to a byte gives varied values through the whole reply body from byte 14.
  for (std::size_t i = 14; i < 512; ++i) p.Bytes[i] = static_cast<std::uint8_t>(i * 7);

  TSiteSurveyPage page;
  std::memset(&page, 0x5A, sizeof page);
  ASSERT_EQ(ParseSiteSurveyReply(p, kSeq, kMac, page), rrOk);
  // The survey page takes 482 bytes from byte 14; its last entry's last reserved byte is packet
  // byte 495.
  EXPECT_EQ(std::memcmp(&page, &p.Bytes[14], 482), 0);
  EXPECT_EQ(page.Total, p.Bytes[14]);
  EXPECT_EQ(page.Entries[7].Reserved35[24], p.Bytes[495]);

  TProfileListPayload profiles;
  std::memset(&profiles, 0x5A, sizeof profiles);
  ASSERT_EQ(ParseProfilesReply(p, kSeq, kMac, profiles), rrOk);
  // The profile list takes 322 bytes from 14, ending at 335, where SampleProfiles puts its last
  // byte.
  EXPECT_EQ(std::memcmp(&profiles, &p.Bytes[14], 322), 0);
  EXPECT_EQ(profiles.List.Profiles[1].Reserved109[50], p.Bytes[335]);

  // Statuses 1 and 2 are refusals, and neither parser may touch its output then.
  for (std::uint8_t status : {std::uint8_t{1}, std::uint8_t{2}}) {
    p.Bytes[3] = status;
    std::memset(&page, 0x5A, sizeof page);
    std::memset(&profiles, 0x5A, sizeof profiles);
    EXPECT_NE(ParseSiteSurveyReply(p, kSeq, kMac, page), rrOk);
    EXPECT_NE(ParseProfilesReply(p, kSeq, kMac, profiles), rrOk);
    EXPECT_EQ(page.Total, 0x5A);
    EXPECT_EQ(profiles.List.Count, 0x5A);
  }
  p.Bytes[3] = 0;
  // The page parsers test sequence and MAC as well: one past kSeq, or an all-zero MAC, is foreign.
  EXPECT_EQ(ParseSiteSurveyReply(p, kSeq + 1, kMac, page), rrForeign);
  EXPECT_EQ(ParseProfilesReply(p, kSeq, TMacAddress{}, profiles), rrForeign);
}

// Only bytes 0 to 3 decide: 0C 16, command 0x1F and status 0. Status 1 or 3 is foreign here,
// unlike the settings replies, where 3 is success.
TEST(CommandCodec, DiscoveryReply) {
  struct Row {
    const char* head;
    TReplyResult expected;
  };
  const Row rows[] = {{"0C 16 1F 00", rrOk},      {"0C 16 1F 01", rrForeign},
                      {"0C 16 1F 03", rrForeign}, {"0C 16 20 00", rrForeign},
                      {"0C 15 1F 00", rrForeign}, {"0D 16 1F 00", rrForeign}};
  for (const Row& r : rows) {
    TCommandPacket p{};
    // Bytes from 4 on hold their index so the record's source position can be checked; bytes 0 to
    // 3 come from the row.
    for (std::size_t i = 4; i < 512; ++i) p.Bytes[i] = static_cast<std::uint8_t>(i);
    const auto head = Hex(r.head);
    std::copy(head.begin(), head.end(), p.Bytes.begin());
    TDeviceInfo info;
    std::memset(&info, 0x5A, sizeof info);
    ASSERT_EQ(ParseDiscoveryReply(p, info), r.expected) << r.head;
    const auto* b = reinterpret_cast<const std::uint8_t*>(&info);
    if (r.expected == rrOk) {
      // Sequence number and MAC are whatever the device put there; bytes 8-255 are the record.
      EXPECT_EQ(std::memcmp(b, &p.Bytes[8], 248), 0);
      // The record's MAC field lies 241 bytes into it, so it comes from packet byte 249.
      EXPECT_EQ(info.Mac[0], p.Bytes[8 + 241]);
    } else {
      EXPECT_EQ(b[0], 0x5A);
      EXPECT_EQ(b[247], 0x5A);
    }
  }
}

struct WepRow {
  const char* name;
  std::uint8_t code;
  std::array<std::string, 4> keys;
  std::array<std::string, 4> slots;  // expected 16 bytes of each slot, in hex
};

void PrintTo(const WepRow& row, std::ostream* os) {
  *os << "code " << static_cast<unsigned>(row.code);
}

class WepKeys : public testing::TestWithParam<WepRow> {};

TEST_P(WepKeys, FillsTheFourSlots) {
  const WepRow& row = GetParam();
  TKeyArea area;
  // 0xCC in every byte shows whether the builder writes all 16 bytes of each of the four slots,
  // zeros included.
  area.fill(0xCC);
  // Code 1 takes five bytes of each key text and every other code thirteen; the rest of each
  // 16-byte slot is zeroed and extra text is cut.
  WepKeysFromHex(row.code, area, row.keys[0], row.keys[1], row.keys[2], row.keys[3]);
  for (std::size_t k = 0; k < 4; ++k) {
    const std::vector<std::uint8_t> slot(area.begin() + 16 * k, area.begin() + 16 * (k + 1));
    EXPECT_EQ(slot, Hex(row.slots[k])) << "slot " << k;
  }
}

// 32 hex zeros, the expected form of an empty 16-byte slot.
const std::string kZero16 = "00000000000000000000000000000000";

// In OddLength, "abc" reads as the pairs "ab" and "c", giving AB 0C and zeros after; in
// Code2Thirteen the fourth key's text runs past 13 bytes and is cut.
INSTANTIATE_TEST_SUITE_P(
    All, WepKeys,
    testing::Values(
        WepRow{"Code1TenDigits",
               1,
               {"0123456789", "", "", ""},
               {"0123456789 0000000000000000000000", kZero16, kZero16, kZero16}},
        WepRow{"Code2TenDigits",
               2,
               {"0123456789", "", "", ""},
               {"0123456789 0000000000000000000000", kZero16, kZero16, kZero16}},
        WepRow{"Code1UsesOnlyFiveBytes",
               1,
               {"a1b2c3d4e5f60718293a4b5c6d", "FFFFFFFFFF", "1", "abcdefABCD"},
               {"A1B2C3D4E5 0000000000000000000000", "FFFFFFFFFF 0000000000000000000000",
                "0100000000 0000000000000000000000", "ABCDEFABCD 0000000000000000000000"}},
        WepRow{"Code2Thirteen",
               2,
               {"a1b2c3d4e5f60718293a4b5c6d", "", "", "0102030405060708090a0b0c0d0e0f"},
               {"A1B2C3D4E5F60718293A4B5C6D 000000", kZero16, kZero16,
                "0102030405060708090A0B0C0D 000000"}},
        WepRow{"OtherCodesAre128Bit",
               0,
               {"", "11223344556677889900aabbccdd", "", ""},
               {kZero16, "11223344556677889900AABBCC 000000", kZero16, kZero16}},
        WepRow{"Code255Is128Bit",
               255,
               {"", "", "ffeeddccbbaa99887766554433", ""},
               {kZero16, kZero16, "FFEEDDCCBBAA998877665544 33 000000", kZero16}},
        // strtol rules on each pair: a non-hex pair is 0, digits stop at the first non-digit,
        // a leading blank or sign is accepted, a lone last character stands for itself.
        WepRow{"NonHexPairs",
               1,
               {"zz12g3x 4-", "", "", ""},
               {"0012000004 0000000000000000000000", kZero16, kZero16, kZero16}},
        WepRow{"BlanksSignsAndPrefix",
               1,
               {" f+f-10x\t1", "", "", ""},
               {"0F0FFF0001 0000000000000000000000", kZero16, kZero16, kZero16}},
        WepRow{"OddLength",
               1,
               {"abc", "", "", ""},
               {"AB0C000000 0000000000000000000000", kZero16, kZero16, kZero16}}),
    [](const testing::TestParamInfo<WepRow>& info) { return std::string(info.param.name); });

// The text is six characters with a NUL second; the first pair "1\0" reads as 0x01, and the next
// pair "23" still comes from its own position, so the NUL does not end the key.
TEST(CommandCodec, WepKeyTextWithEmbeddedNulStopsThePair) {
  TKeyArea area{};
  WepKeysFromHex(1, area,
                 std::string("1\0"
                             "2345",
                             6),
                 "", "", "");
  EXPECT_EQ(area[0], 0x01);
  EXPECT_EQ(area[1], 0x23);
}

// Text shorter than 32 bytes is padded with NUL; 40 characters are cut to the first 32.
TEST(CommandCodec, DevicePasswordIsNulPaddedAndCut) {
  const TDevicePassword shortOne = DevicePasswordFrom("ab");
  EXPECT_EQ(shortOne[0], 'a');
  EXPECT_EQ(shortOne[1], 'b');
  for (std::size_t i = 2; i < 32; ++i) EXPECT_EQ(shortOne[i], 0);
  const TDevicePassword longOne = DevicePasswordFrom(std::string(40, 'x'));
  for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(longOne[i], 'x');
}

}  // namespace
