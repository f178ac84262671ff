#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Status bits and problem codes of a device node, as the configuration manager gives them.
inline constexpr std::uint32_t DN_HAS_PROBLEM = 0x400;
inline constexpr std::uint32_t DN_DISABLEABLE = 0x2000;
inline constexpr std::uint32_t CM_PROB_DISABLED = 22;
inline constexpr std::uint32_t CM_PROB_HARDWARE_DISABLED = 29;

enum class DeviceStateChange : std::uint32_t { DICS_ENABLE = 1, DICS_DISABLE = 2 };

struct DevNodeStatus {
  std::uint32_t status = 0;
  std::uint32_t problem = 0;
};

// One member of the set of present devices; valid while the set is.
using DeviceId = std::uint64_t;

// The devices present in the system, with their service names and states, and the switch that
// disables or enables one in the current hardware profile.
class DeviceManager {
public:
  virtual ~DeviceManager() = default;

  // All present devices of all classes, in enumeration order; nullopt when no device set can
  // be had.
  virtual std::optional<std::vector<DeviceId>> PresentDevices() = 0;
  // nullopt when the device node's status cannot be read.
  virtual std::optional<DevNodeStatus> GetStatus(DeviceId device) = 0;
  // The device's service-name property; nullopt when it cannot be read.
  virtual std::optional<QString> GetServiceName(DeviceId device) = 0;
  // True when the system took the change.
  virtual bool ChangeState(DeviceId device, DeviceStateChange change) = 0;
};

}  // namespace platform
