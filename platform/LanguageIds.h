#pragma once

namespace platform {

// The Windows language identifiers of the languages both programs know, as the system's language
// and the installation's choice are given.
inline constexpr int LanguageEnglish = 1033;
inline constexpr int LanguageChineseTraditional = 1028;
inline constexpr int LanguageChineseSimplified = 2052;
inline constexpr int LanguageJapanese = 1041;
inline constexpr int LanguageKorean = 1042;
inline constexpr int LanguageFrench = 1036;
inline constexpr int LanguageGerman = 1031;
inline constexpr int LanguageItalian = 1040;
inline constexpr int LanguageRussian = 1049;
inline constexpr int LanguageSpanish = 3082;
inline constexpr int LanguagePortuguese = 2070;

}  // namespace platform
