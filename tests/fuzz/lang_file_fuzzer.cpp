// Feeds arbitrary bytes to the language-file reader as a file of one of the code pages (the
// first byte chooses which), relabels a small form from it and writes the missing keys back, as
// the caption component does; a byte-order mark makes it a file of UTF-16 or UTF-8. Besides what
// the sanitizers catch, a broken promise aborts the run: bytes read come back unchanged; adding
// the form's keys to a file that decodes (no other is ever written) keeps every
// line that was there, in order, and every value that was there; written back and read again,
// the file gives every caption key the form's caption; the relabelled form shows the values the
// file holds.

#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "langfile/FormCaptions.h"
#include "langfile/IniFile.h"

namespace {

constexpr int kCodePages[] = {1252, 932, 936, 949, 950, 1251};

void Require(bool condition, const char* promise) {
  if (condition) return;
  std::fprintf(stderr, "broken: %s\n", promise);
  std::abort();
}

QWidget* Form() {
  static std::unique_ptr<QWidget> form = [] {
    auto made = std::make_unique<QWidget>();
    made->setObjectName(QStringLiteral("FormMain"));
    new QPushButton(QStringLiteral("&Search Again"), made.get());
    new QLabel(QStringLiteral("Select the language"), made.get());
    auto* group = new QGroupBox(QStringLiteral("IP Address"), made.get());
    new QCheckBox(QStringLiteral("Use &DHCP"), group);
    const char* const names[] = {"bbtnSearch", "LabLang", "GroupBox1", "CheckBoxDhcp"};
    const QList<QWidget*> children = made->findChildren<QWidget*>();
    for (qsizetype i = 0; i < children.size(); ++i) children[i]->setObjectName(names[i]);
    return made;
  }();
  return form.get();
}

const std::vector<langfile::FormCaption>& EnglishCaptions() {
  static const std::vector<langfile::FormCaption> english = langfile::CaptionsOf(*Form());
  return english;
}

// The lines without their ends, in the units of the file's encoding (two bytes after a UTF-16
// mark), the byte-order mark left out; a CR is part of a line end only before a line feed.
QList<QByteArray> LinesOf(const QByteArray& bytes) {
  const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
  const bool little = bytes.startsWith("\xFF\xFE");
  const qsizetype unit = utf16 ? 2 : 1;
  const auto is = [&](qsizetype at, char c) {
    if (!utf16) return bytes[at] == c;
    return at + 1 < bytes.size() && bytes[at + (little ? 0 : 1)] == c &&
           bytes[at + (little ? 1 : 0)] == '\0';
  };
  QList<QByteArray> lines;
  qsizetype start = utf16 ? 2 : bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  for (qsizetype at = start; at < bytes.size(); at += unit) {
    if (!is(at, '\n')) continue;
    const bool cr = at - start >= unit && is(at - unit, '\r');
    lines << bytes.sliced(start, at - start - (cr ? unit : 0));
    start = at + unit;
  }
  if (start < bytes.size()) lines << bytes.sliced(start);
  return lines;
}

bool IsSubsequence(const QList<QByteArray>& part, const QList<QByteArray>& whole) {
  qsizetype at = 0;
  for (const QByteArray& line : whole)
    if (at < part.size() && line == part[at]) ++at;
  return at == part.size();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication application(*argc, *argv);
  EnglishCaptions();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int codePage = kCodePages[data[0] % std::size(kCodePages)];
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  const QString section = Form()->objectName();

  // Every caption starts English again, as on a first load.
  for (const langfile::FormCaption& caption : EnglishCaptions()) caption.Set(caption.Text);

  langfile::IniFile file(codePage);
  file.SetBytes(bytes);
  Require(file.Bytes() == bytes, "bytes read come back unchanged");
  std::vector<std::optional<QString>> before;
  for (const langfile::FormCaption& caption : EnglishCaptions())
    before.push_back(file.Value(section, caption.Key));

  langfile::AddMissingCaptions(file, *Form());
  // A file that does not decode is never written; what it was read as is what it shows.
  langfile::IniFile reread = file;
  if (file.Decodable()) {
    const QByteArray written = file.Bytes();
    Require(IsSubsequence(LinesOf(bytes), LinesOf(written)), "every line stays, in order");
    reread.SetBytes(written);
    for (std::size_t i = 0; i < EnglishCaptions().size(); ++i) {
      const langfile::FormCaption& caption = EnglishCaptions()[i];
      const std::optional<QString> value = reread.Value(section, caption.Key);
      Require(value == file.Value(section, caption.Key), "written back, the file reads the same");
      Require(value == (before[i] ? before[i] : std::optional<QString>(caption.Text)),
              "a value stays, a missing key gets the caption");
    }
  }

  langfile::ApplyCaptions(reread, *Form());
  for (const langfile::FormCaption& caption : langfile::CaptionsOf(*Form()))
    Require(caption.Text == reread.Value(section, caption.Key), "the form shows the file's value");
  return 0;
}
