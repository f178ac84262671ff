/*
 * Tests the WEP key helpers: finding the first non-hex character of a key text, deriving four
 * 40-bit keys or one 104-bit key from a passphrase, and writing key bytes as hex. Passphrases are
 * handed over as raw bytes, so the vectors also fix how bytes above 127 are treated.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "wireless/config/WepKeyGen.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Accepts any key length, so both the five-byte and the thirteen-byte keys go through the same
// WepKeyHex.
template <std::size_t N>
std::string Hex(const std::array<std::uint8_t, N>& key) {
  return WepKeyHex(key);
}

struct NonHexRow {
  std::string text;
  int expected;
};

TEST(FindNonHexChar, FirstCharacterOutsideTheDigitSet) {
  // The result is the index of the first offending character, or -1 if there is none. Asterisks
  // are accepted, as the masked-key row shows. The byte 0xE9 is rejected rather than being read as
  // a signed value.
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
  // The empty passphrase and a single zero byte are expected to give the same four keys.
  const Gen64Row rows[] = {
      {"", {"2627F68597", "15AD1DD294", "DDC4761939", "31F1ADB558"}},
      {std::string(1, '\0'), {"2627F68597", "15AD1DD294", "DDC4761939", "31F1ADB558"}},
      {"test", {"1B9DDA483D", "941E4148D0", "91B3CDF063", "E38D0086C9"}},
      {"Wavelorn", {"9328120505", "AE2423F155", "2B56BEF76D", "5E826347B1"}},
      {"x", {"AE78CA328C", "BCA3F4A1AC", "886A0F30CD", "6CE080DB88"}},
      // Bytes above 127 fold into the seed as they are, never sign-extended.
      {"\x80\x9F\xFF\xA0\x81", {"67B81C1529", "9F16581022", "2F6A001A28", "1B5DF1153A"}},
      {"The quick brown fox jumps over the lazy dog, 0123456789 ABCDEFG",
       {"38D71BD831", "E733F8D916", "7313400192", "4D02A13904"}},
  };
  for (const auto& row : rows) {
    const auto keys = GenerateWepKeys64(Bytes(row.passphrase));
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(Hex(keys[k]), row.keys[k]) << row.passphrase << " key " << k + 1;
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
      {"\x80\x9F\xFF\xA0\x81", "0A224DC5246081EB1C86031F33"},
  };
  // Each 104-bit key is 13 bytes, written as 26 hex digits.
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
