#pragma once

#include <QString>
#include <chrono>
#include <set>
#include <string>

#include "platform/AdapterInfo.h"

namespace platform {

// The network interfaces of this namespace, loopback left out. An interface that is not up with
// its link running counts as disconnected, whatever addresses are still set on it. The DHCP flag
// comes from NetworkManager when it answers on the bus within the budget; otherwise every flag
// is false.
class IfAddrsAdapterInfo final : public AdapterInfo {
public:
  // An empty bus address means the system bus.
  explicit IfAddrsAdapterInfo(QString busAddress = {}, std::chrono::milliseconds dhcpBudget =
                                                           std::chrono::milliseconds(300));

  bool Adapters(std::vector<Adapter>& adapters) override;

private:
  std::set<std::string> DhcpDevices() const;

  QString busAddress_;
  std::chrono::milliseconds dhcpBudget_;
};

}  // namespace platform
