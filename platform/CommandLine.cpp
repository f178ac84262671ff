/*
 * Splits a command line into words: the program name comes first, with quotes only switching
 * blanks off and on, then each argument, where runs of backslashes and quotes are resolved as
 * escapes.
 */
#include "platform/CommandLine.h"

namespace platform {

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

}  // namespace

QStringList SplitCommandLine(const QString& commandLine) {
  QStringList words;
  const qsizetype n = commandLine.size();
  qsizetype i = 0;

  // The program name: quotation marks only switch blanks off and on.
  while (i < n && IsBlank(commandLine[i])) ++i;
  if (i == n) return words;
  QString program;
  bool quoted = false;
  for (; i < n && (quoted || !IsBlank(commandLine[i])); ++i) {
    if (commandLine[i] == u'"') {
      quoted = !quoted;
    } else {
      program += commandLine[i];
    }
  }
  words << program;

  while (true) {
    while (i < n && IsBlank(commandLine[i])) ++i;
    if (i == n) break;
    QString word;
    quoted = false;
    while (i < n && (quoted || !IsBlank(commandLine[i]))) {
      if (commandLine[i] == u'\\') {
        qsizetype backslashes = 0;
        while (i < n && commandLine[i] == u'\\') {
          ++backslashes;
          ++i;
        }
        // Example: three backslashes then a quote give one backslash and a literal quote, and the
        // quote is consumed; two give one backslash and leave the quote to switch quoting.
        if (i < n && commandLine[i] == u'"') {
          word += QString(backslashes / 2, u'\\');
          if (backslashes % 2 == 1) {
            word += u'"';
            ++i;
          }
        } else {
          word += QString(backslashes, u'\\');
        }
      } else if (commandLine[i] == u'"') {
        // Inside a quoted part, a doubled quote yields one literal quote and quoting stays on.
        if (quoted && i + 1 < n && commandLine[i + 1] == u'"') {
          word += u'"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        word += commandLine[i++];
      }
    }
    words << word;
  }
  return words;
}

}  // namespace platform
