// The setup menu's languages, with the language files beside the program as on the CD: this
// test runs from a folder of its own (run_from_own_folder.sh), which is its menu folder.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRawFont>
#include <QSet>
#include <QTest>

#include <memory>

#include "platform/DesignFonts.h"
#include "platform/Services.h"
#include "setup/Main.h"
#include "setup/MnemonicLabel.h"
#include "setup/WinMain.h"
#include "tests/gui/WindowLayouts.h"
#include "tests/support/FakeMessageBoxes.h"
#include "tests/support/FakeShell.h"
#include "tests/support/FormDriver.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/ReadTime.h"

using setup::TFormMain;
using testsupport::Items;

namespace {

// The user's locale, as the system's default language is read from it.
void SystemLocale(const QString& name) { qputenv("LC_ALL", name.toLatin1()); }

// The CD's translations (resources/cd), or a file of the given lines; "pipe:" before the
// extension puts a named pipe in the file's place.
void LanguageFile(const QString& ext, const QByteArray& lines = {}) {
  // Stripping the "pipe:" prefix from the extension gives the target name, so "pipe:fra" and "fra"
  // both name Setup.fra in the program folder. Only the prefix decides whether a named pipe or a
  // regular file goes there.
  const QString pipe = QStringLiteral("pipe:");
  const QString target =
      TFormMain::ProgramFolder() + QStringLiteral("Setup.") + QString(ext).remove(pipe);
  if (ext.startsWith(pipe)) {
    // Opening a named pipe for reading waits until a writer opens it. A language file left as a
    // pipe therefore shows whether the menu's start ever opens that file.
    QVERIFY(testsupport::MakeNamedPipe(target));
    return;
  }
  // Empty lines mean a copy of the CD's own translation from SETUP_CD_FILES, so this helper cannot
  // write an empty file.
  if (lines.isEmpty()) {
    QVERIFY(QFile::copy(QStringLiteral(SETUP_CD_FILES "/Setup.") + ext, target));
    // The copy gets owner read and write only, whatever permissions it took over from the source.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return;
  }
  // The given bytes are written as they stand, with no encoding applied, so a case controls
  // exactly what the menu reads.
  QFile file(target);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(lines);
}

// Reads the charset the form records on a label under kFontCharsetProperty. A label without that
// property gives 0 through toInt.
int Charset(const QLabel* label) {
  return label->property(TFormMain::kFontCharsetProperty).toInt();
}

}  // namespace

// Each case lays out its own Setup.* files in the program folder. Fresh fake shell and message
// boxes stand in as services for the length of the case.
class SetupMenuLanguagesTest : public QObject {
  Q_OBJECT

  testsupport::FakeShell shell_;
  testsupport::FakeMessageBoxes boxes_;
  std::unique_ptr<platform::ScopedServices> services_;

private slots:
  void init() {
    // QDir::System is included so that a named pipe left by an earlier case is removed too.
    // Otherwise QFile::copy or a new pipe of the same name would fail on the existing entry.
    QDir folder(TFormMain::ProgramFolder());
    for (const QString& file :
         folder.entryList({QStringLiteral("Setup.*")}, QDir::Files | QDir::System))
      QVERIFY(folder.remove(file));
    // Fresh fakes, so programs and boxes recorded by an earlier case never reach this case's
    // comparisons.
    shell_ = {};
    boxes_ = {};
    services_ = std::make_unique<platform::ScopedServices>(
        platform::Services{.shell = &shell_, .messageBoxes = &boxes_});
  }
  void cleanup() {
    services_.reset();
    // Leaves the next case's locale to its own SystemLocale call.
    qunsetenv("LC_ALL");
  }

  // Korean captions are drawn whole, in the stand-in and, for the Hangul it lacks, the Korean
  // face. First of the cases: a process keeps the fallback faces it first drew a face with.
  void koreanTextsTakeTheKoreanFace() {
    // With both files present and a ko_KR locale, Korean becomes the selected item.
    LanguageFile(QStringLiteral("kor"));
    LanguageFile(QStringLiteral("eng"));
    SystemLocale(QStringLiteral("ko_KR"));
    TFormMain f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f, testsupport::kWaitMs));
    QCOMPARE(f.cbLang->currentText(), QStringLiteral("Korean"));
    const QLabel* const labels[] = {f.LabInst, f.LabUninst,  f.LabWizard,    f.LabRead,
                                    f.LabExp,  f.LabHint1_1, f.LabHint1_1_1, f.Label1};
    for (const QLabel* label : labels) {
      // A face may name itself in the user's language: it is known by its header table.
      const auto headerOf = [label](const QString& family) {
        QFont font = label->font();
        font.setFamilies({family});
        return QRawFont::fromFont(font).fontTable("head");
      };
      const QByteArray korean = headerOf(platform::kKoreanFontFamily);
      const QByteArray standIn = headerOf(platform::kDesignFontFamily);
      // FacesDrawing reports the head tables and names of the faces that draw the caption, and
      // whether any glyph was missing.
      const testsupport::FacesUsed used = testsupport::FacesDrawing(label->text(), label->font());
      QVERIFY2(!used.missingGlyph, qPrintable(label->objectName()));
      QSet<QByteArray> faces(used.heads.begin(), used.heads.end());
      const QString seen = label->objectName() + u' ' + used.names.join(u',');
      QVERIFY2(faces.contains(korean), qPrintable(seen));
      faces -= {korean, standIn};
      QVERIFY2(faces.isEmpty(), qPrintable(seen));
    }
  }

  void theListAndTheTextsAtStart_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QStringList>("items");  // empty: list and label hidden
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("install");
    QTest::addColumn<QString>("notInstalled");
    const QString english = QStringLiteral("Install Lindral");
    const QString englishMsg = QStringLiteral("You have not installed the Lindral.");
    const QString french = QStringLiteral("Installer Lindral");
    const QString frenchMsg = QStringLiteral("Vous n'avez pas install\u00e9 Lindral.");
    // No language file at all: the list is hidden, nothing is selected, and the built-in English
    // texts stay even on a French locale.
    QTest::newRow("no language file")
        << QStringList() << "fr_FR" << QStringList() << -1 << english << englishMsg;
    // A single file gives no list, and its language is not loaded: the texts stay English although
    // index 0 is selected.
    QTest::newRow("only French, German system")
        << QStringList{"fra"} << "de_DE" << QStringList() << 0 << english << englishMsg;
    QTest::newRow("English and French, French system")
        << QStringList{"eng", "fra"} << "fr_FR" << QStringList{"English", "French"} << 1 << french
        << frenchMsg;
    // Same files as the row above, made in the other order; the items come out in the same order,
    // so file order does not decide the list.
    QTest::newRow("English and French, English system")
        << QStringList{"fra", "eng"} << "en_US" << QStringList{"English", "French"} << 0 << english
        << englishMsg;
    QTest::newRow("Chinese and French, German system")
        << QStringList{"fra", "cht"} << "de_DE" << QStringList{"Chinese(Traditional)", "French"}
        << 0 << english << englishMsg;
    QTest::newRow("French in Canada is another language")
        << QStringList{"eng", "fra"} << "fr_CA" << QStringList{"English", "French"} << 0 << english
        << englishMsg;
    QTest::newRow("all three, German system")
        << QStringList{"deu", "fra", "eng"} << "de_DE" << QStringList{"English", "French", "German"}
        << 2 << QStringLiteral("Lindral installieren")
        << QStringLiteral("Lindral ist nicht installiert.");
    // With the French file a named pipe, the list is hidden and the English texts stay.
    QTest::newRow("French a named pipe, French system")
        << QStringList{"eng", "pipe:fra"} << "fr_FR" << QStringList() << 0 << english << englishMsg;
  }
  void theListAndTheTextsAtStart() {
    QFETCH(QStringList, files);
    QFETCH(QString, system);
    QFETCH(QStringList, items);
    QFETCH(int, selected);
    QFETCH(QString, install);
    QFETCH(QString, notInstalled);
    for (const QString& ext : files) {
      if (ext == u"cht") {
        // The Traditional Chinese file is a one-line file of raw bytes rather than a CD
        // translation.
        LanguageFile(ext, "[FormMain]\r\nLabInst=\xa6w\xb8\xcb Lindral\r\n");
      } else {
        LanguageFile(ext);
      }
    }
    SystemLocale(system);
    std::unique_ptr<TFormMain> made;
    // Builds and shows the form inside EndsWithoutWaitingOn, which is given the French file's
    // path. This matters in the row where that path is a named pipe.
    const auto start = [&] {
      made = std::make_unique<TFormMain>();
      made->show();
    };
    const QString french = TFormMain::ProgramFolder() + QStringLiteral("Setup.fra");
    QVERIFY2(testsupport::EndsWithoutWaitingOn(french, start), "the start waited on a file");
    TFormMain& f = *made;
    QVERIFY(QTest::qWaitForWindowExposed(&f, testsupport::kWaitMs));
    // The list and its label are hidden together, exactly when the row expects no items.
    QCOMPARE(f.cbLang->isHidden(), items.isEmpty());
    QCOMPARE(f.Label1->isHidden(), items.isEmpty());
    if (!items.isEmpty()) QCOMPARE(Items(f.cbLang), items);
    QCOMPARE(f.cbLang->currentIndex(), selected);
    QCOMPARE(f.LabInst->text(), install);
    QCOMPARE(f.MsgNotInstalled, notInstalled);
    // The selection set at start runs no change: the item labels keep their design-time set.
    QCOMPARE(Charset(f.LabInst), 0);
    QCOMPARE(Charset(f.LabHint1_1), 1);
    // A missing file is never made.
    QDir folder(TFormMain::ProgramFolder());
    // The count of Setup.* entries must equal the files laid out, pipe included. A larger count
    // would mean the start created a file.
    QCOMPARE(folder.entryList({QStringLiteral("Setup.*")}, QDir::Files | QDir::System).size(),
             files.size());
    // Each element lit, its hints shown in the language's texts.
    WL_VERIFY_LAYOUT(f, windowlayouts::SetupMenu());
    // Each mouse-move handler lights one element, and the layout is checked after each one.
    for (void (TFormMain::*light)() :
         {&TFormMain::LabInstMouseMove, &TFormMain::LabUninstMouseMove,
          &TFormMain::LabWizardMouseMove, &TFormMain::LabReadMouseMove, &TFormMain::LabExpMouseMove,
          &TFormMain::ImgExitOffMouseMove}) {
      (f.*light)();
      WL_VERIFY_LAYOUT(f, windowlayouts::SetupMenu());
    }
  }

  void systemLanguagesOutsideTheTableLoadTheEnglishFile_data() {
    QTest::addColumn<QString>("system");
    QTest::newRow("Brazilian Portuguese") << "pt_BR";
    QTest::newRow("Swiss German") << "de_CH";
    QTest::newRow("Dutch") << "nl_NL";
  }
  void systemLanguagesOutsideTheTableLoadTheEnglishFile() {
    QFETCH(QString, system);
    // Gives the English file a caption unlike the built-in one, so the check below proves the file
    // was read. The same goes for the Portuguese and German files that must not be chosen.
    LanguageFile(QStringLiteral("eng"), "[FormMain]\r\nLabInst=Install from the English file\r\n");
    LanguageFile(QStringLiteral("ptg"), "[FormMain]\r\nLabInst=Instalar Lindral\r\n");
    // German is laid out from the CD, so de_CH could have matched on language alone; English is
    // still expected.
    LanguageFile(QStringLiteral("deu"));
    SystemLocale(system);
    TFormMain f;
    QCOMPARE(f.LabInst->text(), QStringLiteral("Install from the English file"));
    QCOMPARE(f.cbLang->currentText(), QStringLiteral("English"));
  }

  void choosingALanguageReloadsTheTextsAndPicksTheInstaller() {
    LanguageFile(QStringLiteral("eng"));
    LanguageFile(QStringLiteral("fra"));
    // German knows only two of the texts.
    LanguageFile(QStringLiteral("deu"),
                 "[FormMain]\r\nLabInst=Lindral installieren\r\n[Messages]\r\nMesg1=PDF?\r\n");
    SystemLocale(QStringLiteral("en_US"));
    TFormMain f;
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f, testsupport::kWaitMs));
    // Alt+L moves focus to the list, and each Down press then selects the next item in list order.
    QTest::keyClick(&f, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.cbLang));
    QTest::keyClick(f.cbLang, Qt::Key_Down);
    QCOMPARE(f.cbLang->currentText(), QStringLiteral("French"));
    QCOMPARE(f.LabUninst->text(), QStringLiteral("D\u00e9sinstaller Lindral"));
    QCOMPARE(f.Label1->text(), QStringLiteral("&Langue d'installation :"));
    QVERIFY(f.MsgPdfReader.startsWith(QStringLiteral("Le document est au format PDF.")));
    QVERIFY(f.MsgPdfReader.contains(QStringLiteral("lire.\r\nVoulez-vous")));
    WL_VERIFY_LAYOUT(f, windowlayouts::SetupMenu());

    // German holds only LabInst and Mesg1, so every other text keeps the value French gave it.
    QTest::keyClick(f.cbLang, Qt::Key_Down);
    QCOMPARE(f.cbLang->currentText(), QStringLiteral("German"));
    QCOMPARE(f.LabInst->text(), QStringLiteral("Lindral installieren"));
    // What German lacks stays as French left it.
    QCOMPARE(f.LabUninst->text(), QStringLiteral("D\u00e9sinstaller Lindral"));
    QCOMPARE(f.MsgPdfReader, QStringLiteral("PDF?"));
    QCOMPARE(f.MsgNotInstalled, QStringLiteral("Vous n'avez pas install\u00e9 Lindral."));

    // Starts the installer under the chosen language's folder through the fake shell, which only
    // records the program.
    f.LabInstClick();
    QCOMPARE(shell_.programs, QList<QStringList>{{TFormMain::ProgramFolder() +
                                                  QStringLiteral("Utility/German/Setup.exe")}});
  }

  // A file of 0.5 MB and one of 5 MB, their lines in the menu's section or among the messages:
  // each key read must not walk the section again.
  void aLargeFileIsReadAtOnce_data() {
    // The head comes before the filler lines. The rows put the wanted keys either in FormMain or
    // in Messages first, so both sections are read from a large file.
    QTest::addColumn<QByteArray>("head");
    QTest::newRow("menu section") << QByteArray(
        "[Messages]\r\nMesg1=PDF?\r\n[FormMain]\r\nLabInst=Lindral installieren\r\n");
    QTest::newRow("messages") << QByteArray(
        "[FormMain]\r\nLabInst=Lindral installieren\r\n[Messages]\r\nMesg1=PDF?\r\n");
  }
  void aLargeFileIsReadAtOnce() {
    QFETCH(QByteArray, head);
    // Builds a file of about the given size from the head followed by numbered Extra lines of 60
    // characters each.
    const auto filled = [&](qsizetype size) {
      return testsupport::Filled(head, "Extra%1=" + QByteArray(60, 'x') + "\r\n", {}, size);
    };
    // A small German file first, so the form's start loads German.
    LanguageFile(QStringLiteral("deu"), filled(testsupport::kSmallFileBytes));
    SystemLocale(QStringLiteral("de_DE"));
    TFormMain f;
    // GrowthOfReadTime rewrites the file at several sizes and times LoadLanguageById(0) on each.
    // How fast the read time grows with size must stay under kMaxGrowth.
    const double growth = testsupport::GrowthOfReadTime([&](qsizetype size) {
      LanguageFile(QStringLiteral("deu"), filled(size));
      return testsupport::TimedRead(size, [&] { f.LoadLanguageById(0); });
    });
    // After the last and largest reload, the texts still come from the head.
    QCOMPARE(f.LabInst->text(), QStringLiteral("Lindral installieren"));
    QCOMPARE(f.MsgPdfReader, QStringLiteral("PDF?"));
    QVERIFY2(growth < testsupport::kMaxGrowth, qPrintable(QString::number(growth)));
  }

  void japaneseSetsTheJapaneseCharacterSet() {
    LanguageFile(QStringLiteral("eng"));
    LanguageFile(QStringLiteral("jpn"),
                 "[FormMain]\r\nLabInst=Lindral "
                 "\x82\xf0\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5b\x83\x8b\r\n");
    SystemLocale(QStringLiteral("en_US"));
    TFormMain f;
    // Index 1 is Japanese, after English in the list. The change handler is called directly once
    // the index is set.
    f.cbLang->setCurrentIndex(1);
    f.cbLangChange();
    QCOMPARE(f.LabInst->text(),
             QStringLiteral("Lindral \u3092\u30a4\u30f3\u30b9\u30c8\u30fc\u30eb"));
    for (QLabel* label : f.findChildren<QLabel*>()) {
      if (label->text().isEmpty()) continue;  // the pictures
      QCOMPARE(Charset(label), 128);
    }
    // Back to English: each captioned label now carries 1, not the 0 the item labels keep at
    // start.
    f.cbLang->setCurrentIndex(0);
    f.cbLangChange();
    QCOMPARE(f.LabInst->text(), QStringLiteral("Install Lindral"));
    for (QLabel* label : f.findChildren<QLabel*>()) {
      if (label->text().isEmpty()) continue;
      QCOMPARE(Charset(label), 1);
    }
  }

  void onAJapaneseSystem_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("itemCharset");
    // A Japanese file alone gives no list, and the labels keep their design-time charsets.
    QTest::newRow("only the Japanese file: no list, no change") << QStringList{"jpn"} << 0;
    QTest::newRow("with the list") << QStringList{"eng", "jpn"} << 128;
  }
  void onAJapaneseSystem() {
    QFETCH(QStringList, files);
    QFETCH(int, itemCharset);
    for (const QString& ext : files)
      LanguageFile(ext, ext == u"jpn"
                            ? QByteArray("[FormMain]\r\nLabExp=CD-ROM \x82\xf0\x8c\xa9\x82\xe9\r\n")
                            : QByteArray("[FormMain]\r\n"));
    SystemLocale(QStringLiteral("ja_JP"));
    TFormMain f;
    // On ja_JP the Japanese texts load in both rows, with or without a list.
    QCOMPARE(f.LabExp->text(), QStringLiteral("CD-ROM \u3092\u898b\u308b"));
    QCOMPARE(Charset(f.LabInst), itemCharset);
    QCOMPARE(Charset(f.Label1), itemCharset == 0 ? 1 : 128);
  }

  void altLReachesTheListWhateverLetterItsLabelUnderlines() {
    LanguageFile(QStringLiteral("eng"));
    LanguageFile(QStringLiteral("deu"));
    SystemLocale(QStringLiteral("de_DE"));
    TFormMain f;
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f, testsupport::kWaitMs));
    // The German label underlines s, yet the list must still answer to Alt+L.
    QCOMPARE(f.Label1->text(), QStringLiteral("Installations&sprache:"));
    QTest::keyClick(&f, Qt::Key_S, Qt::AltModifier);
    QVERIFY(QApplication::focusWidget() != f.cbLang);
    QTest::keyClick(&f, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.cbLang));
    // The form also notes the list's focus in setup::LangComboFocused.
    QVERIFY(setup::LangComboFocused);
    WL_VERIFY_LAYOUT(f, windowlayouts::SetupMenu());
  }
};

WL_GUI_TEST_MAIN_AFTER(SetupMenuLanguagesTest, setup::UseScreenPixels)
#include "setup_menu_languages_test.moc"
