#include "wireless/main/proto/SubnetHelpers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// Each part is a 32-bit int, as in the program's first, 32-bit build: a number beyond that range
// reads as the nearest limit, and the arithmetic wraps rather than overflows, whatever a device
// puts into the mask text it reports.
using Parts = std::array<std::int32_t, 4>;

std::int32_t ReadPart(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<std::int32_t>(std::clamp<long>(value, std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max()));
}

// Three cuts at the first "."; what stands behind the last cut is the fourth part. A text with
// fewer dots leaves the leading parts empty, which read as 0.
Parts SplitDotted(const std::string& text) {
  Parts parts{};
  std::string rest = text;
  for (int i = 0; i < 3; ++i) {
    const auto dot = rest.find('.');
    if (dot == std::string::npos) {
      parts[i] = 0;
      continue;
    }
    parts[i] = ReadPart(rest.substr(0, dot));
    rest = rest.substr(dot + 1);
  }
  parts[3] = ReadPart(rest);
  return parts;
}

std::string JoinDotted(const Parts& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i != 0) text += '.';
    text += std::to_string(parts[i]);
  }
  return text;
}

template <typename Combine>
std::string CombineDotted(const std::string& address, const std::string& mask, Combine combine) {
  const Parts a = SplitDotted(address);
  const Parts m = SplitDotted(mask);
  Parts result{};
  for (std::size_t i = 0; i < result.size(); ++i) {
    result[i] = static_cast<std::int32_t>(
        combine(static_cast<std::uint32_t>(a[i]), static_cast<std::uint32_t>(m[i])));
  }
  return JoinDotted(result);
}

}  // namespace

std::string NetworkAddressOf(const std::string& address, const std::string& mask) {
  return CombineDotted(address, mask, [](std::uint32_t a, std::uint32_t m) { return a & m; });
}

std::string BroadcastAddressOf(const std::string& address, const std::string& mask) {
  return CombineDotted(address, mask,
                       [](std::uint32_t a, std::uint32_t m) { return a | (255u - m); });
}
