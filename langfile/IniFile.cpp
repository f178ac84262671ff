#include "langfile/IniFile.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <iterator>

#include "langfile/KeepFirst.h"
#include "platform/AnsiCodePage.h"
#include "platform/RegularFile.h"
#include "platform/ReplaceFile.h"

namespace langfile {

namespace {

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QStringView TrimmedView(QStringView text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.sliced(first, last - first);
}

QString TrimBlanks(QStringView text) { return TrimmedView(text).toString(); }

// A line without blanks around it, as most are, is kept without a copy.
QString TrimBlanks(const QString& text) {
  const QStringView trimmed = TrimmedView(text);
  return trimmed.size() == text.size() ? text : trimmed.toString();
}

QString Unquoted(const QString& value) {
  if (value.size() >= 2 && value.front() == value.back() &&
      (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))) {
    return value.sliced(1, value.size() - 2);
  }
  return value;
}

QString CutAtNul(QString value) {
  const qsizetype nul = value.indexOf(QChar(0));
  if (nul >= 0) value.truncate(nul);
  return value;
}

// A mark kept as it stands: the byte-order mark is taken off the file before it is decoded, and a
// line's own U+FEFF is text.
constexpr auto kKeepMark =
    QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

}  // namespace

IniFile::IniFile(int codePage) : codePage_(codePage) {
  lineEnd_ = Encoded(u"\r\n");
  Group({});
}

QString IniFile::Decoded(QByteArrayView bytes) const {
  if (!unicode_) return platform::AnsiCodePage::ToUnicode(bytes, codePage_);
  return QStringDecoder(*unicode_, kKeepMark).decode(bytes);
}

QByteArray IniFile::Encoded(QStringView text) const {
  if (!unicode_) return platform::AnsiCodePage::FromUnicode(text, codePage_);
  return QStringEncoder(*unicode_, kKeepMark).encode(text);
}

IniFile::Line IniFile::Parsed(QByteArray bytes, QByteArray end, QString* value) const {
  Line line{std::move(bytes), std::move(end), {}, false, false, false};
  // Split into lines before decoding is safe: no trail byte of the multi-byte code pages is a
  // line feed. Brackets and equals signs are looked for in the decoded text, since '[' and ']'
  // can be trail bytes.
  const QString text = TrimBlanks(Decoded(line.bytes));
  if (text.startsWith(QLatin1Char('['))) {
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    line.isSection = true;
    line.name = TrimBlanks(QStringView(text).sliced(1, (close < 0 ? text.size() : close) - 1));
    return line;
  }
  line.isBlank = text.isEmpty();
  const qsizetype equals = text.indexOf(QLatin1Char('='));
  if (equals < 0) return line;
  line.isKey = true;
  line.name = TrimBlanks(QStringView(text).first(equals));
  if (value != nullptr)
    *value = CutAtNul(Unquoted(TrimBlanks(QStringView(text).sliced(equals + 1))));
  return line;
}

void IniFile::Append(Line line) {
  if (line.isSection) {
    // A section seldom has fewer than a key below its name.
    sections_.emplace_back();
    sections_.back().lines.reserve(2);
  }
  Section& section = sections_.back();
  if (!line.isBlank) section.contentEnd = section.lines.size() + 1;
  section.lines.push_back(std::move(line));
}

void IniFile::Group(std::vector<Line> lines) {
  sections_.assign(1, Section{});
  for (Line& line : lines) Append(std::move(line));
  Index();
}

void IniFile::Index() {
  sectionOf_.clear();
  lineOf_.clear();
  std::size_t lines = 0;
  for (const Section& section : sections_) lines += section.lines.size();
  sectionOf_.reserve(static_cast<qsizetype>(sections_.size()));
  lineOf_.reserve(static_cast<qsizetype>(lines));
  // Keys above the first section belong to none.
  for (std::size_t s = 1; s < sections_.size(); ++s) {
    const std::vector<Line>& lines = sections_[s].lines;
    KeepFirst(sectionOf_, lines.front().name, s);
    for (std::size_t i = 1; i < lines.size(); ++i)
      if (lines[i].isKey) KeepFirst(lineOf_, KeyOf{s, lines[i].name}, i);
  }
}

void IniFile::SetBytes(QByteArrayView bytes) {
  struct Mark {
    const char* bytes;
    QStringConverter::Encoding encoding;
  };
  static constexpr Mark kMarks[] = {{"\xEF\xBB\xBF", QStringConverter::Utf8},
                                    {"\xFF\xFE", QStringConverter::Utf16LE},
                                    {"\xFE\xFF", QStringConverter::Utf16BE}};
  unicode_.reset();
  mark_.clear();
  for (const Mark& mark : kMarks) {
    if (bytes.startsWith(QByteArrayView(mark.bytes))) {
      unicode_ = mark.encoding;
      mark_ = mark.bytes;
      break;
    }
  }
  lineEnd_ = Encoded(u"\r\n");
  read_ = bytes.toByteArray();
  const QByteArrayView body = QByteArrayView(read_).sliced(mark_.size());
  if (!unicode_) {
    decodable_ = platform::AnsiCodePage::Decodes(body, codePage_);
  } else if (*unicode_ != QStringConverter::Utf8 && body.size() % 2 != 0) {
    decodable_ = false;
  } else {
    QStringDecoder decoder(*unicode_, kKeepMark);
    const QString text = decoder.decode(body);
    decodable_ = !decoder.hasError();
  }

  // A line ends at a line feed of the encoding: a unit of its own, so a UTF-16 line feed starts
  // at an even place. Splitting into lines before decoding is safe in the code pages: no trail
  // byte of the multi-byte ones is a line feed.
  const QByteArray feed = Encoded(u"\n");
  const QByteArray carriageReturn = Encoded(u"\r");
  const qsizetype unit = feed.size();
  // Each line goes straight into its section, its bytes left in the buffer.
  const auto Borrowed = [&body](qsizetype from, qsizetype size) {
    return QByteArray::fromRawData(body.data() + from, size);
  };
  sections_.assign(1, Section{});
  sections_.reserve(body.count(Encoded(u"\n[")) + 2);
  qsizetype start = 0;
  qsizetype from = 0;
  while (start < body.size()) {
    const qsizetype at = body.indexOf(feed, from);
    if (at < 0) {
      Append(Parsed(Borrowed(start, body.size() - start), {}));
      break;
    }
    if ((at - start) % unit != 0) {
      from = at + 1;
      continue;
    }
    const bool crlf = at - start >= unit && body.sliced(at - unit, unit) == carriageReturn;
    const qsizetype contentEnd = crlf ? at - unit : at;
    Append(Parsed(Borrowed(start, contentEnd - start), crlf ? lineEnd_ : feed));
    start = from = at + unit;
  }
  Index();
}

QByteArray IniFile::Bytes() const {
  qsizetype size = 0;
  for (const Section& section : sections_) {
    for (const Line& line : section.lines) size += line.bytes.size() + line.end.size();
  }
  QByteArray bytes = mark_;
  bytes.reserve(mark_.size() + size);
  for (const Section& section : sections_) {
    for (const Line& line : section.lines) {
      bytes += line.bytes;
      bytes += line.end;
    }
  }
  return bytes;
}

bool IniFile::Load(const QString& path) {
  const std::optional<QByteArray> bytes = platform::RegularFile(path).ReadAll();
  SetBytes(bytes.value_or(QByteArray()));
  return bytes.has_value();
}

bool IniFile::Save(const QString& path) const {
  // A folder the program may not create files in still lets it rewrite a file it may write.
  return decodable_ && platform::ReplaceFile(path, Bytes(), platform::InPlace::WhenFolderIsClosed);
}

bool IniFile::Holds(const QString& text) const { return Decoded(Encoded(text)) == text; }

std::optional<QString> IniFile::Value(const QString& section, const QString& key) const {
  const auto found = sectionOf_.constFind(section);
  if (found == sectionOf_.cend()) return std::nullopt;
  const auto line = lineOf_.constFind(KeyOf{*found, key});
  if (line == lineOf_.cend()) return std::nullopt;
  QString value;
  Parsed(sections_[*found].lines[*line].bytes, {}, &value);
  return value;
}

IniFile::Line* IniFile::LineBefore(std::size_t section, std::size_t at) {
  if (at > 0) return &sections_[section].lines[at - 1];
  while (section > 0) {
    std::vector<Line>& lines = sections_[--section].lines;
    if (!lines.empty()) return &lines.back();
  }
  return nullptr;
}

void IniFile::Insert(std::size_t section, std::size_t at, Line line) {
  // The line before must end, or the new one would join it.
  if (Line* before = LineBefore(section, at); before != nullptr && before->end.isEmpty())
    before->end = lineEnd_;
  Section& into = sections_[section];
  if (line.isSection) {
    // The new line opens a section of its own, which takes the lines after it; only blank
    // lines follow where lines are put, so no key changes its section.
    Section opened;
    opened.lines.push_back(std::move(line));
    opened.contentEnd = 1;
    std::move(into.lines.begin() + static_cast<std::ptrdiff_t>(at), into.lines.end(),
              std::back_inserter(opened.lines));
    into.lines.erase(into.lines.begin() + static_cast<std::ptrdiff_t>(at), into.lines.end());
    const std::size_t index = section + 1;
    const QString name = opened.lines.front().name;
    sections_.insert(sections_.begin() + static_cast<std::ptrdiff_t>(index), std::move(opened));
    if (index + 1 == sections_.size()) {
      KeepFirst(sectionOf_, name, index);
    } else {
      Index();
    }
    return;
  }
  if (line.isKey && section > 0) KeepFirst(lineOf_, KeyOf{section, line.name}, at);
  if (!line.isBlank) into.contentEnd = at + 1;
  into.lines.insert(into.lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void IniFile::SetValue(const QString& section, const QString& key, const QString& value) {
  const QString text = key + QLatin1Char('=') + value;
  auto found = sectionOf_.constFind(section);
  std::size_t index = 0;
  if (found == sectionOf_.cend()) {
    index = sections_.size() - 1;
    Insert(index, sections_[index].lines.size(),
           Parsed(Encoded(QLatin1Char('[') + section + QLatin1Char(']')), lineEnd_));
    ++index;
  } else {
    index = *found;
    if (const auto line = lineOf_.constFind(KeyOf{index, key}); line != lineOf_.cend()) {
      Line& old = sections_[index].lines[*line];
      old = Parsed(Encoded(text), old.end);
      // The key reads back as itself unless the code page could not hold it.
      if (!old.isKey || old.name != key) {
        std::vector<Line> all;
        for (Section& part : sections_)
          std::move(part.lines.begin(), part.lines.end(), std::back_inserter(all));
        Group(std::move(all));
      }
      return;
    }
  }
  // Blank lines that part this section from the next stay after the new key.
  Insert(index, sections_[index].contentEnd, Parsed(Encoded(text), lineEnd_));
}

}  // namespace langfile
