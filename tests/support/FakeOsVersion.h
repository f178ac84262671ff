#pragma once

#include "platform/OsVersion.h"

namespace testsupport {

// Returns whatever version record the test sets.
class FakeOsVersion final : public platform::OsVersion {
public:
  FakeOsVersion() = default;
  FakeOsVersion(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor)
      : info{platformId, major, minor} {}

  platform::OsVersionInfo Version() override {
    ++calls;
    return info;
  }

  platform::OsVersionInfo info;
  int calls = 0;
};

}  // namespace testsupport
