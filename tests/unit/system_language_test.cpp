/*
 * Checks that a POSIX locale name maps to a Windows language identifier, both directly and as read
 * from the locale environment variables. A parameterized table feeds locale strings to
 * LanguageIdOfLocale. A second test sets LC_ALL, LC_MESSAGES and LANG through a scoped guard and
 * expects SystemDefaultLangID to follow the first of them that is set, in that order.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <cctype>
#include <optional>
#include <string>

#include "platform/SystemLanguage.h"

namespace {

struct LocaleCase {
  const char* locale;
  int languageId;
};

class LocaleLanguage : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguage, HasTheWindowsIdentifier) {
  EXPECT_EQ(platform::LanguageIdOfLocale(QString::fromLatin1(GetParam().locale)),
            GetParam().languageId);
}

// A codeset suffix leaves the result unchanged, but the @traditional modifier selects another
// identifier for es_ES. An unknown region keeps its language's value, so de_XX gives the de_DE
// value. C, POSIX, C.UTF-8 and the empty name all share the en_US value.
INSTANTIATE_TEST_SUITE_P(
    Table, LocaleLanguage,
    testing::Values(LocaleCase{"fr_FR.UTF-8", 1036}, LocaleCase{"fr_CA", 3084},
                    LocaleCase{"fr", 1036}, LocaleCase{"es_ES.UTF-8", 3082},
                    LocaleCase{"es_ES@traditional", 1034}, LocaleCase{"es_MX", 2058},
                    LocaleCase{"de_DE.UTF-8", 1031}, LocaleCase{"de_AT", 3079},
                    LocaleCase{"it_IT", 1040}, LocaleCase{"ru_RU.KOI8-R", 1049},
                    LocaleCase{"ja_JP.eucJP", 1041}, LocaleCase{"ko_KR.UTF-8", 1042},
                    LocaleCase{"zh_TW.Big5", 1028}, LocaleCase{"zh_CN.GB2312", 2052},
                    LocaleCase{"zh_HK", 3076}, LocaleCase{"en_US.UTF-8", 1033},
                    LocaleCase{"en_GB", 2057}, LocaleCase{"pt_BR", 1046}, LocaleCase{"de_XX", 1031},
                    LocaleCase{"C", 1033}, LocaleCase{"POSIX", 1033}, LocaleCase{"C.UTF-8", 1033},
                    LocaleCase{"", 1033}, LocaleCase{"fi_FI", 0x0400}),
    [](const testing::TestParamInfo<LocaleCase>& info) {
      // Test names may hold only letters and digits, so punctuation is dropped: "fr_FR.UTF-8"
      // becomes frFRUTF8. The empty locale would leave nothing, hence the name "empty".
      std::string name;
      for (const char* c = info.param.locale; *c != '\0'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name.empty() ? std::string("empty") : name;
    });

// Sets the three variables for the test's length and puts back what was there.
class LocaleEnvironment {
public:
  LocaleEnvironment(const char* all, const char* messages, const char* lang) {
    Set("LC_ALL", all, saved_[0]);
    Set("LC_MESSAGES", messages, saved_[1]);
    Set("LANG", lang, saved_[2]);
  }
  ~LocaleEnvironment() {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i) {
      if (saved_[i]) {
        qputenv(names[i], *saved_[i]);
      } else {
        qunsetenv(names[i]);
      }
    }
  }

private:
  // A null value unsets the variable, so a test can model a variable that is absent rather than
  // empty. saved stays empty when the variable was not set before, which tells the destructor to
  // unset it again.
  static void Set(const char* name, const char* value, std::optional<QByteArray>& saved) {
    if (qEnvironmentVariableIsSet(name)) saved = qgetenv(name);
    if (value == nullptr) {
      qunsetenv(name);
    } else {
      qputenv(name, value);
    }
  }
  std::optional<QByteArray> saved_[3];
};

TEST(SystemLanguage, LcAllThenLcMessagesThenLang) {
  {
    const LocaleEnvironment env(nullptr, nullptr, "fr_FR.UTF-8");
    EXPECT_EQ(platform::SystemDefaultLangID(), 1036);
  }
  {
    const LocaleEnvironment env(nullptr, "es_ES.UTF-8", "fr_FR.UTF-8");
    EXPECT_EQ(platform::SystemDefaultLangID(), 3082);
  }
  {
    const LocaleEnvironment env("ja_JP.UTF-8", "es_ES.UTF-8", "fr_FR.UTF-8");
    EXPECT_EQ(platform::SystemDefaultLangID(), 1041);
  }
  {
    // With none of the three variables set, the default is the en_US identifier.
    const LocaleEnvironment env(nullptr, nullptr, nullptr);
    EXPECT_EQ(platform::SystemDefaultLangID(), 1033);
  }
}

}  // namespace
