#include "platform/DesktopHelp.h"

#include <gtest/gtest.h>

#include <QFile>

#include "tests/support/StandInTools.h"

namespace {

using platform::DesktopHelp;

// Puts stand-ins for the desktop's tools first on PATH; each records its arguments.
class DesktopHelpTest : public ::testing::Test {
protected:
  void Tool(const QString& name, const QByteArray& body) { tools_.Tool(name, body); }
  // Each recorded argument comes back followed by a newline.
  QString ArgsOf(const QString& name) { return tools_.ArgsOf(name); }

  testsupport::StandInTools tools_;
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
  // If this path ever reached a shell, its $(touch x) would create x in the working directory.
  const QString file = tools_.Path(QStringLiteral("my help; $(touch x) 'q'/Wireless.chm"));
  help.ShowContext(file, 2);
  EXPECT_EQ(ArgsOf(QStringLiteral("xdg-open")), file + u'\n');
  EXPECT_FALSE(QFile::exists(QStringLiteral("x")));
}

}  // namespace
