#include "platform/ReplaceFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Descriptor.h"

namespace platform {

bool WriteAndSync(int fd, QByteArrayView bytes) {
  const char* p = bytes.data();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= n;
  }
  return ::fsync(fd) == 0;
}

namespace {

// The same file as the one looked at by its name: nothing was put in its place meanwhile.
bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool RewriteInPlace(const QByteArray& path, const struct stat& old, QByteArrayView bytes) {
  const Descriptor fd(::open(path.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat opened {};
  if (!fd.Valid() || ::fstat(fd.Get(), &opened) != 0 || !SameFile(opened, old)) return false;
  return ::ftruncate(fd.Get(), 0) == 0 && WriteAndSync(fd.Get(), bytes);
}

}  // namespace

bool ReplaceFile(const QString& path, QByteArrayView bytes, InPlace inPlace) {
  const QByteArray name = QFile::encodeName(path);
  struct stat old {};
  const bool exists = ::lstat(name.constData(), &old) == 0;
  if (!exists && errno != ENOENT) return false;
  if (exists && (!S_ISREG(old.st_mode) || old.st_uid != ::geteuid())) return false;

  const QFileInfo info(path);
  QByteArray temp = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                                      QStringLiteral(".XXXXXX"));
  // mkostemp makes a file of its own with O_EXCL, readable by the caller alone.
  const Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (!fd.Valid()) {
    const bool closed = errno == EACCES || errno == EPERM || errno == EROFS;
    return exists && closed && inPlace == InPlace::WhenFolderIsClosed &&
           RewriteInPlace(name, old, bytes);
  }
  bool written =
      (!exists || ::fchmod(fd.Get(), old.st_mode & 07777) == 0) && WriteAndSync(fd.Get(), bytes);
  // A name planted after the look above is itself replaced by the rename, never written through;
  // in a sticky folder the rename over another user's name fails.
  written = written && ::rename(temp.constData(), name.constData()) == 0;
  if (!written) ::unlink(temp.constData());
  return written;
}

}  // namespace platform
