#include "platform/IfAddrsAdapterInfo.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QMap>
#include <QVariant>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <memory>

#include "platform/MessageBus.h"

namespace platform {

namespace {

using Deadline = std::chrono::steady_clock::time_point;

const QString kNetworkManager = QStringLiteral("org.freedesktop.NetworkManager");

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

// The first value of NetworkManager's answer, or an invalid QVariant when it fails or is not in
// by the deadline.
QVariant Ask(const QDBusConnection& bus, Deadline deadline, const QString& path,
             const QString& interface, const QString& member, const QVariantList& arguments) {
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (path.isEmpty() || left.count() <= 0) return {};
  QDBusMessage call = QDBusMessage::createMethodCall(kNetworkManager, path, interface, member);
  call.setArguments(arguments);
  // A network manager that is not running is not started for a scan: that would outlast it.
  call.setAutoStartService(false);
  const QDBusMessage reply = bus.call(call, QDBus::Block, static_cast<int>(left.count()));
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  return reply.arguments().constFirst();
}

QVariant Property(const QDBusConnection& bus, Deadline deadline, const QString& path,
                  const QString& interface, const QString& name) {
  const QVariant value = Ask(bus, deadline, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                             QStringLiteral("Get"), {interface, name});
  return qvariant_cast<QDBusVariant>(value).variant();
}

QString PathOf(const QVariant& value) { return qdbus_cast<QDBusObjectPath>(value).path(); }

QList<QDBusObjectPath> PathsOf(const QVariant& value) {
  return qdbus_cast<QList<QDBusObjectPath>>(value);
}

}  // namespace

IfAddrsAdapterInfo::IfAddrsAdapterInfo(QString busAddress, std::chrono::milliseconds dhcpBudget)
    : busAddress_(std::move(busAddress)), dhcpBudget_(dhcpBudget) {}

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

// A device counts as DHCP when its active connection takes its IPv4 address automatically,
// whether or not a lease has arrived yet. The search judges the scan's rows after two seconds,
// so the whole question gets one short budget; what has not been answered by then counts as
// set by hand.
std::set<std::string> IfAddrsAdapterInfo::DhcpDevices() const {
  std::set<std::string> devices;
  const QDBusConnection bus = MessageBus(busAddress_);
  if (!bus.isConnected()) return devices;
  const Deadline deadline = std::chrono::steady_clock::now() + dhcpBudget_;
  const QString activeInterface = kNetworkManager + QStringLiteral(".Connection.Active");

  const QVariant active = Property(bus, deadline, QStringLiteral("/org/freedesktop/NetworkManager"),
                                   kNetworkManager, QStringLiteral("ActiveConnections"));
  for (const QDBusObjectPath& connection : PathsOf(active)) {
    const QString settingsPath = PathOf(
        Property(bus, deadline, connection.path(), activeInterface, QStringLiteral("Connection")));
    const auto settings = qdbus_cast<QMap<QString, QVariantMap>>(
        Ask(bus, deadline, settingsPath, kNetworkManager + QStringLiteral(".Settings.Connection"),
            QStringLiteral("GetSettings"), {}));
    if (settings.value(QStringLiteral("ipv4")).value(QStringLiteral("method")).toString() !=
        u"auto") {
      continue;
    }
    const QVariant connectionDevices =
        Property(bus, deadline, connection.path(), activeInterface, QStringLiteral("Devices"));
    for (const QDBusObjectPath& device : PathsOf(connectionDevices)) {
      const QString name =
          Property(bus, deadline, device.path(), kNetworkManager + QStringLiteral(".Device"),
                   QStringLiteral("Interface"))
              .toString();
      if (!name.isEmpty()) devices.insert(name.toStdString());
    }
  }
  return devices;
}

}  // namespace platform
