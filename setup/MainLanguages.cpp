// The menu's languages: the list of the language files on the CD, loading one, and the
// character set of the labels.

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>

#include "platform/AnsiCodePage.h"
#include "platform/DesignFonts.h"
#include "platform/LanguageIds.h"
#include "platform/SystemLanguage.h"
#include "setup/Main.h"
#include "setup/MnemonicLabel.h"

namespace setup {

namespace {

// name is the text cbLang shows and compares against, file is the language file's name in
// MenuFolder, and identifier is the platform's language id.
struct Language {
  const char* name;
  const char* file;
  int identifier;  // its file is written in the language's code page
};

// Row order is the order of cbLang's items, and row 0 is the fallback for any unknown language.
constexpr Language kLanguages[] = {
    {"English", "Setup.eng", platform::kLanguageEnglish},
    {"Chinese(Traditional)", "Setup.cht", platform::kLanguageChineseTraditional},
    {"Chinese(Simplified)", "Setup.chs", platform::kLanguageChineseSimplified},
    {"Japanese", "Setup.jpn", platform::kLanguageJapanese},
    {"Korean", "Setup.kor", platform::kLanguageKorean},
    {"French", "Setup.fra", platform::kLanguageFrench},
    {"German", "Setup.deu", platform::kLanguageGerman},
    {"Italian", "Setup.ita", platform::kLanguageItalian},
    {"Russian", "Setup.rus", platform::kLanguageRussian},
    {"Spanish", "Setup.esp", platform::kLanguageSpanish},
    {"Portuguese", "Setup.ptg", platform::kLanguagePortuguese},
};
// Stands in for an id with no row and for a file name that matches no row.
constexpr const Language& English = kLanguages[0];

// The first row with that identifier, or nullptr when none matches.
const Language* ById(int identifier) {
  for (const Language& language : kLanguages)
    if (language.identifier == identifier) return &language;
  return nullptr;
}

}  // namespace

// The labels whose character set SetLabelCharset switches.
QList<QLabel*> TFormMain::Labels() const {
  return {LabInst,    LabUninst,  LabWizard,  LabRead,      LabExp,       LabHint1_1, LabHint1_2,
          LabHint1_7, LabHint1_4, LabHint1_5, LabHint1_1_1, LabHint1_2_1, Label1};
}

// Lists only the languages whose file exists in MenuFolder, so the combo may end with none, one or
// several items. It appends without clearing, so a second call would list each language twice.
void TFormMain::BuildLanguageList() {
  for (const Language& language : kLanguages)
    if (QFileInfo(MenuFolder + QLatin1String(language.file)).isFile())
      cbLang->addItem(QLatin1String(language.name));
}

// 0 means the system's default language. The returned id is the one actually loaded: a system id
// that has no row loads Setup.eng and returns English's id.
int TFormMain::LoadLanguageById(int identifier) {
  if (identifier == 0) identifier = platform::SystemDefaultLangID();
  const Language* language = ById(identifier);
  if (language == nullptr) language = &English;
  LoadLanguageFile(MenuFolder + QLatin1String(language->file));
  return language->identifier;
}

// The language is found from the file name alone, ignoring the folder. A name that matches no row
// gets English's code page and font.
void TFormMain::LoadLanguageFile(const QString& path) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  int identifier = English.identifier;
  for (const Language& language : kLanguages)
    if (QFileInfo(path).fileName() == QLatin1String(language.file))
      identifier = language.identifier;
  const int codePage = platform::AnsiCodePage::OfLanguage(identifier);
  platform::UseLanguageFont(*this, identifier);

  // Captions and messages come from the same file, read with the same code page.
  LngINISupp1.SetFileName(path);
  LngINISupp1.SetCodePage(codePage);
  // A missing file has no captions to give, and the CD gets no file it did not carry.
  LngINISupp1.Open({this});
  MsgINISupp1.SetFileName(path);
  MsgINISupp1.SetCodePage(codePage);
  MsgINISupp1.Open();
  const QString pdfReader = MsgINISupp1.GetMsg(QStringLiteral("Mesg1"));
  // An empty or missing message keeps the text that was there before, so a file without Mesg1
  // keeps the previous language's message.
  if (!pdfReader.isEmpty()) MsgPdfReader = pdfReader;
  const QString notInstalled = MsgINISupp1.GetMsg(QStringLiteral("Mesg2"));
  if (!notInstalled.isEmpty()) MsgNotInstalled = notInstalled;

  // The item labels fit themselves to their captions.
  for (int i = 0; i < kItemCount; ++i) Items(i).label->adjustSize();
  QApplication::restoreOverrideCursor();
}

// With no listed language nothing happens. With one, it is selected and the combo and its label
// are left as they are. With several, both are shown and the identifier's language is selected; an
// unknown id selects English, and a name that is not listed leaves item 0 selected.
void TFormMain::ShowLanguageList(int identifier) {
  if (cbLang->count() == 0) return;
  if (cbLang->count() == 1) {
    cbLang->setCurrentIndex(0);
    return;
  }
  Label1->show();
  cbLang->show();
  const Language* language = ById(identifier);
  const QString name = QLatin1String(language == nullptr ? English.name : language->name);
  // Only Japanese sets the character set here; any other id leaves the current one unchanged.
  if (identifier == platform::kLanguageJapanese) SetLabelCharset(QStringLiteral("128"));
  cbLang->setCurrentIndex(0);
  for (int i = 0; i < cbLang->count(); ++i)
    if (cbLang->itemText(i) == name) cbLang->setCurrentIndex(i);
}

// The character set follows the chosen text: "Japanese" gives 128 and anything else gives 1. A
// text that matches no row changes the character set but loads nothing.
void TFormMain::cbLangChange() {
  const QString chosen = cbLang->currentText();
  SetLabelCharset(chosen == u"Japanese" ? QStringLiteral("128") : QStringLiteral("1"));
  for (const Language& language : kLanguages) {
    if (chosen == QLatin1String(language.name)) {
      LoadLanguageById(language.identifier);
      return;
    }
  }
}

// Any text other than "128" means 1. The list of font families is rebuilt from the label's main
// family alone, so switching from 128 back to 1 drops the Japanese family that was appended
// before.
void TFormMain::SetLabelCharset(const QString& charset) {
  const int set = charset == u"128" ? 128 : 1;
  for (QLabel* label : Labels()) {
    label->setProperty(kFontCharsetProperty, set);
    QFont font = label->font();
    QStringList families{font.family()};
    if (set == 128) families << platform::kJapaneseFontFamily;
    font.setFamilies(families);
    label->setFont(font);
  }
}

}  // namespace setup
