#pragma once

#include "platform/NdisProbe.h"

namespace platform {

// An adapter can be opened when an interface of its name exists in this network namespace and
// its flags can be read. The name's last backslash-separated part is the interface name, so
// "\Device\eth0" names eth0. The handle is the socket the flags were read through; the event is
// an eventfd.
class IfFlagsNdisProbe final : public NdisProbe {
public:
  Handle OpenAdapter(const QByteArray& name) override;
  void CloseAdapter(Handle adapter) override;
  std::optional<Handle> CreateEvent() override;
  void ResetEvent(Handle event) override;
  void CloseEvent(Handle event) override;
};

}  // namespace platform
