#include "setup/Main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "formkit/FormControls.h"
#include "setup/MnemonicLabel.h"

namespace setup {

using namespace formcontrols;

TFormMain* FormMain = nullptr;
bool LangComboFocused = false;

namespace {

// The menu's texts lie on its background picture, written from their top-left corner.
template <typename Label>
Label* OnBackground(Label* label) {
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setProperty(TFormMain::kFontCharsetProperty, 1);
  return label;
}

QLabel* TextLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                  const QColor& colour) {
  return OnBackground(ColouredLabel(parent, name, text, font, colour));
}

// Word wrap for the fixed-size ones.
QLabel* FixedLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                   const QFont& font, const QColor& colour, bool wordWrap) {
  QLabel* label = TextLabel(parent, name, text, font, colour);
  label->setGeometry(place);
  label->setWordWrap(wordWrap);
  return label;
}

// The system's tooltip background, in which the side notes and the list's label are written.
QColor InfoBk() { return QApplication::palette().color(QPalette::ToolTipBase); }

bool MovedWithinWindow(const QFocusEvent* event) {
  return event->reason() != Qt::PopupFocusReason &&
         event->reason() != Qt::ActiveWindowFocusReason &&
         QApplication::activePopupWidget() == nullptr;
}

// The language list moves its selection with Left and Right as with Up and Down, as the
// system's lists do.
class LanguageList final : public QComboBox {
public:
  using QComboBox::QComboBox;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if ((key != Qt::Key_Left && key != Qt::Key_Right) ||
        event->modifiers().testFlag(Qt::AltModifier)) {
      QComboBox::keyPressEvent(event);
      return;
    }
    QKeyEvent move(event->type(), key == Qt::Key_Left ? Qt::Key_Up : Qt::Key_Down,
                   event->modifiers(), event->text(), event->isAutoRepeat(), event->count());
    QComboBox::keyPressEvent(&move);
    event->setAccepted(move.isAccepted());
  }
};

}  // namespace

QString TFormMain::ProgramFolder() { return QCoreApplication::applicationDirPath() + u'/'; }

QString TFormMain::ParentFolder(const QString& folder) {
  qsizetype last = folder.lastIndexOf(u'/');
  if (last >= 0 && last == folder.size() - 1)
    last = last > 0 ? folder.lastIndexOf(u'/', last - 1) : -1;
  return last < 0 ? QString() : folder.left(last + 1);
}

TFormMain::TFormMain(QString menuFolder)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), MenuFolder(std::move(menuFolder)) {
  setObjectName(QStringLiteral("FormMain"));
  setFixedSize(640, 480);
  setMouseTracking(true);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(0, 0, 670, 480);
  Panel1->setMouseTracking(true);
  Panel1->hide();

  Image9 = ScaledPicture(Panel1, "Image9", {0, 0, 640, 480},
                         QStringLiteral(":/pictures/setup-background.png"));
  Image9->setMouseTracking(true);

  const QString bullet = QStringLiteral(":/pictures/setup-bullet.png");
  Image5 = ScaledPicture(Panel1, "Image5", {40, 99, 27, 27}, bullet);
  Image6 = ScaledPicture(Panel1, "Image6", {40, 162, 27, 27}, bullet);
  Image7 = ScaledPicture(Panel1, "Image7", {40, 225, 27, 27}, bullet);
  Image1 = ScaledPicture(Panel1, "Image1", {40, 288, 27, 27}, bullet);
  Image2 = ScaledPicture(Panel1, "Image2", {40, 351, 27, 27}, bullet);

  const QFont itemFont = BoldFont(QStringLiteral("Verdana"), 15);
  const auto item = [&](const char* name, const char* text, int top) {
    QLabel* label = TextLabel(Panel1, name, QString::fromLatin1(text), itemFont, Qt::white);
    label->move(78, top);
    label->adjustSize();
    label->setCursor(Qt::PointingHandCursor);
    label->setMouseTracking(true);
    label->setProperty(kFontCharsetProperty, 0);
    return label;
  };
  LabInst = item("LabInst", "Install Lindral", 101);
  LabUninst = item("LabUninst", "Uninstall Lindral", 164);
  LabWizard = item("LabWizard", "Run Wavelorn", 227);
  LabRead = item("LabRead", "View the ZW517 Users Guide", 290);
  LabExp = item("LabExp", "Explore CD-ROM", 353);

  const QFont hintFont = PixelFont(QStringLiteral("MS Sans Serif"), 13);
  const auto hint = [&](const char* name, const char* text, const QRect& place, bool wrap) {
    return FixedLabel(Panel1, name, QString::fromLatin1(text), place, hintFont, Qt::white, wrap);
  };
  LabHint1_1 =
      hint("LabHint1_1", "Click to run the setup installation program", {78, 126, 571, 16}, false);
  LabHint1_2 = hint("LabHint1_2", "Click to uninstall the utilities from your system",
                    {78, 189, 571, 16}, false);
  LabHint1_7 = hint("LabHint1_7", "Click to configure Adapter using the Wavelorn",
                    {78, 252, 571, 16}, false);
  LabHint1_4 = hint("LabHint1_4", "Click to display the Wireless Ethernet Adapter Users Guide",
                    {78, 315, 571, 16}, true);
  LabHint1_5 = hint("LabHint1_5", "Click to browser the CD-ROM using Windows Explorer",
                    {78, 378, 571, 34}, true);

  const QFont noteFont = BoldFont(QStringLiteral("MS Sans Serif"), 13);
  LabHint1_1_1 = FixedLabel(
      Panel1, "LabHint1_1_1",
      QStringLiteral("Install this software before plugging the Zentrova device into your PC."),
      {442, 101, 189, 80}, noteFont, InfoBk(), true);
  LabHint1_2_1 = FixedLabel(
      Panel1, "LabHint1_2_1",
      QStringLiteral(
          "Un-Plug the Zentrova device from your PC before running the Uninstall utility."),
      {442, 164, 189, 80}, noteFont, InfoBk(), true);

  ImgExitOff = ScaledPicture(Panel1, "ImgExitOff", {517, 410, 104, 39},
                             QStringLiteral(":/pictures/setup-exit-off.png"));
  ImgExitOff->setCursor(Qt::PointingHandCursor);
  ImgExitOff->setMouseTracking(true);
  ImgExitOn = ScaledPicture(Panel1, "ImgExitOn", {517, 410, 104, 39},
                            QStringLiteral(":/pictures/setup-exit-on.png"));
  ImgExitOn->setCursor(Qt::PointingHandCursor);
  ImgExitOn->hide();

  Label1 = OnBackground(Captioned<MnemonicLabel>(
      Panel1, "Label1", QStringLiteral("Installation &Language: "), {43, 435, 161, 16}));
  Label1->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 13));
  SetTextColour(Label1, InfoBk());
  Label1->hide();

  cbLang = new LanguageList(Panel1);
  cbLang->setObjectName(QStringLiteral("cbLang"));
  cbLang->setGeometry(206, 433, 173, 21);
  cbLang->setFocusPolicy(Qt::ClickFocus);
  cbLang->hide();

  // Off the page, so never seen: it takes the focus whenever the keyboard moves the highlight,
  // so that the arrow keys leave the language list alone.
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->addItem(QStringLiteral("e"));
  ComboBox1->setGeometry(682, 268, 73, 21);
  ComboBox1->setFocusPolicy(Qt::ClickFocus);

  // Key preview: the window sees each key before the control that has the focus.
  KeyPreview(*this);
  // Only a choice of the user's changes the language; the selection set by code does not.
  connect(cbLang, &QComboBox::activated, this, [this] { cbLangChange(); });

  StartWindowMove = [this] {
    if (QWindow* window = windowHandle()) window->startSystemMove();
  };

  FormCreate();
  // Placed before it is first shown, so that the desktop, its drop-down and its message boxes
  // know from the start where it is.
  CentreOnScreen(*this);
}

TFormMain::~TFormMain() {
  if (FormMain == this) FormMain = nullptr;
}

void TFormMain::FormCreate() {
  setWindowTitle(QStringLiteral("Setvaro"));
  // The page matches its background picture pixel for pixel, so it keeps its designed size
  // whatever scale the screen asks of the windows.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int pixelsPerInch =
      screen == nullptr ? kDesignPixelsPerInch : qRound(screen->logicalDotsPerInchY());
  ScaleBy(kDesignPixelsPerInch, pixelsPerInch);

  MsgPdfReader = QStringLiteral(
      "The document is PDF format. You need Adobe Acrobat Reader to view it.\n"
      "Do you want to install Acrobat Reader now?");
  MsgNotInstalled = QStringLiteral("You have not installed the Lindral.");

  Panel1->show();
  HideHints();

  BuildLanguageList();
  ShowLanguageList(LoadLanguageById(0));

  LangComboFocused = false;
}

void TFormMain::FormShow() { LoadLanguageById(0); }

void TFormMain::FormClose() {
  LngINISupp1.Close();
  MsgINISupp1.Close();
}

void TFormMain::Image9MouseDown(const QPoint& globalPos) {
  // The move waits for the pointer to leave the press: a move asked for at once may reach the
  // window manager after a quick click has already ended, and its move then holds the window
  // with no button down.
  dragFrom_ = globalPos;
}

void TFormMain::MoveWhenDragged(const QMouseEvent& event) {
  if (!dragFrom_ || event.buttons() == Qt::NoButton) return;
  const QPoint moved = event.globalPosition().toPoint() - *dragFrom_;
  if (moved.manhattanLength() < QApplication::startDragDistance()) return;
  dragFrom_.reset();
  StartWindowMove();
}

void TFormMain::ImgExitOnClick() { close(); }

void TFormMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TFormMain::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TFormMain::ScaleBy(int multiplier, int divisor) {
  if (multiplier == divisor) return;
  // Qt leaves places and pixel sizes alone at any density (UseScreenPixels); what the density
  // made grow is the text given in points: the window's own font and those that controls set
  // for themselves. A control that takes its parent's font has it scaled already.
  const auto scaleFont = [&](QWidget* widget) {
    QFont font = widget->font();
    if (font.pixelSize() > 0) return;
    font.setPointSizeF(font.pointSizeF() * multiplier / divisor);
    widget->setFont(font);
  };
  scaleFont(this);
  for (QWidget* child : findChildren<QWidget*>())
    if (child->testAttribute(Qt::WA_SetFont)) scaleFont(child);
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      // The key reaches each widget on its way up; the preview runs once, for the first.
      QWidget* focus = QApplication::focusWidget();
      if (watched == focus || (focus == nullptr && watched == this)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        FormKeyDown(key->key(), key->modifiers());
      }
      // The focus taker only keeps the keys from the language list: it takes no typing and
      // opens no drop-down of its own.
      return watched == ComboBox1;
    }
    case QEvent::KeyRelease:
      return watched == ComboBox1;
    case QEvent::MouseMove:
      if (watched == Image9) MoveWhenDragged(*static_cast<QMouseEvent*>(event));
      if (watched == this || watched == Panel1 || watched == Image9) {
        FormMouseMove();
        return true;
      }
      if (watched == ImgExitOff) {
        ImgExitOffMouseMove();
        return true;
      }
      for (int i = 0; i < kItemCount; ++i) {
        if (watched == Items(i).label) {
          (this->*Items(i).light)();
          return true;
        }
      }
      return false;
    // The second press of a double click is a press as well.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (watched == Image9) {
        Image9MouseDown(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
      }
      return false;
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (watched == Image9 && mouse->buttons() == Qt::NoButton) dragFrom_.reset();
      // A click: pressed and let go over the same control with the left button.
      auto* control = qobject_cast<QWidget*>(watched);
      if (mouse->button() != Qt::LeftButton || control == nullptr ||
          !control->rect().contains(mouse->position().toPoint()))
        return false;
      if (watched == ImgExitOn) {
        ImgExitOnClick();
        return true;
      }
      for (int i = 0; i < kItemCount; ++i) {
        if (watched == Items(i).label) {
          (this->*Items(i).run)();
          return true;
        }
      }
      return false;
    }
    // Entering and leaving are moves of the focus between the window's controls: the list keeps
    // the focus while its drop-down is open or another program's window is active.
    case QEvent::FocusIn:
      if (watched == cbLang && MovedWithinWindow(static_cast<QFocusEvent*>(event))) cbLangEnter();
      return false;
    case QEvent::FocusOut:
      if (watched == cbLang && MovedWithinWindow(static_cast<QFocusEvent*>(event))) cbLangExit();
      return false;
    default:
      return false;
  }
}

}  // namespace setup
