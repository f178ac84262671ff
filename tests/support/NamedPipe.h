#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace testsupport {

// A named pipe at path, where the programs expect a file; false when it cannot be made.
inline bool MakeNamedPipe(const QString& path) {
  return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

inline bool IsNamedPipe(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Runs body here and tells whether it ended without waiting on the named pipe at path. Past the
// limit (generous, for a loaded machine) a watchdog opens the pipe's other ends, again and again,
// which lets a body that waits on it go on, so that a test of a hang fails instead of hanging.
template <typename Body>
bool EndsWithoutWaitingOn(const QString& path, Body body,
                          std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  const QByteArray name = QFile::encodeName(path);
  std::promise<void> ended;
  std::atomic<bool> released{false};
  std::thread watchdog([&name, &released, done = ended.get_future(), limit] {
    if (done.wait_for(limit) == std::future_status::ready) return;
    do {
      released = true;
      for (const int mode : {O_WRONLY, O_RDONLY}) {
        const int fd = ::open(name.constData(), mode | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
      }
    } while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready);
  });
  body();
  ended.set_value();
  watchdog.join();
  return !released;
}

}  // namespace testsupport
