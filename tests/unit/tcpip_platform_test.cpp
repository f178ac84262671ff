// The Linux stand-ins of the TCP/IP dialog's services: the network interfaces as devices and as
// adapters the probe can open, and the restart through the login manager, which is only ever
// asked on a bus of the test's own.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <net/if.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/IfFlagsNdisProbe.h"
#include "platform/LoginManagerShutdown.h"
#include "platform/NetInterfaceDeviceManager.h"
#include "tests/support/PrivateBus.h"

namespace {

using namespace platform;

TEST(IfFlagsNdisProbe, OpensAnInterfaceOfThisNamespaceByItsLastNamePart) {
  IfFlagsNdisProbe probe;
  for (const char* name : {"lo", "\\Device\\lo"}) {
    const NdisProbe::Handle handle = probe.OpenAdapter(name);
    EXPECT_NE(handle, NdisProbe::kInvalidHandle) << name;
    probe.CloseAdapter(handle);
  }
  for (const char* name : {"", "\\Device\\", "nosuchif0", "\\Device\\{4D36E972-E325-11CE-BFC1}"})
    EXPECT_EQ(probe.OpenAdapter(name), NdisProbe::kInvalidHandle) << name;
}

TEST(IfFlagsNdisProbe, MakesAnEventThatCanBeReset) {
  IfFlagsNdisProbe probe;
  const std::optional<NdisProbe::Handle> event = probe.CreateEvent();
  ASSERT_TRUE(event.has_value());
  probe.ResetEvent(*event);
  probe.CloseEvent(*event);
}

TEST(NetInterfaceDeviceManager, ListsLoopbackWhichCannotBeDisabled) {
  NetInterfaceDeviceManager devices;
  const std::optional<std::vector<DeviceId>> present = devices.PresentDevices();
  ASSERT_TRUE(present.has_value());
  const DeviceId lo = ::if_nametoindex("lo");
  ASSERT_NE(std::find(present->begin(), present->end(), lo), present->end());
  EXPECT_EQ(devices.GetServiceName(lo), QStringLiteral("lo"));
  const std::optional<DevNodeStatus> status = devices.GetStatus(lo);
  ASSERT_TRUE(status.has_value());
  EXPECT_FALSE(status->status & DN_DISABLEABLE);
  EXPECT_FALSE(devices.GetStatus(0).has_value());
  EXPECT_FALSE(devices.GetServiceName(0).has_value());
}

// In a network namespace of its own, where loopback starts down: enabling brings it up and
// disabling takes it down again, as its status then tells.
TEST(NetInterfaceDeviceManager, SwitchesAnInterfaceInANamespaceOfItsOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root for a network namespace of its own";
  EXPECT_EXIT(
      {
        if (::unshare(CLONE_NEWNET) != 0) std::_Exit(2);
        NetInterfaceDeviceManager devices;
        const DeviceId lo = ::if_nametoindex("lo");
        const auto disabled = [&] {
          const std::optional<DevNodeStatus> s = devices.GetStatus(lo);
          return s && (s->status & DN_HAS_PROBLEM) && s->problem == CM_PROB_DISABLED;
        };
        const bool startsDown = disabled();
        const bool up = devices.ChangeState(lo, DeviceStateChange::DICS_ENABLE) && !disabled();
        const bool down = devices.ChangeState(lo, DeviceStateChange::DICS_DISABLE) && disabled();
        std::_Exit(startsDown && up && down ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(LoginManagerShutdown, ARebootNobodyAnswersIsRefused) {
  int argc = 0;
  QCoreApplication app(argc, nullptr);
  const testsupport::PrivateBus bus;
  if (bus.Address().isEmpty()) GTEST_SKIP() << "no dbus-daemon";
  // A bus without a login manager, and no bus at all.
  for (const QString& address : {bus.Address(), QStringLiteral("unix:path=/nonexistent/bus")}) {
    LoginManagerShutdown shutdown(address, std::chrono::milliseconds(2000));
    EXPECT_TRUE(shutdown.OpenProcessToken());
    EXPECT_TRUE(shutdown.AdjustShutdownPrivilege());
    EXPECT_FALSE(shutdown.ExitWindowsEx(EWX_REBOOT | EWX_FORCE, 0)) << address.toStdString();
    shutdown.CloseToken();
  }
  // Only a restart is passed on.
  EXPECT_FALSE(LoginManagerShutdown(bus.Address()).ExitWindowsEx(0, 0));
}

}  // namespace
