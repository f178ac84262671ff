#include "platform/DesktopHelp.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {

using platform::DesktopHelp;

// Puts stand-ins for the desktop's tools first on PATH; each records its arguments.
class DesktopHelpTest : public ::testing::Test {
protected:
  void SetUp() override {
    oldPath_ = qgetenv("PATH");
    qputenv("PATH", dir_.path().toLocal8Bit());
  }
  void TearDown() override { qputenv("PATH", oldPath_); }

  void Tool(const QString& name, const QByteArray& body) {
    QFile script(dir_.filePath(name));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" +
                 dir_.filePath(name + ".args").toLocal8Bit() + "\"\n" + body);
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  QString ArgsOf(const QString& name) {
    QFile file(dir_.filePath(name + ".args"));
    QDeadlineTimer deadline(3000);
    while (!file.exists() && !deadline.hasExpired()) QThread::msleep(20);
    QThread::msleep(50);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<not run>");
    return QString::fromLocal8Bit(file.readAll());
  }

  QTemporaryDir dir_;
  QByteArray oldPath_;
};

TEST_F(DesktopHelpTest, AvailableWhenTheDesktopNamesAViewerForTheHelpFileType) {
  struct Case {
    const char* body;
    bool available;
  } cases[] = {
      {"echo viewer.desktop\n", true}, {"exit 0\n", false}, {"echo x.desktop; exit 3\n", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    Tool(QStringLiteral("xdg-mime"), c.body);
    DesktopHelp help(QStringLiteral("Wireless.chm"));
    EXPECT_EQ(help.Available(), c.available);
    EXPECT_EQ(ArgsOf(QStringLiteral("xdg-mime")),
              QStringLiteral("query\ndefault\napplication/vnd.ms-htmlhelp\n"));
  }
}

TEST_F(DesktopHelpTest, NotAvailableWithoutTheDesktopTools) {
  DesktopHelp help;
  EXPECT_FALSE(help.Available());
}

TEST_F(DesktopHelpTest, OpensTheHelpFileAsOneArgumentWithTheDefaultProgram) {
  Tool(QStringLiteral("xdg-open"), "");
  DesktopHelp help;
  const QString file = dir_.filePath(QStringLiteral("my help; $(touch x) 'q'/Wireless.chm"));
  help.ShowContext(file, 2);
  EXPECT_EQ(ArgsOf(QStringLiteral("xdg-open")), file + u'\n');
  EXPECT_FALSE(QFile::exists(QStringLiteral("x")));
}

}  // namespace
