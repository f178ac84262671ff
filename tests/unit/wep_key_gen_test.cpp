#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "wireless/config/WepKeyGen.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

template <std::size_t N>
std::string Hex(const std::array<std::uint8_t, N>& key) {
  return WepKeyHex(key);
}

struct NonHexRow {
  std::string text;
  int expected;
};

TEST(FindNonHexChar, FirstCharacterOutsideTheDigitSet) {
  const NonHexRow rows[] = {
      {"", -1},
      {"0123456789", -1},
      {"abcdefABCDEF", -1},
      {"**********", -1},
      {"12G4567890", 2},
      {"G", 0},
      {"abcdeg", 5},
      {"12 34", 2},
      {std::string("12\xE9") + "4", 2},  // a byte above 127 is never a digit
      {"0x12", 1},
      {"AF-", 2},
  };
  for (const auto& row : rows) EXPECT_EQ(FindNonHexChar(row.text), row.expected) << row.text;
}

// Keys worked out from the generator's description outside this code base.
struct Gen64Row {
  std::string passphrase;
  std::array<const char*, 4> keys;
};

TEST(GenerateWepKeys64, PublishedGeneratorVectors) {
  const Gen64Row rows[] = {
      {"", {"2627F68597", "15AD1DD294", "DDC4761939", "31F1ADB558"}},
      {std::string(1, '\0'), {"2627F68597", "15AD1DD294", "DDC4761939", "31F1ADB558"}},
      {"test", {"1B9DDA483D", "941E4148D0", "91B3CDF063", "E38D0086C9"}},
      {"Wavelorn", {"9328120505", "AE2423F155", "2B56BEF76D", "5E826347B1"}},
  };
  for (const auto& row : rows) {
    const auto keys = GenerateWepKeys64(Bytes(row.passphrase));
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(Hex(keys[k]), row.keys[k]) << row.passphrase << " key " << k + 1;
  }
}

// The generator restated here from its description: XOR fold into four seed bytes, then bits
// 16..23 of each step of x = x * 214013 + 2531011 (mod 2^32).
std::string Reference64(const std::vector<std::uint8_t>& passphrase) {
  std::vector<std::uint8_t> p = passphrase.empty() ? std::vector<std::uint8_t>{0} : passphrase;
  std::uint8_t s[4] = {0, 0, 0, 0};
  for (std::size_t i = 0; i < p.size(); ++i) s[i % 4] ^= p[i];
  std::uint64_t x = s[0] + s[1] * 256ull + s[2] * 65536ull + s[3] * 16777216ull;
  std::string all;
  static const char digits[] = "0123456789ABCDEF";
  for (int i = 0; i < 20; ++i) {
    x = (x * 214013ull + 2531011ull) % 4294967296ull;
    const unsigned b = (x / 65536ull) % 256;
    all += digits[b / 16];
    all += digits[b % 16];
  }
  return all;
}

TEST(GenerateWepKeys64, AgreesWithTheArithmeticForManyPassphrases) {
  std::uint32_t state = 12345;
  for (int round = 0; round < 200; ++round) {
    std::vector<std::uint8_t> p(round % 64);
    for (auto& b : p) {
      state = state * 1103515245u + 12345u;
      b = static_cast<std::uint8_t>(state >> 23);
    }
    const auto keys = GenerateWepKeys64(p);
    std::string all;
    for (const auto& key : keys) all += WepKeyHex(key);
    ASSERT_EQ(all, Reference64(p)) << "round " << round;
  }
}

struct Gen128Row {
  std::string passphrase;
  const char* key;
};

TEST(GenerateWepKey128, Md5OfThePassphraseRepeatedTo64Bytes) {
  const Gen128Row rows[] = {
      {"", "3B5D3C7D207E37DCEEEDD301E3"},
      {"test", "9FDF3BFDFB10AFEB0925EF9605"},
      {"Wavelorn", "3FCB9666EB3B3AC90FE3250F20"},
      // 63 bytes: hashed as those 63 followed by the first one again
      {"The quick brown fox jumps over the lazy dog, 0123456789 ABCDEFG",
       "0EC869D919F204E5F9AAB8C21E"},
      {"\xE9t\xE9", "1E2C0D0E4CDD740840BB517EB3"},
  };
  for (const auto& row : rows) {
    const auto key = GenerateWepKey128(Bytes(row.passphrase));
    EXPECT_EQ(Hex(key), row.key) << row.passphrase;
  }
}

TEST(WepKeyHex, UpperCaseHighNibbleFirst) {
  const std::uint8_t bytes[] = {0x00, 0x0F, 0xA5, 0xFF, 0x10};
  EXPECT_EQ(WepKeyHex(bytes), "000FA5FF10");
  EXPECT_EQ(WepKeyHex({}), "");
}

}  // namespace
