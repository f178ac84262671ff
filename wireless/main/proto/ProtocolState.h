#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "wireless/main/proto/CommandCodec.h"
#include "wireless/main/proto/Records.h"

// The reply the main window waits for; it picks the handler of the next datagram. 5 and 7 are
// never set, and every value outside the named ones drops the datagram.
enum TExpectedReply : int {
  erDiscovery = 0,
  erApSettings = 1,
  erApSettingsSet = 2,
  erStationSettings = 3,
  erSiteSurvey = 4,
  erProfiles = 6,
  erPasswordCheck = 8,
  erNone = 9,
};

// What the program knows about the chosen device and the devices found: the settings records as
// last received and the three tables with their counters. The main window owns one; every table
// keeps its entries packed at the front with all-zero slots behind them.
class TProtocolState {
public:
  static constexpr std::size_t kSiteSurveyCapacity = 255;
  static constexpr std::size_t kSurveyPageCapacity = 255;
  static constexpr std::size_t kProfileCapacity = 160;
  static constexpr std::size_t kDeviceCapacity = 255;

  // Builds one request for the chosen device into the packet and returns its sequence number.
  using TRequestBuilder =
      std::function<std::uint32_t(TCommandPacket&, const TMacAddress&, const TDevicePassword&)>;
  // Puts a built request on the wire, in that many broadcast copies.
  using TRequestSender = std::function<void(const TCommandPacket&, unsigned copies)>;

  explicit TProtocolState(TRequestSender send = {});

  // The request being answered and the chosen device.
  TExpectedReply ExpectedReply;
  std::uint32_t LastSequence;
  TCommandPacket CommandBuffer;
  TMacAddress DeviceMac;
  TDevicePassword DevicePassword;
  std::uint8_t RegulatoryDomain;
  std::string DeviceMask;
  // Where the chosen device's discovery reply came from. Another device may carry the same MAC
  // and answer the same requests; only what comes from here is the chosen one's.
  std::uint32_t DeviceAddress;
  // The fixed address an access point was sent with its new settings (0 for none): after its
  // restart it answers from there.
  std::uint32_t DeviceNewAddress;
  bool FromChosenDevice(std::uint32_t address) const;

  // The steps every sender shares: build into CommandBuffer for DeviceMac with DevicePassword,
  // keep the sequence number that the reply must carry, record the reply awaited, send.
  void SendRequest(TExpectedReply expected, const TRequestBuilder& build,
                   unsigned copies = kBroadcastCopies);

  TApSettings ApSettings;
  TStationSettings StationSettings;
  // ApSettings came from the chosen access point: only then can it go back to it, since the
  // device takes the record it is sent whole.
  bool ApSettingsReceived;
  // StationSettings came from the chosen adapter, so its ProfileTotal counts what it stores.
  bool StationSettingsReceived;

  std::array<TSiteSurveyEntry, kSiteSurveyCapacity> SiteSurveyTable;
  std::uint32_t SiteSurveyCount;
  std::array<std::uint8_t, kSurveyPageCapacity> SurveyPageReceived;

  std::array<TStationSettings, kProfileCapacity> StationProfiles;
  std::uint32_t ProfileCount;
  int ProfilePage;
  int ProfilePageCount;
  // Readings of the chosen adapter's profiles that ended on a lost page, one after the other.
  int ProfileFetchFailures;

  std::array<TDeviceInfo, kDeviceCapacity> DeviceTable;
  // The source address of each device's discovery reply, by its index in DeviceTable.
  std::array<std::uint32_t, kDeviceCapacity> DeviceAddresses;
  std::uint32_t DeviceCount;

  void ResetSiteSurveyTable();
  // Takes the page count from the ProfileTotal of StationSettings.
  void ResetProfileTable();
  void ResetDeviceTable();

  // Each stores the record in the next free slot and returns true, or returns false and stores
  // nothing when the table is full.
  bool AppendSiteSurveyEntry(const TSiteSurveyEntry& entry);
  bool AppendProfile(const TStationSettings& profile);
  // Bytes 0-127 of the description are not kept; they stay zero in the table.
  bool AppendDevice(const TDeviceInfo& info, std::uint32_t address);

  // Closes the gap left by profile index and clears the freed last slot; false when index is not
  // in use.
  bool RemoveProfile(std::uint32_t index);

  // Pages of two profiles each for n profiles: n/2 rounded up.
  static int ProfilePageCountOf(std::uint32_t n);

  // A network's small picture in the adapter configuration window, 0-7: 1, plus 2 when it is
  // secured, plus 4 when it is not an infrastructure network; one less for the network that
  // the adapter is associated with.
  int NetworkImageOf(const TSiteSurveyEntry& entry) const;
  int NetworkImageOf(const TStationSettings& profile) const;

private:
  TRequestSender send_;

  int NetworkImage(const TSsidField& ssid, std::uint8_t networkType, bool secured) const;
};

// SSIDs compare as texts: byte for byte, case-sensitive, up to the first NUL, at most 32 bytes.
bool SameSsid(const TSsidField& a, const TSsidField& b);

// The text of a fixed field: its bytes up to the first NUL, or the whole field when it has none.
std::string FieldText(const std::uint8_t* field, std::size_t size);
template <std::size_t N>
std::string FieldText(const std::array<std::uint8_t, N>& field) {
  return FieldText(field.data(), N);
}

// Clears the whole field, then writes the text; a text of the field's length or longer fills it
// with no terminator (the excess is cut).
void SetFieldText(std::uint8_t* field, std::size_t size, std::string_view text);
template <std::size_t N>
void SetFieldText(std::array<std::uint8_t, N>& field, std::string_view text) {
  SetFieldText(field.data(), N, text);
}
