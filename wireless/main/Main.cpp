#include "wireless/main/Main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "formkit/FormControls.h"
#include "platform/Help.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "wireless/main/Language.h"
#include "wireless/main/MessageTable.h"
#include "wireless/main/ProgramVersion.h"

TFormMain* FormMain = nullptr;
TMainSession& MainSession() { return *FormMain; }
TProtocolState& DeviceProtocol() { return *FormMain; }
const QString kModeEthernetAdapter = QStringLiteral("Ethernet Adapter");
const QString kModeAccessPoint = QStringLiteral("Access Point");

namespace {

// The device list's columns as drawn: device, SSID, IP address (never seen), MAC address, mode.
constexpr int kColumnWidths[5] = {71, 100, 0, 110, 95};

constexpr int kClientWidth = 432;
constexpr int kClientHeight = 413;
constexpr int kHelpContext = 2;

// As long as the whole profile fetch is given to end its busy state: one page takes a fraction
// of that.
constexpr int kProfilePageWaitMs = 2000;

}  // namespace

// ---------------------------------------------------------------------------------------------

TFormMain::TFormMain(QWidget* parent)
    : QWidget(parent, Qt::Window), TProtocolState(&BroadcastCommandN) {
  BuildControls();
  FormCreate();
}

TFormMain::~TFormMain() {
  // The reply thread hands datagrams to this window; it must be gone before the window is.
  CloseDeviceSocket();
  if (FormMain == this) FormMain = nullptr;
}

void TFormMain::BuildControls() {
  setObjectName(QStringLiteral("FormMain"));
  // A single fixed border with the system menu as its only border icon.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(kClientWidth, kClientHeight);
  anchoredSize_ = size();
  setFont(formcontrols::PixelFont(QStringLiteral("MS Sans Serif"), 11));

  // Stacked as designed: the maker's picture at the bottom, then the OEM and the blank one. Each
  // keeps its width and sits against the form's right edge.
  const QRect picturePlace(kClientWidth - 550, 0, 550, kClientHeight);
  ImageKorvane = formcontrols::CutPicture(this, "ImageKorvane", picturePlace,
                                          QStringLiteral(":/pictures/main-maker.png"));
  ImageOem = formcontrols::CutPicture(this, "ImageOem", picturePlace,
                                      QStringLiteral(":/pictures/main-oem.png"));
  ImageBlank = formcontrols::CutPicture(this, "ImageBlank", picturePlace,
                                        QStringLiteral(":/pictures/main-blank.png"));

  ShapeNotFound = formcontrols::Shape(this, "ShapeNotFound", QRect(41, 134, 350, 172));
  LabelNotFound = formcontrols::Placed<QLabel>(this, "LabelNotFound", QRect(66, 159, 300, 116));
  LabelNotFound->setWordWrap(true);
  LabelNotFound->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LabelNotFound->setAttribute(Qt::WA_TranslucentBackground);
  LabelNotFound->setFont(formcontrols::BoldFont(QStringLiteral("MS Sans Serif"), 16));
  LabelNotFound->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

  ShapeMultipleAp = formcontrols::Shape(this, "ShapeMultipleAp", QRect(12, 149, 409, 136));

  ListView1 = formcontrols::Placed<QTreeWidget>(this, "ListView1", QRect(26, 166, 380, 98));
  ListView1->setRootIsDecorated(false);
  ListView1->setItemsExpandable(false);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setColumnCount(5);
  {
    for (int i = 0; i < 5; ++i) ListView1->setColumnWidth(i, kColumnWidths[i]);
    ListView1->header()->setStretchLastSection(false);
    // The address column keeps its width 0: unseen, but its text is read by other windows.
    ListView1->header()->setMinimumSectionSize(0);
    ListView1->setColumnWidth(2, 0);
    FitMacColumn();
  }
  QPalette listPalette = ListView1->palette();
  listPalette.setColor(QPalette::Base, Qt::white);
  // The selection stays visible when the list loses the focus.
  listPalette.setColor(QPalette::Inactive, QPalette::Highlight,
                       listPalette.color(QPalette::Active, QPalette::Highlight));
  listPalette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                       listPalette.color(QPalette::Active, QPalette::HighlightedText));
  ListView1->setPalette(listPalette);
  ListView1->setVisible(false);
  // Mouse handlers bind to what the user does, never to selection changes made by code.
  ListView1->viewport()->installEventFilter(this);

  bbtnSearch =
      formcontrols::BottomRowButton(this, "bbtnSearch", QStringLiteral("&Search Again"), 42);
  bbtnConfig = formcontrols::BottomRowButton(this, "bbtnConfig", QStringLiteral("C&onfigure"), 166);
  bbtnConfig->setEnabled(false);
  bbtnExit = formcontrols::BottomRowButton(this, "bbtnExit", QStringLiteral("&Cancel"), 291);
  setTabOrder(ListView1, bbtnSearch);
  setTabOrder(bbtnSearch, bbtnConfig);
  setTabOrder(bbtnConfig, bbtnExit);
  connect(bbtnExit, &QPushButton::clicked, this, &TFormMain::bbtnExitClick);
  connect(bbtnSearch, &QPushButton::clicked, this, &TFormMain::bbtnSearchClick);
  connect(bbtnConfig, &QPushButton::clicked, this, &TFormMain::ListView1DblClick);

  cbAdapterList = formcontrols::HiddenList(this, "cbAdapterList", QRect(24, 31, 82, 21));
  cbIpAddr = formcontrols::HiddenList(this, "cbIpAddr", QRect(24, 55, 82, 21));
  cbSubMask = formcontrols::HiddenList(this, "cbSubMask", QRect(24, 79, 82, 21));

  TimerDiscovery = formcontrols::FormTimer(this, "TimerDiscovery", 2000);
  connect(TimerDiscovery, &QTimer::timeout, this, &TFormMain::TimerDiscoveryTimer);
  ProfilePageWait = formcontrols::FormTimer(this, "ProfilePageWait", kProfilePageWaitMs);
  connect(ProfilePageWait, &QTimer::timeout, this, &TFormMain::ProfilePageWaitTimer);

  systemMenu_ = new FormSystemMenu(*this, [this](std::uint32_t command) { MainWndProc(command); });
  SystemMenu = systemMenu_->Menu();

  // Key preview: every key pressed in any control of this window is seen here first.
  qApp->installEventFilter(this);
}

void TFormMain::FormCreate() {
  ShowMakerLogo = false;
  ShowBlankLogo1 = false;
  ShowBlankLogo2 = true;
  ShowOemLogo = false;
  SetDefaultMessages();
  ShowBrandImage();
  LabelNotFound->setText(QStringLiteral(
      "No device was found.\n\nMake sure your network connection is working properly, then "
      "search again."));
  FirstShow = true;
  SearchAgain = false;
  setWindowTitle(QStringLiteral("Wavelorn"));
  // The window waits off-screen until a search result is shown.
  MoveOffScreen();
  ColumnCaption = {QStringLiteral("Device"), QStringLiteral("SSID"), QStringLiteral("IP Address"),
                   QStringLiteral("MAC Address"), QStringLiteral("Mode")};
  AdapterScanCount = 0;
  ListView1->setIconSize(QSize(16, 16));
  OsKind = OsKindOf(platform::services().osVersion->Version());
  if (OsKind == osWin95 || OsKind == osOther) {
    platform::services().messageBoxes->Show(
        this,
        QStringLiteral("Please run it only on Win98/Win ME/Win NT/Win 2000/Win XP, thank you!"),
        platform::kSystemCaption, platform::MsgIcon::Warning, platform::MsgButtons::Ok);
    ExitProgram(1);
    return;
  }
  // A failed socket start-up leaves the window up without reply thread and help. No search will
  // ever bring it from its off-screen place, so it comes into view now, with the page of a search
  // that found nothing: the user must be able to close it, and with it the copy that later
  // starts would otherwise only raise.
  if (!OpenDeviceSocket(*this)) {
    ShowSearchResult(false);
    return;
  }
  ResetDeviceTable();
  // Whether the desktop has a viewer for the help file is asked when F1 is pressed: the
  // question goes to another program, and nothing may hold up the first window.
  HtmlHelpFn = platform::services().help;
  // GIF animation needs no global switch here: animated pictures play through their own player.
}

void TFormMain::ShowBrandImage() {
  ImageKorvane->setVisible(ShowMakerLogo);
  ImageBlank->setVisible(ShowBlankLogo1 || ShowBlankLogo2);
  ImageOem->setVisible(ShowOemLogo);
}

void TFormMain::FormShow() {
  if (FirstShow) {
    FirstShow = false;
    // The language choice may translate ColumnCaption; the version label comes after it.
    SelectStartupLanguage();
    ShowColumnCaptions();
    ShowProgramVersion();
  }
  if (!SearchAgain) {
    systemMenu_->AppendAboutItem();
  } else {
    SearchAgain = false;
  }
  if (bbtnSearch->isEnabled()) {
    ListView1->setVisible(true);
    sendCommandDiscovery();
    StartAdapterScan();
  }
}

void TFormMain::FormClose() {
  ReplyThreadStop.store(true);
  TimerDiscovery->stop();
}

bool TFormMain::FormKeyDown(int key) {
  if (key == Qt::Key_Escape) {
    close();
    return true;
  }
  if (key == Qt::Key_F1) {
    if (HtmlHelpFn != nullptr && HtmlHelpFn->Available()) {
      const QString helpFile =
          QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Wireless.chm"));
      HtmlHelpFn->ShowContext(helpFile, kHelpContext);
    }
    return true;
  }
  return false;
}

void TFormMain::FormResize() {
  const int listBottom = ListView1->y() + ListView1->height();
  if (listBottom > bbtnConfig->y()) {
    ListView1->resize(ListView1->width(), bbtnConfig->y() - ListView1->y() - 5);
  }
}

void TFormMain::MainWndProc(std::uint32_t command) { FormSystemMenu::RunCommand(*this, command); }

void TFormMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window coming back from the task bar is no new showing, nor one coming into view.
  if (!event->spontaneous() && !comingIntoView_) FormShow();
}

void TFormMain::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
  // The main window's closing ends the program, whichever other windows are still open.
  QCoreApplication::quit();
}

void TFormMain::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (size() != anchoredSize_) {
    // The buttons keep their distance to the right and bottom edges, the list to all four.
    const int dx = width() - anchoredSize_.width();
    const int dy = height() - anchoredSize_.height();
    anchoredSize_ = size();
    for (QPushButton* button : {bbtnSearch, bbtnConfig, bbtnExit}) {
      button->move(button->x() + dx, button->y() + dy);
    }
    ListView1->resize(ListView1->width() + dx, ListView1->height() + dy);
    for (QLabel* picture : {ImageBlank, ImageOem, ImageKorvane}) {
      picture->setGeometry(width() - picture->width(), 0, picture->width(), height());
    }
  }
  FormResize();
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListView1->viewport() && !deliveringToList_) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        DeliverToListFirst(watched, event);
        ListView1MouseDown();
        return true;
      case QEvent::MouseButtonRelease:
        DeliverToListFirst(watched, event);
        ListView1Click();
        return true;
      case QEvent::MouseButtonDblClick:
        DeliverToListFirst(watched, event);
        ListView1DblClick();
        return true;
      case QEvent::ToolTip:
        ShowWholeCell(*static_cast<QHelpEvent*>(event));
        return true;
      default:
        break;
    }
  }
  if (event->type() == QEvent::KeyRelease && watched == ListView1) {
    ListView1KeyUp(static_cast<QKeyEvent*>(event)->key());
    return QWidget::eventFilter(watched, event);
  }
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
    return QWidget::eventFilter(watched, event);
  }
  auto* const widget = static_cast<QWidget*>(watched);
  // Only keys for this window and its own controls; dialogs it owns are windows of their own.
  if (widget != this && !isAncestorOf(widget)) return QWidget::eventFilter(watched, event);
  const auto* const keyEvent = static_cast<QKeyEvent*>(event);
  if (FormKeyDown(keyEvent->key())) return true;
  return watched == ListView1 && ListView1KeyDown(keyEvent->key());
}

void TFormMain::DeliverToListFirst(QObject* viewport, QEvent* event) {
  deliveringToList_ = true;
  QCoreApplication::sendEvent(viewport, event);
  deliveringToList_ = false;
}

void TFormMain::FitMacColumn() {
  // An address made of the widest hex digit is the widest; advances are fractional, so each
  // whole address is measured.
  const QFontMetricsF metrics(ListView1->font());
  qreal widest = 0;
  for (const QChar digit : QStringLiteral("0123456789ABCDEF")) {
    const QString address = QStringList(6, QString(2, digit)).join(QLatin1Char(':'));
    widest = std::max(widest, metrics.horizontalAdvance(address));
  }
  // The item view's margin on each side of a cell's text.
  const int margin =
      ListView1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ListView1) + 1;
  const int needs = static_cast<int>(std::ceil(widest)) + 2 * margin;
  const int mac = std::max(kColumnWidths[3], needs);
  ListView1->setColumnWidth(3, mac);
  // The network names are cut with an ellipsis and shown whole on hover; the device column's
  // heading would be cut for good.
  ListView1->setColumnWidth(1, kColumnWidths[1] - (mac - kColumnWidths[3]));
}

void TFormMain::ShowColumnCaptions() {
  ListView1->setHeaderLabels(QStringList(ColumnCaption.begin(), ColumnCaption.end()));
  FitMacColumn();
}

void TFormMain::SetNotFoundText(const QString& text) { LabelNotFound->setText(text); }

// ---------------------------------------------------------------------------------------------
// Reply dispatch.

void TFormMain::DispatchReply(const TReceivedDatagram& datagram) {
  // Every reply but discovery's is the chosen device's: the parsers know it by its MAC, which
  // another device may carry too, so the address it was chosen at decides.
  if (ExpectedReply != erDiscovery && !FromChosenDevice(datagram.From.address)) return;
  switch (ExpectedReply) {
    case erDiscovery:
      HandleDiscoveryReply(datagram.Packet, datagram.From);
      break;
    case erApSettings:
      if (HandleApSettingsReply(datagram.Packet)) ExpectedReply = erNone;
      break;
    case erApSettingsSet:
      CheckSetApSettingsReply(datagram.Packet);
      break;
    case erStationSettings:
      HandleStationSettingsReply(datagram.Packet);
      break;
    case erSiteSurvey:
      HandleSiteSurveyReply(datagram.Packet);
      break;
    case erProfiles:
      HandleProfilesReply(datagram.Packet);
      break;
    case erPasswordCheck:
      if (HandlePasswordReply(datagram.Packet)) ExpectedReply = erNone;
      break;
    case erNone:
    default:
      // Read and dropped: nothing is awaited, or the state is not one a sender sets.
      break;
  }
}

void TFormMain::DispatchReplies(const std::vector<TReceivedDatagram>& batch) {
  // While a handler's box is open nothing leaves the queue, and a device gone wrong or anyone on
  // the LAN could fill it for as long as the box stays up. Dropping the datagrams past the bound
  // is safe: it is what the socket itself does when the program reads too slowly, every awaited
  // reply has a timer or wait that decides what a missing one means, and what was taken first
  // (the other copies of the reply being answered and the replies that come quickly after it)
  // stays.
  const std::size_t room =
      kMaxPendingReplies - std::min(pendingReplies_.size(), kMaxPendingReplies);
  const auto taken = static_cast<std::ptrdiff_t>(std::min(room, batch.size()));
  pendingReplies_.insert(pendingReplies_.end(), batch.begin(), batch.begin() + taken);
  // A handler's message box runs an event loop that hands over the next batches. Those wait for
  // the handler to return: the other copies of the reply it is answering must meet the state it
  // leaves, or one event would give a box per copy.
  if (dispatchingReply_) return;
  const QScopedValueRollback<bool> dispatching(dispatchingReply_, true);
  while (!pendingReplies_.empty()) {
    const TReceivedDatagram datagram = pendingReplies_.front();
    pendingReplies_.pop_front();
    DispatchReply(datagram);
  }
}

void TFormMain::DisableSearch() { bbtnSearch->setEnabled(false); }

// ---------------------------------------------------------------------------------------------
// Placing the window.

void TFormMain::SetPosition(TPosition position) {
  Position = position;
  if (position == poDesigned) return;
  const QScreen* const screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = position == poDesktopCenter ? screen->availableVirtualGeometry()
                                                 : screen->availableGeometry();
  // The client area, which is known before a window manager frames the window, so that every
  // showing puts the window at one place.
  QRect client = geometry();
  client.moveCenter(area.center());
  PlaceAt(client.topLeft());
}

void TFormMain::SetTop(int top) { PlaceAt(QPoint(geometry().x(), top)); }

void TFormMain::PlaceAt(const QPoint& topLeft) {
  // A window manager pulls a window placed outside every screen back into view, and a strip of
  // the main window would show all through the search. So while its place lies off the screens
  // the window is shown for the program but never mapped: it is taken off the screen before it
  // moves there, and mapped only once it has moved into view.
  const QRect place(topLeft, size());
  const QList<QScreen*> screens = QGuiApplication::screens();
  const bool inView = std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
    return screen->geometry().intersects(place);
  });
  if (!inView) setAttribute(Qt::WA_DontShowOnScreen, true);
  setGeometry(place);
  if (!inView || !testAttribute(Qt::WA_DontShowOnScreen)) return;
  setAttribute(Qt::WA_DontShowOnScreen, false);
  if (!isVisible()) return;
  comingIntoView_ = true;
  windowHandle()->setVisible(true);
  comingIntoView_ = false;
}
