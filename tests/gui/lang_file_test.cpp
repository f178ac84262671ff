// The language-file components on a small form of their own: which captions take part, the keys
// they add to a language file, the captions they take from it, and the message component's file.

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "langfile/FormCaptions.h"
#include "langfile/IniFile.h"
#include "langfile/LngINISupp.h"
#include "langfile/MsgINISupp.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/NamedPipe.h"

namespace {

// One of each kind that takes part, and some that do not.
struct SmallForm {
  // Owns the window that every control below is parented to, so destroying it deletes them all.
  // The raw pointers that follow only point into that tree and are not deleted by this struct.
  std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
  QPushButton* button = nullptr;
  QLabel* label = nullptr;
  QLabel* picture = nullptr;
  QCheckBox* check = nullptr;
  QRadioButton* radio = nullptr;
  QToolButton* speed = nullptr;
  QGroupBox* group = nullptr;
  QTabWidget* tabs = nullptr;
  QWidget* page = nullptr;
  QStatusBar* bar = nullptr;
  QLabel* panel0 = nullptr;
  QLabel* panel1 = nullptr;
  QAction* item = nullptr;
  QLabel* twoLines = nullptr;
  // A second top-level window with one button of its own. These tests never pass it to Open, so
  // its section in a file must have no effect. It is also one of the named parentless windows
  // ApplicationForms must report.
  std::unique_ptr<QWidget> other = std::make_unique<QWidget>();

  // Each control gets an object name because a caption's key is built from it. The constructor
  // also sets up cases that must stay out: a picture marked with kNoCaptionProperty, a menu action
  // with no name, a two-line label, a line edit and the window title.
  SmallForm() {
    form->setObjectName(QStringLiteral("FormSmall"));
    form->setWindowTitle(QStringLiteral("Window caption"));
    button = Named(new QPushButton(QStringLiteral("&Search"), form.get()), "ButtonSearch");
    label = Named(new QLabel(QStringLiteral("Name:"), form.get()), "Label1");
    picture = Named(new QLabel(form.get()), "Image1");
    picture->setProperty(langfile::kNoCaptionProperty, true);
    group = Named(new QGroupBox(QStringLiteral("Options"), form.get()), "GroupBox1");
    check = Named(new QCheckBox(QStringLiteral("&Remember"), group), "CheckBox1");
    radio = Named(new QRadioButton(QStringLiteral("Fixed"), group), "RadioFixed");
    speed = Named(new QToolButton(form.get()), "SpeedButton1");
    speed->setText(QStringLiteral("Go"));
    tabs = Named(new QTabWidget(form.get()), "PageControl1");
    // The page is made without a parent and addTab reparents it into the tab widget. Its own name,
    // TabSheet1, becomes a key, while the tab widget's name takes none.
    page = Named(new QWidget, "TabSheet1");
    tabs->addTab(page, QStringLiteral("Basic"));
    bar = Named(new QStatusBar(form.get()), "StatusBar1");
    // The panels have no names. addWidget reparents them into the status bar, and they are keyed
    // by the bar's name and their index, StatusBar1.Panels[0] and [1], in the order they were
    // added.
    panel0 = new QLabel(QStringLiteral("Ready"));
    panel1 = new QLabel(QStringLiteral("Idle"));
    bar->addWidget(panel0);
    bar->addWidget(panel1);
    auto* menu = Named(new QMenu(form.get()), "Menu1");
    item = menu->addAction(QStringLiteral("&About"));
    item->setObjectName(QStringLiteral("About1"));
    // This action keeps an empty object name, which is why the expected lists have no key for it.
    menu->addAction(QStringLiteral("Unnamed"));
    twoLines = Named(new QLabel(QStringLiteral("One\nTwo"), form.get()), "LabelTwoLines");
    Named(new QLineEdit(QStringLiteral("typed"), form.get()), "Edit1");
    other->setObjectName(QStringLiteral("FormOther"));
    Named(new QPushButton(QStringLiteral("Other"), other.get()), "ButtonOther");
  }

  // Sets the object name and hands back the same pointer with its own type, so a control can be
  // created, named and stored in one expression.
  template <typename T>
  static T* Named(T* object, const char* name) {
    object->setObjectName(QLatin1String(name));
    return object;
  }
};

// Yields an empty array when the file cannot be opened, so a missing file and an empty one compare
// alike.
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns the path only when the whole buffer was written, and an empty string otherwise. Callers
// pass the result straight to SetFileName or check it for emptiness.
QString Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return QString();
  return path;
}

}  // namespace

// Each slot builds its own SmallForm and, where it touches files, its own QTemporaryDir. The only
// shared place is the program folder, which the message test writes to and removes from.
class LangFileTest : public QObject {
  Q_OBJECT

private slots:
  // Only f.form is walked, so FormOther's button never appears. QStringList comparison is ordered,
  // so this also fixes the order of the keys. Image1, Edit1, Menu1 and the unnamed action are
  // absent. LabelTwoLines is listed here even though Open writes no key for it.
  void captionsAreOfTheListedKindsByName() {
    SmallForm f;
    QStringList keys;
    for (const langfile::FormCaption& caption : langfile::CaptionsOf(*f.form)) keys << caption.Key;
    QCOMPARE(keys, (QStringList{"ButtonSearch", "Label1", "GroupBox1", "CheckBox1", "RadioFixed",
                                "SpeedButton1", "TabSheet1", "StatusBar1.Panels[0]",
                                "StatusBar1.Panels[1]", "About1", "LabelTwoLines"}));
  }

  // The file holds a comment line, the form's section with one translated key, a blank line and
  // another section. Open must insert each missing single-line caption after the last key of
  // [FormSmall] and before the blank line, in CaptionsOf order. The CRLF endings, the comment,
  // Label1's value and [Messages] must stay byte for byte.
  void openWritesTheMissingKeysAtTheEndOfTheFormsSection() {
    QTemporaryDir dir;
    const QString path =
        Write(dir.filePath(QStringLiteral("Small.fra")),
              "; kept\r\n[FormSmall]\r\nLabel1=Nom :\r\n\r\n[Messages]\r\nMesg1=x\r\n");
    SmallForm f;
    langfile::TLngINISupp lng;
    lng.SetFileName(path);
    lng.Open({f.form.get()});
    QCOMPARE(Contents(path),
             QByteArray("; kept\r\n[FormSmall]\r\nLabel1=Nom :\r\n"
                        "ButtonSearch=&Search\r\nGroupBox1=Options\r\nCheckBox1=&Remember\r\n"
                        "RadioFixed=Fixed\r\nSpeedButton1=Go\r\nTabSheet1=Basic\r\n"
                        "StatusBar1.Panels[0]=Ready\r\nStatusBar1.Panels[1]=Idle\r\n"
                        "About1=&About\r\n\r\n[Messages]\r\nMesg1=x\r\n"));
    // The key that was already present is applied to the control, not overwritten by the built-in
    // text.
    QCOMPARE(f.label->text(), QStringLiteral("Nom :"));
    // A caption of two lines gets no key and keeps its text.
    QCOMPARE(f.twoLines->text(), QStringLiteral("One\nTwo"));
  }

  void aReadOnlyFileIsUntouchedButRead() {
    QTemporaryDir dir;
    const QByteArray bytes("[FormSmall]\r\nButtonSearch=&Chercher\r\n");
    const QString path = Write(dir.filePath(QStringLiteral("Small.fra")), bytes);
    // Only read bits remain, so IsReadOnly must report the file as read-only. Open must neither
    // rewrite the file nor add the missing keys, yet still apply the one translation it holds.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    QVERIFY(langfile::TLngINISupp::IsReadOnly(path));
    SmallForm f;
    langfile::TLngINISupp lng;
    lng.SetFileName(path);
    lng.Open({f.form.get()});
    QCOMPARE(Contents(path), bytes);
    QCOMPARE(f.button->text(), QStringLiteral("&Chercher"));
  }

  // A file is never written through a link: the link's file is read, the keys it lacks are not
  // added, and the link stays.
  void aLinkedFileIsReadButNeverWrittenThrough() {
    QTemporaryDir dir;
    const QByteArray bytes("[FormSmall]\r\nButtonSearch=&Chercher\r\n");
    // The real file has a name unrelated to the form's, so Open can reach it only through the link
    // made next.
    const QString target = Write(dir.filePath(QStringLiteral("elsewhere.txt")), bytes);
    const QString path = dir.filePath(QStringLiteral("Small.fra"));
    QVERIFY(QFile::link(target, path));
    SmallForm f;
    langfile::TLngINISupp lng;
    lng.SetFileName(path);
    lng.Open({f.form.get()});
    QCOMPARE(f.button->text(), QStringLiteral("&Chercher"));
    QCOMPARE(Contents(target), bytes);
    // The link still resolves to the same target, so it was not replaced by a regular file holding
    // grown contents.
    QCOMPARE(QFileInfo(path).symLinkTarget(), target);
  }

  void aFileThatIsNoRegularFileIsAsGoodAsMissing() {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("Small.fra"));
    QVERIFY(testsupport::MakeNamedPipe(pipe));
    const QString folder = dir.filePath(QStringLiteral("Small.deu"));
    QVERIFY(QDir().mkdir(folder));
    // Three paths that cannot serve as a language file: a named pipe, a directory and a name that
    // does not exist. Every iteration gets a fresh form and component, and every iteration checks
    // all three paths afterwards. A case that created or replaced any of them is therefore caught.
    for (const QString& path : {pipe, folder, dir.filePath(QStringLiteral("Small.ita"))}) {
      SmallForm f;
      langfile::TLngINISupp lng;
      lng.SetFileName(path);
      // Open runs inside EndsWithoutWaitingOn, which is given the pipe's path. On failure the path
      // under test is printed, so the three cases can be told apart.
      QVERIFY2(testsupport::EndsWithoutWaitingOn(pipe, [&] { lng.Open({f.form.get()}); }),
               qPrintable(path));
      // Nothing was read, so the built-in caption stays.
      QCOMPARE(f.button->text(), QStringLiteral("&Search"));
      // Neither replaced by a file of the built-in captions nor made.
      QVERIFY(testsupport::IsNamedPipe(pipe));
      QVERIFY(QFileInfo(folder).isDir());
      QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Small.ita"))));
    }
  }

  void everyKindTakesItsCaptionAndAnEmptyValueEmptiesIt() {
    QTemporaryDir dir;
    // The file mixes keys for every listed kind with keys that must have no effect. These are an
    // empty Label1, a key for the excluded picture, one for the line edit, a lower-case duplicate
    // of ButtonSearch, and a section for the other form, which is not given to Open.
    const QString path = Write(dir.filePath(QStringLiteral("Small.deu")),
                               "[FormSmall]\r\nButtonSearch=&Suchen\r\nLabel1=\r\n"
                               "GroupBox1=Optionen\r\nCheckBox1=&Merken\r\nRadioFixed=Fest\r\n"
                               "SpeedButton1=Los\r\nTabSheet1=Allgemein\r\n"
                               "StatusBar1.Panels[1]=Unt\xE4tig\r\nAbout1=&Info\r\nImage1=Bild\r\n"
                               "Edit1=getippt\r\nbuttonsearch=klein\r\n"
                               "[FormOther]\r\nButtonOther=Andere\r\n");
    SmallForm f;
    langfile::TLngINISupp lng;
    lng.SetFileName(path);
    lng.Open({f.form.get()});
    // The lower-case buttonsearch line later in the file does not replace this value.
    QCOMPARE(f.button->text(), QStringLiteral("&Suchen"));
    // An empty value is applied as an empty caption rather than skipped.
    QCOMPARE(f.label->text(), QString());
    QCOMPARE(f.group->title(), QStringLiteral("Optionen"));
    QCOMPARE(f.check->text(), QStringLiteral("&Merken"));
    QCOMPARE(f.radio->text(), QStringLiteral("Fest"));
    QCOMPARE(f.speed->text(), QStringLiteral("Los"));
    QCOMPARE(f.tabs->tabText(0), QStringLiteral("Allgemein"));
    // Only the second panel has a key, so the first keeps its built-in text.
    QCOMPARE(f.panel0->text(), QStringLiteral("Ready"));
    QCOMPARE(f.panel1->text(), QStringLiteral(u"Untätig"));
    QCOMPARE(f.item->text(), QStringLiteral("&Info"));
    // Not of the kinds, or not among the forms given.
    QVERIFY(f.picture->text().isEmpty());
    // A line edit's text is not a caption, so the Edit1 key leaves the typed text alone.
    QCOMPARE(f.form->findChild<QLineEdit*>()->text(), QStringLiteral("typed"));
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Window caption"));
    // The [FormOther] section is ignored because only f.form was passed to Open.
    QCOMPARE(f.other->findChild<QPushButton*>()->text(), QStringLiteral("Other"));
  }

  void aFileInACodePageIsReadAndGrownInIt() {
    QTemporaryDir dir;
    const QString path = Write(dir.filePath(QStringLiteral("Small.rus")),
                               "[FormSmall]\r\nButtonSearch=\xCF\xEE\xE8\xF1\xEA\r\n");
    SmallForm f;
    // A built-in caption outside ASCII forces the key that Open adds for Label1 to be encoded. The
    // check below can then show which encoding the appended text used.
    f.label->setText(QStringLiteral(u"Имя:"));
    langfile::TLngINISupp lng;
    lng.SetFileName(path);
    // The code page is set before Open. It governs both how the existing value is read and how the
    // new keys are written.
    lng.SetCodePage(1251);
    lng.Open({f.form.get()});
    QCOMPARE(f.button->text(), QStringLiteral(u"Поиск"));
    // The whole line, with CRLF on both sides, must appear in the code page's bytes. A UTF-8
    // encoding of the same text would not match.
    QVERIFY(Contents(path).contains("\r\nLabel1=\xC8\xEC\xFF:\r\n"));
  }

  // A file that begins with a byte-order mark is read in its encoding, not the code page's, and
  // grows in it; one that does not decode throughout is read but never written.
  void aFileWithAByteOrderMarkIsReadAndGrownInIt_data() {
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<int>("encoding");      // QStringConverter::Encoding
    QTest::addColumn<QByteArray>("after");  // bytes after the text, which may spoil it
    QTest::newRow("UTF-16LE") << QByteArray("\xFF\xFE") << int(QStringConverter::Utf16LE)
                              << QByteArray();
    QTest::newRow("UTF-16BE") << QByteArray("\xFE\xFF") << int(QStringConverter::Utf16BE)
                              << QByteArray();
    QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBF") << int(QStringConverter::Utf8)
                           << QByteArray();
    // An odd byte count cannot be whole UTF-16 units, so the file fails to decode and must stay as
    // it was.
    QTest::newRow("UTF-16LE of an odd length, undecodable")
        << QByteArray("\xFF\xFE") << int(QStringConverter::Utf16LE) << QByteArray("x");
    // Bytes that this row treats as invalid UTF-8 follow valid text. The whole file then counts as
    // undecodable, even though the caption line before them reads correctly.
    QTest::newRow("UTF-8 with a byte of Windows-1252, undecodable")
        << QByteArray("\xEF\xBB\xBF") << int(QStringConverter::Utf8)
        << QByteArray("Label2=\xE9t\xE9\r\n");
  }

  void aFileWithAByteOrderMarkIsReadAndGrownInIt() {
    QFETCH(QByteArray, mark);
    QFETCH(int, encoding);
    QFETCH(QByteArray, after);
    const auto converter = QStringConverter::Encoding(encoding);
    // The caption holds a kana character that a Latin code page cannot hold. Reading it back
    // intact therefore shows that the mark's encoding was used.
    const QString text = QStringLiteral(u"[FormSmall]\r\nButtonSearch=&Chercher ゾ\r\n");
    // QStringEncoder without the WriteBom flag emits no mark, so the mark is prepended by hand.
    const QByteArray bytes = mark + QByteArray(QStringEncoder(converter).encode(text)) + after;
    QTemporaryDir dir;
    const QString path = Write(dir.filePath(QStringLiteral("Small.fra")), bytes);
    SmallForm f;
    langfile::TLngINISupp lng;
    lng.SetFileName(path);
    lng.Open({f.form.get()});
    QCOMPARE(f.button->text(), QStringLiteral(u"&Chercher ゾ"));
    const QByteArray written = Contents(path);
    // Rows with trailing bytes are undecodable. The file must stay byte for byte as written,
    // though the caption was still read.
    if (!after.isEmpty()) {
      QCOMPARE(written, bytes);
      return;
    }
    // The original bytes must remain as a prefix: new keys are appended after them rather than the
    // file being rewritten.
    QVERIFY(written.startsWith(bytes));
    // Only the tail is decoded, in the same encoding; any invalid sequence sets hasError. For
    // UTF-16 the tail starts on a unit boundary, because the mark and the encoded text both have
    // even lengths.
    QStringDecoder decoder(converter, QStringConverter::Flag::Stateless);
    const QString added = decoder.decode(QByteArrayView(written).sliced(bytes.size()));
    QVERIFY(!decoder.hasError());
    // ButtonSearch is already in the file, so the first added keys are Label1 and GroupBox1 with
    // their built-in captions. The tail is printed on failure.
    QVERIFY2(added.startsWith(QStringLiteral("Label1=Name:\r\nGroupBox1=Options\r\n")),
             qPrintable(added));
  }

  // A caption another language's file gave is written into a file whose code page cannot hold
  // it as its built-in caption, never with marks in place of its characters.
  void aCaptionTheCodePageCannotHoldIsWrittenAsBuilt_data() {
    QTest::addColumn<QByteArray>("first");  // the file loaded before, in Windows-1252
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("builtIn");
    QTest::addColumn<QByteArray>("written");  // Label1's line, empty for none
    // The caption the first file gave Label1 has letters this code page cannot hold, so the
    // built-in "Name:" must be written instead.
    QTest::newRow("German into Russian")
        << QByteArray(
               "[FormSmall]\r\nLabel1=Schl\xFCssel gr\xF6\xDF"
               "e:\r\n")
        << 1251 << QStringLiteral("Name:") << QByteArray("Label1=Name:");
    QTest::newRow("German into Japanese")
        << QByteArray(
               "[FormSmall]\r\nLabel1=Gr\xFC\xDF"
               "e:\r\n")
        << 932 << QStringLiteral("Name:") << QByteArray("Label1=Name:");
    // The plain ASCII caption fits the target code page, so the translation itself is written.
    QTest::newRow("French into Russian: held")
        << QByteArray("[FormSmall]\r\nLabel1=Nom :\r\n") << 1251 << QStringLiteral("Name:")
        << QByteArray("Label1=Nom :");
    // The code page the first file was written for holds these letters, so the translation is
    // written unchanged.
    QTest::newRow("German into German") << QByteArray(
                                               "[FormSmall]\r\nLabel1=Gr\xF6\xDF"
                                               "e:\r\n")
                                        << 1252 << QStringLiteral("Name:")
                                        << QByteArray(
                                               "Label1=Gr\xF6\xDF"
                                               "e:");
    // Neither the translation nor the built-in caption fits, so Label1 gets no line at all.
    QTest::newRow("built-in not held either") << QByteArray(
                                                     "[FormSmall]\r\nLabel1=Gr\xF6\xDF"
                                                     "e:\r\n")
                                              << 1251 << QStringLiteral(u"Größe:") << QByteArray();
  }

  void aCaptionTheCodePageCannotHoldIsWrittenAsBuilt() {
    QFETCH(QByteArray, first);
    QFETCH(int, codePage);
    QFETCH(QString, builtIn);
    QFETCH(QByteArray, written);
    QTemporaryDir dir;
    SmallForm f;
    // The built-in caption is set before the first Open, which replaces the label's text with the
    // first file's value. The component must still know the built-in caption when it writes the
    // second file.
    f.label->setText(builtIn);
    langfile::TLngINISupp lng;
    // The first file is loaded with no code page set. It serves only to put a translated caption
    // on the label.
    lng.SetFileName(Write(dir.filePath(QStringLiteral("Small.deu")), first));
    lng.Open({f.form.get()});
    // The second file holds just the section header, so every single-line caption is added to it.
    const QString path = Write(dir.filePath(QStringLiteral("Small.rus")), "[FormSmall]\r\n");
    // The same component is reused: the file name and then the code page change before the second
    // Open.
    lng.SetFileName(path);
    lng.SetCodePage(codePage);
    lng.Open({f.form.get()});
    const QByteArray bytes = Contents(path);
    // A '?' anywhere would mean a character was replaced by a placeholder during encoding. The
    // file's contents are printed on failure.
    QVERIFY2(!bytes.contains('?'), bytes.constData());
    if (written.isEmpty()) {
      QVERIFY(!bytes.contains("Label1="));
    } else {
      QVERIFY2(bytes.contains("\r\n" + written + "\r\n"), bytes.constData());
    }
    // The other captions are held and written as they are.
    QVERIFY(bytes.contains("\r\nButtonSearch=&Search\r\n"));
  }

  void messagesComeFromTheFileOfThatNameInTheProgramFolder() {
    QTemporaryDir elsewhere;
    const QString name = QStringLiteral("Small.msg");
    // The file goes into the test program's own folder, where the component looks. It is removed
    // below, before the last check.
    const QString inProgramFolder = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    QVERIFY(!Write(inProgramFolder,
                   "[Messages]\r\nMesg1=Ligne un\"#13#10\"Ligne deux\r\n"
                   "Mesg2=\r\n[Other]\r\nMesg3=not a message\r\n")
                 .isEmpty());
    // A file of the same name in another folder, with a different value, which must never be read.
    Write(elsewhere.filePath(name), "[Messages]\r\nMesg1=from elsewhere\r\n");
    langfile::TMsgINISupp msg;
    // Only the file name part is kept: FileName() reports it joined to the program folder,
    // whatever folder was given.
    msg.SetFileName(elsewhere.filePath(name));
    QCOMPARE(msg.FileName(), inProgramFolder);
    msg.Open();
    // The quoted #13#10 between the two halves becomes CR LF in the message, and the quotes are
    // dropped.
    QCOMPARE(msg.GetMsg(QStringLiteral("Mesg1")), QStringLiteral("Ligne un\r\nLigne deux"));
    QCOMPARE(msg.GetMsg(QStringLiteral("Mesg2")), QString());
    // Mesg3 lies under [Other], and only [Messages] is searched.
    QCOMPARE(msg.GetMsg(QStringLiteral("Mesg3")), QString());
    // The lookup is case-sensitive: mesg1 finds nothing although Mesg1 exists.
    QCOMPARE(msg.GetMsg(QStringLiteral("mesg1")), QString());
    msg.Close();
    // Close drops what was read, so lookups return empty strings until the next Open.
    QCOMPARE(msg.GetMsg(QStringLiteral("Mesg1")), QString());
    QFile::remove(inProgramFolder);

    // Without the file in the program folder there is no message, whatever the other folder has.
    msg.Open();
    // Opening again after the program folder's file is gone yields no messages, even though the
    // other folder still holds one.
    QCOMPARE(msg.GetMsg(QStringLiteral("Mesg1")), QString());
  }

  void applicationFormsAreTheNamedWindowsWithoutParent() {
    SmallForm f;
    // A parentless window with no object name, which must be left out.
    QWidget unnamed;
    const QList<QWidget*> forms = langfile::ApplicationForms();
    QVERIFY(forms.contains(f.form.get()));
    QVERIFY(forms.contains(f.other.get()));
    QVERIFY(!forms.contains(&unnamed));
    // The menu is a popup window but has a parent, so it is not counted as a form.
    QVERIFY(!forms.contains(f.form->findChild<QMenu*>()));
  }
};

// The generated moc file is included after this, because a Q_OBJECT class is declared in this
// source file.
WL_GUI_TEST_MAIN(LangFileTest)
#include "lang_file_test.moc"
