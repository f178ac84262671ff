/*
 * Exercises TProtocolState: its all-zero start, the one SendRequest path and the fixed-capacity
 * survey, profile and device tables. SendRequest builds a request for the chosen device, stores
 * its sequence number and awaited reply, and hands the buffer to an injected sender. The tables
 * are tested through their reset, append and remove rules. Further cases check SSID comparison,
 * text read from fixed fields, and the list picture chosen from network type, security and
 * association. Table cases build a fresh heap-allocated state for each row, so no row sees
 * another's entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "wireless/main/proto/ProtocolState.h"

namespace {

// Copies the record's object representation into a byte array and checks every byte, so reserved
// bytes and any padding count too; used to prove that construction and resets leave nothing
// behind.
template <typename T>
bool AllZero(const T& record) {
  std::array<std::uint8_t, sizeof(T)> bytes;
  std::memcpy(bytes.data(), &record, sizeof(T));
  for (std::uint8_t b : bytes)
    if (b) return false;
  return true;
}

// Checks entries from index from to the end of the table; from 0 checks the whole table, and from
// the live row count checks that nothing stale sits behind the rows still in use.
template <typename T, std::size_t N>
bool AllZeroFrom(const std::array<T, N>& table, std::size_t from) {
  for (std::size_t i = from; i < N; ++i)
    if (!AllZero(table[i])) return false;
  return true;
}

// Names the profile by its Ssid and writes the same tag into Channel and into a byte deep in
// Reserved109, so a test can tell whether a whole record moved rather than just its name.
TStationSettings Profile(const std::string& ssid, std::uint8_t tag) {
  TStationSettings p{};
  SetFieldText(p.Ssid, ssid);
  p.Reserved109[50] = tag;
  p.Channel = tag;
  return p;
}

// Entry named "net" plus n, with n's low byte in a reserved byte so entries also differ beyond
// their names; n = 999 still gets a distinct name though that byte wraps.
TSiteSurveyEntry Network(std::uint32_t n) {
  TSiteSurveyEntry e{};
  SetFieldText(e.Ssid, "net" + std::to_string(n));
  e.Reserved35[24] = static_cast<std::uint8_t>(n);
  return e;
}

// Fills the whole record with the non-zero byte 0x3C so any byte the table keeps or clears is
// visible, then puts n's two low bytes at the end of the MAC, e.g. n = 258 gives ...01 02.
TDeviceInfo Device(std::uint32_t n) {
  TDeviceInfo d;
  std::memset(&d, 0x3C, sizeof d);
  d.Mac = {0, 1, 2, 3, static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)};
  return d;
}

// The number the counter gives next: one more, never 0.
std::uint32_t NextSequenceAfter(std::uint32_t counter) {
  // Wraps past 0xFFFFFFFF straight to 1, so a sent request's sequence never equals the 0 that a
  // fresh state starts with.
  return counter + 1 == 0 ? 1 : counter + 1;
}

// The state is large; keep it off the stack as the main window would.
std::unique_ptr<TProtocolState> Fresh() { return std::make_unique<TProtocolState>(); }

// Placement-constructs the state over storage filled with 0xEE, so any field the constructor does
// not set shows as non-zero; a plain heap or stack object could already be zero by chance.
TEST(ProtocolState, StartsAllZero) {
  // Construct over dirty memory so that only the constructor can make the state zero.
  alignas(TProtocolState) static unsigned char storage[sizeof(TProtocolState)];
  std::memset(storage, 0xEE, sizeof storage);
  TProtocolState* s = std::construct_at(reinterpret_cast<TProtocolState*>(storage));
  EXPECT_TRUE(AllZero(s->ApSettings));
  EXPECT_TRUE(AllZero(s->StationSettings));
  EXPECT_TRUE(AllZeroFrom(s->SiteSurveyTable, 0));
  EXPECT_TRUE(AllZeroFrom(s->StationProfiles, 0));
  EXPECT_TRUE(AllZeroFrom(s->DeviceTable, 0));
  EXPECT_TRUE(AllZeroFrom(s->SurveyPageReceived, 0));
  EXPECT_EQ(s->SiteSurveyCount, 0u);
  EXPECT_EQ(s->ProfileCount, 0u);
  EXPECT_EQ(s->DeviceCount, 0u);
  EXPECT_EQ(s->ProfilePage, 0);
  EXPECT_EQ(s->ProfilePageCount, 0);
  // The one field that does not start at its zero-looking value: a fresh state already awaits the
  // discovery reply.
  EXPECT_EQ(s->ExpectedReply, erDiscovery);
  EXPECT_EQ(s->LastSequence, 0u);
  EXPECT_TRUE(AllZero(s->CommandBuffer));
  EXPECT_TRUE(AllZero(s->DeviceMac));
  EXPECT_TRUE(AllZero(s->DevicePassword));
  EXPECT_EQ(s->RegulatoryDomain, 0);
  EXPECT_TRUE(s->DeviceMask.empty());
  // Needed because the object lives in static raw storage, whose lifetime ends without running any
  // destructor.
  std::destroy_at(s);
}

// Every sender goes through one function: the request is built for the chosen device with its
// password, its sequence number is kept for the reply check, the awaited reply is recorded and
// exactly that buffer goes out once.
TEST(ProtocolState, SendRequestBuildsForTheChosenDeviceAndRecordsTheReply) {
  std::vector<TCommandPacket> sent;
  std::vector<unsigned> copies;
  // The injected sender records each packet and its copy count, so the test sees exactly what went
  // out and how often.
  TProtocolState s([&](const TCommandPacket& packet, unsigned n) {
    sent.push_back(packet);
    copies.push_back(n);
  });
  s.DeviceMac = {0x02, 0x77, 0x00, 0x00, 0x01, 0x01};
  s.DevicePassword = DevicePasswordFrom("secret");
  // Starting from erNone proves that each SendRequest call sets ExpectedReply itself.
  s.ExpectedReply = erNone;

  const struct {
    TExpectedReply expected;
    TProtocolState::TRequestBuilder build;
    std::uint8_t command;
  } rows[] = {
      {erApSettings, BuildGetApSettings, cmdGetSettings},
      {erStationSettings, BuildGetStationSettings, cmdGetSettings},
      {erSiteSurvey, BuildSiteSurveyRequest, cmdSiteSurvey},
      {erPasswordCheck, BuildPasswordCheck, cmdCheckPassword},
  };
  for (const auto& row : rows) {
    // The global counter is read before each send; the request must take the counter's next value,
    // and LastSequence must keep it.
    const std::uint32_t before = SequenceCounter;
    s.SendRequest(row.expected, row.build);
    ASSERT_FALSE(sent.empty());
    const TCommandPacket& packet = sent.back();
    EXPECT_EQ(s.ExpectedReply, row.expected);
    EXPECT_EQ(s.LastSequence, NextSequenceAfter(before));
    // The packet handed to the sender equals CommandBuffer, so the state keeps the very bytes it
    // sent.
    EXPECT_EQ(packet.Bytes, s.CommandBuffer.Bytes);
    EXPECT_EQ(packet.Bytes[2], row.command);
    // Sequence number, then the device's MAC address, then its password.
    EXPECT_EQ(packet.Bytes[4] | packet.Bytes[5] << 8 | packet.Bytes[6] << 16 |
                  static_cast<std::uint32_t>(packet.Bytes[7]) << 24,
              s.LastSequence);
    // The MAC occupies bytes 8 to 13 and the password starts directly after it at byte 14.
    EXPECT_TRUE(std::equal(s.DeviceMac.begin(), s.DeviceMac.end(), packet.Bytes.begin() + 8));
    EXPECT_TRUE(
        std::equal(s.DevicePassword.begin(), s.DevicePassword.end(), packet.Bytes.begin() + 14));
  }
  EXPECT_EQ(sent.size(), std::size(rows));
  // Each in the usual number of copies, unless the sender asks for another.
  EXPECT_EQ(copies, std::vector<unsigned>(std::size(rows), kBroadcastCopies));
  // An explicit third argument replaces kBroadcastCopies for that one call.
  s.SendRequest(erSiteSurvey, BuildSiteSurveyRequest, 2);
  EXPECT_EQ(copies.back(), 2u);
}

// Without a sender nothing goes out, but the state is recorded all the same.
TEST(ProtocolState, SendRequestWithoutSenderStillRecordsTheRequest) {
  TProtocolState s;
  s.SendRequest(erApSettings, BuildGetApSettings);
  EXPECT_EQ(s.ExpectedReply, erApSettings);
  EXPECT_NE(s.LastSequence, 0u);
  // Byte 1 holds the value the AP-settings builder writes, showing the buffer was really built and
  // not only recorded.
  EXPECT_EQ(s.CommandBuffer.Bytes[1], 0x15);
}

// ResetProfileTable derives ProfilePageCount from StationSettings.ProfileTotal as total / 2
// rounded up, e.g. 3 gives 2, 255 gives 128 and 0 gives 0. It also zeroes the page, the count and
// every profile row.
TEST(ProtocolState, ProfilePageCountFromProfileTotal) {
  const struct {
    std::uint8_t total;
    int pages;
  } rows[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {254, 127}, {255, 128}};
  for (const auto& r : rows) {
    auto s = Fresh();
    s->StationSettings.ProfileTotal = r.total;
    // Dirty the page and add a row first, so the reset has something of each kind to clear.
    s->ProfilePage = 5;
    s->AppendProfile(Profile("a", 1));
    s->ResetProfileTable();
    EXPECT_EQ(s->ProfilePageCount, r.pages) << "total " << int(r.total);
    EXPECT_EQ(s->ProfilePage, 0);
    EXPECT_EQ(s->ProfileCount, 0u);
    EXPECT_TRUE(AllZeroFrom(s->StationProfiles, 0));
    EXPECT_EQ(TProtocolState::ProfilePageCountOf(r.total), r.pages);
  }
  // 160, the profile table's capacity, needs 80 pages.
  EXPECT_EQ(TProtocolState::ProfilePageCountOf(160), 80);
}

TEST(ProtocolState, SiteSurveyResetClearsEveryPageFlag) {
  auto s = Fresh();
  for (std::uint32_t i = 0; i < 20; ++i) ASSERT_TRUE(s->AppendSiteSurveyEntry(Network(i)));
  // Flags at both ends, 0 and 254, make the reset clear the whole flag array and not only pages in
  // use.
  s->SurveyPageReceived[0] = 1;
  s->SurveyPageReceived[254] = 1;
  s->ResetSiteSurveyTable();
  EXPECT_EQ(s->SiteSurveyCount, 0u);
  EXPECT_TRUE(AllZeroFrom(s->SiteSurveyTable, 0));
  EXPECT_TRUE(AllZeroFrom(s->SurveyPageReceived, 0));
  // The other tables are not the survey's to clear.
  s->AppendProfile(Profile("keep", 1));
  // A second reset after adding a profile proves that the survey reset leaves ProfileCount alone.
  s->ResetSiteSurveyTable();
  EXPECT_EQ(s->ProfileCount, 1u);
}

TEST(ProtocolState, DeviceTableResetAndAppend) {
  auto s = Fresh();
  // AppendDevice stores the address in DeviceAddresses at the same index as the record, so the two
  // arrays stay parallel.
  ASSERT_TRUE(s->AppendDevice(Device(1), 0x0A4D0002));
  ASSERT_TRUE(s->AppendDevice(Device(2), 0x0A4D0003));
  EXPECT_EQ(s->DeviceCount, 2u);
  EXPECT_EQ(s->DeviceAddresses[1], 0x0A4D0003u);
  // The first 128 bytes of a description are not kept; the rest is, byte for byte.
  for (std::uint8_t b : s->DeviceTable[0].Unused0) ASSERT_EQ(b, 0);
  EXPECT_EQ(s->DeviceTable[1].Name[31], 0x3C);
  EXPECT_EQ(s->DeviceTable[1].Mac[5], 2);
  EXPECT_EQ(s->DeviceTable[1].RegDomain, 0x3C);
  // Reset must clear both parallel arrays, records and addresses alike.
  s->ResetDeviceTable();
  EXPECT_EQ(s->DeviceCount, 0u);
  EXPECT_TRUE(AllZeroFrom(s->DeviceTable, 0));
  EXPECT_TRUE(AllZeroFrom(s->DeviceAddresses, 0));
}

// Removal shifts every later profile down one slot, keeps their order and zeroes the freed last
// slot, e.g. removing index 1 from A, B, C leaves A, C with slot 2 all zero.
TEST(ProtocolState, RemoveProfile) {
  struct Row {
    const char* name;
    std::vector<std::string> before;
    std::uint32_t index;
    std::vector<std::string> after;
  };
  const Row rows[] = {
      {"only", {"A"}, 0, {}},
      {"first of three", {"A", "B", "C"}, 0, {"B", "C"}},
      {"middle of three", {"A", "B", "C"}, 1, {"A", "C"}},
      {"last of three", {"A", "B", "C"}, 2, {"A", "B"}},
  };
  for (const Row& r : rows) {
    auto s = Fresh();
    for (std::size_t i = 0; i < r.before.size(); ++i)
      ASSERT_TRUE(s->AppendProfile(Profile(r.before[i], static_cast<std::uint8_t>(10 + i))));
    ASSERT_TRUE(s->RemoveProfile(r.index)) << r.name;
    ASSERT_EQ(s->ProfileCount, r.after.size()) << r.name;
    for (std::size_t i = 0; i < r.after.size(); ++i) {
      EXPECT_EQ(FieldText(s->StationProfiles[i].Ssid), r.after[i]) << r.name;
      // Whole records move, not just their names.
      const std::uint8_t tag = s->StationProfiles[i].Reserved109[50];
      EXPECT_EQ(s->StationProfiles[i].Channel, tag) << r.name;
    }
    // From the new count on, every slot must be zero, so the slot vacated by the shift keeps no
    // stale copy of the last profile.
    EXPECT_TRUE(AllZeroFrom(s->StationProfiles, r.after.size())) << r.name;
  }
}

// RemoveProfile returns false and changes nothing for any index at or past ProfileCount, on an
// empty table and for the largest 32-bit index alike.
TEST(ProtocolState, RemovingAnUnusedIndexChangesNothing) {
  auto s = Fresh();
  EXPECT_FALSE(s->RemoveProfile(0));
  s->AppendProfile(Profile("A", 1));
  s->AppendProfile(Profile("B", 2));
  EXPECT_FALSE(s->RemoveProfile(2));
  EXPECT_FALSE(s->RemoveProfile(0xFFFFFFFF));
  EXPECT_EQ(s->ProfileCount, 2u);
  EXPECT_EQ(FieldText(s->StationProfiles[1].Ssid), "B");
}

// Capacities are 255 survey entries, 160 profiles and 255 devices; an append past capacity returns
// false and leaves the count and the last row untouched.
TEST(ProtocolState, TablesStopAtTheirCapacity) {
  auto s = Fresh();
  for (std::uint32_t i = 0; i < 255; ++i) ASSERT_TRUE(s->AppendSiteSurveyEntry(Network(i))) << i;
  EXPECT_FALSE(s->AppendSiteSurveyEntry(Network(999)));
  EXPECT_EQ(s->SiteSurveyCount, 255u);
  EXPECT_EQ(FieldText(s->SiteSurveyTable[254].Ssid), "net254");

  for (std::uint32_t i = 0; i < 160; ++i)
    ASSERT_TRUE(s->AppendProfile(Profile("p" + std::to_string(i), 1))) << i;
  EXPECT_FALSE(s->AppendProfile(Profile("extra", 2)));
  EXPECT_EQ(s->ProfileCount, 160u);
  EXPECT_EQ(FieldText(s->StationProfiles[159].Ssid), "p159");

  for (std::uint32_t i = 0; i < 255; ++i) ASSERT_TRUE(s->AppendDevice(Device(i), i)) << i;
  EXPECT_FALSE(s->AppendDevice(Device(999), 999));
  EXPECT_EQ(s->DeviceCount, 255u);
  EXPECT_EQ(s->DeviceTable[254].Mac[5], 254);

  // A freed slot can be used again.
  ASSERT_TRUE(s->RemoveProfile(0));
  EXPECT_TRUE(s->AppendProfile(Profile("again", 3)));
  // The new profile lands at index 159 because removing index 0 shifted the rest down and freed
  // the last slot.
  EXPECT_EQ(FieldText(s->StationProfiles[159].Ssid), "again");
}

// SameSsid is case-sensitive and symmetric; a 32-byte name without a terminator is compared over
// all 32 bytes, so its 31-character prefix counts as different.
TEST(ProtocolState, SsidComparison) {
  struct Row {
    std::string a, b;
    bool same;
  };
  const std::string full(32, 'S');
  const Row rows[] = {
      {"home", "home", true},
      {"home", "Home", false},
      {"home", "home2", false},
      {"", "", true},
      {"", "x", false},
      {full, full, true},
      {full, full.substr(0, 31) + "T", false},
      {full, full.substr(0, 31), false},
  };
  for (const Row& r : rows) {
    TSsidField a{}, b{};
    SetFieldText(a, r.a);
    SetFieldText(b, r.b);
    EXPECT_EQ(SameSsid(a, b), r.same) << '"' << r.a << "\" vs \"" << r.b << '"';
    EXPECT_EQ(SameSsid(b, a), r.same) << '"' << r.b << "\" vs \"" << r.a << '"';
  }
  // Bytes behind the first NUL are not part of the name.
  TSsidField a{}, b{};
  SetFieldText(a, "net");
  SetFieldText(b, "net");
  a[10] = 'x';
  b[20] = 'y';
  EXPECT_TRUE(SameSsid(a, b));
}

// FieldText reads up to the first NUL or to the field's end, so a field with no NUL yields all 16
// bytes.
TEST(ProtocolState, FieldTextStopsAtTheFirstNul) {
  std::array<std::uint8_t, 16> field{};
  std::memcpy(field.data(), "abc\0def", 7);
  EXPECT_EQ(FieldText(field), "abc");
  field.fill('z');
  EXPECT_EQ(FieldText(field), std::string(16, 'z'));
  field.fill(0);
  EXPECT_EQ(FieldText(field), "");
  field[0] = 0xE9;  // an ANSI byte stays one byte
  EXPECT_EQ(FieldText(field), "\xE9");
}

}  // namespace

namespace {

// One picture case: the network type byte, whether it is secured, whether the adapter is
// associated with it, and the expected picture index.
struct ImageRow {
  const char* name;
  std::uint8_t networkType;
  bool secured;
  bool associated;
  int image;
};

// The whole table of pictures: the associated network is drawn one picture earlier.
constexpr ImageRow kImageRows[] = {
    {"infrastructure, open, associated", 0, false, true, 0},
    {"infrastructure, open", 0, false, false, 1},
    {"infrastructure, secured, associated", 0, true, true, 2},
    {"infrastructure, secured", 0, true, false, 3},
    {"ad hoc, open, associated", 1, false, true, 4},
    {"ad hoc, open", 1, false, false, 5},
    {"ad hoc, secured, associated", 1, true, true, 6},
    {"ad hoc, secured", 1, true, false, 7},
    {"any other type counts as ad hoc", 9, true, false, 7},
};

// Builds a state whose StationSettings report the adapter's network name, type and Associated
// byte, the inputs the association check compares against.
TProtocolState AssociatedWith(const std::string& ssid, std::uint8_t networkType,
                              std::uint8_t associated) {
  TProtocolState state;
  SetFieldText(state.StationSettings.Ssid, ssid);
  state.StationSettings.NetworkType = networkType;
  state.StationSettings.Associated = associated;
  return state;
}

}  // namespace

// The index works out as 4 for ad hoc, plus 2 for secured, plus 1 when it is not the associated
// network; e.g. ad hoc, secured and not associated gives 4 + 2 + 1 = 7. Survey entries are secured
// here through Security 2, profiles through WepEnabled or KeyKind.
TEST(ProtocolState, NetworkImageOfSurveyEntriesAndProfiles) {
  for (const ImageRow& row : kImageRows) {
    SCOPED_TRACE(row.name);
    const TProtocolState state = AssociatedWith("Lab", row.networkType, row.associated ? 1 : 0);
    TSiteSurveyEntry entry{};
    SetFieldText(entry.Ssid, "Lab");
    entry.NetworkType = row.networkType;
    entry.Security = row.secured ? 2 : 0;
    EXPECT_EQ(state.NetworkImageOf(entry), row.image);
    TStationSettings profile{};
    SetFieldText(profile.Ssid, "Lab");
    profile.NetworkType = row.networkType;
    // Either byte makes a profile secured.
    for (const auto& [wep, keyKind] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
      profile.WepEnabled = static_cast<std::uint8_t>(row.secured ? wep : 0);
      profile.KeyKind = static_cast<std::uint8_t>(row.secured ? keyKind : 0);
      EXPECT_EQ(state.NetworkImageOf(profile), row.image);
    }
  }
}

TEST(ProtocolState, OnlyTheNetworkTheAdapterIsAssociatedWithIsMarked) {
  TSiteSurveyEntry entry{};
  SetFieldText(entry.Ssid, "Lab");
  // Not associated at all (and a byte that is not 1 counts as not), another name, another type.
  EXPECT_EQ(AssociatedWith("Lab", 0, 0).NetworkImageOf(entry), 1);
  EXPECT_EQ(AssociatedWith("Lab", 0, 2).NetworkImageOf(entry), 1);
  EXPECT_EQ(AssociatedWith("lab", 0, 1).NetworkImageOf(entry), 1);
  EXPECT_EQ(AssociatedWith("Lab", 1, 1).NetworkImageOf(entry), 1);
  // Only the same name, the same type and an Associated byte of exactly 1 together mark the entry,
  // giving picture 0 instead of 1.
  EXPECT_EQ(AssociatedWith("Lab", 0, 1).NetworkImageOf(entry), 0);
}
