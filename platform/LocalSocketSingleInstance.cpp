#include "platform/LocalSocketSingleInstance.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

#include "platform/Descriptor.h"

namespace platform {

namespace {

const QByteArray kRaiseRequest = "raise\n";
constexpr int kConnectTimeoutMs = 1000;
constexpr int kRetryPauseMs = 10;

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

// The socket of the copy registered in this process, for the signal handler below; empty while
// none is.
char registeredPath[sizeof(sockaddr_un::sun_path)];
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction previousActions[std::size(kEndingSignals)];
bool handlersInstalled = false;

// A copy ended by a signal leaves no socket behind for the next start to find. Then the signal
// ends the process as it would have without this handler.
extern "C" void RemoveSocketAndEnd(int signal) {
  if (registeredPath[0] != '\0') ::unlink(registeredPath);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  ::sigaction(signal, &byDefault, nullptr);
  ::raise(signal);
}

// Only the signals whose default ends the process are taken over: one that the program's caller
// ignores (nohup) or that someone else handles stays theirs.
void InstallSignalHandlers(const QByteArray& path) {
  std::memcpy(registeredPath, path.constData(), static_cast<std::size_t>(path.size()) + 1);
  if (handlersInstalled) return;
  handlersInstalled = true;
  struct sigaction action {};
  action.sa_handler = RemoveSocketAndEnd;
  ::sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    ::sigaction(kEndingSignals[i], nullptr, &previousActions[i]);
    if (previousActions[i].sa_handler == SIG_DFL) ::sigaction(kEndingSignals[i], &action, nullptr);
  }
}

void RemoveSignalHandlers() {
  registeredPath[0] = '\0';
  if (!handlersInstalled) return;
  handlersInstalled = false;
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
    ::sigaction(kEndingSignals[i], &previousActions[i], nullptr);
}

// False when the path does not fit into a socket address.
bool AddressOf(const QByteArray& path, sockaddr_un& address) {
  if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  return true;
}

}  // namespace

LocalSocketSingleInstance::LocalSocketSingleInstance(QString directory, QString desktop)
    : directory_(directory.isEmpty() ? PrivateFolder() : std::move(directory)),
      desktop_(std::move(desktop)) {}

LocalSocketSingleInstance::~LocalSocketSingleInstance() {
  if (listener_ < 0) return;
  // The readers go with the acceptor; then no later start finds a socket that nobody serves.
  acceptor_.reset();
  if (listenPath_ == registeredPath) RemoveSignalHandlers();
  ::close(listener_);
  ::unlink(listenPath_.constData());
}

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
  const QByteArray path = QFile::encodeName(SocketPath(title));
  // A socket someone else left in a shared folder is not our running copy.
  struct stat status {};
  if (::lstat(path.constData(), &status) != 0 || status.st_uid != ::getuid()) return false;
  sockaddr_un address{};
  if (!AddressOf(path, address)) return false;

  const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!socket.Valid()) return false;
  // A full backlog means a copy that is busy, not gone: it is tried again for a while, but a
  // copy that hangs must not hang this start as well.
  const QDeadlineTimer deadline(kConnectTimeoutMs);
  while (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
         0) {
    if (errno != EAGAIN || deadline.hasExpired()) return false;
    QThread::msleep(kRetryPauseMs);
  }
  return ::send(socket.Get(), kRaiseRequest.constData(), kRaiseRequest.size(), MSG_NOSIGNAL) ==
         kRaiseRequest.size();
}

void LocalSocketSingleInstance::Register(const QString& title, std::function<void()> onRaise) {
  if (directory_.isEmpty()) return;
  const QByteArray path = QFile::encodeName(SocketPath(title));
  sockaddr_un address{};
  if (!AddressOf(path, address)) return;
  Descriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!listener.Valid()) return;
  const auto* const bound = reinterpret_cast<const sockaddr*>(&address);
  if (::bind(listener.Get(), bound, sizeof address) != 0) {
    // Only a copy that died leaves its socket file behind: a live one answered RaiseRunningCopy.
    if (errno != EADDRINUSE || ::unlink(path.constData()) != 0) return;
    if (::bind(listener.Get(), bound, sizeof address) != 0) return;
  }
  if (::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(listener.Get(), 8) != 0) {
    ::unlink(path.constData());
    return;
  }
  onRaise_ = std::move(onRaise);
  listener_ = listener.Release();
  listenPath_ = path;
  InstallSignalHandlers(path);
  acceptor_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
  QObject::connect(acceptor_.get(), &QSocketNotifier::activated, acceptor_.get(),
                   [this] { AcceptClients(); });
}

void LocalSocketSingleInstance::AcceptClients() {
  while (true) {
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0) return;
    // Each client writes its request and goes. Its reader, a child of the acceptor, goes with
    // it or at the latest with this copy, and closes its descriptor as it goes.
    auto* const reader = new QSocketNotifier(client, QSocketNotifier::Read, acceptor_.get());
    QObject::connect(reader, &QObject::destroyed, [client] { ::close(client); });
    auto line = std::make_shared<QByteArray>();
    QObject::connect(reader, &QSocketNotifier::activated, reader, [this, reader, client, line] {
      char buffer[64];
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
      if (got > 0) {
        line->append(buffer, got);
        for (qsizetype end = line->indexOf('\n'); end >= 0; end = line->indexOf('\n')) {
          const bool raise = line->left(end + 1) == kRaiseRequest;
          line->remove(0, end + 1);
          if (raise && onRaise_) onRaise_();
        }
        // Anything longer without a line's end is no request.
        if (line->size() < kRaiseRequest.size()) return;
      }
      reader->setEnabled(false);
      reader->deleteLater();
    });
  }
}

}  // namespace platform
