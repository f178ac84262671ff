#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

namespace testsupport {

// Stand-ins for the desktop's tools in a private folder put first on PATH for as long as this
// lives; each records the arguments it was started with.
class StandInTools {
public:
  StandInTools() : oldPath_(qgetenv("PATH")) { qputenv("PATH", dir_.path().toLocal8Bit()); }
  ~StandInTools() { qputenv("PATH", oldPath_); }
  StandInTools(const StandInTools&) = delete;
  StandInTools& operator=(const StandInTools&) = delete;

  // A program `name` (a file name, or a path below the folder) that writes its arguments, one a
  // line, to name + ".args" and then runs body.
  void Tool(const QString& name, const QByteArray& body) {
    QFile script(Path(name));
    if (!script.open(QIODevice::WriteOnly)) return;
    // The record's path in single quotes, each of its own written as '\'', whatever it holds.
    const auto quoted = [](const QString& path) {
      return '\'' + path.toLocal8Bit().replace('\'', "'\\''") + '\'';
    };
    const QByteArray record = quoted(Path(name + ".args"));
    const QByteArray partial = quoted(Path(name + ".args.part"));
    // Written beside and then renamed, so that a record seen is a record whole.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > " + partial + " && /bin/mv " + partial + ' ' +
                 record + "\n" + body);
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // What the tool recorded, waiting for it to run (a minute at most, which only a tool that never
  // runs waits out); "<not run>" when it did not.
  QString ArgsOf(const QString& name) const {
    QFile file(Path(name + ".args"));
    QDeadlineTimer deadline(60000);
    while (!file.exists() && !deadline.hasExpired()) QThread::msleep(20);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<not run>");
    return QString::fromLocal8Bit(file.readAll());
  }

  QString Path(const QString& name) const { return dir_.filePath(name); }

private:
  QTemporaryDir dir_;
  QByteArray oldPath_;
};

}  // namespace testsupport
