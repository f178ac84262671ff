#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/DeviceManager.h"

namespace testsupport {

// Scripted present devices. A device's id is its place in the list plus one. A state change
// flips the device's status as the system would (up: no problem; down: disabled) unless the
// device refuses it; every change asked for is recorded.
class FakeDeviceManager final : public platform::DeviceManager {
public:
  struct Device {
    std::optional<QString> service;                 // nullopt: the property cannot be read
    std::optional<platform::DevNodeStatus> status;  // nullopt: the status cannot be read
    bool refusesChange = false;
    bool staysPut = false;  // takes the change but its state does not flip
  };
  struct Change {
    platform::DeviceId device = 0;
    platform::DeviceStateChange change = platform::DeviceStateChange::DICS_ENABLE;
  };

  // A device that can be switched, enabled or disabled as given.
  static Device Network(const QString& service, bool enabled);

  std::optional<std::vector<platform::DeviceId>> PresentDevices() override;
  std::optional<platform::DevNodeStatus> GetStatus(platform::DeviceId device) override;
  std::optional<QString> GetServiceName(platform::DeviceId device) override;
  bool ChangeState(platform::DeviceId device, platform::DeviceStateChange change) override;

  std::vector<Device> devices;
  bool noDeviceSet = false;
  std::vector<Change> changes;
  int deviceSets = 0;

private:
  Device* Find(platform::DeviceId device);
};

}  // namespace testsupport
