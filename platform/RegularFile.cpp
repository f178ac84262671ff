/*
 * Opens a path read-only without waiting, classifies what it found from the open descriptor's own
 * status, and reads a regular file to its end in 64 KiB chunks.
 */
#include "platform/RegularFile.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

RegularFile::RegularFile(const QString& path)
    : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
  if (!fd_.Valid()) {
    error_ = errno;
    // Only ENOENT counts as Missing; any other open error is Unreadable.
    state_ = error_ == ENOENT ? State::Missing : State::Unreadable;
    return;
  }
  if (::fstat(fd_.Get(), &status_) != 0) {
    error_ = errno;
    state_ = State::Unreadable;
    return;
  }
  state_ = S_ISREG(status_.st_mode) ? State::Open : State::NotRegular;
}

QString SystemErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

std::optional<QByteArray> RegularFile::ReadAll() const {
  if (state_ != State::Open) return std::nullopt;
  QByteArray bytes;
  // st_size only sizes the buffer; reading goes on until end-of-file.
  bytes.reserve(static_cast<qsizetype>(status_.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd_.Get(), chunk, sizeof chunk);
    if (n == 0) return bytes;
    if (n < 0) {
      // An interrupted read is retried rather than reported as failure.
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    bytes.append(chunk, n);
  }
}

}  // namespace platform
