#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "wireless/main/FormSystemMenu.h"
#include "wireless/main/MainSession.h"
#include "wireless/main/MainTransport.h"
#include "wireless/main/OsKind.h"
#include "wireless/main/proto/ProtocolState.h"

class QComboBox;
class QFrame;
class QHelpEvent;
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

// How the window is placed when it shows or when its mode changes: where it was put, centred on
// the screen, or centred on the desktop.
enum TPosition : int {
  poDesigned = 0,
  poScreenCenter = 1,
  poDesktopCenter = 2,
};

extern const QString kModeEthernetAdapter;
extern const QString kModeAccessPoint;

class TFormMain : public QWidget,
                  public TProtocolState,
                  public TMainSession,
                  public TTransportClient {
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
  // The help service, null when the socket start-up ended creation before it (F1 then does
  // nothing); F1 also does nothing while the desktop names no viewer for the help file.
  platform::Help* HtmlHelpFn = nullptr;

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

  // Widens the address column, at the network name column's cost, until the widest address a device
  // can report fits in the list's face (the faces of some languages are wider than the one the
  // list was drawn with).
  void FitMacColumn();
  // Also fits the address column to the headings' face.
  void ShowColumnCaptions() override;
  void SetNotFoundText(const QString& text) override;
  QWidget& Window() override { return *this; }

  // The device search and its list.
  void sendCommandDiscovery();
  void TimerDiscoveryTimer();
  void ShowSearchResult(bool found);
  void bbtnSearchClick();
  // Position poDesigned and the top edge off screen: the window waits there, unseen, until the
  // result of the search it is about to start places it.
  void MoveOffScreen();
  void ShowForSearchAgain(bool offScreen) override;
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
  void RequestApStatus() override;
  void RequestStationStatus() override;

  // On the UI thread, for each handed-over datagram in arrival order.
  void DispatchReply(const TReceivedDatagram& datagram);
  // On the UI thread: one batch as the reply thread read it, dispatched after those still waiting.
  void DispatchReplies(const std::vector<TReceivedDatagram>& batch) override;
  // What may wait while a handler runs: a full device table answering every copy of a search and
  // of the discoveries sent to a few subnets still fits.
  static constexpr std::size_t kMaxPendingReplies = 4096;
  void DisableSearch() override;
  // The end of an adapter scan, on the UI thread.
  void AdapterScanDone();
  // Moves a finished scan's results into the lists and flags, then ends the scan.
  void TakeAdapterScan(TIPConfig& scan);
  void StartAdapterScan() override;
  bool SharesAdapterSubnet(const std::string& network) const override;

  // Its answer goes to HandlePasswordReply.
  void SendPasswordCheck() override;

  void StartSiteSurvey() override;
  void RequestProfiles() override;
  TProfileFetch ProfileFetchState() const override;
  // No page came for as long as the whole fetch was given to end its busy state: the page is
  // lost, and the fetch ends there.
  QTimer* ProfilePageWait = nullptr;
  void ProfilePageWaitTimer();
  void SendProfileCommand(const TProfileListPayload& payload) override;

  // The reply handlers that DispatchReply chooses by ExpectedReply; those returning bool say
  // whether they took the reply. They are virtual so a test can watch the dispatch.
  virtual void HandleDiscoveryReply(const TCommandPacket& packet, const platform::Endpoint& from);
  virtual bool HandleApSettingsReply(const TCommandPacket& packet);
  virtual void CheckSetApSettingsReply(const TCommandPacket& packet);
  virtual void HandleStationSettingsReply(const TCommandPacket& packet);
  virtual void HandleSiteSurveyReply(const TCommandPacket& packet);
  virtual bool HandleProfilesReply(const TCommandPacket& packet);
  virtual bool HandlePasswordReply(const TCommandPacket& packet);

signals:
  // What the handlers hand over to the windows that show it, wired where the windows are made.
  // Each comes at the handler's own point, so that the windows change in the order the handler
  // goes; a chosen device, when there is none, is null and leaves the lines that show it as
  // they were.
  // The Configure action chose a device of this mode; its status window is due once the status
  // request is out.
  void AdapterChosen();
  void AccessPointChosen();
  void AdapterStatusRequested();
  void ApStatusRequested();
  void ApSettingsArrived(const TApSettings& settings, const QTreeWidgetItem* device);
  void StationSettingsArrived(const TStationSettings& settings, const QTreeWidgetItem* device);
  // The adapter's site survey and its profile fetch: each new network with its picture, and the
  // end of each.
  void SiteSurveyStarted();
  void SiteSurveyEntryAdded(const TSiteSurveyEntry& entry, int image);
  void SiteSurveyEnded();
  void ProfileAdded(const TStationSettings& profile, int image);
  // The fetch has ended, by its last page or by a lost one.
  void ProfilesFetched();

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
  // The search's time is up while its adapter scan runs: its end judges the search.
  bool judgementAwaitsScan_ = false;

  void BuildControls();
  void SyncConfigWithSelection();
  // Lets the list handle a mouse event first, so that its handler sees the new selection.
  void DeliverToListFirst(QObject* viewport, QEvent* event);
  bool deliveringToList_ = false;
  // A cell of the list too narrow for its text shows it cut with an ellipsis; hovered, it shows
  // the whole text as a tool tip.
  void ShowWholeCell(const QHelpEvent& hover);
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
