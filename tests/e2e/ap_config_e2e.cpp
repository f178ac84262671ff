// Configuring an access point from the search to the end of its restart, on the real network of
// scripts/netlab: the program's own WinMain runs offscreen in "pc" with the real socket, adapter
// scan, clock, settings store and data protection, against devsim in "dev". The lone access
// point is chosen at once and its status window fills; then, as a user would, Configure with a
// password, a new SSID and channel, OK, and the wait for the device to answer again. devsim's
// log must show the set-settings record, byte for byte.
//
//   ap_config_e2e right   the device's password: the settings go out and the wait ends
//   ap_config_e2e wrong   another password: the refusal, and no settings go out
//   ap_config_e2e web     the properties window's web configuration: the desktop's default
//                         browser, a recording stand-in, is started on the device's pages

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <string>

#include "formkit/GradProgress.h"
#include "tests/e2e/ProgramRun.h"
#include "wireless/config/ApStatus.h"
#include "wireless/config/WlanProp.h"
#include "wireless/main/MessageTable.h"
#include "wireless/main/Passwd.h"

using e2e::Check;
using e2e::DeviceLog;
using e2e::Hex;
using e2e::Step;

namespace {

// What devsim plays in "dev" (see tests/e2e/CMakeLists.txt).
const char* const kDevicePassword = "Lab-Pass-1";
const char* const kNewSsid = "Lab Renamed";
constexpr int kNewChannel = 3;

// The desktop's default web browser, for this run only: a script that writes its arguments to
// log, registered for http addresses in a desktop configuration of its own, as xdg-open and
// xdg-mime find it on a desktop that is none of the known ones.
void StandInBrowser(const QString& scratch, const QString& log) {
  const QString program = scratch + QStringLiteral("/stand-in-browser");
  QFile script(program);
  if (script.open(QIODevice::WriteOnly)) {
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + log.toLocal8Bit() + ".part\"\nmv \"" +
                 log.toLocal8Bit() + ".part\" \"" + log.toLocal8Bit() + "\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QDir().mkpath(scratch + QStringLiteral("/data/applications"));
  QDir().mkpath(scratch + QStringLiteral("/config"));
  QFile entry(scratch + QStringLiteral("/data/applications/stand-in-browser.desktop"));
  if (entry.open(QIODevice::WriteOnly))
    entry.write("[Desktop Entry]\nType=Application\nName=Browser\nExec=" + program.toLocal8Bit() +
                " %u\n");
  entry.close();
  QFile associations(scratch + QStringLiteral("/config/mimeapps.list"));
  if (associations.open(QIODevice::WriteOnly))
    associations.write("[Default Applications]\nx-scheme-handler/http=stand-in-browser.desktop\n");
  associations.close();
  qputenv("XDG_DATA_HOME", (scratch + QStringLiteral("/data")).toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (scratch + QStringLiteral("/config")).toLocal8Bit());
  qunsetenv("XDG_CURRENT_DESKTOP");
  qunsetenv("BROWSER");
  // xdg-open asks the desktop's handler only where there is a display to show it on.
  qputenv("WAYLAND_DISPLAY", "stand-in");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!e2e::InNetlab()) {
    std::puts("ap_config_e2e: runs only inside the private network of scripts/netlab");
    return 77;
  }
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode != "right" && mode != "wrong" && mode != "web") {
    std::fputs("usage: ap_config_e2e right|wrong|web\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);

  e2e::ProgramServices services;
  testsupport::FakeMessageBoxes& boxes = services.boxes;

  TApSettings expected{};
  const std::string password = mode == "wrong" ? "not-the-password" : kDevicePassword;
  const QString browserLog = services.scratch + QStringLiteral("/browser.args");
  if (mode == "web") StandInBrowser(services.scratch, browserLog);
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
         e2e::WhenReady(
             [] { return DlgPasswd != nullptr && DlgPasswd->isVisible(); },
             [&] {
               DlgPasswd->MaskEditPassword->setText(QString::fromLatin1(password.c_str()));
               DlgPasswd->bbtnOk->click();
             });
         sinceConfigure.start();
         // From an event of its own, so that this step has ended when the dialog runs.
         QTimer::singleShot(0, [] { FormApStatus->ButtonConfig->click(); });
       }},
  };
  if (mode == "web") {
    steps.push_back({"the properties window takes over after the password check",
                     [] { return FormWlanProp != nullptr && FormWlanProp->isVisible(); },
                     [] {
                       FormWlanProp->PageControl1->setCurrentWidget(FormWlanProp->TabSheetAdvanced);
                       // The button waits for the adapter scan with the events flowing.
                       QTimer::singleShot(0, [] { FormWlanProp->Button1->click(); });
                     }});
    steps.push_back({"the default browser is started on the device's pages",
                     [&] { return QFile::exists(browserLog); },
                     [&] {
                       QThread::msleep(100);
                       QFile log(browserLog);
                       Check(log.open(QIODevice::ReadOnly) &&
                                 log.readAll() == QByteArray("http://10.77.0.2\n"),
                             "the browser was given http://10.77.0.2 alone");
                       // The PC shares the device's subnet and uses no proxy: nothing to say.
                       Check(boxes.boxes.empty(), "no message box");
                     }});
  } else if (mode == "right") {
    steps.push_back({"the properties window takes over after the password check",
                     [] { return FormWlanProp != nullptr && FormWlanProp->isVisible(); },
                     [&] {
                       Check(boxes.boxes.empty(), "no message box");
                       Check(!FormApStatus->isVisible(), "the status window closed");
                       Check(FormWlanProp->windowTitle() ==
                                 QStringLiteral("Wavelorn - Access Point Configuration"),
                             "the properties window's caption");
                       Check(FormWlanProp->EditSsid->text() == QStringLiteral("Lab"),
                             "the SSID loaded");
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
                     }});
    steps.push_back(
        {"the restart wait ends when the device answers again",
         [] {
           return !FormApStatus->TimerWaitReboot->isActive() &&
                  FormApStatus->LabelSsid->text() == QString::fromLatin1(kNewSsid);
         },
         [&] {
           Check(boxes.boxes.empty(), "no message box");
           Check(!FormApStatus->GradProgress1->isVisible(), "the bar is hidden");
           Check(FormApStatus->ButtonConfig->isEnabled() && FormApStatus->ButtonSearch->isEnabled(),
                 "Configure and Search Again enabled");
           Check(FormApStatus->LabelChannel->text() == QString::number(kNewChannel),
                 "the new channel shown");
           const QString set = QStringLiteral("SET 02:77:00:00:01:01 ") + Hex(expected);
           int sets = 0;
           for (const QString& line : DeviceLog()) {
             if (line.startsWith(QStringLiteral("SET "))) {
               ++sets;
               Check(line == set, "the record sent, byte for byte: " + line.toStdString());
             }
           }
           Check(sets == 1, "the device stored one record, stored " + std::to_string(sets));
         }});
  } else {
    steps.push_back({"the refusal after the password check", [&] { return !boxes.boxes.empty(); },
                     [&] {
                       Check(boxes.boxes.front().text == Mesg1, "Mesg1 shown");
                       Check(FormApStatus->isVisible(), "the status window stays");
                       Check(FormWlanProp == nullptr || !FormWlanProp->isVisible(),
                             "the properties window stays hidden");
                       Check(sinceConfigure.elapsed() >= 1000,
                             "judged after the second's wait, at " +
                                 std::to_string(sinceConfigure.elapsed()) + " ms (at least 1000)");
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
                     }});
  }

  return e2e::RunSteps(steps);
}
