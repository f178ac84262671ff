#include "wireless/main/Main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/AdapterInfo.h"
#include "platform/Clock.h"
#include "platform/Help.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/WindowFinder.h"
#include "wireless/main/AddressFormat.h"
#include "wireless/main/FormControls.h"
#include "wireless/main/IPConfigthd.h"
#include "wireless/main/Language.h"
#include "wireless/main/ProgramVersion.h"
#include "wireless/main/MessageTable.h"
#include "wireless/main/Splash.h"
#include "wireless/main/SubnetHelpers.h"
#include "wireless/main/WaitMs.h"

TFormMain* FormMain = nullptr;
const QString kModeEthernetAdapter = QStringLiteral("Ethernet Adapter");
const QString kModeAccessPoint = QStringLiteral("Access Point");
bool FrenchLayout = false;
bool ItalianLayout = false;
platform::UdpSocket* UdpSocket = nullptr;
std::atomic<bool> ReplyThreadStop{false};
std::function<void(int)> ExitProgram = [](int code) {
  std::fflush(nullptr);
  // Like the old process exit: no destructors, the windows simply vanish with the process.
  std::_Exit(code);
};

namespace {

// The reply thread's handle is kept so that the program can wait for it at exit instead of
// leaving it to die inside a receive.
std::thread ReplyThread;
std::mutex ReplyThreadMutex;
bool SocketLibraryStarted = false;

constexpr int kClientWidth = 432;
constexpr int kClientHeight = 413;
constexpr int kHelpContext = 2;
constexpr std::uint32_t kBroadcastPauseMs = 10;
constexpr unsigned kBroadcastCopies = 5;
constexpr std::uint32_t kAnyAddress = 0;

const QString kApplicationClass = QStringLiteral("TApplication");

// The one model this program configures; a device may add ":" and a suffix of its own.
constexpr std::string_view kModelName = "QV71g";
constexpr int kTopWhileSearching = -1000;

const QString kNotFoundDhcp = QStringLiteral(
    "No device was found! The network may be disconnected or did not obtain the correct IP "
    "address.\nIf your network has no DHCP server, it takes about a minute to obtain an IP "
    "address.\n\nPlease check your network settings, then try again.");
const QString kNotFoundDisconnected = QStringLiteral(
    "No device was found because the network is disconnected.\n\nPlease connect the network, "
    "then try again.");

// The name as the device sent it, up to a ":" that is not its first character.
std::string ModelOf(const TDeviceInfo& info) {
  std::string name = FieldText(info.Name);
  const std::size_t colon = name.find(':');
  if (colon != std::string::npos && colon >= 1) name.resize(colon);
  return name;
}

// Another tool of the maker that holds the port, and what to ask its user.
struct TOtherTool {
  QString Title;
  QString Question;
  QString Refusal;
};

// In the order they are looked for; the first window found is the one asked about.
const std::array<TOtherTool, 3>& OtherTools() {
  static const QString prinzorQuestion = QStringLiteral(
      "Please close the Prinzoria utility before running the Wavelorn. Do you want to close the "
      "Prinzoria utility now ?");
  static const QString prinzorRefusal = QStringLiteral(
      "We cannot run the Wavelorn and Prinzoria simultaneously. Please run Wavelorn later.");
  static const std::array<TOtherTool, 3> tools{{
      {QStringLiteral("Findalo"),
       QStringLiteral("Please close the Findalo utility before running the Wavelorn. Do you want "
                      "to close the Findalo utility now ?"),
       QStringLiteral("We cannot run the Wavelorn and Findalo simultaneously. Please run Wavelorn "
                      "later.")},
      {QStringLiteral("Korvane Prinzor"), prinzorQuestion, prinzorRefusal},
      {QStringLiteral("Prinzor"), prinzorQuestion, prinzorRefusal},
  }};
  return tools;
}

QLabel* MakePicture(QWidget* parent, const char* name, const QString& resource) {
  // Right-aligned: the control keeps its width and sits against the form's right edge.
  QLabel* picture = formcontrols::ResourcePicture(
      parent, name, QRect(kClientWidth - 550, 0, 550, kClientHeight), resource);
  // The picture is drawn from its top-left corner and cut at the form's edge, as a picture
  // control without stretching does.
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return picture;
}

QFrame* MakeShape(QWidget* parent, const char* name, const QRect& place) {
  auto* shape = new QFrame(parent);
  shape->setObjectName(QString::fromLatin1(name));
  shape->setGeometry(place);
  shape->setAttribute(Qt::WA_TransparentForMouseEvents);
  // A white rounded frame with a 2-pixel pen and no fill.
  shape->setStyleSheet(QStringLiteral("QFrame#%1 { border: 2px solid white; border-radius: 8px; "
                                      "background: transparent; }")
                           .arg(shape->objectName()));
  return shape;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& place) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  return button;
}

QComboBox* MakeHiddenList(QWidget* parent, const char* name, const QRect& place) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setGeometry(place);
  list->setFocusPolicy(Qt::NoFocus);
  list->setVisible(false);
  return list;
}

// Each copy is followed by the pause the devices need between datagrams. Send errors are
// ignored and nothing is re-sent: each caller's own timer decides what a missing reply means.
void SendCopies(const TCommandPacket& packet, std::uint32_t address, unsigned copies) {
  if (UdpSocket == nullptr) return;
  const platform::Endpoint to{address, UdpSocket->Port()};
  for (unsigned i = 0; i < copies; ++i) {
    UdpSocket->SendTo(packet.Bytes.data(), packet.Bytes.size(), to);
    WaitMs(kBroadcastPauseMs, false);
  }
}

void BroadcastCopies(const TCommandPacket& packet, unsigned copies) {
  if (UdpSocket == nullptr) return;
  SendCopies(packet, UdpSocket->BroadcastAddress(), copies);
}

void DisableSearch(TFormMain& form) { form.bbtnSearch->setEnabled(false); }

void CloseSocketAndLibrary(platform::UdpSocket& socket) {
  socket.Close();
  socket.Cleanup();
  SocketLibraryStarted = false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TOsKind OsKindOf(const platform::OsVersionInfo& version) {
  // The value that stays when no rule applies, as the old derivation left it.
  TOsKind kind = osWinMe;
  if (version.platformId == 1) {
    if (version.minorVersion >= 90)
      kind = osWinMe;
    else if (version.minorVersion == 10)
      kind = osWin98;
    else if (version.minorVersion == 0)
      kind = osWin95;
  } else if (version.platformId == 2) {
    if (version.majorVersion == 4)
      kind = osWinNT4;
    else if (version.majorVersion >= 5)
      kind = osWin2000;
  } else {
    kind = osOther;
  }
  return kind;
}

// ---------------------------------------------------------------------------------------------

TFormMain::TFormMain(QWidget* parent)
    : QWidget(parent, Qt::Window), TProtocolState(&BroadcastCommand) {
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
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(11);
  setFont(font);

  // Stacked as designed: the maker's picture at the bottom, then the OEM and the blank one.
  ImageKorvane = MakePicture(this, "ImageKorvane", QStringLiteral(":/pictures/main-maker.png"));
  ImageOem = MakePicture(this, "ImageOem", QStringLiteral(":/pictures/main-oem.png"));
  ImageBlank = MakePicture(this, "ImageBlank", QStringLiteral(":/pictures/main-blank.png"));

  ShapeNotFound = MakeShape(this, "ShapeNotFound", QRect(41, 134, 350, 172));
  LabelNotFound = new QLabel(this);
  LabelNotFound->setObjectName(QStringLiteral("LabelNotFound"));
  LabelNotFound->setGeometry(66, 159, 300, 116);
  LabelNotFound->setWordWrap(true);
  LabelNotFound->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LabelNotFound->setAttribute(Qt::WA_TranslucentBackground);
  QFont notFoundFont(QStringLiteral("MS Sans Serif"));
  notFoundFont.setPixelSize(16);
  notFoundFont.setBold(true);
  LabelNotFound->setFont(notFoundFont);
  LabelNotFound->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

  ShapeMultipleAp = MakeShape(this, "ShapeMultipleAp", QRect(12, 149, 409, 136));

  ListView1 = new QTreeWidget(this);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setGeometry(26, 166, 380, 98);
  ListView1->setRootIsDecorated(false);
  ListView1->setItemsExpandable(false);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setColumnCount(5);
  {
    // The address column is 7 pixels wider than drawn, taken from the device column, whose only
    // text is the model's short name: no face of ordinary width holds six pairs of the widest hex
    // letters ("DD:CC:DD:CC:DD:CC") in 110 pixels.
    const int widths[5] = {64, 100, 0, 117, 95};
    for (int i = 0; i < 5; ++i) ListView1->setColumnWidth(i, widths[i]);
    ListView1->header()->setStretchLastSection(false);
    // The address column keeps its width 0: unseen, but its text is read by other windows.
    ListView1->header()->setMinimumSectionSize(0);
    ListView1->setColumnWidth(2, 0);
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
      MakeButton(this, "bbtnSearch", QStringLiteral("&Search Again"), QRect(42, 337, 100, 27));
  bbtnConfig =
      MakeButton(this, "bbtnConfig", QStringLiteral("C&onfigure"), QRect(166, 337, 100, 27));
  bbtnConfig->setEnabled(false);
  bbtnExit = MakeButton(this, "bbtnExit", QStringLiteral("&Cancel"), QRect(291, 337, 100, 27));
  setTabOrder(ListView1, bbtnSearch);
  setTabOrder(bbtnSearch, bbtnConfig);
  setTabOrder(bbtnConfig, bbtnExit);
  connect(bbtnExit, &QPushButton::clicked, this, &TFormMain::bbtnExitClick);
  connect(bbtnSearch, &QPushButton::clicked, this, &TFormMain::bbtnSearchClick);
  connect(bbtnConfig, &QPushButton::clicked, this, &TFormMain::ListView1DblClick);

  cbAdapterList = MakeHiddenList(this, "cbAdapterList", QRect(24, 31, 82, 21));
  cbIpAddr = MakeHiddenList(this, "cbIpAddr", QRect(24, 55, 82, 21));
  cbSubMask = MakeHiddenList(this, "cbSubMask", QRect(24, 79, 82, 21));

  TimerDiscovery = formcontrols::FormTimer(this, "TimerDiscovery", 2000);
  connect(TimerDiscovery, &QTimer::timeout, this, &TFormMain::TimerDiscoveryTimer);

  systemMenu_ = new FormSystemMenu(*this, [this](std::uint32_t command) { MainWndProc(command); });
  SystemMenu = systemMenu_->Menu();

  // Key preview: every key pressed in any control of this window is seen here first.
  qApp->installEventFilter(this);
}

void TFormMain::FormCreate() {
  // 1. Branding.
  ShowMakerLogo = false;
  ShowBlankLogo1 = false;
  ShowBlankLogo2 = true;
  ShowOemLogo = false;
  // 2.-3.
  SetDefaultMessages();
  ShowBrandImage();
  // 4.
  LabelNotFound->setText(QStringLiteral(
      "No device was found.\n\nMake sure your network connection is working properly, then "
      "search again."));
  // 5.
  FirstShow = true;
  SearchAgain = false;
  // 6. The window waits off-screen until a search result is shown.
  setWindowTitle(QStringLiteral("Wavelorn"));
  SetTop(kTopWhileSearching);
  // 7.
  ColumnCaption = {QStringLiteral("Device"), QStringLiteral("SSID"), QStringLiteral("IP Address"),
                   QStringLiteral("MAC Address"), QStringLiteral("Mode")};
  // 8.
  AdapterScanCount = 0;
  // 9. The device list shows small images.
  ListView1->setIconSize(QSize(16, 16));
  // 10.
  platform::OsVersion* const version = platform::services().osVersion;
  OsKind = version != nullptr ? OsKindOf(version->Version()) : osWin2000;
  if (OsKind == osWin95 || OsKind == osOther) {
    platform::services().messageBoxes->Show(
        this,
        QStringLiteral("Please run it only on Win98/Win ME/Win NT/Win 2000/Win XP, thank you!"),
        QString(), platform::MsgIcon::Warning, platform::MsgButtons::Ok);
    ExitProgram(1);
    return;
  }
  // 11. A failed socket start-up leaves the window up without reply thread and help.
  if (!OpenDeviceSocket(*this)) return;
  // 12. Whether the desktop has a viewer for the help file is asked when F1 is pressed: the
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
    ShowColumnCaptions(*this);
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
    StartAdapterScan(*this);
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

// ---------------------------------------------------------------------------------------------
// Device search and device list.

void TFormMain::SetPosition(TPosition position) {
  Position = position;
  if (position == poDesigned) return;
  const QScreen* const screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = position == poDesktopCenter ? screen->availableVirtualGeometry()
                                                 : screen->availableGeometry();
  QRect frame = frameGeometry();
  frame.moveCenter(area.center());
  PlaceAt(frame.topLeft());
}

void TFormMain::SetTop(int top) { PlaceAt(QPoint(x(), top)); }

void TFormMain::PlaceAt(const QPoint& topLeft) {
  // A window manager pulls a window placed outside every screen back into view, and a strip of
  // the main window would show all through the search. So while its place lies off the screens
  // the window is shown for the program but never mapped: it is taken off the screen before it
  // moves there, and mapped only once it has moved into view.
  const QRect place(topLeft, frameGeometry().size());
  const QList<QScreen*> screens = QGuiApplication::screens();
  const bool inView = std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
    return screen->geometry().intersects(place);
  });
  if (!inView) setAttribute(Qt::WA_DontShowOnScreen, true);
  move(topLeft);
  if (!inView || !testAttribute(Qt::WA_DontShowOnScreen)) return;
  setAttribute(Qt::WA_DontShowOnScreen, false);
  if (!isVisible()) return;
  comingIntoView_ = true;
  windowHandle()->setVisible(true);
  comingIntoView_ = false;
}

void TFormMain::sendCommandDiscovery() {
  if (FormSplash != nullptr) FormSplash->ShowForSearch();
  TimerDiscovery->start();
  bbtnSearch->setEnabled(false);
  bbtnConfig->setEnabled(false);
  ListView1->clear();
  ResetDeviceTable();
  BuildDiscoveryRequest(CommandBuffer);
  ExpectedReply = erDiscovery;
  BroadcastCommand(CommandBuffer);
}

void TFormMain::HandleDiscoveryReply(const TCommandPacket& packet, const platform::Endpoint& from) {
  TDeviceInfo info{};
  if (ParseDiscoveryReply(packet, info) != rrOk) return;
  const std::string model = ModelOf(info);
  if (model != kModelName) return;
  // A device answers each copy of the request; only its first answer counts.
  for (std::uint32_t i = 0; i < DeviceCount && i < DeviceTable.size(); ++i) {
    if (DeviceTable[i].Mac == info.Mac) return;
  }
  if (info.Mode != dmEthernetAdapter && info.Mode != dmAccessPoint) return;
  if (!AppendDevice(info)) return;

  auto* const row = new QTreeWidgetItem(ListView1);
  row->setText(lcDevice, QString::fromLatin1(model.data(), static_cast<qsizetype>(model.size())));
  row->setText(lcSsid, SsidText(info.Ssid));
  row->setText(lcIpAddress, QString::fromStdString(DottedAddress(from.address)));
  row->setText(lcMacAddress, QString::fromStdString(MacText(info.Mac)));
  row->setText(lcMode, info.Mode == dmEthernetAdapter ? kModeEthernetAdapter : kModeAccessPoint);
}

void TFormMain::TimerDiscoveryTimer() {
  TimerDiscovery->stop();
  const int rows = ListView1->topLevelItemCount();
  if (rows == 1) {
    QTreeWidgetItem* const only = ListView1->topLevelItem(0);
    ListView1->setCurrentItem(only);
    only->setSelected(true);
    bbtnConfig->setEnabled(true);
    bbtnConfig->click();
    SetPosition(poDesigned);
  } else if (rows == 0) {
    ShowSearchResult(false);
    if (!AnyAdapterAddress) {
      const QString& text = AnyAdapterDhcp ? kNotFoundDhcp : kNotFoundDisconnected;
      platform::services().messageBoxes->Show(
          this, text, windowTitle(), platform::MsgIcon::Question, platform::MsgButtons::Ok);
    }
  } else {
    ShowSearchResult(true);
  }
  bbtnSearch->setEnabled(true);
}

void TFormMain::ShowSearchResult(bool found) {
  if (!found) {
    bbtnSearch->move(ShapeNotFound->x(), bbtnSearch->y());
    bbtnExit->move(ShapeNotFound->x() + ShapeNotFound->width() - bbtnExit->width(), bbtnExit->y());
  } else {
    int dL = 0;
    int dR = 0;
    if (FrenchLayout) {
      dL = -20;
      dR = 20;
    } else if (ItalianLayout) {
      dL = -12;
      dR = 18;
    }
    bbtnSearch->move(ListView1->x() + dL, bbtnSearch->y());
    bbtnExit->move(ListView1->x() + ListView1->width() + dR - bbtnExit->width(), bbtnExit->y());
  }
  LabelNotFound->setVisible(!found);
  ShapeNotFound->setVisible(!found);
  ListView1->setVisible(found);
  bbtnConfig->setVisible(found);
  ShapeMultipleAp->setVisible(found);
  // This is what brings the window from its off-screen place into view.
  SetPosition(poDesktopCenter);
}

void TFormMain::bbtnSearchClick() {
  MoveOffScreen();
  SearchAgain = true;
  FormShow();
}

void TFormMain::MoveOffScreen() {
  SetPosition(poDesigned);
  SetTop(kTopWhileSearching);
}

void TFormMain::bbtnExitClick() { close(); }

void TFormMain::SyncConfigWithSelection() {
  bbtnConfig->setEnabled(!ListView1->selectedItems().isEmpty());
}

void TFormMain::ListView1Click() { SyncConfigWithSelection(); }

void TFormMain::ListView1MouseDown() { SyncConfigWithSelection(); }

void TFormMain::ListView1KeyUp(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) return;
  SyncConfigWithSelection();
}

bool TFormMain::ListView1KeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  ListView1DblClick();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Reply dispatch.

void TFormMain::DispatchReply(const TReceivedDatagram& datagram) {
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
  pendingReplies_.insert(pendingReplies_.end(), batch.begin(), batch.end());
  // Each datagram leaves the queue before its handler runs, so a nested event loop inside the
  // handler goes on with the next one.
  while (!pendingReplies_.empty()) {
    const TReceivedDatagram datagram = pendingReplies_.front();
    pendingReplies_.pop_front();
    DispatchReply(datagram);
  }
}

// ---------------------------------------------------------------------------------------------
// Adapter scan.

void StartAdapterScan(TFormMain& form) {
  // The running scan will deliver its results; the lists are not cleared under it.
  if (form.AdapterScanCount != 0) return;
  form.cbAdapterList->clear();
  form.cbIpAddr->clear();
  form.cbSubMask->clear();
  form.AnyAdapterAddress = false;
  form.AnyAdapterDhcp = false;
  // Owned by the form until its end is taken, so a window closing mid-scan waits for it.
  auto* const scan = new TIPConfig(platform::services().adapterInfo, &form);
  QObject::connect(
      scan, &QThread::finished, &form, [&form, scan] { form.TakeAdapterScan(*scan); },
      Qt::QueuedConnection);
  ++form.AdapterScanCount;
  scan->start();
}

void TFormMain::TakeAdapterScan(TIPConfig& scan) {
  for (const TIPConfig::TAdapterRow& row : scan.Rows) {
    cbAdapterList->addItem(row.Description);
    cbIpAddr->addItem(row.IpAddress);
    cbSubMask->addItem(row.SubnetMask);
  }
  AnyAdapterAddress = scan.AnyAdapterAddress;
  AnyAdapterDhcp = scan.AnyAdapterDhcp;
  scan.deleteLater();
  AdapterScanDone();
}

void TFormMain::AdapterScanDone() {
  --AdapterScanCount;
  // A packet of its own: CommandBuffer may hold a request whose reply is still awaited.
  TCommandPacket packet{};
  BuildDiscoveryRequest(packet);
  std::vector<std::string> kept;
  const int rows = std::min(cbIpAddr->count(), cbSubMask->count());
  for (int i = 0; i < rows; ++i) {
    const std::string address = cbIpAddr->itemText(i).toStdString();
    if (address == "0.0.0.0") continue;
    const std::string broadcast = BroadcastAddressOf(address, cbSubMask->itemText(i).toStdString());
    if (std::find(kept.begin(), kept.end(), broadcast) == kept.end()) kept.push_back(broadcast);
  }
  if (UdpSocket == nullptr) return;
  for (const std::string& broadcast : kept) {
    TAddressField target{};
    // Odd texts from a broken adapter entry are no subnet; never let them fall back to
    // the limited broadcast.
    if (!SetAddressText(target, broadcast)) continue;
    SendCopies(packet, LoadLe32(target), kBroadcastCopies);
  }
}

// ---------------------------------------------------------------------------------------------
// Transport.

bool OpenDeviceSocket(TFormMain& form) {
  platform::Services& services = platform::services();
  platform::UdpSocket* const socket = services.udpSocket;
  platform::MessageBoxes& boxes = *services.messageBoxes;
  UdpSocket = socket;

  const int started = socket->Startup();
  if (started != 0) {
    boxes.ShowMessage(
        QString::asprintf("Error %u starting windows sockets", static_cast<unsigned>(started)));
    DisableSearch(form);
    return false;
  }
  SocketLibraryStarted = true;
  if (!socket->Open()) {
    boxes.ShowMessage(QString::asprintf("socket failed with: %d\n", socket->LastError()));
    DisableSearch(form);
    return false;
  }
  if (!socket->EnableBroadcast()) {
    boxes.ShowMessage(QString::asprintf("setsockopt failed with: %d\n", socket->LastError()));
    DisableSearch(form);
    return false;
  }

  if (!socket->Bind(kAnyAddress, socket->Port())) {
    QString bindText = QString::asprintf("bind failed with: %d\n", socket->LastError());
    platform::WindowFinder* const finder = services.windowFinder;
    platform::WindowHandle window = 0;
    const TOtherTool* tool = nullptr;
    if (finder != nullptr) {
      for (const TOtherTool& other : OtherTools()) {
        window = finder->Find(kApplicationClass, other.Title);
        if (window != 0) {
          tool = &other;
          break;
        }
      }
    }
    bool bound = false;
    if (tool != nullptr) {
      const platform::MsgResult answer =
          boxes.Show(&form, tool->Question, QStringLiteral("Information"),
                     platform::MsgIcon::Question, platform::MsgButtons::YesNo);
      if (answer != platform::MsgResult::Yes) {
        CloseSocketAndLibrary(*socket);
        DisableSearch(form);
        boxes.Show(&form, tool->Refusal, QStringLiteral("Information"), platform::MsgIcon::Question,
                   platform::MsgButtons::Ok);
        ExitProgram(1);
        return false;
      }
      finder->Close(window);
      WaitMs(1000, true);
      bound = socket->Bind(kAnyAddress, socket->Port());
      if (!bound) bindText = QString::asprintf("bind failed with: %d\n", socket->LastError());
    }
    if (!bound) {
      boxes.ShowMessage(bindText);
      CloseSocketAndLibrary(*socket);
      DisableSearch(form);
      return false;
    }
  }

  form.ResetDeviceTable();
  StartReplyThread(form);
  return true;
}

void CloseDeviceSocket() {
  std::thread finished;
  {
    const std::lock_guard<std::mutex> lock(ReplyThreadMutex);
    if (ReplyThread.joinable()) {
      ReplyThreadStop.store(true);
      // Closing wakes the thread's wait; it never stays blocked on a closed socket.
      if (UdpSocket != nullptr) UdpSocket->Wake();
      finished = std::move(ReplyThread);
    }
  }
  if (finished.joinable()) finished.join();
  if (UdpSocket != nullptr && SocketLibraryStarted) CloseSocketAndLibrary(*UdpSocket);
  UdpSocket = nullptr;
}

void BroadcastCommand(const TCommandPacket& packet) { BroadcastCopies(packet, kBroadcastCopies); }

void BroadcastCommandN(const TCommandPacket& packet, unsigned copies) {
  BroadcastCopies(packet, copies);
}

void StartReplyThread(TFormMain& form) {
  const std::lock_guard<std::mutex> lock(ReplyThreadMutex);
  if (ReplyThread.joinable() || UdpSocket == nullptr) return;
  ReplyThreadStop.store(false);
  platform::UdpSocket& socket = *UdpSocket;
  ReplyThread = std::thread(ReplyThreadProc, std::ref(socket), &form);
}

void ReplyThreadProc(platform::UdpSocket& socket, TFormMain* form) {
  for (;;) {
    // False: woken for the end, or the socket is gone; either way there is nothing more to read.
    if (!socket.WaitReadable()) break;
    ReceiveReply(socket, form);
    if (ReplyThreadStop.load()) break;
  }
}

int ReceiveReply(platform::UdpSocket& socket, TFormMain* form) {
  // A burst of replies (a full device table answers every copy of a request) then costs one
  // wake-up, one receive and one hand-over per batch instead of per datagram. Larger batches were
  // no faster: a receive's set-up grows with the batch.
  constexpr std::size_t kReplyBatch = 32;
  if (ReplyThreadStop.load()) return 0;
  // Kept from one receive to the next; the receive zeroes every packet past its datagram's end.
  thread_local std::vector<TReceivedDatagram> received(kReplyBatch);
  const int read = RecvWithTimeout(socket, received, 1);
  if (read < 0) return 1;
  // The copy handed over holds only what was read: batches wait while the UI thread is busy.
  std::vector<TReceivedDatagram> batch(received.begin(), received.begin() + read);
  // Queued calls to one object run in the order posted, so batches keep their arrival order.
  QMetaObject::invokeMethod(
      form, [form, batch = std::move(batch)] { form->DispatchReplies(batch); },
      Qt::QueuedConnection);
  return 0;
}

int RecvWithTimeout(platform::UdpSocket& socket, std::span<TReceivedDatagram> batch, int seconds) {
  std::vector<platform::DatagramSlot> targets(batch.size());
  for (std::size_t i = 0; i < batch.size(); ++i) targets[i].data = batch[i].Packet.Bytes.data();
  const int read = socket.ReceiveBatch(targets, kCommandPacketSize, seconds);
  for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(read, 0)); ++i) {
    batch[i].From = targets[i].from;
  }
  return read;
}
