#include "platform/DesktopHelp.h"

#include <QMimeDatabase>
#include <QProcess>

namespace platform {

DesktopHelp::DesktopHelp(QString helpFileName, int timeoutMs)
    : mimeType_(
          QMimeDatabase().mimeTypeForFile(helpFileName, QMimeDatabase::MatchExtension).name()),
      timeoutMs_(timeoutMs) {}

bool DesktopHelp::Available() {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"),
              {QStringLiteral("query"), QStringLiteral("default"), mimeType_}, QIODevice::ReadOnly);
  if (!query.waitForStarted(timeoutMs_)) return false;
  if (!query.waitForFinished(timeoutMs_)) {
    query.kill();
    query.waitForFinished(timeoutMs_);
    return false;
  }
  if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return false;
  return !query.readAllStandardOutput().trimmed().isEmpty();
}

void DesktopHelp::ShowContext(const QString& helpFile, int /*context*/) {
  // The path goes as one argument, never through a shell.
  QProcess::startDetached(QStringLiteral("xdg-open"), {helpFile});
}

}  // namespace platform
