#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "wireless/main/proto/ScrambledPassword.h"

namespace {

using namespace std::string_view_literals;

// How earlier installations wrote the form: stored byte j is block byte (j + 13) mod 32 plus
// 0x8D. Kept here only, with its own constants, so that the reader must match them.
std::array<std::uint8_t, kScrambledPasswordSize> Scramble(std::string_view block) {
  std::array<std::uint8_t, kScrambledPasswordSize> stored{};
  for (std::size_t j = 0; j < stored.size(); ++j) {
    stored[j] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(block[(j + 13) % 32]) + 0x8D);
  }
  return stored;
}

struct ScrambledRow {
  const char* name;
  std::string_view block;  // the password, a NUL, filler: 32 bytes
  std::string_view password;
};

void PrintTo(const ScrambledRow& row, std::ostream* os) {
  *os << row.password.size() << "-byte password";
}

class ScrambledPassword : public testing::TestWithParam<ScrambledRow> {};

TEST_P(ScrambledPassword, ReadsTheTextBeforeTheFirstNul) {
  const ScrambledRow& row = GetParam();
  ASSERT_EQ(row.block.size(), kScrambledPasswordSize) << "the row's block is mistyped";
  EXPECT_EQ(ReadScrambledPassword(Scramble(row.block)), row.password);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, ScrambledPassword,
    testing::Values(ScrambledRow{"ThirtyOneCharacters", "Longest-password-0123456789abcd\0"sv,
                                 "Longest-password-0123456789abcd"sv},
                    ScrambledRow{
                        "Empty",
                        "\0\xa5\x4d\xca\x18\x25\x30\xbb\x1d\x6d\x13\x2c\xde\xd6\x23\x7b\x2e\xd9\x1e"
                        "\x3f\x72\x1f\xcb\x19\x71\x17\x44\x94\xd6\x49\x3c\x9d"sv,
                        ""sv},
                    ScrambledRow{"BytesFrom0x80",
                                 "Gr\xfc\xdf"
                                 "e\x80\xff\xa0\0\x5c\x34\x60\xbe\x31\x20\x1e\x69\xfe\xda\xa0\xee"
                                 "\xe8\xb9\x99\x7f\x5c\x7c\x29\x99\xfd\xaf\xe5"sv,
                                 "Gr\xfc\xdf"
                                 "e\x80\xff\xa0"sv},
                    // Filler is whatever the generator gave, so it may hold text and further NULs.
                    ScrambledRow{"FillerLikeText",
                                 "velto\0secret\0admin\x27\xa0\xae\xb3password12"sv, "velto"sv},
                    ScrambledRow{"NoNul", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"sv,
                                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"sv}),
    [](const testing::TestParamInfo<ScrambledRow>& info) { return std::string(info.param.name); });

}  // namespace
