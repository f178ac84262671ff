// What an adapter's configuration window must never write back, on the real network of
// scripts/netlab: the program's own WinMain runs offscreen in "pc" against devsim.
//
//   adapter_guard_e2e twin   two adapters of one MAC in dev1 and dev2, each with its own
//                            networks and profiles: the window shows only the one chosen at
//                            10.77.0.2, and OK gives it back its own three profiles
//   adapter_guard_e2e many   an adapter storing 170 profiles: the window keeps 160, OK refuses
//                            and the adapter is sent nothing, so p160-p169 stay stored

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/e2e/ProgramRun.h"
#include "tests/support/FormDriver.h"
#include "wireless/config/StaConfig.h"
#include "wireless/config/StaStatus.h"
#include "wireless/main/Passwd.h"

using e2e::Check;
using e2e::Step;
using testsupport::Rows;

namespace {

// What devsim plays (see tests/e2e/CMakeLists.txt).
const char* const kDevicePassword = "Sta-Pass-7";
const char* const kMac = "02:77:00:00:02:02";

// The lone adapter's status window shows ssid; Configure with the password a second later,
// once every copy of the settings reply has come, from whichever device sent it.
Step StatusThenConfigure(const QString& ssid) {
  return {"the adapter's status window shows " + ssid.toStdString(),
          [ssid] {
            return FormStaStatus != nullptr && FormStaStatus->isVisible() &&
                   FormStaStatus->LabelSsid->text() == ssid;
          },
          [ssid] {
            QTimer::singleShot(1000, [ssid] {
              Check(FormStaStatus->LabelSsid->text() == ssid, "still the chosen adapter's SSID");
              Check(FormStaStatus->LabelIpAdd->text() == QStringLiteral("10.77.0.2"),
                    "its address shown");
              QTimer::singleShot(300, [] {
                DlgPasswd->MaskEditPassword->setText(QString::fromLatin1(kDevicePassword));
                DlgPasswd->bbtnOk->click();
              });
              FormStaStatus->ButtonConfig->click();
            });
          }};
}

// The configuration window once the survey and the whole fetch have ended.
bool Fetched() {
  return FormStaConfig != nullptr && FormStaConfig->isVisible() && !FormStaConfig->Busy() &&
         FormMain->ExpectedReply == erNone;
}

// A second has passed since the clock was started: late copies have come by then.
bool SecondPassed(const QElapsedTimer& clock) { return clock.isValid() && clock.elapsed() >= 1000; }

std::vector<Step> Twin(testsupport::FakeMessageBoxes& boxes, std::vector<QString>& expected,
                       QElapsedTimer& clock) {
  return {
      StatusThenConfigure(QStringLiteral("First")),
      {"the fetch ends",
       [] { return Fetched() && FormStaConfig->ListViewPreferNet->topLevelItemCount() >= 3; },
       [&] { clock.start(); }},
      {"the configuration window lists the first adapter's networks and profiles alone",
       [&] { return SecondPassed(clock); },
       [&] {
         TFormStaConfig& f = *FormStaConfig;
         Check(boxes.boxes.empty(), "no message box");
         Check(Rows(f.ListViewAvailNet) == QStringList{"Lab"},
               "the networks in range: " + Rows(f.ListViewAvailNet).join(',').toStdString());
         Check(Rows(f.ListViewPreferNet) == QStringList({"A1", "A2", "A3"}),
               "the stored profiles: " + Rows(f.ListViewPreferNet).join(',').toStdString());
         // None selected: the commit names the last.
         expected =
             e2e::ThreeProfileUpload(kMac,
                                     {FormMain->StationProfiles[0], FormMain->StationProfiles[1],
                                      FormMain->StationProfiles[2]},
                                     2);
         f.ButtonApply->click();
         Check(FormStaStatus->isVisible() && FormStaStatus->TimerWaitReboot->isActive(),
               "the adapter status window waits");
       }},
      {"the first adapter took its own three profiles back",
       [&] { return e2e::Uploads(QStringLiteral("dev1")).size() >= expected.size(); },
       [&] {
         const std::vector<QString> taken = e2e::Uploads(QStringLiteral("dev1"));
         Check(taken.size() == expected.size(),
               "the adapter took " + std::to_string(taken.size()) + " payloads");
         for (std::size_t i = 0; i < std::min(taken.size(), expected.size()); ++i)
           Check(taken[i] == expected[i], "payload " + std::to_string(i) + ", byte for byte");
       }},
  };
}

std::vector<Step> Many(testsupport::FakeMessageBoxes& boxes, QElapsedTimer& clock) {
  return {
      StatusThenConfigure(QStringLiteral("Lab")),
      {"the configuration window keeps 160 of the 170 profiles",
       [] { return Fetched() && FormMain->StationSettings.ProfileTotal == 170; },
       [&] {
         TFormStaConfig& f = *FormStaConfig;
         Check(f.ListViewPreferNet->topLevelItemCount() == 160, "160 rows");
         Check(FormMain->ProfileCount == 160, "160 in the table");
         Check(Rows(f.ListViewPreferNet).last() == QStringLiteral("p159"), "p159 the last");
         Check(boxes.boxes.empty(), "no message box before OK");
         f.ButtonApply->click();
         Check(boxes.boxes.size() == 1 &&
                   boxes.boxes[0].text ==
                       QStringLiteral("The adapter stores 170 networks, more than the 160 that "
                                      "this window can keep. OK would remove the others from the "
                                      "adapter, so nothing was sent."),
               "OK refuses: the adapter stores more than the window keeps");
         Check(f.isVisible(), "the window stays");
         clock.start();
       }},
      {"nothing was sent to the adapter", [&] { return SecondPassed(clock); },
       [] {
         Check(e2e::Uploads(QStringLiteral("dev")).empty(),
               "no chunk and no commit: p160-p169 stay");
       }},
  };
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!e2e::InNetlab()) {
    std::puts("adapter_guard_e2e: runs only inside the private network of scripts/netlab");
    return 77;
  }
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode != "twin" && mode != "many") {
    std::puts("usage: adapter_guard_e2e twin|many");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  e2e::ProgramServices services;
  std::vector<QString> expected;
  QElapsedTimer clock;
  std::vector<Step> steps =
      mode == "twin" ? Twin(services.boxes, expected, clock) : Many(services.boxes, clock);
  return e2e::RunSteps(steps);
}
