#pragma once

#include <QWidget>
#include <array>

#include "wireless/config/NetworkImageDelegate.h"
#include "wireless/main/proto/Records.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeWidget;

// The configuration window of a device in Ethernet-adapter mode: the networks the adapter sees
// and its preferred networks (profiles).
class TFormStaConfig : public QWidget {
  Q_OBJECT
public:
  explicit TFormStaConfig(QWidget* parent = nullptr);
  ~TFormStaConfig() override;

  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet_StaBasic = nullptr;
  QWidget* TabSheet_StaAdvanced = nullptr;

  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label1 = nullptr;
  QTreeWidget* ListViewAvailNet = nullptr;
  QPushButton* ButtonConfig = nullptr;
  QPushButton* ButtonRefresh = nullptr;

  QGroupBox* GroupBox2 = nullptr;
  QLabel* Label2 = nullptr;
  // In Label2's place while the stored profiles are still coming after the busy state's end.
  QLabel* LabelReading = nullptr;
  QTreeWidget* ListViewPreferNet = nullptr;
  QPushButton* ButtonAdd = nullptr;
  QPushButton* ButtonRemove = nullptr;
  QPushButton* ButtonProperties = nullptr;
  QCheckBox* CheckBoxAutoConnect = nullptr;
  QLabel* LabCheckBoxAutoConnect = nullptr;

  QLabel* LabelAdvanced = nullptr;
  QPushButton* ButtonWebConfig = nullptr;

  QPushButton* ButtonSearch = nullptr;
  QPushButton* ButtonApply = nullptr;
  QPushButton* ButtonFinish = nullptr;

  QTimer* TimerSiteSurvey = nullptr;
  QTimer* TimerGetProfile = nullptr;

  // The small pictures of both lists, indexes 0-7 (TProtocolState::NetworkImageOf).
  NetworkImageDelegate::TImageList ImageListAvailNet;

  // When the window closes while this is set, the main window closes too and the program ends.
  bool CloseMainOnClose = false;
  // Row of the preferred list to select again after a refresh; -1 for none.
  int SavedPreferIndex = 0;

  void FormCreate();
  void FormShow();
  void FormClose();

  // While the survey or the profile fetch runs the lists and the buttons that would change
  // them rest, under the hourglass.
  void SetBusy(bool busy);
  bool Busy() const { return busy_; }
  // Says that the stored profiles are still being read, or gives the list's own line back.
  void ShowReading(bool reading);

  // A row for a network at the end of one of the lists.
  static void AddNetworkRow(QTreeWidget& list, const TSsidField& ssid, int image);
  // What the main window's survey and profile fetch bring: a survey starts with an empty list
  // under its timer, and each new network or profile gets its row with the picture given.
  void ShowSurveyStart();
  void ShowSurveyEntry(const TSiteSurveyEntry& entry, int image);
  void ShowProfile(const TStationSettings& profile, int image);

  // Configure follows the available-network selection; Remove and Properties follow the profile
  // selection.
  void ListViewAvailNetClick();
  void ListViewPreferNetClick();
  void ListViewAvailNetDblClick();
  void ListViewPreferNetDblClick();
  // True when the key was taken (Delete).
  bool ListViewPreferNetKeyDown(int key);
  void LabCheckBoxAutoConnectClick();

  void ButtonConfigClick();
  void ButtonPropertiesClick();
  void ButtonAddClick();
  void ButtonRemoveClick();
  void ButtonRefreshClick();
  void ButtonApplyClick();
  void ButtonFinishClick();
  void ButtonSearchClick();
  // The device's own pages, at the address its status window shows, through the properties
  // window's web configuration.
  void ButtonWebConfigClick();

  // The end of a survey (its time is up, or its last page came) and of a profile fetch.
  void TimerSiteSurveyTimer();
  void TimerGetProfileTimer();

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildControls();
  // The properties window, reset, its network type from a record's byte.
  void SelectNetworkType(std::uint8_t networkType);
  // The properties window under this window's caption, shown modally.
  void ShowProperties();

  bool busy_ = false;
};

extern TFormStaConfig* FormStaConfig;
