#pragma once

#include <QString>

class QWidget;

namespace platform {

// The face that stands in for every face the windows were drawn with ("MS Sans Serif", "Arial",
// "Verdana"). It keeps Arial's widths exactly and comes close to the narrow 8-point system face,
// so the designed control sizes hold the designed texts.
inline const QString kDesignFontFamily = QStringLiteral("Liberation Sans");

// The face of the Japanese character set in both programs (the proportional face of Debian's
// fonts-ipafont-gothic): a language file in Japanese switches the windows and labels that the
// old programs set to that character set to this face. Found through the system's font
// configuration, not loaded at start: it is large, and most runs never show it.
inline const QString kJapaneseFontFamily = QStringLiteral("IPAPGothic");

// The faces of the Korean and the Simplified Chinese texts (Debian's fonts-nanum and
// fonts-wqy-microhei). Neither the stand-in nor the Japanese face has Hangul or the simplified
// characters; left to the system's fallback, a Chinese caption would mix the Japanese forms of the
// characters the two share with the Chinese ones of the rest.
inline const QString kKoreanFontFamily = QStringLiteral("NanumGothic");
inline const QString kSimplifiedChineseFontFamily = QStringLiteral("WenQuanYi Micro Hei");

// Gives the window and every control in it with a face of its own the language's face as the
// fallback for the characters their own face lacks, in place of another language's.
void UseLanguageFont(QWidget& window, int languageId);

// Run once, after the application object is made and before the first window: maps the design's
// faces to DesignFontFamily and makes the forms' default font the system's 8-point face, so that
// every machine lays the windows out alike whatever its own font settings prefer.
void MapDesignFonts();

}  // namespace platform
