// The setup menu: its window and controls, the programs it starts (through the fake shell), the
// PDF-reader check, the uninstall entry, and the highlight that mouse and keyboard share.

#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <stdexcept>

#include "platform/QtMessageBoxes.h"
#include "platform/RegFileRegistry.h"
#include "platform/RegistryKey.h"
#include "platform/Services.h"
#include "setup/Main.h"
#include "setup/MnemonicLabel.h"
#include "setup/WinMain.h"
#include "tests/gui/WindowLayouts.h"
#include "tests/support/FakeMessageBoxes.h"
#include "tests/support/FakeShell.h"
#include "tests/support/FakeSingleInstance.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/WhenABoxShows.h"

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using setup::TFormMain;

namespace {

// The smallest rectangle holding every pixel a drawing covered, in the image's own pixels.
QRect Ink(const QImage& image) {
  // Starts as a null rectangle, and the union of a null rectangle with another gives the other, so
  // an image with no covered pixel yields a null QRect and two blank images compare equal. With
  // covered pixels at (2,3) and (5,1), the result is QRect(2,1,4,3).
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) ink |= QRect(x, y, 1, 1);
  return ink;
}

// The key under which SetUninstallString stores the command that the uninstall item reads back
// from the fake registry.
const QString kUninstallKey = QStringLiteral(
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
    "{3F1C9A20-5B7E-4D11-8A2C-0E6D4B9F7A31}");

// A CD in a private folder: the menu sits in CD/Menu/, so "one folder up" is CD/.
class Cd {
public:
  // The temporary folder exists before this body runs because it is a member, and it is deleted
  // with this object, so each test starts from an empty CD with only its Menu folder.
  Cd() { QDir(dir_.path()).mkpath(QStringLiteral("CD/Menu")); }
  // Ends in a separator, so Menu() and the tests' relative paths such as "Doc/Guide.pdf" join on
  // without one.
  QString Root() const { return dir_.path() + QStringLiteral("/CD/"); }
  QString Menu() const { return Root() + QStringLiteral("Menu/"); }
  // Makes the parent folders first, so a path like Root()+"Menu/Acrobat/rdr.exe" works on the bare
  // tree; writes one byte so the file is not empty. A file that cannot be opened is silently left
  // out.
  void File(const QString& path) const {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write("x");
  }
  // Lies beside the CD folder, not inside it, so registry files never show up as files on the CD.
  QString RegistryFolder() const { return dir_.path() + QStringLiteral("/registry"); }

private:
  QTemporaryDir dir_;
};

// A key as the keyboard gives it: to the control that has the focus, else to the window.
void Key(TFormMain& f, int key, int modifiers = Qt::NoModifier) {
  // The focus may be in no widget or in another top-level window, such as an open drop-down; then
  // the key goes to the menu window itself, as it would reach it from the keyboard.
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr || target->window() != &f) target = &f;
  // The data rows hold keys and modifiers as plain ints, so they are cast back here.
  QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
}

// The pointer onto a control, coming from a bullet, where moving runs no handler; and back to
// rest on that bullet.
void Rest(TFormMain& f) { QTest::mouseMove(f.Image5, QPoint(13, 13)); }
// Resting on the bullet first makes the next move an entry into the control from a place that
// lights nothing, so its hover handler runs even if the pointer was already over it.
void Hover(TFormMain& f, QWidget* control, QPoint at = QPoint(3, 3)) {
  Rest(f);
  QTest::mouseMove(control, at);
}

// An item counts as lit only when its text colour is exactly yellow; any other colour means unlit.
bool Lit(const QLabel* item) {
  return item->palette().color(QPalette::WindowText) == QColor(Qt::yellow);
}

// The name of the lit element, "Exit" for the exit button, "" for none; with the hints shown.
// Counts the mouse releases a control gets.
class ReleaseCounter final : public QObject {
public:
  // The filter is installed when the counter is made, so it counts only releases that come after
  // it.
  explicit ReleaseCounter(QWidget& control) { control.installEventFilter(this); }
  // Read by the test, which waits on it with QTRY_COMPARE.
  int count = 0;

protected:
  // Returning false lets every event, releases included, go on to the control, so counting changes
  // nothing in how the menu behaves.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) ++count;
    return false;
  }
};

// The result is the lit names joined by '+', then a space and the shown hints joined by ',', e.g.
// "LabInst LabHint1_1,LabHint1_1_1"; tests that care only about the lit element take the part
// before the first space.
QString Highlight(TFormMain& f) {
  QStringList lit;
  for (QLabel* item : {f.LabInst, f.LabUninst, f.LabWizard, f.LabRead, f.LabExp})
    if (Lit(item)) lit << item->objectName();
  if (!f.ImgExitOn->isHidden()) lit << QStringLiteral("Exit");
  // The two exit pictures share one place, so exactly one must show; when both show or both are
  // hidden, the words "both pictures" make any comparison fail.
  if (f.ImgExitOn->isHidden() == f.ImgExitOff->isHidden()) lit << QStringLiteral("both pictures");
  QStringList hints;
  for (QLabel* hint : {f.LabHint1_1, f.LabHint1_1_1, f.LabHint1_2, f.LabHint1_2_1, f.LabHint1_7,
                       f.LabHint1_4, f.LabHint1_5})
    if (!hint->isHidden()) hints << hint->objectName();
  // With nothing lit and no hint shown this is the empty string; with only the exit button lit it
  // is "Exit", since the exit button has no hints.
  return lit.join(u'+') + (hints.isEmpty() ? QString() : u' ' + hints.join(u','));
}

// Filled in by the box handler while the click that opened the box is still running, and read
// after that click returns.
struct SeenBox {
  QString caption;
  QRect frame;
};

// Once a message box is up, notes its caption and where it opened, and closes it.
void CloseTheBoxWhenItShows(const std::shared_ptr<SeenBox>& seen) {
  // Captures the shared pointer by value, so the record outlives this function and stays valid
  // until the handler has run.
  testsupport::WhenABoxShows([seen](QMessageBox& box) {
    seen->caption = box.windowTitle();
    // Taken before reject(), while the box is still on the screen where it opened.
    seen->frame = box.frameGeometry();
    // Rejecting ends the box's modal loop, so the menu's click handler returns and the test can go
    // on.
    box.reject();
  });
}

}  // namespace

// Each test gets a new CD folder, registry and set of fakes from init(), and cleanup() takes them
// down in reverse order, so no call recorded in one test shows up in another.
class SetupMenuTest : public QObject {
  Q_OBJECT

private:
  // Held by pointer so init() can make a fresh temporary folder for every test function.
  std::unique_ptr<Cd> cd_;
  // Stores its keys in the CD's registry folder, so it must be destroyed before cd_ removes that
  // folder.
  std::unique_ptr<platform::RegFileRegistry> registry_;
  // The fakes record every program, command, document, folder, query and box the menu asks for;
  // init() resets them by assigning empty values.
  testsupport::FakeShell shell_;
  testsupport::FakeMessageBoxes boxes_;
  testsupport::FakeSingleInstance single_;
  // Puts the fakes in place as the platform services for the menu; reset first in cleanup(),
  // before the objects it points to go away.
  std::unique_ptr<platform::ScopedServices> services_;

  // Also sets the global setup::FormMain, so code that reaches the menu through that global sees
  // the one under test.
  std::unique_ptr<TFormMain> Menu() {
    auto menu = std::make_unique<TFormMain>(cd_->Menu());
    setup::FormMain = menu.get();
    return menu;
  }
  // The list shown with these items, as a CD with that many language files has it.
  static void ShowList(TFormMain& f, const QStringList& items, int selected) {
    // Cleared first, so calling it on a list that already has entries shows only the given items.
    f.cbLang->clear();
    f.cbLang->addItems(items);
    f.cbLang->setCurrentIndex(selected);
    // The list and its label are hidden when the menu is made, so a test that needs the list has
    // to show both.
    f.cbLang->show();
    f.Label1->show();
  }
  void SetUninstallString(const QByteArray& command) {
    // Opened with creation allowed, so the Uninstall key is made in the empty test registry if it
    // is not there.
    platform::RegistryKey key(*registry_, platform::RegistryRoot::HKEY_LOCAL_MACHINE);
    QVERIFY(key.OpenKey(kUninstallKey, true));
    // Stored as raw REG_SZ data with a closing NUL byte appended, so the menu reads back exactly
    // the command given.
    QVERIFY(key.SetRawData(QStringLiteral("UninstallString"), platform::RegDataType::REG_SZ,
                           command + '\0'));
  }
  void ReaderRegistered(bool registered) {
    // Cleared first so no default from an earlier call remains; without registration there is no
    // default application for PDF.
    shell_.defaults.clear();
    if (registered)
      shell_.defaults[QStringLiteral("application/pdf")] = QStringLiteral("rdr.desktop");
  }

private slots:
  // Run by QtTest before each test function. The CD comes first because the registry lives in its
  // folder, and the services come last, after the fakes have been reset.
  void init() {
    cd_ = std::make_unique<Cd>();
    registry_ = std::make_unique<platform::RegFileRegistry>(cd_->RegistryFolder());
    shell_ = {};
    boxes_ = {};
    single_ = {};
    services_ =
        std::make_unique<platform::ScopedServices>(platform::Services{.registry = registry_.get(),
                                                                      .singleInstance = &single_,
                                                                      .shell = &shell_,
                                                                      .messageBoxes = &boxes_});
    // A global flag, which some tests leave set when the language list keeps the focus.
    setup::LangComboFocused = false;
  }
  // Run after each test function, in the reverse of init()'s order, so nothing still points at a
  // registry or folder that is gone.
  void cleanup() {
    services_.reset();
    registry_.reset();
    cd_.reset();
  }

  void windowAndControlsAsDesigned() {
    const auto f = Menu();
    QCOMPARE(f->windowTitle(), QStringLiteral("Setvaro"));
    QVERIFY(f->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(f->size(), QSize(640, 480));
    // Geometry relative to each control's parent. Panel1 is 670 wide, wider than the 640-pixel
    // window, and ComboBox1 starts at x 682, beyond the window's right edge.
    struct Place {
      const char* name;
      QRect rect;
    } const places[] = {
        {"Panel1", {0, 0, 670, 480}},          {"Image9", {0, 0, 640, 480}},
        {"Image5", {40, 99, 27, 27}},          {"Image6", {40, 162, 27, 27}},
        {"Image7", {40, 225, 27, 27}},         {"Image1", {40, 288, 27, 27}},
        {"Image2", {40, 351, 27, 27}},         {"LabHint1_1", {78, 126, 571, 16}},
        {"LabHint1_2", {78, 189, 571, 16}},    {"LabHint1_7", {78, 252, 571, 16}},
        {"LabHint1_4", {78, 315, 571, 16}},    {"LabHint1_5", {78, 378, 571, 34}},
        {"LabHint1_1_1", {442, 101, 189, 80}}, {"LabHint1_2_1", {442, 164, 189, 80}},
        {"ImgExitOff", {517, 410, 104, 39}},   {"ImgExitOn", {517, 410, 104, 39}},
        {"Label1", {43, 435, 161, 16}},        {"cbLang", {206, 433, 173, 21}},
        {"ComboBox1", {682, 268, 73, 21}},
    };
    // The controls are found by object name; QVERIFY2 prints the name when one is missing.
    for (const Place& p : places) {
      auto* control = f->findChild<QWidget*>(QLatin1String(p.name));
      QVERIFY2(control != nullptr, p.name);
      QCOMPARE(control->geometry(), p.rect);
    }
    const struct {
      QLabel* label;
      QPoint at;
      const char* text;
    } items[] = {{f->LabInst, {78, 101}, "Install Lindral"},
                 {f->LabUninst, {78, 164}, "Uninstall Lindral"},
                 {f->LabWizard, {78, 227}, "Run Wavelorn"},
                 {f->LabRead, {78, 290}, "View the ZW517 Users Guide"},
                 {f->LabExp, {78, 353}, "Explore CD-ROM"}};
    // Only each item's position is checked, not its size, together with its text and a bold
    // 15-pixel font.
    for (const auto& item : items) {
      QCOMPARE(item.label->pos(), item.at);
      QCOMPARE(item.label->text(), QString::fromLatin1(item.text));
      QCOMPARE(item.label->font().pixelSize(), 15);
      QVERIFY(item.label->font().bold());
    }
    // The focus taker belongs to the window itself rather than to Panel1.
    QCOMPARE(f->ComboBox1->parentWidget(), f.get());
    QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("e"));
    QCOMPARE(f->MsgPdfReader,
             QStringLiteral("The document is PDF format. You need Adobe Acrobat Reader to view "
                            "it.\nDo you want to install Acrobat Reader now?"));
    QCOMPARE(f->MsgNotInstalled, QStringLiteral("You have not installed the Lindral."));
    // At the end of creation nothing is lit and no hint shows.
    QCOMPARE(Highlight(*f), QString());
    QVERIFY(f->Label1->isHidden());
    QVERIFY(f->cbLang->isHidden());
    QVERIFY(!f->Panel1->isHidden());
    QVERIFY(!setup::LangComboFocused);
  }

  // Run as it stands and at 120 and 192 pixels per inch (QT_FONT_DPI): the page keeps its
  // 640 x 480 screen pixels and every control its place.
  void keepsItsPixelsAtAnyDensity() {
    const auto f = Menu();
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f.get(), testsupport::kWaitMs));
    // At a ratio of 2 the window must be 320 x 240 logical pixels to cover 640 x 480 screen
    // pixels.
    const qreal ratio = f->devicePixelRatioF();
    QCOMPARE(QSizeF(f->size()) * ratio, QSizeF(640, 480));
    const struct {
      QWidget* control;
      QRect rect;
    } places[] = {{f->LabHint1_1, {78, 126, 571, 16}},
                  {f->ImgExitOff, {517, 410, 104, 39}},
                  {f->Image2, {40, 351, 27, 27}},
                  {f->LabHint1_2_1, {442, 164, 189, 80}}};
    for (const auto& p : places) {
      // Positions and sizes are scaled to screen pixels and compared as reals, so an off-by-one
      // rounding of any edge fails.
      const QRectF onScreen(QPointF(p.control->geometry().topLeft()) * ratio,
                            QSizeF(p.control->size()) * ratio);
      QVERIFY2(onScreen == QRectF(p.rect), qPrintable(p.control->objectName()));
    }
  }

  // Run as it stands and at 120 and 192 pixels per inch (QT_FONT_DPI): each control shows its
  // designed size of type in screen pixels, those that take their parent's font as well.
  void everyFontIsScaledOnce_data() {
    // Each row names a control and the size of its type in screen pixels; the page, its list and
    // the focus taker share 11.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("pixels");
    QTest::newRow("item") << "LabInst" << 15;
    QTest::newRow("hint") << "LabHint1_5" << 13;
    QTest::newRow("side note") << "LabHint1_1_1" << 13;
    QTest::newRow("list label") << "Label1" << 13;
    QTest::newRow("page") << "Panel1" << 11;
    QTest::newRow("language list") << "cbLang" << 11;
    QTest::newRow("focus taker") << "ComboBox1" << 11;
  }
  void everyFontIsScaledOnce() {
    QFETCH(QString, control);
    QFETCH(int, pixels);
    const auto f = Menu();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get(), testsupport::kWaitMs));
    const auto* widget = f->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    // The size the font was loaded at, not the one asked for: Qt rounds to whole pixels.
    QCOMPARE(QFontInfo(widget->font()).pixelSize() * widget->devicePixelRatioF(), qreal(pixels));
  }

  // Run as it stands and at 120 and 192 pixels per inch (QT_FONT_DPI): each text covers on the
  // screen the very pixels its design font covers when written in its designed room, so no text
  // grows and no note wraps differently.
  void everyTextIsDrawnAsDesigned_data() {
    // Each row gives the design font, its pixel size, its weight and the room the text was laid
    // out in.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QSize>("room");
    QTest::newRow("item") << "LabInst"
                          << "Verdana" << 15 << true << QSize(571, 18);
    QTest::newRow("hint") << "LabHint1_1"
                          << "MS Sans Serif" << 13 << false << QSize(571, 16);
    QTest::newRow("wrapped hint") << "LabHint1_5"
                                  << "MS Sans Serif" << 13 << false << QSize(571, 34);
    QTest::newRow("first side note") << "LabHint1_1_1"
                                     << "MS Sans Serif" << 13 << true << QSize(189, 80);
    QTest::newRow("second side note") << "LabHint1_2_1"
                                      << "MS Sans Serif" << 13 << true << QSize(189, 80);
  }
  void everyTextIsDrawnAsDesigned() {
    QFETCH(QString, control);
    QFETCH(QString, face);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QSize, room);
    const auto f = Menu();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get(), testsupport::kWaitMs));
    auto* label = f->findChild<QLabel*>(control);
    QVERIFY(label != nullptr);
    // Hints and notes start hidden, so the label is shown as a hover would show it.
    label->show();

    const qreal ratio = label->devicePixelRatioF();
    // Sized in screen pixels with the ratio set, so the label paints at the density it has on the
    // screen and Ink measures screen pixels.
    QImage drawn((QSizeF(label->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    // An empty region draws the whole label; leaving out DrawWindowBackground keeps the background
    // off the image, so only the text leaves covered pixels.
    label->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);

    // Drawn at ratio 1 in the design font, this gives the pixels the text should cover on the
    // screen.
    QImage designed(room, QImage::Format_ARGB32_Premultiplied);
    designed.fill(Qt::transparent);
    {
      QFont font(face);
      font.setPixelSize(pixels);
      font.setBold(bold);
      QPainter painter(&designed);
      painter.setFont(font);
      painter.setPen(Qt::white);
      // Left and top aligned with word wrap, so a long hint wraps within the room's width just as
      // the design has it.
      painter.drawText(QRect(QPoint(), room), int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap),
                       label->text());
    }
    // Only the bounding boxes of the covered pixels are compared, which catches text that grows,
    // shrinks, moves or wraps onto another line.
    QCOMPARE(Ink(drawn), Ink(designed));
  }

  // Its place is known before it is shown, so the desktop puts it there, and its drop-down, its
  // boxes and a drag start from where it really is.
  void theMenuIsPlacedBeforeItIsShown() {
    const auto f = Menu();
    // WA_Moved is set only when a position was given explicitly, so the menu was placed before it
    // was ever shown.
    QVERIFY(f->testAttribute(Qt::WA_Moved));
    // Centred on the free area of its screen, which leaves out panels and docks.
    QCOMPARE(f->geometry().center(), f->screen()->availableGeometry().center());
    const QRect placed = f->geometry();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get(), testsupport::kWaitMs));
    // Both the widget's geometry and that of its native window must be unchanged once the window
    // is on the screen.
    QCOMPARE(f->geometry(), placed);
    QCOMPARE(f->windowHandle()->geometry(), placed);
  }

  // With an empty registry the uninstall item warns; with no PDF reader registered the guide item
  // asks to install one.
  void itsBoxesOpenOverIt_data() {
    QTest::addColumn<bool>("uninstall");  // else the guide without a reader
    QTest::addColumn<QString>("caption");
    QTest::newRow("not installed") << true << "Warning";
    QTest::newRow("no reader") << false << "Setup";
  }
  void itsBoxesOpenOverIt() {
    QFETCH(bool, uninstall);
    QFETCH(QString, caption);
    // A real QMessageBox is needed so its place on the screen can be measured; this scoped set
    // replaces the fakes only until the test returns.
    platform::QtMessageBoxes realBoxes;
    const platform::ScopedServices withRealBoxes({.registry = registry_.get(),
                                                  .singleInstance = &single_,
                                                  .shell = &shell_,
                                                  .messageBoxes = &realBoxes});
    const auto f = Menu();
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f.get(), testsupport::kWaitMs));
    const auto seen = std::make_shared<SeenBox>();
    // Set up before the click, because the click does not return until the box is closed.
    CloseTheBoxWhenItShows(seen);
    if (uninstall) {
      f->LabUninstClick();
    } else {
      f->LabReadClick();
    }
    QCOMPARE(seen->caption, caption);
    // The two centres may differ by at most 2 pixels in x and y together: an offset of (1,1)
    // passes, one of (2,1) fails.
    const QPoint off = seen->frame.center() - f->frameGeometry().center();
    QVERIFY2(off.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1, %2 off the menu's centre").arg(off.x()).arg(off.y())));
  }

  void aRunningCopyIsRaisedAndNothingIsMade() {
    // A copy under this name counts as running, so WinMain should only ask it to come forward.
    single_.running << QStringLiteral("Setvaro");
    QCOMPARE(setup::WinMain(), 0);
    QCOMPARE(single_.raiseRequests, QStringList{QStringLiteral("Setvaro")});
    QVERIFY(single_.registered.isEmpty());
    // No menu window may exist among the top-level widgets once WinMain has returned.
    for (QWidget* window : QApplication::topLevelWidgets())
      QVERIFY(qobject_cast<TFormMain*>(window) == nullptr);
  }

  void theMenuRegistersItselfAndEndsWhenClosed() {
    // WinMain does not return until the menu closes, so the check and the Escape are queued to run
    // from inside its event loop.
    QTimer::singleShot(0, [] {
      QVERIFY(setup::FormMain != nullptr);
      QVERIFY(setup::FormMain->isVisible());
      setup::FormMain->FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
    });
    QCOMPARE(setup::WinMain(), 0);
    QCOMPARE(single_.registered, QStringList{QStringLiteral("Setvaro")});
    // WinMain clears the global once the menu has closed.
    QVERIFY(setup::FormMain == nullptr);
  }

  void anErrorAtStartShowsTheStartUpBoxAndEnds() {
    // The single instance cannot be set up after the window is made.
    struct Refusing final : platform::SingleInstance {
      // Reports no running copy, so WinMain goes on to make the window before it registers.
      bool RaiseRunningCopy(const QString&) override { return false; }
      void Register(const QString&, std::function<void()>) override {
        throw std::runtime_error("no socket");
      }
    } refusing;
    const platform::ScopedServices withRefusing({.registry = registry_.get(),
                                                 .singleInstance = &refusing,
                                                 .shell = &shell_,
                                                 .messageBoxes = &boxes_});
    QCOMPARE(setup::WinMain(), 0);
    QCOMPARE(boxes_.boxes.size(), std::size_t(1));
    // No window owns this box, and WinMain still returns 0.
    QCOMPARE(boxes_.boxes[0].owner, nullptr);
    QCOMPARE(boxes_.boxes[0].caption, platform::kSystemCaption);
    QCOMPARE(boxes_.boxes[0].icon, MsgIcon::Error);
    QCOMPARE(boxes_.boxes[0].buttons, MsgButtons::Ok);
    QCOMPARE(boxes_.boxes[0].text,
             QStringLiteral("An error occurred while starting the application. Close all other "
                            "running programs, and try again. If that doesn't help, try "
                            "rebooting your PC."));
    QVERIFY(setup::FormMain == nullptr);
  }

  void installRunsTheInstallerOfTheChosenLanguage_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("installer");
    // The names the list shows; the folder names below are in the same order, so item 2,
    // "Chinese(Simplified)", selects Utility/Chinese_S/Setup.exe.
    const QStringList all = {"English",
                             "Chinese(Traditional)",
                             "Chinese(Simplified)",
                             "Japanese",
                             "Korean",
                             "French",
                             "German",
                             "Italian",
                             "Russian",
                             "Spanish",
                             "Portuguese"};
    const char* const folders[] = {"English", "Chinese_T", "Chinese_S", "Japanese",
                                   "Korean",  "French",    "German",    "Italian",
                                   "Russian", "Spanish",   "Portuguese"};
    // With the list never shown, the installer sits straight in Utility, and the index given is
    // unused.
    QTest::newRow("list hidden") << QStringList() << -1 << "Utility/Setup.exe";
    for (int i = 0; i < all.size(); ++i)
      QTest::newRow(qPrintable(all[i]))
          << all << i << QStringLiteral("Utility/%1/Setup.exe").arg(QLatin1String(folders[i]));
  }
  void installRunsTheInstallerOfTheChosenLanguage() {
    QFETCH(QStringList, items);
    QFETCH(int, selected);
    QFETCH(QString, installer);
    const auto f = Menu();
    // The list is shown only for rows that have items; the "list hidden" row keeps it as it was
    // made.
    if (!items.isEmpty()) ShowList(*f, items, selected);
    f->LabInstClick();
    // The installer path is taken from the menu folder, and no box is shown.
    QCOMPARE(shell_.programs, QList<QStringList>{{cd_->Menu() + installer}});
    QVERIFY(boxes_.boxes.empty());
  }

  void wizardStartsTheSettingsProgramAndExploreOpensTheMenuFolder() {
    const auto f = Menu();
    f->LabWizardClick();
    QCOMPARE(shell_.programs,
             QList<QStringList>{{cd_->Menu() + QStringLiteral("Settings/Wireless.exe")}});
    f->LabExpClick();
    // Explore opens the menu folder itself and opens no document.
    QCOMPARE(shell_.folders, QStringList{cd_->Menu()});
    QVERIFY(shell_.documents.isEmpty());
  }

  void parentFolderRule_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("parent");
    // The result keeps its closing separator; the root's parent is the empty string, and a path
    // without a closing separator gives the same parent as one with it.
    QTest::newRow("two below the root") << "/cd/Menu/"
                                        << "/cd/";
    QTest::newRow("below the root") << "/Menu/"
                                    << "/";
    QTest::newRow("the root") << "/"
                              << "";
    QTest::newRow("without the closing separator") << "/cd/Menu"
                                                   << "/cd/";
  }
  void parentFolderRule() {
    QFETCH(QString, folder);
    QFETCH(QString, parent);
    QCOMPARE(TFormMain::ParentFolder(folder), parent);
  }

  void theGuideOpensFromTheMenuFolderOrOneUp_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("opened");
    // Only PDF files in a Doc folder count, the match of the extension ignores case, and a Doc
    // folder beside the menu wins over one a folder up.
    QTest::newRow("beside the menu")
        << QStringList{"Menu/Doc/Guide.pdf", "Doc/Other.pdf"} << "Menu/Doc/Guide.pdf";
    QTest::newRow("one folder up")
        << QStringList{"Doc/Guide.PDF", "Menu/Doc/notes.txt"} << "Doc/Guide.PDF";
    QTest::newRow("none") << QStringList{"Menu/Doc/Guide.txt", "Menu/Guide.pdf"} << "";
  }
  void theGuideOpensFromTheMenuFolderOrOneUp() {
    QFETCH(QStringList, files);
    QFETCH(QString, opened);
    for (const QString& file : files) cd_->File(cd_->Root() + file);
    ReaderRegistered(true);
    const auto f = Menu();
    f->LabReadClick();
    // The reader check is made once, and it is made even when no guide is found.
    QCOMPARE(shell_.queries, QStringList{QStringLiteral("application/pdf")});
    QCOMPARE(shell_.documents,
             opened.isEmpty() ? QStringList() : QStringList{cd_->Root() + opened});
    QVERIFY(shell_.commandLines.isEmpty());
    QVERIFY(boxes_.boxes.empty());
  }

  void withoutAReaderTheMenuOffersTheInstaller_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("installer");  // the argument launch.exe gets, "" for no start
    const QStringList guide{"Menu/Doc/Guide.pdf"};
    // Answering No starts nothing, even though an installer is there.
    QTest::newRow("No") << guide + QStringList{"Menu/Acrobat/rdr.exe"} << int(MsgResult::No) << "";
    // Any .exe in an Acrobat folder counts as the installer; one beside the menu wins over one a
    // folder up, and a .txt there is ignored.
    QTest::newRow("Yes, installer beside the menu")
        << guide + QStringList{"Menu/Acrobat/rdr.exe", "Acrobat/up.exe"} << int(MsgResult::Yes)
        << "Menu/Acrobat/rdr.exe";
    QTest::newRow("Yes, installer one folder up")
        << guide + QStringList{"Acrobat/up.exe", "Menu/Acrobat/readme.txt"} << int(MsgResult::Yes)
        << "Acrobat/up.exe";
    // Yes with no installer anywhere starts nothing and shows no second box.
    QTest::newRow("Yes, no installer") << guide << int(MsgResult::Yes) << "";
  }
  void withoutAReaderTheMenuOffersTheInstaller() {
    QFETCH(QStringList, files);
    QFETCH(int, answer);
    QFETCH(QString, installer);
    for (const QString& file : files) cd_->File(cd_->Root() + file);
    ReaderRegistered(false);
    // The fake box returns this answer, so it must be set before the click that opens it.
    boxes_.Answer(MsgResult(answer));
    const auto f = Menu();
    f->LabReadClick();
    QCOMPARE(boxes_.boxes.size(), std::size_t(1));
    const auto& box = boxes_.boxes.front();
    QCOMPARE(box.owner, f.get());
    QCOMPARE(box.text, f->MsgPdfReader);
    QCOMPARE(box.caption, QStringLiteral("Setup"));
    QCOMPARE(box.icon, MsgIcon::Information);
    QCOMPARE(box.buttons, MsgButtons::YesNo);
    // The guide waits for a second click, after the reader is in.
    QVERIFY(shell_.documents.isEmpty());
    // The installer is started through launch.exe in the menu folder, with the installer's full
    // path as its one argument.
    const QList<QStringList> started =
        installer.isEmpty() ? QList<QStringList>()
                            : QList<QStringList>{{cd_->Menu() + QStringLiteral("launch.exe"),
                                                  cd_->Root() + installer}};
    QCOMPARE(shell_.programs, started);
  }

  void uninstallRunsTheStoredCommandOrWarns_data() {
    QTest::addColumn<QByteArray>("stored");  // "-" for no entry
    QTest::addColumn<bool>("runs");
    // "-" means no value is written at all, so the menu finds no entry.
    QTest::newRow("no entry") << QByteArray("-") << false;
    QTest::newRow("stored command") << QByteArray("/opt/lindral/uninstall --all \"x y\"") << true;
    // A stored command of 259 characters still runs, while 260 is refused with the "not installed"
    // warning.
    QTest::newRow("longest that fits") << QByteArray(259, 'u') << true;
    QTest::newRow("too long for the buffer") << QByteArray(260, 'u') << false;
  }
  void uninstallRunsTheStoredCommandOrWarns() {
    QFETCH(QByteArray, stored);
    QFETCH(bool, runs);
    // Only rows other than "-" write an UninstallString.
    if (stored != "-") SetUninstallString(stored);
    const auto f = Menu();
    f->LabUninstClick();
    if (runs) {
      // The whole stored string, quotes and spaces included, is run as one command line rather
      // than as a program with arguments.
      QCOMPARE(shell_.commandLines, QStringList{QString::fromLatin1(stored)});
      QVERIFY(shell_.programs.isEmpty());
      QVERIFY(boxes_.boxes.empty());
    } else {
      QVERIFY(shell_.NothingStarted());
      QCOMPARE(boxes_.boxes.size(), std::size_t(1));
      QCOMPARE(boxes_.boxes[0].text, QStringLiteral("You have not installed the Lindral."));
      QCOMPARE(boxes_.boxes[0].caption, QStringLiteral("Warning"));
      QCOMPARE(boxes_.boxes[0].icon, MsgIcon::Warning);
      QCOMPARE(boxes_.boxes[0].buttons, MsgButtons::Ok);
      QCOMPARE(boxes_.boxes[0].owner, f.get());
    }
  }

  // Down, Right, Tab and Shift+Tab all step forward through Install, Uninstall, Wizard, Read,
  // Explore and Exit, then back to Install; Up and Left step back. With Alt held, keys move
  // nothing.
  void keysMoveTheHighlight_data() {
    QTest::addColumn<QString>("start");  // element lit first by its handler: "", an item, "Exit"
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("lit");
    const int none = Qt::NoModifier;
    QTest::newRow("Down with nothing lit") << "" << int(Qt::Key_Down) << none << "LabInst";
    QTest::newRow("Tab with nothing lit") << "" << int(Qt::Key_Tab) << none << "LabInst";
    QTest::newRow("Shift+Tab goes forward")
        << "LabInst" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "LabUninst";
    QTest::newRow("Right on Install") << "LabInst" << int(Qt::Key_Right) << none << "LabUninst";
    QTest::newRow("Down on Uninstall") << "LabUninst" << int(Qt::Key_Down) << none << "LabWizard";
    QTest::newRow("Down on Wizard") << "LabWizard" << int(Qt::Key_Down) << none << "LabRead";
    QTest::newRow("Down on Read") << "LabRead" << int(Qt::Key_Down) << none << "LabExp";
    QTest::newRow("Down on Explore") << "LabExp" << int(Qt::Key_Down) << none << "Exit";
    QTest::newRow("Down on Exit") << "Exit" << int(Qt::Key_Down) << none << "LabInst";
    QTest::newRow("Up with nothing lit") << "" << int(Qt::Key_Up) << none << "Exit";
    QTest::newRow("Up on Install") << "LabInst" << int(Qt::Key_Up) << none << "Exit";
    QTest::newRow("Left on Uninstall") << "LabUninst" << int(Qt::Key_Left) << none << "LabInst";
    QTest::newRow("Up on Explore") << "LabExp" << int(Qt::Key_Up) << none << "LabRead";
    QTest::newRow("Up on Exit") << "Exit" << int(Qt::Key_Up) << none << "LabExp";
    QTest::newRow("Alt+Down does nothing")
        << "LabInst" << int(Qt::Key_Down) << int(Qt::AltModifier) << "LabInst";
    QTest::newRow("Alt+Tab does nothing") << "" << int(Qt::Key_Tab) << int(Qt::AltModifier) << "";
    QTest::newRow("Alt+L with the list hidden")
        << "LabRead" << int(Qt::Key_L) << int(Qt::AltModifier) << "LabRead";
    QTest::newRow("another key") << "LabRead" << int(Qt::Key_A) << none << "LabRead";
  }
  void keysMoveTheHighlight() {
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, lit);
    const auto f = Menu();
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f.get(), testsupport::kWaitMs));
    // The start element is lit by a hover, which is how its handler lights it; the exit button is
    // reached through its unlit picture.
    if (auto* element =
            f->findChild<QLabel*>(start == u"Exit" ? QStringLiteral("ImgExitOff") : start))
      Hover(*f, element);
    // Resting on the bullet runs no handler, so only the key can change what is lit.
    Rest(*f);
    Key(*f, key, modifiers);
    QCOMPARE(Highlight(*f).section(u' ', 0, 0), lit);
    // Whenever the highlight moves, the keyboard focus ends on the hidden focus taker.
    if (lit != start) QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->ComboBox1));
    QVERIFY(shell_.NothingStarted());
    WL_VERIFY_LAYOUT(*f, windowlayouts::SetupMenu());
  }

  void hoverLightsAnElementAndShowsItsHints_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("highlight");
    QTest::newRow("Install") << "LabInst"
                             << "LabInst LabHint1_1,LabHint1_1_1";
    QTest::newRow("Uninstall") << "LabUninst"
                               << "LabUninst LabHint1_2,LabHint1_2_1";
    QTest::newRow("Wizard") << "LabWizard"
                            << "LabWizard LabHint1_7";
    QTest::newRow("Read") << "LabRead"
                          << "LabRead LabHint1_4";
    QTest::newRow("Explore") << "LabExp"
                             << "LabExp LabHint1_5";
    QTest::newRow("Exit") << "ImgExitOff"
                          << "Exit";
  }
  void hoverLightsAnElementAndShowsItsHints() {
    QFETCH(QString, control);
    QFETCH(QString, highlight);
    const auto f = Menu();
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f.get(), testsupport::kWaitMs));
    auto* target = f->findChild<QWidget*>(control);
    Hover(*f, target, QPoint(5, 5));
    QCOMPARE(Highlight(*f), highlight);
    WL_VERIFY_LAYOUT(*f, windowlayouts::SetupMenu());
    // Moving within the lit exit button or onto a hint, a note, a bullet keeps the highlight.
    for (QWidget* still : {static_cast<QWidget*>(f->ImgExitOn), static_cast<QWidget*>(f->Image5)}) {
      if (still->isHidden()) continue;
      QTest::mouseMove(still, QPoint(3, 3));
      QCOMPARE(Highlight(*f), highlight);
    }
    for (QLabel* hint : {f->LabHint1_1, f->LabHint1_1_1, f->LabHint1_2, f->LabHint1_2_1,
                         f->LabHint1_7, f->LabHint1_4, f->LabHint1_5}) {
      if (hint->isHidden()) continue;
      // Near the right edge of each shown hint, e.g. at x 568 on the 571-wide LabHint1_1.
      QTest::mouseMove(hint, QPoint(hint->width() - 3, 3));
      QCOMPARE(Highlight(*f), highlight);
      QTest::mouseClick(hint, Qt::LeftButton, {}, QPoint(hint->width() - 3, 3));
      QCOMPARE(Highlight(*f), highlight);
    }
    // A click on a bullet must start nothing.
    QTest::mouseClick(f->Image5, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(shell_.NothingStarted());
    // The background clears it.
    QTest::mouseMove(f->Image9, QPoint(300, 470));
    QCOMPARE(Highlight(*f), QString());
  }

  void enterRunsTheLitElement_data() {
    QTest::addColumn<QString>("lit");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("started");
    // %1 is replaced by the menu folder; Shift, Alt and Ctrl on Enter change nothing about what
    // runs.
    QTest::newRow("Install") << "LabInst" << int(Qt::NoModifier) << "program %1Utility/Setup.exe";
    QTest::newRow("Uninstall") << "LabUninst" << int(Qt::NoModifier)
                               << "command /opt/lindral/remove";
    QTest::newRow("Wizard, Shift+Enter")
        << "LabWizard" << int(Qt::ShiftModifier) << "program %1Settings/Wireless.exe";
    QTest::newRow("Read, Alt+Enter") << "LabRead" << int(Qt::AltModifier) << "document %1Doc/g.pdf";
    QTest::newRow("Explore, Ctrl+Enter") << "LabExp" << int(Qt::ControlModifier) << "folder %1";
    QTest::newRow("nothing lit") << "" << int(Qt::NoModifier) << "";
  }
  void enterRunsTheLitElement() {
    QFETCH(QString, lit);
    QFETCH(int, modifiers);
    QFETCH(QString, started);
    // A stored command and a guide beside the menu let Uninstall and Read run something, rather
    // than warn or ask.
    SetUninstallString("/opt/lindral/remove");
    cd_->File(cd_->Menu() + QStringLiteral("Doc/g.pdf"));
    ReaderRegistered(true);
    const auto f = Menu();
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f.get(), testsupport::kWaitMs));
    if (auto* item = f->findChild<QLabel*>(lit)) Hover(*f, item);
    Rest(*f);
    Key(*f, Qt::Key_Return, modifiers);
    // The row's text with the menu folder put in, e.g. "folder " followed by the menu folder for
    // Explore.
    const QString expected = QString(started).replace(QStringLiteral("%1"), cd_->Menu());
    QStringList all;
    // All four kinds of record are gathered into one list, so a single compare also catches
    // anything extra that was started.
    for (const QString& c : shell_.commandLines) all << QStringLiteral("command ") + c;
    for (const QStringList& p : shell_.programs) all << QStringLiteral("program ") + p.join(u' ');
    for (const QString& d : shell_.documents) all << QStringLiteral("document ") + d;
    for (const QString& d : shell_.folders) all << QStringLiteral("folder ") + d;
    QCOMPARE(all, expected.isEmpty() ? QStringList() : QStringList{expected});
    // Running an element leaves the highlight where it was.
    QCOMPARE(Highlight(*f).section(u' ', 0, 0), lit);
    // Running an item leaves the menu open.
    QVERIFY(f->isVisible());
  }

  void enterOrAClickOnTheLitExitButtonCloses() {
    // Each pass makes a new menu, since the first one is closed by the end of its pass.
    for (const bool byKey : {true, false}) {
      const auto f = Menu();
      f->show();
      QVERIFY(QTest::qWaitForWindowActive(f.get(), testsupport::kWaitMs));
      Hover(*f, f->ImgExitOff, QPoint(5, 5));
      QVERIFY(!f->ImgExitOn->isHidden());
      if (byKey) {
        // The keypad Enter key, where the other tests use Return.
        Key(*f, Qt::Key_Enter);
      } else {
        // The click goes to the lit picture, which is the one shown once the pointer is over the
        // exit button.
        QTest::mouseClick(f->ImgExitOn, Qt::LeftButton, {}, QPoint(5, 5));
      }
      QVERIFY(!f->isVisible());
    }
  }

  void escCloses() {
    const auto f = Menu();
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f.get(), testsupport::kWaitMs));
    Key(*f, Qt::Key_Escape);
    QVERIFY(!f->isVisible());
  }

  void clicksOnTheItemsRunThem() {
    const auto f = Menu();
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f.get(), testsupport::kWaitMs));
    QTest::mouseClick(f->LabWizard, Qt::LeftButton, {}, QPoint(3, 3));
    // Only the left button runs an item; a right click on Explore opens no folder.
    QTest::mouseClick(f->LabExp, Qt::RightButton, {}, QPoint(3, 3));
    QCOMPARE(shell_.programs,
             QList<QStringList>{{cd_->Menu() + QStringLiteral("Settings/Wireless.exe")}});
    QVERIFY(shell_.folders.isEmpty());
  }

  void theListKeepsItsArrowKeysUntilItsEnd_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<QString>("lit");
    // Inside the list the arrows move its selection; at either end they leave it and move the
    // highlight instead, to Install after the last item and to Exit before the first.
    QTest::newRow("Down inside the list") << 0 << int(Qt::Key_Down) << 1 << "";
    QTest::newRow("Down on the last item") << 2 << int(Qt::Key_Down) << 2 << "LabInst";
    QTest::newRow("Up inside the list") << 2 << int(Qt::Key_Up) << 1 << "";
    QTest::newRow("Up on the first item") << 0 << int(Qt::Key_Up) << 0 << "Exit";
    QTest::newRow("Right inside the list") << 1 << int(Qt::Key_Right) << 2 << "";
    QTest::newRow("Right on the last item") << 2 << int(Qt::Key_Right) << 2 << "LabInst";
    QTest::newRow("Left inside the list") << 1 << int(Qt::Key_Left) << 0 << "";
    QTest::newRow("Left on the first item") << 0 << int(Qt::Key_Left) << 0 << "Exit";
  }
  void theListKeepsItsArrowKeysUntilItsEnd() {
    QFETCH(int, selected);
    QFETCH(int, key);
    QFETCH(int, selectedAfter);
    QFETCH(QString, lit);
    const auto f = Menu();
    ShowList(*f, {"English", "French", "German"}, selected);
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f.get(), testsupport::kWaitMs));
    Hover(*f, f->LabRead);
    Rest(*f);
    // Alt+L reaches the list, which clears the highlight.
    Key(*f, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->cbLang));
    QVERIFY(setup::LangComboFocused);
    QCOMPARE(Highlight(*f), QString());
    WL_VERIFY_LAYOUT(*f, windowlayouts::SetupMenu());
    // A move of the selection is the user's choice of a language.
    QSignalSpy chosen(f->cbLang, &QComboBox::activated);
    QTest::keyClick(f->cbLang, Qt::Key(key));
    QCOMPARE(f->cbLang->currentIndex(), selectedAfter);
    // The activated signal fires only when the selection really changed.
    QCOMPARE(chosen.count(), selectedAfter == selected ? 0 : 1);
    QCOMPARE(Highlight(*f).section(u' ', 0, 0), lit);
    // The flag stays set only while the list still has the arrow keys, so it is true exactly when
    // nothing is lit.
    QCOMPARE(setup::LangComboFocused, lit.isEmpty());
  }

  void aHoverLightsAnItemWhileTheListHasTheFocus() {
    const auto f = Menu();
    ShowList(*f, {"English", "French"}, 0);
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f.get(), testsupport::kWaitMs));
    Hover(*f, f->LabRead);
    // A click enters the list as Alt+L does, and clears the highlight.
    QTest::mouseClick(f->cbLang, Qt::LeftButton);
    QVERIFY(setup::LangComboFocused);
    QCOMPARE(Highlight(*f), QString());
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    // Closing the drop-down does not end the list's hold on the keys.
    QVERIFY(setup::LangComboFocused);
    Hover(*f, f->LabWizard);
    Rest(*f);
    QCOMPARE(Highlight(*f), QStringLiteral("LabWizard LabHint1_7"));
    // Return typed into the list runs the lit element, here the Wizard item.
    QTest::keyClick(f->cbLang, Qt::Key_Return);
    QCOMPARE(shell_.programs,
             QList<QStringList>{{cd_->Menu() + QStringLiteral("Settings/Wireless.exe")}});
  }

  // It only takes the focus from the language list; every key it gets, after the window has
  // seen it, stops there.
  void theFocusTakerTakesNoTyping_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Keys that a combo box would normally use to change its text or open its list, its own letter
    // among them.
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("a letter") << int(Qt::Key_X) << int(Qt::NoModifier);
    QTest::newRow("its own text") << int(Qt::Key_E) << int(Qt::NoModifier);
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier);
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
  }
  void theFocusTakerTakesNoTyping() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const auto f = Menu();
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f.get(), testsupport::kWaitMs));
    // Down lights Install and moves the focus to the focus taker.
    Key(*f, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->ComboBox1));
    const int items = f->ComboBox1->count();
    // Sent twice, so that a second key reaching the focus taker changes nothing either.
    Key(*f, key, modifiers);
    Key(*f, key, modifiers);
    QCOMPARE(f->ComboBox1->count(), items);
    QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("e"));
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    // Neither a popup nor the box's own list view may have opened.
    QVERIFY(!f->ComboBox1->view()->isVisible());
    // The window still saw the keys: Install stays lit.
    QCOMPARE(Highlight(*f).section(u' ', 0, 0), QStringLiteral("LabInst"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->ComboBox1));
  }

  // Any button pressed on the background and dragged moves the window, once the pointer has gone
  // the platform's drag distance with the button held; a press elsewhere does not, and a click
  // never does.
  void dragsOnTheBackgroundAskForOneMove_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("doubleClick");
    // 0 means a click with no move, n means n drag distances, and -1 one pixel short of a single
    // drag distance.
    QTest::addColumn<int>("dragged");  // pixels, in drag distances: -1 one pixel short of one
    QTest::addColumn<int>("moves");
    QTest::newRow("left on the background") << "Image9" << int(Qt::LeftButton) << false << 1 << 1;
    QTest::newRow("right on the background") << "Image9" << int(Qt::RightButton) << false << 1 << 1;
    QTest::newRow("middle on the background")
        << "Image9" << int(Qt::MiddleButton) << false << 1 << 1;
    QTest::newRow("second press of a double click")
        << "Image9" << int(Qt::LeftButton) << true << 1 << 1;
    QTest::newRow("far on the background") << "Image9" << int(Qt::LeftButton) << false << 5 << 1;
    QTest::newRow("a click on the background")
        << "Image9" << int(Qt::LeftButton) << false << 0 << 0;
    QTest::newRow("a double click on the background")
        << "Image9" << int(Qt::LeftButton) << true << 0 << 0;
    QTest::newRow("short of the drag distance")
        << "Image9" << int(Qt::LeftButton) << false << -1 << 0;
    QTest::newRow("left on an item") << "LabUninst" << int(Qt::LeftButton) << false << 1 << 0;
    QTest::newRow("right on the exit button")
        << "ImgExitOff" << int(Qt::RightButton) << false << 1 << 0;
    // Presses on items, on the exit button or on a bullet never move the window, whatever the
    // distance.
    QTest::newRow("left on a bullet") << "Image5" << int(Qt::LeftButton) << false << 1 << 0;
  }
  void dragsOnTheBackgroundAskForOneMove() {
    QFETCH(QString, control);
    QFETCH(int, button);
    QFETCH(bool, doubleClick);
    QFETCH(int, dragged);
    QFETCH(int, moves);
    const auto f = Menu();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get(), testsupport::kWaitMs));
    int asked = 0;
    // Replaced by a counter, so the test sees each request without the window really moving.
    f->StartWindowMove = [&asked] { ++asked; };
    auto* target = f->findChild<QWidget*>(control);
    QVERIFY(target != nullptr);
    // The background point lies well away from every control; the others are pressed near their
    // top-left corner.
    const QPoint at = target == f->Image9 ? QPoint(300, 30) : QPoint(3, 3);
    const auto which = Qt::MouseButton(button);
    // The move event is built here, so the buttons held during the move can be set as each step
    // needs.
    const auto moveTo = [&](const QPoint& to, Qt::MouseButtons held) {
      QMouseEvent move(QEvent::MouseMove, to, target->mapToGlobal(to), Qt::NoButton, held, {});
      QCoreApplication::sendEvent(target, &move);
    };
    if (doubleClick) {
      QTest::mouseDClick(target, which, {}, at);
    } else {
      QTest::mousePress(target, which, {}, at);
    }
    // A press alone never moves the window.
    QCOMPARE(asked, 0);
    const int distance = QApplication::startDragDistance();
    // With a drag distance of 10, row -1 moves 9 pixels, row 1 moves 10 and row 5 moves 50.
    const int pixels = dragged < 0 ? distance - 1 : dragged * distance;
    if (pixels != 0) {
      // In steps, as a pointer goes.
      for (int x = 1; x <= pixels; ++x) moveTo(at + QPoint(x, 0), which);
    }
    QCOMPARE(asked, moves);
    QTest::mouseRelease(target, which, {}, at + QPoint(pixels, 0));
    // After the release a further move three drag distances on, with no button held, asks for no
    // move.
    moveTo(at + QPoint(pixels + 3 * distance, 0), Qt::NoButton);
    QCOMPARE(asked, moves);
  }

  // Under a window manager, with real pointer events: a press and release with no gap between
  // them on the background leaves the window where it is and the keys with the menu; a drag
  // still moves it. Skipped where no window manager frames the windows.
  void aTapNeverMovesTheWindowUnderAWindowManager() {
    // Only the xcb platform with xdotool can give the window real pointer events from outside.
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      QSKIP("needs an X server with a window manager (tests/gui/under-window-manager)");
    const auto f = Menu();
    int asked = 0;
    QPoint movedFrom;
    // Counts each request, notes where the pointer was when the move began, and hands the move to
    // the window manager.
    f->StartWindowMove = [&, window = f.get()] {
      ++asked;
      movedFrom = QCursor::pos();
      window->windowHandle()->startSystemMove();
    };
    // Counts the releases that reach the background, so the test can wait until the tap has
    // arrived.
    ReleaseCounter releases(*f->Image9);
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f.get(), testsupport::kWaitMs));
    // Give the window manager the time to frame and place it.
    QTest::qWait(300);
    const QPoint placed = f->pos();
    const QPoint background = f->Image9->mapToGlobal(QPoint(300, 30));
    // True when xdotool exits with 0.
    const auto xdotool = [](const QStringList& arguments) {
      return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
    };
    const auto at = [](const QPoint& p) {
      return QStringList{QString::number(p.x()), QString::number(p.y())};
    };

    // The press and the release come in one xdotool call, with no pointer move between them.
    QVERIFY(xdotool(QStringList{"mousemove"} + at(background) +
                    QStringList{"mousedown", "1", "mouseup", "1"}));
    QTRY_COMPARE(releases.count, 1);
    // A move of the window manager's would now be under way: it takes the keys from the window
    // and, at its end, puts the window where the pointer went.
    QVERIFY(xdotool(QStringList{"mousemove"} + at(background + QPoint(150, 100))));
    QTest::qWait(500);
    QCOMPARE(f->pos(), placed);
    QVERIFY(f->isActiveWindow());
    // Down reaching the menu and lighting Install shows that the menu still has the keys.
    QVERIFY(xdotool({"key", "Down"}));
    QTRY_COMPARE(Highlight(*f).section(u' ', 0, 0), QStringLiteral("LabInst"));
    QCOMPARE(asked, 0);

    // A drag still moves it: pressed, then moved with the button held. While the window
    // manager moves it, the window is not the active one.
    QVERIFY(xdotool(QStringList{"mousemove"} + at(background) + QStringList{"mousedown", "1"}));
    // The pointer moves 20 pixels with the button held, which starts the move request.
    QVERIFY(xdotool({"mousemove_relative", "--", "20", "0"}));
    QTRY_COMPARE(asked, 1);
    QTRY_VERIFY(!f->isActiveWindow());
    const QPoint to = background + QPoint(60, 40);
    QVERIFY(xdotool(QStringList{"mousemove"} + at(to)));
    QVERIFY(xdotool({"mouseup", "1"}));
    // The window moves by as much as the pointer did since the move began; if it began at
    // background+(12,0), the window ends at placed+(48,40).
    QTRY_COMPARE(f->pos(), placed + (to - movedFrom));
    QTRY_VERIFY(f->isActiveWindow());
  }

  void label1UnderlinesItsLetterWithoutAShortcut() {
    const auto f = Menu();
    QCOMPARE(f->Label1->text(), QStringLiteral("Installation &Language: "));
    QVERIFY(f->Label1->buddy() == nullptr);
    // Drawn with '&' taken as the underline mark, the label needs less width than its raw text,
    // '&' included, would.
    QVERIFY(f->Label1->sizeHint().width() <
            f->Label1->fontMetrics().horizontalAdvance(f->Label1->text()));
  }
};

WL_GUI_TEST_MAIN_AFTER(SetupMenuTest, setup::UseScreenPixels)
#include "setup_menu_test.moc"
