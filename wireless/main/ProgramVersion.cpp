/*
 * Turns the version numbers given by the build macros into one dotted text and writes it into the
 * About box's version label.
 */
#include "wireless/main/ProgramVersion.h"

#include <QLabel>

#include "langfile/FormCaptions.h"

#include "wireless/main/aboutdlg.h"

TFileVersion ProgramFileVersion() {
#ifdef WL_FILE_VERSION_MAJOR
  // Only the major macro is tested, so the other three must be defined along with it.
  return {WL_FILE_VERSION_MAJOR, WL_FILE_VERSION_MINOR, WL_FILE_VERSION_RELEASE,
          WL_FILE_VERSION_BUILD};
#else
  return {};
#endif
}

QString VersionText(const TFileVersion& version) {
  return QStringLiteral("Version %1.%2.%3.%4")
      .arg(version.Major)
      .arg(version.Minor)
      .arg(version.Release)
      .arg(version.Build);
}

void ShowProgramVersion() {
  langfile::SetCaption(*dialog1->LabAppVer, VersionText(ProgramFileVersion()));
}
