#pragma once

#include <QString>

// The four numbers of a program file's version; a file without a version gives 1.0.0.0.
struct TFileVersion {
  int Major = 1;
  int Minor = 0;
  int Release = 0;
  int Build = 0;
};

// The version this program file carries, given by the build.
TFileVersion ProgramFileVersion();

// "Version 1.5.2.0".
QString VersionText(const TFileVersion& version);

// Writes the program's version into the About box's LabAppVer.
void ShowProgramVersion();
