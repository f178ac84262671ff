#include "wireless/main/OsKind.h"

TOsKind OsKindOf(const platform::OsVersionInfo& version) {
  // The value that stays when no rule applies, as the old derivation left it.
  TOsKind kind = osWinMe;
  if (version.platformId == 1) {
    if (version.minorVersion >= 90)
      kind = osWinMe;
    else if (version.minorVersion == 10)
      kind = osWin98;
    else if (version.minorVersion == 0)
      kind = osWin95;
  } else if (version.platformId == 2) {
    if (version.majorVersion == 4)
      kind = osWinNT4;
    else if (version.majorVersion >= 5)
      kind = osWin2000;
  } else {
    kind = osOther;
  }
  return kind;
}
