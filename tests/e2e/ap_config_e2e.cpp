// Configuring an access point from the search to the end of its restart, on the real network of
// scripts/netlab: the program's own WinMain runs offscreen in "pc" with the real socket, adapter
// scan, clock, settings store and data protection, against devsim in "dev". The lone access
// point is chosen at once and its status window fills; then, as a user would, Configure with a
// password, a new SSID and channel, OK, and the wait for the device to answer again. devsim's
// log must show the set-settings record, byte for byte.
//
//   ap_config_e2e right   the device's password: the settings go out and the wait ends
//   ap_config_e2e wrong   another password: the refusal, and no settings go out

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "platform/FixedOsVersion.h"
#include "platform/IfAddrsAdapterInfo.h"
#include "platform/PosixUdpSocket.h"
#include "platform/RegFileRegistry.h"
#include "platform/Services.h"
#include "platform/SodiumDataProtection.h"
#include "platform/SteadyClock.h"
#include "tests/support/FakeHelp.h"
#include "tests/support/FakeMessageBoxes.h"
#include "tests/support/FakeSingleInstance.h"
#include "tests/support/FakeWindowFinder.h"
#include "tests/support/PrivateNetwork.h"
#include "wireless/WinMain.h"
#include "wireless/config/ApStatus.h"
#include "wireless/config/WlanProp.h"
#include "wireless/main/AddressFormat.h"
#include "wireless/main/GradProgress.h"
#include "wireless/main/Main.h"
#include "wireless/main/MessageTable.h"
#include "wireless/main/Passwd.h"

namespace {

// What devsim plays in "dev" (see tests/e2e/CMakeLists.txt).
const char* const kDevicePassword = "Lab-Pass-1";
const char* const kNewSsid = "Lab Renamed";
constexpr int kNewChannel = 3;

int failures = 0;

void Check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  if (!ok) ++failures;
}

// The record as devsim logs it: its 160 bytes in upper-case hex.
QString Hex(const TApSettings& record) {
  QByteArray bytes(sizeof record, '\0');
  std::memcpy(bytes.data(), &record, sizeof record);
  return QString::fromLatin1(bytes.toHex().toUpper());
}

QStringList DeviceLog() {
  QFile log(qEnvironmentVariable("NETLAB_DIR") + QStringLiteral("/dev.log"));
  if (!log.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A step runs once its condition holds; each gives up after its own limit.
struct Step {
  std::string what;
  std::function<bool()> ready;
  std::function<void()> act;
  qint64 limitMs;
};

}  // namespace

int main(int argc, char* argv[]) {
  // The program broadcasts to every subnet it sees: never on the machine's own network.
  if (qEnvironmentVariableIsEmpty("NETLAB_DIR") || !testsupport::InPrivateNetwork()) {
    std::puts("ap_config_e2e: runs only inside the private network of scripts/netlab");
    return 77;
  }
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode != "right" && mode != "wrong") {
    std::fputs("usage: ap_config_e2e right|wrong\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);

  const QString scratch = qEnvironmentVariable("NETLAB_DIR");
  platform::RegFileRegistry registry(scratch + QStringLiteral("/registry"));
  platform::SodiumDataProtection protection(scratch + QStringLiteral("/protection"));
  platform::PosixUdpSocket udpSocket(9999, 0xFFFFFFFFu);
  platform::IfAddrsAdapterInfo adapterInfo;
  platform::FixedOsVersion osVersion;
  platform::SteadyClock clock;
  testsupport::FakeWindowFinder windowFinder;
  testsupport::FakeSingleInstance singleInstance;
  testsupport::FakeHelp help;
  // A box would wait for a user; the fake records it for the checks instead.
  testsupport::FakeMessageBoxes boxes;
  const platform::ScopedServices installed({.registry = &registry,
                                            .udpSocket = &udpSocket,
                                            .adapterInfo = &adapterInfo,
                                            .windowFinder = &windowFinder,
                                            .singleInstance = &singleInstance,
                                            .osVersion = &osVersion,
                                            .dataProtection = &protection,
                                            .help = &help,
                                            .messageBoxes = &boxes,
                                            .clock = &clock});

  TApSettings expected{};
  const std::string password = mode == "right" ? kDevicePassword : "not-the-password";
  QElapsedTimer sinceConfigure;
  std::vector<Step> steps{
      {"the lone access point's status window shows its settings",
       [] {
         return FormApStatus != nullptr && FormApStatus->isVisible() &&
                FormApStatus->LabelSsid->text() == QStringLiteral("Lab");
       },
       [&] {
         Check(!FormMain->isVisible(), "the main window stepped aside");
         Check(FormApStatus->LabelChannel->text() == QStringLiteral("6"), "channel 6 shown");
         Check(FormApStatus->LabelMacAdd->text() == QStringLiteral("02:77:00:00:01:01"),
               "the device's MAC shown");
         Check(FormApStatus->LabelIpAdd->text() == QStringLiteral("10.77.0.2"),
               "the device's own address shown");
         Check(FormApStatus->ButtonConfig->isEnabled(), "Configure enabled");
         // What the device will be sent: its own record, with only what the user changes.
         expected = FormMain->ApSettings;
         SetFieldText(expected.Ssid, kNewSsid);
         expected.Channel = kNewChannel;
         // The password dialog is modal: answer it from the event loop it runs.
         QTimer::singleShot(300, [&] {
           Check(DlgPasswd->isVisible(), "the password dialog shows");
           DlgPasswd->MaskEditPassword->setText(QString::fromLatin1(password.c_str()));
           DlgPasswd->bbtnOk->click();
         });
         sinceConfigure.start();
         // From an event of its own, so that this step has ended when the dialog runs.
         QTimer::singleShot(0, [] { FormApStatus->ButtonConfig->click(); });
       },
       15000},
  };
  if (mode == "right") {
    steps.push_back(
        {"the properties window takes over after the password check",
         [] { return FormWlanProp != nullptr && FormWlanProp->isVisible(); },
         [&] {
           Check(boxes.boxes.empty(), "no message box");
           Check(!FormApStatus->isVisible(), "the status window closed");
           Check(FormWlanProp->windowTitle() ==
                     QStringLiteral("Wavelorn - Access Point Configuration"),
                 "the properties window's caption");
           Check(FormWlanProp->EditSsid->text() == QStringLiteral("Lab"), "the SSID loaded");
           FormWlanProp->EditSsid->setText(QString::fromLatin1(kNewSsid));
           const int channel =
               FormWlanProp->ComboBoxChannel->findText(QString::number(kNewChannel));
           Check(channel >= 0, "channel 3 offered");
           FormWlanProp->ComboBoxChannel->setCurrentIndex(channel);
           FormWlanProp->ButtonApply->click();
           Check(boxes.boxes.empty(), "OK passed every check");
           Check(!FormWlanProp->isVisible(), "the properties window closed");
           Check(FormApStatus->isVisible() && FormApStatus->TimerWaitReboot->isActive(),
                 "the restart wait runs");
         },
         5000});
    steps.push_back(
        {"the restart wait ends when the device answers again",
         [] {
           return !FormApStatus->TimerWaitReboot->isActive() &&
                  FormApStatus->LabelSsid->text() == QString::fromLatin1(kNewSsid);
         },
         [&] {
           Check(boxes.boxes.empty(), "no message box");
           Check(!FormApStatus->GradProgress1->isVisible(), "the bar is hidden");
           Check(FormApStatus->ButtonConfig->isEnabled() &&
                     FormApStatus->ButtonSearch->isEnabled(),
                 "Configure and Search Again enabled");
           Check(FormApStatus->LabelChannel->text() == QString::number(kNewChannel),
                 "the new channel shown");
           const QString set = QStringLiteral("SET 02:77:00:00:01:01 ") +
                               Hex(expected);
           int sets = 0;
           for (const QString& line : DeviceLog()) {
             if (line.startsWith(QStringLiteral("SET "))) {
               ++sets;
               Check(line == set, "the record sent, byte for byte: " + line.toStdString());
             }
           }
           Check(sets == 1, "the device stored one record, stored " + std::to_string(sets));
         },
         40000});
  } else {
    steps.push_back(
        {"the refusal after the password check",
         [&] { return !boxes.boxes.empty(); },
         [&] {
           Check(boxes.boxes.front().text == Mesg1, "Mesg1 shown");
           Check(FormApStatus->isVisible(), "the status window stays");
           Check(FormWlanProp == nullptr || !FormWlanProp->isVisible(),
                 "the properties window stays hidden");
           Check(sinceConfigure.elapsed() >= 1000, "judged after the second's wait");
           int setCommands = 0;
           for (const QString& line : DeviceLog()) {
             const QStringList fields = line.split(QLatin1Char(' '));
             // "RX <from> <length> <hex>": byte 2 of a request is its command.
             if (fields.size() == 4 && fields[0] == QStringLiteral("RX") &&
                 fields[3].mid(4, 2) == QStringLiteral("22")) {
               ++setCommands;
             }
             if (line.startsWith(QStringLiteral("SET "))) ++setCommands;
           }
           Check(setCommands == 0, "no settings went to the device");
         },
         15000});
  }

  std::size_t next = 0;
  QElapsedTimer sinceStep;
  sinceStep.start();
  QTimer poll;
  poll.setInterval(50);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (next >= steps.size() || FormMain == nullptr) return;
    Step& step = steps[next];
    const bool ready = step.ready();
    if (!ready && sinceStep.elapsed() < step.limitMs) return;
    Check(ready, step.what);
    ++next;
    sinceStep.start();
    if (ready) step.act();
    if (!ready || next >= steps.size()) {
      next = steps.size();
      FormMain->close();
      QCoreApplication::quit();
    }
  });
  poll.start();
  const int code = WinMain();
  Check(next >= steps.size(), "every step ran");
  Check(code == 0, "WinMain returned 0");
  std::printf("%d failure(s)\n", failures);
  return failures == 0 ? 0 : 1;
}
