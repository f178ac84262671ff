// The device search: discovery replies reaching the device list through the real reply thread,
// the judgement after two seconds, the result layouts, the list's handlers and the directed
// discovery to each local subnet, on fake platform services.

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>
#include <cstring>
#include <string>
#include <vector>

#include "platform/AdapterInfo.h"
#include "tests/gui/WindowLayouts.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/HeldSearch.h"
#include "tests/support/MainWindowFakes.h"
#include "tests/support/WindowSet.h"
#include "wireless/main/LanguageLayout.h"
#include "wireless/main/Splash.h"

using platform::Adapter;

namespace {

constexpr std::uint32_t kDev1 = 0x0A4D0002;  // 10.77.0.2
constexpr std::uint32_t kDev2 = 0x0A4D0003;  // 10.77.0.3

const QString kDhcpText = QStringLiteral(
    "No device was found! The network may be disconnected or did not obtain the correct IP "
    "address.\nIf your network has no DHCP server, it takes about a minute to obtain an IP "
    "address.\n\nPlease check your network settings, then try again.");
const QString kDisconnectedText = QStringLiteral(
    "No device was found because the network is disconnected.\n\nPlease connect the network, "
    "then try again.");

struct Reply {
  std::string name = "QV71g";
  TMacAddress mac{0x02, 0x77, 0x00, 0x00, 0x00, 0x01};
  std::uint8_t mode = 1;
  std::string ssid = "Lab";
  std::uint8_t regDomain = 0x10;
  std::string mask = "255.255.255.0";
};

std::vector<std::uint8_t> Datagram(const Reply& r) {
  std::vector<std::uint8_t> bytes(512, 0);
  bytes[0] = 0x0C;
  bytes[1] = 0x16;
  bytes[2] = 0x1F;
  std::uint8_t* const info = bytes.data() + kDeviceInfoOffset;
  // Bytes the table must not keep.
  std::memset(info, 0xA5, 128);
  std::memcpy(info + 128, r.ssid.data(), std::min<std::size_t>(r.ssid.size(), 32));
  std::memcpy(info + 160, r.mask.data(), std::min<std::size_t>(r.mask.size(), 32));
  std::memcpy(info + 192, r.name.data(), std::min<std::size_t>(r.name.size(), 32));
  std::memcpy(info + 224, "1.2.3", 5);
  info[240] = r.mode;
  std::memcpy(info + 241, r.mac.data(), 6);
  info[247] = r.regDomain;
  return bytes;
}

TMacAddress Mac(std::uint8_t last) { return {0x02, 0x77, 0x00, 0x00, 0x00, last}; }

QStringList RowTexts(const TFormMain& form, int row) {
  QStringList texts;
  const QTreeWidgetItem* const item = form.ListView1->topLevelItem(row);
  for (int c = 0; c < 5; ++c) texts << item->text(c);
  return texts;
}

// One wired adapter with a fixed address on 10.77.0.0/24, where the devices answer from.
platform::Adapter WiredAdapter() {
  return Adapter{"eth0", false, {{"10.77.0.1", "255.255.255.0"}}};
}

// The datagrams a test sent after the first `skip`.
std::vector<testsupport::FakeUdpSocket::Datagram> SentAfter(const testsupport::FakeUdpSocket& s,
                                                            std::size_t skip) {
  auto sent = s.Sent();
  sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(std::min(skip, sent.size())));
  return sent;
}

bool IsDiscoveryRequest(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() != 512 || bytes[0] != 0x0C || bytes[1] != 0x15 || bytes[2] != 0x1F) return false;
  return std::all_of(bytes.begin() + 3, bytes.end(), [](std::uint8_t b) { return b == 0; });
}

// A device from .9 with its own MAC; once its row is there, every datagram before it has been
// handled, because the dispatch keeps arrival order.
void DeliverSentinel(MainWindowFakes& fakes, TFormMain& form, int rowsBefore) {
  Reply sentinel;
  sentinel.mac = Mac(0xEE);
  fakes.socket.Deliver(Datagram(sentinel), {0x0A4D0009, 9999});
  QTRY_COMPARE(form.ListView1->topLevelItemCount(), rowsBefore + 1);
}

// A search shown and running, its judgement left to the test, its adapter scan finished.
void StartSearch(TFormMain& form) {
  form.show();
  testsupport::HoldSearchJudgement(form);
  QTRY_COMPARE(form.AdapterScanCount, 0);
}

}  // namespace

class DeviceSearchTest : public QObject {
  Q_OBJECT

private slots:
  void init();
  void twoDevicesFiveTimesEach();
  void nameCases_data();
  void nameCases();
  void droppedReplies_data();
  void droppedReplies();
  void capacityIs255();
  void oneDeviceConfiguredAtOnce();
  void noDevice_data();
  void noDevice();
  void foundLayoutOffsets_data();
  void foundLayoutOffsets();
  void directedDiscoveryPerSubnet();
  void lateReplyAfterJudgementAddsRow();
  void widestAddressesFitTheList();
  void networkNameShownWholeOnHover_data();
  void networkNameShownWholeOnHover();
  void keyboardSelectionAndEnter();
  void mouseAndConfigureButton();
  void doubleClickConfigures();
  void searchAgainStartsOver();
  void searchReadyBeforeRequestGoesOut();
  void theWindowWaitsOffTheScreenUnseen();
  void theJudgementWaitsForTheScan_data();
  void theJudgementWaitsForTheScan();
};

void DeviceSearchTest::init() {
  FrenchLayout = false;
  ItalianLayout = false;
}

void DeviceSearchTest::twoDevicesFiveTimesEach() {
  MainWindowFakes fakes;
  fakes.adapters.Set({WiredAdapter()});
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  form.show();
  testsupport::HoldSearchJudgement(form);
  // The search is on: the request went out five times, both buttons wait.
  const auto sent = fakes.socket.Sent();
  QCOMPARE(sent.size(), std::size_t{5});
  for (const auto& d : sent) {
    QVERIFY(IsDiscoveryRequest(d.bytes));
    QCOMPARE(d.endpoint.address, 0xFFFFFFFFu);
  }
  QCOMPARE(form.ExpectedReply, erDiscovery);
  QVERIFY(!form.bbtnSearch->isEnabled());
  QVERIFY(!form.bbtnConfig->isEnabled());
  QCOMPARE(form.y(), -1000);

  Reply ap;
  ap.mac = {0x02, 0x77, 0xab, 0x00, 0x01, 0x0f};
  ap.ssid = "Caf\xE9 Net";  // a single-byte code-page text
  Reply adapter;
  adapter.mac = Mac(2);
  adapter.mode = 0;
  adapter.ssid = "Second";
  adapter.name = "QV71g:Lab";
  for (int copy = 0; copy < 5; ++copy) {
    fakes.socket.Deliver(Datagram(ap), {kDev1, 9999});
    fakes.socket.Deliver(Datagram(adapter), {kDev2, 9999});
  }
  QTRY_COMPARE(form.DeviceCount, 2u);
  QTest::qWait(50);
  QCOMPARE(form.DeviceCount, 2u);
  QCOMPARE(form.ListView1->topLevelItemCount(), 2);
  QCOMPARE(RowTexts(form, 0), (QStringList{"QV71g", QStringLiteral("Caf\u00E9 Net"), "10.77.0.2",
                                           "02:77:AB:00:01:0F", "Access Point"}));
  QCOMPARE(RowTexts(form, 1),
           (QStringList{"QV71g", "Second", "10.77.0.3", "02:77:00:00:00:02", "Ethernet Adapter"}));
  // The table keeps bytes 128-247 of each record, never the first 128.
  const TDeviceInfo& first = form.DeviceTable[0];
  QVERIFY(std::all_of(first.Unused0.begin(), first.Unused0.end(), [](auto b) { return b == 0; }));
  QCOMPARE(FieldText(form.DeviceTable[1].MaskText), std::string("255.255.255.0"));
  QCOMPARE(form.DeviceTable[1].RegDomain, std::uint8_t{0x10});
  QCOMPARE(FieldText(form.DeviceTable[1].FirmwareText), std::string("1.2.3"));

  // Five columns with the designed headings; the address column is unseen, the MAC column
  // widened to hold any address at the network name column's cost, so the list keeps its width
  // and the device column its designed width.
  const QStringList headings{"Device", "SSID", "IP Address", "MAC Address", "Mode"};
  const int widths[5] = {71, 93, 0, 117, 95};
  for (int c = 0; c < 5; ++c) {
    QCOMPARE(form.ListView1->headerItem()->text(c), headings[c]);
    QCOMPARE(form.ListView1->columnWidth(c), widths[c]);
  }

  // The timer, started again now that both are listed, judges the search once.
  form.TimerDiscovery->start();
  QTRY_VERIFY_WITH_TIMEOUT(form.bbtnSearch->isEnabled(), 60000);
  QVERIFY(!form.TimerDiscovery->isActive());
  QVERIFY(form.isVisible());
  QVERIFY(form.ListView1->isVisible());
  QVERIFY(form.ShapeMultipleAp->isVisible());
  QVERIFY(form.bbtnConfig->isVisible());
  QVERIFY(!form.bbtnConfig->isEnabled());  // nothing chosen yet
  QVERIFY(!form.LabelNotFound->isVisible());
  QVERIFY(!form.ShapeNotFound->isVisible());
  QVERIFY(fakes.boxes.boxes.empty());
  // Brought into view, centred on the desktop.
  QCOMPARE(form.Position, poDesktopCenter);
  const QRect desktop = QGuiApplication::primaryScreen()->availableVirtualGeometry();
  QVERIFY(qAbs(form.frameGeometry().center().y() - desktop.center().y()) <= 1);
  QVERIFY(qAbs(form.frameGeometry().center().x() - desktop.center().x()) <= 1);
  QCOMPARE(form.bbtnSearch->x(), form.ListView1->x());
  QCOMPARE(form.bbtnExit->x() + form.bbtnExit->width(),
           form.ListView1->x() + form.ListView1->width());
  QCOMPARE(form.bbtnConfig->x(), 166);
  WL_VERIFY_LAYOUT(form, windowlayouts::Main());
}

void DeviceSearchTest::nameCases_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<bool>("accepted");
  QTest::newRow("model") << QByteArray("QV71g") << true;
  QTest::newRow("suffix after colon") << QByteArray("QV71g:Office") << true;
  QTest::newRow("bare colon") << QByteArray("QV71g:") << true;
  QTest::newRow("second colon") << QByteArray("QV71g:a:b") << true;
  QTest::newRow("full 32 bytes, colon") << QByteArray("QV71g:").append(26, 'x') << true;
  QTest::newRow("leading colon") << QByteArray(":QV71g") << false;
  QTest::newRow("lower case") << QByteArray("qv71g") << false;
  QTest::newRow("upper G") << QByteArray("QV71G") << false;
  QTest::newRow("extra characters") << QByteArray("QV71gX") << false;
  QTest::newRow("trailing blank") << QByteArray("QV71g ") << false;
  QTest::newRow("prefix") << QByteArray("XQV71g:a") << false;
  QTest::newRow("shorter") << QByteArray("QV71") << false;
  QTest::newRow("empty") << QByteArray("") << false;
  QTest::newRow("full 32 bytes, no colon") << QByteArray("QV71g").append(27, 'x') << false;
}

void DeviceSearchTest::nameCases() {
  QFETCH(QByteArray, name);
  QFETCH(bool, accepted);
  MainWindowFakes fakes;
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  StartSearch(form);
  Reply reply;
  reply.name = name.toStdString();
  fakes.socket.Deliver(Datagram(reply), {kDev1, 9999});
  DeliverSentinel(fakes, form, accepted ? 1 : 0);
  QCOMPARE(form.DeviceCount, accepted ? 2u : 1u);
  if (accepted) {
    QCOMPARE(form.ListView1->topLevelItem(0)->text(0), QStringLiteral("QV71g"));
    QCOMPARE(form.ListView1->topLevelItem(0)->text(3), QStringLiteral("02:77:00:00:00:01"));
    // The table keeps the name as the device sent it.
    QCOMPARE(FieldText(form.DeviceTable[0].Name), name.toStdString().substr(0, 32));
  }
}

void DeviceSearchTest::droppedReplies_data() {
  QTest::addColumn<int>("kind");
  QTest::newRow("mode 2") << 0;
  QTest::newRow("mode 255") << 1;
  QTest::newRow("known MAC from another address") << 2;
  QTest::newRow("a request, not a reply") << 3;
  QTest::newRow("failure status") << 4;
  QTest::newRow("another command") << 5;
}

void DeviceSearchTest::droppedReplies() {
  QFETCH(int, kind);
  MainWindowFakes fakes;
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  StartSearch(form);
  Reply known;
  known.ssid = "Known";
  fakes.socket.Deliver(Datagram(known), {kDev1, 9999});
  QTRY_COMPARE(form.DeviceCount, 1u);

  Reply other;
  other.mac = Mac(7);
  other.ssid = "Other";
  std::vector<std::uint8_t> bytes = Datagram(other);
  switch (kind) {
    case 0:
      bytes[kDeviceInfoOffset + 240] = 2;
      break;
    case 1:
      bytes[kDeviceInfoOffset + 240] = 255;
      break;
    case 2:
      bytes = Datagram(Reply{});
      bytes[kDeviceInfoOffset + 128] = 'Z';
      break;
    case 3:
      bytes[1] = 0x15;
      break;
    case 4:
      bytes[3] = 0x02;
      break;
    case 5:
      bytes[2] = 0x20;
      break;
    default:
      QFAIL("no such case");
  }
  fakes.socket.Deliver(bytes, {kDev2, 9999});
  DeliverSentinel(fakes, form, 1);
  QCOMPARE(form.DeviceCount, 2u);
  QCOMPARE(RowTexts(form, 0),
           (QStringList{"QV71g", "Known", "10.77.0.2", "02:77:00:00:00:01", "Access Point"}));
  QCOMPARE(form.ListView1->topLevelItem(1)->text(3), QStringLiteral("02:77:00:00:00:EE"));
}

void DeviceSearchTest::capacityIs255() {
  MainWindowFakes fakes;
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  StartSearch(form);
  for (int i = 0; i < 256; ++i) {
    Reply r;
    r.mac = {0x02,
             0x77,
             0x00,
             0x00,
             static_cast<std::uint8_t>(i >> 8),
             static_cast<std::uint8_t>(i & 0xFF)};
    fakes.socket.Deliver(Datagram(r), {kDev1, 9999});
  }
  QTRY_COMPARE(fakes.socket.Pending(), std::size_t{0});
  QTRY_COMPARE(form.DeviceCount, 255u);
  QTest::qWait(100);
  QCOMPARE(form.DeviceCount, 255u);
  QCOMPARE(form.ListView1->topLevelItemCount(), 255);
  QCOMPARE(form.ListView1->topLevelItem(254)->text(3), QStringLiteral("02:77:00:00:00:FE"));
}

void DeviceSearchTest::oneDeviceConfiguredAtOnce() {
  MainWindowFakes fakes;
  fakes.adapters.Set({WiredAdapter()});
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  StartSearch(form);
  Reply ap;
  ap.mac = {0x02, 0x77, 0x00, 0x00, 0x01, 0x01};
  ap.regDomain = 0x30;
  for (int copy = 0; copy < 5; ++copy) fakes.socket.Deliver(Datagram(ap), {kDev1, 9999});
  QTRY_COMPARE(form.DeviceCount, 1u);
  form.TimerDiscoveryTimer();
  // Chosen and configured at once: the main window steps aside without ever showing the list.
  QVERIFY(!form.isVisible());
  QCOMPARE(form.y(), -1000);
  QCOMPARE(form.Position, poDesigned);
  QCOMPARE(form.DeviceMac, ap.mac);
  QCOMPARE(form.RegulatoryDomain, std::uint8_t{0x30});
  QCOMPARE(form.ListView1->selectedItems().size(), 1);
  QVERIFY(form.bbtnConfig->isEnabled());
  QVERIFY(form.bbtnSearch->isEnabled());
  QVERIFY(!form.TimerDiscovery->isActive());
  QVERIFY(fakes.boxes.boxes.empty());
}

void DeviceSearchTest::noDevice_data() {
  QTest::addColumn<int>("adapters");
  QTest::addColumn<QString>("message");
  QTest::newRow("waiting for DHCP") << 0 << kDhcpText;
  QTest::newRow("no address, no DHCP") << 1 << kDisconnectedText;
  QTest::newRow("scan fails") << 2 << kDisconnectedText;
  QTest::newRow("has an address") << 3 << QString();
  QTest::newRow("address and DHCP") << 4 << QString();
}

void DeviceSearchTest::noDevice() {
  QFETCH(int, adapters);
  QFETCH(QString, message);
  MainWindowFakes fakes;
  switch (adapters) {
    case 0:
      fakes.adapters.Set({Adapter{"wlan0", false, {{"0.0.0.0", "0.0.0.0"}}},
                          Adapter{"eth0", true, {{"0.0.0.0", "0.0.0.0"}}}});
      break;
    case 1:
      fakes.adapters.Set({Adapter{"eth0", false, {{"0.0.0.0", "0.0.0.0"}}}});
      break;
    case 2:
      fakes.adapters.Set({Adapter{"eth0", true, {{"10.0.0.5", "255.0.0.0"}}}}, false);
      break;
    case 3:
      fakes.adapters.Set({Adapter{"eth0", false, {{"10.0.0.5", "255.0.0.0"}}}});
      break;
    case 4:
      fakes.adapters.Set({Adapter{"eth0", true, {{"10.0.0.5", "255.0.0.0"}}}});
      break;
    default:
      QFAIL("no such case");
  }
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  StartSearch(form);
  form.TimerDiscoveryTimer();
  // The not-found page, brought into view with the outer buttons under its frame's edges.
  QVERIFY(form.isVisible());
  QVERIFY(form.LabelNotFound->isVisible());
  QVERIFY(form.ShapeNotFound->isVisible());
  QVERIFY(!form.ListView1->isVisible());
  QVERIFY(!form.bbtnConfig->isVisible());
  QVERIFY(!form.ShapeMultipleAp->isVisible());
  QCOMPARE(form.bbtnSearch->x(), 41);
  QCOMPARE(form.bbtnExit->x(), 41 + 350 - 100);
  QVERIFY(form.y() != -1000);
  QVERIFY(form.bbtnSearch->isEnabled());
  WL_VERIFY_LAYOUT(form, windowlayouts::Main());
  if (message.isEmpty()) {
    QVERIFY(fakes.boxes.boxes.empty());
  } else {
    QCOMPARE(fakes.boxes.boxes.size(), std::size_t{1});
    const auto& box = fakes.boxes.boxes[0];
    QCOMPARE(box.text, message);
    QCOMPARE(box.caption, QStringLiteral("Wavelorn"));
    QCOMPARE(box.icon, platform::MsgIcon::Question);
    QCOMPARE(box.buttons, platform::MsgButtons::Ok);
    QCOMPARE(box.owner, &form);
    QVERIFY(!box.plain);
  }
}

void DeviceSearchTest::foundLayoutOffsets_data() {
  QTest::addColumn<bool>("french");
  QTest::addColumn<bool>("italian");
  QTest::addColumn<int>("dL");
  QTest::addColumn<int>("dR");
  QTest::newRow("English") << false << false << 0 << 0;
  QTest::newRow("French") << true << false << -20 << 20;
  QTest::newRow("Italian") << false << true << -12 << 18;
  QTest::newRow("both: French first") << true << true << -20 << 20;
}

void DeviceSearchTest::foundLayoutOffsets() {
  QFETCH(bool, french);
  QFETCH(bool, italian);
  QFETCH(int, dL);
  QFETCH(int, dR);
  MainWindowFakes fakes;
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  // Shown and searching, as the window is when its search is judged.
  StartSearch(form);
  FrenchLayout = french;
  ItalianLayout = italian;
  // A wider Configure button, as the language adjustment leaves it, is not moved here.
  form.bbtnConfig->setGeometry(148, 337, 136, 27);
  form.bbtnExit->resize(136, 27);
  form.ShowSearchResult(true);
  QCOMPARE(form.bbtnSearch->x(), form.ListView1->x() + dL);
  QCOMPARE(form.bbtnExit->x() + form.bbtnExit->width(),
           form.ListView1->x() + form.ListView1->width() + dR);
  QCOMPARE(form.bbtnConfig->geometry(), QRect(148, 337, 136, 27));
  // English widens no button; a language that does spreads the row so that its buttons stay
  // clear of each other.
  if (french || italian) WL_VERIFY_LAYOUT(form, windowlayouts::Main());
  // The not-found layout knows no language offsets.
  form.ShowSearchResult(false);
  QCOMPARE(form.bbtnSearch->x(), 41);
  QCOMPARE(form.bbtnExit->x() + form.bbtnExit->width(), 41 + 350);
  WL_VERIFY_LAYOUT(form, windowlayouts::Main());
}

void DeviceSearchTest::directedDiscoveryPerSubnet() {
  MainWindowFakes fakes;
  fakes.adapters.Set({
      WiredAdapter(),
      Adapter{"wlan0", true, {{"0.0.0.0", "0.0.0.0"}}},
      Adapter{"eth1", false, {{"10.77.0.9", "255.255.255.0"}, {"192.168.5.7", "255.255.0.0"}}},
  });
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  // Not a search: whatever request is awaited keeps being awaited.
  form.ExpectedReply = erStationSettings;
  form.CommandBuffer.Bytes.fill(0x5A);
  const auto before = fakes.socket.Sent().size();
  form.StartAdapterScan();
  QTRY_COMPARE(form.AdapterScanCount, 0);
  const auto sent = SentAfter(fakes.socket, before);
  QCOMPARE(sent.size(), std::size_t{10});
  for (std::size_t i = 0; i < sent.size(); ++i) {
    QVERIFY(IsDiscoveryRequest(sent[i].bytes));
    QCOMPARE(sent[i].endpoint.address, i < 5 ? 0x0A4D00FFu : 0xC0A8FFFFu);
    QCOMPARE(sent[i].endpoint.port, std::uint16_t{9999});
  }
  QCOMPARE(form.ExpectedReply, erStationSettings);
  QVERIFY(std::all_of(form.CommandBuffer.Bytes.begin(), form.CommandBuffer.Bytes.end(),
                      [](std::uint8_t b) { return b == 0x5A; }));

  // Only an adapter at 0.0.0.0: no directed discovery at all.
  fakes.adapters.Set({Adapter{"eth0", true, {{"0.0.0.0", "0.0.0.0"}}}});
  const auto again = fakes.socket.Sent().size();
  form.StartAdapterScan();
  QTRY_COMPARE(form.AdapterScanCount, 0);
  QCOMPARE(fakes.socket.Sent().size(), again);
}

void DeviceSearchTest::lateReplyAfterJudgementAddsRow() {
  MainWindowFakes fakes;
  fakes.adapters.Set({WiredAdapter()});
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  StartSearch(form);
  form.TimerDiscoveryTimer();
  QVERIFY(form.LabelNotFound->isVisible());
  QCOMPARE(form.ExpectedReply, erDiscovery);
  fakes.socket.Deliver(Datagram(Reply{}), {kDev1, 9999});
  QTRY_COMPARE(form.ListView1->topLevelItemCount(), 1);
  QCOMPARE(form.DeviceCount, 1u);
  QCOMPARE(form.ListView1->topLevelItem(0)->text(2), QStringLiteral("10.77.0.2"));
  // The row goes into the hidden list; the not-found page stays as it was.
  WL_VERIFY_LAYOUT(form, windowlayouts::Main());
}

// Hex letters are wider than digits, C and D the widest of all; a list of such addresses in both
// modes is what the columns must hold.
void DeviceSearchTest::widestAddressesFitTheList() {
  MainWindowFakes fakes;
  fakes.adapters.Set({WiredAdapter()});
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  StartSearch(form);
  Reply ap;
  ap.mac = {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0x01};
  Reply adapter;
  adapter.mac = {0xDD, 0xCC, 0xDD, 0xCC, 0xDD, 0xCC};
  adapter.mode = 0;
  fakes.socket.Deliver(Datagram(ap), {kDev1, 9999});
  fakes.socket.Deliver(Datagram(adapter), {kDev2, 9999});
  QTRY_COMPARE(form.DeviceCount, 2u);
  form.TimerDiscoveryTimer();
  QCOMPARE(form.ListView1->topLevelItem(1)->text(3), QStringLiteral("DD:CC:DD:CC:DD:CC"));
  QCOMPARE(form.ListView1->topLevelItem(1)->text(4), QStringLiteral("Ethernet Adapter"));
  WL_VERIFY_LAYOUT(form, windowlayouts::Main());
}

void DeviceSearchTest::networkNameShownWholeOnHover_data() {
  QTest::addColumn<QString>("ssid");
  QTest::addColumn<bool>("elided");
  QTest::newRow("short") << QStringLiteral("Office") << false;
  QTest::newRow("32 wide letters") << QString(32, QLatin1Char('W')) << true;
}

// A name cut with an ellipsis shows whole as the cell's tool tip; one that fits shows none.
void DeviceSearchTest::networkNameShownWholeOnHover() {
  QFETCH(QString, ssid);
  QFETCH(bool, elided);
  MainWindowFakes fakes;
  fakes.adapters.Set({WiredAdapter()});
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  StartSearch(form);
  Reply first;
  first.ssid = ssid.toStdString();
  Reply second;
  second.mac = Mac(0x02);
  fakes.socket.Deliver(Datagram(first), {kDev1, 9999});
  fakes.socket.Deliver(Datagram(second), {kDev2, 9999});
  QTRY_COMPARE(form.DeviceCount, 2u);
  form.TimerDiscoveryTimer();
  QCOMPARE(form.ListView1->topLevelItem(0)->text(1), ssid);
  QWidget* viewport = form.ListView1->viewport();
  const QPoint cell = form.ListView1->visualRect(form.ListView1->model()->index(0, 1)).center();
  QHelpEvent hover(QEvent::ToolTip, cell, viewport->mapToGlobal(cell));
  QApplication::sendEvent(viewport, &hover);
  QCOMPARE(QToolTip::text(), elided ? ssid : QString());
  QToolTip::hideText();
}

namespace {

// Two devices found and listed, nothing chosen.
void ListTwo(MainWindowFakes& fakes, TFormMain& form) {
  fakes.adapters.Set({WiredAdapter()});
  StartSearch(form);
  Reply first;
  first.regDomain = 0x21;
  Reply second;
  second.mac = Mac(2);
  second.mode = 0;
  second.regDomain = 0x42;
  fakes.socket.Deliver(Datagram(first), {kDev1, 9999});
  fakes.socket.Deliver(Datagram(second), {kDev2, 9999});
  QTRY_COMPARE(form.DeviceCount, 2u);
  form.TimerDiscoveryTimer();
  QVERIFY(form.ListView1->isVisible());
  QVERIFY(!form.bbtnConfig->isEnabled());
}

}  // namespace

void DeviceSearchTest::keyboardSelectionAndEnter() {
  MainWindowFakes fakes;
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  ListTwo(fakes, form);
  form.activateWindow();
  form.ListView1->setFocus();
  // Moving through the list with the keyboard enables Configure.
  QTest::keyClick(form.ListView1, Qt::Key_Down);
  QTest::keyClick(form.ListView1, Qt::Key_Down);
  QVERIFY(form.bbtnConfig->isEnabled());
  const QList<QTreeWidgetItem*> selected = form.ListView1->selectedItems();
  QCOMPARE(selected.size(), 1);
  const int row = form.ListView1->indexOfTopLevelItem(selected[0]);
  QVERIFY(form.isVisible());
  // Enter configures the selected device.
  QTest::keyClick(form.ListView1, Qt::Key_Return);
  QVERIFY(!form.isVisible());
  QCOMPARE(form.DeviceMac, form.DeviceTable[static_cast<std::size_t>(row)].Mac);
  QCOMPARE(form.RegulatoryDomain, row == 0 ? std::uint8_t{0x21} : std::uint8_t{0x42});
  QCOMPARE(form.ListView1->topLevelItem(row)->text(3),
           row == 0 ? QStringLiteral("02:77:00:00:00:01") : QStringLiteral("02:77:00:00:00:02"));
  QVERIFY(fakes.exitCodes.empty());
}

void DeviceSearchTest::mouseAndConfigureButton() {
  MainWindowFakes fakes;
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  ListTwo(fakes, form);
  // Configure with nothing chosen does nothing.
  form.ListView1DblClick();
  QVERIFY(form.isVisible());
  QTreeWidgetItem* const second = form.ListView1->topLevelItem(1);
  const QPoint onSecond = form.ListView1->visualItemRect(second).center();
  QTest::mouseClick(form.ListView1->viewport(), Qt::LeftButton, {}, onSecond);
  QVERIFY(second->isSelected());
  QVERIFY(form.bbtnConfig->isEnabled());
  // A selection set by code runs no handler.
  form.ListView1->clearSelection();
  QVERIFY(form.bbtnConfig->isEnabled());
  QTest::mousePress(form.ListView1->viewport(), Qt::LeftButton, {}, onSecond);
  QVERIFY(form.bbtnConfig->isEnabled());
  QTest::mouseRelease(form.ListView1->viewport(), Qt::LeftButton, {}, onSecond);
  QTest::mouseClick(form.bbtnConfig, Qt::LeftButton);
  QVERIFY(!form.isVisible());
  QCOMPARE(form.DeviceMac, Mac(2));
  QCOMPARE(form.RegulatoryDomain, std::uint8_t{0x42});
}

void DeviceSearchTest::doubleClickConfigures() {
  MainWindowFakes fakes;
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  ListTwo(fakes, form);
  QTreeWidgetItem* const first = form.ListView1->topLevelItem(0);
  const QPoint onFirst = form.ListView1->visualItemRect(first).center();
  QTest::mouseDClick(form.ListView1->viewport(), Qt::LeftButton, {}, onFirst);
  QVERIFY(!form.isVisible());
  QCOMPARE(form.DeviceMac, Mac(1));
  QCOMPARE(form.RegulatoryDomain, std::uint8_t{0x21});
}

void DeviceSearchTest::searchAgainStartsOver() {
  MainWindowFakes fakes;
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  ListTwo(fakes, form);
  const auto before = fakes.socket.Sent().size();
  const int adapterCalls = fakes.adapters.Calls();
  QTest::mouseClick(form.bbtnSearch, Qt::LeftButton);
  // Off-screen again, list and table empty, a new request and a new scan.
  QCOMPARE(form.y(), -1000);
  QCOMPARE(form.Position, poDesigned);
  QCOMPARE(form.DeviceCount, 0u);
  QCOMPARE(form.ListView1->topLevelItemCount(), 0);
  QVERIFY(!form.bbtnSearch->isEnabled());
  QVERIFY(!form.SearchAgain);
  testsupport::HoldSearchJudgement(form);
  const auto sent = SentAfter(fakes.socket, before);
  QVERIFY(sent.size() >= 5);
  for (std::size_t i = 0; i < 5; ++i) {
    QVERIFY(IsDiscoveryRequest(sent[i].bytes));
    QCOMPARE(sent[i].endpoint.address, 0xFFFFFFFFu);
  }
  QTRY_COMPARE(form.AdapterScanCount, 0);
  QCOMPARE(fakes.adapters.Calls(), adapterCalls + 1);
  // The devices answer again and are listed again.
  fakes.socket.Deliver(Datagram(Reply{}), {kDev1, 9999});
  QTRY_COMPARE(form.DeviceCount, 1u);
  // Cancel ends the program.
  QTest::mouseClick(form.bbtnExit, Qt::LeftButton);
  QVERIFY(!form.isVisible());
  QVERIFY(ReplyThreadStop.load());
  QVERIFY(!form.TimerDiscovery->isActive());
}

void DeviceSearchTest::searchReadyBeforeRequestGoesOut() {
  MainWindowFakes fakes;
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  ListTwo(fakes, form);
  TFormSplash& splash = *FormSplash;
  splash.hide();
  form.ExpectedReply = erNone;
  form.ListView1->setCurrentItem(form.ListView1->topLevelItem(0));
  form.bbtnConfig->setEnabled(true);
  // A clock that moves only when slept on: the pause after the first copy is the moment the
  // first request has just gone out.
  testsupport::FakeClock still;
  platform::services().clock = &still;
  const std::size_t before = fakes.socket.Sent().size();
  struct Seen {
    std::size_t sent = 0;
    bool splashShown = false, timerOn = false, searchOn = true, configOn = true;
    int rows = -1;
    std::uint32_t devices = 99;
    int expected = -1;
  };
  std::vector<Seen> seen;
  still.onSleep = [&](std::uint32_t) {
    seen.push_back({fakes.socket.Sent().size() - before, splash.isVisible(),
                    form.TimerDiscovery->isActive(), form.bbtnSearch->isEnabled(),
                    form.bbtnConfig->isEnabled(), form.ListView1->topLevelItemCount(),
                    form.DeviceCount, static_cast<int>(form.ExpectedReply)});
  };
  form.bbtnSearchClick();
  still.onSleep = nullptr;
  platform::services().clock = &fakes.clock;
  QVERIFY(!seen.empty());
  const Seen& first = seen.front();
  QCOMPARE(first.sent, std::size_t{1});
  QVERIFY(first.splashShown);
  QCOMPARE(splash.SplashTick, 1);
  QVERIFY(first.timerOn);
  QVERIFY(!first.searchOn);
  QVERIFY(!first.configOn);
  QCOMPARE(first.rows, 0);
  QCOMPARE(first.devices, 0u);
  QCOMPARE(first.expected, static_cast<int>(erDiscovery));
  QTRY_COMPARE(form.AdapterScanCount, 0);
}

// A window manager would pull the parked window into view: while it waits off the screens it is
// shown for the program (its showing started the search) but not mapped, until the judgement
// places it.
void DeviceSearchTest::theWindowWaitsOffTheScreenUnseen() {
  MainWindowFakes fakes;
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  const auto onScreen = [&form] {
    return form.windowHandle() != nullptr && form.windowHandle()->isVisible();
  };
  StartSearch(form);
  QVERIFY(form.isVisible());
  QCOMPARE(form.y(), -1000);
  QVERIFY(!onScreen());
  const std::size_t sent = fakes.socket.Sent().size();
  const int scans = fakes.adapters.Calls();

  // Not found: on the screen. Coming into view is no new showing: no new search, and the flag
  // that a showing clears is left alone.
  form.SearchAgain = true;
  form.TimerDiscoveryTimer();
  QCOMPARE(form.Position, poDesktopCenter);
  QVERIFY(onScreen());
  QVERIFY(form.SearchAgain);
  form.SearchAgain = false;
  QVERIFY(!form.TimerDiscovery->isActive());
  QCOMPARE(fakes.socket.Sent().size(), sent);
  QCOMPARE(fakes.adapters.Calls(), scans);

  // Search Again parks it once more, and the list of two brings it back.
  QTest::mouseClick(form.bbtnSearch, Qt::LeftButton);
  testsupport::HoldSearchJudgement(form);
  QVERIFY(form.isVisible());
  QVERIFY(!onScreen());
  QTRY_COMPARE(form.AdapterScanCount, 0);
  for (const std::uint8_t last : {1, 2}) {
    Reply device;
    device.mac = Mac(last);
    fakes.socket.Deliver(Datagram(device), {kDev1, 9999});
  }
  QTRY_COMPARE(form.DeviceCount, 2u);
  form.TimerDiscoveryTimer();
  QVERIFY(onScreen());
  QVERIFY(!form.TimerDiscovery->isActive());

  // A window shown again where it was, in view, is on the screen during its search.
  form.hide();
  form.SearchAgain = true;
  form.show();
  QVERIFY(form.TimerDiscovery->isActive());
  QVERIFY(onScreen());
  QTRY_COMPARE(form.AdapterScanCount, 0);
}

void DeviceSearchTest::theJudgementWaitsForTheScan_data() {
  QTest::addColumn<bool>("linkUp");
  QTest::addColumn<int>("scanEnds");
  QTest::addColumn<QString>("message");
  // Where the scan's end comes: 0 after a stall of the UI thread that outlasts the search's
  // interval, 1 after the interval, 2 after the one more interval the judgement waits.
  QTest::newRow("link up, stalled at the start") << true << 0 << QString();
  QTest::newRow("link up, scan after the interval") << true << 1 << QString();
  QTest::newRow("link down, scan after the interval") << false << 1 << kDisconnectedText;
  QTest::newRow("link down, scan after the wait") << false << 2 << QString();
}

// The search's time runs out before its adapter scan's result has been taken in. The judgement
// waits for it and then says what the scan saw; a scan that never came in time says nothing of
// the network.
void DeviceSearchTest::theJudgementWaitsForTheScan() {
  QFETCH(bool, linkUp);
  QFETCH(int, scanEnds);
  QFETCH(QString, message);
  MainWindowFakes fakes;
  fakes.adapters.Set({linkUp ? WiredAdapter() : Adapter{"eth0", false, {{"0.0.0.0", "0.0.0.0"}}}});
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  const auto judged = [&form] { return form.bbtnSearch->isEnabled(); };
  // A check that fails with the scan held must not leave the windows waiting for it.
  const auto released = qScopeGuard([&fakes] { fakes.adapters.Release(); });
  fakes.adapters.Hold();
  form.show();
  QVERIFY(fakes.adapters.WaitForHeldScan(20000));
  if (scanEnds == 0) {
    // Held up as by a huge language file, on a busy machine: the interval runs out meanwhile
    // and its timer fires as the stall ends, before the scan's result is in.
    QThread::sleep(3);
    QTRY_VERIFY(judged() || form.TimerDiscovery->remainingTime() > 0);
    fakes.adapters.Release();
    QTRY_VERIFY(judged());
  } else {
    form.TimerDiscoveryTimer();
    QVERIFY(!judged());
    QCOMPARE(form.y(), -1000);
    QVERIFY(form.TimerDiscovery->isActive());
    if (scanEnds == 2) {
      form.TimerDiscoveryTimer();
      QVERIFY(judged());
    }
    fakes.adapters.Release();
    QTRY_COMPARE(form.AdapterScanCount, 0);
    QTRY_VERIFY(judged());
  }
  QTest::qWait(50);
  QVERIFY(form.LabelNotFound->isVisible());
  QVERIFY(form.y() != -1000);
  QVERIFY(!form.TimerDiscovery->isActive());
  if (message.isEmpty()) {
    QVERIFY(fakes.boxes.boxes.empty());
  } else {
    QCOMPARE(fakes.boxes.boxes.size(), std::size_t{1});
    QCOMPARE(fakes.boxes.boxes[0].text, message);
  }
}

WL_GUI_TEST_MAIN(DeviceSearchTest)
#include "device_search_test.moc"
