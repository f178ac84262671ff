#pragma once

// The fixed-size records that travel inside the device datagrams. Every member is a byte or an
// array of bytes, so the structs carry no padding and a record moves in and out of a datagram as
// a plain copy of its bytes. Multi-byte numbers are little-endian on the wire; they are kept as
// byte arrays and read through the accessors below, never as native integers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using TMacAddress = std::array<std::uint8_t, 6>;
// An IPv4 address as the access point keeps it: the last octet in byte 0.
using TAddressField = std::array<std::uint8_t, 4>;
// Four WEP key slots of 16 bytes, or a WPA-PSK passphrase and its NUL.
using TKeyArea = std::array<std::uint8_t, 64>;
using TSsidField = std::array<std::uint8_t, 32>;

// ---- little-endian fields -----------------------------------------------------------------

inline std::uint16_t LoadLe16(const std::array<std::uint8_t, 2>& b) {
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}
inline void StoreLe16(std::array<std::uint8_t, 2>& b, std::uint16_t v) {
  b[0] = static_cast<std::uint8_t>(v);
  b[1] = static_cast<std::uint8_t>(v >> 8);
}
inline std::uint32_t LoadLe32(const std::array<std::uint8_t, 4>& b) {
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
         (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}
inline void StoreLe32(std::array<std::uint8_t, 4>& b, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// ---- last-octet-first addresses -----------------------------------------------------------

// Stores a.b.c.d as the bytes d, c, b, a.
inline void SetAddressOctets(TAddressField& field, std::uint8_t a, std::uint8_t b, std::uint8_t c,
                             std::uint8_t d) {
  field = {d, c, b, a};
}

// The address in its usual order: {a, b, c, d} for a.b.c.d.
inline std::array<std::uint8_t, 4> AddressOctets(const TAddressField& field) {
  return {field[3], field[2], field[1], field[0]};
}

// "a.b.c.d" in decimal.
inline std::string AddressText(const TAddressField& field) {
  std::string text;
  for (int i = 3; i >= 0; --i) {
    text += std::to_string(field[static_cast<std::size_t>(i)]);
    if (i) text += '.';
  }
  return text;
}

// Accepts exactly four dot-separated decimal parts of 0-255 (one to three digits each). Anything
// else leaves the field untouched and returns false: a half-parsed address must never reach the
// device.
inline bool SetAddressText(TAddressField& field, std::string_view dotted) {
  std::array<std::uint8_t, 4> octets{};
  std::size_t pos = 0;
  for (std::size_t part = 0; part < 4; ++part) {
    if (part) {
      if (pos >= dotted.size() || dotted[pos] != '.') return false;
      ++pos;
    }
    unsigned value = 0;
    std::size_t digits = 0;
    while (pos < dotted.size() && dotted[pos] >= '0' && dotted[pos] <= '9' && digits < 4) {
      value = value * 10 + static_cast<unsigned>(dotted[pos] - '0');
      ++pos;
      ++digits;
    }
    if (digits == 0 || digits > 3 || value > 255) return false;
    octets[part] = static_cast<std::uint8_t>(value);
  }
  if (pos != dotted.size()) return false;
  SetAddressOctets(field, octets[0], octets[1], octets[2], octets[3]);
  return true;
}

// ---- enumerations (the fields hold raw bytes: unknown values are kept as received) --------

enum TNetworkType : std::uint8_t { ntInfrastructure = 0, ntAdHoc = 1 };
enum TConnectPolicy : std::uint8_t { cpNoProfiles = 0, cpPreferredOnly = 1, cpAlsoOthers = 2 };
enum TDeviceMode : std::uint8_t { dmEthernetAdapter = 0, dmAccessPoint = 1 };

// ---- records ------------------------------------------------------------------------------

// An access point's settings (kind skAccessPoint).
struct TApSettings {
  TSsidField Ssid;
  std::uint8_t Channel;
  std::uint8_t AuthMode;    // 0 shared key, 1 open or shared, 3 WPA-PSK
  std::uint8_t Encryption;  // 0 off, 1 WEP-64, 2 WEP-128, 3 TKIP
  TKeyArea KeyArea;
  std::uint8_t DefaultKey;
  TAddressField IpAddress;
  TAddressField SubnetMask;
  TAddressField Gateway;  // all zero: no gateway
  std::uint8_t DhcpEnabled;
  // Kept only to hand back to the device unchanged.
  std::uint8_t WdsMode;
  std::array<std::uint8_t, 36> WdsPartners;
  std::array<std::uint8_t, 10> Reserved150;
};

// An Ethernet adapter's current settings (kind skStation), and the form of every profile.
struct TStationSettings {
  std::uint8_t NetworkType;  // TNetworkType
  std::uint8_t Channel;
  TSsidField Ssid;
  std::uint8_t Reserved34;
  std::uint8_t WepEnabled;
  std::uint8_t KeyKind;  // WEP on: 0 64-bit, 1 128-bit; WEP off: 0 none, 1 WPA-PSK/TKIP
  TKeyArea KeyArea;
  std::uint8_t DefaultKey;
  std::uint8_t AuthMode;  // 0 open system, 1 shared key
  std::uint8_t MacCloning;
  std::uint8_t Reserved104;
  std::array<std::uint8_t, 2> Reserved105;
  std::uint8_t ProfileTotal;  // current settings only: profiles stored in the adapter
  std::uint8_t Associated;    // current settings only: 1 associated
  std::array<std::uint8_t, 51> Reserved109;
};

// One network seen by the adapter; an empty Ssid marks an unused slot.
struct TSiteSurveyEntry {
  TSsidField Ssid;
  std::uint8_t Channel;
  std::uint8_t NetworkType;  // TNetworkType
  std::uint8_t Security;     // 0 none, 1 WEP, 2 WPA-PSK
  std::array<std::uint8_t, 25> Reserved35;
};

// One page of a site survey: page p carries networks 8p to 8p+7 of Total.
struct TSiteSurveyPage {
  std::uint8_t Total;
  std::uint8_t PageIndex;
  std::array<TSiteSurveyEntry, 8> Entries;
};

// List form of the profile payload: a chunk of at most two profiles.
struct TProfileList {
  std::uint8_t FirstIndex;
  std::uint8_t Count;
  std::array<TStationSettings, 2> Profiles;
};

// Commit form of the profile payload: the last message of a profile upload.
struct TProfileCommit {
  std::uint8_t ActiveIndex;    // 0xFF when there are no profiles
  std::uint8_t Unused1;        // 0
  std::uint8_t ConnectPolicy;  // TConnectPolicy
  std::uint8_t Marker3;        // 1
  std::uint8_t ProfileTotal;
  std::array<std::uint8_t, 317> Unused5;  // 0
};

// The same 322 bytes in either form. Value-initialise it (`TProfileListPayload p{};`) so that
// every byte is zero before one form is filled in.
union TProfileListPayload {
  TProfileList List;
  TProfileCommit Commit;
};

// The commit form with its fixed bytes in place and every other byte zero.
inline TProfileListPayload ProfileCommitPayload(std::uint8_t activeIndex, std::uint8_t policy,
                                                std::uint8_t profileTotal) {
  TProfileListPayload p{};
  p.Commit = TProfileCommit{};
  p.Commit.ActiveIndex = activeIndex;
  p.Commit.ConnectPolicy = policy;
  p.Commit.Marker3 = 1;
  p.Commit.ProfileTotal = profileTotal;
  return p;
}

// The device description of a discovery reply.
struct TDeviceInfo {
  std::array<std::uint8_t, 128> Unused0;  // not kept: stays zero in the device table
  TSsidField Ssid;
  std::array<std::uint8_t, 32> MaskText;  // dotted subnet mask
  std::array<std::uint8_t, 32> Name;      // model string, optionally ":" and a suffix
  std::array<std::uint8_t, 16> FirmwareText;
  std::uint8_t Mode;  // TDeviceMode
  TMacAddress Mac;
  std::uint8_t RegDomain;
};

// ---- layout checks: these records are wire formats ----------------------------------------

static_assert(sizeof(TApSettings) == 160);
static_assert(offsetof(TApSettings, Channel) == 32);
static_assert(offsetof(TApSettings, KeyArea) == 35);
static_assert(offsetof(TApSettings, DefaultKey) == 99);
static_assert(offsetof(TApSettings, IpAddress) == 100);
static_assert(offsetof(TApSettings, SubnetMask) == 104);
static_assert(offsetof(TApSettings, Gateway) == 108);
static_assert(offsetof(TApSettings, DhcpEnabled) == 112);
static_assert(offsetof(TApSettings, WdsPartners) == 114);
static_assert(offsetof(TApSettings, Reserved150) == 150);

static_assert(sizeof(TStationSettings) == 160);
static_assert(offsetof(TStationSettings, Ssid) == 2);
static_assert(offsetof(TStationSettings, Reserved34) == 34);
static_assert(offsetof(TStationSettings, KeyArea) == 37);
static_assert(offsetof(TStationSettings, DefaultKey) == 101);
static_assert(offsetof(TStationSettings, Reserved104) == 104);
static_assert(offsetof(TStationSettings, Reserved105) == 105);
static_assert(offsetof(TStationSettings, ProfileTotal) == 107);
static_assert(offsetof(TStationSettings, Associated) == 108);
static_assert(offsetof(TStationSettings, Reserved109) == 109);

static_assert(sizeof(TSiteSurveyEntry) == 60);
static_assert(offsetof(TSiteSurveyEntry, Security) == 34);
static_assert(offsetof(TSiteSurveyEntry, Reserved35) == 35);

static_assert(sizeof(TSiteSurveyPage) == 482);
static_assert(offsetof(TSiteSurveyPage, Entries) == 2);

static_assert(sizeof(TProfileList) == 322);
static_assert(offsetof(TProfileList, Profiles) == 2);
static_assert(sizeof(TProfileCommit) == 322);
static_assert(offsetof(TProfileCommit, ProfileTotal) == 4);
static_assert(sizeof(TProfileListPayload) == 322);

static_assert(sizeof(TDeviceInfo) == 248);
static_assert(offsetof(TDeviceInfo, Ssid) == 128);
static_assert(offsetof(TDeviceInfo, MaskText) == 160);
static_assert(offsetof(TDeviceInfo, Name) == 192);
static_assert(offsetof(TDeviceInfo, FirmwareText) == 224);
static_assert(offsetof(TDeviceInfo, Mode) == 240);
static_assert(offsetof(TDeviceInfo, Mac) == 241);
static_assert(offsetof(TDeviceInfo, RegDomain) == 247);
