/*
 * Checks key text and derives WEP keys from a passphrase. It provides a hex scan, two key
 * generators and a hex writer, and keeps no state between calls. Both generators first pass the
 * passphrase through OrZeroByte, and their byte keys become text through WepKeyHex.
 */
#include "wireless/config/WepKeyGen.h"

#include <md5.h>

namespace {

bool IsKeyDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') || c == '*';
}

// Both generators treat "no passphrase" as one zero byte rather than as nothing to hash.
std::span<const std::uint8_t> OrZeroByte(std::span<const std::uint8_t> passphrase) {
  static const std::uint8_t zero = 0;
  return passphrase.empty() ? std::span<const std::uint8_t>(&zero, 1) : passphrase;
}

}  // namespace

// Example: "12G4" returns 2, and "0A*F" returns -1 because the asterisk counts as a digit.
int FindNonHexChar(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsKeyDigit(static_cast<unsigned char>(text[i]))) return static_cast<int>(i);
  }
  return -1;
}

std::array<TWepKey64, 4> GenerateWepKeys64(std::span<const std::uint8_t> passphrase) {
  const auto p = OrZeroByte(passphrase);
  std::array<std::uint8_t, 4> seed{};
  // Every fourth byte folds into the same seed byte. For the passphrase "abcde" (0x61 to 0x65),
  // seed[0] is 0x61^0x65 = 0x04, giving x = 0x64636204.
  for (std::size_t i = 0; i < p.size(); ++i) seed[i % 4] ^= p[i];
  std::uint32_t x = static_cast<std::uint32_t>(seed[0]) | static_cast<std::uint32_t>(seed[1]) << 8 |
                    static_cast<std::uint32_t>(seed[2]) << 16 |
                    static_cast<std::uint32_t>(seed[3]) << 24;
  std::array<TWepKey64, 4> keys{};
  for (auto& key : keys) {
    for (auto& byte : key) {
      x = x * 0x343FDu + 0x269EC3u;  // wraps modulo 2^32 by the type
      // Each key byte is bits 16 to 23 of the state after one more step. The four keys come from
      // one continuous run of 20 steps.
      byte = static_cast<std::uint8_t>((x >> 16) & 0xFF);
    }
  }
  return keys;
}

TWepKey128 GenerateWepKey128(std::span<const std::uint8_t> passphrase) {
  const auto p = OrZeroByte(passphrase);
  std::array<std::uint8_t, 64> buffer{};
  // The passphrase repeats until the buffer is full. A 3-byte passphrase p gives buffer[i] = p[i %
  // 3] for all 64 bytes.
  for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = p[i % p.size()];
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, buffer.data(), buffer.size());
  std::uint8_t digest[MD5_DIGEST_LENGTH];
  MD5Final(digest, &context);
  TWepKey128 key{};
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = digest[i];
  return key;
}

// Example: the bytes {0x0A, 0xF3} give "0AF3", so a 13-byte key gives 26 characters.
std::string WepKeyHex(std::span<const std::uint8_t> bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    text.push_back(digits[b >> 4]);
    text.push_back(digits[b & 0x0F]);
  }
  return text;
}
