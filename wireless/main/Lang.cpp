/*
 * Builds the language dialog in code and fills its list, from the constructor, with the languages
 * whose files can be found. On OK it saves the choice, switches fonts, loads the chosen file and
 * refreshes the main window's column captions; Cancel only rejects.
 */
#include "wireless/main/Lang.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "formkit/FormControls.h"
#include "platform/MessageBoxes.h"
#include "platform/Registry.h"
#include "platform/RegistryError.h"
#include "platform/RegistryKey.h"
#include "platform/Services.h"
#include "wireless/main/Language.h"
#include "wireless/main/MainSession.h"

TFormLang* FormLang = nullptr;

using namespace formcontrols;

namespace {

const QString kLanguageKey = QStringLiteral("Software\\Korvane\\Brenwick");

// The row's file; English has one only here.
QString FileOf(const TLanguage& language) {
  return QLatin1String(language.File != nullptr ? language.File : kEnglishFile);
}

}  // namespace

TFormLang::TFormLang(QWidget* parent) : QDialog(parent, Qt::Dialog | kCloseBoxBorder) {
  setObjectName(QStringLiteral("FormLang"));
  setWindowTitle(QStringLiteral("Select Language"));
  setFixedSize(267, 129);

  LabLang = WrappedLabel(this, "LabLang",
                         QStringLiteral("Select the language you want to use and click OK. "),
                         QRect(16, 12, 235, 28));

  cbLang = DropDownList(this, "cbLang", QRect(16, 48, 235, 21));

  btnOK = FormButton(this, "btnOK", QStringLiteral("&OK"), QRect(48, 90, 75, 25));
  btnOK->setDefault(true);

  btnCancel = FormButton(this, "btnCancel", QStringLiteral("&Cancel"), QRect(144, 90, 75, 25));
  connect(btnCancel, &QPushButton::clicked, this, &TFormLang::btnCancelClick);
  connect(btnOK, &QPushButton::clicked, this, &TFormLang::btnOKClick);

  FormCreate();
}

void TFormLang::FormCreate() {
  const TLanguageChoice choice = ReadLanguageChoice(kLanguageKey);
  for (const TLanguage& language : LanguageTable) {
    // Only rows with a file in the program folder or under the saved AppPath are offered; if none
    // is found the list stays empty.
    if (!FindLanguageFile(choice.AppPath, FileOf(language)).isEmpty())
      cbLang->addItem(QLatin1String(language.Name));
  }
  // First entry by default, then the saved language if it is listed, matched without regard to
  // case.
  if (cbLang->count() > 0) cbLang->setCurrentIndex(0);
  for (int i = 0; i < cbLang->count(); ++i) {
    if (cbLang->itemText(i).compare(choice.Language, Qt::CaseInsensitive) == 0) {
      cbLang->setCurrentIndex(i);
      break;
    }
  }
}

void TFormLang::btnOKClick() {
  const TLanguage* language = LanguageNamed(cbLang->currentText());
  // Blank or unknown text, as with an empty list, closes the dialog with nothing changed.
  if (language == nullptr) {
    accept();
    return;
  }
  QString appPath;
  platform::RegistryKey reg(*platform::services().registry,
                            platform::RegistryRoot::HKEY_LOCAL_MACHINE);
  // OpenKey with false does not create the key; if it is missing, nothing is saved and appPath
  // stays empty, so the file is looked for only in the program folder and relative to the current
  // directory.
  if (reg.OpenKey(kLanguageKey, false)) {
    try {
      appPath = reg.ReadString(QStringLiteral("AppPath"));
      reg.WriteString(QStringLiteral("Language"), QLatin1String(language->Name));
    } catch (const platform::RegistryError& error) {
      // The error ends the choice, as the old application's error box did.
      platform::services().messageBoxes->ShowMessage(QString::fromLocal8Bit(error.what()));
      // The dialog stays open and nothing is applied.
      return;
    }
    reg.CloseKey();
    appPath += QLatin1Char('/');
  }
  // "128" is the value SetLanguageCharset switches to the Japanese font family; any other value
  // restores the default family on the main and language windows.
  SetLanguageCharset(language->Id == platform::kLanguageJapanese ? QStringLiteral("128")
                                                                 : QStringLiteral("1"));
  const QString path = FindLanguageFile(appPath, FileOf(*language));
  if (!path.isEmpty()) LoadLanguageFile(path);
  // LoadLanguageFile only stores the new column captions; this puts them on screen.
  MainSession().ShowColumnCaptions();
  accept();
}

void TFormLang::btnCancelClick() { reject(); }
