/*
 * Restarts a network adapter through the platform device manager: RestartAdapter disables the
 * device whose service name matches, waits, then enables it again. SetAdapterEnabledByService
 * fetches the present devices, picks the match with FindDeviceByService and switches it with
 * SetDeviceEnabled. SetDeviceEnabled reads the device status through GetStatus before and after
 * the change.
 */
#include "wireless/tcpip/AdapterRestart.h"

#include "platform/Services.h"
#include "wireless/main/WaitMs.h"
#include "wireless/tcpip/tcpip.h"

namespace tcpip {

using platform::DeviceId;
using platform::DeviceManager;
using platform::DeviceStateChange;

bool RestartAdapter(const QString& service) {
  // For any OsKind other than osWin2000, the function returns at once without touching a device.
  if (OsKind != osWin2000) return true;
  if (!SetAdapterEnabledByService(service, false)) return false;
  // The adapter needs a moment down before it comes up with the new settings; the dialog does
  // not repaint meanwhile.
  WaitMs(500, false);
  // The enable result is not checked; the return value reflects only the disable step.
  SetAdapterEnabledByService(service, true);
  return true;
}

bool SetAdapterEnabledByService(const QString& service, bool enable) {
  DeviceManager* const devices = platform::services().deviceManager;
  // A missing device manager or an unreadable device list both end in false.
  if (devices == nullptr) return false;
  const std::optional<std::vector<DeviceId>> set = devices->PresentDevices();
  if (!set) return false;
  // found is written only on a match, and the && skips SetDeviceEnabled when nothing matches.
  DeviceId device = 0;
  return FindDeviceByService(*devices, *set, service, device) &&
         SetDeviceEnabled(*devices, device, enable);
}

bool FindDeviceByService(DeviceManager& devices, const std::vector<DeviceId>& set,
                         const QString& service, DeviceId& found) {
  for (const DeviceId device : set) {
    if (!devices.GetStatus(device)) continue;
    const std::optional<QString> name = devices.GetServiceName(device);
    // A device without a service name never matches, even when service itself is empty.
    if (!name || name->isEmpty()) continue;
    if (*name == service) {
      found = device;
      return true;
    }
  }
  return false;
}

bool IsDeviceDisableable(DeviceManager& devices, DeviceId device) {
  const std::optional<platform::DevNodeStatus> status = devices.GetStatus(device);
  // An unreadable status gives false, as does a device that lacks the disableable flag or has its
  // hardware-disabled problem set.
  return status && (status->status & platform::DN_DISABLEABLE) &&
         status->problem != platform::CM_PROB_HARDWARE_DISABLED;
}

bool IsDeviceDisabled(DeviceManager& devices, DeviceId device) {
  const std::optional<platform::DevNodeStatus> status = devices.GetStatus(device);
  // Only the disabled problem code counts; a device with any other problem reads as not disabled.
  return status && (status->status & platform::DN_HAS_PROBLEM) &&
         status->problem == platform::CM_PROB_DISABLED;
}

bool ChangeDeviceState(DeviceManager& devices, DeviceId device, DeviceStateChange change) {
  return devices.ChangeState(device, change);
}

bool SetDeviceEnabled(DeviceManager& devices, DeviceId device, bool enable) {
  if (!IsDeviceDisableable(devices, device)) return false;
  const bool disabled = IsDeviceDisabled(devices, device);
  // Already as wished: nothing to switch, and nothing was restarted.
  if (enable != disabled) return false;
  if (!ChangeDeviceState(devices, device,
                         enable ? DeviceStateChange::DICS_ENABLE : DeviceStateChange::DICS_DISABLE))
    return false;
  // The status is read again to confirm the change: after enabling, the device must no longer read
  // as disabled.
  return IsDeviceDisabled(devices, device) == !enable;
}

}  // namespace tcpip
