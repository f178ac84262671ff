#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

#include <optional>

#include "platform/Descriptor.h"

namespace platform {

// A file the programs read, opened so that whatever stands at its path cannot hold the caller
// up: a named pipe or a device would block a plain open, or the reads after it, for good. The
// open does not wait, and anything but a regular file is refused; its status is taken from the
// open file, so what is checked is what is read.
// The system's words for an error number ("Permission denied").
QString SystemErrorText(int error);

class RegularFile {
public:
  enum class State { Open, Missing, NotRegular, Unreadable };

  explicit RegularFile(const QString& path);
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  State Result() const { return state_; }
  // The status of the open file; also of the refused one, which was opened to learn it.
  const struct stat& Status() const { return status_; }
  int Get() const { return fd_.Get(); }
  // The system's words for why the open failed ("Permission denied"); for Missing and Unreadable.
  QString ErrorText() const { return SystemErrorText(error_); }

  // The rest of the file; nothing when a read fails.
  std::optional<QByteArray> ReadAll() const;

private:
  Descriptor fd_;
  State state_ = State::Missing;
  int error_ = 0;
  struct stat status_ {};
};

}  // namespace platform
