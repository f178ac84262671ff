/*
 * Implements the shell on the freedesktop command-line tools: xdg-open for documents and folders,
 * xdg-mime for default-program lookups, and GIO to turn a desktop entry into its command line.
 * Programs start detached, and the lookup waits for xdg-mime with a bounded timeout.
 */
#include "platform/XdgShell.h"

// GLib names a structure member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#pragma pop_macro("signals")

#include <QProcess>

#include "platform/CommandLine.h"

namespace platform {

void XdgShell::OpenDocument(const QString& target) { OpenWithDefaultProgram(target); }

void XdgShell::StartCommandLine(const QString& commandLine) {
  // The first word is the program and the rest its arguments; an empty or blank line starts
  // nothing.
  QStringList words = SplitCommandLine(commandLine);
  if (words.isEmpty()) return;
  const QString program = words.takeFirst();
  StartProgram(program, words);
}

void XdgShell::StartProgram(const QString& program, const QStringList& arguments) {
  // Detached: the program outlives this one, and a failure to start is not reported.
  QProcess::startDetached(program, arguments);
}

void XdgShell::OpenFolder(const QString& folder) { OpenWithDefaultProgram(folder); }

QString XdgShell::DefaultApplication(const QString& mimeType) {
  return QueryDefaultApplication(mimeType, timeoutMs_);
}

QString XdgShell::DefaultApplicationCommand(const QString& mimeType) {
  const QString entry = DefaultApplication(mimeType);
  if (entry.isEmpty()) return {};
  // Looked up in the desktop's application folders, as the desktop itself finds the entry.
  GDesktopAppInfo* info = g_desktop_app_info_new(entry.toUtf8().constData());
  // When GIO cannot resolve the entry, its name is returned in place of a command.
  if (info == nullptr) return entry;
  const char* command = g_app_info_get_commandline(G_APP_INFO(info));
  const QString text = command != nullptr ? QString::fromUtf8(command) : entry;
  // The command text was copied into a QString above, before the info is released.
  g_object_unref(info);
  return text;
}

void XdgShell::OpenWithDefaultProgram(const QString& target) {
  // The target goes as one argument, never through a shell.
  QProcess::startDetached(QStringLiteral("xdg-open"), {target});
}

QString XdgShell::QueryDefaultApplication(const QString& mimeType, int timeoutMs) {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"),
              {QStringLiteral("query"), QStringLiteral("default"), mimeType}, QIODevice::ReadOnly);
  // Each wait gets the full timeout, so a hung query can take up to three times timeoutMs.
  if (!query.waitForStarted(timeoutMs)) return {};
  if (!query.waitForFinished(timeoutMs)) {
    query.kill();
    query.waitForFinished(timeoutMs);
    return {};
  }
  // A crash or a nonzero exit code counts as no default program.
  if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return {};
  // Trimming removes the newline that xdg-mime prints after the entry name.
  return QString::fromLocal8Bit(query.readAllStandardOutput().trimmed());
}

}  // namespace platform
