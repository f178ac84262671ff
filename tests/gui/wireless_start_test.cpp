// The program's start: the set of windows with their globals, and the single instance.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

#include "platform/RegFileRegistry.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/MainWindowFakes.h"
#include "wireless/WinMain.h"
#include "wireless/WirelessForms.h"
#include "wireless/config/ApStatus.h"
#include "wireless/config/StaConfig.h"
#include "wireless/config/StaStatus.h"
#include "wireless/config/WlanProp.h"
#include "wireless/main/FactoryDialog.h"
#include "wireless/main/Lang.h"
#include "wireless/main/Passwd.h"
#include "wireless/main/Splash.h"
#include "wireless/main/aboutdlg.h"
#include "wireless/tcpip/tcpip.h"

namespace {

std::vector<const QWidget*> Globals() {
  return {FormMain,     dialog1,    FormLang,  FormStaConfig, FormWlanProp, FormStaStatus,
          FormApStatus, FormSplash, FormTcpip, OKBottomDlg,   DlgPasswd};
}

}  // namespace

class WirelessStartTest : public QObject {
  Q_OBJECT

private slots:
  void formsMadeAndFreed();
  void designTimersNeverFireEarly();
  void secondStartRaisesTheFirst();
  void runningCopyEndsANewStart();
  void anErrorWhileTheWindowsAreMadeIsShownAndEndsTheStart();
  void aDamagedSettingsStoreIsReportedOnceAtStart();
};

void WirelessStartTest::formsMadeAndFreed() {
  MainWindowFakes fakes;
  {
    WirelessForms forms;
    for (const QWidget* window : Globals()) QVERIFY(window != nullptr);
    // Each is a window of its own; only the main window's closing ends the program.
    for (const QWidget* window : Globals()) {
      QVERIFY(window->isWindow());
      QCOMPARE(window->testAttribute(Qt::WA_QuitOnClose), window == FormMain);
    }
    QCOMPARE(FormMain->objectName(), QStringLiteral("FormMain"));
  }
  for (const QWidget* window : Globals()) QCOMPARE(window, nullptr);
  // The socket closed with the windows.
  QCOMPARE(fakes.socket.CloseCalls(), 1);
  QVERIFY(fakes.socket.Woken());
}

void WirelessStartTest::designTimersNeverFireEarly() {
  MainWindowFakes fakes;
  WirelessForms forms;
  // The windows' own timers carry their design names; Qt's inner timers have none.
  QStringList named;
  for (const QWidget* window : Globals()) {
    for (const QTimer* timer : window->findChildren<QTimer*>()) {
      if (timer->objectName().isEmpty()) continue;
      named << timer->objectName();
      QVERIFY2(timer->timerType() == Qt::PreciseTimer, qPrintable(timer->objectName()));
    }
  }
  for (const char* name :
       {"TimerDiscovery", "Timer1", "TimerSiteSurvey", "TimerGetProfile", "TimerWaitReboot"})
    QVERIFY2(named.contains(QLatin1String(name)), name);
}

void WirelessStartTest::secondStartRaisesTheFirst() {
  MainWindowFakes fakes;
  bool raised = false;
  bool formsAlive = false;
  QTimer::singleShot(0, [&] {
    formsAlive = FormMain != nullptr && FormMain->isVisible();
    FormMain->showMinimized();
    // A later start finds this copy and asks it to come to the front.
    const bool found = !fakes.instance.RaiseRunningCopy(QStringLiteral("Other")) &&
                       fakes.instance.RaiseRunningCopy(QStringLiteral("Wavelorn")) &&
                       fakes.instance.RaiseFromSecondStart(QStringLiteral("Wavelorn"));
    raised = found && !FormMain->isMinimized() && FormMain->isVisible();
    FormMain->close();
  });
  QCOMPARE(WinMain(), 0);
  QVERIFY(formsAlive);
  QVERIFY(raised);
  QCOMPARE(fakes.instance.registered, QStringList{QStringLiteral("Wavelorn")});
  QCOMPARE(QApplication::applicationName(), QStringLiteral("Wavelorn"));
  // No display name of its own: on X11 it would be appended to every window's caption. One that
  // was never set follows the application's name.
  QApplication::setApplicationName(QStringLiteral("probe"));
  QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("probe"));
  QCOMPARE(FormMain, nullptr);
}

void WirelessStartTest::runningCopyEndsANewStart() {
  MainWindowFakes fakes;
  fakes.instance.running = {QStringLiteral("Wavelorn")};
  QCOMPARE(WinMain(), 0);
  QCOMPARE(fakes.instance.raiseRequests, QStringList{QStringLiteral("Wavelorn")});
  // No window was made, no socket opened.
  QCOMPARE(fakes.socket.StartupCalls(), 0);
  QVERIFY(fakes.instance.registered.isEmpty());
  QCOMPARE(FormMain, nullptr);
}

void WirelessStartTest::anErrorWhileTheWindowsAreMadeIsShownAndEndsTheStart() {
  MainWindowFakes fakes;
  // Windows 95 is refused while the main window is made; here the end of the process is an
  // exception instead, which is what any failing creation looks like to the start.
  fakes.os.info = {1, 4, 0};
  ExitProgram = [](int) { throw std::runtime_error("window creation failed"); };
  QCOMPARE(WinMain(), 0);
  QCOMPARE(fakes.boxes.boxes.size(), std::size_t{2});
  const auto& error = fakes.boxes.boxes[1];
  QCOMPARE(error.text, QStringLiteral("window creation failed"));
  QCOMPARE(error.caption, QStringLiteral("Wavelorn"));
  QCOMPARE(error.icon, platform::MsgIcon::Error);
  QCOMPARE(error.buttons, platform::MsgButtons::Ok);
  for (const QWidget* window : Globals()) QCOMPARE(window, nullptr);
  QVERIFY(fakes.instance.registered.isEmpty());
}

void WirelessStartTest::aDamagedSettingsStoreIsReportedOnceAtStart() {
  QTemporaryDir folder;
  QFile damaged(folder.filePath(QStringLiteral("HKEY_CURRENT_USER.reg")));
  QVERIFY(damaged.open(QIODevice::WriteOnly));
  damaged.write(
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n"
      "\"Count\"=dword:not-a-number\r\n");
  damaged.close();
  platform::RegFileRegistry registry(folder.path());
  QVERIFY(!registry.LoadWarning().isEmpty());

  MainWindowFakes fakes;
  platform::services().registry = &registry;
  // A second start only raises the running copy: it has nothing to report.
  fakes.instance.running = {QStringLiteral("Wavelorn")};
  QCOMPARE(WinMain(), 0);
  QVERIFY(fakes.boxes.boxes.empty());

  fakes.instance.running.clear();
  QTimer::singleShot(0, [] { FormMain->close(); });
  QCOMPARE(WinMain(), 0);
  QVERIFY(!fakes.boxes.boxes.empty());
  const auto& report = fakes.boxes.boxes.front();
  QVERIFY(report.plain);
  QCOMPARE(report.text, registry.LoadWarning());
  QCOMPARE(std::count_if(fakes.boxes.boxes.begin(), fakes.boxes.boxes.end(),
                         [&](const auto& box) { return box.text == registry.LoadWarning(); }),
           1);
}

WL_GUI_TEST_MAIN(WirelessStartTest)
#include "wireless_start_test.moc"
