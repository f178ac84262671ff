#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

#include "platform/OsVersion.h"
#include "platform/UdpSocket.h"
#include "wireless/main/FormSystemMenu.h"
#include "wireless/main/proto/CommandCodec.h"
#include "wireless/main/proto/ProtocolState.h"

class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TIPConfig;

namespace platform {
class Help;
}

// The Windows family, derived from the version record; the TCP/IP dialog derives it the same way.
enum TOsKind : int {
  osWinMe = 0,
  osWin98 = 1,
  osWin95 = 2,
  osWinNT4 = 3,
  osWin2000 = 4,
  osOther = 5,
};

TOsKind OsKindOf(const platform::OsVersionInfo& version);

// One datagram as the reply thread read it: the 512 bytes (zero past the datagram's end) and the
// sender's address.
struct TReceivedDatagram {
  TCommandPacket Packet{};
  platform::Endpoint From;
};

// How the window is placed when it shows or when its mode changes: where it was put, centred on
// the screen, or centred on the desktop.
enum TPosition : int {
  poDesigned = 0,
  poScreenCenter = 1,
  poDesktopCenter = 2,
};

// The device list's columns. The status windows show the chosen row's address and MAC texts,
// and its mode text picks the status window.
enum TListColumn : int { lcDevice = 0, lcSsid = 1, lcIpAddress = 2, lcMacAddress = 3, lcMode = 4 };

extern const QString kModeEthernetAdapter;
extern const QString kModeAccessPoint;

// A record's SSID as the user reads it: its bytes up to the first NUL, in the ANSI code page.
QString SsidText(const TSsidField& ssid);

class TFormMain : public QWidget, public TProtocolState {
  Q_OBJECT
public:
  explicit TFormMain(QWidget* parent = nullptr);
  ~TFormMain() override;

  // Controls, at their designed places.
  QLabel* ImageBlank = nullptr;
  QLabel* ImageOem = nullptr;
  QLabel* ImageKorvane = nullptr;
  QFrame* ShapeNotFound = nullptr;
  QLabel* LabelNotFound = nullptr;
  QFrame* ShapeMultipleAp = nullptr;
  QTreeWidget* ListView1 = nullptr;
  QPushButton* bbtnSearch = nullptr;
  QPushButton* bbtnConfig = nullptr;
  QPushButton* bbtnExit = nullptr;
  QComboBox* cbAdapterList = nullptr;
  QComboBox* cbIpAddr = nullptr;
  QComboBox* cbSubMask = nullptr;
  QTimer* TimerDiscovery = nullptr;
  QMenu* SystemMenu = nullptr;

  // Life cycle.
  TOsKind OsKind = osWinMe;
  bool FirstShow = true;
  bool SearchAgain = false;
  // The help service, null when the socket start-up ended creation before it (F1 then does
  // nothing); F1 also does nothing while the desktop names no viewer for the help file.
  platform::Help* HtmlHelpFn = nullptr;
  std::array<QString, 5> ColumnCaption;

  // Branding: which background pictures the windows show.
  bool ShowMakerLogo = false;
  bool ShowBlankLogo1 = false;
  bool ShowBlankLogo2 = false;
  bool ShowOemLogo = false;

  bool ApConfigMode = false;
  bool FetchProfilesAfterSurvey = false;
  bool PasswordAccepted = false;

  TPosition Position = poDesigned;

  // The latest finished adapter scan (the rows are in the three hidden combo boxes).
  bool AnyAdapterAddress = false;
  bool AnyAdapterDhcp = false;
  int AdapterScanCount = 0;

  void FormCreate();
  void FormShow();
  void FormClose();
  // True when the key was taken (Esc, F1); every other key goes on to the control.
  bool FormKeyDown(int key);
  void FormResize();
  // The system menu's commands; the low 16 bits of command select it.
  void MainWndProc(std::uint32_t command);
  void ShowBrandImage();
  // poDesktopCenter and poScreenCenter move the window to the middle at once.
  void SetPosition(TPosition position);
  // The top edge; MoveOffScreen gives one off the screens, where the window waits while a
  // search runs.
  void SetTop(int top);

  // The device search and its list.
  void sendCommandDiscovery();
  void TimerDiscoveryTimer();
  void ShowSearchResult(bool found);
  void bbtnSearchClick();
  // Position poDesigned and the top edge off screen: the window waits there, unseen, until the
  // result of the search it is about to start places it.
  void MoveOffScreen();
  void bbtnExitClick();
  void ListView1Click();
  void ListView1MouseDown();
  void ListView1KeyUp(int key);
  // True when the key was taken (Enter).
  bool ListView1KeyDown(int key);
  // The Configure action: the chosen device is recorded, the main window steps aside and the
  // status window of the device's mode shows, filled by the reply to its status request.
  void ListView1DblClick();
  // The selected row of ListView1, or null when none is.
  QTreeWidgetItem* SelectedDevice() const;
  void RequestApStatus();
  void RequestStationStatus();

  // On the UI thread, for each handed-over datagram in arrival order.
  void DispatchReply(const TReceivedDatagram& datagram);
  // On the UI thread: one batch as the reply thread read it, dispatched after those still waiting.
  void DispatchReplies(const std::vector<TReceivedDatagram>& batch);
  // The end of an adapter scan, on the UI thread.
  void AdapterScanDone();
  // Moves a finished scan's results into the lists and flags, then ends the scan.
  void TakeAdapterScan(TIPConfig& scan);

  // The password check of the dialog's OK; its answer goes to HandlePasswordReply.
  void SendPasswordCheck();

  // The adapter's site survey and the fetch of its stored profiles, page by page, into the
  // tables and the adapter configuration window's lists; the sender of that window's OK.
  void StartSiteSurvey();
  void RequestProfiles();
  // StationProfiles holds every page of what the adapter stores: its count was known and the
  // fetch took its last page. Writing back a list short of that would erase the rest.
  bool ProfileFetchComplete() const;
  void SendProfileCommand(const TProfileListPayload& payload);

  // The reply handlers that DispatchReply chooses by ExpectedReply; those returning bool say
  // whether they took the reply. They are virtual so a test can watch the dispatch.
  virtual void HandleDiscoveryReply(const TCommandPacket& packet, const platform::Endpoint& from);
  virtual bool HandleApSettingsReply(const TCommandPacket& packet);
  virtual void CheckSetApSettingsReply(const TCommandPacket& packet);
  virtual void HandleStationSettingsReply(const TCommandPacket& packet);
  virtual void HandleSiteSurveyReply(const TCommandPacket& packet);
  virtual bool HandleProfilesReply(const TCommandPacket& packet);
  virtual bool HandlePasswordReply(const TCommandPacket& packet);

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Handed over, not yet dispatched, in arrival order: what comes while a handler runs stays
  // here until it has returned.
  std::deque<TReceivedDatagram> pendingReplies_;
  bool dispatchingReply_ = false;

  void BuildControls();
  void SyncConfigWithSelection();
  // Lets the list handle a mouse event first, so that its handler sees the new selection.
  void DeliverToListFirst(QObject* viewport, QEvent* event);
  bool deliveringToList_ = false;
  // Moves the window's frame; a place outside every screen keeps the window unseen.
  void PlaceAt(const QPoint& topLeft);
  // Set while a window that was shown all along gets onto the screen: no new showing.
  bool comingIntoView_ = false;
  FormSystemMenu* systemMenu_ = nullptr;

  // The size the anchored controls were last placed for; a hidden window gets its resize
  // events only when it shows, so each move is measured from here.
  QSize anchoredSize_;
};

extern TFormMain* FormMain;

// Set once when the French or Italian language file was loaded at start-up; the found layout
// spreads its two outer buttons further for their longer captions.
extern bool FrenchLayout;
extern bool ItalianLayout;

// The one socket of the device protocol; null until OpenDeviceSocket has run.
extern platform::UdpSocket* UdpSocket;
// Set when the main window closes; the reply thread leaves its loop when it sees it.
extern std::atomic<bool> ReplyThreadStop;
// Ends the process with an exit code; tests put a recorder in its place.
extern std::function<void(int)> ExitProgram;

// Opens, configures and binds the socket and starts the reply thread. False when it stopped with
// an error: searching is then disabled (or the program has been told to end).
bool OpenDeviceSocket(TFormMain& form);
// Closes the socket and ends the reply thread; at program exit, and whenever the main window
// goes away. Safe to call more than once.
void CloseDeviceSocket();

// How many copies of a request go out: a datagram may be lost on the way.
inline constexpr unsigned kBroadcastCopies = 5;

// Sends the packet to one address, copies times.
void SendCopies(const TCommandPacket& packet, std::uint32_t address, unsigned copies);
// Sends the packet as limited broadcasts, each copy followed by a 10 ms pause; errors ignored.
void BroadcastCommand(const TCommandPacket& packet);
void BroadcastCommandN(const TCommandPacket& packet, unsigned copies);

// The reply thread hands the datagrams it reads to form's DispatchReplies on the UI thread.
void StartReplyThread(TFormMain& form);
void ReplyThreadProc(platform::UdpSocket& socket, TFormMain* form);
// Reads the datagrams queued, a batch at most, and hands them over together. 1 when nothing was
// read, 0 otherwise.
int ReceiveReply(platform::UdpSocket& socket, TFormMain* form);
// Waits up to seconds for a datagram, then reads those queued into the front of batch, each zero
// past its end; one longer than a packet is dropped. -1 on time-out or a socket error (or when
// every datagram read was dropped), else how many were read.
int RecvWithTimeout(platform::UdpSocket& socket, std::span<TReceivedDatagram> batch, int seconds);

// Starts one adapter scan unless one is running.
void StartAdapterScan(TFormMain& form);
