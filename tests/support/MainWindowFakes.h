#pragma once

// The fake platform services a window test runs on, every service of platform::Services, installed
// for the fixture's lifetime (the store a .reg store in a folder of its own), and a main window
// whose reply handlers record what the dispatch gave them.

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "platform/RegFileRegistry.h"
#include "platform/Services.h"
#include "tests/support/FakeAdapterInfo.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeDataProtection.h"
#include "tests/support/FakeDeviceManager.h"
#include "tests/support/FakeHelp.h"
#include "tests/support/FakeMessageBoxes.h"
#include "tests/support/FakeNdisProbe.h"
#include "tests/support/FakeOsVersion.h"
#include "tests/support/FakeProxySettings.h"
#include "tests/support/FakeShell.h"
#include "tests/support/FakeShutdown.h"
#include "tests/support/FakeSingleInstance.h"
#include "tests/support/FakeUdpSocket.h"
#include "tests/support/FakeWindowFinder.h"
#include "wireless/main/Main.h"

struct MainWindowFakes {
  QTemporaryDir folder;
  platform::RegFileRegistry registry{folder.path()};
  testsupport::FakeDataProtection protection;
  testsupport::FakeUdpSocket socket;
  testsupport::FakeAdapterInfo adapters;
  testsupport::FakeWindowFinder windows;
  testsupport::FakeSingleInstance instance;
  testsupport::FakeOsVersion os{2, 5, 1};
  testsupport::FakeHelp help;
  testsupport::FakeMessageBoxes boxes;
  testsupport::FakeShell shell;
  testsupport::FakeProxySettings proxy;
  testsupport::FakeDeviceManager devices;
  testsupport::FakeShutdown shutdown;
  testsupport::FakeNdisProbe ndis;
  // Each reading moves on 600 ms, so that a wait with the events flowing ends after two rests.
  testsupport::FakeClock clock{0, 600};
  std::vector<int> exitCodes;

  MainWindowFakes() {
    savedExit = ExitProgram;
    ExitProgram = [this](int code) { exitCodes.push_back(code); };
  }
  ~MainWindowFakes() { ExitProgram = savedExit; }
  MainWindowFakes(const MainWindowFakes&) = delete;
  MainWindowFakes& operator=(const MainWindowFakes&) = delete;

private:
  // Declared after the fakes, so it is made after them and goes before them.
  const platform::ScopedServices installed{{.registry = &registry,
                                            .udpSocket = &socket,
                                            .adapterInfo = &adapters,
                                            .windowFinder = &windows,
                                            .singleInstance = &instance,
                                            .osVersion = &os,
                                            .shell = &shell,
                                            .proxySettings = &proxy,
                                            .dataProtection = &protection,
                                            .deviceManager = &devices,
                                            .shutdown = &shutdown,
                                            .help = &help,
                                            .messageBoxes = &boxes,
                                            .clock = &clock,
                                            .ndisProbe = &ndis}};
  std::function<void(int)> savedExit;
};

// Records each handler call as "<handler> <first byte after the header> <source port>"; the two
// handlers that report taking a reply answer with `takes`.
class RecordingFormMain final : public TFormMain {
public:
  using TFormMain::TFormMain;

  std::vector<std::string> calls;
  std::vector<TReceivedDatagram> discovery;
  bool takes = false;

  void HandleDiscoveryReply(const TCommandPacket& packet, const platform::Endpoint& from) override {
    discovery.push_back({packet, from});
    calls.push_back("discovery");
  }
  bool HandleApSettingsReply(const TCommandPacket&) override {
    calls.push_back("apSettings");
    return takes;
  }
  void CheckSetApSettingsReply(const TCommandPacket&) override { calls.push_back("apSettingsSet"); }
  void HandleStationSettingsReply(const TCommandPacket&) override { calls.push_back("station"); }
  void HandleSiteSurveyReply(const TCommandPacket&) override { calls.push_back("siteSurvey"); }
  bool HandleProfilesReply(const TCommandPacket&) override {
    calls.push_back("profiles");
    return takes;
  }
  bool HandlePasswordReply(const TCommandPacket&) override {
    calls.push_back("password");
    return takes;
  }
};
