#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringConverter>

#include <optional>
#include <vector>

namespace langfile {

// An INI file as the old private-profile functions read and write it: a "[name]" line opens a
// section, a "key=value" line below it holds a value. Names compare with regard to case; the
// first section and the first key of a name win. Keys and values lose the blanks around them,
// and a value in matching quotes loses the quotes. A change touches only the line it is about:
// every other line keeps its bytes, a new key goes after the last line of its section and a new
// section to the end of the file. The bytes are texts in one code page (platform::AnsiCodePage),
// unless the file begins with a byte-order mark: then they are UTF-16 (little or big endian) or
// UTF-8, and what is written into the file is written in that encoding too. A NUL in a value ends
// it, as the profile functions hand values out as C strings.
class IniFile {
public:
  // The code page of a file that begins with no byte-order mark.
  explicit IniFile(int codePage);

  // Takes the bytes of a whole file.
  void SetBytes(QByteArrayView bytes);
  QByteArray Bytes() const;

  // A missing or unreadable file, or one that is not a regular file, reads as an empty one;
  // false then.
  bool Load(const QString& path);
  // Replaces the file at path by this one's bytes, never writing through a link. A file that
  // does not decode in its encoding throughout is never written: a key added to it would join
  // text it cannot know the encoding of. False when it is not written.
  bool Save(const QString& path) const;
  bool Decodable() const { return decodable_; }

  // True when the file's code page has every character of the text, so that it reads back as
  // written.
  bool Holds(const QString& text) const;

  std::optional<QString> Value(const QString& section, const QString& key) const;
  void SetValue(const QString& section, const QString& key, const QString& value);

private:
  // A line as the file holds it. Its value is decoded again when it is asked for, and the bytes
  // of a line read from the file stay in the file's buffer: a file of 5 MB may hold hundreds of
  // thousands of lines, and a copy of each would cost the start more than reading them.
  struct Line {
    QByteArray bytes;  // as in the file, without its line end
    QByteArray end;    // "\r\n", "\n" or, on a last line without one, nothing
    QString name;      // the section's name on a section line, the key on a key line
    bool isSection = false;
    bool isKey = false;
    bool isBlank = false;  // nothing but blanks
  };

  // A section's lines, its "[name]" line first; the part of the file before the first section
  // has no such line. The end of its last line that is not blank is kept at hand, as is each
  // key's first line, so that a look-up or a new key never walks the section: a language file
  // may hold tens of thousands of lines in one section, or as many sections.
  struct Section {
    std::vector<Line> lines;
    std::size_t contentEnd = 0;  // one past the last line that is not blank
  };
  struct KeyOf {
    std::size_t section;
    QString key;
    bool operator==(const KeyOf&) const = default;
    friend std::size_t qHash(const KeyOf& key, std::size_t seed) {
      return qHashMulti(seed, key.section, key.key);
    }
  };

  QString Decoded(QByteArrayView bytes) const;
  QByteArray Encoded(QStringView text) const;
  // The line of these bytes; its value goes to value when one is given.
  Line Parsed(QByteArray bytes, QByteArray end, QString* value = nullptr) const;
  void Group(std::vector<Line> lines);
  // Puts a line after the last one, into the section it belongs to.
  void Append(Line line);
  // Indexes the names of sections and keys anew.
  void Index();
  // The line that comes before the given place, in the file's order; null at the file's start.
  Line* LineBefore(std::size_t section, std::size_t at);
  // Puts a line into a section before its line at, where no key line follows.
  void Insert(std::size_t section, std::size_t at, Line line);

  int codePage_;
  // The encoding a byte-order mark names; without one, the code page.
  std::optional<QStringConverter::Encoding> unicode_;
  QByteArray read_;  // the file's bytes as read, which the lines read from it point into
  QByteArray mark_;  // the byte-order mark the file begins with
  QByteArray lineEnd_;
  bool decodable_ = true;
  std::vector<Section> sections_;          // the part before the first section, then each section
  QHash<QString, std::size_t> sectionOf_;  // the first section of each name
  QHash<KeyOf, std::size_t> lineOf_;       // the first line of each key in its section
};

}  // namespace langfile
