// The TCP/IP dialog on the registries of an NT and a Windows 98 machine (tests/gui/fixtures),
// with fake devices, adapter probe and restart: what it lists, shows, refuses, writes and
// restarts.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <sys/stat.h>
#include <unistd.h>

#include <initializer_list>
#include <memory>
#include <optional>

#include "formkit/OctetEdit.h"
#include "platform/RegFileRegistry.h"
#include "platform/RegistryKey.h"
#include "platform/Services.h"
#include "tests/gui/WindowLayouts.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeDeviceManager.h"
#include "tests/support/FakeMessageBoxes.h"
#include "tests/support/FakeNdisProbe.h"
#include "tests/support/FakeOsVersion.h"
#include "tests/support/FakeShutdown.h"
#include "tests/support/FormDriver.h"
#include "tests/support/GuiTestMain.h"
#include "wireless/main/MessageTable.h"
#include "wireless/tcpip/AdapterRestart.h"
#include "wireless/tcpip/tcpip.h"

namespace {

using platform::MsgResult;
using platform::RegistryRoot;
using testsupport::Items;

// Each test builds a Machine, which copies the NT or 9x registry fixture into a temporary folder,
// points TMPDIR at a second one and installs fake services before it creates the dialog, so that
// the dialog reads and writes only through them. Tests show it with Shown, which also runs its
// activation handler, then drive its widgets and public handlers such as cbDeviceChange and
// bbtnOKClick. They then check registry values, the script file left in TMPDIR, the calls the
// fakes recorded and the message boxes shown. Addresses are four Memo boxes named by their first
// index: 0 address, 4 mask, 8 gateway, 12 the 9x name server, 16 preferred and 20 alternate.
const QString G1 = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString G7 = QStringLiteral("{77777777-7777-7777-7777-777777777777}");
const QString G8 = QStringLiteral("{88888888-8888-8888-8888-888888888888}");
// Per-adapter TCP/IP keys on NT end in the adapter's GUID, so kInterfaces + G1 is the first
// adapter's key.
const QString kInterfaces =
    QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\");
const QString kNetTrans1 =
    QStringLiteral("System\\CurrentControlSet\\Services\\Class\\NetTrans\\0001");
const QString kMstcp = QStringLiteral("System\\CurrentControlSet\\Services\\VxD\\MSTCP");

// Nt5 and Nt4 share the NT fixture and differ only in the version the fake reports; Win98 takes
// the 9x fixture.
enum Family { Nt5, Nt4, Win98 };

// One machine: its registry copied from a fixture, the fakes, and the dialog made on them.
struct Machine {
  // The order matters: the fixture is copied before the registry opens its folder, and the
  // services are installed before the dialog exists, so the dialog never sees the real platform.
  explicit Machine(Family family) {
    // Nt4 counts as NT here, so it gets the NT fixture and the GUID-based probe names.
    const bool nt = family != Win98;
    os.info = family == Nt5   ? platform::OsVersionInfo{2, 5, 1}
              : family == Nt4 ? platform::OsVersionInfo{2, 4, 0}
                              : platform::OsVersionInfo{1, 4, 10};
    // The registry backend takes a folder and reads HKEY_LOCAL_MACHINE.reg from it, so the fixture
    // is copied under that name and every test writes to its own copy.
    QFile::copy(QStringLiteral(WL_TCPIP_FIXTURES "/") +
                    (nt ? QStringLiteral("tcpip_nt.reg") : QStringLiteral("tcpip_9x.reg")),
                folder.filePath(QStringLiteral("HKEY_LOCAL_MACHINE.reg")));
    registry = std::make_unique<platform::RegFileRegistry>(folder.path());
    if (nt) {
      // On NT the probe opens device names built as "\\Device\\" plus the GUID; all three listed
      // GUIDs start openable, and tests remove or clear entries to hide adapters.
      for (const QString& g : {G1, G7, G8}) probe.openable.insert("\\Device\\" + g.toLatin1());
    } else {
      // On 9x the probe is asked for class key names, so only the keys 0000 and 0001 open.
      probe.openable = {"0000", "0001"};
    }
    // The second argument marks a device as enabled; aFailedRestartOffersToRestartWindows replaces
    // the first with a disabled one.
    devices.devices = {testsupport::FakeDeviceManager::Network(QStringLiteral("LKS100"), true),
                       testsupport::FakeDeviceManager::Network(QStringLiteral("LAB8"), true)};
    // TMPDIR is saved and redirected to temp so the script the dialog writes lands where Script
    // reads it.
    savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    // installed stays engaged for the life of the Machine, so every service call the dialog makes
    // goes to these members.
    installed.emplace(platform::Services{.registry = registry.get(),
                                         .osVersion = &os,
                                         .deviceManager = &devices,
                                         .shutdown = &shutdown,
                                         .messageBoxes = &boxes,
                                         .clock = &clock,
                                         .ndisProbe = &probe});
    dialog = std::make_unique<TFormTcpip>();
  }
  // The dialog goes first, while the services and fakes it uses are still alive; TMPDIR is
  // restored after it.
  ~Machine() {
    dialog.reset();
    qputenv("TMPDIR", savedTemp);
  }

  // Calling FormActivate directly loads the adapters and fields at once, without waiting for the
  // window system to activate the dialog.
  TFormTcpip& Shown() {
    dialog->show();
    dialog->FormActivate();
    return *dialog;
  }
  // OpenKey is asked not to create the key, so reading a path leaves the registry as it was.
  platform::RegistryKey Key(const QString& path) {
    platform::RegistryKey key(*registry, RegistryRoot::HKEY_LOCAL_MACHINE);
    key.OpenKey(path, false);
    return key;
  }
  QByteArray Raw(const QString& path, const QString& name) {
    // The "<missing>" marker tells an absent value apart from one whose data is empty, as in
    // Zeros(2).
    return Key(path).QueryRawData(name).value_or(QByteArray("<missing>"));
  }
  QString Text(const QString& path, const QString& name) {
    const platform::RegistryKey key = Key(path);
    // Like Raw, an absent value reads as "<missing>", so an empty string means a value that exists
    // and is empty.
    return key.ValueExists(name) ? key.ReadString(name) : QStringLiteral("<missing>");
  }
  // Reads the script from temp and splits on CRLF, so a file ending in CRLF gives a final empty
  // element; if it cannot be opened, the single element "<no script>" comes back instead.
  QStringList Script() {
    QFile file(temp.filePath(QStringLiteral("networksetting.txt")));
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("<no script>")};
    return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
  }
  // The texts of the boxes of an address, joined by ".".
  QString Address(int first) const {
    QStringList octets;
    for (int i = first; i < first + 4; ++i) octets << dialog->Memo[i]->text();
    return octets.join(QLatin1Char('.'));
  }
  // Missing parts blank their boxes: "10" fills 10, "", "", "", ".1.." fills "", 1, "", "" and an
  // empty text blanks all four, since splitting it yields one empty part.
  void SetAddress(int first, const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i)
      dialog->Memo[first + i]->setText(i < parts.size() ? parts[i] : QString());
  }
  QStringList BoxTexts() const {
    QStringList texts;
    for (const auto& box : boxes.boxes) texts << box.text;
    return texts;
  }

  // folder holds the registry file and temp stands in as TMPDIR; both are removed when the Machine
  // goes.
  QTemporaryDir folder;
  QTemporaryDir temp;
  QByteArray savedTemp;
  std::unique_ptr<platform::RegFileRegistry> registry;
  testsupport::FakeOsVersion os;
  testsupport::FakeMessageBoxes boxes;
  testsupport::FakeNdisProbe probe;
  testsupport::FakeDeviceManager devices;
  testsupport::FakeShutdown shutdown;
  testsupport::FakeClock clock;
  // Optional so the services can be installed in the constructor once the fakes they point to are
  // set up.
  std::optional<platform::ScopedServices> installed;
  // Declared last, so even without the explicit reset it would be destroyed before the fakes and
  // services above.
  std::unique_ptr<TFormTcpip> dialog;
};

QByteArray Zeros(int n) { return QByteArray(n, '\0'); }
QByteArray NoAddress260() { return QByteArray("0.0.0.0") + Zeros(253); }

}  // namespace

// Slots ending in _data supply rows to the slot of the same name, which QTest runs once per row.
class TcpipDialogTest : public QObject {
  Q_OBJECT

private slots:
  // The message texts, such as Mesg3, are set once before any dialog shows a box.
  void initTestCase() { SetDefaultMessages(); }

  void ntListsTheAdaptersBoundToTcpipThatOpen();
  void anAdapterThatDoesNotOpenIsNotListed_data();
  void anAdapterThatDoesNotOpenIsNotListed();
  void nineXListsTheCardFoundLastButNotTheDialUpAdapter();
  void aHundredAdaptersAtMost();
  void noAdapterLayout();
  void ntShowsTheChosenAdaptersSettings_data();
  void ntShowsTheChosenAdaptersSettings();
  void nineXShowsTheAdapterAndTheMachinesDns();
  void onlyAnActivationFromElsewhereReloads();
  void nineXDhcpAndAValueOfTheWrongType();
  void validationMessagesAndFocus();
  void ntDhcpOnRestartsTheAdapterWithoutAsking();
  void ntMissingMetricCountsAsAChange();
  void ntDnsOnlyChangesRestartNothing();
  void ntEmptyGatewayAndTheScriptLines();
  void theScriptGoesToTheTemporaryFolder_data();
  void theScriptGoesToTheTemporaryFolder();
  void theScriptIsNeverWrittenThroughALink_data();
  void theScriptIsNeverWrittenThroughALink();
  void nt4WritesAndNeverRestarts();
  void aFailedRestartOffersToRestartWindows_data();
  void aFailedRestartOffersToRestartWindows();
  void aFailingWriteEndsTheOkAndKeepsTheDialogOpen();
  void nineXWrites_data();
  void nineXWrites();
  void restartFindsTheFirstReadableDeviceOfTheService();
  void keys();
  void pictureLayouts_data();
  void pictureLayouts();
};

// The fixture holds more network class entries than the three listed; the existing comment names
// two that are left out.
void TcpipDialogTest::ntListsTheAdaptersBoundToTcpipThatOpen() {
  Machine m(Nt5);
  TFormTcpip& f = m.Shown();
  // The miniport has no TCP/IP parameters, 0002 no identifier.
  QCOMPARE(Items(f.cbDevice),
           QStringList({"Lakeside Ethernet", "Wireless LAN Card", "Lab adapter"}));
  QCOMPARE(f.AdapterKeys[0], G1);
  QCOMPARE(f.AdapterKeys[2], G8);
  // AdapterClassKeys runs parallel to the list: the second entry's class key is 0007.
  QCOMPARE(f.AdapterClassKeys[1], QStringLiteral("0007"));
  // Slots past the listed adapters stay empty.
  QVERIFY(f.AdapterKeys[3].isEmpty());
  // Nothing the probe opened is recorded as still open after listing, and it was reset once for
  // each of the three listed adapters.
  QVERIFY(m.probe.openAdapters.empty());
  QVERIFY(m.probe.openEvents.empty());
  QCOMPARE(m.probe.resets.size(), std::size_t{3});
  QCOMPARE(f.cbDevice->currentIndex(), 0);
  // Activation again lists them anew, not twice.
  f.FormActivate();
  QCOMPARE(f.cbDevice->count(), 3);
}

// In the first row events work but the wireless adapter's device does not open; in the second no
// adapter can be probed at all, so the list is empty.
void TcpipDialogTest::anAdapterThatDoesNotOpenIsNotListed_data() {
  QTest::addColumn<bool>("eventsWork");
  QTest::newRow("adapter does not open") << true;
  QTest::newRow("no event") << false;
}

void TcpipDialogTest::anAdapterThatDoesNotOpenIsNotListed() {
  QFETCH(bool, eventsWork);
  Machine m(Nt5);
  m.probe.eventsWork = eventsWork;
  if (eventsWork) m.probe.openable.erase("\\Device\\" + G7.toLatin1());
  TFormTcpip& f = m.Shown();
  QCOMPARE(Items(f.cbDevice),
           eventsWork ? QStringList({"Lakeside Ethernet", "Lab adapter"}) : QStringList());
  QVERIFY(m.probe.openAdapters.empty());
  QVERIFY(m.probe.openEvents.empty());
}

void TcpipDialogTest::nineXListsTheCardFoundLastButNotTheDialUpAdapter() {
  Machine m(Win98);
  TFormTcpip& f = m.Shown();
  QCOMPARE(Items(f.cbDevice), QStringList({"Lakeside LKS100"}));
  QCOMPARE(f.AdapterKeys[0], QStringLiteral("0001"));
  // The dial-up adapter is never probed; the card by the last four characters of its driver.
  QCOMPARE(m.probe.opened, std::vector<QByteArray>({"0001"}));
}

// Adds 101 adapters, each with a class entry and a Services\<GUID>\Parameters\Tcpip key, which is
// what makes it count as bound to TCP/IP.
void TcpipDialogTest::aHundredAdaptersAtMost() {
  Machine m(Nt5);
  {
    platform::RegistryKey key(*m.registry, RegistryRoot::HKEY_LOCAL_MACHINE);
    for (int i = 0; i < 101; ++i) {
      // Three-digit padding gives i = 5 the GUID {A005} and class key 1005, so the new keys sort
      // after the fixture's 0001, 0007 and 0008.
      const QString g = QStringLiteral("{A%1}").arg(i, 3, 10, QLatin1Char('0'));
      const QString k = QStringLiteral("1%1").arg(i, 3, 10, QLatin1Char('0'));
      QVERIFY(key.OpenKey(QStringLiteral("SYSTEM\\CurrentControlSet\\Control\\Class\\"
                                         "{4D36E972-E325-11CE-BFC1-08002BE10318}\\") +
                              k,
                          true));
      key.WriteString(QStringLiteral("NetCfgInstanceId"), g);
      key.WriteString(QStringLiteral("DriverDesc"), QStringLiteral("Card %1").arg(i));
      QVERIFY(key.OpenKey(QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\") + g +
                              QStringLiteral("\\Parameters\\Tcpip"),
                          true));
      m.probe.openable.insert("\\Device\\" + g.toLatin1());
    }
  }
  TFormTcpip& f = m.Shown();
  // The three of the fixture come first (0001, 0007, 0008), then 97 of the new ones.
  QCOMPARE(f.cbDevice->count(), TFormTcpip::kMaxAdapters);
  // Three from the fixture plus Card 0 to Card 96 make 100, so item 99 is Card 96 and Card 97
  // onward never appear.
  QCOMPARE(f.cbDevice->itemText(99), QStringLiteral("Card 96"));
  QVERIFY(m.probe.openAdapters.empty());
}

void TcpipDialogTest::noAdapterLayout() {
  Machine m(Nt5);
  // With no device openable, the dialog shrinks to the OK-only layout.
  m.probe.openable.clear();
  TFormTcpip& f = m.Shown();
  QVERIFY(f.bbtnOK1->isVisible());
  for (QWidget* hidden :
       std::initializer_list<QWidget*>{f.Label8, f.cbDevice, f.CheckBoxDhcp, f.GroupBox1})
    QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
  // 137 pixels with the frame the dialog was drawn with.
  QCOMPARE(f.height(), 62 + 25 + 50 - 41);
  // Return reaches the visible OK button, which closes the dialog.
  QTest::keyClick(&f, Qt::Key_Return);
  QVERIFY(!f.isVisible());
  // With adapters again, the whole dialog.
  m.probe.openable.insert("\\Device\\" + G1.toLatin1());
  // The same dialog shown again restores the full layout: bbtnOK1 hidden and height 380.
  m.Shown();
  QVERIFY(!f.bbtnOK1->isVisible());
  QVERIFY(f.GroupBox1->isVisible());
  QCOMPARE(f.height(), 380);
}

void TcpipDialogTest::ntShowsTheChosenAdaptersSettings_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<bool>("dhcp");
  QTest::addColumn<QStringList>("addresses");  // address, mask, gateway, preferred, alternate
  // Rows index into the fixture's order; "..." means all four boxes are blank.
  QTest::newRow("static, three name servers")
      << 0 << false
      << QStringList({"192.168.1.5", "255.255.255.0", "192.168.1.1", "10.0.0.1", "10.0.0.2"});
  QTest::newRow("DHCP still shows its gateway, one server")
      << 1 << true << QStringList({"...", "...", "10.1.1.254", "10.0.0.1", "..."});
  QTest::newRow("no metric, no gateway; stored text cleaned")
      << 2 << false << QStringList({"172.16.0.5", "255.255.0.0", "...", "...", "..."});
}

void TcpipDialogTest::ntShowsTheChosenAdaptersSettings() {
  QFETCH(int, row);
  QFETCH(bool, dhcp);
  QFETCH(QStringList, addresses);
  Machine m(Nt5);
  TFormTcpip& f = m.Shown();
  // From the first adapter, with two name servers, to the chosen one.
  f.cbDevice->setCurrentIndex(row);
  f.cbDeviceChange();
  QCOMPARE(f.CheckBoxDhcp->isChecked(), dhcp);
  // With DHCP on, the address boxes are disabled.
  QCOMPARE(f.Memo[0]->isEnabled(), !dhcp);
  // The gateway is at 8 and the preferred server at 16; 12 is used only on 9x.
  const int firsts[] = {0, 4, 8, 16, 20};
  for (int a = 0; a < 5; ++a) QCOMPARE(m.Address(firsts[a]), addresses[a]);
  // The search list is machine-wide, so it is the same for every row.
  QCOMPARE(f.edtSL->text(), QStringLiteral("corp.example,example.org"));
  QVERIFY(m.boxes.boxes.empty());
}

void TcpipDialogTest::nineXShowsTheAdapterAndTheMachinesDns() {
  Machine m(Win98);
  TFormTcpip& f = m.Shown();
  // 0.0.0.0 with a mask is a static address; its 0 is answered by the box's range check.
  QVERIFY(!f.CheckBoxDhcp->isChecked());
  // The one box is the range message from loading the stored 0.0.0.0.
  QCOMPARE(m.BoxTexts(), QStringList({Mesg3}));
  QCOMPARE(m.Address(0), QStringLiteral("1.0.0.0"));
  QCOMPARE(m.Address(4), QStringLiteral("255.0.0.0"));
  QCOMPARE(m.Address(8), QStringLiteral("192.168.1.1"));
  QVERIFY(f.CheckBoxDns->isChecked());
  QCOMPARE(f.edtHost->text(), QStringLiteral("pc1"));
  QCOMPARE(f.edtDomain->text(), QStringLiteral("example.org"));
  QCOMPARE(m.Address(12), QStringLiteral("10.0.0.53"));
  QCOMPARE(f.edtSL->text(), QStringLiteral("example.org"));

  // DNS off in the machine's settings: the switch goes off and its fields with it.
  m.Key(kMstcp).WriteString(QStringLiteral("EnableDNS"), QStringLiteral("0"));
  f.FormActivate();
  QVERIFY(!f.CheckBoxDns->isChecked());
  QVERIFY(!f.edtSL->isEnabled());
  QVERIFY(!f.Memo[12]->isEnabled());
  QVERIFY(f.Memo[8]->isEnabled());
}

void TcpipDialogTest::onlyAnActivationFromElsewhereReloads() {
  // The stored 0.0.0.0 brings the range message with every loading.
  Machine m(Win98);
  // Shown is not used here, so only real activations reach the handler.
  TFormTcpip& f = *m.dialog;
  f.show();
  // The QTRY macros wait for the window system, since activation arrives asynchronously.
  QTRY_COMPARE(QApplication::activeWindow(), &f);
  QCOMPARE(m.BoxTexts(), QStringList({Mesg3}));
  m.SetAddress(0, QStringLiteral("10.0.0.7"));
  f.edtHost->setText(QStringLiteral("typed"));

  // A box of the dialog's own takes the activation, and the window manager gives it back to
  // the dialog when the box closes.
  {
    QMessageBox box(QMessageBox::Warning, QString(), QStringLiteral("A box of the dialog"),
                    QMessageBox::Ok, &f);
    box.show();
    box.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &box);
    box.close();
  }
  f.activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), &f);
  QCOMPARE(m.Address(0), QStringLiteral("10.0.0.7"));
  QCOMPARE(f.edtHost->text(), QStringLiteral("typed"));
  // Still one range message, so no reload happened.
  QCOMPARE(m.BoxTexts(), QStringList({Mesg3}));

  // The list's drop-down is the dialog's too.
  f.cbDevice->showPopup();
  QTRY_VERIFY(f.cbDevice->view()->isVisible());
  f.cbDevice->hidePopup();
  f.activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), &f);
  QCOMPARE(f.edtHost->text(), QStringLiteral("typed"));

  // Away to another program and back: the program was activated, not the dialog.
  emit qApp->focusWindowChanged(nullptr);
  QEvent back(QEvent::ActivationChange);
  QApplication::sendEvent(&f, &back);
  QCOMPARE(f.edtHost->text(), QStringLiteral("typed"));
  QCOMPARE(m.BoxTexts(), QStringList({Mesg3}));

  // Back from another window of the program, the dialog reads the adapters anew.
  QWidget other;
  other.show();
  other.activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), &other);
  f.activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), &f);
  QCOMPARE(m.Address(0), QStringLiteral("1.0.0.0"));
  QCOMPARE(f.edtHost->text(), QStringLiteral("pc1"));
  QCOMPARE(m.BoxTexts(), QStringList({Mesg3, Mesg3}));

  // And so it does at every showing.
  f.edtHost->setText(QStringLiteral("typed"));
  f.close();
  f.show();
  QTRY_COMPARE(QApplication::activeWindow(), &f);
  QCOMPARE(f.edtHost->text(), QStringLiteral("pc1"));
  QCOMPARE(m.BoxTexts(), QStringList({Mesg3, Mesg3, Mesg3}));
}

void TcpipDialogTest::nineXDhcpAndAValueOfTheWrongType() {
  Machine m(Win98);
  m.Key(kNetTrans1).WriteString(QStringLiteral("IPMask"), QStringLiteral("0.0.0.0"));
  TFormTcpip& f = m.Shown();
  QVERIFY(f.CheckBoxDhcp->isChecked());
  QCOMPARE(m.Address(0), QStringLiteral("..."));
  QVERIFY(!f.Memo[0]->isEnabled());
  QVERIFY(!f.Label2->isEnabled());

  // A DWORD where a string is expected makes the next load show the data-type error box.
  m.Key(kNetTrans1).WriteInteger(QStringLiteral("IPAddress"), 1);
  f.FormActivate();
  QCOMPARE(m.boxes.boxes.back().text, QStringLiteral("Invalid data type for 'IPAddress'"));
  QCOMPARE(m.boxes.boxes.back().icon, platform::MsgIcon::Error);
}

void TcpipDialogTest::validationMessagesAndFocus() {
  Machine m(Nt5);
  TFormTcpip& f = m.Shown();
  QVERIFY(QTest::qWaitForWindowActive(&f, testsupport::kWaitMs));
  // The loopback address fails validation; focus goes back to the first box with its octet
  // selected and the dialog stays open.
  m.SetAddress(0, QStringLiteral("127.0.0.1"));
  f.bbtnOKClick();
  QCOMPARE(m.boxes.boxes.back().text, QStringLiteral("The specified IP address is not valid."));
  QCOMPARE(m.boxes.boxes.back().icon, platform::MsgIcon::Warning);
  QCOMPARE(m.boxes.boxes.back().caption, platform::kSystemCaption);
  QCOMPARE(f.focusWidget(), f.Memo[0]);
  QCOMPARE(f.Memo[0]->selectedText(), QStringLiteral("127"));
  QVERIFY(f.isVisible());

  // The gateway's zeros stay in the boxes when a later step fails.
  m.SetAddress(0, QStringLiteral("192.168.1.5"));
  m.SetAddress(8, QStringLiteral("10"));
  m.SetAddress(16, QStringLiteral(".1.."));
  f.bbtnOKClick();
  QCOMPARE(
      m.boxes.boxes.back().text,
      QStringLiteral("The preferred DNS server is incomplete. Please fill in the blank field."));
  QCOMPARE(m.Address(8), QStringLiteral("10.0.0.0"));
  QCOMPARE(f.focusWidget(), f.Memo[16]);

  // A pasted first octet: the conversion's own report, nothing written.
  m.SetAddress(16, QString());
  // A first octet that is not a number stops OK with the conversion's message, and the stored
  // IPAddress bytes are compared to show nothing was written.
  f.Memo[0]->setText(QStringLiteral("1a"));
  const QByteArray before = m.Raw(kInterfaces + G1, QStringLiteral("IPAddress"));
  f.bbtnOKClick();
  QCOMPARE(m.boxes.boxes.back().text, QStringLiteral("'1a' is not a valid integer value"));
  QCOMPARE(m.Raw(kInterfaces + G1, QStringLiteral("IPAddress")), before);
  QVERIFY(f.isVisible());
}

void TcpipDialogTest::ntDhcpOnRestartsTheAdapterWithoutAsking() {
  Machine m(Nt5);
  TFormTcpip& f = m.Shown();
  // Switching on DHCP changes the address, so OK restarts the adapter without a question box.
  f.CheckBoxDhcp->setChecked(true);
  f.bbtnOKClick();
  const QString key = kInterfaces + G1;
  QCOMPARE(m.Key(key).ReadInteger(QStringLiteral("EnableDHCP")), 1);
  QCOMPARE(m.Raw(key, QStringLiteral("IPAddress")), NoAddress260());
  QCOMPARE(m.Raw(key, QStringLiteral("SubnetMask")), NoAddress260());
  QCOMPARE(m.Key(key).GetDataType(QStringLiteral("IPAddress")),
           platform::RegDataType::REG_MULTI_SZ);
  // Disabled, a pause of a little more than 500 ms, enabled again.
  QCOMPARE(m.devices.changes.size(), std::size_t{2});
  QCOMPARE(m.devices.changes[0].device, platform::DeviceId{1});
  QCOMPARE(m.devices.changes[0].change, platform::DeviceStateChange::DICS_DISABLE);
  QCOMPARE(m.devices.changes[1].change, platform::DeviceStateChange::DICS_ENABLE);
  // The fake clock records every sleep; their sum must be just over 500 ms.
  std::uint32_t paused = 0;
  for (const std::uint32_t ms : m.clock.sleeps) paused += ms;
  QVERIFY(paused > 500 && paused < 520);
  QVERIFY(m.boxes.boxes.empty());
  QVERIFY(m.shutdown.calls.empty());
  // The fifth script line sets the adapter to DHCP, naming it by its class key 0001.
  QCOMPARE(m.Script().value(4), QStringLiteral("set address name = \"0001\" source = dhcp"));
  QVERIFY(!f.isVisible());
}

void TcpipDialogTest::ntMissingMetricCountsAsAChange() {
  Machine m(Nt5);
  TFormTcpip& f = m.Shown();
  // The third adapter has no gateway metric stored, so OK writes "1" as a multi-string and this
  // counts as a change that restarts device 2.
  f.cbDevice->setCurrentIndex(2);
  f.cbDeviceChange();
  f.bbtnOKClick();
  QCOMPARE(m.Raw(kInterfaces + G8, QStringLiteral("DefaultGatewayMetric")),
           QByteArray("1") + Zeros(2));
  QCOMPARE(m.devices.changes.size(), std::size_t{2});
  QCOMPARE(m.devices.changes[0].device, platform::DeviceId{2});
  QVERIFY(m.boxes.boxes.empty());
}

void TcpipDialogTest::ntDnsOnlyChangesRestartNothing() {
  Machine m(Nt5);
  TFormTcpip& f = m.Shown();
  // Changing only the preferred server and search list writes them but restarts no device.
  m.SetAddress(16, QStringLiteral("10.0.0.9"));
  f.edtSL->setText(QStringLiteral("lab.example"));
  f.bbtnOKClick();
  const QString key = kInterfaces + G1;
  // NameServer joins the typed preferred server with the stored alternate by a comma.
  QCOMPARE(m.Text(key, QStringLiteral("NameServer")), QStringLiteral("10.0.0.9,10.0.0.2"));
  QCOMPARE(m.Text(QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters"),
                  QStringLiteral("SearchList")),
           QStringLiteral("lab.example"));
  // The address is written as typed, without the second stored one.
  QCOMPARE(m.Raw(key, QStringLiteral("IPAddress")), QByteArray("192.168.1.5") + Zeros(2));
  QCOMPARE(m.Key(key).ReadInteger(QStringLiteral("InterfaceMetric")), 1);
  QVERIFY(m.devices.changes.empty());
  QVERIFY(m.boxes.boxes.empty());
  QVERIFY(!f.isVisible());
}

void TcpipDialogTest::ntEmptyGatewayAndTheScriptLines() {
  Machine m(Nt5);
  TFormTcpip& f = m.Shown();
  // Blanking the gateway and both servers writes an empty multi-string (two NULs) and an empty
  // NameServer.
  m.SetAddress(8, QString());
  m.SetAddress(16, QString());
  m.SetAddress(20, QString());
  f.bbtnOKClick();
  const QString key = kInterfaces + G1;
  QCOMPARE(m.Raw(key, QStringLiteral("DefaultGateway")), Zeros(2));
  QCOMPARE(m.Text(key, QStringLiteral("NameServer")), QString());
  // The script's gateway line keeps the blank gateway as "...", and the final CRLF gives the
  // trailing empty element.
  QCOMPARE(m.Script(),
           QStringList({"pushd interface", "reset all", "popd", "pushd interface ip",
                        "set address name = \"0001\" source = static addr = 192.168.1.5 mask = "
                        "255.255.255.0",
                        "set address name = \"0001\" gateway = ... gwmetric = 1", ""}));
  // The gateway changed: restarted.
  QCOMPARE(m.devices.changes.size(), std::size_t{2});
}

void TcpipDialogTest::theScriptGoesToTheTemporaryFolder_data() {
  QTest::addColumn<QString>("tmpdir");  // a folder, missing, unset or a file
  QTest::addColumn<bool>("systemFolder");
  QTest::addColumn<QString>("where");  // the folder the script is in: TMPDIR's, the system's, none
  QTest::newRow("TMPDIR a folder") << "folder" << true << "tmpdir";
  QTest::newRow("TMPDIR missing") << "missing" << true << "system";
  QTest::newRow("TMPDIR unset") << "unset" << true << "system";
  QTest::newRow("TMPDIR a file") << "file" << true << "system";
  QTest::newRow("no temporary folder at all") << "missing" << false << "none";
}

// The script goes to TMPDIR when it names a folder, otherwise to SystemTempFolder if that exists,
// otherwise nowhere, and the registry is written in every case.
void TcpipDialogTest::theScriptGoesToTheTemporaryFolder() {
  QFETCH(QString, tmpdir);
  QFETCH(bool, systemFolder);
  QFETCH(QString, where);
  Machine m(Nt5);
  TFormTcpip& f = m.Shown();
  // This folder plays the system temporary folder; the "gone" path inside it is never created.
  const QTemporaryDir system;
  const QString script = QStringLiteral("networksetting.txt");
  if (tmpdir == u"missing") {
    qputenv("TMPDIR", m.temp.filePath(QStringLiteral("gone")).toLocal8Bit());
  } else if (tmpdir == u"unset") {
    qunsetenv("TMPDIR");
  } else if (tmpdir == u"file") {
    QFile file(m.temp.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    qputenv("TMPDIR", file.fileName().toLocal8Bit());
  }
  // Set after Shown and before OK, so only the write step sees it.
  f.SystemTempFolder = systemFolder ? system.path() : system.filePath(QStringLiteral("gone"));
  // The root's script file is sampled before and after to show that no row writes to
  // /networksetting.txt; a file that does not exist compares equal both times.
  const QDateTime atRoot = QFileInfo(QLatin1Char('/') + script).lastModified();
  m.SetAddress(0, QStringLiteral("192.168.1.77"));
  f.bbtnOKClick();
  // Whatever becomes of the script, the settings are written.
  QCOMPARE(m.Raw(kInterfaces + G1, QStringLiteral("IPAddress")),
           QByteArray("192.168.1.77") + Zeros(2));
  QVERIFY(m.boxes.boxes.empty());
  QVERIFY(!f.isVisible());
  QCOMPARE(QFile::exists(m.temp.filePath(script)), where == u"tmpdir");
  QCOMPARE(QFile::exists(system.filePath(script)), where == u"system");
  QCOMPARE(QFileInfo(QLatin1Char('/') + script).lastModified(), atRoot);
}

// The temporary folder is everyone's (sticky, open to all): what another user put under the
// script's name never chooses the file the script goes to.
void TcpipDialogTest::theScriptIsNeverWrittenThroughALink_data() {
  QTest::addColumn<QString>("planted");  // what stands at the script's name before OK
  QTest::addColumn<bool>("written");     // the script took the name's place
  QTest::newRow("nothing") << "nothing" << true;
  QTest::newRow("a file of the user's own") << "own file" << true;
  QTest::newRow("a link to a file") << "link" << false;
  QTest::newRow("a dangling link") << "dangling link" << false;
  QTest::newRow("another user's file") << "other's file" << false;
}

void TcpipDialogTest::theScriptIsNeverWrittenThroughALink() {
  QFETCH(QString, planted);
  QFETCH(bool, written);
  Machine m(Nt5);
  TFormTcpip& f = m.Shown();
  // Mode 01777 gives temp the sticky, world-writable mode the comment above describes.
  QVERIFY(::chmod(QFile::encodeName(m.temp.path()).constData(), 01777) == 0);
  const QString victim = m.folder.filePath(QStringLiteral("notes.txt"));
  const QString script = m.temp.filePath(QStringLiteral("networksetting.txt"));
  const QByteArray kept("someone's notes\n");
  if (planted == u"link" || planted == u"other's file" || planted == u"own file") {
    QFile file(planted == u"link" ? victim : script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kept);
  }
  // A link row leaves the script's name pointing at victim in the registry folder; for the
  // dangling row victim was never written, so the link points at nothing.
  if (planted == u"link" || planted == u"dangling link") QVERIFY(QFile::link(victim, script));
  // Handing the file to uid 65534 needs root; without it the row is skipped.
  if (planted == u"other's file" &&
      ::chown(QFile::encodeName(script).constData(), 65534, 65534) != 0)
    QSKIP("another user's file needs root");
  f.bbtnOKClick();
  QVERIFY(!f.isVisible());
  // Through a kept link Script opens victim, whose first line is "someone's notes\n", and a
  // dangling link gives "<no script>"; either way "pushd interface" is not found, so written is
  // false.
  QCOMPARE(m.Script().value(0) == u"pushd interface", written);
  if (planted == u"link" || planted == u"dangling link") {
    QCOMPARE(QFileInfo(script).symLinkTarget(), victim);
    QCOMPARE(QFile::exists(victim), planted == u"link");
  }
  const auto contents = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  // victim's contents are unchanged, so nothing was written through the link.
  if (planted == u"link") QCOMPARE(contents(victim), kept);
  if (planted == u"other's file") {
    QCOMPARE(contents(script), kept);
    QCOMPARE(QFileInfo(script).ownerId(), 65534u);
  }
  // No file of the program's is left beside it.
  QCOMPARE(QDir(m.temp.path())
               .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
           QStringList({QStringLiteral("networksetting.txt")}));
}

void TcpipDialogTest::nt4WritesAndNeverRestarts() {
  // NT 4 writes the registry like NT 5 but never opens a device set or asks to restart.
  Machine m(Nt4);
  TFormTcpip& f = m.Shown();
  m.SetAddress(0, QStringLiteral("192.168.1.77"));
  f.bbtnOKClick();
  QCOMPARE(m.Raw(kInterfaces + G1, QStringLiteral("IPAddress")),
           QByteArray("192.168.1.77") + Zeros(2));
  QVERIFY(m.devices.changes.empty());
  QCOMPARE(m.devices.deviceSets, 0);
  QVERIFY(m.boxes.boxes.empty());
  QVERIFY(m.shutdown.calls.empty());
}

void TcpipDialogTest::aFailedRestartOffersToRestartWindows_data() {
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("privilegeAdjusts");
  QTest::addColumn<QStringList>("plainMessages");
  QTest::addColumn<std::vector<std::string>>("restart");
  using V = std::vector<std::string>;
  // With No nothing is called; with Yes the shutdown sequence runs, and a refused privilege adds a
  // plain AdjustTokenPrivileges box while the sequence still completes.
  QTest::newRow("No") << int(MsgResult::No) << true << QStringList() << V{};
  QTest::newRow("Yes") << int(MsgResult::Yes) << true << QStringList()
                       << V{"OpenProcessToken", "AdjustShutdownPrivilege", "ExitWindowsEx 6 0",
                            "CloseToken"};
  QTest::newRow("Yes, privilege refused")
      << int(MsgResult::Yes) << false << QStringList({"AdjustTokenPrivileges"})
      << V{"OpenProcessToken", "AdjustShutdownPrivilege", "ExitWindowsEx 6 0", "CloseToken"};
}

void TcpipDialogTest::aFailedRestartOffersToRestartWindows() {
  QFETCH(int, answer);
  QFETCH(bool, privilegeAdjusts);
  QFETCH(QStringList, plainMessages);
  QFETCH(std::vector<std::string>, restart);
  Machine m(Nt5);
  // Already disabled: nothing to restart.
  m.devices.devices[0] = testsupport::FakeDeviceManager::Network(QStringLiteral("LKS100"), false);
  m.shutdown.privilegeAdjusts = privilegeAdjusts;
  TFormTcpip& f = m.Shown();
  m.SetAddress(0, QStringLiteral("192.168.1.6"));
  // The fake answers the question with this row's result.
  m.boxes.Answer(MsgResult(answer));
  f.bbtnOKClick();
  QVERIFY(m.devices.changes.empty());
  QCOMPARE(m.boxes.boxes.size(), std::size_t(1 + plainMessages.size()));
  const auto& question = m.boxes.boxes.front();
  QCOMPARE(question.text,
           QStringLiteral("You must restart windows for the configuration changes "
                          "made to system to take effect. Do you want to restart now?"));
  QCOMPARE(question.caption, QStringLiteral("Information"));
  QCOMPARE(question.icon, platform::MsgIcon::Question);
  QCOMPARE(question.buttons, platform::MsgButtons::YesNo);
  for (int i = 0; i < plainMessages.size(); ++i) {
    QVERIFY(m.boxes.boxes[1 + i].plain);
    QCOMPARE(m.boxes.boxes[1 + i].text, plainMessages[i]);
  }
  QCOMPARE(m.shutdown.calls, restart);
  QVERIFY(!f.isVisible());
}

void TcpipDialogTest::aFailingWriteEndsTheOkAndKeepsTheDialogOpen() {
  Machine m(Nt5);
  TFormTcpip& f = m.Shown();
  // A key that does not exist makes the first interface write fail; OK stops with the failure box
  // and the dialog stays open.
  f.AdapterKeys[0] = QStringLiteral("{gone}");
  f.bbtnOKClick();
  QCOMPARE(m.BoxTexts(), QStringList({"Failed to set data for 'EnableDHCP'"}));
  QVERIFY(f.isVisible());
  // What the script had by then is kept.
  QCOMPARE(m.Script().size(), 5);
}

void TcpipDialogTest::nineXWrites_data() {
  QTest::addColumn<QString>("change");
  // enableDns is written before OK; empty deletes it.
  QTest::addColumn<QString>("enableDns");  // stored before OK; empty: no value
  // EnableDNS, HostName, NameServer, Domain, SearchList after OK
  QTest::addColumn<QStringList>("dns");
  QTest::addColumn<bool>("asked");
  const QString servers = QStringLiteral("10.0.0.53,10.0.0.54");
  QTest::newRow("only the host name")
      << "host"
      << "1" << QStringList({"1", "pc2", servers, "example.org", "example.org"}) << false;
  QTest::newRow("only the host name, DNS never switched on")
      << "host"
      << "" << QStringList({"<missing>", "pc2", servers, "example.org", "example.org"}) << false;
  QTest::newRow("no DNS server") << "noServer"
                                 << "1"
                                 << QStringList({"1", "pc1", "", "example.org", "example.org"})
                                 << false;
  QTest::newRow("another first DNS server")
      << "server"
      << "1" << QStringList({"1", "pc1", "10.0.0.99", "example.org", "example.org"}) << false;
  // Stored "0" differs from the checked box the dialog loaded from the fixture, so OK writes "1"
  // back.
  QTest::newRow("switched on") << "none"
                               << "0"
                               << QStringList({"1", "pc1", servers, "example.org", "example.org"})
                               << false;
  // Switching DNS off writes "0" and removes the other four values; when EnableDNS was never
  // stored, the row below leaves them all in place.
  QTest::newRow("switched off") << "dnsOff"
                                << "1"
                                << QStringList(
                                       {"0", "<missing>", "<missing>", "<missing>", "<missing>"})
                                << false;
  QTest::newRow("switched off, never on")
      << "dnsOff"
      << "" << QStringList({"<missing>", "pc1", servers, "example.org", "example.org"}) << false;
  // Only an address change asks to restart Windows; the answer Yes leads to the one shutdown call.
  QTest::newRow("address") << "address"
                           << "1"
                           << QStringList({"1", "pc1", servers, "example.org", "example.org"})
                           << true;
}

void TcpipDialogTest::nineXWrites() {
  QFETCH(QString, change);
  QFETCH(QString, enableDns);
  QFETCH(QStringList, dns);
  QFETCH(bool, asked);
  Machine m(Win98);
  TFormTcpip& f = m.Shown();
  // Drops the range message from loading so only OK's boxes are counted.
  m.boxes.boxes.clear();
  m.SetAddress(0, QStringLiteral("10.0.0.7"));
  m.SetAddress(8, QStringLiteral("192.168.1.1"));
  // As stored, so that only the row's change differs.
  m.Key(kNetTrans1).WriteString(QStringLiteral("IPAddress"), QStringLiteral("10.0.0.7"));
  m.Key(kNetTrans1).WriteString(QStringLiteral("DefaultGateway"), QStringLiteral("192.168.1.1"));
  if (enableDns.isEmpty())
    m.Key(kMstcp).DeleteValue(QStringLiteral("EnableDNS"));
  else
    m.Key(kMstcp).WriteString(QStringLiteral("EnableDNS"), enableDns);
  if (change == u"host") f.edtHost->setText(QStringLiteral("pc2"));
  if (change == u"noServer") m.SetAddress(12, QString());
  if (change == u"server") m.SetAddress(12, QStringLiteral("10.0.0.99"));
  if (change == u"dnsOff") f.CheckBoxDns->setChecked(false);
  if (change == u"address") m.SetAddress(0, QStringLiteral("10.0.0.8"));
  m.boxes.Answer(MsgResult::Yes);
  f.bbtnOKClick();
  QStringList after;
  for (const char* value : {"EnableDNS", "HostName", "NameServer", "Domain", "SearchList"})
    after << m.Text(kMstcp, QLatin1String(value));
  QCOMPARE(after, dns);
  QCOMPARE(m.boxes.boxes.size(), std::size_t(asked ? 1 : 0));
  QCOMPARE(m.shutdown.calls,
           asked ? std::vector<std::string>{"ExitWindowsEx 2 4"} : std::vector<std::string>{});
  // The mask is rewritten unchanged in every row.
  QCOMPARE(m.Text(kNetTrans1, QStringLiteral("IPMask")), QStringLiteral("255.0.0.0"));
  QVERIFY(!f.isVisible());
}

void TcpipDialogTest::restartFindsTheFirstReadableDeviceOfTheService() {
  // Calls the restart helper directly on the fake device list, without the dialog.
  Machine m(Nt5);
  using testsupport::FakeDeviceManager;
  // Unreadable status first, then two devices of the same service.
  FakeDeviceManager::Device unreadable = FakeDeviceManager::Network(QStringLiteral("LKS100"), true);
  unreadable.status.reset();
  m.devices.devices = {unreadable, FakeDeviceManager::Network(QStringLiteral("LAB8"), true),
                       FakeDeviceManager::Network(QStringLiteral("LKS100"), true),
                       FakeDeviceManager::Network(QStringLiteral("LKS100"), true)};
  // Both changes go to device id 3, which ends enabled.
  QVERIFY(tcpip::RestartAdapter(QStringLiteral("LKS100")));
  QCOMPARE(m.devices.changes.size(), std::size_t{2});
  QCOMPARE(m.devices.changes[0].device, platform::DeviceId{3});
  QCOMPARE(m.devices.changes[1].device, platform::DeviceId{3});
  QVERIFY(!tcpip::IsDeviceDisabled(m.devices, 3));
  // Names compare exactly; an empty name finds nothing.
  QVERIFY(!tcpip::RestartAdapter(QStringLiteral("lks100")));
  QVERIFY(!tcpip::RestartAdapter(QString()));
  // A device that takes the change but stays as it was has not been disabled.
  m.devices.devices[2].staysPut = true;
  QVERIFY(!tcpip::RestartAdapter(QStringLiteral("LKS100")));
  m.devices.noDeviceSet = true;
  QVERIFY(!tcpip::RestartAdapter(QStringLiteral("LAB8")));
}

void TcpipDialogTest::keys() {
  {
    Machine m(Win98);
    TFormTcpip& f = m.Shown();
    QVERIFY(QTest::qWaitForWindowActive(&f, testsupport::kWaitMs));
    // Alt+F reaches the search list and selects its whole text while DNS is on; with DNS off,
    // Alt+F, Alt+P and Alt+T leave the focus on the gateway box.
    f.Memo[8]->setFocus();
    QTest::keyClick(f.Memo[8], Qt::Key_F, Qt::AltModifier);
    QCOMPARE(f.focusWidget(), f.edtSL);
    QCOMPARE(f.edtSL->selectedText(), f.edtSL->text());
    f.CheckBoxDns->setChecked(false);
    f.Memo[8]->setFocus();
    QTest::keyClick(f.Memo[8], Qt::Key_F, Qt::AltModifier);
    QCOMPARE(f.focusWidget(), f.Memo[8]);
    QTest::keyClick(f.Memo[8], Qt::Key_P, Qt::AltModifier);
    QCOMPARE(f.focusWidget(), f.Memo[8]);
    QTest::keyClick(f.Memo[8], Qt::Key_T, Qt::AltModifier);
    QCOMPARE(f.focusWidget(), f.Memo[8]);
    // Shift+Escape still closes the dialog.
    QTest::keyClick(f.Memo[8], Qt::Key_Escape, Qt::ShiftModifier);
    QVERIFY(!f.isVisible());
  }
  Machine m(Nt5);
  TFormTcpip& f = m.Shown();
  QVERIFY(QTest::qWaitForWindowActive(&f, testsupport::kWaitMs));
  f.edtSL->setFocus();
  QTest::keyClick(f.edtSL, Qt::Key_L, Qt::AltModifier);
  QCOMPARE(f.focusWidget(), f.Memo[20]);
  QTest::keyClick(f.Memo[20], Qt::Key_I, Qt::AltModifier);
  QCOMPARE(f.focusWidget(), f.Memo[0]);
  QCOMPARE(f.Memo[0]->selectedText(), QStringLiteral("192"));
  // Enter is the OK action.
  m.SetAddress(16, QStringLiteral("10.0.0.9"));
  // Return from an address box runs OK, which writes the typed preferred server and closes.
  QTest::keyClick(f.Memo[0], Qt::Key_Return);
  QCOMPARE(m.Text(kInterfaces + G1, QStringLiteral("NameServer")),
           QStringLiteral("10.0.0.9,10.0.0.2"));
  QVERIFY(!f.isVisible());
}

void TcpipDialogTest::pictureLayouts_data() {
  QTest::addColumn<int>("family");
  QTest::addColumn<bool>("adapters");
  QTest::newRow("NT") << int(Nt5) << true;
  QTest::newRow("98") << int(Win98) << true;
  QTest::newRow("no adapter") << int(Nt5) << false;
}

// Each row is compared against windowlayouts::Tcpip() once the window is exposed: the NT and 98
// dialogs and the one without adapters.
void TcpipDialogTest::pictureLayouts() {
  QFETCH(int, family);
  QFETCH(bool, adapters);
  Machine m{Family(family)};
  if (!adapters) m.probe.openable.clear();
  TFormTcpip& f = m.Shown();
  QVERIFY(QTest::qWaitForWindowExposed(&f, testsupport::kWaitMs));
  WL_VERIFY_LAYOUT(f, windowlayouts::Tcpip());
}

// The test's main, given the test class.
WL_GUI_TEST_MAIN(TcpipDialogTest)
#include "tcpip_dialog_test.moc"
