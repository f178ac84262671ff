#pragma once

#include "platform/DeviceManager.h"

namespace platform {

// The network interfaces of the current network namespace stand for the present devices: an
// interface's index is its device, its name its service name. An interface that is not up
// counts as disabled; loopback cannot be disabled. Switching needs the right to administer the
// namespace's network.
class NetInterfaceDeviceManager final : public DeviceManager {
public:
  std::optional<std::vector<DeviceId>> PresentDevices() override;
  std::optional<DevNodeStatus> GetStatus(DeviceId device) override;
  std::optional<QString> GetServiceName(DeviceId device) override;
  bool ChangeState(DeviceId device, DeviceStateChange change) override;
};

}  // namespace platform
