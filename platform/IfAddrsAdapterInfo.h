#pragma once

#include <QString>
#include <set>
#include <string>

#include "platform/AdapterInfo.h"

namespace platform {

// The network interfaces of this namespace, loopback left out. An interface that is not up with
// its link running counts as disconnected, whatever addresses are still set on it. The DHCP flag
// comes from NetworkManager when its command-line client answers; without it every flag is false.
class IfAddrsAdapterInfo final : public AdapterInfo {
public:
  // nmcli is looked up on PATH unless a program is given.
  explicit IfAddrsAdapterInfo(QString nmcliProgram = QStringLiteral("nmcli"),
                              int nmcliTimeoutMs = 1000);

  bool Adapters(std::vector<Adapter>& adapters) override;

private:
  std::set<std::string> DhcpDevices() const;
  bool RunNmcli(const QStringList& arguments, QString& output) const;

  QString nmcli_;
  int timeoutMs_;
};

}  // namespace platform
