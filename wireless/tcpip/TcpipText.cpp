/*
 * Converts between stored texts and their parts. NormalizeDottedQuad folds an address text into
 * four octets, CommaList and DottedParts cut texts apart, and TextToMultiSz and FirstText move
 * text into and out of the fixed raw buffers. All of them work on plain bytes in std::string.
 */
#include "wireless/tcpip/TcpipText.h"

#include <algorithm>
#include <string_view>

namespace tcpip {

namespace {

// The part read as a whole decimal number, 0 when it is not one.
int PartValue(std::string_view part) {
  if (part.empty()) return 0;
  const bool negative = part[0] == '-';
  const std::size_t first = negative ? 1 : 0;
  // A lone "-" has no digits and reads as 0.
  if (first == part.size()) return 0;
  int value = 0;
  for (std::size_t i = first; i < part.size(); ++i) {
    if (part[i] < '0' || part[i] > '9') return 0;
    // The only caller passes at most three characters, so the value stays within -99..999.
    value = value * 10 + (part[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace

std::string NormalizeDottedQuad(const std::string& text) {
  std::string_view rest = text;
  std::string result;
  for (int round = 1; round <= 4; ++round) {
    const std::size_t dot = rest.find('.');
    const std::string_view part = rest.substr(0, dot);
    const bool foreign = std::any_of(part.begin(), part.end(),
                                     [](char c) { return (c < '0' || c > '9') && c != '-'; });
    // A part too long or with foreign characters counts as 0.
    int value = part.size() > 3 || foreign ? 0 : PartValue(part);
    // Subtracting 256 up to three times, or adding it once, folds -99..999 into 0..255: 300
    // becomes 44, 999 becomes 231, -5 becomes 251.
    if (value < 0)
      value += 256;
    else if (value >= 768)
      value -= 768;
    else if (value >= 512)
      value -= 512;
    else if (value >= 256)
      value -= 256;
    result += std::to_string(value);
    if (round < 4) result += '.';
    rest = dot == std::string_view::npos ? std::string_view("0") : rest.substr(dot + 1);
  }
  return result;
}

std::vector<std::string> CommaList(const std::string& text) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) {
      entries.push_back(text.substr(start));
      break;
    }
    entries.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return entries;
}

std::array<std::string, 4> DottedParts(const std::string& text) {
  std::array<std::string, 4> parts;
  std::size_t start = 0;
  for (std::string& part : parts) {
    // After the last dot, start is set past the end, so the remaining parts stay empty: "1.2"
    // gives "1", "2", "", "".
    if (start > text.size()) break;
    const std::size_t dot = text.find('.', start);
    part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    start = dot == std::string::npos ? text.size() + 1 : dot + 1;
  }
  return parts;
}

std::size_t TextToMultiSz(TRawBuffer& buffer, const std::string& text) {
  std::size_t written = 0;
  for (const char c : text) {
    // Stopping once 258 bytes are written keeps room for the two closing zeros, 260 bytes at most;
    // dropped characters take no room.
    if (written + 2 >= buffer.size()) break;
    const auto byte = static_cast<std::uint8_t>(c);
    if (c == '\r' || c == ',')
      buffer[written++] = 0;
    else if (byte >= 32 && byte != 127)
      buffer[written++] = byte;
  }
  buffer[written++] = 0;
  buffer[written++] = 0;
  return written;
}

std::string FirstText(const TRawBuffer& buffer) {
  // Without a zero byte, all 260 bytes are taken as the text.
  const auto end = std::find(buffer.begin(), buffer.end(), std::uint8_t{0});
  return std::string(buffer.begin(), end);
}

}  // namespace tcpip
