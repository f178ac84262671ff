#include "langfile/IniFile.h"

#include <QSaveFile>

#include <iterator>

#include "langfile/KeepFirst.h"
#include "platform/AnsiCodePage.h"
#include "platform/RegularFile.h"

namespace langfile {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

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

}  // namespace

IniFile::IniFile(int codePage) : codePage_(codePage) { Group({}); }

IniFile::Line IniFile::Parsed(QByteArray bytes, QByteArray end) const {
  Line line{std::move(bytes), std::move(end), {}, {}, {}, false, false, false};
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
  line.isBlank = text.isEmpty();
  const qsizetype equals = text.indexOf(QLatin1Char('='));
  if (equals < 0) return line;
  line.isKey = true;
  line.key = TrimBlanks(QStringView(text).first(equals));
  line.value = Unquoted(TrimBlanks(QStringView(text).sliced(equals + 1)));
  return line;
}

void IniFile::Group(std::vector<Line> lines) {
  sections_.assign(1, Section{});
  for (Line& line : lines) {
    if (line.isSection) sections_.emplace_back();
    Section& section = sections_.back();
    if (!line.isBlank) section.contentEnd = section.lines.size() + 1;
    section.lines.push_back(std::move(line));
  }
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
    KeepFirst(sectionOf_, lines.front().section, s);
    for (std::size_t i = 1; i < lines.size(); ++i)
      if (lines[i].isKey) KeepFirst(lineOf_, KeyOf{s, lines[i].key}, i);
  }
}

void IniFile::SetBytes(QByteArrayView bytes) {
  std::vector<Line> lines;
  qsizetype start = 0;
  while (start < bytes.size()) {
    const qsizetype feed = bytes.indexOf('\n', start);
    if (feed < 0) {
      lines.push_back(Parsed(bytes.sliced(start).toByteArray(), {}));
      break;
    }
    const bool crlf = feed > start && bytes[feed - 1] == '\r';
    const qsizetype contentEnd = crlf ? feed - 1 : feed;
    lines.push_back(Parsed(bytes.sliced(start, contentEnd - start).toByteArray(),
                           crlf ? kLineEnd : QByteArrayLiteral("\n")));
    start = feed + 1;
  }
  Group(std::move(lines));
}

QByteArray IniFile::Bytes() const {
  qsizetype size = 0;
  for (const Section& section : sections_) {
    for (const Line& line : section.lines) size += line.bytes.size() + line.end.size();
  }
  QByteArray bytes;
  bytes.reserve(size);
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
  if (!bytes) {
    Group({});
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

bool IniFile::Holds(const QString& text) const {
  using platform::AnsiCodePage;
  return AnsiCodePage::ToUnicode(AnsiCodePage::FromUnicode(text, codePage_), codePage_) == text;
}

std::optional<QString> IniFile::Value(const QString& section, const QString& key) const {
  const auto found = sectionOf_.constFind(section);
  if (found == sectionOf_.cend()) return std::nullopt;
  const auto line = lineOf_.constFind(KeyOf{*found, key});
  if (line == lineOf_.cend()) return std::nullopt;
  return sections_[*found].lines[*line].value;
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
    before->end = kLineEnd;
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
    const QString name = opened.lines.front().section;
    sections_.insert(sections_.begin() + static_cast<std::ptrdiff_t>(index), std::move(opened));
    if (index + 1 == sections_.size()) {
      KeepFirst(sectionOf_, name, index);
    } else {
      Index();
    }
    return;
  }
  if (line.isKey && section > 0) KeepFirst(lineOf_, KeyOf{section, line.key}, at);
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
           Parsed(platform::AnsiCodePage::FromUnicode(QLatin1Char('[') + section + QLatin1Char(']'),
                                                      codePage_),
                  kLineEnd));
    ++index;
  } else {
    index = *found;
    if (const auto line = lineOf_.constFind(KeyOf{index, key}); line != lineOf_.cend()) {
      Line& old = sections_[index].lines[*line];
      old = Parsed(platform::AnsiCodePage::FromUnicode(text, codePage_), old.end);
      // The key reads back as itself unless the code page could not hold it.
      if (!old.isKey || old.key != key) {
        std::vector<Line> all;
        for (Section& part : sections_)
          std::move(part.lines.begin(), part.lines.end(), std::back_inserter(all));
        Group(std::move(all));
      }
      return;
    }
  }
  // Blank lines that part this section from the next stay after the new key.
  Insert(index, sections_[index].contentEnd,
         Parsed(platform::AnsiCodePage::FromUnicode(text, codePage_), kLineEnd));
}

}  // namespace langfile
