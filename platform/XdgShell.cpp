#include "platform/XdgShell.h"

#include <QProcess>

#include "platform/CommandLine.h"

namespace platform {

void XdgShell::OpenDocument(const QString& target) { OpenWithDefaultProgram(target); }

void XdgShell::StartCommandLine(const QString& commandLine) {
  QStringList words = SplitCommandLine(commandLine);
  if (words.isEmpty()) return;
  const QString program = words.takeFirst();
  QProcess::startDetached(program, words);
}

void XdgShell::OpenFolder(const QString& folder) { OpenWithDefaultProgram(folder); }

QString XdgShell::DefaultApplication(const QString& mimeType) {
  return QueryDefaultApplication(mimeType, timeoutMs_);
}

void XdgShell::OpenWithDefaultProgram(const QString& target) {
  // The target goes as one argument, never through a shell.
  QProcess::startDetached(QStringLiteral("xdg-open"), {target});
}

QString XdgShell::QueryDefaultApplication(const QString& mimeType, int timeoutMs) {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"),
              {QStringLiteral("query"), QStringLiteral("default"), mimeType}, QIODevice::ReadOnly);
  if (!query.waitForStarted(timeoutMs)) return {};
  if (!query.waitForFinished(timeoutMs)) {
    query.kill();
    query.waitForFinished(timeoutMs);
    return {};
  }
  if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return {};
  return QString::fromLocal8Bit(query.readAllStandardOutput().trimmed());
}

}  // namespace platform
