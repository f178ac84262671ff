#include "platform/XdgShell.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include "tests/support/StandInTools.h"

namespace {

using platform::XdgShell;

class XdgShellTest : public ::testing::Test {
protected:
  testsupport::StandInTools tools_;
  XdgShell shell_;
};

TEST_F(XdgShellTest, OpensDocumentsAndFoldersAsOneArgumentWithXdgOpen) {
  const QString odd = tools_.Path(QStringLiteral("a guide; $(touch x) 'q'.pdf"));
  struct Case {
    const char* name;
    std::function<void()> open;
    QString target;
  } cases[] = {
      {"document", [&] { shell_.OpenDocument(odd); }, odd},
      {"web address", [&] { shell_.OpenDocument(QStringLiteral("http://10.0.0.2")); },
       QStringLiteral("http://10.0.0.2")},
      {"folder", [&] { shell_.OpenFolder(QStringLiteral("/cd rom/")); },
       QStringLiteral("/cd rom/")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(tools_.Path(QStringLiteral("xdg-open.args")));
    tools_.Tool(QStringLiteral("xdg-open"), "");
    c.open();
    EXPECT_EQ(tools_.ArgsOf(QStringLiteral("xdg-open")), c.target + u'\n');
  }
  EXPECT_FALSE(QFile::exists(QStringLiteral("x")));
}

TEST_F(XdgShellTest, StartsTheCommandLinesProgramWithItsArgumentsWithoutWaiting) {
  QDir().mkpath(tools_.Path(QStringLiteral("cd rom/Utility")));
  const QString program = QStringLiteral("cd rom/Utility/Setup.exe");
  // The program runs until the test lets it end (or a minute has passed), then says it ended.
  const QString release = tools_.Path(QStringLiteral("release"));
  const QString ended = tools_.Path(QStringLiteral("ended"));
  tools_.Tool(program, "i=0; while [ ! -e '" + release.toLocal8Bit() +
                           "' ] && [ $i -lt 1200 ]; do /bin/sleep 0.05; i=$((i+1)); done; : >'" +
                           ended.toLocal8Bit() + "'\n");
  shell_.StartCommandLine(u'"' + tools_.Path(program) + QStringLiteral("\" /s \"a b\" $(x);"));
  EXPECT_FALSE(QFile::exists(ended)) << "the start waited for the program";
  EXPECT_EQ(tools_.ArgsOf(program), QStringLiteral("/s\na b\n$(x);\n"));
  // Ended before its folder goes; a minute bounds the wait for a program that never ends.
  EXPECT_TRUE(QFile(release).open(QIODevice::WriteOnly));
  QDeadlineTimer deadline(60000);
  while (!QFile::exists(ended) && !deadline.hasExpired()) QThread::msleep(20);
}

TEST_F(XdgShellTest, StartsAProgramByItsPathWithEveryArgumentWhole) {
  const QString folder = QStringLiteral("cd q\"u'o;t$e `x`");
  QDir().mkpath(tools_.Path(folder));
  const QString program = folder + QStringLiteral("/launch.exe");
  tools_.Tool(program, "");
  const QString argument = tools_.Path(folder + QStringLiteral("/Tools/Setup one.exe"));
  shell_.StartProgram(tools_.Path(program), {argument, QStringLiteral("\"a b\" $(x)")});
  EXPECT_EQ(tools_.ArgsOf(program), argument + QStringLiteral("\n\"a b\" $(x)\n"));
}

TEST_F(XdgShellTest, NamesTheDefaultApplicationThatXdgMimeReports) {
  struct Case {
    const char* body;
    const char* answer;
  } cases[] = {{"echo reader.desktop\n", "reader.desktop"},
               {"exit 0\n", ""},
               {"echo reader.desktop; exit 4\n", ""},
               {"/bin/sleep 60\n", ""}};
  // Short enough that the test does not wait long for the silent one, long enough for a busy
  // machine to start a shell script.
  XdgShell quick(5000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    tools_.Tool(QStringLiteral("xdg-mime"), c.body);
    EXPECT_EQ(quick.DefaultApplication(QStringLiteral("application/pdf")),
              QString::fromLatin1(c.answer));
    EXPECT_EQ(tools_.ArgsOf(QStringLiteral("xdg-mime")),
              QStringLiteral("query\ndefault\napplication/pdf\n"));
  }
}

// The web browser's command is the Exec line of the entry xdg-mime names, found in the desktop's
// application folders; an entry that is not there gives its name.
TEST_F(XdgShellTest, TheDefaultApplicationsCommandIsItsEntrysExecLine) {
  QDir().mkpath(tools_.Path(QStringLiteral("data/applications")));
  QFile entry(tools_.Path(QStringLiteral("data/applications/stand-in-browser.desktop")));
  ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
  // The desktop takes an entry only when its program is there.
  QDir().mkpath(tools_.Path(QStringLiteral("Old Browser")));
  tools_.Tool(QStringLiteral("Old Browser/Netscape.exe"), "");
  const QByteArray command =
      '"' + tools_.Path(QStringLiteral("Old Browser/Netscape.exe")).toUtf8() + "\" %u";
  entry.write("[Desktop Entry]\nType=Application\nName=Browser\nExec=" + command + '\n');
  entry.close();
  // Read by GLib at its first look into the application folders, which this is.
  qputenv("XDG_DATA_HOME", tools_.Path(QStringLiteral("data")).toLocal8Bit());
  qputenv("XDG_DATA_DIRS", tools_.Path(QStringLiteral("none")).toLocal8Bit());
  struct Case {
    const char* body;
    QString command;
  } cases[] = {{"echo stand-in-browser.desktop\n", QString::fromUtf8(command)},
               {"echo missing-browser.desktop\n", QStringLiteral("missing-browser.desktop")},
               {"exit 0\n", QString()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    tools_.Tool(QStringLiteral("xdg-mime"), c.body);
    EXPECT_EQ(shell_.DefaultApplicationCommand(QStringLiteral("x-scheme-handler/http")), c.command);
    EXPECT_EQ(tools_.ArgsOf(QStringLiteral("xdg-mime")),
              QStringLiteral("query\ndefault\nx-scheme-handler/http\n"));
  }
}

TEST_F(XdgShellTest, NoDefaultApplicationWithoutTheDesktopTools) {
  EXPECT_EQ(shell_.DefaultApplication(QStringLiteral("application/pdf")), QString());
}

}  // namespace
