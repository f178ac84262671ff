// The programs the menu starts: the installers, the uninstall command, the settings program,
// the user's guide with the PDF-reader check, and the file manager on the CD.

#include <QComboBox>
#include <QDir>

#include "platform/AnsiCodePage.h"
#include "platform/MessageBoxes.h"
#include "platform/Registry.h"
#include "platform/RegistryKey.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "setup/Main.h"

namespace setup {

namespace {

const QString kUninstallKey = QStringLiteral(
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
    "{3F1C9A20-5B7E-4D11-8A2C-0E6D4B9F7A31}");
// The buffer a registry text is read into; a text that does not fit with its NUL is missing.
constexpr qsizetype kRegistryTextBuffer = 260;

struct Installer {
  const char* item;
  const char* path;
};
constexpr Installer kInstallers[] = {
    {"Chinese(Traditional)", "Utility/Chinese_T/Setup.exe"},
    {"Chinese(Simplified)", "Utility/Chinese_S/Setup.exe"},
    {"Japanese", "Utility/Japanese/Setup.exe"},
    {"Korean", "Utility/Korean/Setup.exe"},
    {"French", "Utility/French/Setup.exe"},
    {"German", "Utility/German/Setup.exe"},
    {"Italian", "Utility/Italian/Setup.exe"},
    {"Russian", "Utility/Russian/Setup.exe"},
    {"Spanish", "Utility/Spanish/Setup.exe"},
    {"Portuguese", "Utility/Portuguese/Setup.exe"},
};

platform::Shell& Shell() { return *platform::services().shell; }

}  // namespace

// Started by path and arguments rather than by a command line, so that a CD folder named with
// quotation marks or blanks still names the program it holds.
void TFormMain::StartInMenuFolder(const QString& program, const QStringList& arguments) {
  Shell().StartProgram(MenuFolder + program, arguments);
}

QString TFormMain::FindOnCd(const QString& sub, const QString& pattern) const {
  for (const QString& folder : {MenuFolder, ParentFolder(MenuFolder)}) {
    // The first entry the directory gives, whatever it is: no order of our own.
    const QStringList found =
        QDir(folder + sub)
            .entryList({pattern},
                       QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Unsorted);
    if (!found.isEmpty()) return folder + sub + found.first();
  }
  return {};
}

void TFormMain::LabInstClick() {
  QString installer = QStringLiteral("Utility/Setup.exe");
  if (!cbLang->isHidden()) {
    installer = QStringLiteral("Utility/English/Setup.exe");
    const QString chosen = cbLang->currentText();
    for (const Installer& row : kInstallers) {
      if (chosen == QLatin1String(row.item)) {
        installer = QLatin1String(row.path);
        break;
      }
    }
  }
  StartInMenuFolder(installer);
}

void TFormMain::LabUninstClick() {
  platform::RegistryKey key(*platform::services().registry,
                            platform::RegistryRoot::HKEY_LOCAL_MACHINE);
  std::optional<QByteArray> command;
  if (key.OpenKeyReadOnly(kUninstallKey))
    command = key.QueryRawData(QStringLiteral("UninstallString"));
  key.CloseKey();
  if (command && command->size() <= kRegistryTextBuffer) {
    const qsizetype end = command->indexOf('\0');
    Shell().StartCommandLine(platform::AnsiCodePage::ToUnicode(
        end < 0 ? QByteArrayView(*command) : QByteArrayView(*command).first(end)));
    return;
  }
  platform::services().messageBoxes->Show(this, MsgNotInstalled, QStringLiteral("Warning"),
                                          platform::MsgIcon::Warning, platform::MsgButtons::Ok);
}

void TFormMain::LabWizardClick() { StartInMenuFolder(QStringLiteral("Settings/Wireless.exe")); }

void TFormMain::LabReadClick() {
  if (!PdfReaderInstalled()) return;
  const QString guide = FindOnCd(QStringLiteral("Doc/"), QStringLiteral("*.pdf"));
  if (!guide.isEmpty()) Shell().OpenDocument(guide);
}

void TFormMain::LabExpClick() { Shell().OpenFolder(MenuFolder); }

bool TFormMain::PdfReaderInstalled() {
  if (!Shell().DefaultApplication(QStringLiteral("application/pdf")).isEmpty()) return true;
  if (platform::services().messageBoxes->Show(
          this, MsgPdfReader, QStringLiteral("Setup"), platform::MsgIcon::Information,
          platform::MsgButtons::YesNo) == platform::MsgResult::Yes) {
    LabAcrobatClick();
  }
  return false;
}

void TFormMain::LabAcrobatClick() {
  const QString installer = FindOnCd(QStringLiteral("Acrobat/"), QStringLiteral("*.exe"));
  if (installer.isEmpty()) return;
  // The installer's whole path is launch.exe's one argument, blanks and all.
  StartInMenuFolder(QStringLiteral("launch.exe"), {installer});
}

}  // namespace setup
