#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/Shell.h"

namespace testsupport {

// Records every start in the order asked; DefaultApplication answers from `defaults`.
class FakeShell final : public platform::Shell {
public:
  void OpenDocument(const QString& target) override { documents << target; }
  void StartCommandLine(const QString& commandLine) override { commandLines << commandLine; }
  void StartProgram(const QString& program, const QStringList& arguments) override {
    programs << QStringList{program} + arguments;
  }
  void OpenFolder(const QString& folder) override { folders << folder; }
  QString DefaultApplication(const QString& mimeType) override {
    queries << mimeType;
    return defaults.value(mimeType);
  }
  QString DefaultApplicationCommand(const QString& mimeType) override {
    queries << mimeType;
    return commands.value(mimeType, defaults.value(mimeType));
  }

  // Nothing started or opened since the last Clear().
  bool NothingStarted() const {
    return documents.isEmpty() && commandLines.isEmpty() && programs.isEmpty() && folders.isEmpty();
  }
  void Clear() {
    documents.clear();
    commandLines.clear();
    programs.clear();
    folders.clear();
    queries.clear();
  }

  QMap<QString, QString> defaults;  // MIME type -> desktop file of its default program
  QMap<QString, QString> commands;  // MIME type -> its default program's command line
  QStringList documents;
  QStringList commandLines;
  QList<QStringList> programs;  // each the program, then its arguments
  QStringList folders;
  QStringList queries;
};

}  // namespace testsupport
