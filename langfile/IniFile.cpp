#include "langfile/IniFile.h"

#include <QSaveFile>

#include "platform/AnsiCodePage.h"
#include "platform/RegularFile.h"

namespace langfile {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QString TrimBlanks(QStringView text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.sliced(first, last - first).toString();
}

QString Unquoted(const QString& value) {
  if (value.size() >= 2 && value.front() == value.back() &&
      (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))) {
    return value.sliced(1, value.size() - 2);
  }
  return value;
}

}  // namespace

IniFile::IniFile(int codePage) : codePage_(codePage) {}

IniFile::Line IniFile::Parsed(QByteArray bytes, QByteArray end) const {
  Line line{std::move(bytes), std::move(end), {}, {}, {}, false, false};
  // Split into lines before decoding is safe: no trail byte of the multi-byte code pages is a
  // line feed. Brackets and equals signs are looked for in the decoded text, since '[' and ']'
  // can be trail bytes.
  const QString text = TrimBlanks(platform::AnsiCodePage::ToUnicode(line.bytes, codePage_));
  if (text.startsWith(QLatin1Char('['))) {
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    line.isSection = true;
    line.section = TrimBlanks(QStringView(text).sliced(1, (close < 0 ? text.size() : close) - 1));
    return line;
  }
  const qsizetype equals = text.indexOf(QLatin1Char('='));
  if (equals < 0) return line;
  line.isKey = true;
  line.key = TrimBlanks(QStringView(text).first(equals));
  line.value = Unquoted(TrimBlanks(QStringView(text).sliced(equals + 1)));
  return line;
}

void IniFile::SetBytes(QByteArrayView bytes) {
  lines_.clear();
  qsizetype start = 0;
  while (start < bytes.size()) {
    const qsizetype feed = bytes.indexOf('\n', start);
    if (feed < 0) {
      lines_.push_back(Parsed(bytes.sliced(start).toByteArray(), {}));
      break;
    }
    const bool crlf = feed > start && bytes[feed - 1] == '\r';
    const qsizetype contentEnd = crlf ? feed - 1 : feed;
    lines_.push_back(Parsed(bytes.sliced(start, contentEnd - start).toByteArray(),
                            crlf ? kLineEnd : QByteArrayLiteral("\n")));
    start = feed + 1;
  }
}

QByteArray IniFile::Bytes() const {
  QByteArray bytes;
  for (const Line& line : lines_) bytes += line.bytes + line.end;
  return bytes;
}

bool IniFile::Load(const QString& path) {
  const std::optional<QByteArray> bytes = platform::RegularFile(path).ReadAll();
  if (!bytes) {
    lines_.clear();
    return false;
  }
  SetBytes(*bytes);
  return true;
}

bool IniFile::Save(const QString& path) const {
  QSaveFile file(path);
  // A folder the program may not create files in still lets it rewrite a file it may write.
  file.setDirectWriteFallback(true);
  if (!file.open(QIODevice::WriteOnly)) return false;
  return file.write(Bytes()) >= 0 && file.commit();
}

qsizetype IniFile::SectionLine(const QString& section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].isSection && lines_[i].section == section) return static_cast<qsizetype>(i);
  }
  return -1;
}

qsizetype IniFile::SectionEnd(qsizetype sectionLine) const {
  auto i = static_cast<std::size_t>(sectionLine) + 1;
  while (i < lines_.size() && !lines_[i].isSection) ++i;
  return static_cast<qsizetype>(i);
}

std::optional<QString> IniFile::Value(const QString& section, const QString& key) const {
  const qsizetype header = SectionLine(section);
  if (header < 0) return std::nullopt;
  for (qsizetype i = header + 1; i < SectionEnd(header); ++i) {
    const Line& line = lines_[static_cast<std::size_t>(i)];
    if (line.isKey && line.key == key) return line.value;
  }
  return std::nullopt;
}

void IniFile::Insert(qsizetype at, const QString& text) {
  // The line before must end, or the new one would join it.
  if (at > 0) {
    Line& before = lines_[static_cast<std::size_t>(at - 1)];
    if (before.end.isEmpty()) before.end = kLineEnd;
  }
  lines_.insert(lines_.begin() + at,
                Parsed(platform::AnsiCodePage::FromUnicode(text, codePage_), kLineEnd));
}

void IniFile::SetValue(const QString& section, const QString& key, const QString& value) {
  const QString text = key + QLatin1Char('=') + value;
  qsizetype header = SectionLine(section);
  if (header < 0) {
    header = static_cast<qsizetype>(lines_.size());
    Insert(header, QLatin1Char('[') + section + QLatin1Char(']'));
    Insert(header + 1, text);
    return;
  }
  const qsizetype end = SectionEnd(header);
  qsizetype last = header;
  for (qsizetype i = header + 1; i < end; ++i) {
    Line& line = lines_[static_cast<std::size_t>(i)];
    if (line.isKey && line.key == key) {
      QByteArray lineEnd = line.end;
      line = Parsed(platform::AnsiCodePage::FromUnicode(text, codePage_), lineEnd);
      return;
    }
    // Blank lines that part this section from the next stay after the new key.
    if (!TrimBlanks(platform::AnsiCodePage::ToUnicode(line.bytes, codePage_)).isEmpty()) last = i;
  }
  Insert(last + 1, text);
}

}  // namespace langfile
