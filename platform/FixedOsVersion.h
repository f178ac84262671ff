#pragma once

#include "platform/OsVersion.h"

namespace platform {

// Linux has no version record of the old family; the programs are told they run on the NT
// family, version 5.1, whose code paths are the ones that have Linux equivalents.
class FixedOsVersion final : public OsVersion {
public:
  OsVersionInfo Version() override;
};

}  // namespace platform
