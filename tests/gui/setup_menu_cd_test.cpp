// The setup menu on a stand-in CD laid out by scripts/make-cd, starting real processes through
// the desktop's shell service: each launcher, run with the keyboard, starts the CD's stand-in
// (which notes the path it was started by and its arguments in started.log) or the stand-in
// desktop tools on PATH. The settings program is a stand-in too, so nothing here sends on the
// network.

#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

#include "platform/RegFileRegistry.h"
#include "platform/RegistryKey.h"
#include "platform/Services.h"
#include "platform/XdgShell.h"
#include "setup/Main.h"
#include "setup/WinMain.h"
#include "tests/support/FakeMessageBoxes.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/StandInTools.h"

using platform::MsgResult;
using setup::TFormMain;

class SetupMenuCdTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  QString cd_;
  QString log_;
  QString systemPath_;
  std::unique_ptr<testsupport::StandInTools> tools_;
  std::unique_ptr<platform::RegFileRegistry> registry_;
  // A minute for the stand-in xdg-mime to name the reader: a busy machine may take longer than
  // the program's two seconds to start a shell script.
  platform::XdgShell shell_{60000};
  testsupport::FakeMessageBoxes boxes_;
  std::unique_ptr<platform::ScopedServices> services_;

  // The lines the CD's stand-ins wrote, once there are `count` of them (waitMs at most: the
  // default minute is waited out only where fewer have been started).
  QStringList Started(int count, int waitMs = 60000) const {
    QDeadlineTimer deadline(waitMs);
    QStringList lines;
    do {
      QFile log(log_);
      if (log.open(QIODevice::ReadOnly))
        lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
      if (lines.size() >= count) break;
      QThread::msleep(20);
    } while (!deadline.hasExpired());
    return lines;
  }

  // Lays out a CD in dir_ under the folder name, English and French on it, and makes it the one
  // whose log Started() reads; its path, ending in "/", or empty when make-cd failed.
  QString MakeCd(const QString& name) {
    const QString cd = dir_.filePath(name) + u'/';
    // With the system's tools, not the stand-ins.
    QProcess make;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), systemPath_);
    make.setProcessEnvironment(environment);
    make.start(QStringLiteral("/bin/bash"),
               {QStringLiteral(PROJECT_SOURCE "/scripts/make-cd"), QStringLiteral("--languages"),
                QStringLiteral("eng fra"), cd});
    if (!make.waitForFinished(600000) || make.exitCode() != 0) {
      qWarning("%s", make.readAllStandardError().constData());
      return {};
    }
    log_ = cd + QStringLiteral("started.log");
    return cd;
  }

  // The package's uninstall entry: a command line as the registry holds one.
  void SetUninstallString(const QString& command) {
    platform::RegistryKey key(*registry_, platform::RegistryRoot::HKEY_LOCAL_MACHINE);
    QVERIFY(key.OpenKey(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
                                       "{3F1C9A20-5B7E-4D11-8A2C-0E6D4B9F7A31}"),
                        true));
    key.WriteString(QStringLiteral("UninstallString"), command);
  }

  // Lights the element `downs` Down presses from nothing lit and runs it with Enter.
  static void Run(TFormMain& f, int downs) {
    f.FormMouseMove();
    for (int i = 0; i < downs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }

private slots:
  void initTestCase() {
    systemPath_ = qEnvironmentVariable("PATH");
    tools_ = std::make_unique<testsupport::StandInTools>();
    registry_ =
        std::make_unique<platform::RegFileRegistry>(dir_.filePath(QStringLiteral("registry")));
    services_ = std::make_unique<platform::ScopedServices>(
        platform::Services{.registry = registry_.get(), .shell = &shell_, .messageBoxes = &boxes_});
  }

  void everyLauncherStartsItsProgram() {
    cd_ = MakeCd(QStringLiteral("cd rom"));
    QVERIFY(!cd_.isEmpty());
    SetUninstallString(u'"' + cd_ + QStringLiteral("Utility/Setup.exe\" /uninstall"));
    boxes_ = {};
    TFormMain f(cd_);
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f, testsupport::kWaitMs));
    QCOMPARE(f.cbLang->currentText(), QStringLiteral("English"));

    Run(f, 1);  // Install
    QCOMPARE(Started(1), QStringList{cd_ + QStringLiteral("Utility/English/Setup.exe")});
    Run(f, 2);  // Uninstall
    QCOMPARE(Started(2).value(1), cd_ + QStringLiteral("Utility/Setup.exe </uninstall>"));
    Run(f, 3);  // Run Wavelorn
    QCOMPARE(Started(3).value(2), cd_ + QStringLiteral("Settings/Wireless.exe"));

    // No reader: the question, Yes, and launch.exe gets the reader's installer.
    tools_->Tool(QStringLiteral("xdg-mime"), "exit 0\n");
    boxes_.Answer(MsgResult::Yes);
    Run(f, 4);
    QCOMPARE(Started(4).value(3),
             QStringLiteral("%1launch.exe <%1Acrobat/AcroReader.exe>").arg(cd_));
    QCOMPARE(boxes_.boxes.size(), std::size_t(1));

    // With a reader the guide opens.
    tools_->Tool(QStringLiteral("xdg-mime"), "echo reader.desktop\n");
    tools_->Tool(QStringLiteral("xdg-open"), "");
    Run(f, 4);
    QCOMPARE(tools_->ArgsOf(QStringLiteral("xdg-open")),
             cd_ + QStringLiteral("Doc/ZW517 Users Guide.pdf\n"));

    QFile::remove(tools_->Path(QStringLiteral("xdg-open.args")));
    Run(f, 5);  // Explore
    QCOMPARE(tools_->ArgsOf(QStringLiteral("xdg-open")), cd_ + u'\n');

    // Nothing more was started: a short look, which a slow machine can only make pass.
    QCOMPARE(Started(5, 500).size(), 4);
    QCOMPARE(boxes_.boxes.size(), std::size_t(1));
    QVERIFY(f.isVisible());
  }

  // Whatever the CD's folder is named, each program the menu finds there gets its whole path,
  // and the reader's installer reaches launch.exe as one argument.
  void pathsOnTheCdReachTheirProgramsWhole_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("blanks") << "cd  rom ";
    QTest::newRow("double quotes") << "cd q\"uote\" x";
    QTest::newRow("single quote") << "it's cd";
    QTest::newRow("semicolon") << "cd; touch x";
    QTest::newRow("dollar") << "cd $HOME ${x}";
    QTest::newRow("backtick") << "cd `id` x";
    QTest::newRow("all at once") << "q\"u'o;t$e `x` \\\"";
  }
  void pathsOnTheCdReachTheirProgramsWhole() {
    QFETCH(QString, folder);
    const QString cd = MakeCd(folder);
    QVERIFY(!cd.isEmpty());
    // No command line can name a program whose path holds a quotation mark, so no uninstall
    // entry names one there.
    const bool uninstall = !cd.contains(u'"');
    if (uninstall) SetUninstallString(u'"' + cd + QStringLiteral("Utility/Setup.exe\" /uninstall"));
    tools_->Tool(QStringLiteral("xdg-mime"), "exit 0\n");
    boxes_ = {};
    boxes_.Answer(MsgResult::Yes);
    TFormMain f(cd);

    QStringList expected{cd + QStringLiteral("Utility/English/Setup.exe")};
    f.LabInstClick();
    QCOMPARE(Started(1), expected);
    expected << cd + QStringLiteral("Settings/Wireless.exe");
    f.LabWizardClick();
    QCOMPARE(Started(2), expected);
    expected << QStringLiteral("%1launch.exe <%1Acrobat/AcroReader.exe>").arg(cd);
    f.LabReadClick();
    QCOMPARE(Started(3), expected);
    if (uninstall) {
      expected << cd + QStringLiteral("Utility/Setup.exe </uninstall>");
      f.LabUninstClick();
      QCOMPARE(Started(4), expected);
    }
    QCOMPARE(boxes_.boxes.size(), std::size_t(1));
  }
};

WL_GUI_TEST_MAIN_AFTER(SetupMenuCdTest, setup::UseScreenPixels)
#include "setup_menu_cd_test.moc"
