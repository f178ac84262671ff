#include "wireless/main/proto/ScrambledPassword.h"

namespace {

// The form only keeps the password from showing in a registry export or a hex dump. A rotation
// of 13, odd and not a multiple of 8 or 16, starts the text mid-line and mid-word in any dump;
// an offset of 0x8D sends every printable ASCII byte (0x20..0x7E) to 0xAD..0xFF or 0x00..0x0B,
// so no letter or digit shows as itself, and the NUL after the text is not a telltale zero.
constexpr std::size_t kRotation = 13;
constexpr std::uint8_t kOffset = 0x8D;

}  // namespace

std::string ReadScrambledPassword(const std::array<std::uint8_t, kScrambledPasswordSize>& stored) {
  std::string text;
  for (std::size_t i = 0; i < kScrambledPasswordSize; ++i) {
    const std::size_t from = (i + kScrambledPasswordSize - kRotation) % kScrambledPasswordSize;
    const auto byte = static_cast<char>(static_cast<std::uint8_t>(stored[from] - kOffset));
    if (byte == '\0') break;
    text.push_back(byte);
  }
  return text;
}
