#pragma once

namespace platform {

// The Windows language identifiers of the languages both programs know, as the system's language
// and the installation's choice are given.
inline constexpr int kLanguageEnglish = 1033;
inline constexpr int kLanguageChineseTraditional = 1028;
inline constexpr int kLanguageChineseSimplified = 2052;
inline constexpr int kLanguageJapanese = 1041;
inline constexpr int kLanguageKorean = 1042;
inline constexpr int kLanguageFrench = 1036;
inline constexpr int kLanguageGerman = 1031;
inline constexpr int kLanguageItalian = 1040;
inline constexpr int kLanguageRussian = 1049;
inline constexpr int kLanguageSpanish = 3082;
inline constexpr int kLanguagePortuguese = 2070;

}  // namespace platform
