#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <string>

namespace platform {

// Texts that travel in device records and language files are bytes in a Windows code page.
// The system's ANSI code page is Windows-1252; the language files use the code page of their
// language. Every conversion is total: a byte always decodes to some character, and a character
// the code page cannot hold is written as '?', the code pages' default character. No look-alike
// is substituted, so a text never turns into a different text that the device would accept.
class AnsiCodePage {
public:
  static constexpr int kSystemCodePage = 1252;

  // Decodes exactly the bytes given (NULs included); callers cut a padded field at its first NUL.
  static QString ToUnicode(QByteArrayView bytes);
  static QByteArray FromUnicode(QStringView text);
  // The same bytes as the string that the Qt-free record and registry helpers take.
  static std::string AnsiBytes(QStringView text);

  // 1252, 932, 936, 949, 950 and 1251. An unsupported number falls back to the system page.
  static bool IsSupported(int codePage);
  static QString ToUnicode(QByteArrayView bytes, int codePage);
  static QByteArray FromUnicode(QStringView text, int codePage);
  // True when the bytes are a text of the code page throughout: no byte or sequence of bytes
  // that the code page leaves without a character, and no lead byte without its trail byte.
  static bool Decodes(QByteArrayView bytes, int codePage);

  // The ANSI code page of a Windows language identifier: 932 Japanese, 949 Korean, 950
  // Traditional and 936 Simplified Chinese, 1251 the Cyrillic languages, 1252 every other.
  static int OfLanguage(int languageId);
};

}  // namespace platform
