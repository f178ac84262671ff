// The wireless program: finds the devices on the LAN, shows their status and edits their
// settings.

#include <QApplication>

#include "platform/DesignFonts.h"
#include "platform/DesktopHelp.h"
#include "platform/DisplayCheck.h"
#include "platform/FixedOsVersion.h"
#include "platform/GSettingsProxySettings.h"
#include "platform/IfAddrsAdapterInfo.h"
#include "platform/IfFlagsNdisProbe.h"
#include "platform/LocalSocketSingleInstance.h"
#include "platform/LoginManagerShutdown.h"
#include "platform/NetInterfaceDeviceManager.h"
#include "platform/PosixUdpSocket.h"
#include "platform/QtMessageBoxes.h"
#include "platform/RegFileRegistry.h"
#include "platform/Services.h"
#include "platform/SodiumDataProtection.h"
#include "platform/SteadyClock.h"
#include "platform/X11WindowFinder.h"
#include "platform/XdgShell.h"
#include "wireless/WinMain.h"

namespace {

// The UDP port handed to the socket below, together with the broadcast address.
constexpr std::uint16_t kDevicePort = 9999;
constexpr std::uint32_t kLimitedBroadcast = 0xFFFFFFFFu;

}  // namespace

// Every platform service is a local of main, so each one lives until WinMain, which runs the whole
// program, has returned.
int main(int argc, char* argv[]) {
  // Without its display the toolkit would abort with advice about reinstalling.
  if (!platform::DisplayOpens("wireless", argc, argv)) return 1;
  // Made only after the display check has passed; Qt keeps a reference to argc, so it must stay
  // valid as long as the application object lives.
  QApplication application(argc, argv);
  // Font mapping comes after the application object exists, since Qt's font handling needs it.
  platform::MapDesignFonts();

  // The Linux set of services, alive for the whole run.
  platform::RegFileRegistry registry;
  platform::PosixUdpSocket udpSocket(kDevicePort, kLimitedBroadcast);
  platform::IfAddrsAdapterInfo adapterInfo;
  platform::X11WindowFinder windowFinder(platform::X11WindowFinder::DesktopDisplay());
  platform::LocalSocketSingleInstance singleInstance;
  platform::FixedOsVersion osVersion;
  platform::XdgShell shell;
  platform::GSettingsProxySettings proxySettings;
  platform::SodiumDataProtection dataProtection;
  platform::DesktopHelp help;
  platform::QtMessageBoxes messageBoxes;
  platform::SteadyClock clock;
  platform::NetInterfaceDeviceManager deviceManager;
  platform::LoginManagerShutdown shutdown;
  platform::IfFlagsNdisProbe ndisProbe;
  // Declared after all the services, it is destroyed before them, so nothing it points at is gone
  // while it exists. C++20 designated initialisers must follow the declaration order of the
  // structure's fields, so a new service has to go in its field's position here.
  const platform::ScopedServices installed({.registry = &registry,
                                            .udpSocket = &udpSocket,
                                            .adapterInfo = &adapterInfo,
                                            .windowFinder = &windowFinder,
                                            .singleInstance = &singleInstance,
                                            .osVersion = &osVersion,
                                            .shell = &shell,
                                            .proxySettings = &proxySettings,
                                            .dataProtection = &dataProtection,
                                            .deviceManager = &deviceManager,
                                            .shutdown = &shutdown,
                                            .help = &help,
                                            .messageBoxes = &messageBoxes,
                                            .clock = &clock,
                                            .ndisProbe = &ndisProbe});

  // Runs with every service installed, and its result becomes the process exit code.
  return WinMain();
}
