/*
 * Checks platform::SplitCommandLine against command lines and the words a Windows program would
 * split them into. The first word takes backslashes as they are and ends at the first blank
 * outside quotes. Later words follow the backslash rules: 2n backslashes before a quote give n and
 * open or close quoting, 2n+1 give n and a literal quote, and backslashes without a quote stay.
 * Shell characters are plain text.
 */
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

namespace {

struct Row {
  const char* name;
  const char* commandLine;
  QStringList words;
};

class SplitCommandLineTest : public ::testing::TestWithParam<Row> {};

TEST_P(SplitCommandLineTest, SplitsAsAWindowsProgramReadsItsCommandLine) {
  EXPECT_EQ(platform::SplitCommandLine(QString::fromUtf8(GetParam().commandLine)),
            GetParam().words);
}

// Inside quotes a doubled quote gives one literal quote, and an unclosed quote runs to the end of
// the line.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitCommandLineTest,
    ::testing::Values(
        Row{"Empty", "", {}}, Row{"OnlyBlanks", " \t ", {}},
        Row{"QuotedProgramWithSpaces",
            R"("/cd rom/Settings/Wireless.exe")",
            {"/cd rom/Settings/Wireless.exe"}},
        Row{"PlainProgramAndArguments",
            "/cd/launch.exe /cd/Acrobat/rdr.exe  x",
            {"/cd/launch.exe", "/cd/Acrobat/rdr.exe", "x"}},
        Row{"QuotedPartInsideAWord",
            R"("/a b/launch.exe" "/c d/Acrobat/e f.exe")",
            {"/a b/launch.exe", "/c d/Acrobat/e f.exe"}},
        Row{"ProgramTakesBackslashesAsTheyAre",
            R"(C:\Pro\"gram x"\ y)",
            {R"(C:\Pro\gram x\)", "y"}},
        Row{"EvenBackslashesBeforeAQuote", R"(p a\\"b c")", {"p", R"(a\b c)"}},
        Row{"OddBackslashesBeforeAQuote", R"(p a\"b c)", {"p", R"(a"b)", "c"}},
        Row{"BackslashesWithoutAQuote", R"(p a\\b\)", {"p", R"(a\\b\)"}},
        Row{"DoubledQuoteInsideQuotes", R"(p "a""b" c)", {"p", R"(a"b)", "c"}},
        Row{"EmptyQuotedArgument", R"(p "" c)", {"p", "", "c"}},
        Row{"UnclosedQuoteRunsToTheEnd", R"(p "a b)", {"p", "a b"}},
        Row{"ShellCharactersStayLiteral", "p $(touch x);|&", {"p", "$(touch", "x);|&"}},
        Row{"TabsSeparate", "p\ta\t\tb", {"p", "a", "b"}}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
