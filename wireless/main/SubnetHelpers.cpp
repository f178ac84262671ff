#include "wireless/main/SubnetHelpers.h"

#include <array>
#include <cstdlib>

namespace {

using Parts = std::array<long, 4>;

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
    parts[i] = std::strtol(rest.substr(0, dot).c_str(), nullptr, 10);
    rest = rest.substr(dot + 1);
  }
  parts[3] = std::strtol(rest.c_str(), nullptr, 10);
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
  for (std::size_t i = 0; i < result.size(); ++i) result[i] = combine(a[i], m[i]);
  return JoinDotted(result);
}

}  // namespace

std::string NetworkAddressOf(const std::string& address, const std::string& mask) {
  return CombineDotted(address, mask, [](long a, long m) { return a & m; });
}

std::string BroadcastAddressOf(const std::string& address, const std::string& mask) {
  return CombineDotted(address, mask, [](long a, long m) { return a | (255 - m); });
}
