#include "platform/SodiumDataProtection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <cstdlib>

namespace platform {

namespace {

constexpr unsigned char kFormVersion = 1;
constexpr qsizetype kNonceAt = 1;
constexpr qsizetype kBoxAt = kNonceAt + crypto_secretbox_NONCEBYTES;
constexpr qsizetype kShortestForm = kBoxAt + crypto_secretbox_MACBYTES;
static_assert(kShortestForm > 32, "a protected value must never look like a scrambled one");

const QString kKeyFileName = QStringLiteral("protection.key");

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// The user's key for one call; wiped when the call ends, whatever way it ends.
class UserKey {
public:
  UserKey() = default;
  ~UserKey() { sodium_memzero(bytes_.data(), bytes_.size()); }
  UserKey(const UserKey&) = delete;
  UserKey& operator=(const UserKey&) = delete;

  unsigned char* Data() { return bytes_.data(); }
  static constexpr std::size_t Size() { return crypto_secretbox_KEYBYTES; }

private:
  std::array<unsigned char, crypto_secretbox_KEYBYTES> bytes_{};
};

enum class KeyFile { Read, Missing, Refused };

// Only a regular file of the user's own, closed to everyone else and of exactly the key's size,
// is taken as the key; the checks are made on the open file, so it cannot change in between.
KeyFile ReadKeyFile(const QByteArray& path, UserKey& key) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? KeyFile::Missing : KeyFile::Refused;
  struct stat st {};
  const bool fits = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                    (st.st_mode & (S_IRWXG | S_IRWXO)) == 0 &&
                    st.st_size == static_cast<off_t>(UserKey::Size());
  const bool read =
      fits && ::read(fd, key.Data(), UserKey::Size()) == static_cast<ssize_t>(UserKey::Size());
  ::close(fd);
  return read ? KeyFile::Read : KeyFile::Refused;
}

// A new key is written in full to a temporary file, which is then linked under the key file's
// name; a link never replaces an existing file, so when another program got there first its key
// is the one read and used.
KeyFile CreateKeyFile(const QString& folder, const QByteArray& path, UserKey& key) {
  if (!QDir().mkpath(QFileInfo(folder).absolutePath())) return KeyFile::Refused;
  const QByteArray folderName = QFile::encodeName(folder);
  if (::mkdir(folderName.constData(), S_IRWXU) != 0 && errno != EEXIST) return KeyFile::Refused;

  QByteArray temp = folderName + "/." + kKeyFileName.toUtf8() + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // readable by the user alone
  if (fd < 0) return KeyFile::Refused;
  randombytes_buf(key.Data(), UserKey::Size());
  bool written =
      ::write(fd, key.Data(), UserKey::Size()) == static_cast<ssize_t>(UserKey::Size()) &&
      ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  const bool linked = written && ::link(temp.constData(), path.constData()) == 0;
  const bool lostRace = written && !linked && errno == EEXIST;
  ::unlink(temp.constData());
  if (lostRace) return ReadKeyFile(path, key);
  if (!linked) return KeyFile::Refused;

  // Without this a crash could lose the link and with it every value protected meanwhile.
  const int dir = ::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return KeyFile::Read;
}

const unsigned char* Bytes(const QByteArray& bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.constData());
}

unsigned char* Bytes(QByteArray& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

}  // namespace

QString SodiumDataProtection::DefaultFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/wavelorn");
}

SodiumDataProtection::SodiumDataProtection(const QString& folder) : folder_(folder) {}

QString SodiumDataProtection::KeyFilePath() const {
  return folder_ + QLatin1Char('/') + kKeyFileName;
}

std::optional<QByteArray> SodiumDataProtection::Protect(const QByteArray& data) {
  if (!SodiumReady()) return std::nullopt;
  const QByteArray path = QFile::encodeName(KeyFilePath());
  UserKey key;
  KeyFile found = ReadKeyFile(path, key);
  if (found == KeyFile::Missing) found = CreateKeyFile(folder_, path, key);
  if (found != KeyFile::Read) return std::nullopt;

  QByteArray value(kShortestForm + data.size(), Qt::Uninitialized);
  unsigned char* out = Bytes(value);
  out[0] = kFormVersion;
  randombytes_buf(out + kNonceAt, crypto_secretbox_NONCEBYTES);
  if (crypto_secretbox_easy(out + kBoxAt, Bytes(data), static_cast<unsigned long long>(data.size()),
                            out + kNonceAt, key.Data()) != 0) {
    return std::nullopt;
  }
  return value;
}

std::optional<QByteArray> SodiumDataProtection::Unprotect(const QByteArray& value) {
  if (value.size() < kShortestForm || static_cast<unsigned char>(value[0]) != kFormVersion ||
      !SodiumReady()) {
    return std::nullopt;
  }
  // Without a key file nothing was ever protected here, so none is made.
  UserKey key;
  if (ReadKeyFile(QFile::encodeName(KeyFilePath()), key) != KeyFile::Read) return std::nullopt;

  QByteArray data(value.size() - kShortestForm, Qt::Uninitialized);
  const unsigned char* in = Bytes(value);
  if (crypto_secretbox_open_easy(Bytes(data), in + kBoxAt,
                                 static_cast<unsigned long long>(value.size() - kBoxAt),
                                 in + kNonceAt, key.Data()) != 0) {
    return std::nullopt;
  }
  return data;
}

}  // namespace platform
