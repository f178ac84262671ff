#include "platform/SystemLanguage.h"

#include <QLocale>

namespace platform {

namespace {

struct Identifier {
  QLocale::Language language;
  QLocale::Territory territory;  // AnyTerritory: the language's first sub-language
  std::uint16_t langId;
};

// The languages the programs' language tables name, with the countries whose identifiers differ
// from the language's first one.
constexpr Identifier Identifiers[] = {
    {QLocale::English, QLocale::UnitedKingdom, 0x0809},
    {QLocale::English, QLocale::Australia, 0x0C09},
    {QLocale::English, QLocale::Canada, 0x1009},
    {QLocale::English, QLocale::AnyTerritory, 0x0409},
    {QLocale::Chinese, QLocale::China, 0x0804},
    {QLocale::Chinese, QLocale::HongKong, 0x0C04},
    {QLocale::Chinese, QLocale::Singapore, 0x1004},
    {QLocale::Chinese, QLocale::AnyTerritory, 0x0404},
    {QLocale::Japanese, QLocale::AnyTerritory, 0x0411},
    {QLocale::Korean, QLocale::AnyTerritory, 0x0412},
    {QLocale::French, QLocale::Belgium, 0x080C},
    {QLocale::French, QLocale::Canada, 0x0C0C},
    {QLocale::French, QLocale::Switzerland, 0x100C},
    {QLocale::French, QLocale::AnyTerritory, 0x040C},
    {QLocale::German, QLocale::Switzerland, 0x0807},
    {QLocale::German, QLocale::Austria, 0x0C07},
    {QLocale::German, QLocale::AnyTerritory, 0x0407},
    {QLocale::Italian, QLocale::Switzerland, 0x0810},
    {QLocale::Italian, QLocale::AnyTerritory, 0x0410},
    {QLocale::Russian, QLocale::AnyTerritory, 0x0419},
    // Spain's identifier with the modern sort order, which the system reports for Spain today.
    {QLocale::Spanish, QLocale::Mexico, 0x080A},
    {QLocale::Spanish, QLocale::AnyTerritory, 0x0C0A},
    {QLocale::Portuguese, QLocale::Brazil, 0x0416},
    {QLocale::Portuguese, QLocale::AnyTerritory, 0x0816},
};

}  // namespace

std::uint16_t SystemDefaultLangID() {
  const QLocale locale;
  for (const Identifier& id : Identifiers) {
    if (id.language == locale.language() &&
        (id.territory == QLocale::AnyTerritory || id.territory == locale.territory())) {
      return id.langId;
    }
  }
  return 0x0400;
}

}  // namespace platform
