#pragma once

#include "platform/OsVersion.h"

// The Windows family, derived from the version record; the TCP/IP dialog derives it the same way.
enum TOsKind : int {
  osWinMe = 0,
  osWin98 = 1,
  osWin95 = 2,
  osWinNT4 = 3,
  osWin2000 = 4,
  osOther = 5,
};

TOsKind OsKindOf(const platform::OsVersionInfo& version);
