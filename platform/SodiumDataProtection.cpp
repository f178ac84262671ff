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

#include "platform/RegularFile.h"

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

QString KeyFileProblem(const QByteArray& path, const QString& what) {
  return QStringLiteral("The key file \"%1\" %2").arg(QFile::decodeName(path), what);
}

// Only a regular file of the user's own, closed to everyone else and of exactly the key's size,
// is taken as the key; the checks are made on the open file, so it cannot change in between.
// problem: why the file was refused, for the user to mend it.
KeyFile ReadKeyFile(const QByteArray& path, UserKey& key, QString& problem) {
  const RegularFile file(QFile::decodeName(path));
  const struct stat& st = file.Status();
  switch (file.Result()) {
    case RegularFile::State::Missing:
      return KeyFile::Missing;
    case RegularFile::State::Unreadable:
      problem =
          KeyFileProblem(path, QStringLiteral("could not be read: %1.").arg(file.ErrorText()));
      return KeyFile::Refused;
    case RegularFile::State::NotRegular:
      problem = KeyFileProblem(path, QStringLiteral("is not a regular file."));
      return KeyFile::Refused;
    case RegularFile::State::Open:
      break;
  }
  if (st.st_uid != ::geteuid()) {
    problem = KeyFileProblem(path, QStringLiteral("belongs to another user (%1).").arg(st.st_uid));
    return KeyFile::Refused;
  }
  if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    problem = KeyFileProblem(
        path, QStringLiteral("is open to other users (mode %1); only its owner may have access.")
                  .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0')));
    return KeyFile::Refused;
  }
  if (st.st_size != static_cast<off_t>(UserKey::Size())) {
    problem = KeyFileProblem(
        path, QStringLiteral("holds %1 bytes; a key has %2.").arg(st.st_size).arg(UserKey::Size()));
    return KeyFile::Refused;
  }
  const ssize_t n = ::read(file.Get(), key.Data(), UserKey::Size());
  if (n != static_cast<ssize_t>(UserKey::Size())) {
    problem = KeyFileProblem(
        path, QStringLiteral("could not be read: %1.")
                  .arg(n < 0 ? SystemErrorText(errno) : QStringLiteral("cut short")));
    return KeyFile::Refused;
  }
  return KeyFile::Read;
}

// A new key is written in full to a temporary file, which is then linked under the key file's
// name; a link never replaces an existing file, so when another program got there first its key
// is the one read and used.
KeyFile CreateKeyFile(const QString& folder, const QByteArray& path, UserKey& key,
                      QString& problem) {
  const auto failed = [&](int error) {
    problem =
        KeyFileProblem(path, QStringLiteral("could not be made: %1.").arg(SystemErrorText(error)));
    return KeyFile::Refused;
  };
  if (!QDir().mkpath(QFileInfo(folder).absolutePath())) return failed(errno);
  const QByteArray folderName = QFile::encodeName(folder);
  if (::mkdir(folderName.constData(), S_IRWXU) != 0 && errno != EEXIST) return failed(errno);

  QByteArray temp = folderName + "/." + kKeyFileName.toUtf8() + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // readable by the user alone
  if (fd < 0) return failed(errno);
  randombytes_buf(key.Data(), UserKey::Size());
  bool written =
      ::write(fd, key.Data(), UserKey::Size()) == static_cast<ssize_t>(UserKey::Size()) &&
      ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  const int writeError = errno;
  const bool linked = written && ::link(temp.constData(), path.constData()) == 0;
  const int linkError = errno;
  const bool lostRace = written && !linked && linkError == EEXIST;
  ::unlink(temp.constData());
  if (lostRace) return ReadKeyFile(path, key, problem);
  if (!linked) return failed(written ? linkError : writeError);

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
  failure_.clear();
  const QByteArray path = QFile::encodeName(KeyFilePath());
  UserKey key;
  KeyFile found = ReadKeyFile(path, key, failure_);
  if (found == KeyFile::Missing) found = CreateKeyFile(folder_, path, key, failure_);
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
  failure_.clear();
  if (value.size() < kShortestForm || static_cast<unsigned char>(value[0]) != kFormVersion ||
      !SodiumReady()) {
    return std::nullopt;
  }
  // Without a key file nothing was ever protected here, so none is made.
  UserKey key;
  if (ReadKeyFile(QFile::encodeName(KeyFilePath()), key, failure_) != KeyFile::Read)
    return std::nullopt;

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
