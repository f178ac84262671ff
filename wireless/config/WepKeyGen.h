#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The WEP key helpers shared by the key entry of the wireless-properties window and its OK
// check. No Qt here: the callers hand over texts already turned into single-byte characters.

// 0-based index of the first character that is not a hexadecimal digit, -1 when there is none.
// The asterisk counts as a digit so that a masked key ("**********") passes; bytes above 127
// never do.
int FindNonHexChar(std::string_view text);

using TWepKey64 = std::array<std::uint8_t, 5>;
using TWepKey128 = std::array<std::uint8_t, 13>;

// The four 64-bit keys of the customary passphrase generator (XOR-folded seed, linear
// congruential sequence). An empty passphrase is taken as the single byte 0.
std::array<TWepKey64, 4> GenerateWepKeys64(std::span<const std::uint8_t> passphrase);

// The 128-bit key of the customary passphrase generator: the first 13 bytes of the MD5 digest of
// the passphrase repeated to 64 bytes. An empty passphrase is taken as the single byte 0.
TWepKey128 GenerateWepKey128(std::span<const std::uint8_t> passphrase);

// Two upper-case hexadecimal digits per byte, high nibble first, no separators.
std::string WepKeyHex(std::span<const std::uint8_t> bytes);
