// The "Web Configuration Utility" button of the access point's properties window: the subnet
// match against the PC's addresses, the mismatch message, the proxy check with its warning and
// exception, and the browser started on the device's pages through the shell.

#include <QLabel>
#include <QTest>

#include "tests/support/DeviceWindows.h"
#include "tests/support/GuiTestMain.h"
#include "wireless/main/MessageTable.h"

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

const QString kDeviceAddress = QStringLiteral("192.168.1.1");
const QString kBrowserPage = QStringLiteral("http://192.168.1.1");
const QString kHttp = QStringLiteral("x-scheme-handler/http");
const QString kWarning = QStringLiteral(
    "You may not connect to the selected device because of proxy settings.\n"
    "To repair this problem, add \"192.168.1.1\" to the exception list which do not need to be "
    "accessed through the proxy server. Do you want to add now?");

// The chosen access point as its settings reply left it: 192.168.1.1 / 255.255.255.0, the
// fields of the record stored last octet first.
struct WebConfiguration {
  // Declared before the two references below it, because members are built in declaration order
  // and `shell` and `proxy` bind into `w.fakes`, which must already exist.
  DeviceWindows w;
  testsupport::FakeShell& shell = w.fakes.shell;
  testsupport::FakeProxySettings& proxy = w.fakes.proxy;

  explicit WebConfiguration(std::vector<platform::Adapter> pc) {
    w.fakes.adapters.Set(std::move(pc));
    w.ShowMain();
    w.main->ApSettings.IpAddress = {1, 1, 168, 192};
    w.main->ApSettings.SubnetMask = {0, 255, 255, 255};
    // This command is the default for every test. `proxyCheck` replaces it per row to show that
    // the handler's command alone can decide whether the warning appears.
    shell.commands[kHttp] = QStringLiteral("/usr/bin/web-browser %u");
  }
  // One call is one press of the properties window's first button. Tests count the boxes and the
  // documents that each press leaves behind.
  void Press() { w.wlanProp->Button1->click(); }
  // Fills the fake proxy settings with the given server string and exception list. Tests that
  // never call this keep the proxy off, so they see no warning and no write.
  void ProxyFor(const char* server, const char* exceptions) {
    proxy.values = {1u, QString::fromLatin1(server), QString::fromLatin1(exceptions)};
  }
};

// Describes a PC with a single adapter, `eth0`, holding exactly one address and mask pair, which
// is the side the device is matched against.
std::vector<platform::Adapter> Pc(const char* address, const char* mask) {
  return {{"eth0", false, {{address, mask}}}};
}

}  // namespace

class WebConfigurationTest : public QObject {
  Q_OBJECT
private slots:
  void opensTheDevicesPagesWhenThePcSharesItsSubnet();
  void mismatchNamesTheDevicesAddressAndMask_data();
  void mismatchNamesTheDevicesAddressAndMask();
  void proxyCheck_data();
  void proxyCheck();
  void yesPutsTheAddressFirstAndTheNextPressIsQuiet();
  void refusedWriteIsReportedAndTheBrowserStillStarts();
  void aListFromTheEnvironmentIsExplainedNotOffered();
  void adaptersButtonTakesTheStatusWindowsAddressAndTheListedMask_data();
  void adaptersButtonTakesTheStatusWindowsAddressAndTheListedMask();
};

void WebConfigurationTest::opensTheDevicesPagesWhenThePcSharesItsSubnet() {
  WebConfiguration web(Pc("192.168.1.20", "255.255.255.0"));
  web.Press();
  QCOMPARE(web.shell.documents, QStringList{kBrowserPage});
  QVERIFY(web.w.fakes.boxes.boxes.empty());
  // The proxy is off: nothing to warn about, nothing written.
  QVERIFY(web.proxy.writes.isEmpty());
}

void WebConfigurationTest::mismatchNamesTheDevicesAddressAndMask_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<QString>("mask");
  QTest::addColumn<bool>("deviceUnaddressed");
  QTest::newRow("the PC's wider mask gives another network")
      << QStringLiteral("192.168.1.20") << QStringLiteral("255.255.0.0") << false;
  QTest::newRow("another subnet") << QStringLiteral("192.168.2.20")
                                  << QStringLiteral("255.255.255.0") << false;
  QTest::newRow("a PC with no address")
      << QStringLiteral("0.0.0.0") << QStringLiteral("0.0.0.0") << false;
  // Network 0.0.0.0 on both sides is no network at all.
  QTest::newRow("neither has an address")
      << QStringLiteral("0.0.0.0") << QStringLiteral("0.0.0.0") << true;
}

// The mismatch path starts nothing and shows one box quoting the device's address and mask. When
// the device record is cleared, both values read 0.0.0.0.
void WebConfigurationTest::mismatchNamesTheDevicesAddressAndMask() {
  QFETCH(QString, address);
  QFETCH(QString, mask);
  QFETCH(bool, deviceUnaddressed);
  WebConfiguration web(Pc(address.toLatin1().constData(), mask.toLatin1().constData()));
  // Clearing the record makes both networks 0.0.0.0. This row checks that equal all-zero networks
  // are still treated as a mismatch, not as a match.
  if (deviceUnaddressed) {
    web.w.main->ApSettings.IpAddress = {};
    web.w.main->ApSettings.SubnetMask = {};
  }
  const QString device = deviceUnaddressed ? QStringLiteral("0.0.0.0") : kDeviceAddress;
  const QString deviceMask =
      deviceUnaddressed ? QStringLiteral("0.0.0.0") : QStringLiteral("255.255.255.0");
  web.Press();
  QVERIFY(web.shell.NothingStarted());
  QCOMPARE(web.w.fakes.boxes.boxes.size(), std::size_t{1});
  const auto& box = web.w.fakes.boxes.boxes.front();
  QCOMPARE(box.text, Mesg4 + u'\n' + Mesg5 + QStringLiteral("\n\n") + Mesg6 + u'\n' + Mesg7 +
                         QStringLiteral(": ") + device + QStringLiteral("   ") + Mesg8 +
                         QStringLiteral(": ") + deviceMask);
  // Pins the visible labels on top of the assembled message. An edit to the message table that
  // changed those words would fail here even though the comparison above would still follow it.
  QVERIFY(box.text.endsWith(QStringLiteral("IP address: ") + device +
                            QStringLiteral("   Subnet Mask: ") + deviceMask));
  QCOMPARE(box.caption, QStringLiteral("Information"));
  QCOMPARE(box.icon, MsgIcon::Question);
  QCOMPARE(box.buttons, MsgButtons::Ok);
  // The mismatch box belongs to the main window, whereas the proxy warning below belongs to the
  // properties window.
  QCOMPARE(box.owner, static_cast<QWidget*>(web.w.main));
}

void WebConfigurationTest::proxyCheck_data() {
  QTest::addColumn<QString>("server");
  QTest::addColumn<QString>("exceptions");
  QTest::addColumn<QString>("browser");
  QTest::addColumn<bool>("warned");
  const QString browser = QStringLiteral("/usr/bin/web-browser %u");
  QTest::newRow("one server, no exceptions") << "proxy.lab:3128"
                                             << "" << browser << true;
  QTest::newRow("the device's subnet excepted") << "proxy.lab:3128"
                                                << "192.168.1.*" << browser << false;
  QTest::newRow("a host name, then the network last") << "proxy.lab:3128"
                                                      << "router.lab;192.168.*" << browser << false;
  QTest::newRow("host names only") << "proxy.lab:3128"
                                   << "router.lab;printer.lab" << browser << true;
  QTest::newRow("the device's range excepted") << "proxy.lab:3128"
                                               << "127.0.0.0/8;192.168.1.0/24" << browser << false;
  QTest::newRow("another range only") << "proxy.lab:3128"
                                      << "127.0.0.0/8;192.168.2.0/24" << browser << true;
  QTest::newRow("file transfer only") << "ftp=proxy.lab:21"
                                      << "" << browser << false;
  QTest::newRow("a server for the web") << "ftp=proxy.lab:21;http=proxy.lab:3128"
                                        << "" << browser << true;
  // This handler command differs from the default one. The row expects no warning even though the
  // same proxy and empty exception list warn under the default command.
  QTest::newRow("the browser that keeps its own proxy")
      << "proxy.lab:3128"
      << ""
      << "\"C:\\Program Files\\Netscape\\NetScape.Exe\" %1" << false;
}

void WebConfigurationTest::proxyCheck() {
  QFETCH(QString, server);
  QFETCH(QString, exceptions);
  QFETCH(QString, browser);
  QFETCH(bool, warned);
  WebConfiguration web(Pc("192.168.1.20", "255.255.255.0"));
  web.ProxyFor(server.toLatin1().constData(), exceptions.toLatin1().constData());
  web.shell.commands[kHttp] = browser;
  // Answering No means that no warned row may write. Rows without a warning never show a box, so
  // the answer goes unused there.
  web.w.fakes.boxes.Answer(MsgResult::No);
  web.Press();
  QCOMPARE(web.w.fakes.boxes.boxes.size(), std::size_t(warned ? 1 : 0));
  if (warned) {
    const auto& box = web.w.fakes.boxes.boxes.front();
    QCOMPARE(box.text, kWarning);
    QCOMPARE(box.caption, QStringLiteral("Warning"));
    QCOMPARE(box.icon, MsgIcon::Warning);
    QCOMPARE(box.buttons, MsgButtons::YesNo);
    QCOMPARE(box.owner, static_cast<QWidget*>(web.w.wlanProp));
    // After the press, the properties window holds the device address it warned about.
    QCOMPARE(web.w.wlanProp->DeviceIp, kDeviceAddress);
  }
  // No adds nothing, and the browser is started all the same.
  QVERIFY(web.proxy.writes.isEmpty());
  QCOMPARE(web.shell.documents, QStringList{kBrowserPage});
}

void WebConfigurationTest::yesPutsTheAddressFirstAndTheNextPressIsQuiet() {
  WebConfiguration web(Pc("192.168.1.20", "255.255.255.0"));
  web.ProxyFor("proxy.lab:3128", "");
  web.w.fakes.boxes.Answer(MsgResult::Yes);
  web.Press();
  QCOMPARE(web.proxy.writes, QStringList{QStringLiteral("192.168.1.1;")});
  QCOMPARE(web.shell.documents, QStringList{kBrowserPage});

  web.w.fakes.boxes.boxes.clear();
  web.proxy.values.exceptions = QStringLiteral("localhost");
  web.Press();
  QCOMPARE(web.w.fakes.boxes.boxes.size(), std::size_t{1});
  web.w.fakes.boxes.boxes.clear();
  web.w.fakes.boxes.Answer(MsgResult::Yes);
  // Yes once more: the address goes in front of what the list held.
  web.Press();
  QCOMPARE(web.proxy.writes.back(), QStringLiteral("192.168.1.1;localhost"));
  web.w.fakes.boxes.boxes.clear();
  web.Press();
  QVERIFY(web.w.fakes.boxes.boxes.empty());
  QCOMPARE(web.shell.documents.size(), 4);
}

void WebConfigurationTest::refusedWriteIsReportedAndTheBrowserStillStarts() {
  WebConfiguration web(Pc("192.168.1.20", "255.255.255.0"));
  web.ProxyFor("proxy.lab:3128", "");
  // With the write refused, the press shows two boxes: the Yes/No warning, then a plain box naming
  // `ProxyOverride`. The page is still opened afterwards.
  web.proxy.writeFails = true;
  web.w.fakes.boxes.Answer(MsgResult::Yes);
  web.Press();
  QCOMPARE(web.w.fakes.boxes.boxes.size(), std::size_t{2});
  QVERIFY(web.w.fakes.boxes.boxes[1].plain);
  QCOMPARE(web.w.fakes.boxes.boxes[1].text,
           QStringLiteral("Failed to set data for 'ProxyOverride'"));
  QCOMPARE(web.shell.documents, QStringList{kBrowserPage});
}

// The program cannot change the environment the browser starts with: the box tells the user how
// to add the address, and asks nothing.
void WebConfigurationTest::aListFromTheEnvironmentIsExplainedNotOffered() {
  WebConfiguration web(Pc("192.168.1.20", "255.255.255.0"));
  web.ProxyFor("proxy.lab:3128", "localhost");
  // A list that cannot be written turns the warning into an Ok box with advice about `no_proxy`.
  // Because nothing is written, the second press warns again, and both presses still open the
  // page.
  web.proxy.values.exceptionsWritable = false;
  for (int press = 0; press < 2; ++press) {
    web.w.fakes.boxes.boxes.clear();
    web.Press();
    QCOMPARE(web.w.fakes.boxes.boxes.size(), std::size_t{1});
    const auto& box = web.w.fakes.boxes.boxes.front();
    QCOMPARE(box.text,
             QStringLiteral("You may not connect to the selected device because of proxy "
                            "settings.\nTo repair this problem, add \"192.168.1.1\" to the "
                            "exception list which do not need to be accessed through the proxy "
                            "server.\n\nThe proxy settings come from the environment: add the "
                            "address to the variable no_proxy (entries separated by \",\"), then "
                            "start the program again."));
    QCOMPARE(box.caption, QStringLiteral("Warning"));
    QCOMPARE(box.icon, MsgIcon::Warning);
    QCOMPARE(box.buttons, MsgButtons::Ok);
  }
  QVERIFY(web.proxy.writes.isEmpty());
  QCOMPARE(web.shell.documents, QStringList({kBrowserPage, kBrowserPage}));
}

void WebConfigurationTest::adaptersButtonTakesTheStatusWindowsAddressAndTheListedMask_data() {
  QTest::addColumn<QString>("pc");
  QTest::addColumn<bool>("opened");
  QTest::newRow("the PC on the adapter's subnet") << QStringLiteral("10.77.0.1") << true;
  QTest::newRow("the PC on another subnet") << QStringLiteral("10.77.1.1") << false;
}

// The adapter's twin: the address its status window shows, the mask of its discovery record,
// and the adapter's advice line in the mismatch message. The access point's record is not used.
void WebConfigurationTest::adaptersButtonTakesTheStatusWindowsAddressAndTheListedMask() {
  QFETCH(QString, pc);
  QFETCH(bool, opened);
  WebConfiguration web(Pc(pc.toLatin1().constData(), "255.255.255.0"));
  // The access point's record is cleared so that a match could only come from the status label and
  // `DeviceMask`.
  web.w.main->ApSettings = {};
  web.w.staStatus->LabelIpAdd->setText(QStringLiteral("10.77.0.3"));
  web.w.main->DeviceMask = "255.255.255.0";
  // This presses the web button of the station configuration window, not the properties window's
  // button used by `Press`.
  web.w.staConfig->ButtonWebConfig->click();
  if (opened) {
    QCOMPARE(web.shell.documents, QStringList{QStringLiteral("http://10.77.0.3")});
    QVERIFY(web.w.fakes.boxes.boxes.empty());
  } else {
    QVERIFY(web.shell.NothingStarted());
    QCOMPARE(web.w.fakes.boxes.boxes.size(), std::size_t{1});
    // The message matches the access point's one except for its second line, which is `Mesg9` in
    // place of `Mesg5`, while the address and mask are the ones read from the status window and
    // `DeviceMask`.
    QCOMPARE(web.w.fakes.boxes.boxes.front().text,
             Mesg4 + u'\n' + Mesg9 + QStringLiteral("\n\n") + Mesg6 + u'\n' + Mesg7 +
                 QStringLiteral(": 10.77.0.3   ") + Mesg8 + QStringLiteral(": 255.255.255.0"));
  }
}

WL_GUI_TEST_MAIN(WebConfigurationTest)
#include "web_configuration_test.moc"
