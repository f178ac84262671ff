#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

#include <malloc.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <limits>

namespace testsupport {

// The sizes of the two files a large-file test reads, and how much longer the large one may take.
// A reader that finds each key at once takes about ten times as long for ten times the bytes; one
// that walks the section again for each key takes about a hundred times. The ratio is judged,
// never a limit in milliseconds: other work on a shared machine (and the sanitizers' checks)
// slows both reads alike.
inline constexpr qsizetype kSmallFileBytes = 512 * 1024;
inline constexpr qsizetype kLargeFileBytes = 5 * 1024 * 1024;
inline constexpr double kMaxGrowth = 40;

// Runs read, prints how long it took for a file of bytes, and returns this thread's processor
// time in milliseconds. The memory freed before is handed back to the system first: a read
// would otherwise find the pages of an earlier one ready, and a small file's read, fitting
// into them, would look cheaper than the first touch of the memory that a large one needs.
inline double TimedRead(qsizetype bytes, const std::function<void()>& read) {
  malloc_trim(0);
  const auto threadMs = [] {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
  };
  QElapsedTimer clock;
  clock.start();
  const double start = threadMs();
  read();
  const double ms = threadMs() - start;
  qInfo().noquote() << QStringLiteral("%1 bytes read in %2 ms (%3 ms of processor time)")
                           .arg(bytes)
                           .arg(clock.elapsed())
                           .arg(ms, 0, 'f', 1);
  return ms;
}

// How many times longer readOfSize(kLargeFileBytes) takes than readOfSize(kSmallFileBytes), each
// returning its processor time. The small file is read three times and its quickest read counted,
// so that a moment of disturbance cannot make it look fast beside the large one.
inline double GrowthOfReadTime(const std::function<double(qsizetype)>& readOfSize) {
  double small = std::numeric_limits<double>::max();
  for (int i = 0; i < 3; ++i) small = std::min(small, readOfSize(kSmallFileBytes));
  const double large = readOfSize(kLargeFileBytes);
  const double growth = large / std::max(small, 0.001);
  qInfo().noquote() << QStringLiteral("ten times the bytes took %1 times as long (limit %2)")
                           .arg(growth, 0, 'f', 1)
                           .arg(kMaxGrowth);
  return growth;
}

// A file of at least size bytes: head, then line over and over, each "%1" in it the count of
// lines before, then tail.
inline QByteArray Filled(const QByteArray& head, const QByteArray& line, const QByteArray& tail,
                         qsizetype size) {
  QByteArray bytes = head;
  for (int i = 0; bytes.size() < size; ++i)
    bytes += QByteArray(line).replace("%1", QByteArray::number(i));
  return bytes + tail;
}

}  // namespace testsupport
