#include "platform/IfAddrsAdapterInfo.h"

#include <QProcess>
#include <QStringList>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

std::string Dotted(const sockaddr* sa) {
  if (sa == nullptr || sa->sa_family != AF_INET) return "0.0.0.0";
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, text, sizeof text);
  return text;
}

// A cable pulled out or an interface switched off leaves its address set, yet nothing is
// reached through it: the user must hear that the network is disconnected.
bool Connected(const ifaddrs& ifa) {
  constexpr unsigned kUpAndRunning = IFF_UP | IFF_RUNNING;
  return (ifa.ifa_flags & kUpAndRunning) == kUpAndRunning;
}

// nmcli's terse mode separates fields with ':' and escapes ':' and '\' inside values.
QStringList SplitTerse(const QString& line) {
  QStringList fields{QString()};
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i] == u'\\' && i + 1 < line.size()) {
      fields.back() += line[++i];
    } else if (line[i] == u':') {
      fields.append(QString());
    } else {
      fields.back() += line[i];
    }
  }
  return fields;
}

}  // namespace

IfAddrsAdapterInfo::IfAddrsAdapterInfo(QString nmcliProgram, int nmcliTimeoutMs)
    : nmcli_(std::move(nmcliProgram)), timeoutMs_(nmcliTimeoutMs) {}

bool IfAddrsAdapterInfo::Adapters(std::vector<Adapter>& adapters) {
  adapters.clear();
  ifaddrs* raw = nullptr;
  if (::getifaddrs(&raw) != 0) return false;
  const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> list(raw, &::freeifaddrs);

  // getifaddrs lists an interface once per address family; rows keep the order of first sight.
  for (const ifaddrs* ifa = list.get(); ifa != nullptr; ifa = ifa->ifa_next) {
    if (ifa->ifa_name == nullptr || (ifa->ifa_flags & IFF_LOOPBACK) != 0) continue;
    auto it = std::find_if(adapters.begin(), adapters.end(),
                           [&](const Adapter& a) { return a.description == ifa->ifa_name; });
    if (it == adapters.end()) {
      adapters.push_back(Adapter{ifa->ifa_name, false, {}});
      it = adapters.end() - 1;
    }
    if (Connected(*ifa) && ifa->ifa_addr != nullptr && ifa->ifa_addr->sa_family == AF_INET) {
      it->addresses.push_back(AdapterAddress{Dotted(ifa->ifa_addr), Dotted(ifa->ifa_netmask)});
    }
  }

  const std::set<std::string> dhcp = DhcpDevices();
  for (Adapter& adapter : adapters) {
    if (adapter.addresses.empty())
      adapter.addresses.push_back(AdapterAddress{"0.0.0.0", "0.0.0.0"});
    adapter.dhcpEnabled = dhcp.count(adapter.description) != 0;
  }
  return true;
}

bool IfAddrsAdapterInfo::RunNmcli(const QStringList& arguments, QString& output) const {
  QProcess process;
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.start(nmcli_, arguments, QIODevice::ReadOnly);
  if (!process.waitForStarted(timeoutMs_)) return false;
  if (!process.waitForFinished(timeoutMs_)) {
    process.kill();
    process.waitForFinished(timeoutMs_);
    return false;
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return false;
  output = QString::fromUtf8(process.readAllStandardOutput());
  return true;
}

// A device counts as DHCP when its active connection takes its IPv4 address automatically,
// whether or not a lease has arrived yet.
std::set<std::string> IfAddrsAdapterInfo::DhcpDevices() const {
  std::set<std::string> devices;
  QString active;
  if (!RunNmcli({"-t", "-f", "UUID,DEVICE", "connection", "show", "--active"}, active)) {
    return devices;
  }
  for (const QString& line : active.split(u'\n', Qt::SkipEmptyParts)) {
    const QStringList fields = SplitTerse(line);
    if (fields.size() < 2 || fields[0].isEmpty() || fields[1].isEmpty()) continue;
    QString method;
    if (!RunNmcli({"-g", "ipv4.method", "connection", "show", "uuid", fields[0]}, method)) continue;
    if (method.trimmed() == u"auto") devices.insert(fields[1].toStdString());
  }
  return devices;
}

}  // namespace platform
