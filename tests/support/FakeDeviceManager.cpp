/*
 * Devices live in a vector and are named by their position plus one, so status reads, name reads
 * and state changes all go through Find. ChangeState records every request before judging it, even
 * one for an unknown id or a refusing device.
 */
#include "tests/support/FakeDeviceManager.h"

namespace testsupport {

using platform::DevNodeStatus;

FakeDeviceManager::Device FakeDeviceManager::Network(const QString& service, bool enabled) {
  DevNodeStatus status{platform::DN_DISABLEABLE, 0};
  if (!enabled) {
    status.status |= platform::DN_HAS_PROBLEM;
    status.problem = platform::CM_PROB_DISABLED;
  }
  return Device{service, status};
}

FakeDeviceManager::Device* FakeDeviceManager::Find(platform::DeviceId device) {
  // Id 0 never names a device; with three devices, ids 1 to 3 map to indices 0 to 2, and id 4
  // finds nothing.
  if (device == 0 || device > devices.size()) return nullptr;
  return &devices[device - 1];
}

std::optional<std::vector<platform::DeviceId>> FakeDeviceManager::PresentDevices() {
  ++deviceSets;
  if (noDeviceSet) return std::nullopt;
  std::vector<platform::DeviceId> ids;
  for (std::size_t i = 0; i < devices.size(); ++i) ids.push_back(i + 1);
  return ids;
}

std::optional<DevNodeStatus> FakeDeviceManager::GetStatus(platform::DeviceId device) {
  const Device* const found = Find(device);
  return found != nullptr ? found->status : std::nullopt;
}

std::optional<QString> FakeDeviceManager::GetServiceName(platform::DeviceId device) {
  const Device* const found = Find(device);
  return found != nullptr ? found->service : std::nullopt;
}

bool FakeDeviceManager::ChangeState(platform::DeviceId device, platform::DeviceStateChange change) {
  changes.push_back(Change{device, change});
  Device* const found = Find(device);
  if (found == nullptr || found->refusesChange) return false;
  // A device whose status cannot be read still accepts the change, but has nothing to flip.
  if (found->staysPut || !found->status) return true;
  DevNodeStatus& status = *found->status;
  if (change == platform::DeviceStateChange::DICS_ENABLE) {
    // Enabling clears only the problem flag, so DN_DISABLEABLE stays set.
    status.status &= ~platform::DN_HAS_PROBLEM;
    status.problem = 0;
  } else {
    status.status |= platform::DN_HAS_PROBLEM;
    status.problem = platform::CM_PROB_DISABLED;
  }
  return true;
}

}  // namespace testsupport
