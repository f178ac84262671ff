#pragma once

#include <QString>

#include "platform/Shell.h"

namespace platform {

// The desktop's own tools: xdg-open for documents, addresses and folders, xdg-mime for the
// default programs; command lines start directly, never through a shell.
class XdgShell final : public Shell {
public:
  explicit XdgShell(int timeoutMs = 2000) : timeoutMs_(timeoutMs) {}

  void OpenDocument(const QString& target) override;
  void StartCommandLine(const QString& commandLine) override;
  void StartProgram(const QString& program, const QStringList& arguments) override;
  void OpenFolder(const QString& folder) override;
  QString DefaultApplication(const QString& mimeType) override;
  QString DefaultApplicationCommand(const QString& mimeType) override;

  // The same two tools for the help service, which has no shell of its own.
  static void OpenWithDefaultProgram(const QString& target);
  static QString QueryDefaultApplication(const QString& mimeType, int timeoutMs);

private:
  int timeoutMs_;
};

}  // namespace platform
