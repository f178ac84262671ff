#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

namespace langfile {

// An INI file as the old private-profile functions read and write it: a "[name]" line opens a
// section, a "key=value" line below it holds a value. Names compare with regard to case; the
// first section and the first key of a name win. Keys and values lose the blanks around them,
// and a value in matching quotes loses the quotes. A change touches only the line it is about:
// every other line keeps its bytes, a new key goes after the last line of its section and a new
// section to the end of the file. The bytes are texts in one code page (platform::AnsiCodePage).
class IniFile {
public:
  explicit IniFile(int codePage);

  int CodePage() const { return codePage_; }

  // Takes the bytes of a whole file.
  void SetBytes(QByteArrayView bytes);
  QByteArray Bytes() const;

  // A missing or unreadable file, or one that is not a regular file, reads as an empty one;
  // false then.
  bool Load(const QString& path);
  // Replaces the file at path by this one's bytes. False when it cannot be written.
  bool Save(const QString& path) const;

  std::optional<QString> Value(const QString& section, const QString& key) const;
  void SetValue(const QString& section, const QString& key, const QString& value);

private:
  struct Line {
    QByteArray bytes;  // as in the file, without its line end
    QByteArray end;    // "\r\n", "\n" or, on a last line without one, nothing
    QString section;   // the name, on a section line
    QString key;       // the key, on a key line
    QString value;
    bool isSection = false;
    bool isKey = false;
  };

  Line Parsed(QByteArray bytes, QByteArray end) const;
  // The index of the section's line; -1 when it has none.
  qsizetype SectionLine(const QString& section) const;
  // One past the section's last line: the next section's line or the end of the file.
  qsizetype SectionEnd(qsizetype sectionLine) const;
  void Insert(qsizetype at, const QString& text);

  int codePage_;
  std::vector<Line> lines_;
};

}  // namespace langfile
