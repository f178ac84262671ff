#include "platform/AnsiCodePage.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace platform {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the C1 control of the same number, as
// Windows decodes them, so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kHigh1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char16_t Decode1252(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHigh1252[byte - 0x80];
  return byte;
}

// -1 when the character has no byte in the code page.
int Encode1252(char32_t ch) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<int>(ch);
  for (std::size_t i = 0; i < kHigh1252.size(); ++i) {
    if (kHigh1252[i] == ch) return static_cast<int>(0x80 + i);
  }
  return -1;
}

// The ICU tables behind these names carry the Microsoft mappings (checked against the
// characters in which they differ from the national standards, e.g. 0x815F -> U+FF3C in 932,
// 0x8141 -> U+AC02 in 949, 0xA145 -> U+2027 in 950).
const char* IcuName(int codePage) {
  switch (codePage) {
    case 932:
      return "windows-31j";
    case 936:
      return "windows-936";
    case 949:
      return "windows-949";
    case 950:
      return "windows-950";
    case 1251:
      return "windows-1251";
    default:
      return nullptr;
  }
}

// The tables also map some characters one way only, to the bytes of a look-alike (U+F86F to the
// bytes of U+2116 in 932): a character counts as written only when its bytes read back as it.
bool ReadsBackAs(const QByteArray& bytes, QStringView text, const char* name) {
  QStringDecoder decoder(name, QStringConverter::Flag::Stateless);
  const QString back = decoder.decode(bytes);
  return back == text && !decoder.hasError();
}

QByteArray EncodeWithIcu(QStringView text, const char* name) {
  {
    // Stateless: a first half of a surrogate pair at the very end is an error, not held back for
    // a second half that never comes (which would lose the character without a mark).
    QStringEncoder whole(name, QStringConverter::Flag::Stateless);
    QByteArray bytes = whole.encode(text);
    if (!whole.hasError() && ReadsBackAs(bytes, text, name)) return bytes;
  }
  // ICU puts its own substitution bytes in place of what it cannot map; go character by
  // character so that each of those, and each look-alike, becomes a single '?'.
  QByteArray bytes;
  qsizetype i = 0;
  while (i < text.size()) {
    const qsizetype len =
        (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
    const QStringView character = text.mid(i, len);
    QStringEncoder one(name);
    const QByteArray piece = one.encode(character);
    if (one.hasError() || piece.isEmpty() || !ReadsBackAs(piece, character, name)) {
      bytes.append('?');
    } else {
      bytes.append(piece);
    }
    i += len;
  }
  return bytes;
}

}  // namespace

QString AnsiCodePage::ToUnicode(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    text[i] = QChar(Decode1252(static_cast<unsigned char>(bytes[i])));
  }
  return text;
}

QByteArray AnsiCodePage::FromUnicode(QStringView text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (const char32_t ch : text.toUcs4()) {
    const int byte = Encode1252(ch);
    bytes.append(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return bytes;
}

std::string AnsiCodePage::AnsiBytes(QStringView text) { return FromUnicode(text).toStdString(); }

bool AnsiCodePage::IsSupported(int codePage) {
  return codePage == kSystemCodePage || IcuName(codePage) != nullptr;
}

QString AnsiCodePage::ToUnicode(QByteArrayView bytes, int codePage) {
  const char* name = IcuName(codePage);
  if (name == nullptr) return ToUnicode(bytes);
  QStringDecoder decoder(name);
  if (!decoder.isValid()) return ToUnicode(bytes);
  // The decoder keeps a lead byte at the very end back, waiting for its trail byte, and never
  // hands it out. A space after the text makes it give the lead byte up as an invalid
  // character; no trail byte of these code pages is a space, so the space comes back itself.
  QByteArray padded = bytes.toByteArray();
  padded.append(' ');
  QString text = decoder.decode(padded);
  if (text.endsWith(QLatin1Char(' '))) text.chop(1);
  return text;
}

QByteArray AnsiCodePage::FromUnicode(QStringView text, int codePage) {
  const char* name = IcuName(codePage);
  if (name == nullptr || !QStringEncoder(name).isValid()) return FromUnicode(text);
  return EncodeWithIcu(text, name);
}

bool AnsiCodePage::Decodes(QByteArrayView bytes, int codePage) {
  // Windows-1252 decodes every byte.
  const char* name = IcuName(codePage);
  if (name == nullptr) return true;
  QStringDecoder decoder(name, QStringConverter::Flag::Stateless);
  if (!decoder.isValid()) return true;
  const QString text = decoder.decode(bytes);
  return !decoder.hasError();
}

int AnsiCodePage::OfLanguage(int languageId) {
  // The low ten bits are the primary language, the rest the region or script.
  const int primary = languageId & 0x3FF;
  const int sub = languageId >> 10;
  switch (primary) {
    case 0x11:
      return 932;
    case 0x12:
      return 949;
    case 0x04:
      // Taiwan, Hong Kong and Macau write the traditional characters.
      return (sub == 0x01 || sub == 0x03 || sub == 0x05) ? 950 : 936;
    case 0x19:  // Russian
    case 0x22:  // Ukrainian
    case 0x23:  // Belarusian
    case 0x02:  // Bulgarian
    case 0x2F:  // Macedonian
      return 1251;
    default:
      return kSystemCodePage;
  }
}

}  // namespace platform
