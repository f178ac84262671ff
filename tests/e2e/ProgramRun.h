#pragma once

// The program's own WinMain run offscreen in netlab's "pc" with the real socket, adapter scan,
// clock, settings store and data protection, driven by a list of steps as a user would go on:
// each step waits for its condition, then acts; the run ends at the last step or at the first
// that never became ready. Message boxes go to a fake, so that none waits for a user.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/FixedOsVersion.h"
#include "platform/GSettingsProxySettings.h"
#include "platform/IfAddrsAdapterInfo.h"
#include "platform/PosixUdpSocket.h"
#include "platform/RegFileRegistry.h"
#include "platform/Services.h"
#include "platform/SodiumDataProtection.h"
#include "platform/SteadyClock.h"
#include "platform/XdgShell.h"
#include "tests/support/FakeHelp.h"
#include "tests/support/FakeMessageBoxes.h"
#include "tests/support/FakeSingleInstance.h"
#include "tests/support/FakeWindowFinder.h"
#include "tests/support/PrivateNetwork.h"
#include "wireless/WinMain.h"
#include "wireless/main/Main.h"
#include "wireless/main/proto/Records.h"

namespace e2e {

inline int failures = 0;

inline void Check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  if (!ok) ++failures;
}

// The program broadcasts to every subnet it sees: never on the machine's own network.
inline bool InNetlab() {
  return !qEnvironmentVariableIsEmpty("NETLAB_DIR") && testsupport::InPrivateNetwork();
}

// The lines devsim logged in the role's namespace.
inline QStringList DeviceLog(const QString& role = QStringLiteral("dev")) {
  QFile log(qEnvironmentVariable("NETLAB_DIR") + QLatin1Char('/') + role + QStringLiteral(".log"));
  if (!log.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A record as devsim logs it: its bytes in upper-case hex.
template <typename TRecord>
QString Hex(const TRecord& record) {
  QByteArray bytes(sizeof record, '\0');
  std::memcpy(bytes.data(), &record, sizeof record);
  return QString::fromLatin1(bytes.toHex().toUpper());
}

// The profile chunks and commits an adapter took, as devsim logs them in the role's namespace.
inline std::vector<QString> Uploads(const QString& role = QStringLiteral("dev")) {
  std::vector<QString> taken;
  for (const QString& line : DeviceLog(role))
    if (line.startsWith(QStringLiteral("CHUNK ")) || line.startsWith(QStringLiteral("COMMIT ")))
      taken.push_back(line);
  return taken;
}

// What OK uploads for three profiles, as devsim logs it: the chunks (0, 2) and (2, 1), then the
// commit naming the active one.
inline std::vector<QString> ThreeProfileUpload(const char* mac,
                                               const std::array<TStationSettings, 3>& profiles,
                                               std::uint8_t active) {
  TProfileListPayload first{};
  first.List.Count = 2;
  first.List.Profiles = {profiles[0], profiles[1]};
  TProfileListPayload second{};
  second.List.FirstIndex = 2;
  second.List.Count = 1;
  second.List.Profiles[0] = profiles[2];
  return {QStringLiteral("CHUNK %1 ").arg(mac) + Hex(first),
          QStringLiteral("CHUNK %1 ").arg(mac) + Hex(second),
          QStringLiteral("COMMIT %1 ").arg(mac) +
              Hex(ProfileCommitPayload(active, cpPreferredOnly, 3))};
}

// A step runs once its condition holds. It gives up after kStepLimitMs: only a run that went
// wrong waits that long, so the limit can leave a busy machine all the time it needs.
struct Step {
  std::string what;
  std::function<bool()> ready;
  std::function<void()> act;
};
inline constexpr qint64 kStepLimitMs = 60000;

// Runs act from the event loop once ready holds, polled every 50 ms: the way to answer a modal
// window, which runs an event loop of its own, as soon as it shows. Where it never shows, the
// step waiting for what the answer leads to gives up.
inline void WhenReady(std::function<bool()> ready, std::function<void()> act) {
  auto* poll = new QTimer(QCoreApplication::instance());
  poll->setInterval(50);
  QObject::connect(poll, &QTimer::timeout, [poll, ready = std::move(ready), act = std::move(act)] {
    if (!ready()) return;
    poll->stop();
    poll->deleteLater();
    act();
  });
  poll->start();
}

// The real services of the program, but for what would wait for a user or another program.
struct ProgramServices {
  QString scratch = qEnvironmentVariable("NETLAB_DIR");
  platform::RegFileRegistry registry{scratch + QStringLiteral("/registry")};
  platform::SodiumDataProtection protection{scratch + QStringLiteral("/protection")};
  platform::PosixUdpSocket udpSocket{9999, 0xFFFFFFFFu};
  platform::IfAddrsAdapterInfo adapterInfo;
  platform::FixedOsVersion osVersion;
  platform::SteadyClock clock;
  platform::XdgShell shell;
  platform::GSettingsProxySettings proxySettings;
  testsupport::FakeWindowFinder windowFinder;
  testsupport::FakeSingleInstance singleInstance;
  testsupport::FakeHelp help;
  testsupport::FakeMessageBoxes boxes;
  const platform::ScopedServices installed{{.registry = &registry,
                                            .udpSocket = &udpSocket,
                                            .adapterInfo = &adapterInfo,
                                            .windowFinder = &windowFinder,
                                            .singleInstance = &singleInstance,
                                            .osVersion = &osVersion,
                                            .shell = &shell,
                                            .proxySettings = &proxySettings,
                                            .dataProtection = &protection,
                                            .help = &help,
                                            .messageBoxes = &boxes,
                                            .clock = &clock}};
};

// Runs WinMain with the steps polled every 50 ms; the exit status of the test.
inline int RunSteps(std::vector<Step>& steps) {
  std::size_t next = 0;
  QElapsedTimer sinceStep;
  sinceStep.start();
  QTimer poll;
  poll.setInterval(50);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (next >= steps.size() || FormMain == nullptr) return;
    Step& step = steps[next];
    const bool ready = step.ready();
    if (!ready && sinceStep.elapsed() < kStepLimitMs) return;
    Check(ready,
          ready ? step.what : step.what + " (not within " + std::to_string(kStepLimitMs) + " ms)");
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

}  // namespace e2e
