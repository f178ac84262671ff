#include "platform/LocalSocketSingleInstance.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

const QByteArray kRaiseRequest = "raise\n";
constexpr int kConnectTimeoutMs = 1000;

// A folder nobody but this user may enter or change: no one else can put a socket there that
// a start would take for its running copy, nor read which copies run.
bool IsPrivateFolder(const QByteArray& path) {
  struct stat status {};
  return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == ::getuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// "[host]:display[.screen]": every screen of a display belongs to the same desktop, and "unix"
// names the local connection that an empty host means as well.
QString XDisplayKey(const QString& display) {
  const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
  if (colon < 0) return display;
  QString host = display.left(colon);
  if (host == QLatin1String("unix")) host.clear();
  QString number = display.mid(colon + 1);
  if (const qsizetype dot = number.indexOf(QLatin1Char('.')); dot >= 0) number.truncate(dot);
  return host + QLatin1Char(':') + number;
}

}  // namespace

LocalSocketSingleInstance::LocalSocketSingleInstance(QString directory, QString desktop)
    : directory_(directory.isEmpty() ? PrivateFolder() : std::move(directory)),
      desktop_(std::move(desktop)) {}

LocalSocketSingleInstance::~LocalSocketSingleInstance() = default;

QString LocalSocketSingleInstance::DesktopOf(const QString& display,
                                             const QString& waylandDisplay) {
  if (!waylandDisplay.isEmpty()) return QStringLiteral("wayland:") + waylandDisplay;
  if (!display.isEmpty()) return QStringLiteral("x11:") + XDisplayKey(display);
  return QString();
}

QString LocalSocketSingleInstance::CurrentDesktop() {
  return DesktopOf(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"));
}

QString LocalSocketSingleInstance::PrivateFolder() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && IsPrivateFolder(runtime)) return QFile::decodeName(runtime);
  // Not Qt's own fallback: that is named after the user name, which users of several machines
  // or containers may share.
  const QByteArray own = QFile::encodeName(
      QDir(QDir::tempPath())
          .filePath(QStringLiteral("single-instance-%1").arg(static_cast<qulonglong>(::getuid()))));
  if (::mkdir(own.constData(), S_IRWXU) != 0 && errno != EEXIST) return QString();
  return IsPrivateFolder(own) ? QFile::decodeName(own) : QString();
}

QString LocalSocketSingleInstance::SocketPath(const QString& title) const {
  // A digest of the title and the desktop keeps every character of them out of the path and the
  // path short enough for a socket address; the user id keeps two users apart in a folder given
  // to both.
  const QByteArray digest =
      QCryptographicHash::hash((title + QLatin1Char('\n') + desktop_).toUtf8(),
                               QCryptographicHash::Sha256)
          .left(16);
  const QString name = QStringLiteral("single-instance-%1-%2")
                           .arg(QString::fromLatin1(digest.toHex()))
                           .arg(static_cast<qulonglong>(::getuid()));
  return QDir(directory_).filePath(name);
}

bool LocalSocketSingleInstance::RaiseRunningCopy(const QString& title) {
  if (directory_.isEmpty()) return false;
  const QString path = SocketPath(title);
  // A socket someone else left in a shared folder is not our running copy.
  const QFileInfo info(path);
  if (!info.exists() || info.ownerId() != ::getuid()) return false;

  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
  socket.write(kRaiseRequest);
  const bool sent = socket.waitForBytesWritten(kConnectTimeoutMs);
  socket.disconnectFromServer();
  return sent;
}

void LocalSocketSingleInstance::Register(const QString& title, std::function<void()> onRaise) {
  if (directory_.isEmpty()) return;
  onRaise_ = std::move(onRaise);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  const QString path = SocketPath(title);
  if (!server_->listen(path)) {
    // Only a copy that died leaves its socket file behind: a live one answered RaiseRunningCopy.
    QLocalServer::removeServer(path);
    if (!server_->listen(path)) return;
  }
  QLocalServer* server = server_.get();
  QObject::connect(server, &QLocalServer::newConnection, server, [this, server] {
    while (QLocalSocket* client = server->nextPendingConnection()) {
      QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      QObject::connect(client, &QLocalSocket::readyRead, client, [this, client] {
        while (client->canReadLine()) {
          if (client->readLine() == kRaiseRequest && onRaise_) onRaise_();
        }
      });
    }
  });
}

}  // namespace platform
