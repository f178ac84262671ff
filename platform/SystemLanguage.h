#pragma once

#include <QString>

#include <cstdint>

namespace platform {

// The system's default language as a Windows language identifier (1033 English (United States),
// 1036 French, 3082 Spanish with the modern sort, ...), taken from the locale the user runs in:
// LC_ALL, else LC_MESSAGES, else LANG. No locale, "C" and "POSIX" are English (United States).
std::uint16_t SystemDefaultLangID();

// The identifier of a POSIX locale name ("fr_FR.UTF-8", "de_AT", "es_ES@traditional", "ja").
// A language without its region takes the region the language identifiers give it by default;
// a language outside the table gives 0x0400 and so matches no language.
std::uint16_t LanguageIdOfLocale(const QString& locale);

}  // namespace platform
