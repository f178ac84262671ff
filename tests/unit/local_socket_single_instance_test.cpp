/*
 * Unit tests for a single-instance guard that lets a later start of a program find an earlier copy
 * through a Unix-domain socket whose path is derived from a title, and ask that copy to raise
 * itself. One object Registers a title with a callback and a later object calls RaiseRunningCopy;
 * a true result is followed by pumping the Qt event loop until the callback count rises. The
 * objects sit on the fixture's temporary folder, or on a private folder found from the
 * environment. Helpers swap environment variables for one scope and build raw socket addresses, so
 * stale, busy and signal-ended copies can be staged by hand.
 */
#include "platform/LocalSocketSingleInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace {

using platform::LocalSocketSingleInstance;

// Sets (or, with nullopt, removes) an environment variable for one scope.
class ScopedEnv {
public:
  // The old value is read before Set changes it, so the destructor can restore it. A variable that
  // was unset is remembered as nullopt and unset again, not set to an empty value.
  ScopedEnv(const char* name, std::optional<QByteArray> value)
      : name_(name),
        old_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }
  // Copying is deleted so that the restore in the destructor runs once per scope.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  void Set(const std::optional<QByteArray>& value) {
    if (value)
      qputenv(name_, *value);
    else
      qunsetenv(name_);
  }
  // Only the pointer is kept, so the name must outlive the object; string literals are used here.
  const char* name_;
  std::optional<QByteArray> old_;
};

// No runtime folder, and a temporary folder of the test's own; own is where the private folder
// belongs. Short: the socket's whole path must fit into a socket address.
struct WithoutRuntimeFolder {
  // Members initialise in declaration order, so the folder exists before TMPDIR points at it, and
  // own is built last. They are destroyed in reverse order.
  QTemporaryDir tmp{QStringLiteral("/tmp/si-XXXXXX")};
  ScopedEnv runtime{"XDG_RUNTIME_DIR", std::nullopt};
  ScopedEnv temp{"TMPDIR", tmp.path().toLocal8Bit()};
  // With uid 1000, for example, this is <tmp>/single-instance-1000.
  QString own =
      tmp.filePath(QStringLiteral("single-instance-%1").arg(static_cast<qulonglong>(::getuid())));
};

// The path is copied without its terminating null. The zeroed address supplies it, and the check
// keeps at least one zero byte after the path.
sockaddr_un AddressOf(const QByteArray& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  EXPECT_LT(path.size(), static_cast<qsizetype>(sizeof address.sun_path));
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  return address;
}

// lstat describes a symbolic link itself, not the folder it points to.
mode_t ModeOf(const QString& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
  return status.st_mode;
}

// QCoreApplication keeps references to argc and argv, so they live at namespace scope for the
// whole run.
int argc = 1;
char arg0[] = "local_socket_single_instance_test";
char* argv[] = {arg0, nullptr};

class LocalSocketSingleInstanceTest : public ::testing::Test {
protected:
  // Qt allows one application object, and raises arrive through its event loop. A function-local
  // static makes it once for the suite and keeps it alive.
  static void SetUpTestSuite() { static QCoreApplication app(argc, argv); }

  // Lets the first copy's event loop run until the raise arrived (a minute at most).
  static bool ProcessUntil(const int& raises, int wanted) {
    QDeadlineTimer deadline(60000);
    while (raises < wanted && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return raises >= wanted;
  }

  // A fresh folder per test keeps socket files apart between tests. The random UUID in title_
  // keeps titles apart between runs.
  QTemporaryDir dir_;
  const QString title_ =
      QStringLiteral("Single instance test %1").arg(QUuid::createUuid().toString());
};

TEST_F(LocalSocketSingleInstanceTest, ASecondStartFindsTheFirstAndRaisesIt) {
  LocalSocketSingleInstance first(dir_.path());
  LocalSocketSingleInstance second(dir_.path());
  // Nothing has registered yet, so even the object that registers next finds no copy.
  EXPECT_FALSE(first.RaiseRunningCopy(title_)) << "nothing runs yet";

  int raises = 0;
  first.Register(title_, [&] { ++raises; });
  EXPECT_TRUE(second.RaiseRunningCopy(title_));
  EXPECT_TRUE(ProcessUntil(raises, 1));
  // A second raise succeeds as well, so the registered copy keeps listening after serving one.
  EXPECT_TRUE(second.RaiseRunningCopy(title_));
  EXPECT_TRUE(ProcessUntil(raises, 2));
  EXPECT_EQ(raises, 2);

  // Another title is another program.
  EXPECT_FALSE(second.RaiseRunningCopy(title_ + QStringLiteral(" 2")));
}

TEST_F(LocalSocketSingleInstanceTest, TitlesCannotLeaveTheSocketFolder) {
  const LocalSocketSingleInstance instance(dir_.path());
  // Slashes and dot-dot parts in a title must not escape the folder or create subfolders.
  for (const QString& title : {QStringLiteral("../../etc/passwd"), QStringLiteral("a/b"), title_}) {
    const QString path = instance.SocketPath(title);
    EXPECT_TRUE(path.startsWith(dir_.path() + u'/')) << path.toStdString();
    EXPECT_FALSE(path.mid(dir_.path().size() + 1).contains(u'/')) << path.toStdString();
    // At most 60 characters past the folder, counting the separating slash.
    EXPECT_LE(path.size() - dir_.path().size(), 60) << "leaves room in a socket address";
  }
  // Different titles must give different paths.
  EXPECT_NE(instance.SocketPath(QStringLiteral("a")), instance.SocketPath(QStringLiteral("b")));
}

TEST_F(LocalSocketSingleInstanceTest, AStaleSocketFileOfADeadCopyIsReplaced) {
  LocalSocketSingleInstance first(dir_.path());
  const QByteArray path = QFile::encodeName(first.SocketPath(title_));
  {
    // A copy that ended without cleaning up leaves its socket file behind, with nobody serving.
    const sockaddr_un address = AddressOf(path);
    // Binding and then closing without unlinking leaves a socket file with no listener, so
    // connecting to it is refused.
    const int dead = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(dead, 0);
    ASSERT_EQ(::bind(dead, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(dead);
  }
  ASSERT_TRUE(QFile::exists(QFile::decodeName(path)));
  LocalSocketSingleInstance second(dir_.path());
  EXPECT_FALSE(second.RaiseRunningCopy(title_)) << "a dead copy is no running copy";

  int raises = 0;
  // Register must take over the path despite the leftover file, as the raise that follows shows.
  first.Register(title_, [&] { ++raises; });
  EXPECT_TRUE(second.RaiseRunningCopy(title_));
  EXPECT_TRUE(ProcessUntil(raises, 1));
}

TEST_F(LocalSocketSingleInstanceTest, ABusyCopyIsWaitedForAWhile) {
  LocalSocketSingleInstance later(dir_.path());
  const QByteArray path = QFile::encodeName(later.SocketPath(title_));
  const sockaddr_un address = AddressOf(path);
  const auto* const to = reinterpret_cast<const sockaddr*>(&address);
  // A copy that has not come round to its waiting starts yet: a backlog of one, already full.
  const int busy = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(::bind(busy, to, sizeof address), 0);
  // A backlog of one. The loop then queues nonblocking connects until one fails, so the later
  // connection meets a full queue rather than an answer.
  ASSERT_EQ(::listen(busy, 1), 0);
  std::vector<int> waiting;
  while (true) {
    const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (::connect(client, to, sizeof address) != 0) {
      ::close(client);
      break;
    }
    waiting.push_back(client);
  }
  // It takes the waiting starts a little later, this one's request among them, and hangs up on
  // each once it has read what it sent or the start has gone.
  std::thread copy([busy, pending = waiting.size() + 1] {
    QThread::msleep(200);
    std::vector<int> taken;
    for (std::size_t i = 0; i < pending; ++i) taken.push_back(::accept(busy, nullptr, nullptr));
    for (const int connection : taken) {
      pollfd readable{connection, POLLIN, 0};
      ::poll(&readable, 1, 5000);
      ::close(connection);
    }
  });
  // True only if the raise still gets through after the queue has stayed full for about 200 ms.
  EXPECT_TRUE(later.RaiseRunningCopy(title_));
  // The filler clients send nothing, so closing them is what ends the thread's polls on them
  // early. The thread is joined before the listener is closed.
  for (const int client : waiting) ::close(client);
  copy.join();
  ::close(busy);
}

TEST_F(LocalSocketSingleInstanceTest, TheCopyIsGoneWhenItsObjectIs) {
  LocalSocketSingleInstance second(dir_.path());
  {
    LocalSocketSingleInstance first(dir_.path());
    first.Register(title_, [] {});
    EXPECT_TRUE(second.RaiseRunningCopy(title_));
  }
  // Leaving the scope destroyed first; from then on no copy is found.
  EXPECT_FALSE(second.RaiseRunningCopy(title_));
}

// A copy that a signal ends leaves no socket file behind, and still ends by that signal.
TEST_F(LocalSocketSingleInstanceTest, TheSocketGoesWithACopyEndedBySignal) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    // A temporary object on the same folder gives the path the child's socket will take.
    const QByteArray path =
        QFile::encodeName(LocalSocketSingleInstance(dir_.path()).SocketPath(title_));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child registers, reports on the pipe once Register has returned, and then sleeps until a
    // signal arrives.
    if (child == 0) {
      LocalSocketSingleInstance copy(dir_.path());
      copy.Register(title_, [] {});
      const char byte = 1;
      // If the write fails, _exit ends the child at once, without destructors or atexit handlers.
      if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
      while (true) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    // This blocking read holds the parent until the child has registered, so the socket file must
    // exist at the check that follows.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    EXPECT_TRUE(QFile::exists(QFile::decodeName(path)));
    ASSERT_EQ(::kill(child, signal), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must die by the very signal sent, not exit normally, and its socket file must be
    // gone.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_FALSE(QFile::exists(QFile::decodeName(path)));
  }
}

// What the caller ignores stays ignored: nohup's SIGHUP does not end the copy.
TEST_F(LocalSocketSingleInstanceTest, AnIgnoredSignalStaysIgnored) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  // SIGHUP is ignored before the object exists. After Register its disposition must still be
  // SIG_IGN.
  ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);
  {
    LocalSocketSingleInstance copy(dir_.path());
    copy.Register(title_, [] {});
    struct sigaction now {};
    ASSERT_EQ(::sigaction(SIGHUP, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
  }
  ::sigaction(SIGHUP, &before, nullptr);
}

TEST_F(LocalSocketSingleInstanceTest, OnlyACopyOnTheSameDisplayIsRaised) {
  using L = LocalSocketSingleInstance;
  // The first copy runs on X display ":0" with no Wayland socket.
  LocalSocketSingleInstance first(dir_.path(), L::DesktopOf(QStringLiteral(":0"), QString()));
  int raises = 0;
  first.Register(title_, [&] { ++raises; });

  // A screen suffix (":0.0") and a "unix:" prefix still mean display 0. Other display numbers,
  // another host, any Wayland socket, or no display at all do not match.
  struct Row {
    const char* display;
    const char* wayland;
    bool raises;
  } rows[] = {
      {":0", "", true},         {":0.0", "", true},         {"unix:0.1", "", true},
      {":1", "", false},        {":10", "", false},         {"otherhost:0", "", false},
      {"", "wayland-0", false}, {":0", "wayland-0", false}, {"", "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.display) + " / " + row.wayland);
    LocalSocketSingleInstance later(dir_.path(), L::DesktopOf(QString::fromLatin1(row.display),
                                                              QString::fromLatin1(row.wayland)));
    // before is taken so that each raising row waits for exactly one more call.
    const int before = raises;
    EXPECT_EQ(later.RaiseRunningCopy(title_), row.raises);
    if (row.raises) {
      EXPECT_TRUE(ProcessUntil(raises, before + 1));
    }
  }
  // A Wayland desktop is told apart by its socket alone.
  EXPECT_EQ(L::DesktopOf(QString(), QStringLiteral("wayland-1")),
            L::DesktopOf(QStringLiteral(":3"), QStringLiteral("wayland-1")));
  // The same DISPLAY with different Wayland sockets gives different desktops.
  EXPECT_NE(L::DesktopOf(QString(), QStringLiteral("wayland-1")),
            L::DesktopOf(QString(), QStringLiteral("wayland-2")));
}

TEST_F(LocalSocketSingleInstanceTest, TheDesktopIsTakenFromTheEnvironment) {
  using L = LocalSocketSingleInstance;
  {
    const ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    // ":7.0" from the environment must equal ":7", so the screen number is dropped.
    const ScopedEnv display("DISPLAY", QByteArray(":7.0"));
    EXPECT_EQ(L::CurrentDesktop(), L::DesktopOf(QStringLiteral(":7"), QString()));
  }
  const ScopedEnv wayland("WAYLAND_DISPLAY", QByteArray("wayland-3"));
  const ScopedEnv display("DISPLAY", QByteArray(":7"));
  // When WAYLAND_DISPLAY is set, DISPLAY no longer counts.
  EXPECT_EQ(L::CurrentDesktop(), L::DesktopOf(QString(), QStringLiteral("wayland-3")));
}

TEST_F(LocalSocketSingleInstanceTest, WithoutARuntimeFolderTheSocketGoesToAPrivateFolder) {
  const WithoutRuntimeFolder env;
  const QString& own = env.own;

  EXPECT_EQ(LocalSocketSingleInstance::PrivateFolder(), own);
  EXPECT_TRUE(S_ISDIR(ModeOf(own)));
  // The private folder must be a real folder with mode exactly 0700, owned by the user.
  EXPECT_EQ(ModeOf(own) & 0777, 0700u);
  EXPECT_EQ(QFileInfo(own).ownerId(), ::getuid());

  // Default-constructed objects take their folder from the environment, here the private one.
  LocalSocketSingleInstance first;
  LocalSocketSingleInstance second;
  EXPECT_TRUE(first.SocketPath(title_).startsWith(own + u'/'));
  int raises = 0;
  first.Register(title_, [&] { ++raises; });
  EXPECT_TRUE(second.RaiseRunningCopy(title_));
  EXPECT_TRUE(ProcessUntil(raises, 1));

  // A runtime folder that others may enter is passed over for the private one.
  QTemporaryDir open;
  // Mode 0755 lets others enter the folder, so it must be passed over.
  ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0755), 0);
  const ScopedEnv shared("XDG_RUNTIME_DIR", open.path().toLocal8Bit());
  EXPECT_EQ(LocalSocketSingleInstance::PrivateFolder(), own);
}

TEST_F(LocalSocketSingleInstanceTest, AFolderOthersMayEnterIsNeverUsed) {
  const WithoutRuntimeFolder env;
  const QString& own = env.own;
  QTemporaryDir elsewhere;
  const QString target = elsewhere.path();
  // The target is mode 0700, so it would look acceptable if the link were followed.
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0700), 0);
  struct Case {
    const char* what;
    std::function<bool()> plant;
  } cases[] = {
      {"open to others", [&] { return QDir().mkdir(own) && ::chmod(qPrintable(own), 0777) == 0; }},
      {"a link to a folder", [&] { return QFile::link(target, own); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.plant());
    // An empty result means no usable folder.
    EXPECT_EQ(LocalSocketSingleInstance::PrivateFolder(), QString());
    // No copy is found there, and none puts its socket there.
    LocalSocketSingleInstance first;
    first.Register(title_, [] {});
    LocalSocketSingleInstance second;
    EXPECT_FALSE(second.RaiseRunningCopy(title_));
    // Although first registered, neither the link's target nor the planted folder receives a
    // socket file.
    EXPECT_TRUE(QDir(target).isEmpty());
    EXPECT_TRUE(QDir(own).isEmpty());
    // remove takes away the link and rmdir the folder, so the next case starts with no own at all.
    ASSERT_TRUE(QFile::remove(own) || QDir().rmdir(own));
  }
}

}  // namespace
