/*
 * Tests DataProtection, which turns data such as a remembered password into an opaque value and
 * back, in its secret-box implementation and in the scriptable fake. Every implementation must
 * give values longer than 32 bytes and refuse values it did not make. The secret-box one is
 * checked for its layout (version byte, 24-byte nonce, then the box with its 16-byte tag), for
 * refusing any damaged or cut value, and for its per-user key file: made once, owner-only, never
 * rewritten, agreed on by programs starting together, and refused with a stated reason when wrong.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "platform/SodiumDataProtection.h"
#include "tests/support/FakeDataProtection.h"
#include "tests/support/FileContents.h"
#include "tests/support/NamedPipe.h"

using platform::DataProtection;
using platform::SodiumDataProtection;
using testsupport::FakeDataProtection;
using testsupport::ModeOf;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// 31 bytes, the longest password the dialog remembers.
const QByteArray kLongestPassword = QByteArrayLiteral("Longest-password-0123456789abcd");

// Each test gets its own empty temporary directory, removed with the fixture.
class DataFolder : public testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // Below a folder that does not exist yet, as on a first start.
  QString Folder(const QString& name = QStringLiteral("wavelorn")) const {
    // E.g. <tmp>/share/wavelorn; the share level is missing too, so the whole path has to be made.
    return dir_.path() + QStringLiteral("/share/") + name;
  }

  QTemporaryDir dir_;
};

// ---- what every implementation promises ----------------------------------------------------

struct ImplementationRow {
  const char* name;
  // make builds a fresh implementation on the given folder; the fake ignores it.
  std::function<std::unique_ptr<DataProtection>(const QString& folder)> make;
};

void PrintTo(const ImplementationRow& row, std::ostream* os) { *os << row.name; }

class EveryDataProtection : public DataFolder,
                            public testing::WithParamInterface<ImplementationRow> {
protected:
  // Each call makes a new object on the same folder, so a value from one must open in another, as
  // across program runs.
  std::unique_ptr<DataProtection> Make() const { return GetParam().make(Folder()); }
};

TEST_P(EveryDataProtection, GivesTheDataBackFromAFormLongerThan32Bytes) {
  const std::unique_ptr<DataProtection> protection = Make();
  // Empty data, the longest password, bytes including NUL and 0xFF, and 300 bytes.
  for (const QByteArray& data : {QByteArray(), kLongestPassword,
                                 QByteArray("\0\x01\x7f\x80\xff", 5), QByteArray(300, 'x')}) {
    SCOPED_TRACE(data.size());
    const std::optional<QByteArray> value = protection->Protect(data);
    ASSERT_TRUE(value.has_value());
    EXPECT_GT(value->size(), 32) << "would be taken for a scrambled value";
    EXPECT_EQ(Make()->Unprotect(*value), data);
  }
}

TEST_P(EveryDataProtection, RefusesValuesItDidNotMake) {
  const std::unique_ptr<DataProtection> protection = Make();
  const std::optional<QByteArray> value = protection->Protect(kLongestPassword);
  ASSERT_TRUE(value.has_value());
  // Empty, the plain data itself, the value one byte short, one byte longer, and as many zeros as
  // the value is long.
  for (const QByteArray& other : {QByteArray(), kLongestPassword, value->left(value->size() - 1),
                                  *value + '0', QByteArray(value->size(), '\0')}) {
    SCOPED_TRACE(other.toHex().toStdString());
    EXPECT_FALSE(protection->Unprotect(other).has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Implementations, EveryDataProtection,
    testing::Values(ImplementationRow{"Sodium",
                                      [](const QString& folder) {
                                        return std::make_unique<SodiumDataProtection>(folder);
                                      }},
                    ImplementationRow{
                        "Fake",
                        [](const QString&) { return std::make_unique<FakeDataProtection>(); }}),
    [](const testing::TestParamInfo<ImplementationRow>& info) {
      return std::string(info.param.name);
    });

// ---- the secret box under the user's key file ----------------------------------------------

class SodiumProtection : public DataFolder {};

TEST_F(SodiumProtection, FormIsVersionNonceAndBox) {
  SodiumDataProtection protection(Folder());
  for (const QByteArray& data : {QByteArray(), kLongestPassword}) {
    const std::optional<QByteArray> value = protection.Protect(data);
    ASSERT_TRUE(value.has_value());
    // Version byte, nonce, tag, then ciphertext as long as the data: 72 bytes for the 31-byte
    // password.
    EXPECT_EQ(value->size(), 1 + 24 + 16 + data.size());
    EXPECT_EQ(value->at(0), '\x01');
    if (!data.isEmpty()) {
      EXPECT_FALSE(value->contains(data)) << "the data shows in the clear";
    }
  }
}

TEST_F(SodiumProtection, EveryValueHasItsOwnNonce) {
  SodiumDataProtection protection(Folder());
  const std::optional<QByteArray> first = protection.Protect(kLongestPassword);
  const std::optional<QByteArray> second = protection.Protect(kLongestPassword);
  ASSERT_TRUE(first.has_value() && second.has_value());
  // Two values of the same data differ in the nonce at bytes 1 to 24, and so in all that follows.
  EXPECT_NE(first->mid(1, 24), second->mid(1, 24));
  EXPECT_NE(first->mid(25), second->mid(25));
}

TEST_F(SodiumProtection, EveryDamagedByteIsRefused) {
  SodiumDataProtection protection(Folder());
  const std::optional<QByteArray> value = protection.Protect(kLongestPassword);
  ASSERT_TRUE(value.has_value());
  // Byte 0 is the version, which the box does not cover: it must be checked on its own.
  for (qsizetype at = 0; at < value->size(); ++at) {
    // The lowest and the highest bit of every byte are flipped in turn, each on a fresh copy.
    for (const char flip : {'\x01', '\x80'}) {
      QByteArray damaged = *value;
      damaged[at] = static_cast<char>(damaged[at] ^ flip);
      EXPECT_FALSE(protection.Unprotect(damaged).has_value()) << "byte " << at;
    }
  }
  EXPECT_EQ(protection.Unprotect(*value), kLongestPassword) << "the damage was done to a copy";
}

TEST_F(SodiumProtection, EveryShorterValueIsRefused) {
  SodiumDataProtection protection(Folder());
  // Empty data, so that the shortest cut is the tag's last byte.
  const std::optional<QByteArray> value = protection.Protect(QByteArray());
  ASSERT_TRUE(value.has_value());
  // Every prefix, from empty to one byte short, must be refused, not read as shorter data.
  for (qsizetype size = 0; size < value->size(); ++size) {
    EXPECT_FALSE(protection.Unprotect(value->left(size)).has_value()) << size << " bytes";
  }
}

TEST_F(SodiumProtection, AnotherUsersKeyDoesNotOpen) {
  const std::optional<QByteArray> value = SodiumDataProtection(Folder()).Protect(kLongestPassword);
  ASSERT_TRUE(value.has_value());

  // A second folder stands for another user, with its own key made only once it protects
  // something.
  SodiumDataProtection other(Folder(QStringLiteral("other")));
  EXPECT_FALSE(other.Unprotect(*value).has_value());
  EXPECT_FALSE(QFile::exists(other.KeyFilePath())) << "opening alone makes no key";
  // Even once this folder has a key of its own, the first folder's value must not open under it.
  ASSERT_TRUE(other.Protect(QByteArray()).has_value());
  EXPECT_FALSE(other.Unprotect(*value).has_value());
}

TEST_F(SodiumProtection, KeyFileIsMadeForTheUserAlone) {
  SodiumDataProtection protection(Folder());
  ASSERT_TRUE(protection.Protect(kLongestPassword).has_value());
  EXPECT_EQ(protection.KeyFilePath(), Folder() + QStringLiteral("/protection.key"));
  // Folder 0700 and key file 0600, the modes the refused-key rows below demand of any key file.
  EXPECT_EQ(ModeOf(Folder()), 0700u);
  EXPECT_EQ(ModeOf(protection.KeyFilePath()), 0600u);
  EXPECT_EQ(QFileInfo(protection.KeyFilePath()).size(), 32);
  EXPECT_EQ(QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("protection.key")})
      << "no temporary file is left behind";
}

TEST_F(SodiumProtection, KeyFileIsReusedNeverRewritten) {
  const std::optional<QByteArray> value = SodiumDataProtection(Folder()).Protect(kLongestPassword);
  ASSERT_TRUE(value.has_value());
  SodiumDataProtection later(Folder());
  // The key and its modification time before the second object uses them; both must be unchanged
  // after it opens and protects.
  const QByteArray key = ReadFile(later.KeyFilePath());
  const QDateTime written = QFileInfo(later.KeyFilePath()).lastModified();

  EXPECT_EQ(later.Unprotect(*value), kLongestPassword);
  ASSERT_TRUE(later.Protect(kLongestPassword).has_value());
  EXPECT_TRUE(ReadFile(later.KeyFilePath()) == key) << "the key file changed";
  EXPECT_EQ(QFileInfo(later.KeyFilePath()).lastModified(), written);
}

// Eight threads per round race to make the key in a new folder; every value must open with the one
// key file that remains, and no other file may be left.
TEST_F(SodiumProtection, ProgramsStartingTogetherAgreeOnOneKey) {
  constexpr int kRounds = 10;
  constexpr int kPrograms = 8;
  for (int round = 0; round < kRounds; ++round) {
    const QString folder = Folder(QString::number(round));
    std::vector<std::optional<QByteArray>> values(kPrograms);
    std::vector<std::thread> programs;
    for (int p = 0; p < kPrograms; ++p) {
      programs.emplace_back(
          [&, p] { values[p] = SodiumDataProtection(folder).Protect(QByteArray::number(p)); });
    }
    for (std::thread& program : programs) program.join();

    SodiumDataProtection reader(folder);
    for (int p = 0; p < kPrograms; ++p) {
      ASSERT_TRUE(values[p].has_value()) << "round " << round << ", program " << p;
      EXPECT_EQ(reader.Unprotect(*values[p]), QByteArray::number(p))
          << "round " << round << ", program " << p;
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
              1);
  }
}

TEST_F(SodiumProtection, NoKeyCanBeMadeUnderAFile) {
  // A file named share where the folder's parent should be keeps the folder from being made.
  const QString blocker = dir_.path() + QStringLiteral("/share");
  WriteFile(blocker, "not a folder");
  SodiumDataProtection protection(Folder());
  EXPECT_FALSE(protection.Protect(kLongestPassword).has_value());
  EXPECT_EQ(protection.FailureReason(),
            QStringLiteral("The key file \"%1\" could not be read: Not a directory.")
                .arg(protection.KeyFilePath()));
  // Once mended, there is nothing more to say.
  ASSERT_TRUE(QFile::remove(blocker));
  // The same object tries again on the next call and clears its reason once it succeeds.
  EXPECT_TRUE(protection.Protect(kLongestPassword).has_value());
  EXPECT_TRUE(protection.FailureReason().isEmpty());
}

// A key file that is not the user's own 32 bytes is left as it is, nothing works, and the
// failure says why, naming the file.
struct RefusedKeyRow {
  const char* name;
  std::function<QByteArray(const QByteArray& key)> contents;  // none: a named pipe in its place
  // The mode is set with chmod after the contents are written, and must still be the file's mode
  // at the end.
  mode_t mode;
  const char* why;
};

// Only the mode is printed, in octal, e.g. "mode 0644", since the row's name is already in the
// test name.
void PrintTo(const RefusedKeyRow& row, std::ostream* os) {
  *os << "mode 0" << std::oct << row.mode << std::dec;
}

class RefusedKeyFile : public DataFolder, public testing::WithParamInterface<RefusedKeyRow> {};

TEST_P(RefusedKeyFile, IsNeitherUsedNorReplaced) {
  SodiumDataProtection protection(Folder());
  // A first Protect makes a good key file, which the row then alters in place.
  const std::optional<QByteArray> value = protection.Protect(kLongestPassword);
  ASSERT_TRUE(value.has_value());
  const QString path = protection.KeyFilePath();
  QByteArray altered;
  if (GetParam().contents) {
    altered = GetParam().contents(ReadFile(path));
    WriteFile(path, altered);
  } else {
    // A named pipe takes the key file's place at the same path.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(testsupport::MakeNamedPipe(path));
  }
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), GetParam().mode), 0);

  // E.g. for OneByteLonger: The key file "<path>" holds 33 bytes; a key has 32.
  const QString why = QStringLiteral("The key file \"%1\" %2").arg(path, GetParam().why);
  EXPECT_TRUE(testsupport::EndsWithoutWaitingOn(path, [&] {
    // Both directions fail with the same reason, and a new object on the folder refuses as well
    // rather than making a fresh key.
    EXPECT_FALSE(protection.Protect(kLongestPassword).has_value());
    EXPECT_EQ(protection.FailureReason(), why);
    EXPECT_FALSE(protection.Unprotect(*value).has_value());
    EXPECT_EQ(protection.FailureReason(), why);
    EXPECT_FALSE(SodiumDataProtection(Folder()).Unprotect(*value).has_value());
  })) << "waited on the key file";
  // The file stays as the row made it: the same bytes, or still a pipe, and the same mode.
  if (GetParam().contents) {
    EXPECT_TRUE(ReadFile(path) == altered) << "the key file was rewritten";
  } else {
    EXPECT_TRUE(testsupport::IsNamedPipe(path)) << "the key file was replaced";
  }
  EXPECT_EQ(ModeOf(path), GetParam().mode);
}

// Any group or other permission bit is refused, as is any size other than 32 and anything but a
// regular file; the message gives the mode in octal or the size found.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedKeyFile,
    testing::Values(
        RefusedKeyRow{"ReadableByEveryone", [](const QByteArray& key) { return key; }, 0644,
                      "is open to other users (mode 0644); only its owner may have access."},
        RefusedKeyRow{"ReadableByTheGroup", [](const QByteArray& key) { return key; }, 0640,
                      "is open to other users (mode 0640); only its owner may have access."},
        RefusedKeyRow{"WritableByOthers", [](const QByteArray& key) { return key; }, 0602,
                      "is open to other users (mode 0602); only its owner may have access."},
        RefusedKeyRow{"OneByteLonger", [](const QByteArray& key) { return key + 'k'; }, 0600,
                      "holds 33 bytes; a key has 32."},
        RefusedKeyRow{"OneByteShorter", [](const QByteArray& key) { return key.left(31); }, 0600,
                      "holds 31 bytes; a key has 32."},
        RefusedKeyRow{"Empty", [](const QByteArray&) { return QByteArray(); }, 0600,
                      "holds 0 bytes; a key has 32."},
        RefusedKeyRow{"NamedPipe", nullptr, 0600, "is not a regular file."}),
    [](const testing::TestParamInfo<RefusedKeyRow>& info) { return std::string(info.param.name); });

TEST_F(SodiumProtection, KeyFileOfAnotherOwnerIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  SodiumDataProtection protection(Folder());
  const std::optional<QByteArray> value = protection.Protect(kLongestPassword);
  ASSERT_TRUE(value.has_value());
  // The reason names the numeric owner found on the file.
  ASSERT_EQ(::chown(QFile::encodeName(protection.KeyFilePath()).constData(), 65534, 65534), 0);
  const QString why = QStringLiteral("The key file \"%1\" belongs to another user (65534).")
                          .arg(protection.KeyFilePath());
  EXPECT_FALSE(protection.Unprotect(*value).has_value());
  EXPECT_EQ(protection.FailureReason(), why);
  EXPECT_FALSE(protection.Protect(kLongestPassword).has_value());
  EXPECT_EQ(protection.FailureReason(), why);
}

// DefaultFolder is $XDG_DATA_HOME/wavelorn when that variable is set and
// $HOME/.local/share/wavelorn otherwise; XDG_DATA_HOME is unset again afterwards if it had no
// value before.
TEST(SodiumProtectionFolder, IsTheUsersDataFolder) {
  const QByteArray savedData = qgetenv("XDG_DATA_HOME");
  const QByteArray savedHome = qgetenv("HOME");
  qputenv("XDG_DATA_HOME", "/tmp/data-home");
  EXPECT_EQ(SodiumDataProtection::DefaultFolder(), QStringLiteral("/tmp/data-home/wavelorn"));
  qunsetenv("XDG_DATA_HOME");
  qputenv("HOME", "/tmp/some-home");
  EXPECT_EQ(SodiumDataProtection::DefaultFolder(),
            QStringLiteral("/tmp/some-home/.local/share/wavelorn"));
  qputenv("HOME", savedHome);
  if (savedData.isNull()) {
    qunsetenv("XDG_DATA_HOME");
  } else {
    qputenv("XDG_DATA_HOME", savedData);
  }
}

// ---- the fake's script ----------------------------------------------------------------------

TEST(FakeDataProtection, FailsWhereScriptedAndRecordsEveryCall) {
  FakeDataProtection fake;
  // Protected is a static helper giving the value the fake makes, which starts with kMarker.
  const QByteArray value = FakeDataProtection::Protected(kLongestPassword);
  EXPECT_TRUE(value.startsWith(FakeDataProtection::kMarker));
  fake.unprotectFails = true;
  EXPECT_FALSE(fake.Unprotect(value).has_value());
  fake.protectFails = true;
  EXPECT_FALSE(fake.Protect(kLongestPassword).has_value());
  // Calls are recorded even when scripted to fail: one Protect and one Unprotect, each with its
  // argument.
  EXPECT_EQ(fake.protectCalls, QList<QByteArray>{kLongestPassword});
  EXPECT_EQ(fake.unprotectCalls, QList<QByteArray>{value});
}

}  // namespace
