/*
 * Tests the text helpers of the TCP/IP settings: normalising a stored dotted address for display,
 * splitting comma lists, cutting an address into four boxes, and packing text into a buffer ended
 * by two zeros. Each helper is fed table rows whose expected output pins down how it handles
 * empty, short, overlong and malformed input.
 */
#include "wireless/tcpip/TcpipText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestNames.h"

namespace {

using namespace tcpip;

struct NormalizeRow {
  const char* stored;
  const char* shown;
};

class NormalizeDottedQuadTest : public testing::TestWithParam<NormalizeRow> {};

TEST_P(NormalizeDottedQuadTest, GivesFourOctets) {
  EXPECT_EQ(NormalizeDottedQuad(GetParam().stored), GetParam().shown);
}

// Parts of up to three digits wrap modulo 256: 300 gives 44, 999 gives 231 and -1 gives 255. A
// four-digit part gives 0, missing parts become 0, and a fifth part is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeDottedQuadTest,
    testing::Values(NormalizeRow{"192.168.001.010", "192.168.1.10"},
                    NormalizeRow{"10.1", "10.1.0.0"}, NormalizeRow{"", "0.0.0.0"},
                    NormalizeRow{"300.1.2.3", "44.1.2.3"},
                    NormalizeRow{"999.768.512.256", "231.0.0.0"},
                    NormalizeRow{"-1.2.3.4", "255.2.3.4"}, NormalizeRow{"1234.5.6.7", "0.5.6.7"},
                    NormalizeRow{"a.b.c.d", "0.0.0.0"}, NormalizeRow{"1.2.3.4.5", "1.2.3.4"},
                    // A lone sign and a sign after a digit are no numbers.
                    NormalizeRow{"-.1-.2.3", "0.0.2.3"}, NormalizeRow{"10.0.0.1", "10.0.0.1"}),
    testsupport::NamedBy<&NormalizeRow::stored>());

struct CommaRow {
  const char* name;
  const char* text;
  std::vector<std::string> entries;
};

class CommaListTest : public testing::TestWithParam<CommaRow> {};

TEST_P(CommaListTest, CutsAtEachComma) {
  EXPECT_EQ(CommaList(GetParam().text), GetParam().entries);
}

// Only a final trailing comma is dropped. Empty entries at the start or in the middle are kept,
// and empty text yields no entries.
INSTANTIATE_TEST_SUITE_P(Cases, CommaListTest,
                         testing::Values(CommaRow{"empty", "", {}},
                                         CommaRow{"one", "10.0.0.1", {"10.0.0.1"}},
                                         CommaRow{"three",
                                                  "10.0.0.1,10.0.0.2,10.0.0.3",
                                                  {"10.0.0.1", "10.0.0.2", "10.0.0.3"}},
                                         CommaRow{"trailingComma", "10.0.0.1,", {"10.0.0.1"}},
                                         CommaRow{"emptyBetween", "a,,b", {"a", "", "b"}},
                                         CommaRow{"leadingComma", ",b", {"", "b"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Parts beyond the fourth are dropped and missing ones stay empty strings, so an address always
// yields exactly four boxes.
TEST(DottedParts, FillsFourPartsAndLeavesMissingOnesEmpty) {
  EXPECT_EQ(DottedParts("192.168.1.1"), (std::array<std::string, 4>{"192", "168", "1", "1"}));
  EXPECT_EQ(DottedParts("10.1"), (std::array<std::string, 4>{"10", "1", "", ""}));
  EXPECT_EQ(DottedParts(""), (std::array<std::string, 4>{"", "", "", ""}));
  EXPECT_EQ(DottedParts("1..3"), (std::array<std::string, 4>{"1", "", "3", ""}));
  EXPECT_EQ(DottedParts("1.2.3.4.5"), (std::array<std::string, 4>{"1", "2", "3", "4"}));
}

struct MultiSzRow {
  const char* name;
  std::string text;
  std::string bytes;  // what lands in the buffer, both final zeros included
};

class TextToMultiSzTest : public testing::TestWithParam<MultiSzRow> {};

// The buffer is pre-filled with 0xAA, so the byte right after the returned size shows whether
// TextToMultiSz wrote past what it reports.
TEST_P(TextToMultiSzTest, WritesTextsAndTheirEnd) {
  TRawBuffer buffer;
  buffer.fill(0xAA);
  const std::size_t size = TextToMultiSz(buffer, GetParam().text);
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + size), GetParam().bytes);
  EXPECT_EQ(buffer[size], 0xAA) << "nothing written past the returned size";
}

// Commas and carriage returns both end a text, and other control characters, including DEL, are
// removed. Each result ends with two zero bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToMultiSzTest,
    testing::Values(MultiSzRow{"address", "10.0.0.1", std::string("10.0.0.1\0\0", 10)},
                    MultiSzRow{"empty", "", std::string("\0\0", 2)},
                    MultiSzRow{"twoTexts", "a,b", std::string("a\0b\0\0", 5)},
                    MultiSzRow{"carriageReturnEndsAText", "a\rb", std::string("a\0b\0\0", 5)},
                    MultiSzRow{"controlCharactersDropped", "a\nb\tc\x7f",
                               std::string("abc\0\0", 5)},
                    MultiSzRow{"metric", "1", std::string("1\0\0", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

// A 400-character text is cut so that the buffer still ends in two zeros. The returned size equals
// the whole buffer, and the first text keeps size minus 2 characters.
TEST(TextToMultiSz, ATextTooLongForTheBufferIsCutBeforeItsEnd) {
  TRawBuffer buffer;
  const std::size_t size = TextToMultiSz(buffer, std::string(400, 'x'));
  EXPECT_EQ(size, buffer.size());
  EXPECT_EQ(buffer[size - 1], 0);
  EXPECT_EQ(buffer[size - 2], 0);
  EXPECT_EQ(FirstText(buffer), std::string(size - 2, 'x'));
}

TEST(FirstText, EndsAtTheFirstZero) {
  TRawBuffer buffer{};
  TextToMultiSz(buffer, "1.2.3.4,5.6.7.8");
  EXPECT_EQ(FirstText(buffer), "1.2.3.4");
  EXPECT_EQ(FirstText(TRawBuffer{}), "");
}

}  // namespace
