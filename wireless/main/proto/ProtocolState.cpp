/*
 * Holds the chosen device's identity, its last received settings records and three packed tables
 * (site survey, profiles, devices), and sends every request through SendRequest, which stores the
 * sequence number and the awaited reply before passing the packet to the sender. Reply handling
 * can then check ExpectedReply, LastSequence and FromChosenDevice, and refill a table through its
 * Append method after the matching Reset. ResetProfileTable reads StationSettings.ProfileTotal, so
 * the current station settings must be stored before it is called.
 */
#include "wireless/main/proto/ProtocolState.h"

#include <algorithm>
#include <cstring>
#include <utility>

// The state starts out awaiting a discovery reply; with an empty send, SendRequest still builds
// and records the request but nothing goes out.
TProtocolState::TProtocolState(TRequestSender send)
    : ExpectedReply(erDiscovery),
      LastSequence(0),
      CommandBuffer{},
      DeviceMac{},
      DevicePassword{},
      RegulatoryDomain(0),
      DeviceAddress(0),
      DeviceNewAddress(0),
      ApSettings{},
      StationSettings{},
      ApSettingsReceived(false),
      StationSettingsReceived(false),
      SiteSurveyTable{},
      SiteSurveyCount(0),
      SurveyPageReceived{},
      StationProfiles{},
      ProfileCount(0),
      ProfilePage(0),
      ProfilePageCount(0),
      ProfileFetchFailures(0),
      DeviceTable{},
      DeviceAddresses{},
      DeviceCount(0),
      send_(std::move(send)) {}

bool TProtocolState::FromChosenDevice(std::uint32_t address) const {
  // The zero test keeps an unset new address from matching a datagram whose source reads as 0.
  return address == DeviceAddress || (DeviceNewAddress != 0 && address == DeviceNewAddress);
}

void TProtocolState::SendRequest(TExpectedReply expected, const TRequestBuilder& build,
                                 unsigned copies) {
  // ExpectedReply is set before sending, so the state names the awaited reply by the time the
  // packet leaves.
  LastSequence = build(CommandBuffer, DeviceMac, DevicePassword);
  ExpectedReply = expected;
  if (send_) send_(CommandBuffer, copies);
}

void TProtocolState::ResetSiteSurveyTable() {
  SiteSurveyCount = 0;
  SiteSurveyTable.fill(TSiteSurveyEntry{});
  SurveyPageReceived.fill(0);
}

void TProtocolState::ResetProfileTable() {
  ProfilePage = 0;
  // Five stored profiles give 3 pages; StationSettings must already hold the adapter's current
  // record.
  ProfilePageCount = ProfilePageCountOf(StationSettings.ProfileTotal);
  ProfileCount = 0;
  StationProfiles.fill(TStationSettings{});
}

void TProtocolState::ResetDeviceTable() {
  DeviceCount = 0;
  DeviceTable.fill(TDeviceInfo{});
  DeviceAddresses.fill(0);
}

bool TProtocolState::AppendSiteSurveyEntry(const TSiteSurveyEntry& entry) {
  // With 255 slots, the 255th entry is stored and the 256th returns false.
  if (SiteSurveyCount >= SiteSurveyTable.size()) return false;
  SiteSurveyTable[SiteSurveyCount++] = entry;
  return true;
}

bool TProtocolState::AppendProfile(const TStationSettings& profile) {
  if (ProfileCount >= StationProfiles.size()) return false;
  StationProfiles[ProfileCount++] = profile;
  return true;
}

bool TProtocolState::AppendDevice(const TDeviceInfo& info, std::uint32_t address) {
  if (DeviceCount >= DeviceTable.size()) return false;
  DeviceAddresses[DeviceCount] = address;
  TDeviceInfo& slot = DeviceTable[DeviceCount++];
  slot = info;
  // Bytes 0-127 are cleared whatever info carried in them.
  slot.Unused0.fill(0);
  return true;
}

bool TProtocolState::RemoveProfile(std::uint32_t index) {
  // The second test refuses a counter beyond capacity before any slot is indexed.
  if (index >= ProfileCount || ProfileCount > StationProfiles.size()) return false;
  // With four profiles and index 1, slots 2 and 3 move to 1 and 2, slot 3 is cleared and the count
  // becomes 3.
  for (std::uint32_t i = index + 1; i < ProfileCount; ++i)
    StationProfiles[i - 1] = StationProfiles[i];
  StationProfiles[ProfileCount - 1] = TStationSettings{};
  --ProfileCount;
  return true;
}

// n = 3 gives 1 + 1 = 2 pages; n = 0 gives 0.
int TProtocolState::ProfilePageCountOf(std::uint32_t n) { return static_cast<int>(n / 2 + n % 2); }

int TProtocolState::NetworkImageOf(const TSiteSurveyEntry& entry) const {
  return NetworkImage(entry.Ssid, entry.NetworkType, entry.Security != 0);
}

int TProtocolState::NetworkImageOf(const TStationSettings& profile) const {
  return NetworkImage(profile.Ssid, profile.NetworkType,
                      profile.WepEnabled != 0 || profile.KeyKind != 0);
}

int TProtocolState::NetworkImage(const TSsidField& ssid, std::uint8_t networkType,
                                 bool secured) const {
  const bool associated = StationSettings.Associated == 1 &&
                          StationSettings.NetworkType == networkType &&
                          SameSsid(StationSettings.Ssid, ssid);
  // A secured ad hoc network gives 1 + 2 + 4 = 7; an open infrastructure network the adapter is
  // associated with gives 1 - 1 = 0.
  return 1 + (secured ? 2 : 0) + (networkType != ntInfrastructure ? 4 : 0) - (associated ? 1 : 0);
}

bool SameSsid(const TSsidField& a, const TSsidField& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
    // Both bytes are NUL here, so the bytes after the terminator are never compared.
    if (a[i] == 0) return true;
  }
  return true;
}

std::string FieldText(const std::uint8_t* field, std::size_t size) {
  // Without a NUL, find returns the field's end and all size bytes are taken.
  const std::uint8_t* end = std::find(field, field + size, std::uint8_t{0});
  return std::string(field, end);
}

void SetFieldText(std::uint8_t* field, std::size_t size, std::string_view text) {
  // Clearing first leaves zeros behind a shorter text.
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(size, text.size()));
}
