/*
 * Stands a scripted NetworkManager on a given bus. For each active connection i, it makes an
 * active-connection object, a settings object and a device object under the root path. One
 * responder answers all of them from a fixed table, counting each message and delaying it by a set
 * time before replying.
 */
#include "tests/support/FakeNetworkManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMap>

#include <map>
#include <utility>

namespace testsupport {

namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kRoot = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kConnectionName = QStringLiteral("fake-network-manager");

using Settings = QMap<QString, QVariantMap>;

// Answers from a table keyed by object path and "interface.member", where a property read
// counts as the member of the property's interface.
class Responder final : public QDBusVirtualObject {
public:
  Responder(const std::vector<FakeNetworkManager::ActiveConnection>& connections,
            std::chrono::milliseconds delay, std::atomic<int>& calls)
      : delay_(delay), calls_(calls) {
    QList<QDBusObjectPath> active;
    // Connection i gets paths ending in i, so with two connections the root lists
    // ActiveConnection/0 and ActiveConnection/1.
    for (std::size_t i = 0; i < connections.size(); ++i) {
      const QString n = QString::number(i);
      const QString activePath = kRoot + QStringLiteral("/ActiveConnection/") + n;
      const QString settingsPath = kRoot + QStringLiteral("/Settings/") + n;
      const QString devicePath = kRoot + QStringLiteral("/Devices/") + n;
      active << QDBusObjectPath(activePath);
      // Property answers are wrapped in QDBusVariant, as a Properties.Get reply carries them.
      // GetSettings is a method, so its map is the bare reply.
      answers_[{activePath, kService + QStringLiteral(".Connection.Active.Connection")}] =
          QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusObjectPath(settingsPath))));
      answers_[{activePath, kService + QStringLiteral(".Connection.Active.Devices")}] =
          QVariant::fromValue(QDBusVariant(
              QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(devicePath)})));
      answers_[{settingsPath, kService + QStringLiteral(".Settings.Connection.GetSettings")}] =
          QVariant::fromValue(Settings{
              {QStringLiteral("ipv4"), {{QStringLiteral("method"), connections[i].ipv4Method}}}});
      answers_[{devicePath, kService + QStringLiteral(".Device.Interface")}] =
          QVariant::fromValue(QDBusVariant(connections[i].interface));
    }
    // The root's ActiveConnections is filled after the loop, once every active path is known.
    answers_[{kRoot, kService + QStringLiteral(".ActiveConnections")}] =
        QVariant::fromValue(QDBusVariant(QVariant::fromValue(active)));
  }

  QString introspect(const QString&) const override { return {}; }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    // Counted before the delay and the lookup, so unknown members count too.
    ++calls_;
    QThread::msleep(static_cast<unsigned long>(delay_.count()));
    const QVariantList arguments = message.arguments();
    // A Properties.Get with two arguments is keyed by interface.name. For example, Get on the
    // Device interface for Interface looks up org.freedesktop.NetworkManager.Device.Interface, the
    // key the constructor stored.
    const QString member = message.interface() == u"org.freedesktop.DBus.Properties" &&
                                   message.member() == u"Get" && arguments.size() == 2
                               ? arguments[0].toString() + u'.' + arguments[1].toString()
                               : message.interface() + u'.' + message.member();
    const auto answer = answers_.find({message.path(), member});
    // A missing key is answered with UnknownMethod naming that key.
    connection.send(answer == answers_.end()
                        ? message.createErrorReply(QDBusError::UnknownMethod, member)
                        : message.createReply(answer->second));
    return true;
  }

private:
  const std::chrono::milliseconds delay_;
  std::atomic<int>& calls_;
  std::map<std::pair<QString, QString>, QVariant> answers_;
};

}  // namespace

FakeNetworkManager::FakeNetworkManager(const QString& busAddress,
                                       std::vector<ActiveConnection> connections,
                                       std::chrono::milliseconds delay)
    : responder_(std::make_unique<Responder>(connections, delay, calls_)),
      bus_(QDBusConnection::connectToBus(busAddress, kConnectionName)) {
  qDBusRegisterMetaType<Settings>();
  // registered_ is true only if the connection is up and both the object subtree and the service
  // name register. A failure at one step skips the steps after it.
  registered_ = bus_.isConnected() &&
                bus_.registerVirtualObject(kRoot, responder_.get(), QDBusConnection::SubPath) &&
                bus_.registerService(kService);
  // The answers wait on the responder's own thread, never on the bus's dispatch.
  responder_->moveToThread(&thread_);
  thread_.start();
}

FakeNetworkManager::~FakeNetworkManager() {
  bus_.unregisterObject(kRoot);
  // The named connection is dropped before the thread stops.
  QDBusConnection::disconnectFromBus(kConnectionName);
  thread_.quit();
  thread_.wait();
}

}  // namespace testsupport
