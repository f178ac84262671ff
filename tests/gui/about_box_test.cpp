// The About box with its registry values and brand link, the version label, the factory dialog's
// caption and the main window's branding flags, on the program's whole set of windows.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "platform/RegFileRegistry.h"
#include "platform/RegistryKey.h"
#include "tests/support/FakeShell.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/MainWindowFakes.h"
#include "wireless/WirelessForms.h"
#include "wireless/main/FactoryDialog.h"
#include "wireless/main/Language.h"
#include "wireless/main/ProgramVersion.h"
#include "wireless/main/aboutdlg.h"

namespace {

const QString kInstallationKey = QStringLiteral("Software\\Zentrova\\Lindral");

}  // namespace

// Each test gets a fresh file-backed registry and a cleared fake shell, set as the platform
// services only while it runs. cleanup frees things in the reverse of their dependencies: the
// forms go before the services they use, and the services go before the registry they point at.
// store_ stays until the next init replaces it.
class AboutBoxTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> store_;
  std::unique_ptr<platform::RegFileRegistry> registry_;
  std::unique_ptr<MainWindowFakes> fakes_;
  // It lives across tests, so init clears what an earlier test recorded as opened.
  testsupport::FakeShell shell_;
  std::unique_ptr<platform::ScopedServices> services_;
  std::unique_ptr<WirelessForms> forms_;

  // Returns a new key on the test's registry each time, opened with the second argument true.
  // Values written through it must come before forms_ is built to have any effect.
  platform::RegistryKey InstallationKey() {
    platform::RegistryKey reg(*registry_, platform::RegistryRoot::HKEY_LOCAL_MACHINE);
    reg.OpenKey(kInstallationKey, true);
    return reg;
  }

  void ClickIcon() { QTest::mouseClick(dialog1->Image1, Qt::LeftButton); }

  // The box as the system menu opens it, with `during` run while it is up; true when it closed.
  bool ClosesWhile(const std::function<void()>& during) {
    // The single shot only runs once exec below has started its event loop. If any check inside
    // fails, it returns from the lambda early, so closed is true only when the box came up, ran
    // during, and then hid within 30 seconds.
    bool closed = false;
    QTimer::singleShot(0, dialog1, [&] {
      QVERIFY(QTest::qWaitForWindowExposed(dialog1, testsupport::kWaitMs));
      during();
      QTRY_VERIFY_WITH_TIMEOUT(!dialog1->isVisible(), 30000);
      closed = true;
    });
    // Ends a box that did not close, after the wait above has given up.
    QTimer rescue;
    // The rescue is started before exec, because exec blocks. Its result of 99 tells a rescued box
    // apart from one that closed by its own means.
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, dialog1, [] { dialog1->done(99); });
    rescue.start(60000);
    dialog1->exec();
    return closed;
  }

private slots:
  void init() {
    store_ = std::make_unique<QTemporaryDir>();
    registry_ = std::make_unique<platform::RegFileRegistry>(store_->path());
    fakes_ = std::make_unique<MainWindowFakes>();
    shell_.Clear();
    // Copies the current services and replaces only the registry and the shell; every other
    // service stays as it was.
    platform::Services services = platform::services();
    services.registry = registry_.get();
    services.shell = &shell_;
    services_ = std::make_unique<platform::ScopedServices>(services);
  }

  void cleanup() {
    forms_.reset();
    services_.reset();
    fakes_.reset();
    registry_.reset();
  }

  // The program's icon stands at the top left, at its designed 32 x 32 pixels.
  void showsTheProgramIcon() {
    forms_ = std::make_unique<WirelessForms>();
    QCOMPARE(dialog1->Image1->pixmap().size(), QSize(32, 32));
    // The icon sits at 24, 21 with its designed size, so it spans 24 to 55 across and 21 to 52
    // down.
    QCOMPARE(dialog1->Image1->geometry(), QRect(24, 21, 32, 32));
    // The tile is rounded: its corners let the box's face show through.
    QCOMPARE(dialog1->Image1->pixmap().toImage().pixelColor(0, 0).alpha(), 0);
  }

  // The icons the desktop shows for both programs, at both installed sizes.
  void everyProgramIconHasClearCorners_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    QTest::newRow("wireless 64") << "wireless-icon.png" << 64;
    QTest::newRow("wireless 48") << "wireless-icon-48.png" << 48;
    QTest::newRow("setup 64") << "setup-icon.png" << 64;
    QTest::newRow("setup 48") << "setup-icon-48.png" << 48;
  }

  void everyProgramIconHasClearCorners() {
    QFETCH(QString, file);
    QFETCH(int, size);
    // WL_PICTURES is a folder path given at build time; the file name is appended after a slash.
    const QImage icon(QStringLiteral(WL_PICTURES "/") + file);
    QCOMPARE(icon.size(), QSize(size, size));
    // For the 64-pixel icon the corners are at 0 and 63 on each axis; for the 48-pixel icon they
    // are at 0 and 47.
    const int last = size - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
      QVERIFY2(icon.pixelColor(corner).alpha() == 0,
               qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
    // The tile itself is opaque.
    QCOMPARE(icon.pixelColor(size / 2, size / 2).alpha(), 255);
  }

  void noBrandAddressNoLink_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("written");
    // A stored "0" and a stored empty text both mean no link, yet BrandUrl keeps the text as
    // stored. With nothing written at all, BrandUrl stays an empty string.
    QTest::newRow("zero") << QStringLiteral("0") << true;
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("no value") << QString() << false;
  }

  void noBrandAddressNoLink() {
    QFETCH(QString, value);
    QFETCH(bool, written);
    if (written) InstallationKey().WriteString(QStringLiteral("BrandUrl"), value);
    forms_ = std::make_unique<WirelessForms>();
    QCOMPARE(BrandUrl, value);
    QVERIFY(dialog1->Image1->toolTip().isEmpty());
    QCOMPARE(dialog1->Image1->cursor().shape(), Qt::ArrowCursor);
    dialog1->show();
    ClickIcon();
    // A double click must start nothing either.
    QTest::mouseDClick(dialog1->Image1, Qt::LeftButton);
    QVERIFY(shell_.NothingStarted());
    QCOMPARE(dialog1->Label2->text(),
             QStringLiteral("Copyright (C) Zentrova. All rights reserved."));
    dialog1->hide();
  }

  void theIconOpensTheAddressAsStored() {
    const QString stored = QStringLiteral("Example.test/Wavelorn?x=1 2");
    InstallationKey().WriteString(QStringLiteral("BrandUrl"), stored);
    InstallationKey().WriteString(QStringLiteral("Copyright"), QStringLiteral("(C) Brand Co."));
    forms_ = std::make_unique<WirelessForms>();
    QCOMPARE(dialog1->Image1->toolTip(), QStringLiteral("Click to go to ") + stored);
    QCOMPARE(dialog1->Image1->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(dialog1->Label2->text(), QStringLiteral("(C) Brand Co."));
    dialog1->show();
    ClickIcon();
    QCOMPARE(shell_.documents, QStringList{QStringLiteral("http://") + stored});
    shell_.Clear();
    // A double click may open the address more than once; every time it is opened, it must be the
    // same address.
    QTest::mouseDClick(dialog1->Image1, Qt::LeftButton);
    QVERIFY(!shell_.documents.isEmpty());
    for (const QString& opened : shell_.documents)
      QCOMPARE(opened, QStringLiteral("http://") + stored);
    dialog1->hide();
  }

  void aValueOfAnotherTypeIsReportedAndEndsTheCreation() {
    // A whole number where text is expected gives one message box that names the value. BrandUrl
    // stays empty even though it is stored, so reading that value comes after the failed one.
    InstallationKey().WriteInteger(QStringLiteral("Copyright"), 7);
    InstallationKey().WriteString(QStringLiteral("BrandUrl"), QStringLiteral("example.test"));
    forms_ = std::make_unique<WirelessForms>();
    QCOMPARE(fakes_->boxes.boxes.size(), std::size_t{1});
    QVERIFY(fakes_->boxes.boxes[0].text.contains(QStringLiteral("Copyright")));
    QVERIFY(BrandUrl.isEmpty());
    QVERIFY(dialog1->Image1->toolTip().isEmpty());
  }

  void enterEscOkAndDeactivationCloseIt_data() {
    QTest::addColumn<int>("how");
    // These row numbers select the case in the switch below: Return on OK, Escape on the icon, a
    // click on OK, or another window becoming active.
    QTest::newRow("Enter") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("OK") << 2;
    QTest::newRow("another window") << 3;
  }

  void enterEscOkAndDeactivationCloseIt() {
    QFETCH(int, how);
    forms_ = std::make_unique<WirelessForms>();
    QWidget other;
    other.setObjectName(QStringLiteral("Other"));
    QVERIFY(ClosesWhile([&] {
      switch (how) {
        case 0:
          QTest::keyClick(dialog1->btnOK, Qt::Key_Return);
          break;
        case 1:
          QTest::keyClick(dialog1->Image1, Qt::Key_Escape);
          break;
        case 2:
          QTest::mouseClick(dialog1->btnOK, Qt::LeftButton);
          break;
        default:
          other.show();
          other.activateWindow();
          // Marks the other window as active, as a window manager would, so that the box loses
          // activation.
          QApplication::setActiveWindow(&other);
          break;
      }
    }));
    // A result of 99 would mean the rescue timer ended the box, not any of the four actions.
    QVERIFY(dialog1->result() != 99);
  }

  void theVersionLabelAndTheFactoryCaption() {
    forms_ = std::make_unique<WirelessForms>();
    // The factory dialog's construction writes it, before any showing.
    QCOMPARE(dialog1->LabAppVer->text(), QStringLiteral("Version 1.5.2.0"));
    QCOMPARE(OKBottomDlg->windowTitle(), QStringLiteral("Korvane test utility- Version 1.5.2.0"));
    QCOMPARE(VersionText(TFileVersion{}), QStringLiteral("Version 1.0.0.0"));
    // The first showing writes it again after the language load: a translation never shows.
    dialog1->LabAppVer->setText(QStringLiteral("Versione"));
    FormMain->show();
    // The showing's work has finished once its adapter scan has ended.
    QTRY_COMPARE(FormMain->AdapterScanCount, 0);
    QCOMPARE(dialog1->LabAppVer->text(), QStringLiteral("Version 1.5.2.0"));
    FormMain->hide();
  }

  void aLanguageFilesNoticeWinsOverTheRegistrys() {
    const QString path = ProgramFolder() + QStringLiteral("Wireless.deu");
    QFile::remove(path);
    QVERIFY(QFile::copy(QStringLiteral(WL_LANGUAGE_FIXTURES "/Wireless.deu"), path));
    // The copy is given owner read and write permissions so that the program can use it and the
    // test can remove it.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    InstallationKey().WriteString(QStringLiteral("Copyright"), QStringLiteral("(C) Brand Co."));
    InstallationKey().WriteString(QStringLiteral("Language"), QStringLiteral("German"));
    forms_ = std::make_unique<WirelessForms>();
    SelectStartupLanguage();
    QCOMPARE(dialog1->Label2->text(),
             QStringLiteral("Copyright (C) Zentrova. Alle Rechte vorbehalten."));
    QFile::remove(path);
  }

  void theBrandingFlagsChooseTheMainWindowsPictures_data() {
    QTest::addColumn<bool>("maker");
    QTest::addColumn<bool>("blank1");
    QTest::addColumn<bool>("blank2");
    QTest::addColumn<bool>("oem");
    // "As created" matches the window's own flags, since only ShowBlankLogo2 starts out true.
    QTest::newRow("as created") << false << false << true << false;
    QTest::newRow("maker") << true << false << false << false;
    QTest::newRow("first blank") << false << true << false << false;
    QTest::newRow("oem and both blanks") << false << true << true << true;
    QTest::newRow("none") << false << false << false << false;
  }

  void theBrandingFlagsChooseTheMainWindowsPictures() {
    QFETCH(bool, maker);
    QFETCH(bool, blank1);
    QFETCH(bool, blank2);
    QFETCH(bool, oem);
    forms_ = std::make_unique<WirelessForms>();
    QCOMPARE(FormMain->ShowBlankLogo2, true);
    FormMain->ShowMakerLogo = maker;
    FormMain->ShowBlankLogo1 = blank1;
    FormMain->ShowBlankLogo2 = blank2;
    FormMain->ShowOemLogo = oem;
    FormMain->ShowBrandImage();
    QCOMPARE(FormMain->ImageKorvane->isVisibleTo(FormMain), maker);
    // One blank picture serves both blank flags, so it shows when either flag is set.
    QCOMPARE(FormMain->ImageBlank->isVisibleTo(FormMain), blank1 || blank2);
    QCOMPARE(FormMain->ImageOem->isVisibleTo(FormMain), oem);
  }
};

WL_GUI_TEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
