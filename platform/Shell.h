#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Starting other programs. Nothing here waits for a started program, and a program that cannot
// be started is not reported: the callers go on as they were.
class Shell {
public:
  virtual ~Shell() = default;

  // Opens a web address or a document with the desktop's default program for it.
  virtual void OpenDocument(const QString& target) = 0;
  // Starts a command line written as the programs build it (the program first, in quotation
  // marks when it holds spaces, then its arguments; split by the Windows quoting rules) as a
  // separate process, without a shell.
  virtual void StartCommandLine(const QString& commandLine) = 0;
  // Starts a program with its arguments as a separate process, without a shell; the path and
  // each argument reach it whole, whatever characters they hold.
  virtual void StartProgram(const QString& program, const QStringList& arguments) = 0;
  // Opens a folder in the desktop's file manager.
  virtual void OpenFolder(const QString& folder) = 0;
  // The desktop's default program for a file type ("application/pdf",
  // "x-scheme-handler/http"); empty when none is registered. It may ask another program and wait
  // for it up to a time limit, so it is asked only when the answer is needed.
  virtual QString DefaultApplication(const QString& mimeType) = 0;
  // The command line of that default program as its desktop entry gives it (its Exec line);
  // the entry's name where no entry is found, empty when no program is registered.
  virtual QString DefaultApplicationCommand(const QString& mimeType) = 0;
};

}  // namespace platform
