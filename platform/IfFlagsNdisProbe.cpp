#include "platform/IfFlagsNdisProbe.h"

#include <net/if.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "platform/Descriptor.h"

namespace platform {

NdisProbe::Handle IfFlagsNdisProbe::OpenAdapter(const QByteArray& name) {
  const QByteArray interfaceName = name.mid(name.lastIndexOf('\\') + 1);
  ifreq request;
  std::memset(&request, 0, sizeof request);
  if (interfaceName.isEmpty() || interfaceName.size() >= IFNAMSIZ || interfaceName.contains('\0'))
    return kInvalidHandle;
  std::memcpy(request.ifr_name, interfaceName.constData(), interfaceName.size());
  Descriptor adapter(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (!adapter.Valid() || ::ioctl(adapter.Get(), SIOCGIFFLAGS, &request) != 0)
    return kInvalidHandle;
  return adapter.Release();
}

void IfFlagsNdisProbe::CloseAdapter(Handle adapter) {
  if (adapter >= 0) ::close(static_cast<int>(adapter));
}

std::optional<NdisProbe::Handle> IfFlagsNdisProbe::CreateEvent() {
  const int fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (fd < 0) return std::nullopt;
  return fd;
}

void IfFlagsNdisProbe::ResetEvent(Handle event) {
  // Reading takes the count back to zero; an unsignalled event has nothing to read.
  std::uint64_t count = 0;
  if (::read(static_cast<int>(event), &count, sizeof count) < 0) return;
}

void IfFlagsNdisProbe::CloseEvent(Handle event) {
  if (event >= 0) ::close(static_cast<int>(event));
}

}  // namespace platform
