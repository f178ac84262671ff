#pragma once

#include <cstdint>

namespace platform {

// The fields of the old version record that the programs look at.
struct OsVersionInfo {
  std::uint32_t platformId = 2;  // 1: 9x family, 2: NT family
  std::uint32_t majorVersion = 5;
  std::uint32_t minorVersion = 1;
};

class OsVersion {
public:
  virtual ~OsVersion() = default;
  virtual OsVersionInfo Version() = 0;
};

}  // namespace platform
