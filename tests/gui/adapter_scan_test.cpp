// The adapter scan: its rows and flags reach the main window's hidden lists on the UI thread,
// one scan at a time, and its end always reaches AdapterScanDone.

#include <QComboBox>
#include <QThread>
#include <QtTest>

#include "platform/AdapterInfo.h"
#include "tests/support/FormDriver.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/MainWindowFakes.h"
#include "tests/support/WindowSet.h"

using platform::Adapter;
using testsupport::Items;

class AdapterScanTest : public QObject {
  Q_OBJECT

private slots:
  void rowsAndFlags_data();
  void rowsAndFlags();
  void neverTwoAtOnce();
  void runsOffTheUiThread();
};

void AdapterScanTest::rowsAndFlags_data() {
  QTest::addColumn<int>("row");
  QTest::newRow("wired and disconnected") << 0;
  QTest::newRow("waiting for DHCP") << 1;
  QTest::newRow("two addresses on one adapter") << 2;
  QTest::newRow("service fails") << 3;
  QTest::newRow("no service") << 4;
}

void AdapterScanTest::rowsAndFlags() {
  QFETCH(int, row);
  struct Case {
    std::vector<platform::Adapter> adapters;
    bool succeeds;
    QStringList descriptions, addresses, masks;
    bool anyAddress, anyDhcp;
  };
  const std::vector<Case> cases = {
      {{Adapter{"eth0", false, {{"10.0.0.5", "255.0.0.0"}}},
        Adapter{"wlan0", false, {{"0.0.0.0", "0.0.0.0"}}}},
       true,
       {"eth0", "wlan0"},
       {"10.0.0.5", "0.0.0.0"},
       {"255.0.0.0", "0.0.0.0"},
       true,
       false},
      {{Adapter{"eth0", true, {{"0.0.0.0", "0.0.0.0"}}}},
       true,
       {"eth0"},
       {"0.0.0.0"},
       {"0.0.0.0"},
       false,
       true},
      {{Adapter{"br0", true, {{"192.168.1.20", "255.255.255.0"}, {"10.1.2.3", "255.255.0.0"}}}},
       true,
       {"br0", "br0"},
       {"192.168.1.20", "10.1.2.3"},
       {"255.255.255.0", "255.255.0.0"},
       true,
       true},
      {{Adapter{"eth0", true, {{"10.0.0.5", "255.0.0.0"}}}}, false, {}, {}, {}, false, false},
      {{}, true, {}, {}, {}, false, false},
  };
  const Case& c = cases[static_cast<std::size_t>(row)];
  MainWindowFakes fakes;
  fakes.adapters.Set(c.adapters, c.succeeds);
  if (row == 4) platform::services().adapterInfo = nullptr;
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  // Left-overs of an earlier scan go when a new one starts.
  form.cbIpAddr->addItem(QStringLiteral("stale"));
  form.AnyAdapterAddress = true;
  form.StartAdapterScan();
  QCOMPARE(form.AdapterScanCount, 1);
  QCOMPARE(form.cbIpAddr->count(), 0);
  QVERIFY(!form.AnyAdapterAddress);
  QTRY_COMPARE(form.AdapterScanCount, 0);
  QCOMPARE(Items(form.cbAdapterList), c.descriptions);
  QCOMPARE(Items(form.cbIpAddr), c.addresses);
  QCOMPARE(Items(form.cbSubMask), c.masks);
  QCOMPARE(form.AnyAdapterAddress, c.anyAddress);
  QCOMPARE(form.AnyAdapterDhcp, c.anyDhcp);
  // The scan object is gone once its end has been taken.
  QTRY_VERIFY(form.findChildren<QThread*>().isEmpty());
}

void AdapterScanTest::neverTwoAtOnce() {
  MainWindowFakes fakes;
  fakes.adapters.Set({Adapter{"eth0", false, {{"10.77.0.1", "255.255.255.0"}}}});
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  fakes.adapters.Hold();
  form.StartAdapterScan();
  QVERIFY(fakes.adapters.WaitForHeldScan(60000));
  // A second start while the first runs: nothing changes, no second thread.
  form.cbIpAddr->addItem(QStringLiteral("kept"));
  form.StartAdapterScan();
  QCOMPARE(form.AdapterScanCount, 1);
  QCOMPARE(form.cbIpAddr->count(), 1);
  fakes.adapters.Release();
  QTRY_COMPARE(form.AdapterScanCount, 0);
  QCOMPARE(fakes.adapters.Calls(), 1);
  // The first scan's results are added to what the lists hold; only a start clears them.
  QCOMPARE(Items(form.cbIpAddr),
           QStringList{QStringLiteral("kept")} << QStringLiteral("10.77.0.1"));
  // Afterwards a new scan starts again.
  form.StartAdapterScan();
  QCOMPARE(form.cbIpAddr->count(), 0);
  QTRY_COMPARE(form.AdapterScanCount, 0);
  QCOMPARE(fakes.adapters.Calls(), 2);
}

void AdapterScanTest::runsOffTheUiThread() {
  MainWindowFakes fakes;
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  fakes.adapters.Hold();
  form.StartAdapterScan();
  // The UI thread goes on while the scan is held inside the service.
  QVERIFY(fakes.adapters.WaitForHeldScan(60000));
  QCOMPARE(form.AdapterScanCount, 1);
  // Closing the window mid-scan waits for the scan instead of freeing a running thread.
  fakes.adapters.Release();
}

WL_GUI_TEST_MAIN(AdapterScanTest)
#include "adapter_scan_test.moc"
