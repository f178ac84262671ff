// Choosing a device in the main window's list: the request it sends, the window it shows, and
// how the settings replies fill the status windows and the wireless-properties window.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <optional>
#include <vector>

#include "formkit/OctetEdit.h"
#include "tests/support/DeviceWindows.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ForwardingRegistry.h"

using testsupport::Items;

namespace {

// The two window indices are 0 and 1, so 1 - window names the other one, as
// choosingSendsTheRequestThenShowsTheWindow uses it.
constexpr int kAdapterWindow = 0;
constexpr int kApWindow = 1;

const DeviceWindows::Device kAp{{0x02, 0x77, 0x00, 0x00, 0x01, 0x01}, dmAccessPoint, 0x0A4D0002};
const DeviceWindows::Device kAdapter{
    {0x02, 0x77, 0x00, 0x00, 0x02, 0x02}, dmEthernetAdapter, 0x0A4D0003, 0x10, "255.255.0.0"};

// Rows of the list: the access point first, the adapter second.
int RowOf(int window) { return window == kApWindow ? 0 : 1; }

// An access point at 192.168.1.20/24 behind 192.168.1.1, open or shared key, no encryption,
// with key bytes that must never reach the window.
TApSettings ApRecord() {
  // Value-initialised, so every field not set below is zero.
  TApSettings record{};
  // The SSID holds the Latin-1 byte 0xE9; accessPointLabels expects it to show as é.
  SetFieldText(record.Ssid, "Caf\xE9 Lab");
  record.Channel = 6;
  // AuthMode 1 shows as "Open System or Shared Key" in the properties window, per
  // propertiesSecurityFromTheRecord.
  record.AuthMode = 1;
  record.Encryption = 0;
  // The key area is filled with a visible character, so any key text copied into the window would
  // be noticed; the key boxes must stay empty.
  record.KeyArea.fill('7');
  record.IpAddress = {0x14, 0x01, 0xA8, 0xC0};
  record.SubnetMask = {0x00, 0xFF, 0xFF, 0xFF};
  record.Gateway = {0x01, 0x01, 0xA8, 0xC0};
  record.DhcpEnabled = 0;
  return record;
}

// An adapter record with only SSID, network type and association set. WEP flag and key kind stay
// 0, which adapterLabels expects to show as "Disabled".
TStationSettings StationRecord() {
  TStationSettings record{};
  SetFieldText(record.Ssid, "Office");
  record.NetworkType = ntInfrastructure;
  record.Associated = 1;
  return record;
}

// kApWindow maps to apStatus; any other value, in practice kAdapterWindow, maps to staStatus.
StatusWindow& StatusOf(DeviceWindows& w, int window) {
  if (window == kApWindow) return *w.apStatus;
  return *w.staStatus;
}

// The reply kind matches what choosing that window requested: skAccessPoint with ApRecord,
// skStation with StationRecord. Dispatching it right after the choice is therefore accepted.
TCommandPacket ReplyFor(const DeviceWindows& w, int window) {
  return window == kApWindow ? w.SettingsReply(skAccessPoint, ApRecord())
                             : w.SettingsReply(skStation, StationRecord());
}

// Both devices listed; one of them chosen.
void ListAndChoose(DeviceWindows& w, int window) {
  // The listing order fixes the rows RowOf assumes: kAp at row 0, kAdapter at row 1.
  w.List(kAp);
  w.List(kAdapter);
  w.Choose(RowOf(window));
}

// Runs a callback each time the watched window shows.
class ShowSpy : public QObject {
public:
  // The spy filters the watched window for its own lifetime, so it must be constructed before the
  // window is shown.
  ShowSpy(QWidget* window, std::function<void()> onShow) : onShow_(std::move(onShow)) {
    window->installEventFilter(this);
  }
  // Filters see the Show before the window handles it. Returning false lets the window still
  // receive the event.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) onShow_();
    return false;
  }

private:
  std::function<void()> onShow_;
};

// Texts are taken in argument order, so comparing with a QStringList checks box by box.
QStringList Texts(std::initializer_list<const QLineEdit*> boxes) {
  QStringList texts;
  for (const QLineEdit* box : boxes) texts << box->text();
  return texts;
}

// The windows' own store, with every write counted.
class CountingRegistry final : public testsupport::ForwardingRegistry {
public:
  using ForwardingRegistry::ForwardingRegistry;

  // Creates, sets and deletes all count as writes; reads go through the base class uncounted.
  int writes = 0;

  // Each override counts before forwarding, so a write is counted even if the forwarded call
  // returns false.
  bool CreateKey(platform::RegistryRoot root, const QString& path) override {
    ++writes;
    return ForwardingRegistry::CreateKey(root, path);
  }
  bool SetValue(platform::RegistryRoot root, const QString& path, const QString& name,
                const platform::RegistryValue& value) override {
    ++writes;
    return ForwardingRegistry::SetValue(root, path, name, value);
  }
  bool DeleteValue(platform::RegistryRoot root, const QString& path, const QString& name) override {
    ++writes;
    return ForwardingRegistry::DeleteValue(root, path, name);
  }
};

// Replies whose handler opens a box, each as the device sends it: five copies.
struct BoxingReply {
  // name titles the data row; regDomain replaces the access point's listed domain before it is
  // chosen.
  const char* name;
  std::uint8_t regDomain;
  std::function<void(TApSettings&)> spoil;  // null: the password check's answer instead
  // The text of the single box expected after every copy has been delivered.
  const char* box;
  // Registry writes expected while the copies are handled; only the password row expects any.
  int storeWrites;
};

const std::vector<BoxingReply>& BoxingReplies() {
  // A function-local static, so both oneEventOneBox_data and oneEventOneBox index the same rows.
  static const std::vector<BoxingReply> rows = {
      // The protection key refused: the password is accepted but cannot be sealed. The store
      // gets the device's key and its two values once.
      {"password not remembered", 0x30, nullptr,
       "The password could not be remembered for this device.", 3},
      {"channel 14 under domain 0x30", 0x30, [](TApSettings& r) { r.Channel = 14; },
       "The channel does not agree with your Regulatory Domain.", 0},
      {"domain 0x42", 0x42, [](TApSettings&) {}, "The Regulatory Domain is incorrect.", 0},
      {"device address 0.1.2.3", 0x30,
       [](TApSettings& r) {
         r.IpAddress = {0x03, 0x02, 0x01, 0x00};
       },
       "Illegal input, please input value between 1~223.", 0},
  };
  return rows;
}

// A second device with the chosen one's MAC, somewhere else on the network: the search lists
// the first to answer, and the other answers every request meant for it too.
constexpr std::uint32_t kTwinAddress = 0x0A4D0009;

// One way the chosen device can be asked for something, and how to tell that its answer was taken.
struct TwinCase {
  const char* name;
  // Which window, and therefore which row, is chosen before the request.
  int window;
  // Sends the request, after the choice, and builds the reply to it.
  std::function<TCommandPacket(DeviceWindows&)> request;
  // The reply was taken.
  std::function<bool(const DeviceWindows&)> taken;
  // Where the chosen device answers from; 0: where it was chosen.
  std::uint32_t answersFrom = 0;
};

const std::vector<TwinCase>& TwinCases() {
  static const std::vector<TwinCase> rows = {
      {"access point settings", kApWindow, [](DeviceWindows& w) { return ReplyFor(w, kApWindow); },
       [](const DeviceWindows& w) {
         // ApSettingsReceived alone is not enough; the filled SSID label shows the reply also
         // reached the status window.
         return w.main->ApSettingsReceived && !w.apStatus->LabelSsid->text().isEmpty();
       }},
      {"adapter settings", kAdapterWindow,
       [](DeviceWindows& w) { return ReplyFor(w, kAdapterWindow); },
       [](const DeviceWindows& w) {
         return w.main->StationSettingsReceived && !w.staStatus->LabelSsid->text().isEmpty();
       }},
      {"password check", kAdapterWindow,
       [](DeviceWindows& w) {
         // passwordAnswer is cleared before SendPasswordCheck, the same order oneEventOneBox uses;
         // the reply is the bare cmdCheckPassword answer.
         w.main->passwordAnswer = nullptr;
         w.main->SendPasswordCheck();
         return w.Reply(cmdCheckPassword);
       },
       [](const DeviceWindows& w) { return w.main->PasswordAccepted; }},
      {"site survey page", kAdapterWindow,
       [](DeviceWindows& w) {
         // A one-entry page with Total 1, so SiteSurveyCount reaching 1 shows this page was taken.
         w.main->StartSiteSurvey();
         TSiteSurveyPage page{};
         page.Total = 1;
         SetFieldText(page.Entries[0].Ssid, "Twin");
         return w.Reply(cmdSiteSurvey, &page, sizeof page);
       },
       [](const DeviceWindows& w) { return w.main->SiteSurveyCount == 1; }},
      {"profile page", kAdapterWindow,
       [](DeviceWindows& w) {
         // ProfileTotal 2 with a page of Count 1. The table is reset first, so ProfileCount counts
         // only this page's single entry.
         w.main->StationSettings.ProfileTotal = 2;
         w.main->ResetProfileTable();
         w.main->RequestProfiles();
         TProfileListPayload payload{};
         payload.List.Count = 1;
         SetFieldText(payload.List.Profiles[0].Ssid, "Twin");
         return w.Reply(cmdGetProfiles, &payload, sizeof payload);
       },
       [](const DeviceWindows& w) { return w.main->ProfileCount == 1; }},
      {"access point restarted at the fixed address it was sent", kApWindow,
       [](DeviceWindows& w) {
         // 0xC0A80114 is ApRecord's IpAddress bytes read as a host-order value. The reply then
         // arrives from that address instead of DeviceAddress, through answersFrom.
         w.main->DeviceNewAddress = 0xC0A80114;
         w.main->RequestApStatus();
         return ReplyFor(w, kApWindow);
       },
       [](const DeviceWindows& w) { return w.main->ApSettingsReceived; }, 0xC0A80114},
  };
  return rows;
}

}  // namespace

// Each _data slot fills the rows its paired slot runs on; every test builds its own DeviceWindows,
// so no state passes between rows.
class DeviceSelectionTest : public QObject {
  Q_OBJECT

private slots:
  void noSelectedRowDoesNothing();
  void choosingSendsTheRequestThenShowsTheWindow_data();
  void choosingSendsTheRequestThenShowsTheWindow();
  void accessPointLabels_data();
  void accessPointLabels();
  void adapterLabels_data();
  void adapterLabels();
  void propertiesSecurityFromTheRecord_data();
  void propertiesSecurityFromTheRecord();
  void propertiesAddressFromTheRecord_data();
  void propertiesAddressFromTheRecord();
  void secondCopyOfAReply_data();
  void secondCopyOfAReply();
  void notTheAwaitedReply_data();
  void notTheAwaitedReply();
  void replyWithoutASelectedRow_data();
  void replyWithoutASelectedRow();
  void oneEventOneBox_data();
  void oneEventOneBox();
  void twinOfTheSameMacIsNotHeard_data();
  void twinOfTheSameMacIsNotHeard();
};

void DeviceSelectionTest::noSelectedRowDoesNothing() {
  DeviceWindows w;
  w.ShowMain();
  w.List(kAp);
  w.List(kAdapter);
  const std::size_t sent = w.SentCount();
  // Both devices are listed but neither is selected. Every check that follows compares with the
  // state from before the double-click.
  w.main->ListView1DblClick();
  QVERIFY(w.main->isVisible());
  QCOMPARE(w.SentCount(), sent);
  QCOMPARE(w.main->ExpectedReply, erDiscovery);
  QCOMPARE(w.main->DeviceMac, TMacAddress{});
  QVERIFY(!w.apStatus->isVisible());
  QVERIFY(!w.staStatus->isVisible());
}

// Per window: the settings kind expected in byte 47 of each request, the ExpectedReply state after
// the choice, the first authentication item, the channel count and what DeviceMask should then
// hold.
void DeviceSelectionTest::choosingSendsTheRequestThenShowsTheWindow_data() {
  QTest::addColumn<int>("window");
  QTest::addColumn<int>("kind");
  QTest::addColumn<int>("expected");
  QTest::addColumn<QString>("authenItem0");
  QTest::addColumn<int>("channels");
  QTest::addColumn<QString>("deviceMask");
  // The access point's regulatory domain 0x30 allows 13 channels; an adapter lists all 14.
  QTest::newRow("Ethernet adapter") << kAdapterWindow << int(skStation) << int(erStationSettings)
                                    << "Open System" << 14 << "255.255.0.0";
  QTest::newRow("access point") << kApWindow << int(skAccessPoint) << int(erApSettings)
                                << "Open System or Shared Key" << 13 << "kept";
}

void DeviceSelectionTest::choosingSendsTheRequestThenShowsTheWindow() {
  QFETCH(int, window);
  QFETCH(int, kind);
  QFETCH(int, expected);
  QFETCH(QString, authenItem0);
  QFETCH(int, channels);
  QFETCH(QString, deviceMask);

  DeviceWindows w;
  w.ShowMain();
  // "kept" lets the access point row show that choosing it leaves the mask alone, while the
  // adapter row overwrites it with the listed mask.
  w.main->DeviceMask = "kept";
  // A known password, so the request bytes at offset 14 can be compared.
  w.main->DevicePassword = DevicePasswordFrom("secret");
  StatusWindow& status = StatusOf(w, window);
  StatusWindow& other = StatusOf(w, 1 - window);
  // What the window showed for an earlier device.
  status.LabelSsid->setText(QStringLiteral("earlier"));
  std::size_t sentWhenShown = 0;
  // Records the sent count at the moment the status window shows; it must already include all five
  // copies.
  const ShowSpy spy(&status, [&] { sentWhenShown = w.SentCount(); });
  w.List(kAp);
  w.List(kAdapter);
  const std::size_t before = w.SentCount();
  // The choice must take a new sequence number; each copy carries it in its header.
  const std::uint32_t sequenceBefore = w.main->LastSequence;

  w.Choose(RowOf(window));

  const DeviceWindows::Device& device = window == kApWindow ? kAp : kAdapter;
  QVERIFY(!w.main->isVisible());
  QCOMPARE(w.main->DeviceMac, device.mac);
  QCOMPARE(w.main->RegulatoryDomain, device.regDomain);
  QCOMPARE(QString::fromStdString(w.main->DeviceMask), deviceMask);
  QCOMPARE(int(w.main->ExpectedReply), expected);
  QVERIFY(w.main->LastSequence != sequenceBefore);

  const auto sent = w.fakes.socket.Sent();
  // Five identical copies of the request go out for one choice.
  QCOMPARE(sent.size() - before, std::size_t{5});
  for (std::size_t i = before; i < sent.size(); ++i) {
    const std::vector<std::uint8_t>& bytes = sent[i].bytes;
    QCOMPARE(bytes.size(), std::size_t{512});
    QCOMPARE(sent[i].endpoint.address, 0xFFFFFFFFu);
    QCOMPARE(sent[i].endpoint.port, std::uint16_t{9999});
    // The expected copy is the header with the new sequence and the chosen MAC, then the 32-byte
    // password at bytes 14 to 45, 1 at byte 46 and the settings kind at byte 47. Every other byte
    // is zero.
    std::vector<std::uint8_t> want(512, 0);
    TPacketHeader header{};
    header.Magic = 0x0C;
    header.Direction = 0x15;
    header.Command = 0x20;
    header.SetSequenceNumber(w.main->LastSequence);
    header.Mac = device.mac;
    std::memcpy(want.data(), &header, sizeof header);
    std::memcpy(want.data() + 14, w.main->DevicePassword.data(), 32);
    want[46] = 1;
    want[47] = static_cast<std::uint8_t>(kind);
    QCOMPARE(bytes, want);
  }
  // The request is on its way before the window shows.
  QCOMPARE(sentWhenShown, before + 5);
  QVERIFY(status.isVisible());
  QVERIFY(!other.isVisible());
  // What the lines showed was another device's: they wait empty for this one's reply.
  QCOMPARE(status.LabelSsid->text(), QString());
  // Only the OEM image and op-mode label are shown; the three model images stay hidden.
  QVERIFY(status.ImageOem->isVisible());
  QVERIFY(status.LabelOemOpMode->isVisible());
  QVERIFY(!status.ImageQ71->isVisible());
  QVERIFY(!status.ImageQ71g->isVisible());
  QVERIFY(!status.ImageQ76g->isVisible());

  QCOMPARE(w.wlanProp->ComboBoxAuthen->itemText(0), authenItem0);
  QCOMPARE(w.wlanProp->ComboBoxAuthen->itemText(1), QStringLiteral("Shared Key"));
  QCOMPARE(w.wlanProp->ComboBoxChannel->count(), channels);
  QCOMPARE(w.wlanProp->ComboBoxChannel->itemText(channels - 1), QString::number(channels));
  // Choosing a device raises no message box.
  QVERIFY(w.fakes.boxes.boxes.empty());
}

void DeviceSelectionTest::accessPointLabels_data() {
  QTest::addColumn<QByteArray>("ssid");
  QTest::addColumn<int>("encryption");
  QTest::addColumn<QString>("ssidText");
  QTest::addColumn<QString>("wepText");
  const QByteArray cafe("Caf\xE9 Lab");
  // 32 bytes fill the SSID field with no terminator, yet all 32 characters must show.
  const QByteArray full(32, 'S');
  QTest::newRow("no encryption") << cafe << 0 << QStringLiteral("Caf\u00E9 Lab") << "Disabled";
  QTest::newRow("WEP 64") << cafe << 1 << QStringLiteral("Caf\u00E9 Lab") << "WEP 64";
  QTest::newRow("WEP 128") << cafe << 2 << QStringLiteral("Caf\u00E9 Lab") << "WEP 128";
  QTest::newRow("TKIP") << cafe << 3 << QStringLiteral("Caf\u00E9 Lab") << "TKIP";
  // Encryption codes above 3 show as "incorrect data".
  QTest::newRow("unknown code 7") << cafe << 7 << QStringLiteral("Caf\u00E9 Lab")
                                  << "incorrect data";
  QTest::newRow("SSID filling its field")
      << full << 0 << QString(32, QLatin1Char('S')) << "Disabled";
}

void DeviceSelectionTest::accessPointLabels() {
  QFETCH(QByteArray, ssid);
  QFETCH(int, encryption);
  QFETCH(QString, ssidText);
  QFETCH(QString, wepText);
  DeviceWindows w;
  ListAndChoose(w, kApWindow);
  // Configure is disabled first, so finding it enabled shows that the reply enabled it.
  w.apStatus->ButtonConfig->setEnabled(false);
  TApSettings record = ApRecord();
  SetFieldText(record.Ssid, ssid.toStdString());
  record.Encryption = static_cast<std::uint8_t>(encryption);

  w.Dispatch(w.SettingsReply(skAccessPoint, record));

  QCOMPARE(w.apStatus->LabelSsid->text(), ssidText);
  QCOMPARE(w.apStatus->LabelChannel->text(), QStringLiteral("6"));
  QCOMPARE(w.apStatus->LabelWep->text(), wepText);
  QCOMPARE(w.apStatus->LabelMacAdd->text(), QStringLiteral("02:77:00:00:01:01"));
  QCOMPARE(w.apStatus->LabelIpAdd->text(), QStringLiteral("192.168.1.20"));
  QVERIFY(w.apStatus->ButtonConfig->isEnabled());
  // A taken access point reply ends the wait with erNone. The station reply instead leaves
  // erStationSettings, as adapterLabels checks.
  QCOMPARE(w.main->ExpectedReply, erNone);
  // The same reply also fills the properties window's SSID.
  QCOMPARE(w.wlanProp->EditSsid->text(), ssidText);
}

void DeviceSelectionTest::adapterLabels_data() {
  QTest::addColumn<bool>("waiting");
  QTest::addColumn<int>("networkType");
  QTest::addColumn<int>("associated");
  QTest::addColumn<int>("wepEnabled");
  QTest::addColumn<int>("keyKind");
  QTest::addColumn<QString>("operMode");
  QTest::addColumn<QString>("assocState");
  QTest::addColumn<QString>("wep");

  // From the rows: WEP flag 1 picks WEP 64 or WEP 128 by key kind 0 or 1, and WEP flag 0 with key
  // kind 1 is TKIP. Other values give "Incorrect Data". During a restart wait, any association
  // state other than 1 shows a connecting text chosen by network type, with unknown types taking
  // the ad hoc text.
  const struct {
    const char* name;
    bool waiting;
    int networkType, associated, wepEnabled, keyKind;
    const char *operMode, *assocState, *wep;
  } rows[] = {
      {"infrastructure, associated, WEP 64", false, 0, 1, 1, 0, "Infrastructure", "Associated",
       "WEP 64"},
      {"ad hoc, not associated, WEP 128", false, 1, 0, 1, 1, "Ad Hoc", "Not Associated", "WEP 128"},
      {"unknown type and state, no encryption", false, 2, 2, 0, 0, "Incorrect Data",
       "Incorrect Data", "Disabled"},
      {"WEP off with key kind 1 is TKIP", false, 0, 1, 0, 1, "Infrastructure", "Associated",
       "TKIP"},
      {"unknown WEP flag", false, 0, 1, 2, 0, "Infrastructure", "Associated", "Incorrect Data"},
      {"unknown key kind", false, 0, 1, 1, 2, "Infrastructure", "Associated", "Incorrect Data"},
      {"waiting, associated", true, 0, 1, 0, 0, "Infrastructure", "Associated", "Disabled"},
      {"waiting, infrastructure", true, 0, 0, 0, 0, "Infrastructure", "Connecting to an AP...",
       "Disabled"},
      {"waiting, ad hoc", true, 1, 0, 0, 0, "Ad Hoc", "Connecting to a WLAN card...", "Disabled"},
      {"waiting, ad hoc, unknown state", true, 1, 2, 0, 0, "Ad Hoc", "Connecting to a WLAN card...",
       "Disabled"},
      {"waiting, unknown type", true, 5, 0, 0, 0, "Incorrect Data", "Connecting to a WLAN card...",
       "Disabled"},
  };
  // Each table row becomes one data row titled by its name.
  for (const auto& row : rows) {
    QTest::newRow(row.name) << row.waiting << row.networkType << row.associated << row.wepEnabled
                            << row.keyKind << QString::fromLatin1(row.operMode)
                            << QString::fromLatin1(row.assocState) << QString::fromLatin1(row.wep);
  }
}

void DeviceSelectionTest::adapterLabels() {
  QFETCH(bool, waiting);
  QFETCH(int, networkType);
  QFETCH(int, associated);
  QFETCH(int, wepEnabled);
  QFETCH(int, keyKind);
  QFETCH(QString, operMode);
  QFETCH(QString, assocState);
  QFETCH(QString, wep);
  DeviceWindows w;
  ListAndChoose(w, kAdapterWindow);
  // StartRestartWait(0) starts TimerWaitReboot; the reply must neither stop it nor enable
  // Configure.
  if (waiting) w.staStatus->StartRestartWait(0);
  w.staStatus->ButtonConfig->setEnabled(false);
  TStationSettings record = StationRecord();
  record.NetworkType = static_cast<std::uint8_t>(networkType);
  record.Associated = static_cast<std::uint8_t>(associated);
  record.WepEnabled = static_cast<std::uint8_t>(wepEnabled);
  record.KeyKind = static_cast<std::uint8_t>(keyKind);

  w.Dispatch(w.SettingsReply(skStation, record));

  QCOMPARE(w.staStatus->LabelSsid->text(), QStringLiteral("Office"));
  QCOMPARE(w.staStatus->LabelOperMode->text(), operMode);
  QCOMPARE(w.staStatus->LabelAssocState->text(), assocState);
  QCOMPARE(w.staStatus->LabelWep->text(), wep);
  QCOMPARE(w.staStatus->LabelMacAdd->text(), QStringLiteral("02:77:00:00:02:02"));
  QCOMPARE(w.staStatus->LabelIpAdd->text(), QStringLiteral("10.77.0.3"));
  // During a wait only the wait decides about Configure.
  QCOMPARE(w.staStatus->ButtonConfig->isEnabled(), !waiting);
  QCOMPARE(w.staStatus->TimerWaitReboot->isActive(), waiting);
  QCOMPARE(w.main->ExpectedReply, erStationSettings);
}

void DeviceSelectionTest::propertiesSecurityFromTheRecord_data() {
  QTest::addColumn<int>("authMode");
  QTest::addColumn<int>("encryption");
  QTest::addColumn<int>("defaultKey");
  QTest::addColumn<QString>("authen");
  QTest::addColumn<QStringList>("encryptionItems");
  QTest::addColumn<QString>("encryptionChoice");
  QTest::addColumn<int>("keyLength");
  QTest::addColumn<bool>("wep");
  QTest::addColumn<int>("keyChoice");

  // Open-or-shared authentication offers Disabled and WEP. Shared key offers only WEP, and WPA-PSK
  // only TKIP.
  const QStringList openItems{"Disabled", "WEP"};
  const QString open = QStringLiteral("Open System or Shared Key");
  // Columns: AuthMode, Encryption, DefaultKey, then the expected window state. Key length index 0
  // is WEP 64 and 1 is WEP 128. The default key follows DefaultKey only when WEP is on.
  QTest::newRow("shared key, WEP 64")
      << 0 << 1 << 2 << "Shared Key" << QStringList{"WEP"} << "WEP" << 0 << true << 2;
  QTest::newRow("shared key, WEP 128")
      << 0 << 2 << 0 << "Shared Key" << QStringList{"WEP"} << "WEP" << 1 << true << 0;
  QTest::newRow("open or shared, WEP 64")
      << 1 << 1 << 1 << open << openItems << "WEP" << 0 << true << 1;
  QTest::newRow("open or shared, WEP 128")
      << 1 << 2 << 3 << open << openItems << "WEP" << 1 << true << 3;
  // Without WEP, key length and default key end at index 0, though the test presets them to 1 and
  // 3.
  QTest::newRow("open or shared, no encryption")
      << 1 << 0 << 3 << open << openItems << "Disabled" << 0 << false << 0;
  QTest::newRow("WPA-PSK with TKIP")
      << 3 << 3 << 2 << "WPA-PSK" << QStringList{"TKIP"} << "TKIP" << 0 << false << 0;
  // AuthMode 2 is not known, so the authentication combo keeps its open-or-shared default.
  QTest::newRow("unknown authentication keeps the default")
      << 2 << 0 << 0 << open << openItems << "Disabled" << 0 << false << 0;
  // Encryption 7 leaves the encryption choice at Disabled.
  QTest::newRow("unknown encryption touches nothing")
      << 1 << 7 << 3 << open << openItems << "Disabled" << 0 << false << 0;
}

void DeviceSelectionTest::propertiesSecurityFromTheRecord() {
  QFETCH(int, authMode);
  QFETCH(int, encryption);
  QFETCH(int, defaultKey);
  QFETCH(QString, authen);
  QFETCH(QStringList, encryptionItems);
  QFETCH(QString, encryptionChoice);
  QFETCH(int, keyLength);
  QFETCH(bool, wep);
  QFETCH(int, keyChoice);
  DeviceWindows w;
  ListAndChoose(w, kApWindow);
  TFormWlanProp& prop = *w.wlanProp;
  // What an earlier device left in the window.
  prop.EditWpaKey->setText(QStringLiteral("earlier"));
  prop.cbKLeng->setCurrentIndex(1);
  prop.cbDKey->setCurrentIndex(3);
  prop.Memo1->setText(QStringLiteral("0123456789"));
  TApSettings record = ApRecord();
  record.AuthMode = static_cast<std::uint8_t>(authMode);
  record.Encryption = static_cast<std::uint8_t>(encryption);
  record.DefaultKey = static_cast<std::uint8_t>(defaultKey);

  w.Dispatch(w.SettingsReply(skAccessPoint, record));

  QCOMPARE(prop.EditSsid->text(), QStringLiteral("Caf\u00E9 Lab"));
  QCOMPARE(prop.ComboBoxChannel->currentText(), QStringLiteral("6"));
  QCOMPARE(prop.ComboBoxAuthen->currentText(), authen);
  QCOMPARE(Items(prop.ComboBoxEncryption), encryptionItems);
  QCOMPARE(prop.ComboBoxEncryption->currentText(), encryptionChoice);
  QCOMPARE(prop.cbKLeng->currentIndex(), keyLength);
  QCOMPARE(prop.CheckBoxWEP->isChecked(), wep);
  QCOMPARE(prop.cbDKey->currentIndex(), keyChoice);
  QCOMPARE(prop.Memo1->isEnabled(), wep);
  // The WPA key box is enabled only when TKIP is the encryption choice.
  QCOMPARE(prop.EditWpaKey->isEnabled(), encryptionChoice == QLatin1String("TKIP"));
  // Keys and passphrases are never shown back.
  QCOMPARE(Texts({prop.Memo1, prop.Memo2, prop.Memo3, prop.Memo4, prop.EditWpaKey, prop.edtMagic}),
           QStringList(6, QString()));
  QVERIFY(w.fakes.boxes.boxes.empty());
}

void DeviceSelectionTest::propertiesAddressFromTheRecord_data() {
  QTest::addColumn<int>("dhcp");
  QTest::addColumn<QByteArray>("gateway");
  QTest::addColumn<bool>("fixed");
  QTest::addColumn<QStringList>("gatewayBoxes");
  // Gateway bytes are stored last octet first like the record's other addresses. All zero means no
  // gateway and leaves the four boxes empty.
  const QByteArray none(4, '\0');
  const QStringList empty(4, QString());
  QTest::newRow("fixed, gateway 10.0.0.1")
      << 0 << QByteArray("\x01\x00\x00\x0A", 4) << true << QStringList{"10", "0", "0", "1"};
  QTest::newRow("fixed, gateway 192.168.1.0: a zero last octet is no empty gateway")
      << 0 << QByteArray("\x00\x01\xA8\xC0", 4) << true << QStringList{"192", "168", "1", "0"};
  QTest::newRow("fixed, no gateway") << 0 << none << true << empty;
  QTest::newRow("automatic, no gateway") << 1 << none << false << empty;
  // Only DhcpEnabled 1 selects an automatic address; 0 and 2 both give a fixed one.
  QTest::newRow("DHCP flag neither 0 nor 1 is a fixed address")
      << 2 << QByteArray("\x01\x01\xA8\xC0", 4) << true << QStringList{"192", "168", "1", "1"};
}

void DeviceSelectionTest::propertiesAddressFromTheRecord() {
  QFETCH(int, dhcp);
  QFETCH(QByteArray, gateway);
  QFETCH(bool, fixed);
  QFETCH(QStringList, gatewayBoxes);
  DeviceWindows w;
  ListAndChoose(w, kApWindow);
  TFormWlanProp& prop = *w.wlanProp;
  // The opposite of what the record says, so the loading has to set both radios.
  (fixed ? prop.RadioAutoIp : prop.RadioFixedIp)->setChecked(true);
  TApSettings record = ApRecord();
  record.DhcpEnabled = static_cast<std::uint8_t>(dhcp);
  // The row's four gateway bytes replace ApRecord's 192.168.1.1.
  std::memcpy(record.Gateway.data(), gateway.constData(), 4);

  w.Dispatch(w.SettingsReply(skAccessPoint, record));

  QCOMPARE(prop.RadioFixedIp->isChecked(), fixed);
  QCOMPARE(prop.RadioAutoIp->isChecked(), !fixed);
  QCOMPARE(Texts({prop.MemoIp_1, prop.MemoIp_2, prop.MemoIp_3, prop.MemoIp_4}),
           (QStringList{"192", "168", "1", "20"}));
  QCOMPARE(Texts({prop.MemoMask_1, prop.MemoMask_2, prop.MemoMask_3, prop.MemoMask_4}),
           (QStringList{"255", "255", "255", "0"}));
  QCOMPARE(Texts({prop.MemoGateway_1, prop.MemoGateway_2, prop.MemoGateway_3, prop.MemoGateway_4}),
           gatewayBoxes);
  // One octet box from each group, plus the gateway label, must be enabled exactly when the
  // address is fixed.
  for (const OctetEdit* box : {prop.MemoIp_1, prop.MemoMask_4, prop.MemoGateway_1})
    QCOMPARE(box->isEnabled(), fixed);
  QCOMPARE(prop.LabelGateway->isEnabled(), fixed);
  // Every octet was within its box's range.
  QVERIFY(w.fakes.boxes.boxes.empty());
}

void DeviceSelectionTest::secondCopyOfAReply_data() {
  QTest::addColumn<int>("window");
  QTest::addColumn<bool>("appliedAgain");
  QTest::addColumn<int>("expectedAfter");
  QTest::newRow("access point: dropped") << kApWindow << false << int(erNone);
  QTest::newRow("adapter: applied again") << kAdapterWindow << true << int(erStationSettings);
}

void DeviceSelectionTest::secondCopyOfAReply() {
  QFETCH(int, window);
  QFETCH(bool, appliedAgain);
  QFETCH(int, expectedAfter);
  DeviceWindows w;
  ListAndChoose(w, window);
  StatusWindow& status = StatusOf(w, window);
  // One reply object is dispatched twice, so the second is an exact copy.
  const TCommandPacket reply = ReplyFor(w, window);
  w.Dispatch(reply);
  QVERIFY(!status.LabelSsid->text().isEmpty());
  // Cleared between the two, so a second application would refill the label.
  status.LabelSsid->clear();
  w.Dispatch(reply);
  // The access point reply moved ExpectedReply to erNone, so its copy is dropped. The station
  // state stays erStationSettings, so its copy is applied again.
  QCOMPARE(!status.LabelSsid->text().isEmpty(), appliedAgain);
  QCOMPARE(int(w.main->ExpectedReply), expectedAfter);
}

void DeviceSelectionTest::notTheAwaitedReply_data() {
  QTest::addColumn<int>("window");
  QTest::addColumn<int>("byte");
  QTest::addColumn<int>("value");
  // Each row spoils one byte of an otherwise good reply; -1 as value adds 1 to the byte.
  const struct {
    const char* name;
    int byte;
    int value;
  } faults[] = {
      {"other sequence number", 4, -1}, {"other device", 13, -1}, {"wrong password status", 3, 1},
      {"failure status", 3, 2},         {"no record", 14, 0},     {"other kind", 15, 6},
  };
  // Six faults for each of the two windows give twelve rows.
  for (const int window : {kAdapterWindow, kApWindow}) {
    for (const auto& fault : faults) {
      QTest::addRow("%s: %s", window == kApWindow ? "access point" : "adapter", fault.name)
          << window << fault.byte << fault.value;
    }
  }
}

void DeviceSelectionTest::notTheAwaitedReply() {
  QFETCH(int, window);
  QFETCH(int, byte);
  QFETCH(int, value);
  DeviceWindows w;
  ListAndChoose(w, window);
  StatusWindow& status = StatusOf(w, window);
  status.LabelSsid->setText(QStringLiteral("before"));
  // Presets that any application of the spoilt reply would overwrite or enable.
  status.ButtonConfig->setEnabled(false);
  w.wlanProp->EditSsid->setText(QStringLiteral("before"));
  const TExpectedReply expected = w.main->ExpectedReply;
  TCommandPacket reply = ReplyFor(w, window);
  auto& spoilt = reply.Bytes[static_cast<std::size_t>(byte)];
  // A value of -1 adds 1 to the byte; the uint8_t cast wraps 0xFF to 0. Any other value overwrites
  // the byte.
  spoilt = static_cast<std::uint8_t>(value < 0 ? spoilt + 1 : value);

  w.Dispatch(reply);

  QCOMPARE(status.LabelSsid->text(), QStringLiteral("before"));
  QVERIFY(!status.ButtonConfig->isEnabled());
  QCOMPARE(w.wlanProp->EditSsid->text(), QStringLiteral("before"));
  // The spoilt reply neither completes nor abandons the wait.
  QCOMPARE(w.main->ExpectedReply, expected);
}

void DeviceSelectionTest::replyWithoutASelectedRow_data() {
  QTest::addColumn<int>("window");
  QTest::addColumn<QString>("ipText");
  // The access point's address comes from its record, the adapter's only from the list.
  QTest::newRow("access point") << kApWindow << "192.168.1.20";
  QTest::newRow("adapter") << kAdapterWindow << "shown before";
}

void DeviceSelectionTest::replyWithoutASelectedRow() {
  QFETCH(int, window);
  QFETCH(QString, ipText);
  DeviceWindows w;
  ListAndChoose(w, window);
  StatusWindow& status = StatusOf(w, window);
  status.LabelMacAdd->setText(QStringLiteral("shown before"));
  status.LabelIpAdd->setText(QStringLiteral("shown before"));
  // The selection is cleared after the request went out. The reply is still applied, but the MAC
  // label, and for the adapter the IP label, come only from a selected row.
  w.main->ListView1->clearSelection();

  w.Dispatch(ReplyFor(w, window));

  QCOMPARE(status.LabelMacAdd->text(), QStringLiteral("shown before"));
  QCOMPARE(status.LabelIpAdd->text(), ipText);
  QVERIFY(!status.LabelSsid->text().isEmpty());
  QVERIFY(status.ButtonConfig->isEnabled());
}

void DeviceSelectionTest::oneEventOneBox_data() {
  QTest::addColumn<int>("row");
  for (std::size_t i = 0; i < BoxingReplies().size(); ++i) {
    QTest::newRow(BoxingReplies()[i].name) << int(i);
  }
}

// The device answers each of the five copies of a request. The first answer's box is up, with
// the event loop it runs, while the other four arrive; they wait for its handler to return and
// then meet the state it left, so they are dropped.
void DeviceSelectionTest::oneEventOneBox() {
  QFETCH(int, row);
  const BoxingReply& reply = BoxingReplies()[static_cast<std::size_t>(row)];
  DeviceWindows w;
  DeviceWindows::Device ap = kAp;
  // Only the access point is listed, so it is row 0 for Choose.
  ap.regDomain = reply.regDomain;
  w.List(ap);
  w.Choose(0);
  TCommandPacket packet;
  // Rows with a spoil send a settings reply built from the altered record; the password row sends
  // the password check's answer instead.
  if (reply.spoil) {
    TApSettings record = ApRecord();
    reply.spoil(record);
    packet = w.SettingsReply(skAccessPoint, record);
  } else {
    // The protection key refuses while remember-password is ticked, so the accepted password
    // cannot be sealed.
    w.fakes.protection.protectFails = true;
    w.passwd->CheckBoxRememberPassword->setChecked(true);
    w.main->passwordAnswer = nullptr;
    w.main->SendPasswordCheck();
    packet = w.Reply(cmdCheckPassword);
  }
  // The counting registry goes in only after the request was sent, so it counts only writes made
  // while the copies are handled.
  CountingRegistry registry(*platform::services().registry);
  const platform::ScopedServices counted(testsupport::WithRegistry(registry));
  // Boxes from the setup are dropped, so only boxes opened by the copies are counted.
  w.fakes.boxes.boxes.clear();

  // The packet's raw bytes, delivered five times from the access point's own address and port
  // 9999.
  const std::vector<std::uint8_t> copy(packet.Bytes.begin(), packet.Bytes.end());
  const platform::Endpoint from{ap.address, 9999};
  testsupport::FakeUdpSocket& socket = w.fakes.socket;
  int shown = 0;
  // Each box runs the event loop for a while, as a real one does until it is answered.
  w.fakes.boxes.whileShown = [&] {
    // Only the first box delivers the other four copies. Each is waited on until the socket has
    // drained it, so all four arrive while that box's event loop runs.
    if (++shown == 1) {
      for (int i = 0; i < 4; ++i) {
        socket.Deliver(copy, from);
        QTRY_COMPARE_WITH_TIMEOUT(socket.Pending(), std::size_t{0}, 60000);
        QTest::qWait(10);
      }
    }
    // Every box keeps the event loop running another 50 ms before returning.
    QTest::qWait(50);
  };
  // The first copy; QTRY waits until its handler has shown a box.
  socket.Deliver(copy, from);
  QTRY_VERIFY(shown >= 1);
  // Whatever waited has been dispatched by now.
  QTest::qWait(100);

  // One box with the row's text; ExpectedReply ended at erNone.
  QCOMPARE(w.fakes.boxes.boxes.size(), std::size_t{1});
  QCOMPARE(w.fakes.boxes.boxes[0].text, QString::fromLatin1(reply.box));
  QCOMPARE(int(w.main->ExpectedReply), int(erNone));
  QCOMPARE(registry.writes, reply.storeWrites);
}

void DeviceSelectionTest::twinOfTheSameMacIsNotHeard_data() {
  QTest::addColumn<int>("row");
  for (std::size_t i = 0; i < TwinCases().size(); ++i) QTest::newRow(TwinCases()[i].name) << int(i);
}

// Every reply after the choice comes through the dispatch from the twin first, which must
// change nothing, then from the chosen device.
void DeviceSelectionTest::twinOfTheSameMacIsNotHeard() {
  QFETCH(int, row);
  const TwinCase& c = TwinCases()[static_cast<std::size_t>(row)];
  DeviceWindows w;
  ListAndChoose(w, c.window);
  // DeviceAddress comes from the row that was chosen.
  QCOMPARE(w.main->DeviceAddress, c.window == kApWindow ? kAp.address : kAdapter.address);
  // The request runs after the choice. ExpectedReply is read after the request, so expected holds
  // whatever the request set.
  const TCommandPacket reply = c.request(w);
  const TExpectedReply expected = w.main->ExpectedReply;

  // The twin's copy comes first: the same bytes and MAC from kTwinAddress.
  w.DispatchFrom(reply, kTwinAddress);
  QVERIFY(!c.taken(w));
  QCOMPARE(w.main->ExpectedReply, expected);

  // Then the same bytes from the chosen device's address, or from answersFrom when the row gives
  // one.
  w.DispatchFrom(reply, c.answersFrom != 0 ? c.answersFrom : w.main->DeviceAddress);
  QVERIFY(c.taken(w));
}

QTEST_MAIN(DeviceSelectionTest)
#include "device_selection_test.moc"
