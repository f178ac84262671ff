#pragma once

#include <cstdint>

namespace platform {

// The system's default language as a Windows language identifier (primary language in the low
// ten bits, sub-language above), taken from the default locale (the user's LANG, LC_ALL or
// LC_MESSAGES unless a program set another). A locale the identifiers do not know gives
// LANG_NEUTRAL with the default sub-language (0x0400).
std::uint16_t SystemDefaultLangID();

}  // namespace platform
