/*
 * Pins the byte layout of the wire records by marking one field at a time and checking where its
 * bytes land. It also checks the helpers built on those records: little-endian sequence and kind
 * accessors, and SSID text that may fill its field with no terminator. Addresses stored last octet
 * first and the profile commit payload are covered as well. ExpectLayout also sums the listed
 * sizes, so the fields account for each record's full size. Two cases go through whole datagrams,
 * a parsed station-settings reply and a built set-settings request, tying the records to their
 * offsets in the packet.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "wireless/main/proto/CommandCodec.h"
#include "wireless/main/proto/ProtocolState.h"
#include "wireless/main/proto/Records.h"

namespace {

// Marks a field through its name: the first byte 0xA1 and, for a wider field, the last 0xB2.
void Mark(std::uint8_t& b) { b = 0xA1; }
// The first and last bytes get distinct values, so a field that is shifted, shortened or
// lengthened leaves a mark in the wrong place.
template <std::size_t N>
void Mark(std::array<std::uint8_t, N>& a) {
  a.front() = 0xA1;
  a.back() = 0xB2;
}

// mark writes the markers into one field of a zeroed record; offset and size say where that field
// must sit among the record's bytes.
template <typename T>
struct FieldRow {
  const char* name;
  std::function<void(T&)> mark;
  std::size_t offset;
  std::size_t size;
};

// Each marked field must land at its wire offset and touch no other byte.
template <typename T>
void ExpectLayout(const std::vector<FieldRow<T>>& rows) {
  std::size_t covered = 0;
  for (const FieldRow<T>& row : rows) {
    T record{};
    row.mark(record);
    // Reading the object representation makes the check see real offsets, including any padding.
    std::array<std::uint8_t, sizeof(T)> bytes;
    std::memcpy(bytes.data(), &record, sizeof(T));
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      std::uint8_t expected = 0;
      // Expected: 0xA1 at the field's first byte, 0xB2 at its last when wider than one byte, and
      // zero at every other byte.
      if (i == row.offset)
        expected = 0xA1;
      else if (row.size > 1 && i == row.offset + row.size - 1)
        expected = 0xB2;
      ASSERT_EQ(bytes[i], expected) << row.name << " byte " << i;
    }
    covered += row.size;
  }
  EXPECT_EQ(covered, sizeof(T)) << "every byte belongs to one field";
}

// The AP fields end at byte 150 and ten reserved bytes fill the record out to 160.
TEST(Records, ApSettingsLayout) {
  using R = TApSettings;
  ExpectLayout<R>({
      {"Ssid", [](R& r) { Mark(r.Ssid); }, 0, 32},
      {"Channel", [](R& r) { Mark(r.Channel); }, 32, 1},
      {"AuthMode", [](R& r) { Mark(r.AuthMode); }, 33, 1},
      {"Encryption", [](R& r) { Mark(r.Encryption); }, 34, 1},
      {"KeyArea", [](R& r) { Mark(r.KeyArea); }, 35, 64},
      {"DefaultKey", [](R& r) { Mark(r.DefaultKey); }, 99, 1},
      {"IpAddress", [](R& r) { Mark(r.IpAddress); }, 100, 4},
      {"SubnetMask", [](R& r) { Mark(r.SubnetMask); }, 104, 4},
      {"Gateway", [](R& r) { Mark(r.Gateway); }, 108, 4},
      {"DhcpEnabled", [](R& r) { Mark(r.DhcpEnabled); }, 112, 1},
      {"WdsMode", [](R& r) { Mark(r.WdsMode); }, 113, 1},
      {"WdsPartners", [](R& r) { Mark(r.WdsPartners); }, 114, 36},
      {"Reserved150", [](R& r) { Mark(r.Reserved150); }, 150, 10},
  });
}

// Unlike the AP record, NetworkType and Channel come before Ssid; the fields again add up to 160
// bytes.
TEST(Records, StationSettingsLayout) {
  using R = TStationSettings;
  ExpectLayout<R>({
      {"NetworkType", [](R& r) { Mark(r.NetworkType); }, 0, 1},
      {"Channel", [](R& r) { Mark(r.Channel); }, 1, 1},
      {"Ssid", [](R& r) { Mark(r.Ssid); }, 2, 32},
      {"Reserved34", [](R& r) { Mark(r.Reserved34); }, 34, 1},
      {"WepEnabled", [](R& r) { Mark(r.WepEnabled); }, 35, 1},
      {"KeyKind", [](R& r) { Mark(r.KeyKind); }, 36, 1},
      {"KeyArea", [](R& r) { Mark(r.KeyArea); }, 37, 64},
      {"DefaultKey", [](R& r) { Mark(r.DefaultKey); }, 101, 1},
      {"AuthMode", [](R& r) { Mark(r.AuthMode); }, 102, 1},
      {"MacCloning", [](R& r) { Mark(r.MacCloning); }, 103, 1},
      {"Reserved104", [](R& r) { Mark(r.Reserved104); }, 104, 1},
      {"Reserved105", [](R& r) { Mark(r.Reserved105); }, 105, 2},
      {"ProfileTotal", [](R& r) { Mark(r.ProfileTotal); }, 107, 1},
      {"Associated", [](R& r) { Mark(r.Associated); }, 108, 1},
      {"Reserved109", [](R& r) { Mark(r.Reserved109); }, 109, 51},
  });
}

// An entry is 60 bytes, and a page holds Total, PageIndex and then 8 entries back to back. Entry e
// therefore starts at 2 + 60·e, e.g. entry 7 at 422, and the page totals 482 bytes.
TEST(Records, SiteSurveyLayout) {
  using E = TSiteSurveyEntry;
  ExpectLayout<E>({
      {"Ssid", [](E& r) { Mark(r.Ssid); }, 0, 32},
      {"Channel", [](E& r) { Mark(r.Channel); }, 32, 1},
      {"NetworkType", [](E& r) { Mark(r.NetworkType); }, 33, 1},
      {"Security", [](E& r) { Mark(r.Security); }, 34, 1},
      {"Reserved35", [](E& r) { Mark(r.Reserved35); }, 35, 25},
  });
  using P = TSiteSurveyPage;
  std::vector<FieldRow<P>> rows = {{"Total", [](P& r) { Mark(r.Total); }, 0, 1},
                                   {"PageIndex", [](P& r) { Mark(r.PageIndex); }, 1, 1}};
  for (std::size_t e = 0; e < 8; ++e) {
    rows.push_back({"Entry.Ssid", [e](P& r) { Mark(r.Entries[e].Ssid); }, 2 + 60 * e, 32});
    // The part after the SSID is marked from Channel to the last Reserved35 byte as one 28-byte
    // span, and 32 + 28 = 60.
    rows.push_back({"Entry.rest",
                    [e](P& r) {
                      r.Entries[e].Channel = 0xA1;
                      r.Entries[e].Reserved35.back() = 0xB2;
                    },
                    2 + 60 * e + 32, 28});
  }
  ExpectLayout<P>(rows);
}

// The payload has two views of the same 322 bytes. One is FirstIndex and Count followed by two
// 160-byte profiles. The other is the commit form, with five leading bytes and 317 unused.
TEST(Records, ProfileListPayloadForms) {
  using L = TProfileListPayload;
  ExpectLayout<L>({
      {"FirstIndex", [](L& r) { Mark(r.List.FirstIndex); }, 0, 1},
      {"Count", [](L& r) { Mark(r.List.Count); }, 1, 1},
      {"Profile0",
       [](L& r) {
         Mark(r.List.Profiles[0].NetworkType);
         r.List.Profiles[0].Reserved109.back() = 0xB2;
       },
       2, 160},
      {"Profile1",
       [](L& r) {
         Mark(r.List.Profiles[1].NetworkType);
         r.List.Profiles[1].Reserved109.back() = 0xB2;
       },
       162, 160},
  });
  ExpectLayout<L>({
      {"ActiveIndex", [](L& r) { Mark(r.Commit.ActiveIndex); }, 0, 1},
      {"Unused1", [](L& r) { Mark(r.Commit.Unused1); }, 1, 1},
      {"ConnectPolicy", [](L& r) { Mark(r.Commit.ConnectPolicy); }, 2, 1},
      {"Marker3", [](L& r) { Mark(r.Commit.Marker3); }, 3, 1},
      {"ProfileTotal", [](L& r) { Mark(r.Commit.ProfileTotal); }, 4, 1},
      {"Unused5", [](L& r) { Mark(r.Commit.Unused5); }, 5, 317},
  });
}

// ProfileCommitPayload writes the active index, a zero byte, the policy, byte 3 fixed at 1 and the
// profile total; the remaining 317 bytes must be zero.
TEST(Records, ProfileCommitPayloadBytes) {
  struct Row {
    std::uint8_t active, policy, total;
  };
  for (const Row& r :
       {Row{0xFF, cpNoProfiles, 0}, Row{3, cpAlsoOthers, 7}, Row{0, cpPreferredOnly, 160}}) {
    const TProfileListPayload p = ProfileCommitPayload(r.active, r.policy, r.total);
    std::array<std::uint8_t, 322> bytes;
    std::memcpy(bytes.data(), &p, sizeof p);
    EXPECT_EQ(bytes[0], r.active);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], r.policy);
    EXPECT_EQ(bytes[3], 1);
    EXPECT_EQ(bytes[4], r.total);
    for (std::size_t i = 5; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << i;
  }
}

// The device record is 248 bytes, and its first 128 are unused.
TEST(Records, DeviceInfoLayout) {
  using D = TDeviceInfo;
  ExpectLayout<D>({
      {"Unused0", [](D& r) { Mark(r.Unused0); }, 0, 128},
      {"Ssid", [](D& r) { Mark(r.Ssid); }, 128, 32},
      {"MaskText", [](D& r) { Mark(r.MaskText); }, 160, 32},
      {"Name", [](D& r) { Mark(r.Name); }, 192, 32},
      {"FirmwareText", [](D& r) { Mark(r.FirmwareText); }, 224, 16},
      {"Mode", [](D& r) { Mark(r.Mode); }, 240, 1},
      {"Mac", [](D& r) { Mark(r.Mac); }, 241, 6},
      {"RegDomain", [](D& r) { Mark(r.RegDomain); }, 247, 1},
  });
}

// The header is 14 bytes. Setting sequence 0xB20000A1 puts 0xA1 at byte 4 and 0xB2 at byte 7,
// exactly the marks ExpectLayout looks for.
TEST(Records, HeaderAndSettingsPayloadLayout) {
  using H = TPacketHeader;
  ExpectLayout<H>({
      {"Magic", [](H& r) { Mark(r.Magic); }, 0, 1},
      {"Direction", [](H& r) { Mark(r.Direction); }, 1, 1},
      {"Command", [](H& r) { Mark(r.Command); }, 2, 1},
      {"Status", [](H& r) { Mark(r.Status); }, 3, 1},
      {"Sequence", [](H& r) { r.SetSequenceNumber(0xB20000A1); }, 4, 4},
      {"Mac", [](H& r) { Mark(r.Mac); }, 8, 6},
  });
  using S = TSettingsPayload;
  // A count byte, a 2-byte little-endian kind at offset 1 and the 160-byte record at offset 3;
  // SetKind(0xB2A1) marks kind like a two-byte field.
  ExpectLayout<S>({
      {"Count", [](S& r) { Mark(r.Count); }, 0, 1},
      {"Kind", [](S& r) { r.SetKind(0xB2A1); }, 1, 2},
      {"Record", [](S& r) { Mark(r.Record); }, 3, 160},
  });
}

// Both accessors store the least significant byte first and read the value back unchanged,
// including the all-ones and top-bit values.
TEST(Records, LittleEndianAccessorsRoundTrip) {
  TPacketHeader h{};
  for (std::uint32_t v : {0u, 1u, 0x11223344u, 0xFFFFFFFFu, 0x80000000u}) {
    h.SetSequenceNumber(v);
    EXPECT_EQ(h.Sequence[0], v & 0xFF);
    EXPECT_EQ(h.Sequence[3], v >> 24);
    EXPECT_EQ(h.SequenceNumber(), v);
  }
  TSettingsPayload s{};
  for (std::uint16_t v : {std::uint16_t{4}, std::uint16_t{5}, std::uint16_t{0xABCD}}) {
    s.SetKind(v);
    EXPECT_EQ(s.Kind[0], v & 0xFF);
    EXPECT_EQ(s.KindValue(), v);
  }
}

// A 32-character SSID fills the field with no NUL; SetFieldText must not touch Channel, and
// FieldText must stop at the field's end.
TEST(Records, SsidOfThirtyTwoCharactersHasNoTerminator) {
  const std::string ssid = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  ASSERT_EQ(ssid.size(), 32u);
  TApSettings ap{};
  // Pre-filling with 0x77 lets the later short write show that it clears the tail.
  ap.Ssid.fill(0x77);
  SetFieldText(ap.Ssid, ssid);
  EXPECT_EQ(ap.Channel, 0) << "the text must not spill into the next field";
  EXPECT_EQ(std::memcmp(ap.Ssid.data(), ssid.data(), 32), 0);
  EXPECT_EQ(FieldText(ap.Ssid), ssid);

  // A longer text is cut at the field's end; a shorter one clears what was there before.
  SetFieldText(ap.Ssid, ssid + "XYZ");
  EXPECT_EQ(FieldText(ap.Ssid), ssid);
  EXPECT_EQ(ap.Channel, 0);
  SetFieldText(ap.Ssid, "home");
  EXPECT_EQ(FieldText(ap.Ssid), "home");
  for (std::size_t i = 4; i < 32; ++i) EXPECT_EQ(ap.Ssid[i], 0) << i;

  // Through the datagram: a received record reads back the same 32 characters.
  TCommandPacket reply{};
  // The header carries sequence 9 and MAC 1 to 6, the values passed to the parse call. Count 1 and
  // kind 4 follow at bytes 14 to 16, so the station record starts at byte 17 and its SSID at 19.
  const std::uint8_t head[] = {0x0C, 0x16, 0x20, 0x00, 0x09, 0, 0, 0, 1, 2, 3, 4, 5, 6, 1, 4, 0};
  std::memcpy(reply.Bytes.data(), head, sizeof head);
  std::memcpy(&reply.Bytes[17 + 2], ssid.data(), 32);
  reply.Bytes[17 + 34] = 'Z';  // Reserved34 follows with no NUL between
  TStationSettings st{};
  // The read SSID still has exactly 32 characters and does not run on into the 'Z' of Reserved34.
  ASSERT_EQ(ParseStationSettingsReply(reply, 9, TMacAddress{1, 2, 3, 4, 5, 6}, st), rrOk);
  EXPECT_EQ(FieldText(st.Ssid), ssid);
  EXPECT_EQ(st.Reserved34, 'Z');
}

TEST(Records, AddressesAreStoredLastOctetFirst) {
  TApSettings ap{};
  ASSERT_TRUE(SetAddressText(ap.IpAddress, "192.168.1.254"));
  EXPECT_EQ(ap.IpAddress, (TAddressField{0xFE, 0x01, 0xA8, 0xC0}));
  EXPECT_EQ(AddressText(ap.IpAddress), "192.168.1.254");
  EXPECT_EQ(AddressOctets(ap.IpAddress), (std::array<std::uint8_t, 4>{192, 168, 1, 254}));

  SetAddressOctets(ap.Gateway, 10, 0, 0, 1);
  EXPECT_EQ(ap.Gateway, (TAddressField{0x01, 0x00, 0x00, 0x0A}));
  ASSERT_TRUE(SetAddressText(ap.SubnetMask, "255.255.255.0"));
  EXPECT_EQ(ap.SubnetMask, (TAddressField{0x00, 0xFF, 0xFF, 0xFF}));

  // In a set-settings request the record starts at datagram byte 49.
  TCommandPacket p{};
  // IpAddress sits at record offset 100, so packet byte 149 holds the last octet 0xFE and byte 152
  // the first, 0xC0.
  BuildSetApSettings(p, TMacAddress{}, TDevicePassword{}, ap);
  EXPECT_EQ(p.Bytes[49 + 100], 0xFE);
  EXPECT_EQ(p.Bytes[49 + 103], 0xC0);
}

// SetAddressText accepts only four dot-separated decimal octets of 0 to 255, with at most three
// digits each and nothing around them. Otherwise it returns false and leaves the field as it was.
// Leading zeros within three digits still read as decimal, so "010" gives 10.
TEST(Records, MalformedAddressTextLeavesTheFieldAlone) {
  const char* bad[] = {"",         "192.168.1", "192.168.1.256", "1.2.3.4.5", "1..2.3",
                       " 1.2.3.4", "1.2.3.4 ",  "0001.2.3.4",    "a.b.c.d",   "1.2.3.-4",
                       "1.2.3.",   ".1.2.3",    "1.2.3.4x"};
  for (const char* text : bad) {
    TAddressField field = {9, 8, 7, 6};
    EXPECT_FALSE(SetAddressText(field, text)) << '"' << text << '"';
    EXPECT_EQ(field, (TAddressField{9, 8, 7, 6})) << '"' << text << '"';
  }
  TAddressField field{};
  EXPECT_TRUE(SetAddressText(field, "0.0.0.0"));
  EXPECT_TRUE(SetAddressText(field, "255.255.255.255"));
  EXPECT_EQ(field, (TAddressField{255, 255, 255, 255}));
  EXPECT_TRUE(SetAddressText(field, "010.1.02.3"));
  EXPECT_EQ(AddressText(field), "10.1.2.3");
}

}  // namespace
