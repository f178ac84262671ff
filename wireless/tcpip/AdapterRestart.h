#pragma once

#include <QString>

#include "platform/DeviceManager.h"

// Disabling and enabling a network adapter again by its service name, so that new TCP/IP
// settings take effect without restarting Windows. Every failure is a plain false.
namespace tcpip {

// True when the adapter was disabled (enabling it again is then tried), and at once without
// touching any device on every family but Windows 2000 and later.
bool RestartAdapter(const QString& service);

bool SetAdapterEnabledByService(const QString& service, bool enable);
// The first present device, in enumeration order, whose status can be read and whose service
// name equals service exactly.
bool FindDeviceByService(platform::DeviceManager& devices,
                         const std::vector<platform::DeviceId>& set, const QString& service,
                         platform::DeviceId& found);
bool IsDeviceDisableable(platform::DeviceManager& devices, platform::DeviceId device);
bool IsDeviceDisabled(platform::DeviceManager& devices, platform::DeviceId device);
bool ChangeDeviceState(platform::DeviceManager& devices, platform::DeviceId device,
                       platform::DeviceStateChange change);
// True when the device was switched and now is in the wished state; a device already in it
// gives false.
bool SetDeviceEnabled(platform::DeviceManager& devices, platform::DeviceId device, bool enable);

}  // namespace tcpip
