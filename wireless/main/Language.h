#pragma once

#include <QString>

#include <array>

#include "platform/LanguageIds.h"
#include "wireless/main/FormNamed.h"

// A language the program can show its texts in, and its language file.
struct TLanguage {
  const char* Name;
  int Id;
  // None for English at start-up; the language dialog looks for kEnglishFile.
  const char* File;
};

inline constexpr const char* kEnglishFile = "Wireless.eng";

extern const std::array<TLanguage, 10> LanguageTable;

// The row of the name, compared without regard to case; null when there is none.
const TLanguage* LanguageNamed(const QString& name);
// The row of the identifier; null when there is none.
const TLanguage* LanguageWithId(int id);

// What a key of the installation names: the second folder to look in, ending in "/" whenever
// the key opened, and the chosen language.
struct TLanguageChoice {
  QString AppPath;
  QString Language;
};

// Reads AppPath and Language from HKEY_LOCAL_MACHINE key, for reading only; a missing value, one
// longer than 259 characters or one that is no text reads as empty. With no key, AppPath is
// empty and a file is looked for in the current folder.
TLanguageChoice ReadLanguageChoice(const QString& key);

// The program's folder, ending in "/".
QString ProgramFolder();

// The language file named file in the program folder, else in appPath; empty when neither has it.
QString FindLanguageFile(const QString& appPath, const QString& file);

// The start-up choice of language, at the main window's first showing, once every window
// exists: the installation's choice, else the system's language; English loads nothing.
void SelectStartupLanguage();

// Relabels every window from the language file at path and takes the [Messages] texts: the list
// headings, the not-found text, the password prompt and the message table. The file's code page
// is its language's, known by its file name.
void LoadLanguageFile(const QString& path);

// "128" gives the listed windows and controls the Japanese character set; any other text gives
// the main window and the language dialog the default one.
void SetLanguageCharset(const QString& charset);
