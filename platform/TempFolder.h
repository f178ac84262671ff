#pragma once

#include <QString>

namespace platform {

// The folder for temporary files, as the system reports it: the one TMPDIR names when it is a
// folder that can be written into, else the fallback when that is one; empty when there is
// none, for the caller to do without.
QString TempFolder(const QString& fallback);

}  // namespace platform
