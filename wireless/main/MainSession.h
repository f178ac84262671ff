#pragma once

// What the other windows and the language code use of the main window, apart from its form: the
// flags of the session they share with it, the requests they have it send, and the ways back to
// it; and what the program knows of the devices, which the main window holds.

#include <QString>
#include <array>
#include <string>

#include "wireless/main/proto/ProtocolState.h"

class QWidget;

// How the reading of the chosen adapter's stored profiles stands. The adapter takes the list it
// is sent as all it stores, so only a complete one may go back.
enum TProfileFetch : int {
  pfComplete,
  // The opening survey or the fetch is still under way.
  pfReading,
  // The settings reply that counts them never came, a page was lost, or the fetch was cut short.
  pfNotRead,
  // A page was lost again on the next reading of the same adapter.
  pfLostAgain,
  // The adapter stores more than the table can keep.
  pfTooMany,
};

// The device list's columns. The status windows show the chosen row's address and MAC texts,
// and its mode text picks the status window.
enum TListColumn : int { lcDevice = 0, lcSsid = 1, lcIpAddress = 2, lcMacAddress = 3, lcMode = 4 };

class TMainSession {
public:
  // Set when another window sends the main window back to search; its next showing searches.
  bool SearchAgain = false;
  // The device list's headings, in the language shown.
  std::array<QString, 5> ColumnCaption;

  // Branding: which background pictures the windows show.
  bool ShowMakerLogo = false;
  bool ShowBlankLogo1 = false;
  bool ShowBlankLogo2 = false;
  bool ShowOemLogo = false;

  bool ApConfigMode = false;
  bool FetchProfilesAfterSurvey = false;
  bool PasswordAccepted = false;

  // The main window itself: to close it, or to own a message box.
  virtual QWidget& Window() = 0;

  virtual void RequestApStatus() = 0;
  virtual void RequestStationStatus() = 0;
  // The password check of the dialog's OK.
  virtual void SendPasswordCheck() = 0;
  // The adapter's site survey and the fetch of its stored profiles, page by page, into the
  // tables and the adapter configuration window's lists; the sender of that window's OK.
  virtual void StartSiteSurvey() = 0;
  virtual void RequestProfiles() = 0;
  virtual TProfileFetch ProfileFetchState() const = 0;
  virtual void SendProfileCommand(const TProfileListPayload& payload) = 0;

  // Comes back for a new search once another window has closed for it; offScreen parks it first,
  // so that it shows only when the search's result places it.
  virtual void ShowForSearchAgain(bool offScreen) = 0;
  // The device list's headings from ColumnCaption.
  virtual void ShowColumnCaptions() = 0;
  virtual void SetNotFoundText(const QString& text) = 0;

  // Starts one adapter scan unless one is running; its results come with the next turns of the
  // event loop.
  virtual void StartAdapterScan() = 0;
  // Whether an address of the latest adapter scan lies in network (a network address, dotted).
  virtual bool SharesAdapterSubnet(const std::string& network) const = 0;

protected:
  TMainSession() = default;
  ~TMainSession() = default;
  TMainSession(const TMainSession&) = delete;
  TMainSession& operator=(const TMainSession&) = delete;
};

// The main window, for the windows that use it through the session alone.
TMainSession& MainSession();
// What the program knows of the chosen device and the devices found: the main window's protocol
// state, for the windows that read it without the window itself.
TProtocolState& DeviceProtocol();
