/*
 * Holds the table of supported languages and the start-up and switching logic around it: reading
 * the saved choice from the registry, finding a language file beside the program or under the
 * saved path, and loading it. LoadLanguageFile takes the code page and fonts from the file's name,
 * opens the file in both language components, then puts its column captions, not-found text,
 * password label and ten numbered messages in place. SetLanguageCharset changes the font family of
 * windows found by name, so it reaches only windows that already exist.
 */
#include "wireless/main/Language.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QWidget>

#include "langfile/LngINISupp.h"
#include "langfile/MsgINISupp.h"
#include "platform/AnsiCodePage.h"
#include "platform/DesignFonts.h"
#include "platform/Registry.h"
#include "platform/RegistryKey.h"
#include "platform/Services.h"
#include "platform/SystemLanguage.h"
#include "wireless/main/InstallationKey.h"
#include "wireless/main/LanguageLayout.h"
#include "wireless/main/MainSession.h"
#include "wireless/main/MessageTable.h"
#include "wireless/main/Passwd.h"

// English has no file, so choosing it at start-up loads nothing and the built-in texts stay.
const std::array<TLanguage, 10> LanguageTable = {{
    {"English", platform::kLanguageEnglish, nullptr},
    {"Chinese(Traditional)", platform::kLanguageChineseTraditional, "Wireless.cht"},
    {"Chinese(Simplified)", platform::kLanguageChineseSimplified, "Wireless.chs"},
    {"Japanese", platform::kLanguageJapanese, "Wireless.jpn"},
    {"Korean", platform::kLanguageKorean, "Wireless.kor"},
    {"French", platform::kLanguageFrench, "Wireless.fra"},
    {"German", platform::kLanguageGerman, "Wireless.deu"},
    {"Italian", platform::kLanguageItalian, "Wireless.ita"},
    {"Russian", platform::kLanguageRussian, "Wireless.rus"},
    {"Spanish", platform::kLanguageSpanish, "Wireless.esp"},
}};

namespace {

// A longer string value is treated as absent rather than used as a path.
constexpr qsizetype kMaxPathValue = 259;

// The two language components, which the program never closes.
langfile::TLngINISupp LngINISupp1;
// At namespace scope they stay alive for the whole run once opened.
langfile::TMsgINISupp MsgINISupp1;

QString ReadPathValue(const platform::RegistryKey& key, const QString& name) {
  const std::optional<platform::RegDataType> type = key.GetDataType(name);
  // A missing value gives an empty optional, which matches neither type, so absent and non-string
  // values both read as empty.
  if (type != platform::RegDataType::REG_SZ && type != platform::RegDataType::REG_EXPAND_SZ)
    return {};
  const QString value = key.ReadString(name);
  return value.size() > kMaxPathValue ? QString() : value;
}

// The windows that the Japanese character set reaches, and their controls with fonts of their
// own, which do not follow their window's.
struct TCharsetControls {
  const char* Form;
  bool WholeWindow;
  std::array<const char*, 7> Controls;
};

// Controls has seven slots and unused ones are null, which ends the walk in SetLanguageCharset;
// dialog1 keeps its window font and only its three labels change.
constexpr TCharsetControls kJapaneseCharset[] = {
    {"FormMain", true, {"LabelNotFound"}},
    {"FormLang", true, {}},
    {"dialog1", false, {"Label1", "Label2", "LabAppVer"}},
    {"FormStaStatus", true, {"Label1", "Label8", "Label2", "Label6", "Label3", "Label4"}},
    {"FormStaConfig", true, {}},
    {"FormWlanProp",
     true,
     {"Label10", "Label37", "Label2", "Label17", "Label3", "LabWEPLink", "EditSsid"}},
    {"FormApStatus", true, {"Label1", "Label2", "Label3", "Label4", "Label6"}},
};

void SetFamily(QWidget& widget, const QStringList& families) {
  QFont font = widget.font();
  font.setFamilies(families);
  widget.setFont(font);
}

}  // namespace

const TLanguage* LanguageNamed(const QString& name) {
  for (const TLanguage& row : LanguageTable) {
    if (name.compare(QLatin1String(row.Name), Qt::CaseInsensitive) == 0) return &row;
  }
  return nullptr;
}

const TLanguage* LanguageWithId(int id) {
  for (const TLanguage& row : LanguageTable) {
    if (row.Id == id) return &row;
  }
  return nullptr;
}

TLanguageChoice ReadLanguageChoice(const QString& key) {
  TLanguageChoice choice;
  platform::RegistryKey reg(*platform::services().registry,
                            platform::RegistryRoot::HKEY_LOCAL_MACHINE);
  // If the key cannot be opened, the fields stay empty with no trailing slash.
  if (!reg.OpenKeyReadOnly(key)) return choice;
  choice.AppPath = ReadPathValue(reg, QStringLiteral("AppPath"));
  choice.Language = ReadPathValue(reg, QStringLiteral("Language"));
  reg.CloseKey();
  // Added even when AppPath is empty, giving "/", so the file is then also looked for at the
  // filesystem root.
  choice.AppPath += QLatin1Char('/');
  return choice;
}

QString ProgramFolder() { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); }

QString FindLanguageFile(const QString& appPath, const QString& file) {
  // The program folder wins over the saved path; an empty result means neither holds a regular
  // file.
  for (const QString& path : {ProgramFolder() + file, appPath + file}) {
    if (QFileInfo(path).isFile()) return path;
  }
  return {};
}

void SelectStartupLanguage() {
  const TLanguageChoice choice = ReadLanguageChoice(kInstallationKey);
  const TLanguage* named = LanguageNamed(choice.Language);
  // An empty or unknown saved name falls back to the system's default language id.
  const int id = named != nullptr ? named->Id : platform::SystemDefaultLangID();
  // Japanese fonts are set even when its file then turns out to be missing.
  if (id == platform::kLanguageJapanese) SetLanguageCharset(QStringLiteral("128"));
  const TLanguage* language = LanguageWithId(id);
  if (language == nullptr || language->File == nullptr) return;
  const QString path = FindLanguageFile(choice.AppPath, QLatin1String(language->File));
  if (path.isEmpty()) return;
  LoadLanguageFile(path);
  // Layout is adjusted only on this start-up path, after the file has replaced the texts.
  AdjustLayoutForLanguage(id);
}

void LoadLanguageFile(const QString& path) {
  // The file's name tells its language, and so the code page its texts are written in.
  const QString name = QFileInfo(path).fileName();
  // A name matching no row keeps the system code page and English fonts.
  int codePage = platform::AnsiCodePage::kSystemCodePage;
  int languageId = platform::kLanguageEnglish;
  for (const TLanguage& row : LanguageTable) {
    if (row.File != nullptr && name.compare(QLatin1String(row.File), Qt::CaseInsensitive) == 0) {
      codePage = platform::AnsiCodePage::OfLanguage(row.Id);
      languageId = row.Id;
    }
  }
  // Fonts change before the texts arrive, so the new captions are drawn in a fitting font.
  for (QWidget* form : langfile::ApplicationForms()) platform::UseLanguageFont(*form, languageId);

  LngINISupp1.SetFileName(path);
  LngINISupp1.SetCodePage(codePage);
  LngINISupp1.Open(langfile::ApplicationForms());
  MsgINISupp1.SetFileName(path);
  MsgINISupp1.SetCodePage(codePage);
  MsgINISupp1.Open();

  // Empty texts are skipped, so a key missing from the file keeps the current text.
  const auto take = [](const QString& key, const auto& apply) {
    const QString text = MsgINISupp1.GetMsg(key);
    if (!text.isEmpty()) apply(text);
  };
  TMainSession& main = MainSession();
  for (std::size_t i = 0; i < main.ColumnCaption.size(); ++i) {
    // Keys count from 1, so Caption1 fills ColumnCaption[0].
    take(QStringLiteral("Caption%1").arg(i + 1),
         [&main, i](const QString& text) { main.ColumnCaption[i] = text; });
  }
  take(QStringLiteral("LabelNotFound"),
       [&main](const QString& text) { main.SetNotFoundText(text); });
  take(QStringLiteral("DlgPasswdLabel1"),
       [](const QString& text) { DlgPasswd->Label1->setText(text); });
  // Messages 1 to 10 go to ReplaceMessage whatever GetMsg returns, empty text included.
  for (int n = 1; n <= 10; ++n) ReplaceMessage(MessageKey(n), MsgINISupp1.GetMsg(MessageKey(n)));
}

void SetLanguageCharset(const QString& charset) {
  if (charset == QLatin1String("128")) {
    const QStringList japanese{platform::kJapaneseFontFamily};
    for (const TCharsetControls& row : kJapaneseCharset) {
      QWidget* form = FormNamed(row.Form);
      if (form == nullptr) continue;
      if (row.WholeWindow) SetFamily(*form, japanese);
      for (const char* name : row.Controls) {
        if (name == nullptr) break;
        if (auto* control = form->findChild<QWidget*>(QLatin1String(name)))
          SetFamily(*control, japanese);
      }
    }
    return;
  }
  // Only the main and language windows go back to the application font's families; other windows
  // keep whatever family they had.
  for (const char* name : {"FormMain", "FormLang"}) {
    if (QWidget* form = FormNamed(name)) SetFamily(*form, QApplication::font().families());
  }
}
