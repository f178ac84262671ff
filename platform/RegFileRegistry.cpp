#include "platform/RegFileRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QtEndian>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/Descriptor.h"
#include "platform/RegularFile.h"
#include "platform/ReplaceFile.h"

namespace platform {

namespace {

constexpr QChar kSeparator = QChar(0x0001);
// Sorts after the separator and below every name character: the first sort key past a key's
// own subkeys.
constexpr QChar kPastSubkeys = QChar(0x0002);
const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");
constexpr const char* kNewline = "\r\n";
// The programs' own keys lie at most seven levels deep. Each key holds its whole path, and the
// file names every key with it, so a store nested without bound costs memory and time by the
// square of its depth: deeper keys are a damaged file's, and are not taken.
constexpr qsizetype kMaxKeyDepth = 32;

QString RootName(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::HKEY_CLASSES_ROOT:
      return QStringLiteral("HKEY_CLASSES_ROOT");
    case RegistryRoot::HKEY_CURRENT_USER:
      return QStringLiteral("HKEY_CURRENT_USER");
    case RegistryRoot::HKEY_LOCAL_MACHINE:
      return QStringLiteral("HKEY_LOCAL_MACHINE");
  }
  return QString();
}

// Simple upper-casing, character by character, as the registry compares names.
QString Fold(const QString& name) {
  QString folded(name.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < name.size(); ++i) folded[i] = name[i].toUpper();
  return folded;
}

QStringList Components(const QString& path) {
  return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

QString SortKey(const QStringList& components) {
  QStringList folded;
  for (const QString& c : components) folded.append(Fold(c));
  return folded.join(kSeparator);
}

QString SortKey(const QString& path) { return SortKey(Components(path)); }

// Control characters would break the line structure of the file (and the separator of the
// sort key); the registry's own names never hold them. Names must also be whole UTF-16, or the
// UTF-8 file would give them back changed.
bool IsValidKeyName(const QString& name) {
  for (const QChar c : name) {
    if (c.unicode() < 0x20) return false;
  }
  return !name.isEmpty() && name.isValidUtf16();
}

bool IsValidValueName(const QString& name) {
  return !name.contains(QChar(0)) && !name.contains(QLatin1Char('\r')) &&
         !name.contains(QLatin1Char('\n')) && name.isValidUtf16();
}

// A value that is set again keeps its place and the name it was first given.
void PutValue(RegFileRegistry::KeyNode& key, const QString& name, const RegistryValue& value) {
  const auto [it, added] = key.values.try_emplace(Fold(name));
  if (added) {
    it->second = {name, key.nextOrder++, value};
  } else {
    it->second.value = value;
  }
}

bool RemoveValue(RegFileRegistry::KeyNode& key, const QString& name) {
  return key.values.erase(Fold(name)) > 0;
}

// The key's values in the order they were first set.
std::vector<const RegFileRegistry::NamedValue*> ValuesInOrder(const RegFileRegistry::KeyNode& key) {
  std::vector<const RegFileRegistry::NamedValue*> values;
  values.reserve(key.values.size());
  for (const auto& entry : key.values) values.push_back(&entry.second);
  std::sort(values.begin(), values.end(),
            [](const auto* a, const auto* b) { return a->order < b->order; });
  return values;
}

// Adds the key and the missing keys above it; false when a name cannot be stored or the key
// would lie deeper than any store holds its keys.
bool AddKey(RegFileRegistry::Hive& hive, const QStringList& components) {
  if (components.size() > kMaxKeyDepth) return false;
  QString key;
  QString parentPath;
  for (const QString& name : components) {
    if (!IsValidKeyName(name)) return false;
    if (!key.isEmpty()) key += kSeparator;
    key += Fold(name);
    auto it = hive.find(key);
    if (it == hive.end()) {
      const QString path = parentPath.isEmpty() ? name : parentPath + QLatin1Char('\\') + name;
      it = hive.emplace(key, RegFileRegistry::KeyNode{path, {}}).first;
    }
    parentPath = it->second.path;
  }
  return true;
}

void RemoveKeyTree(RegFileRegistry::Hive& hive, const QString& key) {
  if (key.isEmpty()) {
    hive.clear();
    hive.emplace(QString(), RegFileRegistry::KeyNode{});
    return;
  }
  const QString prefix = key + kSeparator;
  hive.erase(key);
  auto it = hive.lower_bound(prefix);
  while (it != hive.end() && it->first.startsWith(prefix)) it = hive.erase(it);
}

// ---- writing -------------------------------------------------------------------------------

QString Quoted(const QString& text) {
  QString out = QStringLiteral("\"");
  for (const QChar c : text) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('"')) out += QLatin1Char('\\');
    out += c;
  }
  return out + QLatin1Char('"');
}

// The text of a REG_SZ value when it can be written as a quoted string: one terminating NUL,
// none inside, no line breaks. Anything else is written as hex(1) so that it reads back exactly.
std::optional<QString> PlainText(const QByteArray& data) {
  if (data.size() < 2 || data.size() % 2 != 0) return std::nullopt;
  QString text(data.size() / 2 - 1, Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = qFromLittleEndian<quint16>(data.constData() + 2 * i);
    if (u == 0 || u == u'\r' || u == u'\n') return std::nullopt;
    text[i] = QChar(u);
  }
  if (qFromLittleEndian<quint16>(data.constData() + data.size() - 2) != 0) return std::nullopt;
  // The file is UTF-8, which has no form for half of a surrogate pair.
  if (!text.isValidUtf16()) return std::nullopt;
  return text;
}

void AppendHex(QString& out, QString line, const QByteArray& data) {
  for (qsizetype i = 0; i < data.size(); ++i) {
    QString piece =
        QStringLiteral("%1").arg(static_cast<unsigned char>(data[i]), 2, 16, QLatin1Char('0'));
    if (i + 1 < data.size()) piece += QLatin1Char(',');
    // Lines of at most 80 characters, the continuation backslash included.
    if (line.size() + piece.size() > 79 && line.size() > 2) {
      out += line + QLatin1Char('\\') + QLatin1String(kNewline);
      line = QStringLiteral("  ");
    }
    line += piece;
  }
  out += line + QLatin1String(kNewline);
}

void AppendValue(QString& out, const RegFileRegistry::NamedValue& v) {
  const QString name = v.name.isEmpty() ? QStringLiteral("@") : Quoted(v.name);
  const RegistryValue& value = v.value;
  if (value.type == RegDataType::REG_SZ) {
    if (const std::optional<QString> text = PlainText(value.data)) {
      out += name + QLatin1Char('=') + Quoted(*text) + QLatin1String(kNewline);
      return;
    }
  }
  if (value.type == RegDataType::REG_DWORD && value.data.size() == 4) {
    out += name +
           QStringLiteral("=dword:%1")
               .arg(qFromLittleEndian<quint32>(value.data.constData()), 8, 16, QLatin1Char('0')) +
           QLatin1String(kNewline);
    return;
  }
  const QString prefix =
      value.type == RegDataType::REG_BINARY
          ? QStringLiteral("hex:")
          : QStringLiteral("hex(%1):").arg(static_cast<quint32>(value.type), 0, 16);
  AppendHex(out, name + QLatin1Char('=') + prefix, value.data);
}

QByteArray Serialize(RegistryRoot root, const RegFileRegistry::Hive& hive) {
  QString out = kHeader + QLatin1String(kNewline);
  for (const auto& [key, node] : hive) {
    if (key.isEmpty() && node.values.empty()) continue;
    out += QLatin1String(kNewline) + QLatin1Char('[') + RootName(root);
    if (!node.path.isEmpty()) out += QLatin1Char('\\') + node.path;
    out += QLatin1Char(']') + QLatin1String(kNewline);
    for (const RegFileRegistry::NamedValue* v : ValuesInOrder(node)) AppendValue(out, *v);
  }
  return out.toUtf8();
}

// The store's temporary copy of a file is named ".<file name>." and six letters or digits.
QString TemporaryPrefix(const QString& fileName) {
  return QLatin1Char('.') + fileName + QLatin1Char('.');
}

bool ReplaceFileAtomically(const QString& folder, const QString& path, const QByteArray& bytes) {
  if (!QDir().mkpath(folder)) return false;
  QByteArray temp =
      QFile::encodeName(folder + QLatin1Char('/') + TemporaryPrefix(QFileInfo(path).fileName()) +
                        QStringLiteral("XXXXXX"));
  // mkostemp makes the file readable by the user alone, which suits a store of passwords.
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = WriteAndSync(fd, bytes);
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.constData(), QFile::encodeName(path).constData()) == 0;
  if (!ok) {
    ::unlink(temp.constData());
    return false;
  }
  // The rename itself is only durable once the folder is synced; the store is already
  // consistent, so a failure here is not a failed write.
  const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool Exists(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// A name beside the store for a copy of it as it was read: "<file>.damaged", or, where an
// earlier copy holds that name, the same with the time it was chosen.
QString FreeKeptName(const QString& path) {
  const QString plain = path + QStringLiteral(".damaged");
  if (!Exists(plain)) return plain;
  const QString stamped = plain + QLatin1Char('-') +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString name = stamped;
  for (int n = 2; Exists(name); ++n) name = stamped + QLatin1Char('-') + QString::number(n);
  return name;
}

// Copies the store's file, byte for byte, to a file of its own under keptAs, or under another
// free name when one appeared there since it was chosen; an earlier copy is never replaced. The
// copy is readable by the user alone, as the store is.
bool KeepDamagedFile(const QString& path, QString& keptAs) {
  const std::optional<QByteArray> bytes = RegularFile(path).ReadAll();
  if (!bytes) return false;
  for (;;) {
    const Descriptor fd(::open(QFile::encodeName(keptAs).constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!fd.Valid() && errno == EEXIST) {
      keptAs = FreeKeptName(path);
      continue;
    }
    if (!fd.Valid() || !WriteAndSync(fd.Get(), *bytes)) {
      if (fd.Valid()) ::unlink(QFile::encodeName(keptAs).constData());
      return false;
    }
    return true;
  }
}

// ---- reading -------------------------------------------------------------------------------

// Reads a quoted string starting at text[pos] == '"'; pos ends after the closing quote.
std::optional<QString> ParseQuoted(const QString& text, qsizetype& pos) {
  QString out;
  ++pos;
  while (pos < text.size()) {
    const QChar c = text[pos++];
    if (c == QLatin1Char('"')) return out;
    if (c == QLatin1Char('\\')) {
      if (pos >= text.size()) return std::nullopt;
      const QChar e = text[pos++];
      if (e != QLatin1Char('\\') && e != QLatin1Char('"')) return std::nullopt;
      out += e;
    } else {
      out += c;
    }
  }
  return std::nullopt;
}

std::optional<QByteArray> ParseHexBytes(const QString& list) {
  QByteArray bytes;
  const QString trimmed = list.trimmed();
  if (trimmed.isEmpty()) return bytes;
  for (const QString& piece : trimmed.split(QLatin1Char(','))) {
    const QString digits = piece.trimmed();
    bool ok = false;
    const uint byte = digits.toUInt(&ok, 16);
    if (digits.size() != 2 || !ok) return std::nullopt;
    bytes.append(static_cast<char>(byte));
  }
  return bytes;
}

struct ParseResult {
  RegFileRegistry::Hive hive;
  bool headerMissing = false;  // the first line is not the header, or is no header at all
  int badEntries = 0;
  int firstBadLine = 0;
};

class RegFileParser {
public:
  RegFileParser(RegistryRoot root, const QStringList& lines) : root_(root), lines_(lines) {
    result_.hive.emplace(QString(), RegFileRegistry::KeyNode{});
  }

  ParseResult Run() {
    bool headerSeen = false;
    for (index_ = 0; index_ < lines_.size(); ++index_) {
      const QString line = lines_[index_].trimmed();
      if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
      entryLine_ = index_;
      const bool section = line.startsWith(QLatin1Char('['));
      const bool value = line.startsWith(QLatin1Char('"')) || line.startsWith(QLatin1Char('@'));
      if (!headerSeen) {
        headerSeen = true;
        if (line == kHeader) continue;
        result_.headerMissing = true;
        // A line that is no entry, where the header belongs, is a header gone wrong; an entry
        // there is read as any other.
        if (!section && !value) continue;
      }
      if (section) {
        Section(line);
      } else if (value) {
        Value(line);
      } else {
        Bad();
      }
    }
    return std::move(result_);
  }

private:
  // Named by the line the entry begins on, also when it goes on over further lines.
  void Bad() {
    if (result_.badEntries++ == 0) result_.firstBadLine = static_cast<int>(entryLine_) + 1;
  }

  void Section(const QString& line) {
    section_.reset();
    if (!line.endsWith(QLatin1Char(']'))) return Bad();
    QString inner = line.mid(1, line.size() - 2);
    const bool remove = inner.startsWith(QLatin1Char('-'));
    if (remove) inner.remove(0, 1);
    const QString rootName = RootName(root_);
    const QString head = inner.section(QLatin1Char('\\'), 0, 0);
    if (Fold(head) != rootName) return Bad();
    const QStringList components = Components(inner.mid(head.size()));
    const QString key = SortKey(components);
    if (remove) {
      RemoveKeyTree(result_.hive, key);
      return;
    }
    if (!AddKey(result_.hive, components)) return Bad();
    section_ = key;
  }

  void Value(const QString& firstLine) {
    QString line = firstLine;
    qsizetype pos = 0;
    QString name;
    if (line.startsWith(QLatin1Char('@'))) {
      pos = 1;
    } else {
      const std::optional<QString> quoted = ParseQuoted(line, pos);
      if (!quoted || !IsValidValueName(*quoted)) return Bad();
      name = *quoted;
    }
    while (pos < line.size() && line[pos].isSpace()) ++pos;
    if (pos >= line.size() || line[pos] != QLatin1Char('=')) return Bad();
    ++pos;
    while (pos < line.size() && line[pos].isSpace()) ++pos;
    const QString data = line.mid(pos);

    std::optional<RegistryValue> value;
    bool remove = false;
    if (data == QLatin1String("-")) {
      remove = true;
    } else if (data.startsWith(QLatin1Char('"'))) {
      qsizetype p = 0;
      const std::optional<QString> text = ParseQuoted(data, p);
      if (text && data.mid(p).trimmed().isEmpty()) {
        QByteArray bytes((text->size() + 1) * 2, '\0');
        for (qsizetype i = 0; i < text->size(); ++i) {
          qToLittleEndian<quint16>((*text)[i].unicode(), bytes.data() + 2 * i);
        }
        value = RegistryValue{RegDataType::REG_SZ, bytes};
      }
    } else if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
      const QString digits = data.mid(6);
      bool ok = false;
      const uint number = digits.toUInt(&ok, 16);
      if (ok && digits.size() == 8) {
        QByteArray bytes(4, Qt::Uninitialized);
        qToLittleEndian<quint32>(number, bytes.data());
        value = RegistryValue{RegDataType::REG_DWORD, bytes};
      }
    } else if (data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive)) {
      value = Hex(data);
    }
    if (!remove && !value) return Bad();
    // Values before the first sound section belong to no key.
    if (!section_) return Bad();
    RegFileRegistry::KeyNode& key = result_.hive.at(*section_);
    if (remove) {
      RemoveValue(key, name);
    } else {
      PutValue(key, name, *value);
    }
  }

  // hex:..., hex(N):..., continued over the following lines while a line ends in a backslash.
  std::optional<RegistryValue> Hex(const QString& data) {
    RegDataType type = RegDataType::REG_BINARY;
    qsizetype colon = data.indexOf(QLatin1Char(':'));
    if (colon < 0) return std::nullopt;
    const QString kind = data.left(colon);
    if (kind.compare(QLatin1String("hex"), Qt::CaseInsensitive) != 0) {
      if (!kind.endsWith(QLatin1Char(')')) || kind.size() < 6 || kind[3] != QLatin1Char('('))
        return std::nullopt;
      const QString number = kind.mid(4, kind.size() - 5);
      bool ok = false;
      const uint n = number.toUInt(&ok, 16);
      if (!ok || number.size() > 8) return std::nullopt;
      type = static_cast<RegDataType>(n);
    }
    QString list = data.mid(colon + 1).trimmed();
    while (list.endsWith(QLatin1Char('\\'))) {
      list.chop(1);
      // A continuation that the file does not hold is a cut-off value.
      if (index_ + 1 >= lines_.size()) return std::nullopt;
      list += lines_[++index_].trimmed();
    }
    // Our files end every line with a line end. A list of whole bytes gives no sign of having
    // been cut between two of them, except that the file then ends without that line end.
    if (index_ == lines_.size() - 1) return std::nullopt;
    const std::optional<QByteArray> bytes = ParseHexBytes(list);
    if (!bytes) return std::nullopt;
    return RegistryValue{type, *bytes};
  }

  RegistryRoot root_;
  const QStringList& lines_;
  qsizetype index_ = 0;
  qsizetype entryLine_ = 0;
  std::optional<QString> section_;
  ParseResult result_;
};

RegFileRegistry::FileStamp StampOf(const QString& path) {
  struct stat st {};
  RegFileRegistry::FileStamp stamp;
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.mtimeSec = st.st_mtim.tv_sec;
  stamp.mtimeNsec = st.st_mtim.tv_nsec;
  return stamp;
}

// An exclusive lock on the folder for one read-change-write; released when it goes out of scope.
// Without it (a folder that cannot be opened) the change still goes ahead, unguarded. Every
// write holds it from the making of its temporary copy to the rename, and the system lets go of
// it when the writer dies.
class FolderLock {
public:
  enum class Wait { UntilFree, Not };

  explicit FolderLock(const QString& folder, Wait wait = Wait::UntilFree)
      : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (!fd_.Valid()) return;
    const int operation = wait == Wait::UntilFree ? LOCK_EX : LOCK_EX | LOCK_NB;
    int result;
    while ((result = ::flock(fd_.Get(), operation)) != 0 && errno == EINTR) {
    }
    held_ = result == 0;
  }
  bool Held() const { return held_; }
  int Folder() const { return fd_.Get(); }

private:
  Descriptor fd_;
  bool held_ = false;
};

// Removes the temporary copies that writes killed before their rename left behind. With the
// folder lock ours, no copy there is being written; while another program holds it, a write is
// under way and the copies wait for a later start, which is better than a start held up. Only
// the store's own: files of the user's, of the copies' names, and never what a link points to.
void RemoveStaleCopies(const QString& folder, const QStringList& fileNames) {
  const FolderLock lock(folder, FolderLock::Wait::Not);
  if (!lock.Held()) return;
  QStringList prefixes;
  for (const QString& name : fileNames) {
    prefixes.append(QRegularExpression::escape(TemporaryPrefix(name)));
  }
  const QRegularExpression copy(QStringLiteral("^(%1)[A-Za-z0-9]{6}$").arg(prefixes.join('|')));
  const QStringList entries =
      QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    if (!copy.match(entry).hasMatch()) continue;
    const QByteArray name = QFile::encodeName(entry);
    struct stat st {};
    if (::fstatat(lock.Folder(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
      ::unlinkat(lock.Folder(), name.constData(), 0);
  }
}

}  // namespace

QString RegFileRegistry::DefaultFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/wavelorn");
}

RegFileRegistry::RegFileRegistry(const QString& folder) : folder_(folder) {
  constexpr RegistryRoot kRoots[] = {RegistryRoot::HKEY_LOCAL_MACHINE,
                                     RegistryRoot::HKEY_CURRENT_USER,
                                     RegistryRoot::HKEY_CLASSES_ROOT};
  QStringList fileNames;
  for (RegistryRoot root : kRoots) fileNames.append(QFileInfo(FilePath(root)).fileName());
  RemoveStaleCopies(folder_, fileNames);
  for (RegistryRoot root : kRoots) Load(root, true);
}

QString RegFileRegistry::FilePath(RegistryRoot root) const {
  return folder_ + QLatin1Char('/') + RootName(root) + QStringLiteral(".reg");
}

const RegFileRegistry::Hive& RegFileRegistry::HiveOf(RegistryRoot root) const {
  Refresh(root);
  return hives_[static_cast<std::size_t>(root)].keys;
}

void RegFileRegistry::Refresh(RegistryRoot root) const {
  if (StampOf(FilePath(root)) != hives_[static_cast<std::size_t>(root)].stamp) Load(root, false);
}

void RegFileRegistry::Load(RegistryRoot root, bool report) const {
  HiveState& state = hives_[static_cast<std::size_t>(root)];
  state.keys.clear();
  state.keys.emplace(QString(), KeyNode{});
  state.writable = true;
  state.keptAs.clear();
  const QString path = FilePath(root);
  // Taken before reading: a change made while the file is read shows as a newer stamp.
  state.stamp = StampOf(path);
  const auto warn = [this, report](const QString& text) {
    if (!report) return;
    if (!loadWarning_.isEmpty()) loadWarning_ += QLatin1Char('\n');
    loadWarning_ += text;
  };

  const RegularFile file(path);
  if (file.Result() == RegularFile::State::Missing) return;
  const std::optional<QByteArray> read = file.ReadAll();
  if (!read) {
    // Writing would replace what could not be read, so this root stays read-only.
    state.writable = false;
    warn(file.Result() == RegularFile::State::NotRegular
             ? QStringLiteral("The registry file \"%1\" is not a regular file; its settings are "
                              "not available and will not be changed.")
                   .arg(path)
             : QStringLiteral("The registry file \"%1\" could not be read; its settings are not "
                              "available and will not be changed.")
                   .arg(path));
    return;
  }
  const QByteArray& bytes = *read;

  QString text;
  bool badEncoding = false;
  bool halfCharacter = false;
  if (bytes.startsWith("\xFF\xFE")) {
    // Export files made by the registry editor itself are UTF-16LE. A byte left over after
    // the last whole character is not dropped unseen.
    QByteArrayView units = QByteArrayView(bytes).sliced(2);
    halfCharacter = units.size() % 2 != 0;
    if (halfCharacter) units.chop(1);
    QStringDecoder decoder(QStringConverter::Utf16LE);
    text = decoder.decode(units);
    badEncoding = decoder.hasError();
  } else {
    QStringDecoder decoder(QStringConverter::Utf8);
    text = decoder.decode(bytes);  // skips a UTF-8 byte order mark
    badEncoding = decoder.hasError();
  }
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  const QStringList lines = text.split(QLatin1Char('\n'));

  ParseResult result = RegFileParser(root, lines).Run();
  state.keys = std::move(result.hive);

  QStringList damage;
  if (result.headerMissing) {
    damage.append(QStringLiteral("the file does not begin with \"%1\"").arg(kHeader));
  }
  if (result.badEntries == 1) {
    damage.append(QStringLiteral("1 entry, on line %1, could not be read and was left out")
                      .arg(result.firstBadLine));
  } else if (result.badEntries > 1) {
    damage.append(
        QStringLiteral("%1 entries, the first on line %2, could not be read and were left out")
            .arg(result.badEntries)
            .arg(result.firstBadLine));
  }
  if (badEncoding) {
    damage.append(
        QStringLiteral("it holds characters that are not valid UTF-8, which were replaced"));
  }
  if (halfCharacter) {
    damage.append(QStringLiteral("its last byte is half of a UTF-16 character and was left out"));
  }
  if (damage.isEmpty()) return;
  // The next write would drop what could not be read, so the file as it is goes aside first.
  state.keptAs = FreeKeptName(path);
  warn(QStringLiteral("The registry file \"%1\" is damaged: %2. Before the file is changed, it is "
                      "kept as \"%3\".")
           .arg(path, damage.join(QStringLiteral("; ")), state.keptAs));
}

bool RegFileRegistry::Store(RegistryRoot root, Hive updated) {
  HiveState& state = hives_[static_cast<std::size_t>(root)];
  if (!state.writable) return false;
  if (!state.keptAs.isEmpty()) {
    if (!KeepDamagedFile(FilePath(root), state.keptAs)) return false;
    state.keptAs.clear();
  }
  if (!ReplaceFileAtomically(folder_, FilePath(root), Serialize(root, updated))) return false;
  state.keys = std::move(updated);
  state.stamp = StampOf(FilePath(root));
  return true;
}

template <typename Edit>
bool RegFileRegistry::Modify(RegistryRoot root, Edit edit) {
  // A change that is refused or not needed touches neither the folder nor the lock.
  Hive updated = HiveOf(root);
  if (const Change change = edit(updated); change != Change::Changed) {
    return change == Change::Unchanged;
  }
  if (!QDir().mkpath(folder_)) return false;
  const FolderLock lock(folder_);
  // Another program may have written the file before the lock was ours.
  Refresh(root);
  updated = hives_[static_cast<std::size_t>(root)].keys;
  switch (edit(updated)) {
    case Change::Unchanged:
      return true;
    case Change::Refused:
      return false;
    case Change::Changed:
      break;
  }
  return Store(root, std::move(updated));
}

bool RegFileRegistry::KeyExists(RegistryRoot root, const QString& path) const {
  return HiveOf(root).contains(SortKey(path));
}

bool RegFileRegistry::CreateKey(RegistryRoot root, const QString& path) {
  return Modify(root, [&](Hive& hive) {
    if (hive.contains(SortKey(path))) return Change::Unchanged;
    return AddKey(hive, Components(path)) ? Change::Changed : Change::Refused;
  });
}

QStringList RegFileRegistry::GetKeyNames(RegistryRoot root, const QString& path) const {
  const Hive& hive = HiveOf(root);
  const QString key = SortKey(path);
  if (!hive.contains(key)) return {};
  const QString prefix = key.isEmpty() ? QString() : key + kSeparator;
  QStringList names;
  // Every key's parent is in the hive, so the first key past a subkey's own subkeys is the next
  // subkey: the listing takes a step per subkey, however deep the tree below them.
  for (auto it = hive.upper_bound(key); it != hive.end() && it->first.startsWith(prefix);
       it = hive.lower_bound(it->first + kPastSubkeys)) {
    names.append(it->second.path.section(QLatin1Char('\\'), -1));
  }
  return names;
}

QStringList RegFileRegistry::GetValueNames(RegistryRoot root, const QString& path) const {
  const Hive& hive = HiveOf(root);
  const auto it = hive.find(SortKey(path));
  if (it == hive.end()) return {};
  QStringList names;
  for (const NamedValue* v : ValuesInOrder(it->second)) names.append(v->name);
  return names;
}

std::optional<RegistryValue> RegFileRegistry::GetValue(RegistryRoot root, const QString& path,
                                                       const QString& name) const {
  const Hive& hive = HiveOf(root);
  const auto it = hive.find(SortKey(path));
  if (it == hive.end()) return std::nullopt;
  const auto value = it->second.values.find(Fold(name));
  if (value == it->second.values.end()) return std::nullopt;
  return value->second.value;
}

bool RegFileRegistry::SetValue(RegistryRoot root, const QString& path, const QString& name,
                               const RegistryValue& value) {
  if (!IsValidValueName(name)) return false;
  return Modify(root, [&](Hive& hive) {
    const auto it = hive.find(SortKey(path));
    if (it == hive.end()) return Change::Refused;
    PutValue(it->second, name, value);
    return Change::Changed;
  });
}

bool RegFileRegistry::DeleteValue(RegistryRoot root, const QString& path, const QString& name) {
  return Modify(root, [&](Hive& hive) {
    const auto it = hive.find(SortKey(path));
    if (it == hive.end() || !RemoveValue(it->second, name)) return Change::Refused;
    return Change::Changed;
  });
}

}  // namespace platform
