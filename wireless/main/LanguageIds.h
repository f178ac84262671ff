#pragma once

// The Windows language identifiers of the languages the program knows by number.
inline constexpr int LanguageEnglish = 1033;
inline constexpr int LanguageJapanese = 1041;
// Those whose windows get layout adjustments of their own.
inline constexpr int LanguageKorean = 1042;
inline constexpr int LanguageFrench = 1036;
inline constexpr int LanguageGerman = 1031;
inline constexpr int LanguageItalian = 1040;
inline constexpr int LanguageRussian = 1049;
inline constexpr int LanguageSpanish = 3082;
