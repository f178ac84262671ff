#pragma once

// The file a damaged store was kept as, read from the store's load report: `kept as "…"`.
// Empty where the report names no kept file. Qt Core alone, for the fuzzers use it too.

#include <QLatin1Char>
#include <QString>

namespace testsupport {

inline QString KeptName(const QString& warning) {
  const QString mark = QStringLiteral("kept as \"");
  const qsizetype from = warning.indexOf(mark);
  if (from < 0) return QString();
  const qsizetype start = from + mark.size();
  return warning.mid(start, warning.indexOf(QLatin1Char('"'), start) - start);
}

}  // namespace testsupport
