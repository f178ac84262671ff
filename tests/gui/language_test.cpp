// The start-up choice of language and the language dialog, on the program's whole set of windows
// with fake services and a registry store in a temporary folder. The language files are the
// fixtures of tests/fixtures/lang, copied into the program's folder (this test's own) or into an
// installation folder.

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMargins>
#include <QPushButton>
#include <QRawFont>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

#include <map>
#include <memory>
#include <optional>

#include "langfile/FormCaptions.h"
#include "langfile/IniFile.h"
#include "langfile/LngINISupp.h"
#include "platform/AnsiCodePage.h"
#include "platform/DesignFonts.h"
#include "platform/RegFileRegistry.h"
#include "platform/RegistryKey.h"
#include "tests/gui/WindowLayouts.h"
#include "tests/support/FormDriver.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/MainWindowFakes.h"
#include "tests/support/ReadTime.h"
#include "wireless/WirelessForms.h"
#include "wireless/main/Lang.h"
#include "wireless/main/Language.h"
#include "wireless/main/LanguageLayout.h"
#include "wireless/main/MessageTable.h"
#include "wireless/main/Passwd.h"
#include "wireless/main/Splash.h"
#include "wireless/main/aboutdlg.h"

namespace {

// Key of the installation, as Install writes it: AppPath names a folder that may hold language
// files, and Language names the language to start in.
const QString kInstallationKey = QStringLiteral("Software\\Zentrova\\Lindral");
// Key that the language dialog reads its choice from and writes it back to, with the same two
// value names.
const QString kLanguageKey = QStringLiteral("Software\\Korvane\\Brenwick");
// Both keys are written and read under this root of the file-backed registry.
constexpr auto HKLM = platform::RegistryRoot::HKEY_LOCAL_MACHINE;

// Empty when the file cannot be opened, so comparing against a missing file compares against an
// empty array.
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WL_LANGUAGE_FIXTURES names the fixture folder; the separating slash is added here.
QString Fixture(const QString& name) { return QStringLiteral(WL_LANGUAGE_FIXTURES "/") + name; }

// Joined by plain concatenation, so ProgramFolder() is expected to end with a separator.
QString InProgramFolder(const QString& name) { return ProgramFolder() + name; }

// QFile::copy does not overwrite, so any file at the target is removed first. Owner read and write
// are then set, so the copy can be grown even if the fixture is read-only. A test that needs a
// read-only file changes this afterwards.
bool CopyFixture(const QString& name, const QString& folder) {
  const QString target = QDir(folder).filePath(name);
  QFile::remove(target);
  return QFile::copy(Fixture(name), target) &&
         QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Looks the control up by name, among buttons first and then labels. When the window or control is
// missing it returns a marked string instead of crashing, so QCOMPARE shows what was not found.
QString Caption(const char* form, const char* control) {
  QWidget* window = FormNamed(form);
  if (window == nullptr) return QStringLiteral("<no window %1>").arg(QLatin1String(form));
  if (auto* button = window->findChild<QAbstractButton*>(QLatin1String(control)))
    return button->text();
  if (auto* label = window->findChild<QLabel*>(QLatin1String(control))) return label->text();
  return QStringLiteral("<no control %1>").arg(QLatin1String(control));
}

}  // namespace

// Every test starts from init's fresh registry, folders and fakes, with no Wireless.* file in the
// program folder. It copies the fixtures it needs, builds the windows with MakeForms, then drives
// the language choice.
class LanguageTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> store_;
  // The folder AppPath points at, a separate temporary folder for each test.
  std::unique_ptr<QTemporaryDir> install_;
  // Registry kept as files in store_'s folder, so each test starts with no keys at all.
  std::unique_ptr<platform::RegFileRegistry> registry_;
  // Fake services for the main window. everyWindowHoldsItsTranslation sets its adapter list.
  std::unique_ptr<MainWindowFakes> fakes_;
  // Installs a copy of the current services with the registry replaced. cleanup resets it before
  // registry_, which it points to.
  std::unique_ptr<platform::ScopedServices> services_;
  // All of the program's windows, built only after a test has put its files, keys and LANG in
  // place.
  std::unique_ptr<WirelessForms> forms_;

  // On failure, QVERIFY returns only from this helper; the failure is still recorded for the
  // running test.
  void WriteKey(const QString& key, const QString& name, const QString& value) {
    platform::RegistryKey reg(*registry_, HKLM);
    QVERIFY(reg.OpenKey(key, true));
    reg.WriteString(name, value);
  }

  // The installation's key names the folder and the language.
  void Install(const std::optional<QString>& language) {
    // AppPath always points at install_'s folder. Without a language only this value is written,
    // which is the "no value" case.
    WriteKey(kInstallationKey, QStringLiteral("AppPath"), install_->path());
    if (language) WriteKey(kInstallationKey, QStringLiteral("Language"), *language);
  }

  // aLargeFileIsReadAtOnce resets forms_ before calling this, so the old windows are destroyed
  // before new ones are made.
  void MakeForms() { forms_ = std::make_unique<WirelessForms>(); }

private slots:
  void init() {
    store_ = std::make_unique<QTemporaryDir>();
    install_ = std::make_unique<QTemporaryDir>();
    // The registry keeps its files in store_, which is replaced with every test.
    registry_ = std::make_unique<platform::RegFileRegistry>(store_->path());
    fakes_ = std::make_unique<MainWindowFakes>();
    // Starts from the current services and swaps in only the registry.
    platform::Services services = platform::services();
    services.registry = registry_.get();
    services_ = std::make_unique<platform::ScopedServices>(services);
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they are cleared and LANG alone gives
    // the system language. English is the default that a test may override.
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qputenv("LANG", "en_US.UTF-8");
    // Set once per run of the program; each test here is a run.
    FrenchLayout = false;
    ItalianLayout = false;
    // A language file left in the program folder would be found at start-up, so every Wireless.*
    // there is removed.
    for (const QString& name : QDir(ProgramFolder()).entryList({QStringLiteral("Wireless.*")}))
      QFile::remove(InProgramFolder(name));
  }

  void cleanup() {
    // Windows go first, then the services that point at the registry, then the fakes and the
    // registry. The program folder is emptied of Wireless.* again, so a failed test leaves nothing
    // behind.
    forms_.reset();
    services_.reset();
    fakes_.reset();
    registry_.reset();
    for (const QString& name : QDir(ProgramFolder()).entryList({QStringLiteral("Wireless.*")}))
      QFile::remove(InProgramFolder(name));
  }

  void englishInAnyCaseLoadsNothing() {
    QVERIFY(CopyFixture(QStringLiteral("Wireless.fra"), ProgramFolder()));
    // The language name is matched regardless of case. English loads no file even though a French
    // file and a French LANG are present.
    Install(QStringLiteral("eNgLiSh"));
    qputenv("LANG", "fr_FR.UTF-8");
    MakeForms();
    SelectStartupLanguage();
    QCOMPARE(Caption("FormMain", "bbtnSearch"), QStringLiteral("&Search Again"));
    // The French file is byte for byte the fixture: since nothing was loaded, no keys were added
    // to it.
    QCOMPARE(Contents(InProgramFolder(QStringLiteral("Wireless.fra"))),
             Contents(Fixture(QStringLiteral("Wireless.fra"))));
  }

  void theLanguageDecides_data() {
    QTest::addColumn<std::optional<QString>>("language");
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("search");
    // An installed language name wins over LANG, and the match ignores case, as "german" shows.
    QTest::newRow("named, whatever the system")
        << std::optional<QString>(QStringLiteral("german")) << true << QByteArray("fr_FR.UTF-8")
        << QStringLiteral("Erneut &suchen");
    // A name that is not in the language table falls back to LANG.
    QTest::newRow("outside the table: the system's")
        << std::optional<QString>(QStringLiteral("Portuguese")) << true << QByteArray("fr_FR.UTF-8")
        << QStringLiteral(u"&Rechercher à nouveau");
    // The key exists with AppPath but has no Language value.
    QTest::newRow("no value: the system's")
        << std::optional<QString>() << true << QByteArray("de_DE.UTF-8")
        << QStringLiteral("Erneut &suchen");
    // Install is not called, so neither AppPath nor Language exists.
    QTest::newRow("no key: the system's")
        << std::optional<QString>() << false << QByteArray("es_ES.UTF-8")
        << QStringLiteral("&Buscar de nuevo");
    // A LANG whose language is outside the table gives English, even with three files present.
    QTest::newRow("system outside the table: English")
        << std::optional<QString>() << true << QByteArray("es_ES@traditional")
        << QStringLiteral("&Search Again");
  }

  void theLanguageDecides() {
    QFETCH(std::optional<QString>, language);
    QFETCH(bool, withKey);
    QFETCH(QByteArray, lang);
    QFETCH(QString, search);
    // All three files are in the program folder in every row, so the caption alone tells which
    // language was chosen.
    for (const char* file : {"Wireless.fra", "Wireless.deu", "Wireless.esp"})
      QVERIFY(CopyFixture(QLatin1String(file), ProgramFolder()));
    // When withKey is false the installation key is left out entirely. Otherwise language may
    // still be empty.
    if (withKey) Install(language);
    qputenv("LANG", lang);
    MakeForms();
    SelectStartupLanguage();
    QCOMPARE(Caption("FormMain", "bbtnSearch"), search);
  }

  void theProgramFolderWinsOverAppPath() {
    QVERIFY(CopyFixture(QStringLiteral("Wireless.fra"), ProgramFolder()));
    // A French file under AppPath with a caption of its own. It must lose to the program folder's
    // file of the same name.
    QFile other(QDir(install_->path()).filePath(QStringLiteral("Wireless.fra")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("[FormMain]\r\nbbtnSearch=from AppPath\r\n");
    other.close();
    Install(QStringLiteral("French"));
    MakeForms();
    SelectStartupLanguage();
    QCOMPARE(Caption("FormMain", "bbtnSearch"), QStringLiteral(u"&Rechercher à nouveau"));
    // Messages come from the program folder's file too.
    QCOMPARE(Mesg1, QStringLiteral("Le mot de passe saisi est incorrect. Entrez le mot de passe "
                                   "correct."));
  }

  void anAppPathOfAtMost259CharactersIsUsed_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("search");
    QTest::newRow("259") << 259 << QStringLiteral(u"&Rechercher à nouveau");
    // A path of 260 characters makes AppPath count as missing, so English stays.
    QTest::newRow("260: as if missing") << 260 << QStringLiteral("&Search Again");
  }

  void anAppPathOfAtMost259CharactersIsUsed() {
    QFETCH(int, length);
    QFETCH(QString, search);
    // The folder is built to exactly the row's length. For example, an installation path of 40
    // characters plus its slash gives 41, so the 259 row adds 218 'f' characters.
    QString folder = install_->path() + QLatin1Char('/');
    folder += QString(length - static_cast<int>(folder.size()), QLatin1Char('f'));
    folder[folder.size() - 100] = QLatin1Char('/');  // no part of a path is that long
    // Replacing one character keeps the length, so the split folder still has the row's exact
    // size.
    QCOMPARE(folder.size(), length);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(CopyFixture(QStringLiteral("Wireless.fra"), folder));
    // Written directly rather than through Install, since AppPath here is the long folder and not
    // install_'s.
    WriteKey(kInstallationKey, QStringLiteral("AppPath"), folder);
    WriteKey(kInstallationKey, QStringLiteral("Language"), QStringLiteral("French"));
    MakeForms();
    SelectStartupLanguage();
    QCOMPARE(Caption("FormMain", "bbtnSearch"), search);
  }

  void aFileOnlyUnderAppPathChangesCaptionsNotMessages() {
    // The file exists only under AppPath; the program folder holds none.
    QVERIFY(CopyFixture(QStringLiteral("Wireless.fra"), install_->path()));
    Install(QStringLiteral("French"));
    MakeForms();
    SelectStartupLanguage();
    FormMain->ShowColumnCaptions();
    QCOMPARE(Caption("FormMain", "bbtnSearch"), QStringLiteral(u"&Rechercher à nouveau"));
    // Mesg1, the list header and the password dialog's text stay English: a file found only under
    // AppPath gave captions but no messages.
    QCOMPARE(Mesg1, QStringLiteral("The password you entered is not correct. Please enter the "
                                   "correct password."));
    QCOMPARE(FormMain->ListView1->headerItem()->text(0), QStringLiteral("Device"));
    QVERIFY(DlgPasswd->Label1->text().startsWith(QStringLiteral("Please enter your password.")));
  }

  void messagesTakeTheirTextsAndBreakLinesAtTheMarks() {
    QVERIFY(CopyFixture(QStringLiteral("Wireless.fra"), ProgramFolder()));
    Install(QStringLiteral("French"));
    // SelectStartupLanguage is not called here: showing the main window makes the choice.
    MakeForms();
    FormMain->show();
    // Waits until the adapter scans that showing the window started have ended.
    QTRY_COMPARE(FormMain->AdapterScanCount, 0);
    QCOMPARE(FormMain->ListView1->headerItem()->text(0), QStringLiteral(u"Périphérique"));
    QCOMPARE(FormMain->ListView1->headerItem()->text(3), QStringLiteral("Adresse MAC"));
    // The message's line marks become CR LF pairs, and two of them make the blank line between the
    // sentences.
    QCOMPARE(
        FormMain->LabelNotFound->text(),
        QStringLiteral(u"Aucun périphérique n'a été trouvé.\r\n\r\nVérifiez que votre "
                       u"connexion réseau fonctionne correctement, puis recherchez à nouveau."));
    // Only the start is compared, up to and including the first pair of line breaks.
    QVERIFY(
        DlgPasswd->Label1->text().startsWith(QStringLiteral("Entrez votre mot de passe.\r\n\r\n")));
    QCOMPARE(Mesg4, QStringLiteral(u"Votre ordinateur et le périphérique se trouvent sur des "
                                   u"sous-réseaux différents."));
    // An empty value keeps the English text; a key the file lacks does too.
    QCOMPARE(Mesg2, QStringLiteral("The WPA key should be entered as 8 to 63 ascii characters."));
    // Mesg3 is one of the keys the French fixture leaves out.
    QCOMPARE(Mesg3, QStringLiteral("Illegal input, please input value between 1~223."));
    FormMain->hide();
  }

  void anEmptyCaptionEmptiesTheControl() {
    QFile file(InProgramFolder(QStringLiteral("Wireless.deu")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written here instead of copied: an empty value for one button and an empty Caption1 in
    // [Messages].
    file.write("[FormMain]\r\nbbtnExit=\r\n[Messages]\r\nCaption1=\r\n");
    file.close();
    Install(QStringLiteral("German"));
    MakeForms();
    SelectStartupLanguage();
    // The empty caption empties the button.
    QCOMPARE(Caption("FormMain", "bbtnExit"), QString());
    // The empty Caption1 does not empty the first column caption, which stays Device.
    QCOMPARE(FormMain->ColumnCaption[0], QStringLiteral("Device"));
  }

  void aWritableFileGrowsToTheFullKeySet() {
    QVERIFY(CopyFixture(QStringLiteral("Wireless.ita"), ProgramFolder()));
    Install(QStringLiteral("Italian"));
    MakeForms();
    SelectStartupLanguage();
    // Reads the grown file back in this code page, so that each key can be looked up; Load must
    // succeed.
    langfile::IniFile file(1252);
    QVERIFY(file.Load(InProgramFolder(QStringLiteral("Wireless.ita"))));
    int keys = 0;
    // Every single-line caption of every application form must have a key in its form's section. A
    // failure names the form and the key.
    for (QWidget* form : langfile::ApplicationForms()) {
      for (const langfile::FormCaption& caption : langfile::CaptionsOf(*form)) {
        // Captions of several lines are never written, so they are skipped here.
        if (caption.Text.contains(QLatin1Char('\n'))) continue;
        QVERIFY2(file.Value(form->objectName(), caption.Key).has_value(),
                 qPrintable(form->objectName() + QLatin1Char('.') + caption.Key));
        ++keys;
      }
    }
    // Every window that takes part, down to the one nothing shows.
    QVERIFY(keys > 0);
    // Keys from windows across the program, including ones this test never shows, given as
    // form/key pairs.
    for (const char* key :
         {"FormLang/btnCancel", "dialog1/LabAppVer", "FormTcpip/Label55", "OKBottomDlg/OKBtn",
          "FormStaConfig/ButtonProperties", "FormWlanProp/Label26", "FormApStatus/LabelChannel"}) {
      const QStringList parts = QString::fromLatin1(key).split(QLatin1Char('/'));
      QVERIFY2(file.Value(parts[0], parts[1]).has_value(), key);
    }
    // The translations that were there stay.
    QCOMPARE(file.Value(QStringLiteral("FormMain"), QStringLiteral("bbtnExit")),
             QStringLiteral("&Annulla"));
    // Pictures are no captions.
    QVERIFY(!file.Value(QStringLiteral("FormMain"), QStringLiteral("ImageBlank")).has_value());
  }

  void aReadOnlyFileIsLeftAsItIs() {
    QVERIFY(CopyFixture(QStringLiteral("Wireless.ita"), ProgramFolder()));
    const QString path = InProgramFolder(QStringLiteral("Wireless.ita"));
    // Only the owner may read the file. It must stay byte for byte the fixture, while its Italian
    // caption is still applied.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    Install(QStringLiteral("Italian"));
    MakeForms();
    SelectStartupLanguage();
    QCOMPARE(Contents(path), Contents(Fixture(QStringLiteral("Wireless.ita"))));
    QCOMPARE(Caption("FormMain", "bbtnExit"), QStringLiteral("&Annulla"));
  }

  void japaneseTakesTheJapaneseFaceWithOrWithoutAFile_data() {
    QTest::addColumn<bool>("withFile");
    QTest::newRow("file") << true;
    QTest::newRow("no file") << false;
  }

  void japaneseTakesTheJapaneseFaceWithOrWithoutAFile() {
    QFETCH(bool, withFile);
    if (withFile) QVERIFY(CopyFixture(QStringLiteral("Wireless.jpn"), ProgramFolder()));
    // LANG alone picks Japanese: there is no installation key, and in the "no file" row there is
    // no language file either.
    qputenv("LANG", "ja_JP.UTF-8");
    MakeForms();
    SelectStartupLanguage();
    const QString japanese = platform::kJapaneseFontFamily;
    // Each of these windows takes the Japanese family as a whole.
    for (const char* form :
         {"FormMain", "FormLang", "FormStaStatus", "FormStaConfig", "FormWlanProp", "FormApStatus"})
      QCOMPARE(FormNamed(form)->font().family(), japanese);
    QCOMPARE(FormMain->LabelNotFound->font().family(), japanese);
    QCOMPARE(dialog1->Label1->font().family(), japanese);
    QCOMPARE(dialog1->LabAppVer->font().family(), japanese);
    // The About box itself, the password dialog and the rest keep the default face.
    QVERIFY(dialog1->font().family() != japanese);
    // Inside the About box only the labels checked above change face; its OK button keeps the
    // default.
    QVERIFY(dialog1->btnOK->font().family() != japanese);
    QVERIFY(DlgPasswd->font().family() != japanese);
    // Captions come from the file only when there is one, while the face changes either way.
    QCOMPARE(Caption("FormMain", "bbtnExit"),
             withFile ? QStringLiteral(u"キャンセル(&C)") : QStringLiteral("&Cancel"));

    // After SetLanguageCharset with "1", the main window and the language dialog leave the
    // Japanese face, while FormStaStatus keeps it.
    SetLanguageCharset(QStringLiteral("1"));
    QVERIFY(FormMain->font().family() != japanese);
    QVERIFY(FormLang->font().family() != japanese);
    QCOMPARE(FormNamed("FormStaStatus")->font().family(), japanese);
  }

  // Simplified Chinese captions are drawn whole, in the stand-in and, for the characters it
  // lacks, the Chinese face: never in the Japanese or Korean forms of the characters they share.
  // (The Korean face is checked by the setup menu's tests: a process keeps the fallback faces it
  // first drew a face with, so no other language of this kind runs before this.)
  void chineseCaptionsTakeTheChineseFace() {
    const QString file = QStringLiteral("Wireless.chs");
    const QByteArray locale("zh_CN.UTF-8");
    // The faces by the names they give themselves in the user's language.
    const QString face =
        QRawFont::fromFont(QFont(platform::kSimplifiedChineseFontFamily)).familyName();
    const QString standIn = QRawFont::fromFont(QFont(platform::kDesignFontFamily)).familyName();
    // Only the program folder's file and the locale decide the language; no installation key is
    // written.
    QVERIFY(CopyFixture(file, ProgramFolder()));
    qputenv("LANG", locale);
    MakeForms();
    SelectStartupLanguage();
    int seen = 0;
    // Walks every label of every application form.
    for (QWidget* form : langfile::ApplicationForms()) {
      for (auto* label : form->findChildren<QLabel*>()) {
        const QString text = label->text();
        // Labels with no code unit above 0x2000 are left out; only the rest are checked and
        // counted.
        if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x2000; }))
          continue;
        ++seen;
        // FacesDrawing reports each face the text is drawn in and whether any glyph was missing.
        const testsupport::FacesUsed used = testsupport::FacesDrawing(text, label->font());
        for (const QString& drawnIn : used.names)
          QVERIFY2(drawnIn == standIn || drawnIn == face,
                   qPrintable(form->objectName() + u'/' + label->objectName() + u' ' + text +
                              QStringLiteral(" drawn in ") + drawnIn + u' ' +
                              label->font().families().join(u',')));
        // A missing glyph fails even when every face drawn is one of the two allowed.
        QVERIFY2(!used.missingGlyph,
                 qPrintable(label->objectName() + QStringLiteral(" has a missing glyph")));
      }
    }
    // More than ten labels must have been checked, so the loop cannot pass by finding nothing to
    // check.
    QVERIFY(seen > 10);
  }

  // The widest address a device can report fits the address column in every face the list is
  // drawn in; the columns still share the list's designed width.
  void macColumnHoldsTheWidestAddressInEveryFace_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("locale");
    // No file, so the English captions are drawn in the default face.
    QTest::newRow("English") << QString() << QByteArray("en_US.UTF-8");
    QTest::newRow("Japanese") << QStringLiteral("Wireless.jpn") << QByteArray("ja_JP.UTF-8");
    QTest::newRow("Korean") << QStringLiteral("Wireless.kor") << QByteArray("ko_KR.UTF-8");
    QTest::newRow("Simplified Chinese")
        << QStringLiteral("Wireless.chs") << QByteArray("zh_CN.UTF-8");
  }

  void macColumnHoldsTheWidestAddressInEveryFace() {
    QFETCH(QString, file);
    QFETCH(QByteArray, locale);
    if (!file.isEmpty()) QVERIFY(CopyFixture(file, ProgramFolder()));
    qputenv("LANG", locale);
    MakeForms();
    SelectStartupLanguage();
    // The column captions are shown before any width is read.
    FormMain->ShowColumnCaptions();
    QTreeWidget& list = *FormMain->ListView1;
    // Besides one mixed address, each hexadecimal digit gives an address made only of that digit,
    // such as 00:00:00:00:00:00 or FF:FF:FF:FF:FF:FF. The widest digit in each face is therefore
    // tried.
    QStringList addresses{QStringLiteral("DD:CC:DD:CC:DD:CC")};
    for (const QChar digit : QStringLiteral("0123456789ABCDEF"))
      addresses << QStringList(6, QString(2, digit)).join(QLatin1Char(':'));
    for (const QString& address : addresses) {
      // Each address gets its own row, with typical values in the other columns; the address is
      // column 3.
      auto* row = new QTreeWidgetItem(
          &list, {QStringLiteral("QV71g"), QStringLiteral("Office"), QStringLiteral("10.77.0.2"),
                  address, QStringLiteral("Access Point")});
      // The width the cell's content needs must not exceed the column's width; the numbers are
      // printed on failure.
      const int needs =
          testsupport::CellWidthNeeded(list, list.model()->index(list.indexOfTopLevelItem(row), 3));
      QVERIFY2(needs <= list.columnWidth(3), qPrintable(QStringLiteral("%1 needs %2, has %3")
                                                            .arg(address)
                                                            .arg(needs)
                                                            .arg(list.columnWidth(3))));
    }
    // Adds up the widths of all the columns.
    int total = 0;
    for (int column = 0; column < list.columnCount(); ++column) total += list.columnWidth(column);
    // Whatever the face, the columns still total 376.
    QCOMPARE(total, 376);
  }

  void theDialogListsTheFilesThereAndLoadsTheChoice() {
    // Both files are created empty. The German one is then replaced with the fixture, while the
    // English one stays empty.
    for (const char* file : {"Wireless.eng", "Wireless.deu"}) {
      QFile english(InProgramFolder(QLatin1String(file)));
      QVERIFY(english.open(QIODevice::WriteOnly));
    }
    QVERIFY(CopyFixture(QStringLiteral("Wireless.deu"), ProgramFolder()));
    // French exists only under the AppPath of the language key.
    QVERIFY(CopyFixture(QStringLiteral("Wireless.fra"), install_->path()));
    WriteKey(kLanguageKey, QStringLiteral("AppPath"), install_->path());
    // The stored name is in upper case and still selects French in the list.
    WriteKey(kLanguageKey, QStringLiteral("Language"), QStringLiteral("FRENCH"));
    MakeForms();
    QCOMPARE(testsupport::Items(FormLang->cbLang), (QStringList{"English", "French", "German"}));
    QCOMPARE(FormLang->cbLang->currentText(), QStringLiteral("French"));

    // Recorded before the choice, so the check below shows that loading through the dialog changes
    // no layout.
    const QRect configure = FormMain->bbtnConfig->geometry();
    // Index 2 is German in the list above. btnOKClick stores the choice and loads that language at
    // once.
    FormLang->cbLang->setCurrentIndex(2);
    FormLang->btnOKClick();
    platform::RegistryKey reg(*registry_, HKLM);
    QVERIFY(reg.OpenKeyReadOnly(kLanguageKey));
    // The name is written back in its listed spelling, not in the upper case it was read in.
    QCOMPARE(reg.ReadString(QStringLiteral("Language")), QStringLiteral("German"));
    QCOMPARE(Caption("FormMain", "bbtnSearch"), QStringLiteral("Erneut &suchen"));
    // The column captions follow the new language too.
    QCOMPARE(FormMain->ListView1->headerItem()->text(0), QStringLiteral(u"Gerät"));
    // The dialog's choice moves nothing.
    QCOMPARE(FormMain->bbtnConfig->geometry(), configure);
  }

  void frenchWidensTheButtonRowsAndSetsItsFlag() {
    QVERIFY(CopyFixture(QStringLiteral("Wireless.fra"), ProgramFolder()));
    qputenv("LANG", "fr_FR.UTF-8");
    MakeForms();
    // Taken after the windows are built and before the language is chosen, so the difference comes
    // only from loading French.
    const QRect configure = FormMain->bbtnConfig->geometry();
    SelectStartupLanguage();
    // The button grows by 36 and moves left by 18, keeping its centre. For example, x 200 with
    // width 80 becomes x 182 with width 116.
    QCOMPARE(FormMain->bbtnConfig->geometry(),
             QRect(configure.x() - 18, configure.y(), configure.width() + 36, configure.height()));
    // Only the French flag is set; init cleared both.
    QVERIFY(FrenchLayout);
    QVERIFY(!ItalianLayout);
  }

  void germanWrapsTheInstructionsAndLowersTheLists() {
    QVERIFY(CopyFixture(QStringLiteral("Wireless.deu"), ProgramFolder()));
    qputenv("LANG", "de_DE.UTF-8");
    MakeForms();
    // The geometry and horizontal alignment of the affected controls are taken before the German
    // file is loaded.
    QWidget* config = FormNamed("FormStaConfig");
    std::map<QString, QRect> before;
    for (const char* name : {"Label1", "Label2", "ListViewAvailNet", "ButtonConfig",
                             "ButtonRefresh", "ListViewPreferNet"})
      before[QLatin1String(name)] = config->findChild<QWidget*>(QLatin1String(name))->geometry();
    std::map<QString, Qt::Alignment> sides;
    for (const char* name : {"Label1", "Label2"})
      sides[QLatin1String(name)] =
          config->findChild<QLabel*>(QLatin1String(name))->alignment() & Qt::AlignHorizontal_Mask;
    SelectStartupLanguage();
    // Label2's lines must end 8 short of this button's left edge.
    const QWidget* add = config->findChild<QWidget*>(QStringLiteral("ButtonAdd"));
    for (const char* name : {"Label1", "Label2"}) {
      auto* label = config->findChild<QLabel*>(QLatin1String(name));
      const QRect was = before[QLatin1String(name)];
      // The upper one reaches down over the lowered list and buttons' old place; the lower one
      // beside the buttons that stay, so its lines end short of them and take both lines.
      const int width = label == config->findChild<QLabel*>(QStringLiteral("Label2"))
                            ? add->x() - 8 - was.x()
                            : was.width();
      // Both labels keep their top left corner and double their height. For example, Label2 at x
      // 12 with ButtonAdd at x 300 becomes 280 wide.
      QCOMPARE(label->geometry(), QRect(was.topLeft(), QSize(width, was.height() * 2)));
      QVERIFY(label->wordWrap());
      // The doubled height is enough for the wrapped text at the label's width.
      QVERIFY(label->heightForWidth(label->width()) <= label->height());
      // Wrapping keeps a caption on its side.
      QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, sides[QLatin1String(name)]);
    }
    // The lists and the buttons beside them move down by 8, with no other change.
    for (const char* name :
         {"ListViewAvailNet", "ButtonConfig", "ButtonRefresh", "ListViewPreferNet"})
      QCOMPARE(config->findChild<QWidget*>(QLatin1String(name))->geometry(),
               before[QLatin1String(name)].translated(0, 8));
    // German sets neither layout flag.
    QVERIFY(!FrenchLayout);
    QVERIFY(!ItalianLayout);
  }

  // One change per row, against the place the control had once the file's captions were taken.
  void eachLanguageMakesItsAdjustments_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QMargins>("change");  // left, top, width, height
    QTest::addColumn<bool>("wraps");       // and doubles its height
    // Maps each language constant to its fixture. files.at throws for any language missing here,
    // so every row must use one of these.
    const std::map<int, const char*> files{
        {platform::kLanguageGerman, "Wireless.deu"},  {platform::kLanguageFrench, "Wireless.fra"},
        {platform::kLanguageItalian, "Wireless.ita"}, {platform::kLanguageRussian, "Wireless.rus"},
        {platform::kLanguageKorean, "Wireless.kor"},  {platform::kLanguageSpanish, "Wireless.esp"}};
    // Adds one row; wraps defaults to false. The test applies change's fields as left, top, width
    // and height.
    const auto row = [&files](const char* name, int language, const char* form, const char* control,
                              QMargins change, bool wraps = false) {
      QTest::newRow(name) << QString::fromLatin1(files.at(language)) << language
                          << QString::fromLatin1(form) << QString::fromLatin1(control) << change
                          << wraps;
    };
    // Configure grows by 10 and moves left by 5, keeping its centre.
    row("German main Configure", platform::kLanguageGerman, "FormMain", "bbtnConfig",
        {-5, 0, 10, 0});
    row("German adapter Finish", platform::kLanguageGerman, "FormStaConfig", "ButtonFinish",
        {5, 0, 10, 0});
    row("German WEP caption", platform::kLanguageGerman, "FormWlanProp", "LabWEPLink",
        {0, 0, 35, 0});
    row("French status Configure", platform::kLanguageFrench, "FormStaStatus", "ButtonConfig",
        {-18, 0, 36, 0});
    row("French passphrase", platform::kLanguageFrench, "FormWlanProp", "Label27", {-3, 0, 10, 0});
    row("Italian main Search", platform::kLanguageItalian, "FormMain", "bbtnSearch", {0, 0, 46, 0});
    row("Italian fixed address", platform::kLanguageItalian, "FormWlanProp", "RadioFixedIp",
        {0, 0, 20, 0});
    row("Italian status caption", platform::kLanguageItalian, "FormStaStatus", "Label4",
        {-10, 0, 0, 0});
    row("Russian properties Finish", platform::kLanguageRussian, "FormWlanProp", "ButtonFinish",
        {8, 0, 26, 0});
    // The password box moves right by 20 and loses 20 of width, so its right edge stays.
    row("Russian password box", platform::kLanguageRussian, "DlgPasswd", "MaskEditPassword",
        {20, 0, -20, 0});
    row("Russian ad hoc", platform::kLanguageRussian, "FormWlanProp", "RadioButtonAdHoc",
        {15, 0, 0, 0});
    // Wrapping rows have no other change: the label returns to its drawn x and width, and its
    // height doubles.
    row("Russian association caption", platform::kLanguageRussian, "FormStaStatus", "Label1",
        {0, 0, 0, 0}, true);
    row("Russian encryption caption", platform::kLanguageRussian, "FormApStatus", "Label6",
        {0, 0, 0, 0}, true);
    // Grows by 44 and moves left by 22, keeping its centre.
    row("Korean status Configure", platform::kLanguageKorean, "FormApStatus", "ButtonConfig",
        {-22, 0, 44, 0});
    row("Korean Refresh", platform::kLanguageKorean, "FormStaConfig", "ButtonRefresh",
        {-10, 0, 22, 0});
    // The three buttons beside the preferred networks stay in one column with their list.
    row("Korean Remove", platform::kLanguageKorean, "FormStaConfig", "ButtonRemove", {-8, 0, 0, 0});
    row("Korean Properties", platform::kLanguageKorean, "FormStaConfig", "ButtonProperties",
        {-8, 0, 0, 0});
    // Moved 17 to the left, it stops inside its group's frame instead of being drawn over it.
    row("Korean available networks caption", platform::kLanguageKorean, "FormStaConfig", "Label1",
        {-11, 0, 17, 0});
    // Moves left by 25 with no change of width.
    row("Spanish network type caption", platform::kLanguageSpanish, "FormStaStatus", "Label8",
        {-25, 0, 0, 0});
    row("Spanish MAC cloning", platform::kLanguageSpanish, "FormWlanProp", "Label3", {0, 0, 20, 0});
  }

  void eachLanguageMakesItsAdjustments() {
    QFETCH(QString, file);
    QFETCH(int, language);
    QFETCH(QString, form);
    QFETCH(QString, control);
    QFETCH(QMargins, change);
    QFETCH(bool, wraps);
    // Only the row's file is copied. The windows are built, but no start-up choice is made, so
    // loading and adjusting are driven step by step.
    QVERIFY(CopyFixture(file, ProgramFolder()));
    MakeForms();
    // The window is found by name and the control within it; the control must exist.
    QWidget* widget = FormNamed(qPrintable(form))->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    // The place as built, before any caption is taken.
    const QRect drawn = widget->geometry();
    // Loading may itself resize controls to their captions, so the expected change is measured
    // from after this step.
    LoadLanguageFile(InProgramFolder(file));
    // A caption that wraps goes back to where it was drawn, whatever its caption fitted it to,
    // so that its lines wrap there.
    const QRect was =
        wraps ? QRect(drawn.x(), widget->y(), drawn.width(), widget->height()) : widget->geometry();
    // Labels also have their wrapping and alignment checked; other controls only their geometry.
    auto* label = qobject_cast<QLabel*>(widget);
    const Qt::Alignment side =
        label != nullptr ? label->alignment() & Qt::AlignHorizontal_Mask : Qt::Alignment();
    // Applies only the adjustments of the row's language.
    AdjustLayoutForLanguage(language);
    // A wrapping label doubles the height it had after loading. Any other control changes its
    // height by change.bottom().
    const int height = wraps ? was.height() * 2 : was.height() + change.bottom();
    // For example, German Configure at x 100 with width 80 after loading must end at x 95 with
    // width 90, keeping its y and height.
    QCOMPARE(widget->geometry(), QRect(was.x() + change.left(), was.y() + change.top(),
                                       was.width() + change.right(), height));
    if (label != nullptr) {
      // Only wrapping rows may turn on word wrap.
      QCOMPARE(label->wordWrap(), wraps);
      // Wrapping keeps a caption on its side.
      QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, side);
    }
  }

  // A label takes the room its translated caption needs, on the side it is aligned to; a label of
  // a fixed size keeps it.
  void translatedLabelsShowWhole_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<bool>("atParentSide");
    // Each row is named by file, form and control; fixed and atParentSide default to false.
    const auto row = [](const char* file, const char* form, const char* control,
                        const char16_t* caption, bool fixed = false, bool atParentSide = false) {
      QTest::addRow("%s %s.%s", file, form, control)
          << QString::fromLatin1(file) << QString::fromLatin1(form) << QString::fromLatin1(control)
          << QString::fromUtf16(caption) << fixed << atParentSide;
    };
    row("Wireless.fra", "DlgPasswd", "Label2", u"Utilisateur :");
    row("Wireless.deu", "DlgPasswd", "Label2", u"Benutzer:");
    row("Wireless.rus", "DlgPasswd", "Label2", u"Пользователь:");
    row("Wireless.fra", "dialog1", "Label1", u"Wavelorn FR");
    row("Wireless.fra", "dialog1", "Label2", u"Copyright (C) Zentrova. Tous droits réservés.",
        true);
    row("Wireless.deu", "FormWlanProp", "Label7", u"&Netzwerkschlüssel :");
    row("Wireless.rus", "FormApStatus", "Label3", u"MAC-адрес :");
    row("Wireless.esp", "FormStaStatus", "Label3", u"Dirección MAC :");
    row("Wireless.fra", "FormTcpip", "Label16", u"Ordre de recherche des serveurs &DNS :");
    // Too long to keep its right edge: its page's side stops it, and it grows to the right.
    row("Wireless.rus", "FormWlanProp", "Label1", u"&Проверка подлинности :", false, true);
  }

  void translatedLabelsShowWhole() {
    QFETCH(QString, file);
    QFETCH(QString, form);
    QFETCH(QString, control);
    QFETCH(QString, caption);
    QFETCH(bool, fixed);
    QFETCH(bool, atParentSide);
    // The caption alone, in its language's code page.
    langfile::IniFile translation(
        file.endsWith(QLatin1String(".rus"))
            ? platform::AnsiCodePage::OfLanguage(platform::kLanguageRussian)
            : platform::AnsiCodePage::kSystemCodePage);
    // Only this control's key is written, so every other control keeps its built-in caption.
    translation.SetValue(form, control, caption);
    // Saved under the row's file name in the program folder, which LoadLanguageFile reads below.
    QVERIFY(translation.Save(InProgramFolder(file)));
    MakeForms();
    auto* label = FormNamed(qPrintable(form))->findChild<QLabel*>(control);
    QVERIFY(label != nullptr);
    // The geometry as designed, before loading.
    const QRect was = label->geometry();
    // Loaded directly, with no layout adjustments for the language.
    LoadLanguageFile(InProgramFolder(file));
    // The text read back must equal the text saved, through the code page.
    QCOMPARE(label->text(), caption);
    if (fixed) {
      QCOMPARE(label->geometry(), was);
      return;
    }
    // Wide enough for the size the caption asks for; both numbers are printed on failure.
    QVERIFY2(
        label->width() >= label->sizeHint().width(),
        qPrintable(QStringLiteral("%1 < %2").arg(label->width()).arg(label->sizeHint().width())));
    if (atParentSide) {
      // The label is stopped at the parent's left side and grows to the right, past its old right
      // edge.
      QCOMPARE(label->x(), 0);
      QVERIFY(label->geometry().right() > was.right());
    } else if (label->alignment() & Qt::AlignRight) {
      // A right-aligned label keeps its right edge and grows to the left.
      QCOMPARE(label->geometry().right(), was.right());
    } else {
      // Any other label keeps its left edge and grows to the right.
      QCOMPARE(label->x(), was.x());
    }
    // No row moves a label up or down.
    QCOMPARE(label->y(), was.y());
  }

  // Captions the design gives no size for show whole in the room their window leaves: a check box
  // or radio button takes its caption's width, a button too narrow for its caption grows, the
  // device column keeps its width.
  void captionsTheDesignLeavesRoomForShowWhole_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("control");
    const auto row = [](const char* file, const char* locale, const char* form,
                        const char* control) {
      // The row name leaves out the locale; the locale makes the file's language the start-up
      // choice.
      QTest::addRow("%s %s.%s", file, form, control)
          << QString::fromLatin1(file) << QByteArray(locale) << QString::fromLatin1(form)
          << QString::fromLatin1(control);
    };
    row("Wireless.fra", "fr_FR.UTF-8", "DlgPasswd", "CheckBoxRememberPassword");
    row("Wireless.jpn", "ja_JP.UTF-8", "DlgPasswd", "bbtnCancel");
    row("Wireless.jpn", "ja_JP.UTF-8", "FormWlanProp", "RadioButtonInfra");
    row("Wireless.jpn", "ja_JP.UTF-8", "FormStaConfig", "ButtonRefresh");
    row("Wireless.esp", "es_ES.UTF-8", "FormWlanProp", "ButtonSearch");
    row("Wireless.fra", "fr_FR.UTF-8", "FormMain", "ListView1");
  }

  void captionsTheDesignLeavesRoomForShowWhole() {
    QFETCH(QString, file);
    QFETCH(QByteArray, locale);
    QFETCH(QString, form);
    QFETCH(QString, control);
    // The fixture is copied into the program folder, where start-up looks.
    QVERIFY(CopyFixture(file, ProgramFolder()));
    qputenv("LANG", locale);
    MakeForms();
    SelectStartupLanguage();
    // The column captions and the search result list are shown, so ListView1 is visible in the
    // main window.
    FormMain->ShowColumnCaptions();
    FormMain->ShowSearchResult(true);
    QWidget* window = FormNamed(qPrintable(form));
    // Shown in the mode that shows the control.
    FormMain->ApConfigMode = control == QLatin1String("ButtonSearch");
    // Showing the window and handling pending events lays it out before it is checked.
    window->show();
    QApplication::processEvents();
    QWidget* widget = window->findChild<QWidget*>(control);
    // A control hidden in its window would pass the check below unseen, so it must be visible.
    QVERIFY(widget != nullptr && widget->isVisibleTo(window));
    QStringList faults;
    // Every window is checked against the main window's design. Only faults naming this control
    // are kept, whether the name follows a slash in a path or starts the fault.
    for (const QString& fault : testsupport::LayoutFaults(*window, windowlayouts::Main()))
      if (fault.contains(u'/' + control + u' ') || fault.startsWith(control + u' '))
        faults << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    window->hide();
  }

  // The captions of a status window stand in one column, each on its value's line: a language's
  // moves and its face move none of them off it.
  void statusCaptionsLineUpWithTheirValues_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("form");
    // No file: the English captions in the default face.
    QTest::newRow("English") << QString() << QByteArray("en_US.UTF-8") << "FormStaStatus";
    QTest::newRow("Spanish") << "Wireless.esp" << QByteArray("es_ES.UTF-8") << "FormStaStatus";
    QTest::newRow("Italian") << "Wireless.ita" << QByteArray("it_IT.UTF-8") << "FormStaStatus";
    QTest::newRow("Russian") << "Wireless.rus" << QByteArray("ru_RU.UTF-8") << "FormStaStatus";
    QTest::newRow("Japanese adapter")
        << "Wireless.jpn" << QByteArray("ja_JP.UTF-8") << "FormStaStatus";
    // The same file checked in the access point's status window, which has one row fewer.
    QTest::newRow("Japanese access point")
        << "Wireless.jpn" << QByteArray("ja_JP.UTF-8") << "FormApStatus";
  }

  void statusCaptionsLineUpWithTheirValues() {
    QFETCH(QString, file);
    QFETCH(QByteArray, locale);
    QFETCH(QString, form);
    if (!file.isEmpty()) QVERIFY(CopyFixture(file, ProgramFolder()));
    qputenv("LANG", locale);
    MakeForms();
    SelectStartupLanguage();
    // The window is shown and events are handled, so positions and fonts are final.
    QWidget* window = FormNamed(qPrintable(form));
    window->show();
    QApplication::processEvents();
    // Where the first line of a label's text stands.
    const auto baseline = [](const QLabel& label) {
      // Metrics of the label's own font, which a language may have changed.
      const QFontMetrics metrics(label.font());
      // The room left over in the contents once one line of the font is placed.
      const int free = label.contentsRect().height() - metrics.height();
      // A vertically centred label has half the free room above its line; any other alignment is
      // treated as text at the top.
      const int top = (label.alignment() & Qt::AlignVCenter) ? free / 2 : 0;
      // For example, y 40, contents top 1, free room 6 with centring, and ascent 11 give 40 + 1 +
      // 3 + 11 = 55.
      return label.y() + label.contentsRect().top() + top + metrics.ascent();
    };
    // Captions and values are paired by index with the list that follows.
    const QStringList captions =
        form == QLatin1String("FormStaStatus")
            ? QStringList{"Label1", "Label8", "Label2", "Label6", "Label3", "Label4"}
            : QStringList{"Label2", "Label1", "Label6", "Label3", "Label4"};
    const QStringList values =
        form == QLatin1String("FormStaStatus")
            ? QStringList{"LabelAssocState", "LabelOperMode", "LabelSsid",
                          "LabelWep",        "LabelMacAdd",   "LabelIpAdd"}
            : QStringList{"LabelSsid", "LabelChannel", "LabelWep", "LabelMacAdd", "LabelIpAdd"};
    // The first caption's right edge is the column edge that every caption must share.
    const int right = window->findChild<QLabel*>(captions[0])->geometry().right();
    for (qsizetype i = 0; i < captions.size(); ++i) {
      const QLabel* caption = window->findChild<QLabel*>(captions[i]);
      const QLabel* value = window->findChild<QLabel*>(values[i]);
      // Each caption ends exactly at the shared column edge.
      QCOMPARE(caption->geometry().right(), right);
      // Each value begins to the right of that column.
      QVERIFY(right < value->x());
      // Caption and value stand on the same baseline.
      QCOMPARE(baseline(*caption), baseline(*value));
    }
    window->hide();
  }

  void noKoreanFileMovesNothing() {
    qputenv("LANG", "ko_KR.UTF-8");
    MakeForms();
    // Keys each named control by window and name, skipping unnamed controls and Qt's internal
    // children, whose names start with qt_.
    const auto places = [] {
      std::map<QString, QRect> place;
      for (QWidget* form : langfile::ApplicationForms())
        for (QWidget* control : form->findChildren<QWidget*>())
          if (!control->objectName().isEmpty() && !control->objectName().startsWith("qt_"))
            place[form->objectName() + QLatin1Char('.') + control->objectName()] =
                control->geometry();
      return place;
    };
    // Taken with the Korean locale set, before the start-up choice.
    const std::map<QString, QRect> before = places();
    // More than a hundred controls, so the comparison covers the windows as a whole.
    QVERIFY(before.size() > 100);
    SelectStartupLanguage();
    // Without a Korean file, the Korean locale moves nothing.
    QVERIFY(places() == before);
  }

  // Every window in each fixture language, after its adjustments: an overlap or a control
  // outside its parent fails; a caption wider than its control is listed, for the translators.
  void everyWindowHoldsItsTranslation_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("locale");
    QTest::newRow("French") << QStringLiteral("Wireless.fra") << QByteArray("fr_FR.UTF-8");
    QTest::newRow("German") << QStringLiteral("Wireless.deu") << QByteArray("de_DE.UTF-8");
    QTest::newRow("Italian") << QStringLiteral("Wireless.ita") << QByteArray("it_IT.UTF-8");
    QTest::newRow("Russian") << QStringLiteral("Wireless.rus") << QByteArray("ru_RU.UTF-8");
    QTest::newRow("Korean") << QStringLiteral("Wireless.kor") << QByteArray("ko_KR.UTF-8");
    QTest::newRow("Spanish") << QStringLiteral("Wireless.esp") << QByteArray("es_ES.UTF-8");
    QTest::newRow("Japanese") << QStringLiteral("Wireless.jpn") << QByteArray("ja_JP.UTF-8");
    QTest::newRow("Simplified Chinese")
        << QStringLiteral("Wireless.chs") << QByteArray("zh_CN.UTF-8");
  }

  void everyWindowHoldsItsTranslation() {
    QFETCH(QString, file);
    QFETCH(QByteArray, locale);
    QVERIFY(CopyFixture(file, ProgramFolder()));
    qputenv("LANG", locale);
    // One fake adapter, with one address and mask.
    fakes_->adapters.Set({{"eth0", false, {{"10.77.0.1", "255.255.255.0"}}}});
    MakeForms();
    // The first showing chooses the language; the search it starts finds nothing.
    FormMain->show();
    // Waits until the scans that showing the window started have ended.
    QTRY_COMPARE(FormMain->AdapterScanCount, 0);
    // Runs the discovery timer's handler by hand rather than waiting for the timer.
    FormMain->TimerDiscoveryTimer();
    FormSplash->hide();
    QCOMPARE(FormMain->bbtnExit->text(), Caption("FormMain", "bbtnExit"));

    QStringList faults;
    QStringList cut;
    // Checks one window in one state. A window with tabs is checked on each of its pages, a window
    // without them once. Faults containing " cuts " are only collected for the log; any other
    // fault fails the test. The main window is left shown so its second state can follow.
    const auto check = [&](QWidget* window, const QString& state,
                           const testsupport::LayoutDesign& design) {
      window->show();
      QApplication::processEvents();
      // Only the first tab widget found in the window is paged through.
      auto* pages = window->findChild<QTabWidget*>();
      for (int i = 0; i < (pages != nullptr ? pages->count() : 1); ++i) {
        if (pages != nullptr) pages->setCurrentIndex(i);
        QApplication::processEvents();
        for (const QString& fault : testsupport::LayoutFaults(*window, design)) {
          const QString line = window->objectName() + state + QStringLiteral(": ") + fault;
          (fault.contains(QStringLiteral(" cuts ")) ? cut : faults) << line;
        }
      }
      if (window != FormMain) window->hide();
    };
    // The main window is checked in its not-found state, then with the search result list shown.
    check(FormMain, QStringLiteral(" (not found)"), windowlayouts::Main());
    FormMain->ShowSearchResult(true);
    check(FormMain, QStringLiteral(" (list)"), windowlayouts::Main());
    // Hidden here, because the check leaves the main window shown.
    FormMain->hide();
    check(dialog1, QString(), windowlayouts::About());
    // An empty design for windows that have none of their own.
    check(FormLang, QString(), {});
    check(FormNamed("FormStaConfig"), QString(), {});
    check(FormNamed("FormWlanProp"), QString(), windowlayouts::WlanProp());
    check(FormNamed("FormStaStatus"), QString(), windowlayouts::Status());
    check(FormNamed("FormApStatus"), QString(), windowlayouts::Status());
    check(FormNamed("FormTcpip"), QString(), windowlayouts::Tcpip());
    check(FormNamed("OKBottomDlg"), QString(), {});
    check(DlgPasswd, QString(), {});
    // The same cut caption may be reported on several pages, so duplicates are dropped before
    // logging.
    cut.removeDuplicates();
    for (const QString& line : cut) qInfo().noquote() << "wider than its control:" << line;
    // Any overlap or control outside its parent fails the test, and the faults are printed.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  }

  // A file of 0.5 MB and one of 5 MB in each shape a translation might take; each key read must
  // not walk the section again.
  void aLargeFileIsReadAtOnce_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("tail");
    // Sixty x characters, used as each extra line's value.
    const QByteArray filler(60, 'x');
    // Many extra keys in [Messages] after the one caption.
    QTest::newRow("messages") << QByteArray("[FormMain]\r\nbbtnExit=&Abbrechen\r\n[Messages]\r\n")
                              << "Extra%1=" + filler + "\r\n"
                              << QByteArray();
    // The extra keys go into [FormMain] itself, with [Messages] at the end.
    QTest::newRow("one form") << QByteArray("[FormMain]\r\nbbtnExit=&Abbrechen\r\n")
                              << "Extra%1=" + filler + "\r\n"
                              << QByteArray("[Messages]\r\n");
    // Each extra line starts a section of its own.
    QTest::newRow("many sections") << QByteArray("[FormMain]\r\nbbtnExit=&Abbrechen\r\n")
                                   << "[Extra%1]\r\nk=" + filler + "\r\n"
                                   << QByteArray();
    // A single value that grows to the whole size, ended by the tail's line break.
    QTest::newRow("one line") << QByteArray("[FormMain]\r\nbbtnExit=&Abbrechen\r\nLong=") << filler
                              << QByteArray("\r\n");
  }

  void aLargeFileIsReadAtOnce() {
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, tail);
    qsizetype written = 0;
    // GrowthOfReadTime calls the lambda with each size and compares the times it returns. The
    // lambda returns 0.0 when the file could not be written in full.
    const double growth = testsupport::GrowthOfReadTime([&](qsizetype size) {
      const QByteArray bytes = testsupport::Filled(head, line, tail, size);
      QFile file(InProgramFolder(QStringLiteral("Wireless.deu")));
      if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return 0.0;
      file.close();
      // Remembers the size of the last file written, for the checks below.
      written = bytes.size();
      // Writes the installation key again, so German is the start-up choice.
      Install(QStringLiteral("German"));
      // The old windows are destroyed before new ones are made, so every read starts from built-in
      // captions.
      forms_.reset();
      MakeForms();
      // Only the start-up choice, which reads the file, is timed.
      return testsupport::TimedRead(bytes.size(), [&] { SelectStartupLanguage(); });
    });
    // The last file written reached the size this test is about.
    QVERIFY(written >= testsupport::kLargeFileBytes);
    // The caption at the head of the file was still applied.
    QCOMPARE(Caption("FormMain", "bbtnExit"), QStringLiteral("&Abbrechen"));
    // The keys it lacked were added.
    QVERIFY(Contents(InProgramFolder(QStringLiteral("Wireless.deu"))).size() > written);
    // The read time must grow by less than kMaxGrowth as the file grows; the growth is printed on
    // failure.
    QVERIFY2(growth < testsupport::kMaxGrowth, qPrintable(QString::number(growth)));
  }

  void theDialogListsNothingWithoutFiles() {
    MakeForms();
    // With no language file anywhere, the dialog's list is empty.
    QCOMPARE(FormLang->cbLang->count(), 0);
  }
};

// The generated moc file is included after this, because a Q_OBJECT class is declared in this
// source file.
WL_GUI_TEST_MAIN(LanguageTest)
#include "language_test.moc"
