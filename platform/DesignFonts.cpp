#include "platform/DesignFonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>

#include "platform/LanguageIds.h"

namespace platform {

namespace {

// The files of the Debian package fonts-liberation, loaded by path where the desktop's font
// configuration does not list that folder.
const char* const kFaceFiles[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
};

// The system face of the old desktop, which forms use unless they name another.
constexpr const char* kSystemFace = "MS Sans Serif";
constexpr const char* kDesignFaces[] = {kSystemFace, "Arial", "Verdana"};

// Its size on the forms: 8 points, 11 pixels at 96 dots per inch.
constexpr int kDefaultPixelSize = 11;

void SetFallback(QWidget& widget, const QString& face) {
  QFont font = widget.font();
  QStringList families = font.families();
  if (families.isEmpty()) families << font.family();
  const bool hadOne =
      families.removeAll(kKoreanFontFamily) + families.removeAll(kSimplifiedChineseFontFamily) > 0;
  if (face.isEmpty() && !hadOne) return;
  // Named by the face in use: a design face's stand-in is found through its substitution, which
  // the font would look up only after every family of its list, the fallback first.
  QFont own = font;
  own.setFamilies(families);
  families.front() = QFontInfo(own).family();
  if (!face.isEmpty()) families << face;
  font.setFamilies(families);
  widget.setFont(font);
}

// The face that draws what the stand-in lacks in texts of the language of this identifier; empty
// for the languages whose texts need none.
QString LanguageFontFamily(int languageId) {
  switch (languageId) {
    case kLanguageKorean:
      return kKoreanFontFamily;
    case kLanguageChineseSimplified:
      return kSimplifiedChineseFontFamily;
    default:
      return {};
  }
}

}  // namespace

void UseLanguageFont(QWidget& window, int languageId) {
  const QString face = LanguageFontFamily(languageId);
  SetFallback(window, face);
  // The others take the window's font, and with it the fallback.
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (control->font().resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved))
      SetFallback(*control, face);
  }
}

void MapDesignFonts() {
  // Reading the files again costs more than asking for the face.
  if (!QFontDatabase::hasFamily(kDesignFontFamily)) {
    for (const char* file : kFaceFiles)
      QFontDatabase::addApplicationFont(QString::fromLatin1(file));
  }
  for (const char* face : kDesignFaces)
    QFont::insertSubstitution(QString::fromLatin1(face), kDesignFontFamily);

  QFont standard(QString::fromLatin1(kSystemFace));
  standard.setPixelSize(kDefaultPixelSize);
  // A desktop set to full hinting rounds every advance to whole pixels and widens the texts; with
  // vertical hinting only, texts take the face's own widths everywhere. Every widget's font takes
  // this from the application font unless it sets its own; the desktop theme's fonts for single
  // kinds of controls (list headings, tabs) give way to it as well.
  standard.setHintingPreference(QFont::PreferVerticalHinting);
  QApplication::setFont(standard);
}

}  // namespace platform
