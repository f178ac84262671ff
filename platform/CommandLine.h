#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Splits a command line into the program and its arguments as a Windows program's start-up
// code does: the program name runs to the first blank outside quotation marks and takes no
// escapes; in the arguments, 2n backslashes before a quotation mark give n backslashes and the
// mark opens or closes a quoted part, 2n+1 give n backslashes and a literal mark, "" inside a
// quoted part is a literal mark, and other backslashes stay as they are.
QStringList SplitCommandLine(const QString& commandLine);

}  // namespace platform
