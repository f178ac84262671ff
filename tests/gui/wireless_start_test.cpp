// The program's start: the set of windows with their globals, and the single instance.

#include <QApplication>
#include <QTimer>
#include <QtTest>

#include "tests/gui/MainWindowFakes.h"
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
  return {FormMain,     dialog1,      FormLang,   FormStaConfig, FormWlanProp, FormStaStatus,
          FormApStatus, FormSplash,   FormTcpip, OKBottomDlg,   DlgPasswd};
}

}  // namespace

class WirelessStartTest : public QObject {
  Q_OBJECT

private slots:
  void formsMadeAndFreed();
  void secondStartRaisesTheFirst();
  void runningCopyEndsANewStart();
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
  QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Wavelorn"));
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

QTEST_MAIN(WirelessStartTest)
#include "wireless_start_test.moc"
