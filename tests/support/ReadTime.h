#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

#include <ctime>
#include <functional>

namespace testsupport {

// What reading a large language file may take. The sanitizers' checks make every memory access
// several times slower; that build looks for faults, not for speed.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr qint64 kReadLimitMs = 4000;
#else
inline constexpr qint64 kReadLimitMs = 1000;
#endif

// Runs read, prints how long it took for a file of bytes, and returns its processor time in
// milliseconds: that is what a limit is judged on, as other work on a shared machine stretches
// the wall-clock time but not this thread's own.
inline qint64 TimedRead(qsizetype bytes, const std::function<void()>& read) {
  const auto threadMs = [] {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
  };
  QElapsedTimer clock;
  clock.start();
  const qint64 start = threadMs();
  read();
  const qint64 ms = threadMs() - start;
  qInfo().noquote() << QStringLiteral("%1 bytes read in %2 ms (%3 ms of processor time)")
                           .arg(bytes)
                           .arg(clock.elapsed())
                           .arg(ms);
  return ms;
}

// A large file: head, then line over and over, each "%1" in it the count of lines before, until
// the file holds 5 MB, then tail.
inline QByteArray Filled(const QByteArray& head, const QByteArray& line,
                         const QByteArray& tail = {}) {
  QByteArray bytes = head;
  for (int i = 0; bytes.size() < 5 * 1024 * 1024; ++i)
    bytes += QByteArray(line).replace("%1", QByteArray::number(i));
  return bytes + tail;
}

}  // namespace testsupport
