#include "platform/FixedOsVersion.h"

namespace platform {

OsVersionInfo FixedOsVersion::Version() {
  OsVersionInfo info;
  info.platformId = 2;
  info.majorVersion = 5;
  info.minorVersion = 1;
  return info;
}

}  // namespace platform
