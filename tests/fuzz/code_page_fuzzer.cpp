// Feeds arbitrary bytes to the code-page conversions of record and language-file texts, once as
// bytes of each code page and once as UTF-16 text. Besides what the sanitizers catch, a broken
// promise of the conversions aborts the run: in 1252 every byte is one character and comes back
// as itself; a decoded text goes back into its code page and decodes to itself again, but for
// bytes no character stood for; and a text written into a code page comes back character by
// character, each as itself or as '?', never as a look-alike.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/AnsiCodePage.h"

namespace {

using platform::AnsiCodePage;

constexpr int kCodePages[] = {1252, 932, 936, 949, 950, 1251};

void Require(bool condition) {
  if (!condition) std::abort();
}

void System1252(QByteArrayView bytes) {
  const QString text = AnsiCodePage::ToUnicode(bytes);
  Require(text.size() == bytes.size());
  Require(AnsiCodePage::FromUnicode(text) == bytes);
  Require(AnsiCodePage::ToUnicode(bytes, 1252) == text);
  Require(AnsiCodePage::FromUnicode(text, 1252) == bytes);
}

void DecodedTextGoesBack(QByteArrayView bytes, int codePage) {
  const QString text = AnsiCodePage::ToUnicode(bytes, codePage);
  QString expected = text;
  expected.replace(QChar::ReplacementCharacter, QLatin1Char('?'));
  Require(AnsiCodePage::ToUnicode(AnsiCodePage::FromUnicode(text, codePage), codePage) == expected);
}

void TextComesBackOrMarked(const QString& text, int codePage) {
  const QByteArray bytes = AnsiCodePage::FromUnicode(text, codePage);
  const QList<uint> in = text.toUcs4();
  const QList<uint> out = AnsiCodePage::ToUnicode(bytes, codePage).toUcs4();
  Require(in.size() == out.size());
  for (qsizetype i = 0; i < in.size(); ++i) Require(out[i] == in[i] || out[i] == uint('?'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(data, static_cast<qsizetype>(size));
  System1252(bytes);
  QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i)
    text[i] = QChar(static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8));
  for (const int codePage : kCodePages) {
    DecodedTextGoesBack(bytes, codePage);
    TextComesBackOrMarked(text, codePage);
  }
  return 0;
}
