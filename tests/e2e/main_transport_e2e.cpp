// The main window's transport and adapter scan on the real network of scripts/netlab: this runs
// in "pc" (10.77.0.1), devsim in "dev" (10.77.0.2) logs what reaches it.

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QtTest>
#include <cstdlib>

#include "platform/FixedOsVersion.h"
#include "platform/IfAddrsAdapterInfo.h"
#include "platform/PosixUdpSocket.h"
#include "platform/Services.h"
#include "platform/SteadyClock.h"
#include "tests/support/FakeHelp.h"
#include "tests/support/FakeMessageBoxes.h"
#include "tests/support/FakeWindowFinder.h"
#include "tests/support/PrivateNetwork.h"
#include "tests/support/TestWaits.h"
#include "wireless/main/Main.h"
#include "wireless/main/WaitMs.h"

namespace {

constexpr std::uint32_t kDeviceAddress = 0x0A4D0002;  // 10.77.0.2
constexpr std::uint32_t kPcAddress = 0x0A4D0001;      // 10.77.0.1

// Records each discovery reply with its sender instead of handling it, so the test can count
// answers and echoes after the wait.
class WatchedFormMain final : public TFormMain {
public:
  std::vector<TReceivedDatagram> discovery;
  void HandleDiscoveryReply(const TCommandPacket& packet, const platform::Endpoint& from) override {
    discovery.push_back({packet, from});
  }
};

// Empty when NETLAB_DIR is unset, which init takes as running outside the lab.
QString NetlabDir() { return QString::fromLocal8Bit(qgetenv("NETLAB_DIR")); }

}  // namespace

class MainTransportE2E : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void discoveryGoesOutFiveTimesAndTheReplyComesBack();
  void adapterScanSeesThePcAddress();

private:
  // Real platform objects created afresh in each init; the fakes below stand in for windows, help
  // and message boxes.
  std::unique_ptr<platform::PosixUdpSocket> socket_;
  std::unique_ptr<platform::IfAddrsAdapterInfo> adapters_;
  std::unique_ptr<platform::SteadyClock> clock_;
  platform::FixedOsVersion os_;
  testsupport::FakeHelp help_;
  testsupport::FakeMessageBoxes boxes_;
  testsupport::FakeWindowFinder windows_;
  // Reset in cleanup before socket_, so the installed service set never points at a socket that is
  // already gone.
  std::unique_ptr<platform::ScopedServices> installed_;
};

void MainTransportE2E::init() {
  // Real sockets only inside the private network.
  if (NetlabDir().isEmpty() || !testsupport::InPrivateNetwork()) {
    QSKIP("runs only inside the private network of scripts/netlab");
  }
  socket_ = std::make_unique<platform::PosixUdpSocket>(9999, 0xFFFFFFFFu);
  adapters_ = std::make_unique<platform::IfAddrsAdapterInfo>();
  clock_ = std::make_unique<platform::SteadyClock>();
  installed_ =
      std::make_unique<platform::ScopedServices>(platform::Services{.udpSocket = socket_.get(),
                                                                    .adapterInfo = adapters_.get(),
                                                                    .windowFinder = &windows_,
                                                                    .osVersion = &os_,
                                                                    .help = &help_,
                                                                    .messageBoxes = &boxes_,
                                                                    .clock = clock_.get()});
  // The fixture object lives across test functions, so boxes from an earlier test are cleared
  // before the next one.
  boxes_.boxes.clear();
}

void MainTransportE2E::cleanup() {
  // The device socket is closed first, while the services and socket it was opened on still exist.
  CloseDeviceSocket();
  installed_.reset();
  socket_.reset();
}

void MainTransportE2E::discoveryGoesOutFiveTimesAndTheReplyComesBack() {
  WatchedFormMain form;
  // Building the form must raise no message box; if one appears, its text becomes the failure
  // message.
  QVERIFY2(boxes_.boxes.empty(), boxes_.boxes.empty() ? "" : qPrintable(boxes_.boxes[0].text));
  QVERIFY(form.bbtnSearch->isEnabled());

  // The request goes into the form's buffer and the form is told to expect a discovery reply
  // before the broadcast, so each answer reaches HandleDiscoveryReply.
  BuildDiscoveryRequest(form.CommandBuffer);
  form.ExpectedReply = erDiscovery;
  BroadcastCommand(form.CommandBuffer);
  // One second gives devsim time to answer all five copies counted below.
  WaitMs(1000, true);

  // The device answered each copy by unicast; every answer reached the UI thread.
  int fromDevice = 0;
  int echoes = 0;
  for (const TReceivedDatagram& d : form.discovery) {
    if (d.From.address == kDeviceAddress) {
      ++fromDevice;
      QCOMPARE(d.From.port, std::uint16_t{9999});
      TDeviceInfo info{};
      QCOMPARE(ParseDiscoveryReply(d.Packet, info), rrOk);
    } else if (d.From.address == kPcAddress) {
      // Our own broadcast, handed back by the stack: a request that no parser takes.
      ++echoes;
      // Byte 1 must equal the request's byte 1, as in the 0C 15 1F prefix below, so the echo is
      // the packet just sent.
      QCOMPARE(d.Packet.Bytes[1], 0x15);
    }
  }
  // Five copies of one request, each answered once by unicast from 10.77.0.2.
  QCOMPARE(fromDevice, 5);
  // Echoes are only printed, not compared, since their number is left to the stack.
  qInfo("own broadcasts handed back: %d", echoes);

  // What devsim saw: exactly five copies of 512 bytes, 0C 15 1F 00 00 00 00 00 then zeros.
  QFile log(NetlabDir() + QStringLiteral("/dev.log"));
  QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
  const QString expected =
      QStringLiteral("0C151F0000000000") + QString(2 * (512 - 8), QLatin1Char('0'));
  int copies = 0;
  int fromPc = 0;
  for (const QByteArray& raw : log.readAll().split('\n')) {
    const QStringList fields = QString::fromLatin1(raw).split(QLatin1Char(' '));
    // Only devsim's four-field receive lines, "RX sender size hex", are looked at.
    if (fields.size() != 4 || fields[0] != QStringLiteral("RX")) continue;
    // Lines from other senders are skipped; each one from the PC must come from port 9999 and
    // carry the full 512-byte request.
    if (!fields[1].startsWith(QStringLiteral("10.77.0.1:"))) continue;
    ++fromPc;
    QCOMPARE(fields[1], QStringLiteral("10.77.0.1:9999"));
    QCOMPARE(fields[2], QStringLiteral("512"));
    QCOMPARE(fields[3], expected);
    ++copies;
  }
  QCOMPARE(fromPc, 5);
  QCOMPARE(copies, 5);
}

void MainTransportE2E::adapterScanSeesThePcAddress() {
  TFormMain form;
  form.StartAdapterScan();
  // Waits up to 60 s for the scan counter to fall back to 0, while the event loop keeps running.
  QTRY_COMPARE_WITH_TIMEOUT(form.AdapterScanCount, 0, 60000);
  int row = -1;
  for (int i = 0; i < form.cbIpAddr->count(); ++i) {
    if (form.cbIpAddr->itemText(i) == QStringLiteral("10.77.0.1")) row = i;
  }
  QVERIFY2(row >= 0, "10.77.0.1 not among the scanned addresses");
  QCOMPARE(form.cbSubMask->itemText(row), QStringLiteral("255.255.255.0"));
  QVERIFY(!form.cbAdapterList->itemText(row).isEmpty());
  QVERIFY(form.AnyAdapterAddress);
}

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  MainTransportE2E test;
  return QTest::qExec(&test, argc, argv);
}

#include "main_transport_e2e.moc"
