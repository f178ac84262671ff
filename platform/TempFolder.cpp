/*
 * Picks the first writable folder among TMPDIR and the fallback.
 */
#include "platform/TempFolder.h"

#include <QFileInfo>
#include <QtGlobal>

namespace platform {

QString TempFolder(const QString& fallback) {
  for (const QString& folder : {qEnvironmentVariable("TMPDIR"), fallback}) {
    const QFileInfo info(folder);
    // An unset TMPDIR is empty and skipped; the result is absolute.
    if (!folder.isEmpty() && info.isDir() && info.isWritable()) return info.absoluteFilePath();
  }
  return {};
}

}  // namespace platform
