/*
 * Turns a shutdown request into a blocking D-Bus call to logind's Manager.Reboot, on the bus that
 * MessageBus picks for the stored address, and waits for the answer for at most the stored budget.
 */
#include "platform/LoginManagerShutdown.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <utility>

#include "platform/MessageBus.h"

namespace platform {

LoginManagerShutdown::LoginManagerShutdown(QString busAddress, std::chrono::milliseconds budget)
    : busAddress_(std::move(busAddress)), budget_(budget) {}

bool LoginManagerShutdown::ExitWindowsEx(std::uint32_t flags, std::uint32_t) {
  // Any request without the EWX_REBOOT bit returns false without touching the bus.
  if (!(flags & EWX_REBOOT)) return false;
  const QDBusConnection bus = MessageBus(busAddress_);
  if (!bus.isConnected()) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
      QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Reboot"));
  // Not interactive: the program has already asked the user.
  call << false;
  // The budget's milliseconds become the call's timeout; an error reply or a timeout is not a
  // ReplyMessage, so both give false.
  const QDBusMessage reply = bus.call(call, QDBus::Block, static_cast<int>(budget_.count()));
  return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace platform
