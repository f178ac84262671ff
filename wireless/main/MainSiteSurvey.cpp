// The adapter's site survey and the fetch of its stored profiles, handed over to the adapter
// configuration window's two lists, and the sender through which that window's OK writes the
// profiles back.

#include <algorithm>
#include <array>
#include <cstddef>

#include <QTimer>

#include "wireless/main/Main.h"

namespace {

// Each copy of the request is answered with every page; the page flags drop the second set.
constexpr unsigned kSurveyCopies = 2;
constexpr unsigned kEntriesPerPage = std::tuple_size_v<decltype(TSiteSurveyPage::Entries)>;
constexpr std::size_t kProfilesPerPage = std::tuple_size_v<decltype(TProfileList::Profiles)>;

// One entry per network name and type, whichever page or reply brought it.
template <typename TRecord, std::size_t N>
bool Holds(const std::array<TRecord, N>& table, std::uint32_t count, const TRecord& record) {
  const auto end = table.begin() + std::min<std::size_t>(count, N);
  return std::any_of(table.begin(), end, [&record](const TRecord& held) {
    return held.NetworkType == record.NetworkType && SameSsid(held.Ssid, record.Ssid);
  });
}

}  // namespace

void TFormMain::StartSiteSurvey() {
  ResetSiteSurveyTable();
  emit SiteSurveyStarted();
  SendRequest(erSiteSurvey, &BuildSiteSurveyRequest, kSurveyCopies);
}

void TFormMain::HandleSiteSurveyReply(const TCommandPacket& packet) {
  TSiteSurveyPage page{};
  if (ParseSiteSurveyReply(packet, LastSequence, DeviceMac, page) != rrOk) return;
  const unsigned total = page.Total;
  const unsigned index = page.PageIndex;
  if (index >= SurveyPageReceived.size() || SurveyPageReceived[index] != 0) return;
  unsigned valid = 0;
  if (total != 0) {
    valid = total >= kEntriesPerPage * index + kEntriesPerPage ? kEntriesPerPage
                                                               : total % kEntriesPerPage;
    for (unsigned i = 0; i < valid; ++i) {
      const TSiteSurveyEntry& entry = page.Entries[i];
      if (entry.Ssid[0] == 0 || Holds(SiteSurveyTable, SiteSurveyCount, entry)) continue;
      if (!AppendSiteSurveyEntry(entry)) continue;
      emit SiteSurveyEntryAdded(entry, NetworkImageOf(entry));
    }
    SurveyPageReceived[index] = 1;
  }
  // Only the page in hand is judged: the last page ends the survey even before earlier ones.
  if (total == 0 || total == kEntriesPerPage * index + valid) emit SiteSurveyEnded();
}

void TFormMain::RequestProfiles() {
  const int total = StationSettings.ProfileTotal;
  const int page = ProfilePage;
  const auto first = static_cast<std::uint8_t>(2 * page);
  const auto count = static_cast<std::uint8_t>(page == total / 2 ? total % 2 : 2);
  SendRequest(erProfiles, [first, count](TCommandPacket& buffer, const TMacAddress& mac,
                                         const TDevicePassword& password) {
    return BuildGetProfilesRequest(buffer, mac, password, first, count);
  });
  ProfilePageWait->start();
}

TProfileFetch TFormMain::ProfileFetchState() const {
  if (!StationSettingsReceived) return pfNotRead;
  if (StationSettings.ProfileTotal > kProfileCapacity) return pfTooMany;
  // The fetch starts only when the opening survey ends.
  if (FetchProfilesAfterSurvey || ExpectedReply == erProfiles) return pfReading;
  if (ProfilePage >= ProfilePageCount) return pfComplete;
  return ProfileFetchFailures >= 2 ? pfLostAgain : pfNotRead;
}

void TFormMain::ProfilePageWaitTimer() {
  ProfilePageWait->stop();
  // Another request has taken over since: that fetch was cut short, not lost.
  if (ExpectedReply != erProfiles) return;
  ++ProfileFetchFailures;
  // A page that turns up after this would be taken into a list already judged short.
  ExpectedReply = erNone;
  emit ProfilesFetched();
}

bool TFormMain::HandleProfilesReply(const TCommandPacket& packet) {
  TProfileListPayload payload{};
  if (ParseProfilesReply(packet, LastSequence, DeviceMac, payload) != rrOk) return false;
  const std::size_t count = std::min<std::size_t>(payload.List.Count, kProfilesPerPage);
  for (std::size_t i = 0; i < count; ++i) {
    const TStationSettings& profile = payload.List.Profiles[i];
    if (profile.Ssid[0] == 0 || Holds(StationProfiles, ProfileCount, profile)) continue;
    if (!AppendProfile(profile)) continue;
    emit ProfileAdded(profile, NetworkImageOf(profile));
  }
  ++ProfilePage;
  if (ProfilePage < ProfilePageCount) {
    RequestProfiles();
  } else {
    ProfilePageWait->stop();
    ProfileFetchFailures = 0;
    ExpectedReply = erNone;
    emit ProfilesFetched();
  }
  return true;
}

void TFormMain::SendProfileCommand(const TProfileListPayload& payload) {
  // Nothing answers back that the program would read: the status window's wait is the check.
  SendRequest(erNone, [&payload](TCommandPacket& buffer, const TMacAddress& mac,
                                 const TDevicePassword& password) {
    return BuildSetProfilesRequest(buffer, mac, password, payload);
  });
}
