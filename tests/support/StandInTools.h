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
    const QByteArray record =
        '\'' + Path(name + ".args").toLocal8Bit().replace('\'', "'\\''") + '\'';
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > " + record + "\n" + body);
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // What the tool recorded, waiting up to three seconds for it to run; "<not run>" when it did
  // not.
  QString ArgsOf(const QString& name) const {
    QFile file(Path(name + ".args"));
    QDeadlineTimer deadline(3000);
    while (!file.exists() && !deadline.hasExpired()) QThread::msleep(20);
    QThread::msleep(50);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<not run>");
    return QString::fromLocal8Bit(file.readAll());
  }

  QString Path(const QString& name) const { return dir_.filePath(name); }

private:
  QTemporaryDir dir_;
  QByteArray oldPath_;
};

}  // namespace testsupport
