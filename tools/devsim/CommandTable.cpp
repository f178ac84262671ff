/*
 * Answers each request a simulated device receives and builds the reply datagrams. Find looks a
 * command code up in a fixed table, and the handler it returns reads the request, may change the
 * SimDevice, and appends to the SimAnswer the replies to send and the records it stored. ReplyTo
 * builds each reply header from the request's header, and AnswerWith places a payload after it.
 * Changes pass Authorised first. A profile commit starts a timed association, which
 * HandleGetSettings turns into Associated = 1 once the clock reaches AssociatedFrom.
 */
#include "tools/devsim/CommandTable.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "wireless/main/proto/ProtocolState.h"

namespace {

// Find returns the first entry whose code matches, so codes must be distinct. Discovery is the
// only entry marked unaddressed.
constexpr std::array<CommandEntry, 7> kCommands{{
    {cmdDiscovery, false, &CommandTable::HandleDiscovery},
    {cmdGetSettings, true, &CommandTable::HandleGetSettings},
    {cmdSiteSurvey, true, &CommandTable::HandleSiteSurvey},
    {cmdSetSettings, true, &CommandTable::HandleSetSettings},
    {cmdGetProfiles, true, &CommandTable::HandleGetProfiles},
    {cmdSetProfiles, true, &CommandTable::HandleSetProfiles},
    {cmdCheckPassword, true, &CommandTable::HandleCheckPassword},
}};

// Both capacities are taken from the array sizes inside the wire structs, so paging and chunking
// follow any change to those structs.
constexpr std::size_t kEntriesPerPage = std::tuple_size_v<decltype(TSiteSurveyPage::Entries)>;
constexpr std::size_t kProfilesPerList = std::tuple_size_v<decltype(TProfileList::Profiles)>;

// The whole field counts: a password followed by anything but zeros is not the password.
bool PasswordMatches(const SimDevice& device, const TCommandPacket& request) {
  // A byte-for-byte comparison over Password.size() bytes at kPasswordOffset, so letter case and
  // every padding byte inside that length must match.
  return std::memcmp(request.Bytes.data() + kPasswordOffset, device.Password.data(),
                     device.Password.size()) == 0;
}

// A change needs the password; without it the request gets status 1 and changes nothing.
bool Authorised(const SimDevice& device, const TCommandPacket& request, SimAnswer& answer) {
  // On failure the status-1 reply is already queued, so callers only return and send nothing else.
  if (PasswordMatches(device, request)) return true;
  answer.Replies.push_back(CommandTable::ReplyTo(device, request, kStatusWrongPassword));
  return false;
}

// A successful reply whose payload starts at byte 14.
template <typename Payload>
void AnswerWith(const SimDevice& device, const TCommandPacket& request, const Payload& payload,
                SimAnswer& answer) {
  // The build fails if a payload grows past the space after the reply header, so the packet can
  // never be overrun at run time.
  static_assert(sizeof(Payload) <= kCommandPacketSize - kReplyPayloadOffset);
  TCommandPacket reply = CommandTable::ReplyTo(device, request, kStatusSuccess);
  // The payload is copied as raw bytes, so its in-memory layout must be exactly the wire layout.
  std::memcpy(reply.Bytes.data() + kReplyPayloadOffset, &payload, sizeof payload);
  answer.Replies.push_back(reply);
}

// An entry with an empty SSID is an unused slot of the survey, not a network to join.
const TSiteSurveyEntry* VisibleNetwork(const SimDevice& device, const TStationSettings& profile) {
  // Takes the first network in survey order whose type matches and whose SSID SameSsid accepts.
  for (const TSiteSurveyEntry& network : device.Networks)
    if (network.Ssid[0] != 0 && network.NetworkType == profile.NetworkType &&
        SameSsid(network.Ssid, profile.Ssid))
      return &network;
  return nullptr;
}

// The adapter tries the profile the commit named first, then the others in their order, and
// joins the first one whose network it sees. Until then it reports the profile it tries.
void StartAssociation(SimDevice& device, std::size_t activeIndex, SimClock::time_point now) {
  // Example: with three stored profiles and activeIndex 1 the order is 1, 0, 2. An activeIndex at
  // or past StoredProfiles() is left out, which gives 0, 1, 2.
  std::vector<std::size_t> order;
  if (activeIndex < device.StoredProfiles()) order.push_back(activeIndex);
  for (std::size_t i = 0; i < device.StoredProfiles(); ++i)
    if (i != activeIndex) order.push_back(i);

  TStationSettings& current = device.StationSettings;
  // Association is reset before the search. AssociatedFrom at max() means HandleGetSettings
  // reports no association until a later commit finds a network.
  current.Associated = 0;
  device.AssociatedFrom = SimClock::time_point::max();
  // With no stored profile, the current settings keep their previous SSID and channel and are only
  // marked unassociated.
  if (order.empty()) return;
  // If no profile's network is visible, the first one in the order is still copied in, and
  // AssociatedFrom stays at max().
  std::size_t used = order.front();
  const TSiteSurveyEntry* network = nullptr;
  for (const std::size_t i : order) {
    network = VisibleNetwork(device, device.Profiles[i]);
    if (network != nullptr) {
      used = i;
      break;
    }
  }
  // The bytes the adapter keeps of its own stay; the rest are the profile's.
  const TStationSettings& profile = device.Profiles[used];
  current.NetworkType = profile.NetworkType;
  // The surveyed network's channel wins over the profile's own when the network is seen.
  current.Channel = network != nullptr ? network->Channel : profile.Channel;
  current.Ssid = profile.Ssid;
  current.WepEnabled = profile.WepEnabled;
  current.KeyKind = profile.KeyKind;
  current.KeyArea = profile.KeyArea;
  current.DefaultKey = profile.DefaultKey;
  current.AuthMode = profile.AuthMode;
  current.MacCloning = profile.MacCloning;
  // Discovery then shows the SSID the adapter is trying or has joined.
  device.Info.Ssid = current.Ssid;
  // Association completes AssociateTime after the commit. With a zero AssociateTime, the next
  // get-settings already reports it.
  if (network != nullptr) device.AssociatedFrom = now + device.AssociateTime;
}

void TakeProfiles(SimDevice& device, const TProfileListPayload& payload, SimClock::time_point now) {
  // The commit grows the profile memory to its total with zeroed profiles but never shrinks it, so
  // slots past ProfileTotal keep their old contents.
  if (CommandTable::IsCommit(payload)) {
    const std::uint8_t total = payload.Commit.ProfileTotal;
    if (device.Profiles.size() < total) device.Profiles.resize(total, TStationSettings{});
    device.StationSettings.ProfileTotal = total;
    StartAssociation(device, payload.Commit.ActiveIndex, now);
    return;
  }
  // Count is clamped to the chunk's capacity, and writing stops at kMaxProfiles. Example:
  // FirstIndex 3 and Count 2 on an empty memory resize it to 4 and then 5, which leaves slots 0 to
  // 2 zeroed.
  const std::size_t count = std::min<std::size_t>(payload.List.Count, kProfilesPerList);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t index = payload.List.FirstIndex + i;
    if (index >= SimDevice::kMaxProfiles) break;
    if (device.Profiles.size() <= index) device.Profiles.resize(index + 1, TStationSettings{});
    device.Profiles[index] = payload.List.Profiles[i];
  }
}

}  // namespace

// A linear search over the seven entries. Callers must handle nullptr for a code that is not in
// the table.
const CommandEntry* CommandTable::Find(std::uint8_t code) {
  for (const CommandEntry& entry : kCommands)
    if (entry.Code == code) return &entry;
  return nullptr;
}

TCommandPacket CommandTable::ReplyTo(const SimDevice& device, const TCommandPacket& request,
                                     std::uint8_t status) {
  TCommandPacket reply{};
  TPacketHeader header{};
  // Starting from the request's own header keeps its command code and sequence number. Only the
  // fields below are overwritten, and the zero-initialised payload area stays zero.
  std::memcpy(&header, request.Bytes.data(), sizeof header);
  header.Magic = kPacketMagic;
  header.Direction = kDirectionReply;
  header.Status = status;
  header.Mac = device.Mac();
  std::memcpy(reply.Bytes.data(), &header, sizeof header);
  return reply;
}

void CommandTable::HandleDiscovery(SimDevice& device, const TCommandPacket& request,
                                   SimClock::time_point, SimAnswer& answer) {
  TCommandPacket reply = ReplyTo(device, request, kStatusSuccess);
  // The device description overlays the header's MAC field: it starts at byte 8.
  std::memcpy(reply.Bytes.data() + kDeviceInfoOffset, &device.Info, sizeof device.Info);
  answer.Replies.push_back(reply);
}

void CommandTable::HandleGetSettings(SimDevice& device, const TCommandPacket& request,
                                     SimClock::time_point now, SimAnswer& answer) {
  // The device sends the record of what it is, whatever kind was asked for: telling a reply of
  // the other kind from the awaited one is the program's part.
  TSettingsPayload payload{};
  payload.Count = 1;
  if (device.IsAdapter()) {
    // Associated is set only here, on read: a commit sets AssociatedFrom, and the first
    // get-settings at or after that time records the association.
    if (now >= device.AssociatedFrom) device.StationSettings.Associated = 1;
    payload.SetKind(skStation);
    // Copies Record.size() bytes from the start of the device's record.
    std::memcpy(payload.Record.data(), &device.StationSettings, payload.Record.size());
  } else {
    payload.SetKind(skAccessPoint);
    std::memcpy(payload.Record.data(), &device.ApSettings, payload.Record.size());
  }
  AnswerWith(device, request, payload, answer);
}

void CommandTable::HandleSetSettings(SimDevice& device, const TCommandPacket& request,
                                     SimClock::time_point now, SimAnswer& answer) {
  // The password is checked before the kind, so a wrong password gets status 1 even from an
  // adapter, which would otherwise get status 2.
  if (!Authorised(device, request, answer)) return;
  TSettingsPayload payload{};
  std::memcpy(&payload, request.Bytes.data() + kRequestPayloadOffset, sizeof payload);
  // Only an access point takes its settings this way; an adapter's change through its profiles.
  if (device.IsAdapter() || payload.KindValue() != skAccessPoint) {
    answer.Replies.push_back(ReplyTo(device, request, kStatusFailed));
    return;
  }
  std::memcpy(&device.ApSettings, payload.Record.data(), sizeof device.ApSettings);
  // Keeps the discovery description in step with the new SSID.
  device.Info.Ssid = device.ApSettings.Ssid;
  device.RestartEnds = now + device.RestartTime;
  // The acknowledgement leaves before the restart silences the device.
  answer.Replies.push_back(ReplyTo(device, request, kStatusSuccess));
  // The stored settings are recorded for the log under the device's MAC after the acknowledgement
  // is queued.
  answer.Taken.push_back({device.Mac(), device.ApSettings});
}

void CommandTable::HandleCheckPassword(SimDevice& device, const TCommandPacket& request,
                                       SimClock::time_point, SimAnswer& answer) {
  // Only checks the password and changes nothing. A mismatch is answered with status 1, the same
  // as a refused change.
  answer.Replies.push_back(ReplyTo(
      device, request, PasswordMatches(device, request) ? kStatusSuccess : kStatusWrongPassword));
}

void CommandTable::HandleSiteSurvey(SimDevice& device, const TCommandPacket& request,
                                    SimClock::time_point, SimAnswer& answer) {
  // An access point sends nothing at all, not even a failure status.
  if (!device.IsAdapter()) return;
  // Ceiling division. If a page held 4 entries, 9 networks would give 3 pages of 4, 4 and 1, and 0
  // networks would still give one empty page.
  const std::size_t total = device.Networks.size();
  // A survey that saw nothing still answers with one page that says so.
  const std::size_t pages =
      std::max<std::size_t>(1, (total + kEntriesPerPage - 1) / kEntriesPerPage);
  for (std::size_t p = 0; p < pages; ++p) {
    TSiteSurveyPage page{};
    // Every page carries the overall total as well as its own index.
    page.Total = static_cast<std::uint8_t>(total);
    page.PageIndex = static_cast<std::uint8_t>(p);
    const std::size_t first = p * kEntriesPerPage;
    // The last page holds the remainder. Unused entries stay zeroed, so their SSIDs are empty.
    const std::size_t count = std::min(kEntriesPerPage, total - first);
    std::copy_n(device.Networks.begin() + static_cast<std::ptrdiff_t>(first), count,
                page.Entries.begin());
    AnswerWith(device, request, page, answer);
  }
}

void CommandTable::HandleGetProfiles(SimDevice& device, const TCommandPacket& request,
                                     SimClock::time_point, SimAnswer& answer) {
  if (!device.IsAdapter()) return;
  // The first two payload bytes are the first index wanted and the number of profiles wanted.
  const std::size_t first = request.Bytes[kRequestPayloadOffset];
  const std::size_t wanted = request.Bytes[kRequestPayloadOffset + 1];
  TProfileListPayload payload{};
  payload.List.FirstIndex = static_cast<std::uint8_t>(first);
  // stored counts the profiles at or after first, and is zero when first lies past them. Example:
  // 3 stored, first 2 and wanted 2 give a reply with 1 profile.
  const std::size_t stored = device.StoredProfiles() - std::min(first, device.StoredProfiles());
  const std::size_t count = std::min({wanted, kProfilesPerList, stored});
  std::copy_n(device.Profiles.begin() + static_cast<std::ptrdiff_t>(first), count,
              payload.List.Profiles.begin());
  payload.List.Count = static_cast<std::uint8_t>(count);
  AnswerWith(device, request, payload, answer);
}

void CommandTable::HandleSetProfiles(SimDevice& device, const TCommandPacket& request,
                                     SimClock::time_point now, SimAnswer& answer) {
  if (!Authorised(device, request, answer)) return;
  if (!device.IsAdapter()) {
    answer.Replies.push_back(ReplyTo(device, request, kStatusFailed));
    return;
  }
  TPacketHeader header{};
  std::memcpy(&header, request.Bytes.data(), sizeof header);
  // Resent copies of one request carry the same sequence number and are only acknowledged.
  // Example: two copies of request 5 store once, and a following request 6 is taken.
  if (header.SequenceNumber() != device.LastProfileSequence) {
    device.LastProfileSequence = header.SequenceNumber();
    TProfileListPayload payload{};
    std::memcpy(&payload, request.Bytes.data() + kRequestPayloadOffset, sizeof payload);
    TakeProfiles(device, payload, now);
    // Only taken payloads reach the log, so a repeated copy leaves no second record.
    answer.TakenProfileLists.push_back({device.Mac(), payload});
  }
  // Every copy, taken or repeated, gets a status-0 header with no payload.
  answer.Replies.push_back(ReplyTo(device, request, kStatusSuccess));
}
