#pragma once

#include <QString>

#include <optional>

#include "langfile/IniFile.h"
#include "platform/AnsiCodePage.h"

namespace langfile {

// The message component: the texts of a language file's [Messages] section. It reads the file of
// the given name in the program's own folder, wherever the name pointed.
class TMsgINISupp {
public:
  // Only the file name counts; the folder is the program's.
  void SetFileName(const QString& fileName);
  // The file that Open reads.
  const QString& FileName() const { return fileName_; }
  void SetCodePage(int codePage) { codePage_ = codePage; }

  // Reads the file; a missing one holds no message.
  void Open();
  void Close() { file_.reset(); }

  // The text of the key, its line-break marks turned into line breaks; empty when the key is
  // missing or the component is not open.
  QString GetMsg(const QString& key) const;

  // A double quote in a value breaks the line: the text before it ends with CR LF, and the quote
  // with the 7 characters after it (the mark "#13#10" and its closing quote) is dropped. What
  // follows the last mark is the last line.
  static QString MessageText(const QString& value);

private:
  QString fileName_;
  int codePage_ = platform::AnsiCodePage::kSystemCodePage;
  std::optional<IniFile> file_;
};

}  // namespace langfile
