#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A D-Bus message bus of the test's own: a dbus-daemon listening on a socket file in a
// temporary folder, ended with this object. Needs a QCoreApplication.
class PrivateBus {
public:
  PrivateBus();
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  // Empty when the daemon could not be started (not installed, or it failed).
  QString Address() const { return address_; }

private:
  QTemporaryDir dir_;
  QProcess daemon_;
  QString address_;
};

}  // namespace testsupport
