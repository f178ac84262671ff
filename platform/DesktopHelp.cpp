/*
 * Offers help through the desktop's default program: the MIME type, guessed once from the help
 * file's extension, decides availability, and the help file opens with its default program,
 * context ignored.
 */
#include "platform/DesktopHelp.h"

#include <QMimeDatabase>

#include "platform/XdgShell.h"

namespace platform {

DesktopHelp::DesktopHelp(QString helpFileName, int timeoutMs)
    : mimeType_(
          QMimeDatabase().mimeTypeForFile(helpFileName, QMimeDatabase::MatchExtension).name()),
      timeoutMs_(timeoutMs) {}

bool DesktopHelp::Available() {
  return !XdgShell::QueryDefaultApplication(mimeType_, timeoutMs_).isEmpty();
}

void DesktopHelp::ShowContext(const QString& helpFile, int /*context*/) {
  XdgShell::OpenWithDefaultProgram(helpFile);
}

}  // namespace platform
