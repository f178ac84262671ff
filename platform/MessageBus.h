#pragma once

#include <QDBusConnection>
#include <QString>

namespace platform {

// The bus the system's services answer on: the system bus, unless tests give the address of a
// bus of their own.
inline QDBusConnection MessageBus(const QString& address) {
  return address.isEmpty() ? QDBusConnection::systemBus()
                           : QDBusConnection::connectToBus(address, address);
}

}  // namespace platform
