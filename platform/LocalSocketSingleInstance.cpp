#include "platform/LocalSocketSingleInstance.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace platform {

namespace {

const QByteArray kRaiseRequest = "raise\n";
constexpr int kConnectTimeoutMs = 1000;

}  // namespace

LocalSocketSingleInstance::LocalSocketSingleInstance(QString directory)
    : directory_(std::move(directory)) {
  if (directory_.isEmpty()) {
    directory_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  }
  if (directory_.isEmpty()) directory_ = QDir::tempPath();
}

LocalSocketSingleInstance::~LocalSocketSingleInstance() = default;

QString LocalSocketSingleInstance::SocketPath(const QString& title) const {
  // A digest of the title keeps every character of it out of the path and the path short enough
  // for a socket address; the user id keeps two users apart in a shared temporary folder.
  const QByteArray digest =
      QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha256).left(16);
  const QString name = QStringLiteral("single-instance-%1-%2")
                           .arg(QString::fromLatin1(digest.toHex()))
                           .arg(static_cast<qulonglong>(::getuid()));
  return QDir(directory_).filePath(name);
}

bool LocalSocketSingleInstance::RaiseRunningCopy(const QString& title) {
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
