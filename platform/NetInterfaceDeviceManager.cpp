/*
 * Serves the device-manager calls from the kernel's network interfaces. if_nameindex lists their
 * indices as device ids, and if_indextoname turns an id into the name an ifreq needs. SIOCGIFFLAGS
 * and SIOCSIFFLAGS, sent through a datagram socket made for each call, read the interface's flags
 * and switch IFF_UP. No state is kept between calls.
 */
#include "platform/NetInterfaceDeviceManager.h"

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cstring>

#include "platform/Descriptor.h"

namespace platform {

namespace {

// A socket to ask the kernel about interfaces through.
Descriptor ControlSocket() { return Descriptor(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)); }

bool RequestFor(DeviceId device, ifreq& request) {
  std::memset(&request, 0, sizeof request);
  // Index 0 never names an interface, and ids above UINT32_MAX would be cut short by the cast
  // below, so both fail before the lookup.
  if (device == 0 || device > UINT32_MAX) return false;
  return ::if_indextoname(static_cast<unsigned>(device), request.ifr_name) != nullptr;
}

}  // namespace

std::optional<std::vector<DeviceId>> NetInterfaceDeviceManager::PresentDevices() {
  struct if_nameindex* const list = ::if_nameindex();
  if (list == nullptr) return std::nullopt;
  std::vector<DeviceId> devices;
  // The list ends with an entry whose index is 0.
  for (const struct if_nameindex* entry = list; entry->if_index != 0; ++entry)
    devices.push_back(entry->if_index);
  ::if_freenameindex(list);
  return devices;
}

std::optional<DevNodeStatus> NetInterfaceDeviceManager::GetStatus(DeviceId device) {
  ifreq request;
  const Descriptor control = ControlSocket();
  if (!control.Valid() || !RequestFor(device, request) ||
      ::ioctl(control.Get(), SIOCGIFFLAGS, &request) != 0)
    return std::nullopt;
  DevNodeStatus status;
  // Taking loopback down would cut the programs' own local traffic.
  if (!(request.ifr_flags & IFF_LOOPBACK)) status.status |= DN_DISABLEABLE;
  // A down interface reads as disabled: the problem flag is set with CM_PROB_DISABLED.
  if (!(request.ifr_flags & IFF_UP)) {
    status.status |= DN_HAS_PROBLEM;
    status.problem = CM_PROB_DISABLED;
  }
  return status;
}

std::optional<QString> NetInterfaceDeviceManager::GetServiceName(DeviceId device) {
  ifreq request;
  if (!RequestFor(device, request)) return std::nullopt;
  return QString::fromLocal8Bit(request.ifr_name);
}

bool NetInterfaceDeviceManager::ChangeState(DeviceId device, DeviceStateChange change) {
  ifreq request;
  const Descriptor control = ControlSocket();
  if (!control.Valid() || !RequestFor(device, request) ||
      ::ioctl(control.Get(), SIOCGIFFLAGS, &request) != 0)
    return false;
  // The flags are read first so that only IFF_UP changes, because the set call writes every flag
  // back.
  if (change == DeviceStateChange::DICS_ENABLE)
    request.ifr_flags |= IFF_UP;
  else
    request.ifr_flags &= ~IFF_UP;
  return ::ioctl(control.Get(), SIOCSIFFLAGS, &request) == 0;
}

}  // namespace platform
