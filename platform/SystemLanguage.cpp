#include "platform/SystemLanguage.h"

#include <QByteArray>
#include <QtGlobal>

#include "platform/LanguageIds.h"

namespace platform {

namespace {

// LANG_NEUTRAL with SUBLANG_DEFAULT: the identifier of no language in particular.
constexpr int kUnknownLanguage = 0x0400;

struct Region {
  const char* name;  // the region of the locale name, or "" for the language's default
  int sublanguage;
};

struct Language {
  const char* name;
  int primary;
  Region regions[6];
};

// The identifier is the primary language in the low ten bits and the region above them.
constexpr Language kLanguages[] = {
    {"en", 0x09, {{"", 1}, {"US", 1}, {"GB", 2}, {"AU", 3}, {"CA", 4}, {"NZ", 5}}},
    {"fr", 0x0C, {{"", 1}, {"FR", 1}, {"BE", 2}, {"CA", 3}, {"CH", 4}, {"LU", 5}}},
    {"de", 0x07, {{"", 1}, {"DE", 1}, {"CH", 2}, {"AT", 3}, {"LU", 4}, {"LI", 5}}},
    {"it", 0x10, {{"", 1}, {"IT", 1}, {"CH", 2}}},
    // Spain's own sort is the modern one; the traditional one has a modifier of its own.
    {"es", 0x0A, {{"", 3}, {"ES", 3}, {"MX", 2}, {"AR", 11}, {"CO", 9}, {"CL", 13}}},
    {"ru", 0x19, {{"", 1}, {"RU", 1}}},
    {"ja", 0x11, {{"", 1}, {"JP", 1}}},
    {"ko", 0x12, {{"", 1}, {"KR", 1}}},
    {"zh", 0x04, {{"", 2}, {"TW", 1}, {"CN", 2}, {"HK", 3}, {"SG", 4}, {"MO", 5}}},
    {"pt", 0x16, {{"", 2}, {"BR", 1}, {"PT", 2}}},
    {"nl", 0x13, {{"", 1}, {"NL", 1}, {"BE", 2}}},
};

constexpr int kSpanishTraditionalSort = 1;

}  // namespace

std::uint16_t LanguageIdOfLocale(const QString& locale) {
  // language[_REGION][.codeset][@modifier]
  QString name = locale;
  QString modifier;
  if (const qsizetype at = name.indexOf(QLatin1Char('@')); at >= 0) {
    modifier = name.mid(at + 1);
    name.truncate(at);
  }
  if (const qsizetype dot = name.indexOf(QLatin1Char('.')); dot >= 0) name.truncate(dot);
  if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
    return kLanguageEnglish;
  const QString language = name.section(QLatin1Char('_'), 0, 0);
  const QString region = name.section(QLatin1Char('_'), 1, 1);
  for (const Language& row : kLanguages) {
    if (language != QLatin1String(row.name)) continue;
    if (row.primary == 0x0A && modifier == QLatin1String("traditional"))
      return static_cast<std::uint16_t>((kSpanishTraditionalSort << 10) | row.primary);
    int sublanguage = row.regions[0].sublanguage;
    for (const Region& r : row.regions) {
      if (r.name != nullptr && *r.name != '\0' && region == QLatin1String(r.name))
        sublanguage = r.sublanguage;
    }
    return static_cast<std::uint16_t>((sublanguage << 10) | row.primary);
  }
  return kUnknownLanguage;
}

std::uint16_t SystemDefaultLangID() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QByteArray value = qgetenv(variable);
    if (!value.isEmpty()) return LanguageIdOfLocale(QString::fromLocal8Bit(value));
  }
  return kLanguageEnglish;
}

}  // namespace platform
