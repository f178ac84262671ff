/*
 * Tests for the registry store that keeps each registry root as a text file in the registry export
 * syntax inside one folder, checked through both the RegFileRegistry interface and the RegistryKey
 * wrapper over it. Most tests write through one instance, then build a fresh instance over the
 * same QTemporaryDir and compare what it reads back, so every value has to survive a full save and
 * load. Later groups damage the file, cut it short, fill it with noise or put a folder or pipe
 * where it belongs, and check that loading skips what it cannot parse, reports it once in
 * LoadWarning and keeps a copy before the first write. The last groups measure how read time grows
 * with file size, which hidden temporary copies get cleaned up while another process may hold the
 * folder lock, and that a write failing under a lowered file size limit leaves both the old file
 * and the in-memory store as they were.
 */
#include <gtest/gtest.h>

#include "platform/RegFileRegistry.h"
#include "platform/RegistryKey.h"
#include "tests/support/FileContents.h"
#include "tests/support/KeptName.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TestNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <future>
#include <memory>
#include <ostream>

using platform::RegDataType;
using platform::RegFileRegistry;
using platform::RegistryError;
using platform::RegistryKey;
using platform::RegistryRoot;
using platform::RegistryValue;
using testsupport::KeptName;
using testsupport::ModeOf;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

constexpr RegistryRoot HKCU = RegistryRoot::HKEY_CURRENT_USER;
constexpr RegistryRoot HKLM = RegistryRoot::HKEY_LOCAL_MACHINE;
// A nested key path whose segments contain spaces and hyphens, used by several tests as a deep
// key, so those characters must survive both section headers and lookups.
const QString kDeviceKey =
    QStringLiteral("Software\\Zentrova\\Ethernet Adapter Wavelorn\\00-11-22-AA-BB-CC");

// Packs each UTF-16 code unit of text as two little-endian bytes, with no byte order mark and no
// terminator added; for example "ab" gives 61 00 62 00. A surrogate is packed as its own unit
// whether or not its partner follows, which is how the lone-surrogate case builds bytes that are
// not valid UTF-16.
QByteArray Utf16(const QString& text) {
  QByteArray data;
  for (const QChar c : text) {
    char pair[2];
    qToLittleEndian<quint16>(c.unicode(), pair);
    data.append(pair, 2);
  }
  return data;
}

// Reports the message of the RegistryError that body raises, or "<none>".
template <typename Body>
QString ErrorOf(Body body) {
  try {
    body();
  } catch (const RegistryError& e) {
    return e.Message();
  }
  return QStringLiteral("<none>");
}

// Fixture that gives each test an empty temporary folder; QTemporaryDir deletes the folder and
// everything in it when the fixture is destroyed.
class RegistryStore : public testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Folder() const { return dir_.path(); }
  // Builds a throwaway registry over the same folder only to ask it where the file for root lives,
  // so the tests never hard-code the file naming scheme.
  QString HiveFile(RegistryRoot root) const { return RegFileRegistry(Folder()).FilePath(root); }
  // Hidden entries are included so that dot-prefixed temporary copies and kept damaged files show
  // up in the comparisons.
  QStringList FolderEntries() const {
    return QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  QTemporaryDir dir_;
};

// ---- every type, through the interface and back from a fresh instance ----------------------

struct ValueCase {
  // Used only to name the test instance; name is the value name actually written, and it may be
  // empty, which addresses the key's default value.
  const char* label;
  const char* name;
  RegistryValue value;
};

// Writes the symbolic name of the six types the tests use by name; any other type, such as the one
// built from 11 below, is printed as "type" and its number.
void PrintType(RegDataType type, std::ostream* os) {
  switch (type) {
    case RegDataType::REG_NONE:
      *os << "REG_NONE";
      break;
    case RegDataType::REG_SZ:
      *os << "REG_SZ";
      break;
    case RegDataType::REG_EXPAND_SZ:
      *os << "REG_EXPAND_SZ";
      break;
    case RegDataType::REG_BINARY:
      *os << "REG_BINARY";
      break;
    case RegDataType::REG_DWORD:
      *os << "REG_DWORD";
      break;
    case RegDataType::REG_MULTI_SZ:
      *os << "REG_MULTI_SZ";
      break;
    default:
      *os << "type " << static_cast<std::uint32_t>(type);
      break;
  }
}

// The label is already in the test name; the value shows what is stored.
void PrintTo(const ValueCase& c, std::ostream* os) {
  // gtest finds this overload by argument-dependent lookup and uses it when it prints a failing
  // parameter, in place of a raw byte dump of the struct.
  PrintType(c.value.type, os);
  *os << ", " << c.value.data.size() << " bytes";
}

class RegistryRoundTrip : public RegistryStore, public testing::WithParamInterface<ValueCase> {};

// Writes one value and then a second DWORD named "After" through a first instance, drops it so the
// file is saved, and reads both through a second instance built over the same folder.
TEST_P(RegistryRoundTrip, ValueSurvivesAFreshInstance) {
  const ValueCase& c = GetParam();
  const QString name = QString::fromUtf8(c.name);
  {
    RegFileRegistry registry(Folder());
    ASSERT_TRUE(registry.CreateKey(HKCU, kDeviceKey));
    ASSERT_TRUE(registry.SetValue(HKCU, kDeviceKey, name, c.value));
    // Written after the case's value so that, in the file, it comes on the line right after it; a
    // value whose encoding leaks past its own line would damage or swallow this one.
    ASSERT_TRUE(registry.SetValue(HKCU, kDeviceKey, QStringLiteral("After"),
                                  {RegDataType::REG_DWORD, QByteArray("\x01\x02\x03\x04", 4)}));
  }
  RegFileRegistry registry(Folder());
  // The file written by the store must load back without any damage report, whatever bytes the
  // value held.
  EXPECT_TRUE(registry.LoadWarning().isEmpty()) << registry.LoadWarning().toStdString();
  const std::optional<RegistryValue> back = registry.GetValue(HKCU, kDeviceKey, name);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->type, c.value.type);
  // Comparing hex strings makes a mismatch print readable bytes instead of raw binary.
  EXPECT_EQ(back->data.toHex(), c.value.data.toHex());
  // The value did not swallow or spoil the next line of the file.
  const std::optional<RegistryValue> after =
      registry.GetValue(HKCU, kDeviceKey, QStringLiteral("After"));
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->data, QByteArray("\x01\x02\x03\x04", 4));
}

// Gives count bytes where byte i is i * 7 + 3, truncated to a char; for example the first three
// are 3, 10 and 17. Every value from 0 to 255 comes up within the first 256 bytes, so both zero
// and high bytes are covered.
QByteArray AllBytes(int count) {
  QByteArray data;
  for (int i = 0; i < count; ++i) data.append(static_cast<char>(i * 7 + 3));
  return data;
}

// The rows cover text with and without its terminator, the default value under an empty name,
// names and data containing quotes, backslashes, non-ASCII characters and line breaks, a DWORD of
// only one byte, empty binary data, a multi-string, and a type number the printer has no name for.
// The only thing required of each is that type and bytes come back exactly as stored.
INSTANTIATE_TEST_SUITE_P(
    Types, RegistryRoundTrip,
    testing::Values(
        ValueCase{"Text",
                  "RememberPassword",
                  {RegDataType::REG_SZ, Utf16(QStringLiteral("1") + QChar(0))}},
        ValueCase{"EmptyText", "Password", {RegDataType::REG_SZ, Utf16(QString(QChar(0)))}},
        ValueCase{"QuotesAndBackslashes",
                  "Path \"q\\\"",
                  {RegDataType::REG_SZ, Utf16(QStringLiteral("C:\\Prog \"x\"\\") + QChar(0))}},
        ValueCase{
            "NonAscii",
            "Caf\u00e9",
            {RegDataType::REG_SZ, Utf16(QString::fromUtf8("\u65e5\u672c \u20ac") + QChar(0))}},
        ValueCase{"LineBreaks",
                  "ProxyOverride",
                  {RegDataType::REG_SZ, Utf16(QStringLiteral("a\r\nb\nc") + QChar(0))}},
        ValueCase{"NoTerminator", "Raw", {RegDataType::REG_SZ, Utf16(QStringLiteral("abc"))}},
        // UTF-8 cannot carry half of a surrogate pair; the text must still come back exactly.
        ValueCase{"LoneSurrogate",
                  "Half",
                  {RegDataType::REG_SZ,
                   Utf16(QChar(0xD83D) + QStringLiteral("x") + QChar(0xDE00) + QChar(0))}},
        ValueCase{"Default",
                  "",
                  {RegDataType::REG_SZ, Utf16(QStringLiteral("\"C:\\b.exe\" %1") + QChar(0))}},
        ValueCase{"ExpandText",
                  "Cmd",
                  {RegDataType::REG_EXPAND_SZ, Utf16(QStringLiteral("%TEMP%\\x") + QChar(0))}},
        ValueCase{"Dword", "ProxyEnable", {RegDataType::REG_DWORD, QByteArray("\x0a\0\0\0", 4)}},
        ValueCase{
            "DwordAllBits", "Mask", {RegDataType::REG_DWORD, QByteArray("\xff\xff\xff\xff", 4)}},
        ValueCase{"ShortDword", "Odd", {RegDataType::REG_DWORD, QByteArray("\x05", 1)}},
        ValueCase{"Binary", "Password", {RegDataType::REG_BINARY, AllBytes(300)}},
        ValueCase{"EmptyBinary", "Nothing", {RegDataType::REG_BINARY, QByteArray()}},
        ValueCase{
            "MultiString",
            "IPAddress",
            {RegDataType::REG_MULTI_SZ, Utf16(QStringLiteral("192.168.1.5") + QChar(0) +
                                              QStringLiteral("10.0.0.1") + QChar(0) + QChar(0))}},
        ValueCase{"OtherType",
                  "Qword",
                  {static_cast<RegDataType>(11), QByteArray("\1\2\3\4\5\6\7\x08", 8)}}),
    testsupport::NamedBy<&ValueCase::label>());

// ---- the file is in the syntax of registry export files -----------------------------------

TEST_F(RegistryStore, FileHasExportSyntax) {
  {
    // Writes through RegistryKey with OpenKey creating the key, then lets the registry go out of
    // scope before the file is read, so the comparison sees the saved file.
    RegFileRegistry registry(Folder());
    RegistryKey reg(registry, HKCU);
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\A"), true));
    reg.WriteString(QStringLiteral("Text"), QStringLiteral("a\"b\\c"));
    reg.WriteString(QString(), QStringLiteral("default"));
    reg.WriteInteger(QStringLiteral("Number"), 10);
    reg.WriteBinaryData(QStringLiteral("Bin"), QByteArray("\x00\xff\x10", 3));
    reg.WriteMultiString(QStringLiteral("Multi"), {QStringLiteral("ab"), QStringLiteral("c")});
    reg.WriteExpandString(QStringLiteral("Exp"), QStringLiteral("%x%"));
  }
  // The parent key gets its own empty section before the child's, and values follow in the order
  // written, with "@" for the empty name. The multi-string is UTF-16LE hex: "ab" is 61,00,62,00,
  // its terminator is 00,00, then "c" with its terminator, and a last 00,00 ends the list. The
  // expand string takes the same hex(2) form instead of quoted text.
  const QByteArray expected =
      "Windows Registry Editor Version 5.00\r\n"
      "\r\n"
      "[HKEY_CURRENT_USER\\Software]\r\n"
      "\r\n"
      "[HKEY_CURRENT_USER\\Software\\A]\r\n"
      "\"Text\"=\"a\\\"b\\\\c\"\r\n"
      "@=\"default\"\r\n"
      "\"Number\"=dword:0000000a\r\n"
      "\"Bin\"=hex:00,ff,10\r\n"
      "\"Multi\"=hex(7):61,00,62,00,00,00,63,00,00,00,00,00\r\n"
      "\"Exp\"=hex(2):25,00,78,00,25,00,00,00\r\n";
  EXPECT_EQ(ReadFile(HiveFile(HKCU)), expected);
  // Nothing was written for the roots that were not touched.
  EXPECT_FALSE(QFile::exists(HiveFile(HKLM)));
}

// 200 bytes at three characters each ("xx,") make about 600 characters of hex, so an 80-column
// limit needs several continuation lines ending in a backslash; six is the least the test accepts.
TEST_F(RegistryStore, LongBinaryIsWrappedAtEightyColumns) {
  {
    RegFileRegistry registry(Folder());
    RegistryKey reg(registry, HKCU);
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("K"), true));
    reg.WriteBinaryData(QStringLiteral("Password"), AllBytes(200));
  }
  const QList<QByteArray> lines = ReadFile(HiveFile(HKCU)).split('\n');
  int continued = 0;
  for (const QByteArray& line : lines) {
    EXPECT_LE(line.trimmed().size(), 80) << line.toStdString();
    if (line.trimmed().endsWith('\\')) ++continued;
  }
  EXPECT_GE(continued, 6);
}

// Builds the file as the platform's editor exports it: UTF-16LE with a byte order mark, CRLF line
// ends, a comment line, a hex(7) value wrapped onto an indented second line, and a value set and
// then removed by "=-".
TEST_F(RegistryStore, ReadsAFileAsTheRegistryEditorWritesIt) {
  // UTF-16LE with its byte order mark, wrapped hex lines, comments, blank lines, a deletion.
  const QString text = QStringLiteral(
      "Windows Registry Editor Version 5.00\r\n"
      "\r\n"
      "; exported\r\n"
      "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\{G}"
      "]\r\n"
      "\"EnableDHCP\"=dword:00000001\r\n"
      "\"IPAddress\"=hex(7):31,00,2e,00,32,00,2e,00,33,00,2e,00,34,00,00,00,35,00,2e,\\\r\n"
      "  00,36,00,2e,00,37,00,2e,00,38,00,00,00,00,00\r\n"
      "\"NameServer\"=\"10.0.0.1,10.0.0.2\"\r\n"
      "\"Gone\"=\"x\"\r\n"
      "\"Gone\"=-\r\n"
      "\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Zentrova\\Lindral]\r\n"
      "@=\"default\"\r\n"
      "\"Language\"=\"German\"\r\n");
  // The two bytes are the UTF-16 little-endian byte order mark; the loader has to recognise it to
  // read the rest as UTF-16 instead of UTF-8.
  QByteArray bytes("\xff\xfe");
  bytes += Utf16(text);
  QDir().mkpath(Folder());
  WriteFile(HiveFile(HKLM), bytes);

  RegFileRegistry registry(Folder());
  EXPECT_TRUE(registry.LoadWarning().isEmpty()) << registry.LoadWarning().toStdString();
  RegistryKey reg(registry, HKLM);
  ASSERT_TRUE(reg.OpenKey(
      QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\{G}"),
      false));
  EXPECT_EQ(reg.ReadInteger(QStringLiteral("EnableDHCP")), 1);
  EXPECT_EQ(reg.ReadMultiString(QStringLiteral("IPAddress")),
            QStringList({QStringLiteral("1.2.3.4"), QStringLiteral("5.6.7.8")}));
  EXPECT_EQ(reg.ReadString(QStringLiteral("NameServer")), QStringLiteral("10.0.0.1,10.0.0.2"));
  // Within one section a later "=-" line deletes a value set on an earlier line, so the file is
  // applied line by line in order.
  EXPECT_FALSE(reg.ValueExists(QStringLiteral("Gone")));
  ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\Zentrova\\Lindral")));
  EXPECT_EQ(reg.ReadString(QString()), QStringLiteral("default"));
  EXPECT_EQ(reg.ReadString(QStringLiteral("Language")), QStringLiteral("German"));
  // The keys above a section exist as well.
  EXPECT_TRUE(reg.KeyExists(QStringLiteral("SYSTEM\\CurrentControlSet")));
}

// ---- the registry object -------------------------------------------------------------------

TEST_F(RegistryStore, TypedValuesSurviveAFreshInstance) {
  {
    // Exercises each typed writer of RegistryKey and reads every value back through a fresh
    // instance, including the type each one was stored as.
    RegFileRegistry registry(Folder());
    RegistryKey reg(registry, HKCU);
    ASSERT_TRUE(reg.OpenKey(kDeviceKey, true));
    reg.WriteString(QStringLiteral("RememberPassword"), QStringLiteral("1"));
    // A negative number must round-trip through the unsigned DWORD text in the file and come back
    // as the same signed value.
    reg.WriteInteger(QStringLiteral("Count"), -2);
    reg.WriteBinaryData(QStringLiteral("Password"), QByteArray("\x00\x01\xfe", 3));
    reg.WriteMultiString(QStringLiteral("SubnetMask"),
                         {QStringLiteral("255.255.255.0"), QStringLiteral("255.0.0.0")});
    reg.WriteExpandString(QStringLiteral("Where"), QStringLiteral("%APPDATA%"));
    // After CloseKey the wrapper has no current key, which the later read path relies on when it
    // opens the key again.
    reg.CloseKey();
    EXPECT_FALSE(reg.HasCurrentKey());
  }
  RegFileRegistry registry(Folder());
  RegistryKey reg(registry, HKCU);
  ASSERT_TRUE(reg.OpenKey(kDeviceKey, false));
  EXPECT_EQ(reg.ReadString(QStringLiteral("RememberPassword")), QStringLiteral("1"));
  EXPECT_EQ(reg.ReadInteger(QStringLiteral("Count")), -2);
  EXPECT_EQ(reg.ReadBinaryData(QStringLiteral("Password")), QByteArray("\x00\x01\xfe", 3));
  EXPECT_EQ(reg.ReadMultiString(QStringLiteral("SubnetMask")),
            QStringList({QStringLiteral("255.255.255.0"), QStringLiteral("255.0.0.0")}));
  EXPECT_EQ(reg.ReadString(QStringLiteral("Where")), QStringLiteral("%APPDATA%"));
  EXPECT_EQ(reg.GetDataType(QStringLiteral("Password")), RegDataType::REG_BINARY);
  EXPECT_EQ(reg.GetDataType(QStringLiteral("Count")), RegDataType::REG_DWORD);
  EXPECT_EQ(reg.GetDataType(QStringLiteral("Missing")), std::nullopt);
}

// Opening a missing key without creating it fails in both modes and leaves the wrapper with no
// current key.
TEST_F(RegistryStore, MissingKeysAndValues) {
  RegFileRegistry registry(Folder());
  RegistryKey reg(registry, HKLM);
  EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\Zentrova\\Lindral"), false));
  EXPECT_FALSE(reg.OpenKeyReadOnly(QStringLiteral("Software\\Zentrova\\Lindral")));
  EXPECT_FALSE(reg.HasCurrentKey());
  // Opening without creating leaves no trace.
  EXPECT_FALSE(registry.KeyExists(HKLM, QStringLiteral("Software")));
  // The folder stays empty: neither a failed open nor a lookup creates a file.
  EXPECT_TRUE(FolderEntries().isEmpty());

  // Without a key every value is missing and every write fails.
  EXPECT_EQ(reg.ReadString(QStringLiteral("Language")), QString());
  // With no key open the typed reads return their empty defaults (empty string, 0, empty bytes)
  // instead of throwing, while a typed write throws RegistryError and the raw write and delete
  // return false.
  EXPECT_EQ(reg.ReadInteger(QStringLiteral("EnableDHCP")), 0);
  EXPECT_TRUE(reg.ReadBinaryData(QStringLiteral("Password")).isEmpty());
  EXPECT_FALSE(reg.ValueExists(QStringLiteral("Language")));
  EXPECT_TRUE(reg.GetKeyNames().isEmpty());
  EXPECT_EQ(ErrorOf([&] { reg.WriteInteger(QStringLiteral("EnableDHCP"), 0); }),
            QStringLiteral("Failed to set data for 'EnableDHCP'"));
  EXPECT_FALSE(
      reg.SetRawData(QStringLiteral("IPAddress"), RegDataType::REG_MULTI_SZ, QByteArray(2, '\0')));
  EXPECT_FALSE(reg.DeleteValue(QStringLiteral("Domain")));

  // An open key with missing values.
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Zentrova\\Lindral"), true));
  EXPECT_EQ(reg.ReadString(QStringLiteral("Copyright")), QString());
  EXPECT_EQ(reg.ReadInteger(QStringLiteral("ProxyEnable")), 0);
  EXPECT_TRUE(reg.ReadMultiString(QStringLiteral("IPAddress")).isEmpty());
  EXPECT_EQ(reg.QueryRawData(QStringLiteral("IPAddress")), std::nullopt);
  EXPECT_TRUE(reg.GetValueNames().isEmpty());

  // A failed open closes the key that was open, so later writes cannot land in it.
  EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\Nowhere"), false));
  // The key opened above was closed by the failed open, so this write throws instead of landing in
  // the earlier key, and the check on the next line confirms that key stayed empty.
  EXPECT_EQ(ErrorOf([&] { reg.WriteString(QStringLiteral("AppPath"), QStringLiteral("x")); }),
            QStringLiteral("Failed to set data for 'AppPath'"));
  EXPECT_TRUE(
      registry.GetValueNames(HKLM, QStringLiteral("Software\\Zentrova\\Lindral")).isEmpty());
}

// A key opened with OpenKeyReadOnly can be read but refuses writes and deletes, and the value
// stays as it was; a later plain OpenKey of the same path gives write access back.
TEST_F(RegistryStore, ReadOnlyKeyRefusesWrites) {
  RegFileRegistry registry(Folder());
  RegistryKey reg(registry, HKLM);
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Zentrova\\Lindral"), true));
  reg.WriteString(QStringLiteral("Language"), QStringLiteral("French"));
  ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\Zentrova\\Lindral")));
  EXPECT_EQ(reg.ReadString(QStringLiteral("Language")), QStringLiteral("French"));
  EXPECT_EQ(ErrorOf([&] { reg.WriteString(QStringLiteral("Language"), QStringLiteral("German")); }),
            QStringLiteral("Failed to set data for 'Language'"));
  EXPECT_FALSE(reg.DeleteValue(QStringLiteral("Language")));
  EXPECT_EQ(reg.ReadString(QStringLiteral("Language")), QStringLiteral("French"));
  // Reopened normally, the key is writable again.
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Zentrova\\Lindral"), false));
  reg.WriteString(QStringLiteral("Language"), QStringLiteral("German"));
  EXPECT_EQ(reg.ReadString(QStringLiteral("Language")), QStringLiteral("German"));
}

// Holds one stored value and which typed reader is to be run against it, so one test body covers
// every pairing in the list below.
struct WrongTypeCase {
  const char* label;
  RegistryValue stored;
  int read;  // 0 ReadString, 1 ReadInteger, 2 ReadBinaryData, 3 ReadMultiString
};

// Guards the index before using it, so an out-of-range read number prints "read ?" instead of
// reading past the table.
void PrintTo(const WrongTypeCase& c, std::ostream* os) {
  static const char* const kReads[] = {"ReadString", "ReadInteger", "ReadBinaryData",
                                       "ReadMultiString"};
  *os << (c.read >= 0 && c.read < 4 ? kReads[c.read] : "read ?") << " of ";
  PrintType(c.stored.type, os);
}

class RegistryWrongType : public RegistryStore,
                          public testing::WithParamInterface<WrongTypeCase> {};

// The value is stored through the registry directly, then read under a name in different case; the
// error message must repeat the name as the caller spelled it, not as stored.
TEST_P(RegistryWrongType, ReadRaisesInvalidDataType) {
  const WrongTypeCase& c = GetParam();
  RegFileRegistry registry(Folder());
  ASSERT_TRUE(registry.CreateKey(HKCU, QStringLiteral("K")));
  ASSERT_TRUE(registry.SetValue(HKCU, QStringLiteral("K"), QStringLiteral("Copyright"), c.stored));
  RegistryKey reg(registry, HKCU);
  ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("K")));
  const QString name = QStringLiteral("copyright");  // names compare without case
  const QString message = ErrorOf([&] {
    switch (c.read) {
      case 0:
        reg.ReadString(name);
        break;
      case 1:
        reg.ReadInteger(name);
        break;
      case 2:
        reg.ReadBinaryData(name);
        break;
      default:
        reg.ReadMultiString(name);
        break;
    }
  });
  EXPECT_EQ(message, QStringLiteral("Invalid data type for 'copyright'"));
}

// Small sample values, one per type, each with well-formed data; they are reused as the stored
// side of the wrong-type rows and as plain values in later tests.
const RegistryValue kSz{RegDataType::REG_SZ, Utf16(QStringLiteral("x") + QChar(0))};
const RegistryValue kExpand{RegDataType::REG_EXPAND_SZ, Utf16(QStringLiteral("x") + QChar(0))};
const RegistryValue kDword{RegDataType::REG_DWORD, QByteArray(4, '\1')};
const RegistryValue kBinary{RegDataType::REG_BINARY, QByteArray(3, '\1')};
const RegistryValue kMulti{RegDataType::REG_MULTI_SZ,
                           Utf16(QStringLiteral("x") + QChar(0) + QChar(0))};

// A binary read of an expand string fails here, while the ANSI test below shows a binary read of a
// multi-string returning its raw bytes, so the binary reader accepts some text types and not
// others.
INSTANTIATE_TEST_SUITE_P(Types, RegistryWrongType,
                         testing::Values(WrongTypeCase{"StringOfDword", kDword, 0},
                                         WrongTypeCase{"StringOfBinary", kBinary, 0},
                                         WrongTypeCase{"StringOfMulti", kMulti, 0},
                                         WrongTypeCase{"IntegerOfString", kSz, 1},
                                         WrongTypeCase{"IntegerOfBinary", kBinary, 1},
                                         WrongTypeCase{"BinaryOfString", kSz, 2},
                                         WrongTypeCase{"BinaryOfExpand", kExpand, 2},
                                         WrongTypeCase{"BinaryOfDword", kDword, 2},
                                         WrongTypeCase{"MultiOfString", kSz, 3},
                                         WrongTypeCase{"MultiOfBinary", kBinary, 3}),
                         testsupport::NamedBy<&WrongTypeCase::label>());

// SetRawData and QueryRawData move bytes through unchanged, while the typed string reads and
// writes on an open key here use one byte per character.
TEST_F(RegistryStore, RawDataInTheAnsiForm) {
  RegFileRegistry registry(Folder());
  RegistryKey reg(registry, HKLM);
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("Interfaces\\{G}"), true));
  // 260 bytes: "0.0.0.0" and zero bytes, as the TCP/IP dialog writes a DHCP address.
  QByteArray dhcp(260, '\0');
  dhcp.replace(0, 7, "0.0.0.0");
  ASSERT_TRUE(reg.SetRawData(QStringLiteral("IPAddress"), RegDataType::REG_MULTI_SZ, dhcp));
  EXPECT_EQ(reg.QueryRawData(QStringLiteral("IPAddress")), dhcp);
  EXPECT_EQ(reg.ReadMultiString(QStringLiteral("IPAddress")),
            QStringList{QStringLiteral("0.0.0.0")});
  // A binary read takes a multi-string as its raw bytes.
  EXPECT_EQ(reg.ReadBinaryData(QStringLiteral("IPAddress")), dhcp);

  // The text mixes a Latin letter with an accent, a currency sign and a CJK character, to show how
  // characters outside ASCII are narrowed.
  reg.WriteString(QStringLiteral("Desc"), QString::fromUtf8("Caf\u00e9 \u20ac \u65e5"));
  // Nine bytes: "Caf", one byte for the accented letter, a space, one byte for the currency sign,
  // a space, "?" for the CJK character that has no single-byte form, and a terminating zero.
  EXPECT_EQ(reg.QueryRawData(QStringLiteral("Desc")), QByteArray("Caf\xe9 \x80 ?\0", 9));
  reg.WriteInteger(QStringLiteral("EnableDHCP"), 1);
  // The integer is stored as four little-endian bytes, so 1 is 01 00 00 00.
  EXPECT_EQ(reg.QueryRawData(QStringLiteral("EnableDHCP")), QByteArray("\1\0\0\0", 4));

  // Made while the first instance still exists, so the raw 260 bytes must already be on disk, not
  // only in memory.
  RegFileRegistry fresh(Folder());
  RegistryKey again(fresh, HKLM);
  ASSERT_TRUE(again.OpenKey(QStringLiteral("Interfaces\\{G}"), false));
  EXPECT_EQ(again.QueryRawData(QStringLiteral("IPAddress")), dhcp);
}

// Deletes one value by a name in a different case, shows a second delete of the same value reports
// false, then checks through a fresh instance that only the two untouched values remain, in their
// write order.
TEST_F(RegistryStore, DeleteValue) {
  {
    RegFileRegistry registry(Folder());
    RegistryKey reg(registry, HKLM);
    ASSERT_TRUE(
        reg.OpenKey(QStringLiteral("System\\CurrentControlSet\\Services\\VxD\\MSTCP"), true));
    for (const char* name : {"EnableDNS", "HostName", "Domain", "NameServer"}) {
      reg.WriteString(QString::fromLatin1(name), QStringLiteral("v"));
    }
    // Lower case still finds "HostName", because value names compare without case.
    EXPECT_TRUE(reg.DeleteValue(QStringLiteral("hostname")));
    EXPECT_FALSE(reg.DeleteValue(QStringLiteral("HostName")));
    EXPECT_TRUE(reg.DeleteValue(QStringLiteral("NameServer")));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("HostName")));
  }
  RegFileRegistry registry(Folder());
  // The survivors keep the order they were written in, not alphabetical order.
  EXPECT_EQ(registry.GetValueNames(
                HKLM, QStringLiteral("System\\CurrentControlSet\\Services\\VxD\\MSTCP")),
            QStringList({QStringLiteral("EnableDNS"), QStringLiteral("Domain")}));
}

// Subkeys are listed sorted without regard to case, while values are listed in the order they were
// first written.
TEST_F(RegistryStore, ListingOrder) {
  const QString classKey = QStringLiteral(
      "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\");
  {
    RegFileRegistry registry(Folder());
    RegistryKey reg(registry, HKLM);
    // Creating "a\\deeper" after "A" finds the existing "A" instead of adding a sibling, so "A" is
    // listed once and keeps its first spelling; the sorted order puts digits first, then A, b, c
    // and Properties.
    for (const char* sub : {"0010", "b", "0002", "Properties", "A", "0000", "c", "a\\deeper"}) {
      ASSERT_TRUE(reg.OpenKey(classKey + QString::fromLatin1(sub), true)) << sub;
    }
    ASSERT_TRUE(reg.OpenKey(classKey + QStringLiteral("0000"), false));
    for (const char* name : {"NetCfgInstanceId", "DriverDesc", "Zeta", "alpha"}) {
      reg.WriteString(QString::fromLatin1(name), QStringLiteral("x"));
    }
    // Overwriting under an upper-case spelling replaces the data of "DriverDesc" but leaves its
    // position in the list and its stored spelling unchanged.
    reg.WriteString(QStringLiteral("DRIVERDESC"),
                    QStringLiteral("rewritten"));  // keeps its place and name
  }
  // Read back through a second instance, so the order is rebuilt from the file rather than kept
  // from the writer's memory.
  const QStringList keys = {QStringLiteral("0000"),      QStringLiteral("0002"),
                            QStringLiteral("0010"),      QStringLiteral("A"),
                            QStringLiteral("b"),         QStringLiteral("c"),
                            QStringLiteral("Properties")};
  const QStringList values = {QStringLiteral("NetCfgInstanceId"), QStringLiteral("DriverDesc"),
                              QStringLiteral("Zeta"), QStringLiteral("alpha")};
  // In the instance that wrote them and in a fresh one: the order does not depend on the file.
  RegFileRegistry registry(Folder());
  RegistryKey reg(registry, HKLM);
  ASSERT_TRUE(reg.OpenKey(classKey, false));
  EXPECT_EQ(reg.GetKeyNames(), keys);
  ASSERT_TRUE(reg.OpenKey(classKey + QStringLiteral("0000"), false));
  EXPECT_EQ(reg.GetValueNames(), values);
  EXPECT_EQ(reg.ReadString(QStringLiteral("DriverDesc")), QStringLiteral("rewritten"));
  ASSERT_TRUE(reg.OpenKey(classKey + QStringLiteral("A"), false));
  EXPECT_EQ(reg.GetKeyNames(), QStringList{QStringLiteral("deeper")});
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("SYSTEM\\CurrentControlSet\\Control"), false));
  EXPECT_EQ(reg.GetKeyNames(), QStringList{QStringLiteral("Class")});
  // An empty path opens the root itself, whose only subkey is the top-level "SYSTEM" created by
  // the paths above.
  ASSERT_TRUE(reg.OpenKey(QString(), false));
  EXPECT_EQ(reg.GetKeyNames(), QStringList{QStringLiteral("SYSTEM")});
}

// Key and value names match in any case, the stored spelling is the one first created, and
// leading, trailing and doubled backslashes in a path are dropped.
TEST_F(RegistryStore, NamesCompareWithoutCase) {
  RegFileRegistry registry(Folder());
  RegistryKey reg(registry, HKCU);
  ASSERT_TRUE(reg.OpenKey(
      QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings"), true));
  reg.WriteString(QStringLiteral("ProxyOverride"), QStringLiteral("<local>"));
  // The path has a leading backslash, a doubled backslash and a trailing one, and different case
  // in every segment; it must still open the key created above.
  ASSERT_TRUE(reg.OpenKey(
      QStringLiteral("\\SOFTWARE\\microsoft\\\\WINDOWS\\currentversion\\internet settings\\"),
      false));
  // CurrentPath reports the path as the caller spelled it, with the extra backslashes removed, not
  // the spelling stored in the tree.
  EXPECT_EQ(reg.CurrentPath(),
            QStringLiteral("SOFTWARE\\microsoft\\WINDOWS\\currentversion\\internet settings"));
  EXPECT_EQ(reg.ReadString(QStringLiteral("PROXYOVERRIDE")), QStringLiteral("<local>"));
  reg.WriteString(QStringLiteral("proxyoverride"), QStringLiteral("1.2.3.4;<local>"));
  // Creating with another case neither duplicates the key nor renames it.
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("software\\MICROSOFT"), true));
  // OpenKey with create under another case reuses "Microsoft", so its only child is still listed
  // as "Windows".
  EXPECT_EQ(reg.GetKeyNames(), QStringList{QStringLiteral("Windows")});

  RegFileRegistry fresh(Folder());
  EXPECT_EQ(fresh.GetKeyNames(HKCU, QString()), QStringList{QStringLiteral("Software")});
  EXPECT_EQ(
      fresh.GetValueNames(
          HKCU, QStringLiteral("software\\microsoft\\windows\\currentversion\\internet settings")),
      QStringList{QStringLiteral("ProxyOverride")});
  RegistryKey again(fresh, HKCU);
  ASSERT_TRUE(again.OpenKey(
      QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings"), false));
  EXPECT_EQ(again.ReadString(QStringLiteral("ProxyOverride")), QStringLiteral("1.2.3.4;<local>"));
}

// Each root is saved to its own file named after the root with ".reg" appended, and a key created
// under one root is not visible under another.
TEST_F(RegistryStore, RootsAreSeparateFiles) {
  RegFileRegistry registry(Folder());
  ASSERT_TRUE(registry.CreateKey(RegistryRoot::HKEY_CLASSES_ROOT, QStringLiteral(".pdf")));
  ASSERT_TRUE(registry.CreateKey(HKCU, QStringLiteral("Software")));
  EXPECT_FALSE(registry.KeyExists(HKLM, QStringLiteral(".pdf")));
  EXPECT_FALSE(registry.KeyExists(HKCU, QStringLiteral(".pdf")));
  EXPECT_EQ(FolderEntries(), QStringList({QStringLiteral("HKEY_CLASSES_ROOT.reg"),
                                          QStringLiteral("HKEY_CURRENT_USER.reg")}));
  RegistryKey reg(registry, HKCU);
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software"), false));
  // Changing the root closes the open key, so a later write cannot reach a key of the previous
  // root.
  reg.SetRootKey(RegistryRoot::HKEY_CLASSES_ROOT);
  EXPECT_FALSE(reg.HasCurrentKey());
  EXPECT_TRUE(reg.OpenKey(QStringLiteral(".pdf"), false));
}

// Names holding a line break or a lone surrogate half cannot be written to the file as text, so
// opening or creating such a key fails and a typed write raises RegistryError naming the value.
TEST_F(RegistryStore, InvalidNamesAreRefused) {
  RegFileRegistry registry(Folder());
  RegistryKey reg(registry, HKCU);
  EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\Bad\nName"), true));
  EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\Half") + QChar(0xD800), true));
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software"), true));
  EXPECT_EQ(ErrorOf([&] { reg.WriteString(QStringLiteral("a\nb"), QStringLiteral("x")); }),
            QStringLiteral("Failed to set data for 'a\nb'"));
  const QString half = QStringLiteral("a") + QChar(0xDC00);
  EXPECT_EQ(ErrorOf([&] { reg.WriteString(half, QStringLiteral("x")); }),
            QStringLiteral("Failed to set data for '%1'").arg(half));
  RegFileRegistry fresh(Folder());
  // Nothing from the refused writes reached the file, so a fresh load finds no damage and no
  // values under Software.
  EXPECT_TRUE(fresh.LoadWarning().isEmpty());
  EXPECT_TRUE(fresh.GetValueNames(HKCU, QStringLiteral("Software")).isEmpty());
}

// Two instances over one folder interleave writes and a delete; each one has to pick up what the
// other saved before it writes, or its save would drop the other's changes.
TEST_F(RegistryStore, TwoProgramsSharingTheFolderKeepEachOthersChanges) {
  RegFileRegistry wireless(Folder());
  RegFileRegistry setup(Folder());
  const QString lindral = QStringLiteral("Software\\Zentrova\\Lindral");
  const QString brenwick = QStringLiteral("Software\\Korvane\\Brenwick");
  ASSERT_TRUE(wireless.CreateKey(HKLM, lindral));
  ASSERT_TRUE(wireless.SetValue(HKLM, lindral, QStringLiteral("Language"), kSz));
  // The other instance was made before these writes: it sees them, and its own writes keep them.
  EXPECT_TRUE(setup.GetValue(HKLM, lindral, QStringLiteral("Language")).has_value());
  ASSERT_TRUE(setup.CreateKey(HKLM, brenwick));
  ASSERT_TRUE(setup.SetValue(HKLM, brenwick, QStringLiteral("Language"), kDword));
  ASSERT_TRUE(wireless.SetValue(HKLM, lindral, QStringLiteral("AppPath"), kSz));
  // Deletes through the instance that did not write this value, which also has to be seen by the
  // instance that did.
  ASSERT_TRUE(setup.DeleteValue(HKLM, lindral, QStringLiteral("Language")));
  EXPECT_FALSE(wireless.GetValue(HKLM, lindral, QStringLiteral("Language")).has_value());

  RegFileRegistry fresh(Folder());
  // A fresh load sees the merged result of both writers, with the subkeys of Software sorted.
  EXPECT_EQ(fresh.GetValueNames(HKLM, lindral), QStringList{QStringLiteral("AppPath")});
  EXPECT_EQ(fresh.GetValueNames(HKLM, brenwick), QStringList{QStringLiteral("Language")});
  EXPECT_EQ(fresh.GetKeyNames(HKLM, QStringLiteral("Software")),
            QStringList({QStringLiteral("Korvane"), QStringLiteral("Zentrova")}));
}

// The folder does not exist yet, and the store is expected not to create it for calls that change
// nothing.
TEST_F(RegistryStore, RefusedChangesTouchNoFolder) {
  const QString folder = Folder() + QStringLiteral("/not-yet");
  RegFileRegistry registry(folder);
  EXPECT_FALSE(registry.SetValue(HKCU, QStringLiteral("Missing"), QStringLiteral("V"), kSz));
  EXPECT_FALSE(registry.DeleteValue(HKCU, QString(), QStringLiteral("V")));
  // An empty path names the root itself, so creating it succeeds without anything to save.
  EXPECT_TRUE(registry.CreateKey(HKCU, QString()));
  EXPECT_FALSE(QFileInfo::exists(folder));
}

// The default folder is a subfolder of XDG_CONFIG_HOME when that is set, and of ~/.config when it
// is not.
TEST(RegistryFolder, DefaultFolderFollowsXdgConfigHome) {
  const QByteArray old = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", "/tmp/some config");
  EXPECT_EQ(RegFileRegistry::DefaultFolder(), QStringLiteral("/tmp/some config/wavelorn"));
  qunsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(RegFileRegistry::DefaultFolder(),
            QDir::homePath() + QStringLiteral("/.config/wavelorn"));
  // Restores the variable only if it was set before; when it was unset, qunsetenv above already
  // left it unset.
  if (!old.isNull()) qputenv("XDG_CONFIG_HOME", old);
}

// ---- damaged files -------------------------------------------------------------------------

TEST_F(RegistryStore, DamagedLinesAreSkippedAndReportedOnce) {
  QDir().mkpath(Folder());
  WriteFile(HiveFile(HKCU),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Good]\n"
            "\"First\"=\"1\"\n"
            "\"Broken\"=dword:12\n"  // line 5: too few digits
            "\"Bad\"=hex:0g,01\n"
            "\"Unclosed\"=\"abc\n"
            "garbage line\n"
            "\"Second\"=dword:00000002\n"
            "[HKEY_LOCAL_MACHINE\\Elsewhere]\n"  // another root's section: skipped with its values
            "\"Stray\"=\"x\"\n"
            "[HKEY_CURRENT_USER\\Software\\Good\\Sub]\n"
            "\"Third\"=hex:01,02\n");
  // Loading goes on past every bad line, and the values after them, including a later section of
  // the same root, still load.
  RegFileRegistry registry(Folder());
  const QString warning = registry.LoadWarning();
  EXPECT_TRUE(warning.contains(HiveFile(HKCU))) << warning.toStdString();
  EXPECT_TRUE(warning.contains(QStringLiteral("line 5"))) << warning.toStdString();
  // One file gives a single report line, however many of its lines were bad.
  EXPECT_EQ(warning.count(QLatin1Char('\n')), 0) << "one report for one file";
  EXPECT_EQ(registry.GetValueNames(HKCU, QStringLiteral("Software\\Good")),
            QStringList({QStringLiteral("First"), QStringLiteral("Second")}));
  EXPECT_EQ(registry.GetValueNames(HKCU, QStringLiteral("Software\\Good\\Sub")),
            QStringList{QStringLiteral("Third")});
  // The section naming another root is ignored together with its values, and its key appears under
  // neither root.
  EXPECT_FALSE(registry.KeyExists(HKLM, QStringLiteral("Elsewhere")));
  EXPECT_FALSE(registry.KeyExists(HKCU, QStringLiteral("Elsewhere")));
  // The store stays usable, and its next write leaves a sound file.
  ASSERT_TRUE(
      registry.SetValue(HKCU, QStringLiteral("Software\\Good"), QStringLiteral("New"), kSz));
  // After a write the file is saved again from the store in memory, so the damaged lines are gone
  // and the next load reports nothing.
  EXPECT_TRUE(RegFileRegistry(Folder()).LoadWarning().isEmpty());
}

// What the report says of the damage, and the file as it was read kept beside the new one.
struct DamageRow {
  // Names the test instance; file is the damaged content, written after the header when
  // afterTheHeader is set, and says is the text the warning has to contain.
  const char* name;
  QByteArray file;
  const char* says;
  // False for rows whose damage is the header itself, which then supply the whole file, header or
  // not.
  bool afterTheHeader = true;  // the file goes on from the header's line and a blank one
};

void PrintTo(const DamageRow& row, std::ostream* os) { *os << row.says; }

class DamagedStore : public RegistryStore, public testing::WithParamInterface<DamageRow> {};

// The warning names a ".damaged" copy beside the file, but loading does not create it; the first
// write creates it with the bytes that were read, and later writes over a sound store add no
// second copy.
TEST_P(DamagedStore, IsKeptBeforeItsFirstWriteWhereTheReportSays) {
  const QByteArray original = GetParam().afterTheHeader
                                  ? "Windows Registry Editor Version 5.00\r\n\r\n" + GetParam().file
                                  : GetParam().file;
  WriteFile(HiveFile(HKCU), original);
  RegFileRegistry registry(Folder());
  const QString warning = registry.LoadWarning();
  EXPECT_TRUE(warning.contains(QLatin1String(GetParam().says))) << warning.toStdString();
  EXPECT_EQ(KeptName(warning), HiveFile(HKCU) + QStringLiteral(".damaged"))
      << warning.toStdString();
  // The warning already names the copy, yet no copy exists until the store is first written.
  EXPECT_FALSE(QFileInfo::exists(KeptName(warning))) << "kept before any write";

  ASSERT_TRUE(registry.SetValue(HKCU, QString(), QStringLiteral("New"), kSz));
  EXPECT_TRUE(ReadFile(KeptName(warning)) == original) << "the kept file is not the one read";
  RegFileRegistry fresh(Folder());
  EXPECT_TRUE(fresh.LoadWarning().isEmpty()) << fresh.LoadWarning().toStdString();
  // The next write is over a sound store: nothing more is kept.
  ASSERT_TRUE(fresh.SetValue(HKCU, QString(), QStringLiteral("Newer"), kSz));
  // The original instance loaded the damaged file, but the fresh instance has since saved a sound
  // file, so this write also keeps nothing more; the folder ends with the store and its one kept
  // copy.
  ASSERT_TRUE(registry.SetValue(HKCU, QString(), QStringLiteral("Newest"), kSz));
  EXPECT_EQ(FolderEntries(), QStringList({QStringLiteral("HKEY_CURRENT_USER.reg"),
                                          QStringLiteral("HKEY_CURRENT_USER.reg.damaged")}));
}

// A store of twelve lines, every one of them sound.
const QByteArray kTwelveLines =
    "[HKEY_CURRENT_USER\\Software]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\K]\r\n"
    "\"A\"=\"a\"\r\n"
    "\"B\"=dword:00000002\r\n"
    "\"C\"=hex:01,02,\\\r\n"
    "  03\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\L]\r\n"
    "@=\"default\"\r\n"
    "\"D\"=\"d\"\r\n"
    "\"E\"=\"e\"\r\n";

// A section nested a level deeper than any store holds its keys, with a value.
QByteArray NestedTooDeep() {
  // A header with a "\\k" segment for each of 33 levels, one more than the 32 levels the nesting
  // test below accepts; both the section and its value are counted as entries that could not be
  // read.
  QByteArray section = "[HKEY_CURRENT_USER";
  for (int level = 0; level < 33; ++level) section += "\\k";
  return section + "]\r\n\"A\"=\"a\"\r\n";
}

// Prefixes the UTF-16LE byte order mark, so the loader reads the rest as UTF-16.
QByteArray Utf16Store(const QString& text) { return "\xff\xfe" + Utf16(text); }

// Ends at "Before" so it matches the start of the report for a file with a bad header but no bad
// entries; when entries are also bad the wording goes on with a semicolon instead, as the last but
// one row shows.
const char* const kNoHeader =
    "damaged: the file does not begin with \"Windows Registry Editor Version 5.00\". Before";

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStore,
    testing::Values(
        DamageRow{"OneEntry", "[HKEY_CURRENT_USER\\K]\r\n\"A\"=dword:12\r\n\"B\"=\"b\"\r\n",
                  "damaged: 1 entry, on line 4, could not be read and was left out."},
        DamageRow{"TwoEntries", "[HKEY_CURRENT_USER\\K]\r\n\"A\"=\"a\"\r\njunk\r\n\"B\"=hex:0g\r\n",
                  "damaged: 2 entries, the first on line 5, could not be read and were left out."},
        // Named by the line it begins on, not the one it was cut off on.
        DamageRow{"CutOffContinuedValue", "[HKEY_CURRENT_USER\\K]\r\n\"A\"=hex:01,\\\r\n  02",
                  "damaged: 1 entry, on line 4, could not be read and was left out."},
        DamageRow{"CharactersNotUtf8", "[HKEY_CURRENT_USER\\K]\r\n\"A\"=\"caf\xE9\"\r\n",
                  "damaged: it holds characters that are not valid UTF-8, which were replaced."},
        DamageRow{"NestedTooDeep", NestedTooDeep(),
                  "damaged: 2 entries, the first on line 3, could not be read and were left out."},
        // A missing or wrong header is named for what it is, and no entry is counted for it.
        DamageRow{"NoHeader", kTwelveLines, kNoHeader, false},
        DamageRow{"HeaderCutShort", "Windows Registry Edi", kNoHeader, false},
        DamageRow{"OlderHeader", "REGEDIT4\r\n\r\n" + kTwelveLines, kNoHeader, false},
        DamageRow{"NoHeaderAndABadEntry", "[HKEY_CURRENT_USER\\K]\r\n\r\njunk\r\n",
                  "damaged: the file does not begin with \"Windows Registry Editor Version 5.00\"; "
                  "1 entry, on line 3, could not be read and was left out.",
                  false},
        DamageRow{"Utf16OddByte",
                  Utf16Store(QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                            "[HKEY_CURRENT_USER\\K]\r\n\"A\"=\"a\"\r\n")) +
                      "\x41",
                  "damaged: its last byte is half of a UTF-16 character and was left out.", false}),
    testsupport::NamedBy<&DamageRow::name>());

// A file with a sound body but no header line still gives every value, including the wrapped hex
// one, and the default value listed under an empty name; only the header is reported.
TEST_F(RegistryStore, AFileLackingOnlyItsHeaderIsReadWhole) {
  WriteFile(HiveFile(HKCU), kTwelveLines);
  RegFileRegistry registry(Folder());
  EXPECT_EQ(registry.GetValueNames(HKCU, QStringLiteral("Software\\K")),
            QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
  EXPECT_EQ(registry.GetValue(HKCU, QStringLiteral("Software\\K"), QStringLiteral("C"))->data,
            QByteArray("\1\2\3", 3));
  EXPECT_EQ(registry.GetValueNames(HKCU, QStringLiteral("Software\\L")),
            QStringList({QString(), QStringLiteral("D"), QStringLiteral("E")}));
}

// When a ".damaged" copy already exists, each new copy gets a distinct name with a suffix after
// ".damaged-", so two rounds and the earlier file leave four entries in the folder.
TEST_F(RegistryStore, AnEarlierKeptFileIsNeverReplaced) {
  const QByteArray earlier = "kept by an earlier run";
  WriteFile(HiveFile(HKCU) + QStringLiteral(".damaged"), earlier);
  const QByteArray original = "Windows Registry Editor Version 5.00\r\n\r\njunk\r\n";
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    WriteFile(HiveFile(HKCU), original + QByteArray::number(round));
    RegFileRegistry registry(Folder());
    const QString warning = registry.LoadWarning();
    const QString kept = KeptName(warning);
    // Two kept files within the same second still have names of their own.
    EXPECT_TRUE(kept.startsWith(HiveFile(HKCU) + QStringLiteral(".damaged-")))
        << warning.toStdString();
    ASSERT_TRUE(registry.CreateKey(HKCU, QStringLiteral("After")));
    EXPECT_TRUE(ReadFile(kept) == original + QByteArray::number(round));
    // The kept copy is readable and writable by its owner only, with mode 0600.
    EXPECT_EQ(ModeOf(kept), 0600u) << "the store may hold passwords";
  }
  EXPECT_TRUE(ReadFile(HiveFile(HKCU) + QStringLiteral(".damaged")) == earlier);
  EXPECT_EQ(FolderEntries().size(), 4);
}

// Writes a store once, then for every cut length rewrites the file to that prefix and loads it,
// checking that values come back as a leading run of the full list and each matches the complete
// store byte for byte.
TEST_F(RegistryStore, EveryTruncationReadsWhatIsWhole) {
  // A store as the programs leave it, cut off after every byte.
  {
    RegFileRegistry registry(Folder());
    RegistryKey reg(registry, HKCU);
    ASSERT_TRUE(reg.OpenKey(kDeviceKey, true));
    reg.WriteString(QStringLiteral("RememberPassword"), QStringLiteral("1"));
    reg.WriteBinaryData(QStringLiteral("Password"), AllBytes(90));
    reg.WriteInteger(QStringLiteral("Count"), 0x12345678);
    reg.WriteMultiString(QStringLiteral("List"), {QStringLiteral("a"), QStringLiteral("b")});
    reg.WriteString(QStringLiteral("Last"), QStringLiteral("end"));
  }
  const QByteArray whole = ReadFile(HiveFile(HKCU));
  RegFileRegistry complete(Folder());
  ASSERT_TRUE(complete.LoadWarning().isEmpty());
  const QStringList names = complete.GetValueNames(HKCU, kDeviceKey);
  ASSERT_EQ(names.size(), 5);

  // Starts at zero, so an empty file is also loaded; it stops one byte short of the whole file.
  for (qsizetype cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    WriteFile(HiveFile(HKCU), whole.left(cut));
    RegFileRegistry registry(Folder());
    const QString& path = kDeviceKey;
    const QStringList found = registry.GetValueNames(HKCU, path);
    // Values come back in order, and each one that came back is exactly as written.
    ASSERT_LE(found.size(), names.size());
    // A cut can only lose values from the end, so what is found must be the first found.size()
    // names in their original order.
    EXPECT_EQ(found, names.mid(0, found.size()));
    for (const QString& name : found) {
      const std::optional<RegistryValue> got = registry.GetValue(HKCU, path, name);
      const std::optional<RegistryValue> want = complete.GetValue(HKCU, path, name);
      ASSERT_TRUE(got && want);
      EXPECT_EQ(got->type, want->type) << name.toStdString();
      EXPECT_EQ(got->data.toHex(), want->data.toHex()) << name.toStdString();
    }
    // A cut inside a line is always noticed; a cut at a line end cannot be.
    const auto lineEnd = [](char c) { return c == '\r' || c == '\n'; };
    // Only a cut that splits a line is checked for a warning: cut > 0 rules out the empty file,
    // and the two tests require neither the byte before nor the byte at the cut to be a CR or LF.
    // For example, a cut right after "dword:1234" must be noticed, while one after a complete line
    // cannot be told from a shorter file.
    if (cut > 0 && !lineEnd(whole[cut - 1]) && !lineEnd(whole[cut])) {
      EXPECT_FALSE(registry.LoadWarning().isEmpty()) << whole.left(cut).right(40).toStdString();
    }
  }
}

// Loads 200 random files and requires that everything listed can be read and that one write leaves
// a file that loads without a warning.
TEST_F(RegistryStore, GarbageNeverCrashes) {
  QDir().mkpath(Folder());
  // The fixed seed makes every run produce the same 200 files, so a failure can be repeated.
  std::srand(7);
  for (int round = 0; round < 200; ++round) {
    QByteArray junk;
    const int size = std::rand() % 400;
    for (int i = 0; i < size; ++i) {
      // Mostly the characters of the syntax, so the parser is driven deep.
      static const char alphabet[] = "[]\\\"@=:,-;hexdword()0123456789abcdef \r\nHKEY_CURRENT_USER";
      // About one character in four is an arbitrary byte, the rest are drawn from the syntax's own
      // characters; sizeof(alphabet) - 1 leaves out the terminating zero.
      junk.append(std::rand() % 4 == 0 ? static_cast<char>(std::rand() % 256)
                                       : alphabet[std::rand() % (sizeof(alphabet) - 1)]);
    }
    // Even rounds start with a valid header and section so the noise is parsed as entries of a
    // real key, while odd rounds also cover a missing header.
    if (round % 2 == 0)
      junk.prepend("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\K]\n");
    WriteFile(HiveFile(HKCU), junk);
    RegFileRegistry registry(Folder());
    // Whatever was read can be listed, read and written back.
    for (const QString& key : registry.GetKeyNames(HKCU, QString())) {
      for (const QString& name : registry.GetValueNames(HKCU, key)) {
        ASSERT_TRUE(registry.GetValue(HKCU, key, name).has_value());
      }
    }
    ASSERT_TRUE(registry.CreateKey(HKCU, QStringLiteral("After")));
    EXPECT_TRUE(RegFileRegistry(Folder()).LoadWarning().isEmpty()) << junk.toStdString();
  }
}

// Something that is no file the store can read stands where the file should be: it must not be
// replaced, nor may reading it wait on it.
struct UnreadableRow {
  // make puts the non-file at the hive's path and returns whether it could; stillThere checks it
  // afterwards to show the store did not replace it.
  const char* name;
  bool (*make)(const QString& path);
  bool (*stillThere)(const QString& path);
};

void PrintTo(const UnreadableRow& row, std::ostream* os) { *os << row.name; }

class UnreadableFile : public RegistryStore, public testing::WithParamInterface<UnreadableRow> {};

TEST_P(UnreadableFile, IsReportedAndNeverOverwritten) {
  // A FIFO opened for reading blocks until a writer appears, so the constructor is run through a
  // helper that checks it finishes without waiting on that path.
  ASSERT_TRUE(GetParam().make(HiveFile(HKCU)));
  std::unique_ptr<RegFileRegistry> registry;
  EXPECT_TRUE(testsupport::EndsWithoutWaitingOn(HiveFile(HKCU), [&] {
    registry = std::make_unique<RegFileRegistry>(Folder());
  })) << "the start waited on the file";
  const QString warning = registry->LoadWarning();
  EXPECT_TRUE(warning.contains(HiveFile(HKCU))) << warning.toStdString();
  EXPECT_TRUE(warning.contains(QStringLiteral("is not a regular file"))) << warning.toStdString();
  RegistryKey reg(*registry, HKCU);
  // With no readable file for this root, creating a key here fails, and the pipe or folder stays
  // as it was.
  EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software"), true));
  EXPECT_TRUE(GetParam().stillThere(HiveFile(HKCU)));
  // The other roots work.
  reg.SetRootKey(HKLM);
  // Only the root whose file is unusable is refused; the store goes on working for the other
  // roots.
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software"), true));
  reg.WriteString(QStringLiteral("AppPath"), QStringLiteral("/opt"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFile,
    testing::Values(UnreadableRow{"Folder", [](const QString& path) { return QDir().mkpath(path); },
                                  [](const QString& path) { return QFileInfo(path).isDir(); }},
                    UnreadableRow{"NamedPipe", testsupport::MakeNamedPipe,
                                  testsupport::IsNamedPipe}),
    testsupport::NamedBy<&UnreadableRow::name>());

// ---- size -----------------------------------------------------------------------------------

TEST_F(RegistryStore, KeysNestDeeperThanTheProgramsNeedButNotWithoutBound) {
  // 32 levels is the deepest a key may nest: creating a 33rd fails, and the 32-level key stores a
  // value and reloads from the file without a warning.
  QStringList names;
  for (int level = 0; level < 32; ++level) names.append(QStringLiteral("level %1").arg(level));
  const QString deepest = names.join(QLatin1Char('\\'));
  {
    RegFileRegistry registry(Folder());
    EXPECT_TRUE(registry.CreateKey(HKCU, deepest));
    EXPECT_FALSE(registry.CreateKey(HKCU, deepest + QStringLiteral("\\one more")));
    EXPECT_TRUE(registry.SetValue(HKCU, deepest, QStringLiteral("V"), kSz));
  }
  RegFileRegistry fresh(Folder());
  EXPECT_TRUE(fresh.LoadWarning().isEmpty()) << fresh.LoadWarning().toStdString();
  EXPECT_TRUE(fresh.GetValue(HKCU, deepest, QStringLiteral("V")).has_value());
  // The parent 31 levels down lists only the last level, which shows the full chain was saved and
  // loaded.
  EXPECT_EQ(fresh.GetKeyNames(HKCU, names.mid(0, 31).join(QLatin1Char('\\'))),
            QStringList{names.last()});
}

// The processor time this thread spent on body, the least of a few tries.
template <typename Body>
double CpuSeconds(Body body) {
  // Measures this thread's CPU time, not wall time, so other processes on the machine affect it
  // less, and keeps the least of three runs to discard a slow outlier.
  double least = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    body();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    const double seconds =
        static_cast<double>(end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9;
    // The first attempt seeds least, so the 0 it starts with is never returned as a minimum.
    if (attempt == 0 || seconds < least) least = seconds;
  }
  return least;
}

// A store of a given size in one of the shapes a file may have.
struct GrowthRow {
  // file builds the store's content for a given number of entries, in one of the three shapes
  // below.
  const char* name;
  QByteArray (*file)(int size);
};

void PrintTo(const GrowthRow& row, std::ostream* os) { *os << row.name; }

// One key holding size distinct values, each on its own line.
QByteArray ValuesInOneKey(int size) {
  QByteArray file = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n";
  for (int i = 0; i < size; ++i) file += "\"value " + QByteArray::number(i) + "\"=\"data\"\r\n";
  return file;
}

// Sets each value a second time under a name differing only in case, as a DWORD, then deletes
// every other one under a third spelling, so each later line has to find an earlier value by name
// without regard to case.
QByteArray ValuesSetTwiceAndHalfDeleted(int size) {
  QByteArray file = ValuesInOneKey(size);
  for (int i = 0; i < size; ++i)
    file += "\"VALUE " + QByteArray::number(i) + "\"=dword:00000001\r\n";
  for (int i = 0; i < size; i += 2) file += "\"Value " + QByteArray::number(i) + "\"=-\r\n";
  return file;
}

// Each section names a new two-level key whose parent has not been seen, so the loader has to add
// size sibling keys under Software.
QByteArray KeysSideBySide(int size) {
  QByteArray file = "Windows Registry Editor Version 5.00\r\n";
  for (int i = 0; i < size; ++i) {
    file += "\r\n[HKEY_CURRENT_USER\\Software\\Key " + QByteArray::number(i) +
            "\\Sub]\r\n\"V\"=\"v\"\r\n";
  }
  return file;
}

class StoreGrowth : public RegistryStore, public testing::WithParamInterface<GrowthRow> {
protected:
  // Reads the store of that size and every value in it, as a walk through the tree.
  double TimeToReadWhole(int size) {
    // The file is written outside the timed part, so only loading and the walk are measured.
    WriteFile(HiveFile(HKCU), GetParam().file(size));
    return CpuSeconds([&] {
      const RegFileRegistry registry(Folder());
      Walk(registry, QString());
    });
  }

  // Reads every value of a key and then descends into each subkey, building the child path with a
  // backslash except at the root, where the path is empty.
  void Walk(const RegFileRegistry& registry, const QString& path) {
    for (const QString& name : registry.GetValueNames(HKCU, path)) {
      ASSERT_TRUE(registry.GetValue(HKCU, path, name).has_value());
    }
    for (const QString& sub : registry.GetKeyNames(HKCU, path)) {
      Walk(registry, path.isEmpty() ? sub : path + QLatin1Char('\\') + sub);
    }
  }
};

// Ten times the file is about ten times the work. A search through every value, or every key,
// for each one would be a hundred times.
TEST_P(StoreGrowth, TenTimesTheFileIsNotAHundredTimesTheWork) {
  // The two sizes differ tenfold: work that grows linearly takes about ten times as long, while a
  // search over all entries for each entry takes about a hundred times. The limit of 40 lies
  // between the two, with room for timing noise.
  const double small = TimeToReadWhole(2000);
  const double large = TimeToReadWhole(20000);
  EXPECT_LT(large, 40 * small) << small << " s for the small store, " << large
                               << " s for the large";
}

INSTANTIATE_TEST_SUITE_P(Shapes, StoreGrowth,
                         testing::Values(GrowthRow{"ValuesInOneKey", ValuesInOneKey},
                                         GrowthRow{"ValuesSetTwiceAndHalfDeleted",
                                                   ValuesSetTwiceAndHalfDeleted},
                                         GrowthRow{"KeysSideBySide", KeysSideBySide}),
                         testsupport::NamedBy<&GrowthRow::name>());

// ---- temporary copies left by writes that were killed ---------------------------------------

// Holds the folder lock as a program does while it writes, on a descriptor of its own.
class RunningWriter {
public:
  // Opens the folder itself and takes an exclusive flock on it, as a writing program does; the
  // lock is held until the destructor closes the descriptor.
  explicit RunningWriter(const QString& folder)
      : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~RunningWriter() { ::close(fd_); }
  RunningWriter(const RunningWriter&) = delete;
  RunningWriter& operator=(const RunningWriter&) = delete;

private:
  int fd_;
};

// entry is the file name made in the folder; removed says whether opening the store is expected to
// delete it; writerRunning holds the folder lock during the open.
struct LeftOverRow {
  const char* name;
  const char* entry;
  // Puts something at path; false when this machine cannot (another user's file needs root).
  bool (*make)(const QString& path);
  bool removed;
  bool writerRunning = false;
};

void PrintTo(const LeftOverRow& row, std::ostream* os) { *os << row.entry; }

// Writes a small valid store and gives it mode 0600; also used for the hive file itself so that
// every row starts from a real store.
bool MakeCopy(const QString& path) {
  WriteFile(path, "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Sealed]\r\n");
  return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

class LeftOverCopies : public RegistryStore, public testing::WithParamInterface<LeftOverRow> {};

// Only a hidden, dot-prefixed copy named after a root's file with a six-character letter and digit
// suffix, a regular file of this user, is removed, and only when no writer holds the lock. Links,
// folders, other users' files, other suffix lengths and other names all stay.
TEST_P(LeftOverCopies, OnlyTheStoresOwnCopiesThatNobodyWritesGo) {
  const LeftOverRow& row = GetParam();
  ASSERT_TRUE(MakeCopy(HiveFile(HKCU)));
  const QString path = Folder() + QLatin1Char('/') + QLatin1String(row.entry);
  // Skips instead of failing when the row needs something this machine cannot do, such as handing
  // a file to another user without root.
  if (!row.make(path)) GTEST_SKIP() << "cannot make " << row.name << " here";
  const QStringList before = FolderEntries();

  // The open runs on another thread so that, if it blocked on the lock, this thread could still
  // time out and release the lock.
  auto writer = row.writerRunning ? std::make_unique<RunningWriter>(Folder()) : nullptr;
  // The start goes on while another program writes; it never waits for the writer.
  auto opened =
      std::async(std::launch::async, [&] { return RegFileRegistry(Folder()).LoadWarning(); });
  const bool waited = opened.wait_for(std::chrono::seconds(30)) != std::future_status::ready;
  // Released before get(), so an open that did wait on the lock can then finish and get() does not
  // hang.
  writer.reset();
  EXPECT_FALSE(waited) << "the start waited for the writer";
  EXPECT_TRUE(opened.get().isEmpty());

  QStringList expected = before;
  // Starts from the listing taken before the open, so only the row's own entry may go missing.
  if (row.removed) expected.removeOne(QLatin1String(row.entry));
  EXPECT_EQ(FolderEntries(), expected);
}

// The CopyBeingWritten row is a copy that matches the removal pattern, yet it stays because a
// writer holds the folder lock during the open.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeftOverCopies,
    testing::Values(
        LeftOverRow{"StaleCopy", ".HKEY_CURRENT_USER.reg.a1B2c3", MakeCopy, true},
        LeftOverRow{"StaleCopyOfAnotherRoot", ".HKEY_CLASSES_ROOT.reg.ZZ9900", MakeCopy, true},
        LeftOverRow{"CopyBeingWritten", ".HKEY_CURRENT_USER.reg.a1B2c3", MakeCopy, false, true},
        LeftOverRow{"LinkOfThatName", ".HKEY_CURRENT_USER.reg.a1B2c3",
                    [](const QString& path) {
                      const QString target =
                          QFileInfo(path).dir().filePath(QStringLiteral("notes"));
                      return MakeCopy(target) && QFile::link(target, path);
                    },
                    false},
        LeftOverRow{"AnotherUsersFile", ".HKEY_CURRENT_USER.reg.a1B2c3",
                    [](const QString& path) {
                      return MakeCopy(path) && ::geteuid() == 0 &&
                             ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
                    },
                    false},
        LeftOverRow{"FolderOfThatName", ".HKEY_CURRENT_USER.reg.a1B2c3",
                    [](const QString& path) { return QDir().mkdir(path); }, false},
        LeftOverRow{"FiveLetters", ".HKEY_CURRENT_USER.reg.a1B2c", MakeCopy, false},
        LeftOverRow{"SevenLetters", ".HKEY_CURRENT_USER.reg.a1B2c3d", MakeCopy, false},
        LeftOverRow{"NotHidden", "HKEY_CURRENT_USER.reg.a1B2c3", MakeCopy, false},
        LeftOverRow{"NoLetters", ".HKEY_CURRENT_USER.reg.a1-2.3", MakeCopy, false},
        LeftOverRow{"OtherFile", ".HKEY_CURRENT_USER.txt.a1B2c3", MakeCopy, false}),
    testsupport::NamedBy<&LeftOverRow::name>());

// ---- failed writes -------------------------------------------------------------------------

TEST_F(RegistryStore, WriteIntoAFolderThatCannotExistFails) {
  // A plain file stands where a parent folder would have to be, so the store's folder can never be
  // created.
  const QString blocker = Folder() + QStringLiteral("/plain-file");
  WriteFile(blocker, "not a folder");
  // The store's folder would be a child of a plain file, so creating the key fails and the later
  // typed write throws.
  RegFileRegistry registry(blocker + QStringLiteral("/wavelorn"));
  RegistryKey reg(registry, HKCU);
  EXPECT_FALSE(reg.OpenKey(kDeviceKey, true));
  EXPECT_FALSE(registry.KeyExists(HKCU, QStringLiteral("Software")));
  EXPECT_EQ(
      ErrorOf([&] { reg.WriteString(QStringLiteral("RememberPassword"), QStringLiteral("1")); }),
      QStringLiteral("Failed to set data for 'RememberPassword'"));
}

// Lowers the file size limit of this process, so that writing more fails as a full disk does
// (also for root, whom permissions do not stop).
class FileSizeLimit {
public:
  // Lowers only the soft limit and keeps the hard one, so the destructor can raise it back.
  // SIGXFSZ is ignored while the limit is in force; otherwise exceeding it would kill the test
  // process instead of making the write fail.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // Puts back the old limit and the old signal handler, so later tests run with the limits they
    // started with.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }

private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

// The new value is far too big for the lowered limit and must fail without changing the file or
// the store in memory, while a write that keeps the file the same size still succeeds.
TEST_F(RegistryStore, FailedWriteLeavesTheOldFileIntact) {
  RegFileRegistry registry(Folder());
  RegistryKey reg(registry, HKCU);
  ASSERT_TRUE(reg.OpenKey(kDeviceKey, true));
  reg.WriteString(QStringLiteral("RememberPassword"), QStringLiteral("0"));
  reg.WriteString(QStringLiteral("Password"), QString());
  const QByteArray before = ReadFile(HiveFile(HKCU));
  ASSERT_FALSE(before.isEmpty());
  const QStringList entriesBefore = FolderEntries();

  QString message;
  {
    // Allows 64 bytes over the current file: far less than 4000 bytes written as hex text, while
    // changing "0" to "1" keeps the file size the same.
    FileSizeLimit limit(static_cast<rlim_t>(before.size() + 64));
    message = ErrorOf([&] { reg.WriteBinaryData(QStringLiteral("Password"), AllBytes(4000)); });
    // The store in memory did not take the value the file could not take.
    EXPECT_EQ(reg.GetDataType(QStringLiteral("Password")), RegDataType::REG_SZ);
    // A small write still fits, so the store is not stuck.
    reg.WriteString(QStringLiteral("RememberPassword"), QStringLiteral("1"));
  }
  EXPECT_EQ(message, QStringLiteral("Failed to set data for 'Password'"));
  // The failed save left no temporary copy behind in the folder.
  EXPECT_EQ(FolderEntries(), entriesBefore) << "no temporary file left behind";

  RegFileRegistry fresh(Folder());
  EXPECT_TRUE(fresh.LoadWarning().isEmpty());
  RegistryKey again(fresh, HKCU);
  ASSERT_TRUE(again.OpenKey(kDeviceKey, false));
  EXPECT_EQ(again.ReadString(QStringLiteral("RememberPassword")), QStringLiteral("1"));
  EXPECT_EQ(again.GetDataType(QStringLiteral("Password")), RegDataType::REG_SZ);
  EXPECT_EQ(again.ReadString(QStringLiteral("Password")), QString());
}

TEST_F(RegistryStore, FailedKeyCreationLeavesTheOldFileIntact) {
  RegFileRegistry registry(Folder());
  ASSERT_TRUE(registry.CreateKey(HKCU, QStringLiteral("Software")));
  const QByteArray before = ReadFile(HiveFile(HKCU));
  {
    // The limit equals the current file size, so any save that makes the file larger fails.
    FileSizeLimit limit(static_cast<rlim_t>(before.size()));
    RegistryKey reg(registry, HKCU);
    // A 300-character key name makes the saved file longer than the limit, so creating it fails.
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\") + QString(300, QLatin1Char('k')), true));
  }
  EXPECT_EQ(ReadFile(HiveFile(HKCU)), before);
  // The failed creation left nothing in memory either: Software still has no subkeys.
  EXPECT_EQ(registry.GetKeyNames(HKCU, QStringLiteral("Software")), QStringList());
}

}  // namespace
