#pragma once

#include <QDBusConnection>
#include <QString>
#include <QThread>
#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

class QDBusVirtualObject;

namespace testsupport {

// A stand-in for NetworkManager on a bus of the test's own: one active connection per entry,
// each on one device, answering the D-Bus calls a client makes to learn which device takes its
// IPv4 address automatically. Every call is answered only after the given delay, on a thread of
// its own, so a client can be shown a slow network manager. Needs a QCoreApplication.
class FakeNetworkManager {
public:
  struct ActiveConnection {
    QString interface;   // the device's interface name
    QString ipv4Method;  // "auto", "manual", ...
  };

  FakeNetworkManager(const QString& busAddress, std::vector<ActiveConnection> connections,
                     std::chrono::milliseconds delay);
  ~FakeNetworkManager();
  FakeNetworkManager(const FakeNetworkManager&) = delete;
  FakeNetworkManager& operator=(const FakeNetworkManager&) = delete;

  // True once it owns the network manager's name on the bus.
  bool Registered() const { return registered_; }
  // The calls it has received so far, answered or not.
  int Calls() const { return calls_; }

private:
  std::atomic<int> calls_{0};
  QThread thread_;
  std::unique_ptr<QDBusVirtualObject> responder_;
  QDBusConnection bus_;
  bool registered_ = false;
};

}  // namespace testsupport
