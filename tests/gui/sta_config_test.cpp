// The adapter configuration window with the main window's site survey and profile fetch: the
// survey pages into the list of visible networks, the stored profiles page by page, the busy
// state and its two timers, Configure, Properties, Add, Remove, Refresh, the ways out, and OK's
// profile upload, byte for byte.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>
#include <optional>
#include <vector>

#include "tests/support/DeviceWindows.h"
#include "tests/support/FormDriver.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/PageKeys.h"
#include "wireless/main/SsidText.h"

using testsupport::Rows;

namespace {

// The only adapter that `Opened` lists and chooses. Its MAC fills bytes 8 to 13 of every datagram
// that `SetProfilesDatagram` expects, so the OK upload is checked against this exact device.
const DeviceWindows::Device kAdapter{
    {0x02, 0x77, 0x00, 0x00, 0x02, 0x02}, dmEthernetAdapter, 0x0A4D0003};
// Set as the main window's device password in `Opened`. `SetProfilesDatagram` copies its
// characters from byte 14, so every expected upload carries it at that offset.
const char* const kPassword = "Adapter-Pass";

// Builds a zero-initialised survey entry. The defaults (infrastructure, security 0, channel 1)
// give picture 1 in the survey cases when the entry is not the associated network.
TSiteSurveyEntry Net(const std::string& ssid, std::uint8_t type = ntInfrastructure,
                     std::uint8_t security = 0, std::uint8_t channel = 1) {
  TSiteSurveyEntry entry{};
  SetFieldText(entry.Ssid, ssid);
  entry.NetworkType = type;
  entry.Security = security;
  entry.Channel = channel;
  return entry;
}

// n networks named prefix0, prefix1, ...
std::vector<TSiteSurveyEntry> Nets(const std::string& prefix, int n) {
  std::vector<TSiteSurveyEntry> nets;
  // Names run prefix0, prefix1, ..., which is exactly the order `Names` produces for comparing
  // list rows.
  for (int i = 0; i < n; ++i) nets.push_back(Net(prefix + std::to_string(i)));
  return nets;
}

// A profile whose every byte tells it apart from the others.
TStationSettings Profile(const std::string& ssid, std::uint8_t tag,
                         std::uint8_t type = ntInfrastructure) {
  TStationSettings profile{};
  // Every byte gets the tag first, so the byte-for-byte upload checks catch any field that is
  // moved, dropped or zeroed. The lines after it then overwrite the fields the window reads to
  // choose a picture or a security mode.
  std::memset(&profile, tag, sizeof profile);
  SetFieldText(profile.Ssid, ssid);
  profile.NetworkType = type;
  // Cleared so that the tag does not leave these two fields non-zero. Cases that need them set do
  // so afterwards, as `picturesShownInBothLists` and `propertiesOfAStoredProfile` do.
  profile.WepEnabled = 0;
  profile.KeyKind = 0;
  return profile;
}

// Wraps up to one page of entries in a survey reply addressed by the chosen adapter. Slots past
// the given entries stay zero. `total` and `index` are independent of the entries, so a case can
// send a page out of order or past the total.
TCommandPacket SurveyPage(const DeviceWindows& w, int total, int index,
                          const std::vector<TSiteSurveyEntry>& entries) {
  TSiteSurveyPage page{};
  // Narrowed to 8 bits, so 255 is the largest total a case can claim.
  // `surveyStopsAtTheTableCapacity` uses exactly that.
  page.Total = static_cast<std::uint8_t>(total);
  page.PageIndex = static_cast<std::uint8_t>(index);
  std::copy(entries.begin(), entries.end(), page.Entries.begin());
  return w.Reply(cmdSiteSurvey, &page, sizeof page);
}

// `count` is written separately from the vector, so a case can claim 3 while carrying only 2
// profiles. It can also claim 2 while carrying 1, as `longFetchShowsItIsStillReading` does on its
// last page.
TCommandPacket ProfilePage(const DeviceWindows& w, int count,
                           const std::vector<TStationSettings>& profiles) {
  TProfileListPayload payload{};
  payload.List.Count = static_cast<std::uint8_t>(count);
  std::copy(profiles.begin(), profiles.end(), payload.List.Profiles.begin());
  return w.Reply(cmdGetProfiles, &payload, sizeof payload);
}

// Reads the picture index the window stored under `kImageIndexRole` in column 0 of each top-level
// row, in row order. The survey cases compare these indices, not the pixels.
std::vector<int> Images(const QTreeWidget& list) {
  std::vector<int> images;
  for (int i = 0; i < list.topLevelItemCount(); ++i)
    images.push_back(list.topLevelItem(i)->data(0, kImageIndexRole).toInt());
  return images;
}

// The distinct requests sent since `from`, one per run of copies with one sequence number,
// and how many copies each went out in.
struct SentRequest {
  // The whole datagram, including its sequence number. Two requests with equal payloads but
  // different sequences therefore stay apart.
  std::vector<std::uint8_t> bytes;
  // How many identical datagrams in a row went out. The survey request is sent twice and every
  // profile request five times.
  int copies;
};
// Folds consecutive equal datagrams into one entry. For example, five copies of request A followed
// by five of B give {A, 5}, {B, 5}. A resend of A right after its last copy would be counted into
// the same entry.
std::vector<SentRequest> RequestsSince(const DeviceWindows& w, std::size_t from) {
  std::vector<SentRequest> requests;
  const auto sent = w.fakes.socket.Sent();
  for (std::size_t i = from; i < sent.size(); ++i) {
    if (!requests.empty() && requests.back().bytes == sent[i].bytes) {
      ++requests.back().copies;
      continue;
    }
    requests.push_back({sent[i].bytes, 1});
  }
  return requests;
}

// Reads bytes 4 to 7 as a little-endian 32-bit number; bytes 01 02 00 00 give 0x0201 = 513. Byte 7
// is widened before its 24-bit shift so that values of 128 and above do not shift into the sign
// bit of an int.
std::uint32_t SequenceOf(const std::vector<std::uint8_t>& bytes) {
  return bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) |
         (static_cast<std::uint32_t>(bytes[7]) << 24);
}

// The window as the adapter status window's Configure opens it once the password is in: the
// adapter chosen and its settings reply in (none when profileTotal is empty), the survey
// started, the window shown and busy.
struct Opened {
  DeviceWindows w;
  // Bound after `w` is built, since `w` is declared first. It stays valid for as long as the
  // struct lives.
  TFormStaConfig& f = *w.staConfig;

  // `profileTotal` defaults to 0, so a settings reply with ProfileTotal 0 is still delivered.
  // `std::nullopt` skips that reply, leaving the adapter's count unknown, which is what the "no
  // settings reply" incomplete case needs.
  explicit Opened(bool fetchProfiles = true, std::optional<int> profileTotal = 0) {
    w.List(kAdapter);
    w.Choose(0);
    if (profileTotal) {
      TStationSettings settings{};
      settings.ProfileTotal = static_cast<std::uint8_t>(*profileTotal);
      w.Dispatch(w.SettingsReply(skStation, settings));
      // On a mismatch the macro returns from the constructor at once and leaves the rest undone.
      // The test has already been marked failed by then.
      QCOMPARE(int(w.main->StationSettings.ProfileTotal), *profileTotal);
    }
    // Hidden here so that later checks of its visibility show only what OK, Cancel or Search Again
    // did to it.
    w.staStatus->hide();
    w.main->DevicePassword = DevicePasswordFrom(kPassword);
    // False plays a refresh: the survey ends with the window idle instead of going on to fetch the
    // stored profiles.
    w.main->FetchProfilesAfterSurvey = fetchProfiles;
    w.main->ApConfigMode = false;
    // The survey is started before the window is shown, in the same order as in
    // `openingStartsTheSurveyBusy`. The window is therefore already busy when it appears.
    w.main->StartSiteSurvey();
    f.show();
  }

  void Deliver(const TCommandPacket& packet) { w.Dispatch(packet); }

  // The survey ended at once by a page that says there is nothing, the fetch (if asked for)
  // answered by the stored profiles, two a page.
  void Fill(const std::vector<TSiteSurveyEntry>& networks,
            const std::vector<TStationSettings>& profiles) {
    const int total = static_cast<int>(networks.size());
    // Sends at least one page even when there are no networks, so a page with total 0 ends the
    // survey at once. With 11 networks, page 0 carries entries 0 to 7 and page 1 carries 8 to 10.
    for (int page = 0; page * 8 < std::max(total, 1); ++page) {
      const auto first = networks.begin() + std::min(total, page * 8);
      const auto last = networks.begin() + std::min(total, page * 8 + 8);
      Deliver(SurveyPage(w, total, page, {first, last}));
    }
    // One page always goes out, even for no profiles, answering the (0, 0) request that a total of
    // 0 gets. Five profiles go out as pages starting at 0, 2 and 4, with counts 2, 2 and 1.
    for (std::size_t i = 0; i < profiles.size() || (i == 0 && profiles.empty()); i += 2) {
      const std::size_t count = std::min<std::size_t>(2, profiles.size() - i);
      Deliver(ProfilePage(w, static_cast<int>(count),
                          {profiles.begin() + static_cast<std::ptrdiff_t>(i),
                           profiles.begin() + static_cast<std::ptrdiff_t>(i + count)}));
    }
  }

  void Select(QTreeWidget* list, int row) {
    // Sets the current item and the selection both, so handlers that read either one see the same
    // row.
    list->setCurrentItem(list->topLevelItem(row));
    list->topLevelItem(row)->setSelected(true);
  }
};

// ---------------------------------------------------------------------------------------------

struct Page {
  int total;
  int index;
  std::vector<TSiteSurveyEntry> entries;
};

struct SurveyCase {
  const char* name;
  // Delivered in this order. Each page carries its own total and index, so pages can arrive
  // shuffled, twice, or with an index the survey refuses.
  std::vector<Page> pages;
  // The page, in the order delivered, whose arrival ends the survey; -1 for none.
  int endsAt;
  // The SSIDs expected in the visible list, in row order. `SiteSurveyTable` must hold the same
  // networks in the same order.
  QStringList listed;
  // The picture index expected for each listed row, as `Images` reads it.
  std::vector<int> images;
  // The network the adapter reports itself associated with, if any.
  std::optional<TSiteSurveyEntry> associated = std::nullopt;
};

QStringList Names(const std::string& prefix, int n) {
  QStringList names;
  for (int i = 0; i < n; ++i) names << QString::fromStdString(prefix + std::to_string(i));
  return names;
}

// `a` is taken by value, so the result is a new vector and the caller's first part is left
// unchanged.
std::vector<TSiteSurveyEntry> Join(std::vector<TSiteSurveyEntry> a,
                                   const std::vector<TSiteSurveyEntry>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Pages are taken by index and only up to the total. With total 11, page 1's eight entries give
// three networks (8 + 3), and the five "beyond" entries are dropped. The page with the last index
// ends the survey even when an earlier page is still to come, and that earlier page is still
// listed when it does come.
const std::vector<SurveyCase>& SurveyCases() {
  // A repeated page index keeps its first copy. The same SSID with the same network type is listed
  // once, keeping the first. An empty SSID and page index 255 are not listed. The pictures
  // expected are 1 for infrastructure and 5 for ad hoc, 3 and 7 for the secured ones seen here,
  // and 0 or 6 for the associated network.
  static const std::vector<SurveyCase> cases{
      {"total 0: the first page ends it, nothing listed", {{0, 0, {}}}, 0, {}, {}},
      {"total 11: 8 then 3, the second page ends it",
       {{11, 0, Nets("a", 8)}, {11, 1, Join(Nets("b", 3), Nets("beyond", 5))}},
       1,
       Names("a", 8) + Names("b", 3),
       std::vector<int>(11, 1)},
      {"total 16: page 1 brings 8 and ends it",
       {{16, 0, Nets("a", 8)}, {16, 1, Nets("b", 8)}},
       1,
       Names("a", 8) + Names("b", 8),
       std::vector<int>(16, 1)},
      {"total 11, page 1 first: it ends the survey, page 0 is still taken",
       {{11, 1, Nets("b", 3)}, {11, 0, Nets("a", 8)}},
       0,
       Names("b", 3) + Names("a", 8),
       std::vector<int>(11, 1)},
      {"a page twice: the second copy is ignored",
       {{11, 0, Nets("a", 8)},
        {11, 0, Nets("again", 8)},
        {11, 1, Nets("b", 3)},
        {11, 1, Nets("late", 3)}},
       2,
       Names("a", 8) + Names("b", 3),
       std::vector<int>(11, 1)},
      {"one SSID as two types: both; the same type twice: once",
       {{4, 0, {Net("Lab"), Net("Lab", ntAdHoc), Net("Lab"), Net("Lab", ntAdHoc, 1)}}},
       0,
       {"Lab", "Lab"},
       {1, 5}},
      {"an empty SSID is not listed", {{3, 0, {Net(""), Net("Cafe"), Net("")}}}, 0, {"Cafe"}, {1}},
      {"page index 255 is not taken",
       {{2, 255, {Net("Odd"), Net("Odder")}}, {2, 0, {Net("Cafe"), Net("Home")}}},
       1,
       {"Cafe", "Home"},
       {1, 1}},
      {"the associated network gets the picture before its own",
       {{4,
         0,
         {Net("Lab"), Net("Lab", ntAdHoc, 1), Net("Cafe", ntInfrastructure, 2),
          Net("Home", ntAdHoc, 0)}}},
       0,
       {"Lab", "Lab", "Cafe", "Home"},
       {0, 7, 3, 5},
       Net("Lab")},
      {"an associated secured ad hoc network",
       {{2, 0, {Net("Peer", ntAdHoc, 1), Net("Peer")}}},
       0,
       {"Peer", "Peer"},
       {6, 1},
       Net("Peer", ntAdHoc)},
  };
  return cases;
}

// ---------------------------------------------------------------------------------------------

struct ProfileCase {
  const char* name;
  // The profile count the settings reply reports. The fetch asks for pages of two until it is
  // reached.
  int total;
  // The replies, in order; each answers the request in hand. A null page is one that is lost.
  std::vector<std::optional<std::pair<int, std::vector<TStationSettings>>>> replies;
  // (first, count) of every get-profiles request.
  std::vector<std::pair<int, int>> requests;
  // SSIDs expected in the preferred list once the replies are in. Empty ones and repeats of the
  // same SSID and type are absent.
  QStringList listed;
  // Whether the fetch reaches its end, with the main window expecting no further reply and the
  // busy state over.
  bool completes;
};

const std::vector<ProfileCase>& ProfileCases() {
  // Static and built once, with distinct tags, so profiles from different pages never compare
  // equal byte for byte.
  static const TStationSettings p0 = Profile("p0", 0x10), p1 = Profile("p1", 0x11),
                                p2 = Profile("p2", 0x12), p3 = Profile("p3", 0x13),
                                p4 = Profile("p4", 0x14);
  // Requests are (first, min(2, total - first)), so a total of 5 asks (0,2), (2,2), (4,1), and a
  // total of 0 asks (0,0) once. A lost page leaves the fetch waiting on that request with no
  // further ones. A claimed count of 3 with two profiles lists two. The repeated p0 is skipped,
  // but p0 as ad hoc is kept as a different network.
  static const std::vector<ProfileCase> cases{
      {"total 0: asks once for (0, 0)", 0, {{{0, {}}}}, {{0, 0}}, {}, true},
      {"total 4: (0, 2), (2, 2)",
       4,
       {{{2, {p0, p1}}}, {{2, {p2, p3}}}},
       {{0, 2}, {2, 2}},
       {"p0", "p1", "p2", "p3"},
       true},
      {"total 5: (0, 2), (2, 2), (4, 1)",
       5,
       {{{2, {p0, p1}}}, {{2, {p2, p3}}}, {{1, {p4}}}},
       {{0, 2}, {2, 2}, {4, 1}},
       {"p0", "p1", "p2", "p3", "p4"},
       true},
      {"total 5, the second page lost: the fetch stops there",
       5,
       {{{2, {p0, p1}}}, std::nullopt},
       {{0, 2}, {2, 2}},
       {"p0", "p1"},
       false},
      {"a page whose count is 3 gives 2",
       4,
       {{{3, {p0, p1}}}, {{2, {p2, p3}}}},
       {{0, 2}, {2, 2}},
       {"p0", "p1", "p2", "p3"},
       true},
      {"empty and repeated profiles are skipped",
       4,
       {{{2, {p0, Profile("", 0x20)}}}, {{2, {p0, Profile("p0", 0x21, ntAdHoc)}}}},
       {{0, 2}, {2, 2}},
       {"p0", "p0"},
       true},
  };
  return cases;
}

// ---------------------------------------------------------------------------------------------

// What OK must send, built here byte by byte rather than through the program's own records.
std::vector<std::uint8_t> SetProfilesDatagram(const std::vector<std::uint8_t>& payload,
                                              std::uint32_t sequence) {
  // Builds the whole packet by hand. The three leading bytes are fixed, byte 3 stays zero, the
  // sequence goes in bytes 4 to 7 low byte first, and the MAC in bytes 8 to 13.
  std::vector<std::uint8_t> bytes(kCommandPacketSize, 0);
  bytes[0] = 0x0C;
  bytes[1] = 0x15;
  bytes[2] = 0x25;
  // Low byte first: a sequence of 0x01020304 gives bytes 04 03 02 01.
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<std::uint8_t>(sequence >> (8 * i));
  std::copy(kAdapter.mac.begin(), kAdapter.mac.end(), bytes.begin() + 8);
  const std::string password = kPassword;
  // The password starts at byte 14. Bytes after its last character stay zero up to byte 45, since
  // the payload begins at 46.
  std::copy(password.begin(), password.end(), bytes.begin() + 14);
  std::copy(payload.begin(), payload.end(), bytes.begin() + 46);
  return bytes;
}

// A chunk payload: the first profile's index, how many follow, then each profile as 160 raw bytes
// from byte 2. Two profiles fill it exactly (2 + 2 × 160 = 322), and a single one leaves the
// second slot zero.
std::vector<std::uint8_t> ChunkPayload(int first, const std::vector<TStationSettings>& profiles) {
  std::vector<std::uint8_t> payload(322, 0);
  payload[0] = static_cast<std::uint8_t>(first);
  payload[1] = static_cast<std::uint8_t>(profiles.size());
  for (std::size_t i = 0; i < profiles.size(); ++i)
    std::memcpy(payload.data() + 2 + 160 * i, &profiles[i], 160);
  return payload;
}

// The closing payload after the chunks. Byte 0 is the active profile, byte 1 stays zero, byte 2 is
// the policy, byte 3 is always 1, byte 4 is the total, and the rest is zero.
std::vector<std::uint8_t> CommitPayload(int active, int policy, int total) {
  std::vector<std::uint8_t> payload(322, 0);
  payload[0] = static_cast<std::uint8_t>(active);
  payload[2] = static_cast<std::uint8_t>(policy);
  payload[3] = 1;
  payload[4] = static_cast<std::uint8_t>(total);
  return payload;
}

struct ApplyCase {
  const char* name;
  int profiles;
  // Row of the preferred list selected before OK.
  int selected;  // -1 none
  bool autoConnect;
  // Expected byte 0 of the commit: the selected row, otherwise the last row, or 0xFF with no
  // profiles.
  int active;
  // Expected byte 2 of the commit: 1 with the check box clear, 2 with it ticked, or 0 with no
  // profiles whatever the box says.
  int policy;
};

// With three profiles and none selected, the active index is the last row, 2. With no profiles,
// 0xFF and policy 0 go out even when the box is ticked.
constexpr ApplyCase kApplyCases[] = {
    {"no profiles", 0, -1, false, 0xFF, 0},
    {"no profiles, check box ticked", 0, -1, true, 0xFF, 0},
    {"three profiles, the second selected", 3, 1, false, 1, 1},
    {"three profiles, the second selected, check box ticked", 3, 1, true, 1, 2},
    {"three profiles, none selected: the last", 3, -1, false, 2, 1},
    {"four profiles, the first selected", 4, 0, true, 0, 2},
};

// What OK says when the list is short of what the adapter stores.
const QString kNotRead = QStringLiteral(
    "Not all of the networks stored in the adapter have been read. OK would remove the others "
    "from the adapter, so nothing was sent.\n\nClick [Search Again] to read them again.");
// Shown while the survey or the fetch is still under way. OK then sends nothing and changes
// nothing the main window waits for.
const QString kStillReading = QStringLiteral(
    "The networks stored in the adapter are still being read. OK would remove the ones not read "
    "yet from the adapter, so nothing was sent.\n\nWait until they have all been read, then "
    "click [OK] again.");
// Shown on the second short reading of the same adapter. `pageLostAgainOnTheNextReading` checks
// that another adapter starts over with `kNotRead`.
const QString kLostAgain = QStringLiteral(
    "Not all of the networks stored in the adapter have been read: a part of them was lost "
    "again. OK would remove the others from the adapter, so nothing was sent.\n\nThe adapter "
    "loses a part of its list at every reading, so its networks cannot be changed in this "
    "window.");
// Fixed to the count of 170 that the two over-capacity cases report.
const QString kTooMany = QStringLiteral(
    "The adapter stores 170 networks, more than the 160 that this window can keep. OK would "
    "remove the others from the adapter, so nothing was sent.");

// Pages of two profiles named p0, p1, ... for the first n of them.
std::vector<std::vector<std::string>> ProfilePages(int n) {
  std::vector<std::vector<std::string>> pages;
  // For n = 5 this gives {p0, p1}, {p2, p3}, {p4}. An odd n leaves a last page of one.
  for (int i = 0; i < n; i += 2) {
    pages.push_back({"p" + std::to_string(i)});
    if (i + 1 < n) pages.back().push_back("p" + std::to_string(i + 1));
  }
  return pages;
}

// OK while the window knows its list is short of what the adapter stores.
struct IncompleteCase {
  const char* name;
  // The adapter's profile count as its settings reply says; none when that reply never came.
  std::optional<int> total;
  // Whether the empty survey page is delivered. Without it the opening survey is still running
  // when OK is clicked.
  bool surveyEnds;
  // The profile pages that arrive, in order; each answers the request in hand.
  std::vector<std::vector<std::string>> pages;
  // The fetch's 2000 ms are up before OK.
  bool timerEnds;
  // No page came for the time a page is given: it is lost.
  bool pageLost;
  // Refers to one of the static message strings above, which outlive every case.
  const QString& text;
  // The window says that it is still reading.
  bool readingShown;
};

// `kNotRead` is expected when the fetch stopped short on a lost page or an unknown count.
// `kStillReading` is expected while the survey or a fetch past its busy time is still running.
// `kTooMany` is expected whenever the count exceeds 160, whether or not reading has finished.
// `readingShown` is true only for a fetch outliving its busy time.
const std::vector<IncompleteCase>& IncompleteCases() {
  static const std::vector<IncompleteCase> cases{
      {"5 stored, the second page lost", 5, true, {{"p0", "p1"}}, true, true, kNotRead, false},
      {"5 stored, the first page lost", 5, true, {}, true, true, kNotRead, false},
      {"no settings reply: the count is unknown",
       std::nullopt,
       true,
       {{}},
       false,
       false,
       kNotRead,
       false},
      {"5 stored, pages still coming after the busy time",
       5,
       true,
       {{"p0", "p1"}},
       true,
       false,
       kStillReading,
       true},
      {"the opening survey still running", 4, false, {}, false, false, kStillReading, false},
      {"170 stored, the fetch still running after its busy time", 170, true, ProfilePages(4), true,
       false, kTooMany, true},
      {"170 stored, all read: the table keeps 160", 170, true, ProfilePages(170), false, false,
       kTooMany, false},
  };
  return cases;
}

// One data row per case, named from the case and carrying only its index, which the test function
// uses to look the case up. The lambdas capture nothing, so they convert to this function pointer.
void AddCaseRows(std::size_t count, const char* (*name)(std::size_t)) {
  QTest::addColumn<int>("row");
  for (std::size_t i = 0; i < count; ++i) QTest::newRow(name(i)) << static_cast<int>(i);
}

}  // namespace

class StaConfigTest : public QObject {
  Q_OBJECT

private slots:
  void createdAsDesigned();
  void openingStartsTheSurveyBusy();
  void surveyPages_data() {
    AddCaseRows(SurveyCases().size(), [](std::size_t i) { return SurveyCases()[i].name; });
  }
  void surveyPages();
  void surveyStopsAtTheTableCapacity();
  void profileFetch_data() {
    AddCaseRows(ProfileCases().size(), [](std::size_t i) { return ProfileCases()[i].name; });
  }
  void profileFetch();
  void surveyTimerEndsTheSurvey_data();
  void surveyTimerEndsTheSurvey();
  void profileTimerEndsTheBusyState();
  void busyStateFollowsTheSelections();
  void picturesShownInBothLists();
  void applySendsTheProfilesByteForByte_data() {
    AddCaseRows(std::size(kApplyCases), [](std::size_t i) { return kApplyCases[i].name; });
  }
  void applySendsTheProfilesByteForByte();
  void applyRefusesAnIncompleteList_data() {
    AddCaseRows(IncompleteCases().size(), [](std::size_t i) { return IncompleteCases()[i].name; });
  }
  void applyRefusesAnIncompleteList();
  void longFetchShowsItIsStillReading();
  void pageLostWhenItsWaitRunsOut();
  void pageLostAgainOnTheNextReading();
  void refreshKeepsTheSelection();
  void configureFromAWpaNetwork();
  void propertiesOfAStoredProfile_data();
  void propertiesOfAStoredProfile();
  void addOpensAnEmptyProfile();
  void removeByTheDeleteKey();
  void selectionHandlersFollowTheMouse();
  void labelTogglesTheCheckBox();
  void cancelAndCloseBoxEndTheProgram_data();
  void cancelAndCloseBoxEndTheProgram();
  void searchAgainWhileBusy();
  void layout_data();
  void layout();
  void pageKeysTurnEveryPage_data();
  void pageKeysTurnEveryPage();
};

// Checks the window as constructed, before any adapter is listed. Both timers are precise and
// idle, the eight pictures are 16 by 16 and pairwise different (28 comparisons), and the three
// per-row buttons start disabled.
void StaConfigTest::createdAsDesigned() {
  DeviceWindows w;
  const TFormStaConfig& f = *w.staConfig;
  QCOMPARE(f.windowTitle(), QStringLiteral("Wavelorn - Ethernet Adapter Configuration"));
  QCOMPARE(f.size(), QSize(432, 413));
  QCOMPARE(f.SavedPreferIndex, 0);
  QCOMPARE(f.TimerSiteSurvey->interval(), 12000);
  QCOMPARE(f.TimerGetProfile->interval(), 2000);
  for (const QTimer* timer : {f.TimerSiteSurvey, f.TimerGetProfile}) {
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    QVERIFY(!timer->isActive());
  }
  for (const QPixmap& image : f.ImageListAvailNet) QCOMPARE(image.size(), QSize(16, 16));
  // Eight different pictures.
  for (std::size_t i = 0; i < 8; ++i)
    for (std::size_t j = i + 1; j < 8; ++j)
      QVERIFY(f.ImageListAvailNet[i].toImage() != f.ImageListAvailNet[j].toImage());
  QVERIFY(!f.ButtonConfig->isEnabled());
  QVERIFY(!f.ButtonRemove->isEnabled());
  QVERIFY(!f.ButtonProperties->isEnabled());
  QVERIFY(!f.CheckBoxAutoConnect->isChecked());
}

void StaConfigTest::openingStartsTheSurveyBusy() {
  DeviceWindows w;
  w.List(kAdapter);
  w.Choose(0);
  TFormStaConfig& f = *w.staConfig;
  // The Advanced page is made current and a stale row is added, so the checks below show that
  // opening returns to the Basic page and clears the visible list.
  f.PageControl1->setCurrentWidget(f.TabSheet_StaAdvanced);
  new QTreeWidgetItem(f.ListViewAvailNet, QStringList{QStringLiteral("Old")});
  const std::size_t before = w.SentCount();
  // As the status window's Configure does once the password is accepted.
  w.main->FetchProfilesAfterSurvey = true;
  w.main->StartSiteSurvey();
  f.show();

  // Exactly one distinct request, the survey, sent in two copies. Its sequence number is the one
  // the main window recorded as last.
  const auto requests = RequestsSince(w, before);
  QCOMPARE(requests.size(), std::size_t{1});
  QCOMPARE(requests[0].copies, 2);
  QCOMPARE(requests[0].bytes[2], std::uint8_t{cmdSiteSurvey});
  QCOMPARE(SequenceOf(requests[0].bytes), w.main->LastSequence);
  QCOMPARE(w.main->ExpectedReply, erSiteSurvey);
  QVERIFY(f.TimerSiteSurvey->isActive());
  QVERIFY(f.Busy());
  QVERIFY(QApplication::overrideCursor() != nullptr);
  QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  QCOMPARE(f.ListViewAvailNet->topLevelItemCount(), 0);
  // While busy, both lists and every button that works on them are disabled.
  for (const QWidget* resting : std::initializer_list<const QWidget*>{
           f.ListViewAvailNet, f.ListViewPreferNet, f.ButtonRefresh, f.ButtonAdd, f.ButtonConfig,
           f.ButtonRemove, f.ButtonProperties})
    QVERIFY2(!resting->isEnabled(), qPrintable(resting->objectName()));
  // The ways out and OK stay usable while busy.
  for (const QWidget* usable : std::initializer_list<const QWidget*>{
           f.ButtonSearch, f.ButtonApply, f.ButtonFinish, f.ButtonWebConfig})
    QVERIFY2(usable->isEnabled(), qPrintable(usable->objectName()));
  // The window is set to end the program when it closes; `cancelAndCloseBoxEndTheProgram` checks
  // that.
  QVERIFY(f.CloseMainOnClose);
  QCOMPARE(f.PageControl1->currentWidget(), f.TabSheet_StaBasic);
}

void StaConfigTest::surveyPages() {
  QFETCH(int, row);
  const SurveyCase& c = SurveyCases()[static_cast<std::size_t>(row)];
  // After a refresh, so that nothing but another request stops the pages being taken.
  Opened o(false);
  // Marks the adapter as associated with the case's network, copying the whole SSID field and the
  // type, so that network gets its own picture.
  if (c.associated) {
    o.w.main->StationSettings.Associated = 1;
    o.w.main->StationSettings.Ssid = c.associated->Ssid;
    o.w.main->StationSettings.NetworkType = c.associated->NetworkType;
  }
  for (std::size_t i = 0; i < c.pages.size(); ++i) {
    o.Deliver(SurveyPage(o.w, c.pages[i].total, c.pages[i].index, c.pages[i].entries));
    // The survey counts as ended once the delivery index reaches `endsAt`, and never for -1. With
    // `endsAt` 1, the window is busy after the first page and idle after the second.
    const bool ended = c.endsAt >= 0 && static_cast<int>(i) >= c.endsAt;
    QCOMPARE(o.f.TimerSiteSurvey->isActive(), !ended);
    QCOMPARE(o.f.Busy(), !ended);
    // The survey reply stays expected even after the survey ends. That is why pages delivered
    // later, such as page 0 in the shuffled case, are still listed.
    QCOMPARE(o.w.main->ExpectedReply, erSiteSurvey);
  }
  QCOMPARE(Rows(o.f.ListViewAvailNet), c.listed);
  QCOMPARE(Images(*o.f.ListViewAvailNet), c.images);
  QCOMPARE(o.w.main->SiteSurveyCount, static_cast<std::uint32_t>(c.listed.size()));
  for (int i = 0; i < c.listed.size(); ++i)
    QCOMPARE(SsidText(o.w.main->SiteSurveyTable[static_cast<std::size_t>(i)].Ssid), c.listed[i]);
}

void StaConfigTest::surveyStopsAtTheTableCapacity() {
  Opened o(false);
  // 33 pages of 8: 264 networks, of which the table keeps the first 255.
  for (int page = 0; page < 33; ++page)
    o.Deliver(SurveyPage(o.w, 255, page, Nets("n" + std::to_string(page) + "-", 8)));
  QCOMPARE(o.w.main->SiteSurveyCount, 255u);
  QCOMPARE(o.f.ListViewAvailNet->topLevelItemCount(), 255);
  QCOMPARE(o.f.ListViewAvailNet->topLevelItem(254)->text(0), QStringLiteral("n31-6"));
}

void StaConfigTest::profileFetch() {
  QFETCH(int, row);
  const ProfileCase& c = ProfileCases()[static_cast<std::size_t>(row)];
  // The settings reply carries the case's total, which decides how many pages the fetch asks for.
  Opened o(true, c.total);
  // A stale row that the start of the fetch must clear.
  new QTreeWidgetItem(o.f.ListViewPreferNet, QStringList{QStringLiteral("Old")});
  const std::size_t before = o.w.SentCount();
  // The empty survey page ends the survey, which starts the fetch and clears the flag, so a later
  // refresh fetches nothing.
  o.Deliver(SurveyPage(o.w, 0, 0, {}));
  QVERIFY(!o.f.TimerSiteSurvey->isActive());
  QVERIFY(!o.w.main->FetchProfilesAfterSurvey);
  QVERIFY(o.f.TimerGetProfile->isActive());
  QVERIFY(o.f.Busy());
  QCOMPARE(o.f.ListViewPreferNet->topLevelItemCount(), 0);
  // Pages are of two, rounded up: a total of 5 gives 3 and a total of 0 gives 0.
  QCOMPARE(o.w.main->ProfilePageCount, (c.total + 1) / 2);
  for (const auto& reply : c.replies) {
    QCOMPARE(o.w.main->ExpectedReply, erProfiles);
    // A lost page is simply not delivered, so the next loop pass still finds the profile reply
    // expected.
    if (reply) o.Deliver(ProfilePage(o.w, reply->first, reply->second));
  }
  const auto requests = RequestsSince(o.w, before);
  QCOMPARE(requests.size(), c.requests.size());
  for (std::size_t i = 0; i < requests.size(); ++i) {
    // Each get-profiles request goes out in five copies. Payload bytes 46 and 47 hold its first
    // index and count.
    QCOMPARE(requests[i].copies, 5);
    QCOMPARE(requests[i].bytes[2], std::uint8_t{cmdGetProfiles});
    QCOMPARE(int(requests[i].bytes[46]), c.requests[i].first);
    QCOMPARE(int(requests[i].bytes[47]), c.requests[i].second);
  }
  QCOMPARE(Rows(o.f.ListViewPreferNet), c.listed);
  QCOMPARE(o.w.main->ProfileCount, static_cast<std::uint32_t>(c.listed.size()));
  QCOMPARE(o.w.main->ExpectedReply, c.completes ? erNone : erProfiles);
  QCOMPARE(o.f.Busy(), !c.completes);
  QCOMPARE(o.f.TimerGetProfile->isActive(), !c.completes);
  if (!c.completes) {
    // Firing the fetch timer by hand ends the busy state of a fetch still waiting on a lost page.
    o.f.TimerGetProfileTimer();
    QVERIFY(!o.f.Busy());
    QVERIFY(!o.f.TimerGetProfile->isActive());
  }
  // A copy of the last reply changes nothing more.
  const QStringList rows = Rows(o.f.ListViewPreferNet);
  // A repeat of the last delivered reply: once the fetch is done it is no longer expected, and
  // after a loss it does not answer the request in hand.
  if (!c.replies.empty() && c.replies.back())
    o.Deliver(ProfilePage(o.w, c.replies.back()->first, c.replies.back()->second));
  QCOMPARE(Rows(o.f.ListViewPreferNet), rows);
}

void StaConfigTest::surveyTimerEndsTheSurvey_data() {
  QTest::addColumn<bool>("fetchProfiles");
  QTest::newRow("at the opening: the profiles are fetched") << true;
  QTest::newRow("after a refresh: idle again") << false;
}

void StaConfigTest::surveyTimerEndsTheSurvey() {
  QFETCH(bool, fetchProfiles);
  Opened o(fetchProfiles, 3);
  // One page of the two that a total of 11 needs, so only the timer can end this survey.
  o.Deliver(SurveyPage(o.w, 11, 0, Nets("a", 8)));
  const std::size_t before = o.w.SentCount();
  // The last page never comes; the 12 seconds are up.
  o.f.TimerSiteSurveyTimer();
  QVERIFY(!o.f.TimerSiteSurvey->isActive());
  QCOMPARE(o.f.ListViewAvailNet->topLevelItemCount(), 8);
  QCOMPARE(o.f.Busy(), fetchProfiles);
  QCOMPARE(o.f.TimerGetProfile->isActive(), fetchProfiles);
  // With the fetch asked for, the first profile request goes out in its five copies. After a
  // refresh nothing is sent, and the survey reply stays expected.
  QCOMPARE(o.w.SentCount() - before, std::size_t(fetchProfiles ? 5 : 0));
  QCOMPARE(o.w.main->ExpectedReply, fetchProfiles ? erProfiles : erSiteSurvey);
  QCOMPARE(QApplication::overrideCursor() != nullptr, fetchProfiles);
}

void StaConfigTest::profileTimerEndsTheBusyState() {
  // A count of 4 makes the fetch ask for two pages, so one timer fire finds it still running.
  Opened o(true, 4);
  o.Deliver(SurveyPage(o.w, 0, 0, {}));
  QVERIFY(o.f.Busy());
  o.f.TimerGetProfileTimer();
  QVERIFY(!o.f.Busy());
  QVERIFY(QApplication::overrideCursor() == nullptr);
  QVERIFY(!o.f.TimerGetProfile->isActive());
  // Later pages are still taken; the last one ends the busy state again, changing nothing.
  o.Deliver(ProfilePage(o.w, 2, {Profile("p0", 1), Profile("p1", 2)}));
  o.Deliver(ProfilePage(o.w, 2, {Profile("p2", 3), Profile("p3", 4)}));
  QCOMPARE(o.f.ListViewPreferNet->topLevelItemCount(), 4);
  QVERIFY(!o.f.Busy());
  QVERIFY(QApplication::overrideCursor() == nullptr);
  QCOMPARE(o.w.main->ExpectedReply, erNone);
}

void StaConfigTest::busyStateFollowsTheSelections() {
  Opened o(false);
  o.Fill({Net("Cafe")}, {});
  // The profile is added straight to the main window's table and the preferred list, with no
  // fetch, so the only thing that changes between rows is the busy state.
  o.w.main->AppendProfile(Profile("Home", 1));
  TFormStaConfig::AddNetworkRow(*o.f.ListViewPreferNet, o.w.main->StationProfiles[0].Ssid, 1);
  struct Row {
    bool busy;
    bool available;
    bool preferred;
  };
  // Configure needs the window idle and a visible network selected. Remove and Properties follow
  // the preferred selection even while busy. The lists, Refresh and Add are disabled exactly while
  // busy, and the wait cursor is shown exactly then. For example, {busy, both selected} leaves
  // Remove enabled and Configure disabled.
  for (const Row& row : {Row{true, true, true}, Row{false, true, true}, Row{true, false, false},
                         Row{false, false, false}, Row{false, true, false}}) {
    o.f.ListViewAvailNet->clearSelection();
    o.f.ListViewPreferNet->clearSelection();
    if (row.available) o.Select(o.f.ListViewAvailNet, 0);
    if (row.preferred) o.Select(o.f.ListViewPreferNet, 0);
    o.f.SetBusy(row.busy);
    QCOMPARE(o.f.ButtonConfig->isEnabled(), !row.busy && row.available);
    QCOMPARE(o.f.ButtonRemove->isEnabled(), row.preferred);
    QCOMPARE(o.f.ButtonProperties->isEnabled(), row.preferred);
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             o.f.ListViewAvailNet, o.f.ListViewPreferNet, o.f.ButtonRefresh, o.f.ButtonAdd})
      QCOMPARE(control->isEnabled(), !row.busy);
    QCOMPARE(QApplication::overrideCursor() != nullptr, row.busy);
  }
}

void StaConfigTest::picturesShownInBothLists() {
  Opened o(true, 2);
  o.w.main->StationSettings.Associated = 1;
  // The adapter reports itself associated with Home, so Home gets picture 0 in both lists.
  SetFieldText(o.w.main->StationSettings.Ssid, "Home");
  TStationSettings wpa = Profile("Work", 2, ntAdHoc);
  // An ad hoc profile with `KeyKind` set, which the preferred list shows with picture 7, as the
  // secured ad hoc Cafe gets in the visible list.
  wpa.KeyKind = 1;
  o.Fill({Net("Home"), Net("Cafe", ntAdHoc, 1)}, {Profile("Home", 1), wpa});
  QCOMPARE(Images(*o.f.ListViewAvailNet), (std::vector<int>{0, 7}));
  QCOMPARE(Images(*o.f.ListViewPreferNet), (std::vector<int>{0, 7}));
  for (QTreeWidget* list : {o.f.ListViewAvailNet, o.f.ListViewPreferNet}) {
    // Both lists must draw through `NetworkImageDelegate`. The delegate has to place the picture
    // named by `kImageIndexRole` into the style option's icon.
    auto* const delegate = qobject_cast<NetworkImageDelegate*>(list->itemDelegate());
    QVERIFY(delegate != nullptr);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      QStyleOptionViewItem option;
      option.initFrom(list);
      delegate->initStyleOption(&option, list->model()->index(i, 0));
      const int image = list->topLevelItem(i)->data(0, kImageIndexRole).toInt();
      QVERIFY(option.features & QStyleOptionViewItem::HasDecoration);
      // Both sides are converted to ARGB32, so only the pixels are compared and not the image
      // format.
      QCOMPARE(option.icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
               o.f.ImageListAvailNet[static_cast<std::size_t>(image)].toImage().convertToFormat(
                   QImage::Format_ARGB32));
    }
  }
  // A row the properties window made shows its picture the same way.
  auto* const made = new QTreeWidgetItem(o.f.ListViewPreferNet, QStringList{"New"});
  // Index 3 is set directly on the new row, which is row 2 after the two fetched profiles.
  made->setData(0, kImageIndexRole, 3);
  QStyleOptionViewItem option;
  qobject_cast<NetworkImageDelegate*>(o.f.ListViewPreferNet->itemDelegate())
      ->initStyleOption(&option, o.f.ListViewPreferNet->model()->index(2, 0));
  QCOMPARE(option.icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
           o.f.ImageListAvailNet[3].toImage().convertToFormat(QImage::Format_ARGB32));
}

void StaConfigTest::applySendsTheProfilesByteForByte() {
  QFETCH(int, row);
  const ApplyCase& c = kApplyCases[row];
  std::vector<TStationSettings> profiles;
  for (int i = 0; i < c.profiles; ++i)
    profiles.push_back(Profile("net" + std::to_string(i), static_cast<std::uint8_t>(0x30 + i)));
  // The settings reply reports exactly as many profiles as `Fill` delivers, so the list is whole
  // and OK is allowed to send.
  Opened o(true, c.profiles);
  o.Fill({}, profiles);
  QVERIFY(!o.f.Busy());
  if (c.selected >= 0) o.Select(o.f.ListViewPreferNet, c.selected);
  o.f.CheckBoxAutoConnect->setChecked(c.autoConnect);
  const std::size_t before = o.w.SentCount();

  QTest::mouseClick(o.f.ButtonApply, Qt::LeftButton);

  std::vector<std::vector<std::uint8_t>> payloads;
  // One chunk per pair of profiles. Three profiles give (0, {net0, net1}) and (2, {net2}), then
  // the commit.
  for (int first = 0; first < c.profiles; first += 2) {
    const auto end = profiles.begin() + std::min(c.profiles, first + 2);
    payloads.push_back(ChunkPayload(first, {profiles.begin() + first, end}));
  }
  payloads.push_back(CommitPayload(c.active, c.policy, c.profiles));
  const auto requests = RequestsSince(o.w, before);
  QCOMPARE(requests.size(), payloads.size());
  // Sequence numbers run consecutively from the first datagram's, so datagram i must carry first +
  // i.
  const std::uint32_t firstSequence = SequenceOf(requests.front().bytes);
  for (std::size_t i = 0; i < requests.size(); ++i) {
    QCOMPARE(requests[i].copies, 5);
    const auto expected =
        SetProfilesDatagram(payloads[i], firstSequence + static_cast<std::uint32_t>(i));
    QVERIFY2(requests[i].bytes == expected,
             qPrintable(QStringLiteral("datagram %1 differs").arg(i)));
  }
  // Every datagram sent so far, not only the upload, goes to the all-ones address.
  for (const auto& datagram : o.w.fakes.socket.Sent())
    QCOMPARE(datagram.endpoint.address, 0xFFFFFFFFu);
  QCOMPARE(o.w.main->ExpectedReply, erNone);
  // The adapter status window waits for the adapter with its new list.
  QVERIFY(!o.f.isVisible());
  QVERIFY(!o.f.CloseMainOnClose);
  // The program is not ending: closing this window through OK hands over to the status window.
  QVERIFY(!ReplyThreadStop.load());
  TFormStaStatus& status = *o.w.staStatus;
  QVERIFY(status.isVisible());
  QVERIFY(status.TimerWaitReboot->isActive());
  QVERIFY(status.GradProgress1->isVisible());
  QCOMPARE(status.GradProgress1->Position(), 0);
  // The status window's progress bar starts at 0 of 30 while it waits for the adapter.
  QCOMPARE(status.GradProgress1->MaxValue(), 30);
  QVERIFY(!status.ButtonSearch->isEnabled());
  QVERIFY(!status.ButtonConfig->isEnabled());
  QVERIFY(status.LabelAssocState->text().isEmpty());
  QVERIFY(o.w.fakes.boxes.boxes.empty());
}

void StaConfigTest::applyRefusesAnIncompleteList() {
  QFETCH(int, row);
  const IncompleteCase& c = IncompleteCases()[static_cast<std::size_t>(row)];
  Opened o(true, c.total);
  if (c.surveyEnds) o.Deliver(SurveyPage(o.w, 0, 0, {}));
  std::uint8_t tag = 1;
  // Tags keep counting across pages, so no two delivered profiles are alike byte for byte.
  for (const auto& names : c.pages) {
    std::vector<TStationSettings> profiles;
    for (const std::string& name : names) profiles.push_back(Profile(name, tag++));
    o.Deliver(ProfilePage(o.w, static_cast<int>(profiles.size()), profiles));
  }
  if (c.timerEnds) o.f.TimerGetProfileTimer();
  // Either the page's time ran out, or no time has passed since the last page.
  if (c.pageLost)
    o.w.main->ProfilePageWaitTimer();
  else
    o.w.main->ProfilePageWait->stop();
  QCOMPARE(o.f.LabelReading->isVisible(), c.readingShown);
  QCOMPARE(o.f.Label2->isVisible(), !c.readingShown);
  // Over 160 stored, the table keeps two per page read, up to 160. Four profiles read give 4, and
  // all 85 pages give 160 rather than 170.
  if (c.total && *c.total > 160) {
    QCOMPARE(o.w.main->ProfileCount,
             std::min(160u, 2u * static_cast<std::uint32_t>(c.pages.size())));
    QCOMPARE(o.f.ListViewPreferNet->topLevelItemCount(), int(o.w.main->ProfileCount));
  }
  o.f.CheckBoxAutoConnect->setChecked(true);
  const std::size_t before = o.w.SentCount();
  // Saved so the check after the click shows that a refused OK leaves what the main window waits
  // for unchanged.
  const TExpectedReply expected = o.w.main->ExpectedReply;

  QTest::mouseClick(o.f.ButtonApply, Qt::LeftButton);

  QCOMPARE(o.w.SentCount(), before);
  QCOMPARE(o.w.main->ExpectedReply, expected);
  // Exactly one message box, a warning with only OK, owned by this window and under its title.
  QCOMPARE(o.w.fakes.boxes.boxes.size(), std::size_t{1});
  const auto& box = o.w.fakes.boxes.boxes.front();
  QCOMPARE(box.text, c.text);
  QCOMPARE(box.caption, QStringLiteral("Wavelorn - Ethernet Adapter Configuration"));
  QCOMPARE(box.icon, platform::MsgIcon::Warning);
  QCOMPARE(box.buttons, platform::MsgButtons::Ok);
  QCOMPARE(box.owner, &o.f);
  // The window stays as it was, and the status window does not start waiting.
  QVERIFY(o.f.isVisible());
  QVERIFY(o.f.CloseMainOnClose);
  QVERIFY(!o.w.staStatus->isVisible());
  QVERIFY(!o.w.staStatus->TimerWaitReboot->isActive());
}

// 150 profiles take longer than the fetch's busy time: the window says it is still reading
// until the last page, OK says to wait meanwhile, and sends the list once it is whole.
void StaConfigTest::longFetchShowsItIsStillReading() {
  Opened o(true, 150);
  o.Deliver(SurveyPage(o.w, 0, 0, {}));
  // 75 pages of two; the tags 1 to 150 fit in one byte.
  const auto pages = ProfilePages(150);
  std::uint8_t tag = 1;
  const auto deliver = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      std::vector<TStationSettings> profiles;
      for (const std::string& name : pages[i]) profiles.push_back(Profile(name, tag++));
      o.Deliver(ProfilePage(o.w, 2, profiles));
    }
  };
  // Twenty profiles in: the fetch is still running, and its busy time has not yet run out.
  deliver(0, 10);
  QVERIFY(!o.f.LabelReading->isVisible());
  o.f.TimerGetProfileTimer();
  QVERIFY(!o.f.Busy());
  QVERIFY(o.f.LabelReading->isVisible());
  QVERIFY(!o.f.Label2->isVisible());
  QCOMPARE(o.f.LabelReading->text(),
           QStringLiteral("The networks stored in the adapter are being read..."));
  // The reading label takes Label2's place exactly and is shown instead of it.
  QCOMPARE(o.f.LabelReading->geometry(), o.f.Label2->geometry());
  QVERIFY(testsupport::LayoutFaults(o.f).isEmpty());
  // Stopped so that the page wait cannot run out while the test pauses, which would count the page
  // as lost.
  o.w.main->ProfilePageWait->stop();
  const std::size_t before = o.w.SentCount();
  QTest::mouseClick(o.f.ButtonApply, Qt::LeftButton);
  QCOMPARE(o.w.SentCount(), before);
  QCOMPARE(o.w.fakes.boxes.boxes.size(), std::size_t{1});
  QCOMPARE(o.w.fakes.boxes.boxes[0].text, kStillReading);

  // The remaining 65 pages finish the fetch, which swaps the labels back.
  deliver(10, pages.size());
  QVERIFY(!o.f.LabelReading->isVisible());
  QVERIFY(o.f.Label2->isVisible());
  QCOMPARE(o.w.main->ProfileCount, 150u);
  const std::size_t whole = o.w.SentCount();
  QTest::mouseClick(o.f.ButtonApply, Qt::LeftButton);
  // The second OK raises no box; the first box is still the only one.
  QCOMPARE(o.w.fakes.boxes.boxes.size(), std::size_t{1});
  // 75 chunks and the commit, five copies each.
  QCOMPARE(o.w.SentCount() - whole, std::size_t{76 * 5});
}

// A page that does not come within the fetch's own two seconds is lost: the fetch ends there,
// the page coming later is not taken, and OK says to read the list again.
void StaConfigTest::pageLostWhenItsWaitRunsOut() {
  Opened o(true, 5);
  // The page wait matches the fetch's busy time of 2000 ms.
  QCOMPARE(o.w.main->ProfilePageWait->interval(), 2000);
  QCOMPARE(o.w.main->ProfilePageWait->timerType(), Qt::PreciseTimer);
  o.Deliver(SurveyPage(o.w, 0, 0, {}));
  // Built now but delivered only after the page has been given up, to show that a late page is not
  // taken.
  const TCommandPacket late = ProfilePage(o.w, 2, {Profile("p0", 1), Profile("p1", 2)});
  // Waits in real time, up to 30 s, until the page wait runs out and no reply is expected any
  // longer.
  QTRY_VERIFY_WITH_TIMEOUT(o.w.main->ExpectedReply == erNone, 30000);
  QVERIFY(!o.f.Busy());
  QVERIFY(!o.f.LabelReading->isVisible());
  // One loss counted for this adapter; `pageLostAgainOnTheNextReading` shows a second loss changes
  // OK's message.
  QCOMPARE(o.w.main->ProfileFetchFailures, 1);
  o.Deliver(late);
  QCOMPARE(o.f.ListViewPreferNet->topLevelItemCount(), 0);
  const std::size_t before = o.w.SentCount();
  QTest::mouseClick(o.f.ButtonApply, Qt::LeftButton);
  QCOMPARE(o.w.SentCount(), before);
  QCOMPARE(o.w.fakes.boxes.boxes.size(), std::size_t{1});
  QCOMPARE(o.w.fakes.boxes.boxes[0].text, kNotRead);
}

// Search Again reads the list anew; when a page is lost again, OK says that it is lost at every
// reading. Another adapter starts its own count.
void StaConfigTest::pageLostAgainOnTheNextReading() {
  DeviceWindows w;
  TFormStaConfig& f = *w.staConfig;
  DeviceWindows::Device other = kAdapter;
  // The other adapter differs in its last MAC byte and its address, enough for its losses to be
  // counted apart.
  other.mac[5] = 0x44;
  other.address = 0x0A4D0044;
  const struct {
    const DeviceWindows::Device* device;
    const QString* text;
  } readings[] = {{&kAdapter, &kNotRead}, {&kAdapter, &kLostAgain}, {&other, &kNotRead}};
  for (const auto& reading : readings) {
    w.List(*reading.device);
    // The list keeps the rows of the earlier search until the new one's first answer.
    w.Choose(w.main->ListView1->topLevelItemCount() - 1);
    QCOMPARE(w.main->DeviceMac, reading.device->mac);
    TStationSettings settings{};
    settings.ProfileTotal = 5;
    w.Dispatch(w.SettingsReply(skStation, settings));
    w.staStatus->hide();
    w.main->FetchProfilesAfterSurvey = true;
    w.main->StartSiteSurvey();
    f.show();
    w.Dispatch(SurveyPage(w, 0, 0, {}));
    w.Dispatch(ProfilePage(w, 2, {Profile("p0", 1), Profile("p1", 2)}));
    // The page wait is fired by hand, so the second page is lost at once and the fetch stops after
    // two of five.
    w.main->ProfilePageWaitTimer();
    // Cleared so that each reading checks only the box its own OK raised.
    w.fakes.boxes.boxes.clear();
    const std::size_t before = w.SentCount();
    QTest::mouseClick(f.ButtonApply, Qt::LeftButton);
    QCOMPARE(w.SentCount(), before);
    QCOMPARE(w.fakes.boxes.boxes.size(), std::size_t{1});
    QCOMPARE(w.fakes.boxes.boxes[0].text, *reading.text);
    QTest::mouseClick(f.ButtonSearch, Qt::LeftButton);
    // Search Again started discovery; its timer is stopped so it cannot fire during the next
    // reading.
    w.main->TimerDiscovery->stop();
  }
}

void StaConfigTest::refreshKeepsTheSelection() {
  Opened o(true, 3);
  o.Fill({Net("Cafe")}, {Profile("p0", 1), Profile("p1", 2), Profile("p2", 3)});
  // The window must be active so that the focus check after the survey means something.
  QVERIFY(QTest::qWaitForWindowActive(&o.f, testsupport::kWaitMs));
  o.Select(o.f.ListViewPreferNet, 2);
  // Focus is moved away so that the later check shows the survey's end giving focus back to the
  // preferred list.
  o.f.ButtonAdd->setFocus();
  const std::size_t before = o.w.SentCount();

  QTest::mouseClick(o.f.ButtonRefresh, Qt::LeftButton);

  QCOMPARE(o.f.SavedPreferIndex, 2);
  // A refresh sends only a survey. The fetch flag was cleared after the opening survey, so no
  // profile request follows.
  QCOMPARE(RequestsSince(o.w, before).size(), std::size_t{1});
  QCOMPARE(RequestsSince(o.w, before)[0].bytes[2], std::uint8_t{cmdSiteSurvey});
  QVERIFY(o.f.Busy());
  QCOMPARE(o.f.ListViewAvailNet->topLevelItemCount(), 0);
  // The preferred list keeps its rows: no second fetch.
  QCOMPARE(o.f.ListViewPreferNet->topLevelItemCount(), 3);
  // One network with total 1 ends the survey on this page. The saved row 2 is then selected again.
  o.Deliver(SurveyPage(o.w, 1, 0, {Net("Home")}));
  QCOMPARE(RequestsSince(o.w, before).size(), std::size_t{1});
  QVERIFY(!o.f.Busy());
  QCOMPARE(o.f.ListViewPreferNet->selectedItems().size(), 1);
  QCOMPARE(o.f.ListViewPreferNet->selectedItems().front(), o.f.ListViewPreferNet->topLevelItem(2));
  QCOMPARE(QApplication::focusWidget(), o.f.ListViewPreferNet);
  QVERIFY(o.f.ButtonRemove->isEnabled());
  QVERIFY(o.f.ButtonProperties->isEnabled());

  // Nothing selected: nothing is selected afterwards either. Rows removed meanwhile: the saved
  // row is gone and nothing is selected.
  for (const bool removeRows : {false, true}) {
    o.f.ListViewPreferNet->clearSelection();
    if (removeRows) o.Select(o.f.ListViewPreferNet, 2);
    o.f.ButtonRefreshClick();
    if (removeRows) {
      o.f.ButtonRemoveClick();
      QCOMPARE(o.f.SavedPreferIndex, 2);
    } else {
      QCOMPARE(o.f.SavedPreferIndex, -1);
    }
    o.Deliver(SurveyPage(o.w, 0, 0, {}));
    QVERIFY(!o.f.Busy());
    QVERIFY(o.f.ListViewPreferNet->selectedItems().isEmpty());
  }
}

void StaConfigTest::configureFromAWpaNetwork() {
  Opened o(false);
  // Cafe is infrastructure with security 2 on channel 6. The properties window must show WPA-PSK,
  // TKIP and channel 6.
  o.Fill({Net("Open"), Net("Cafe", ntInfrastructure, 2, 6)}, {});
  o.Select(o.f.ListViewAvailNet, 1);
  o.f.ListViewAvailNetClick();
  QVERIFY(o.f.ButtonConfig->isEnabled());
  TFormWlanProp& prop = *o.w.wlanProp;
  // A leftover key that opening the properties window must clear.
  prop.EditWpaKey->setText(QStringLiteral("left over"));
  bool checked = false;
  // Runs inside the properties window's modal loop once it is shown, checks its fields, then
  // closes it. `checked` proves the lambda ran.
  QTimer::singleShot(0, &prop, [&] {
    QCOMPARE(QApplication::activeModalWidget(), &prop);
    QCOMPARE(prop.windowTitle(), QStringLiteral("Wavelorn - Ethernet Adapter Configuration"));
    QCOMPARE(prop.EditSsid->text(), QStringLiteral("Cafe"));
    QCOMPARE(prop.ComboBoxAuthen->currentText(), QStringLiteral("WPA-PSK"));
    QCOMPARE(prop.ComboBoxEncryption->currentText(), QStringLiteral("TKIP"));
    QVERIFY(prop.EditWpaKey->text().isEmpty());
    QVERIFY(prop.EditWpaKey->isEnabled());
    QVERIFY(prop.RadioButtonInfra->isChecked());
    QCOMPARE(prop.ComboBoxChannel->currentText(), QStringLiteral("6"));
    checked = true;
    prop.ButtonFinish->click();
  });
  QTest::mouseClick(o.f.ButtonConfig, Qt::LeftButton);
  QVERIFY(checked);
  // The properties window's Cancel drops the network it was opened for.
  QVERIFY(o.f.ListViewAvailNet->selectedItems().isEmpty());
  QVERIFY(!o.f.ButtonConfig->isEnabled());
  QVERIFY(o.f.isVisible());
}

void StaConfigTest::propertiesOfAStoredProfile_data() {
  QTest::addColumn<int>("networkType");
  QTest::addColumn<QString>("channel");
  // An infrastructure profile shows channel 1 even though the profile holds 9; an ad hoc one shows
  // its own 9.
  QTest::newRow("infrastructure: the channel is not set") << 0 << "1";
  QTest::newRow("ad hoc: the profile's channel") << 1 << "9";
}

void StaConfigTest::propertiesOfAStoredProfile() {
  QFETCH(int, networkType);
  QFETCH(QString, channel);
  // Tag 0 leaves every field zero except those set below.
  TStationSettings profile = Profile("Office", 0, static_cast<std::uint8_t>(networkType));
  profile.Channel = 9;
  // With these values the window must show Shared Key, WEP, key length index 1 and default key
  // index 2.
  profile.WepEnabled = 1;
  profile.KeyKind = 1;
  profile.AuthMode = 1;
  profile.DefaultKey = 2;
  profile.MacCloning = 0;
  Opened o(true, 1);
  o.Fill({}, {profile});
  o.Select(o.f.ListViewPreferNet, 0);
  TFormWlanProp& prop = *o.w.wlanProp;
  bool checked = false;
  QTimer::singleShot(0, &prop, [&] {
    QCOMPARE(prop.EditSsid->text(), QStringLiteral("Office"));
    QCOMPARE(prop.RadioButtonAdHoc->isChecked(), networkType == 1);
    QCOMPARE(prop.ComboBoxChannel->currentText(), channel);
    QVERIFY(!prop.CheckBoxMacCloning->isChecked());
    QCOMPARE(prop.ComboBoxAuthen->currentText(), QStringLiteral("Shared Key"));
    QCOMPARE(prop.ComboBoxEncryption->currentText(), QStringLiteral("WEP"));
    QCOMPARE(prop.cbKLeng->currentIndex(), 1);
    QCOMPARE(prop.cbDKey->currentIndex(), 2);
    // Keys are never read back into a window.
    QVERIFY(prop.Memo1->text().isEmpty());
    checked = true;
    prop.ButtonFinish->click();
  });
  // The double-click handler opens the properties window for the selected profile.
  o.f.ListViewPreferNetDblClick();
  QVERIFY(checked);
}

void StaConfigTest::addOpensAnEmptyProfile() {
  Opened o(false);
  o.Fill({}, {});
  TFormWlanProp& prop = *o.w.wlanProp;
  // A leftover SSID and another window's title, both of which Add must reset.
  prop.EditSsid->setText(QStringLiteral("left over"));
  prop.setWindowTitle(QStringLiteral("Wavelorn - Access Point Configuration"));
  bool checked = false;
  QTimer::singleShot(0, &prop, [&] {
    QCOMPARE(QApplication::activeModalWidget(), &prop);
    QCOMPARE(prop.windowTitle(), QStringLiteral("Wavelorn - Ethernet Adapter Configuration"));
    QVERIFY(prop.EditSsid->text().isEmpty());
    checked = true;
    prop.ButtonFinish->click();
  });
  QTest::mouseClick(o.f.ButtonAdd, Qt::LeftButton);
  QVERIFY(checked);
}

void StaConfigTest::removeByTheDeleteKey() {
  Opened o(true, 3);
  const std::vector<TStationSettings> profiles{Profile("p0", 1), Profile("p1", 2),
                                               Profile("p2", 3)};
  o.Fill({}, profiles);
  o.Select(o.f.ListViewPreferNet, 1);
  o.f.ListViewPreferNetClick();
  QVERIFY(o.f.ButtonRemove->isEnabled());
  const std::size_t before = o.w.SentCount();
  // Removes row 1, so the table shifts down: slot 1 now holds p2's 160 bytes and slot 2 is zeroed.
  QTest::keyClick(o.f.ListViewPreferNet, Qt::Key_Delete);
  QCOMPARE(Rows(o.f.ListViewPreferNet), (QStringList{"p0", "p2"}));
  QCOMPARE(o.w.main->ProfileCount, 2u);
  QCOMPARE(std::memcmp(&o.w.main->StationProfiles[1], &profiles[2], 160), 0);
  const TStationSettings zero{};
  QCOMPARE(std::memcmp(&o.w.main->StationProfiles[2], &zero, 160), 0);
  QVERIFY(o.f.ListViewPreferNet->selectedItems().isEmpty());
  QVERIFY(!o.f.ButtonRemove->isEnabled());
  QVERIFY(!o.f.ButtonProperties->isEnabled());
  // Removal changes only the window's list and table; nothing reaches the adapter before OK.
  QCOMPARE(o.w.SentCount(), before);
  // With nothing selected the key removes nothing.
  QTest::keyClick(o.f.ListViewPreferNet, Qt::Key_Delete);
  QCOMPARE(o.w.main->ProfileCount, 2u);
}

void StaConfigTest::selectionHandlersFollowTheMouse() {
  Opened o(true, 1);
  o.Fill({Net("Cafe")}, {Profile("Home", 1)});
  QVERIFY(QTest::qWaitForWindowExposed(&o.f, testsupport::kWaitMs));
  for (QTreeWidget* list : {o.f.ListViewAvailNet, o.f.ListViewPreferNet}) {
    // Real clicks at each row's centre, so the buttons change through the lists' own click
    // handlers.
    const QRect row = list->visualItemRect(list->topLevelItem(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
  }
  QVERIFY(o.f.ButtonConfig->isEnabled());
  QVERIFY(o.f.ButtonRemove->isEnabled());
  QVERIFY(o.f.ButtonProperties->isEnabled());
}

void StaConfigTest::labelTogglesTheCheckBox() {
  Opened o(false);
  o.Fill({}, {});
  QVERIFY(QTest::qWaitForWindowExposed(&o.f, testsupport::kWaitMs));
  // Clicking the label, not the box, toggles the check box both ways.
  QTest::mouseClick(o.f.LabCheckBoxAutoConnect, Qt::LeftButton);
  QVERIFY(o.f.CheckBoxAutoConnect->isChecked());
  QTest::mouseClick(o.f.LabCheckBoxAutoConnect, Qt::LeftButton);
  QVERIFY(!o.f.CheckBoxAutoConnect->isChecked());
}

void StaConfigTest::cancelAndCloseBoxEndTheProgram_data() {
  QTest::addColumn<bool>("cancel");
  QTest::newRow("Cancel") << true;
  QTest::newRow("close box") << false;
}

void StaConfigTest::cancelAndCloseBoxEndTheProgram() {
  QFETCH(bool, cancel);
  Opened o(false);
  // The main window is shown once and hidden, so it exists as a window when the program is asked
  // to end.
  o.w.ShowMain();
  o.w.main->hide();
  o.Fill({}, {});
  if (cancel)
    QTest::mouseClick(o.f.ButtonFinish, Qt::LeftButton);
  else
    o.f.close();
  QVERIFY(!o.f.isVisible());
  // Set when the program is ending, both after Cancel and after the close box.
  QVERIFY(ReplyThreadStop.load());
}

// Leaving the window while its survey runs ends the survey with it: its timer must not fire
// later and send a profile request into the search that Search Again started.
void StaConfigTest::searchAgainWhileBusy() {
  Opened o(true, 2);
  o.w.ShowMain();
  o.w.main->hide();
  o.f.show();
  QVERIFY(o.f.Busy());
  QTest::mouseClick(o.f.ButtonSearch, Qt::LeftButton);
  QVERIFY(!o.f.isVisible());
  QVERIFY(!o.f.CloseMainOnClose);
  QVERIFY(!ReplyThreadStop.load());
  QVERIFY(o.w.main->isVisible());
  // Search Again brings the main window back at its designed position, with discovery as the
  // awaited reply.
  QCOMPARE(o.w.main->Position, poDesigned);
  QCOMPARE(o.w.main->ExpectedReply, erDiscovery);
  QVERIFY(!o.f.TimerSiteSurvey->isActive());
  QVERIFY(!o.f.TimerGetProfile->isActive());
  QVERIFY(!o.f.Busy());
  QVERIFY(QApplication::overrideCursor() == nullptr);
  // The fetch flag stays set because the opening survey never ended, so the next configuration
  // still reads the profiles.
  QVERIFY(o.w.main->FetchProfilesAfterSurvey);
  // Stopped so the discovery timer cannot fire after this test.
  o.w.main->TimerDiscovery->stop();
}

void StaConfigTest::layout_data() {
  QTest::addColumn<bool>("busy");
  QTest::newRow("idle") << false;
  QTest::newRow("busy") << true;
}

void StaConfigTest::layout() {
  QFETCH(bool, busy);
  Opened o(true, 6);
  // A long SSID and more rows than at opening, so that the columns and scrolling are checked on
  // both pages.
  o.Fill({Net("Home"), Net("Cafe Terrace Guest Network", ntAdHoc, 1), Net("Office", 0, 2),
          Net("Lab"), Net("Library"), Net("Garage", ntAdHoc), Net("Studio")},
         {Profile("Home", 1), Profile("Office", 2), Profile("Peer", 3, ntAdHoc), Profile("p3", 4),
          Profile("p4", 5), Profile("p5", 6)});
  o.Select(o.f.ListViewPreferNet, 1);
  o.f.SetBusy(busy);
  for (QWidget* page : {o.f.TabSheet_StaBasic, o.f.TabSheet_StaAdvanced}) {
    o.f.PageControl1->setCurrentWidget(page);
    QVERIFY(QTest::qWaitForWindowExposed(&o.f, testsupport::kWaitMs));
    WL_VERIFY_LAYOUT(o.f);
  }
  // Ends the busy state, which also releases the wait cursor before the next test.
  o.f.SetBusy(false);
}

void StaConfigTest::pageKeysTurnEveryPage_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<QString>("control");
  QTest::newRow("Basic, visible networks") << 0 << "ListViewAvailNet";
  QTest::newRow("Basic, profiles") << 0 << "ListViewPreferNet";
  QTest::newRow("Basic, check box") << 0 << "CheckBoxAutoConnect";
  QTest::newRow("Basic, button") << 0 << "ButtonRefresh";
  QTest::newRow("Advanced, button") << 1 << "ButtonWebConfig";
}

// Ctrl+Tab and Ctrl+Shift+Tab from either page, whatever control has the focus.
void StaConfigTest::pageKeysTurnEveryPage() {
  QFETCH(int, page);
  QFETCH(QString, control);
  Opened o(true, 2);
  o.Fill({Net("Cafe"), Net("Home")}, {Profile("p0", 1), Profile("p1", 2)});
  QVERIFY(QTest::qWaitForWindowActive(&o.f, testsupport::kWaitMs));
  // The visible list's current row is set here so that the last check can show the keys left it
  // alone.
  o.Select(o.f.ListViewAvailNet, 1);
  for (const bool back : {false, true}) {
    o.f.PageControl1->setCurrentIndex(page);
    QWidget* const focus = o.f.findChild<QWidget*>(control);
    focus->setFocus();
    QCOMPARE(QApplication::focusWidget(), focus);
    QWidget* const other = page == 0 ? o.f.TabSheet_StaAdvanced : o.f.TabSheet_StaBasic;
    // Two presses from the chosen page: the first turns to the other page and the second comes
    // back, in either direction.
    QCOMPARE(testsupport::PagesTurnedTo(*o.f.PageControl1, 2, back),
             (QList<QWidget*>{other, o.f.PageControl1->widget(page)}));
  }
  // The keys only turn the pages.
  QCOMPARE(o.f.ListViewAvailNet->currentItem(), o.f.ListViewAvailNet->topLevelItem(1));
}

WL_GUI_TEST_MAIN(StaConfigTest)
#include "sta_config_test.moc"
