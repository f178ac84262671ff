#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The texts the TCP/IP dialog reads from and writes into the registry, in the system's ANSI
// code page. Plain C++, no Qt.
namespace tcpip {

// The size of every raw value buffer the dialog reads and writes.
inline constexpr std::size_t kRawBufferSize = 260;
using TRawBuffer = std::array<std::uint8_t, kRawBufferSize>;

// Four decimal numbers 0..255 joined by "." from a stored address text: each part of up to
// three characters of digits and "-" is read and folded into 0..255, anything else counts as
// 0; missing parts are 0 and a fifth part and what follows are dropped.
std::string NormalizeDottedQuad(const std::string& text);

// The entries of a text cut at each ","; an entry may be empty, a final "," has no empty entry
// after it, and an empty text has none.
std::vector<std::string> CommaList(const std::string& text);

// The four parts of a dotted text cut at each "."; parts beyond the fourth are dropped and a
// missing part is empty.
std::array<std::string, 4> DottedParts(const std::string& text);

// Writes text into buffer as a multi-string: a carriage return or "," ends one text, other
// control characters are dropped, two zero bytes close it. Returns the bytes written, both
// final zeros included. A text too long for the buffer is cut so that the closing zeros fit.
std::size_t TextToMultiSz(TRawBuffer& buffer, const std::string& text);

// The first text of a multi-string (or of a plain text value), up to its first zero byte.
std::string FirstText(const TRawBuffer& buffer);

}  // namespace tcpip
