/*
 * Tests platform::AnsiCodePage, which converts between bytes in a Windows ANSI code page and
 * QString. One table pins down single bytes of page 1252, including the bytes it leaves undefined,
 * which must map to the C1 control of the same number. A second table checks several double-byte
 * pages and 1251 in both directions on characters where the Windows tables differ. Other tests
 * cover the round trip of all 256 bytes, the '?' written for any character a page cannot hold, a
 * lead byte cut off at the end, and the fallback for an unsupported page number.
 */
#include <gtest/gtest.h>

#include "platform/AnsiCodePage.h"
#include "tests/support/TestNames.h"

#include <QByteArray>
#include <QString>

#include <iomanip>
#include <ios>
#include <ostream>

using platform::AnsiCodePage;

namespace {

struct ByteCase {
  unsigned char byte;
  char16_t unicode;
};

// Names each row by its byte and code point: {0x80, 0x20AC} prints "0x80 as U+20AC", which
// PrintedName turns into the test name 0x80_as_U_20AC. The stream's fill character and flags are
// put back so that later output to the same stream is not printed in hex.
void PrintTo(const ByteCase& c, std::ostream* os) {
  const std::ios::fmtflags flags = os->flags();
  const char fill = os->fill('0');
  *os << std::hex << std::uppercase << "0x" << std::setw(2) << static_cast<unsigned>(c.byte)
      << " as U+" << std::setw(4) << static_cast<unsigned>(c.unicode);
  os->fill(fill);
  os->flags(flags);
}

class AnsiCodePage1252 : public testing::TestWithParam<ByteCase> {};

TEST_P(AnsiCodePage1252, DecodesAndEncodesTheByte) {
  const ByteCase c = GetParam();
  const QByteArray bytes(1, static_cast<char>(c.byte));
  // Both directions are checked from the same row, so every listed byte must map to its character
  // and back to the same single byte.
  EXPECT_EQ(AnsiCodePage::ToUnicode(bytes), QString(QChar(c.unicode)));
  EXPECT_EQ(AnsiCodePage::FromUnicode(QString(QChar(c.unicode))), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnsiCodePage1252,
    testing::Values(ByteCase{0x00, 0x0000}, ByteCase{0x41, u'A'}, ByteCase{0x7F, 0x007F},
                    ByteCase{0x80, 0x20AC}, ByteCase{0x82, 0x201A}, ByteCase{0x83, 0x0192},
                    ByteCase{0x8A, 0x0160}, ByteCase{0x8C, 0x0152}, ByteCase{0x8E, 0x017D},
                    ByteCase{0x91, 0x2018}, ByteCase{0x96, 0x2013}, ByteCase{0x99, 0x2122},
                    ByteCase{0x9F, 0x0178}, ByteCase{0xA0, 0x00A0}, ByteCase{0xE9, 0x00E9},
                    ByteCase{0xFF, 0x00FF},
                    // Undefined in the code page: the C1 control of the same number.
                    ByteCase{0x81, 0x0081}, ByteCase{0x8D, 0x008D}, ByteCase{0x8F, 0x008F},
                    ByteCase{0x90, 0x0090}, ByteCase{0x9D, 0x009D}),
    testsupport::PrintedName());

TEST(AnsiCodePage, EveryByteSurvivesARoundTrip) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  const QString text = AnsiCodePage::ToUnicode(all);
  // A single-byte page gives exactly one UTF-16 unit per byte, including 0x00 and the undefined
  // bytes, which would otherwise shorten the text.
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(AnsiCodePage::FromUnicode(text), all);
  // Distinct bytes give distinct characters.
  for (int b = 0; b < 256; ++b) {
    // indexOf returns the first match, so if two bytes produced the same character, the higher of
    // the two would report the lower index and fail here.
    EXPECT_EQ(text.indexOf(text[b]), b) << "byte " << b;
  }
}

TEST(AnsiCodePage, UnmappableCharactersBecomeQuestionMarks) {
  // The C1 controls that 1252 fills with printable characters, a letter outside Latin-1, a
  // CJK character and one outside the BMP (one mark for the pair, not two).
  const QString text = QString::fromUtf8("a\u0080b\u0100c\u3042d\U0001F600e\u0099");
  // U+0080 and U+0099 have no byte of their own because 1252 gives those byte numbers to printable
  // characters, unlike U+0081 and the other undefined bytes, which do round trip.
  EXPECT_EQ(AnsiCodePage::FromUnicode(text), QByteArray("a?b?c?d?e?"));
  // Characters the page holds pass through: é becomes 0xE9 and € becomes 0x80. The literal is
  // split so the hex escape \x80 does not swallow the '5' that follows it.
  EXPECT_EQ(AnsiCodePage::FromUnicode(QString::fromUtf8("caf\u00e9 \u20ac5")),
            QByteArray("caf\xE9 \x80"
                       "5"));
}

struct CodePageCase {
  int codePage;
  const char* bytes;
  const char* utf8;
};

// Rows are named by their page number alone, e.g. "code page 932" gives the test name
// code_page_932.
void PrintTo(const CodePageCase& c, std::ostream* os) { *os << "code page " << c.codePage; }

class AnsiCodePageOther : public testing::TestWithParam<CodePageCase> {};

TEST_P(AnsiCodePageOther, DecodesWithTheMicrosoftTable) {
  const CodePageCase c = GetParam();
  // Asserting support first keeps an unsupported page, which falls back to the system page, from
  // passing the comparisons by another table.
  ASSERT_TRUE(AnsiCodePage::IsSupported(c.codePage));
  const QByteArray bytes(c.bytes);
  const QString expected = QString::fromUtf8(c.utf8);
  EXPECT_EQ(AnsiCodePage::ToUnicode(bytes, c.codePage), expected);
  EXPECT_EQ(AnsiCodePage::FromUnicode(expected, c.codePage), bytes);
}

// Each row holds characters in which the Windows table differs from the national standard.
INSTANTIATE_TEST_SUITE_P(
    Table, AnsiCodePageOther,
    testing::Values(CodePageCase{1252, "\x80\xE9", "\u20ac\u00e9"},
                    CodePageCase{932, "\x93\xFA\x96\x7B\x81\x5F\x81\x60\x87\x40\x5C",
                                 "\u65e5\u672c\uff3c\uff5e\u2460\\"},
                    CodePageCase{936, "\x80\xD6\xD0\xCE\xC4", "\u20ac\u4e2d\u6587"},
                    CodePageCase{949, "\xB0\xA1\x81\x41", "\uac00\uac02"},
                    CodePageCase{950, "\xA4\xA4\xA1\x45\xA1\xC3", "\u4e2d\u2027\uffe3"},
                    CodePageCase{1251, "\xC0\xFF\x88", "\u0410\u044f\u20ac"}),
    testsupport::PrintedName());

TEST(AnsiCodePage, OtherCodePagesMarkWhatTheyCannotHold) {
  // The expected bytes show that 932 writes the Cyrillic letter as two bytes while é gets a '?',
  // and 1251 has no code for the CJK character but keeps the ASCII x.
  EXPECT_EQ(AnsiCodePage::FromUnicode(QString::fromUtf8("\u0416x\u00e9"), 932),
            QByteArray("\x84\x47x?"));
  EXPECT_EQ(AnsiCodePage::FromUnicode(QString::fromUtf8("\u65e5x"), 1251), QByteArray("?x"));
}

// A character the table maps one way only, to the bytes of another, is marked as well: read
// back, those bytes would give the look-alike (U+F86F would come back as U+2116 in 932).
TEST(AnsiCodePage, ALookAlikeIsMarkedNotWritten) {
  QString text = QStringLiteral("a");
  text.append(QChar(char16_t(0xF86F)));
  text.append(QLatin1Char('b'));
  EXPECT_EQ(AnsiCodePage::FromUnicode(text, 932), QByteArray("a?b"));
}

TEST(AnsiCodePage, AHalfSurrogatePairAtTheEndIsMarked) {
  QString text = QStringLiteral("ab");
  // 0xD802 is a high surrogate with nothing after it, so there is no pair to convert; every listed
  // page must write one '?' for it rather than drop it.
  text.append(QChar(char16_t(0xD802)));
  for (const int codePage : {1252, 932, 936, 949, 950, 1251})
    EXPECT_EQ(AnsiCodePage::FromUnicode(text, codePage), QByteArray("ab?")) << codePage;
}

TEST(AnsiCodePage, ALeadByteCutOffAtTheEndIsNotLost) {
  for (const int codePage : {932, 936, 949, 950}) {
    // 0x93 starts a two-byte character in each of these pages, so "a" followed by it alone is an
    // incomplete sequence; the result must still hold two characters, the second standing for the
    // cut-off byte.
    const QString text = AnsiCodePage::ToUnicode(QByteArray("a\x93"), codePage);
    EXPECT_EQ(text.size(), 2) << codePage;
    EXPECT_TRUE(text.startsWith(QLatin1Char('a'))) << codePage;
  }
  // With its trail byte present the same lead byte forms one character, and the space after it is
  // read as a space, not taken into the pair.
  EXPECT_EQ(AnsiCodePage::ToUnicode(QByteArray("\x93\xFA "), 932), QString::fromUtf8("\u65e5 "));
}

TEST(AnsiCodePage, UnsupportedCodePageFallsBackToTheSystemPage) {
  EXPECT_FALSE(AnsiCodePage::IsSupported(437));
  // 0x80 decodes to U+20AC here, the same result the 1252 table gives for that byte.
  EXPECT_EQ(AnsiCodePage::ToUnicode(QByteArray("\x80"), 437), QString(QChar(0x20AC)));
}

}  // namespace

// Each row pairs a Windows language identifier with the page OfLanguage must return; languages
// written in the same script share one page.
TEST(AnsiCodePage, EachLanguageHasTheCodePageOfItsScript) {
  struct Row {
    int languageId;
    int codePage;
  };
  const Row rows[] = {{1033, 1252}, {1036, 1252}, {1031, 1252}, {1040, 1252}, {3082, 1252},
                      {1041, 932},  {1042, 949},  {1028, 950},  {3076, 950},  {2052, 936},
                      {4100, 936},  {1049, 1251}, {1058, 1251}, {1026, 1251}};
  for (const Row& row : rows) {
    EXPECT_EQ(AnsiCodePage::OfLanguage(row.languageId), row.codePage) << row.languageId;
  }
}
