#pragma once

#include <QString>

namespace platform {

// The face that stands in for every face the windows were drawn with ("MS Sans Serif", "Arial",
// "Verdana"). It keeps Arial's widths exactly and comes close to the narrow 8-point system face,
// so the designed control sizes hold the designed texts.
inline const QString DesignFontFamily = QStringLiteral("Liberation Sans");

// The face of the Japanese character set (Debian's fonts-ipafont-gothic): a language file in
// Japanese switches the windows that the old program set to that character set to this face.
// Found through the system's font configuration, not loaded at start: it is large, and most runs
// never show it.
inline const QString JapaneseFontFamily = QStringLiteral("IPAPGothic");

// Run once, after the application object is made and before the first window: maps the design's
// faces to DesignFontFamily and makes the forms' default font the system's 8-point face, so that
// every machine lays the windows out alike whatever its own font settings prefer.
void MapDesignFonts();

}  // namespace platform
