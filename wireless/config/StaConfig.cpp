/*
 * Runs the adapter's configuration window. It lists the networks a site survey finds and the
 * profiles stored in the adapter, edits either one through the shared properties window, and sends
 * the whole profile list back on OK. The session drives the lists: ShowSurveyStart empties the
 * available list, starts the survey timer and sets the busy state, while ShowSurveyEntry and
 * ShowProfile append rows. When the survey timer ends, it may start a profile fetch that runs on
 * its own timer. Row n of each list is read as entry n of the protocol state's survey or profile
 * table. Closing the window stops both timers and the busy cursor, and also closes the main window
 * unless a handler cleared CloseMainOnClose first.
 */
#include "wireless/config/StaConfig.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "formkit/FormControls.h"
#include "platform/MessageBoxes.h"
#include "platform/OwnedWindow.h"
#include "platform/Services.h"
#include "wireless/config/StaStatus.h"
#include "wireless/config/WlanProp.h"
#include "wireless/main/MainSession.h"
#include "wireless/main/MessageTable.h"
#include "wireless/main/SsidText.h"

TFormStaConfig* FormStaConfig = nullptr;

using namespace formcontrols;

namespace {

// The title of this window, which ShowProperties also gives the properties window whenever it
// edits a network for the adapter.
const QString kCaption = QStringLiteral("Wavelorn - Ethernet Adapter Configuration");

// What OK says, by TProfileFetch, when the list is not all that the adapter stores: it takes the
// list it is sent as all it stores.
const QString kProfilesNotRead = QStringLiteral(
    "Not all of the networks stored in the adapter have been read. OK would remove the others "
    "from the adapter, so nothing was sent.\n\nClick [Search Again] to read them again.");
const QString kProfilesStillReading = QStringLiteral(
    "The networks stored in the adapter are still being read. OK would remove the ones not read "
    "yet from the adapter, so nothing was sent.\n\nWait until they have all been read, then "
    "click [OK] again.");
const QString kProfilesLostAgain = QStringLiteral(
    "Not all of the networks stored in the adapter have been read: a part of them was lost "
    "again. OK would remove the others from the adapter, so nothing was sent.\n\nThe adapter "
    "loses a part of its list at every reading, so its networks cannot be changed in this "
    "window.");
const QString kProfilesTooMany = QStringLiteral(
    "The adapter stores %1 networks, more than the %2 that this window can keep. OK would remove "
    "the others from the adapter, so nothing was sent.");

// Picks the warning that OK shows for any fetch state other than pfComplete. For pfTooMany, the
// text names the stored count and TProtocolState::kProfileCapacity. Every state not listed falls
// to the not-read text.
QString ProfilesRefusal(TProfileFetch state, int stored) {
  switch (state) {
    case pfReading:
      return kProfilesStillReading;
    case pfLostAgain:
      return kProfilesLostAgain;
    case pfTooMany:
      return kProfilesTooMany.arg(stored).arg(TProtocolState::kProfileCapacity);
    default:
      return kProfilesNotRead;
  }
}

// The row selected in a list, or -1 when none is.
int SelectedRow(const QTreeWidget& list) {
  // With single selection, the first selected item is the only one, and its top-level index is the
  // row number that the protocol tables use.
  const QList<QTreeWidgetItem*> selected = list.selectedItems();
  return selected.isEmpty() ? -1 : list.indexOfTopLevelItem(selected.front());
}

// A read-only report list with one headerless column, as both network lists are.
QTreeWidget* NetworkList(QWidget* parent, const char* name, const QRect& place) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(QLatin1String(name));
  list->setColumnCount(1);
  list->setHeaderHidden(true);
  list->setRootIsDecorated(false);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Without stretching, the one column keeps its fixed 210-pixel width inside the 246-pixel list.
  list->header()->setStretchLastSection(false);
  list->setColumnWidth(0, 210);
  list->setGeometry(place);
  return list;
}

}  // namespace

TFormStaConfig::TFormStaConfig(QWidget* parent)
    : QWidget(parent, Qt::Window | kCloseBoxBorder | Qt::WindowMinimizeButtonHint) {
  BuildControls();
  FormCreate();
}

// The global is cleared only if it still points to this window, so destroying another instance
// leaves the current pointer alone.
TFormStaConfig::~TFormStaConfig() {
  // The hourglass belongs to the whole program; a window that goes must not leave it behind.
  SetBusy(false);
  if (FormStaConfig == this) FormStaConfig = nullptr;
}

void TFormStaConfig::BuildControls() {
  setObjectName(QStringLiteral("FormStaConfig"));
  setWindowTitle(kCaption);
  setFixedSize(432, 413);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(8, 8, 416, 358);
  TabSheet_StaBasic = new QWidget;
  TabSheet_StaBasic->setObjectName(QStringLiteral("TabSheet_StaBasic"));
  PageControl1->addTab(TabSheet_StaBasic, QStringLiteral("Basic"));
  TabSheet_StaAdvanced = new QWidget;
  TabSheet_StaAdvanced->setObjectName(QStringLiteral("TabSheet_StaAdvanced"));
  PageControl1->addTab(TabSheet_StaAdvanced, QStringLiteral("Advanced"));
  PageKeys(*PageControl1);

  GroupBox1 = FormGroupBox(TabSheet_StaBasic, "GroupBox1", QStringLiteral("Available &Networks"),
                           QRect(6, 4, 398, 150));
  Label1 = PlainLabel(GroupBox1, "Label1",
                      QStringLiteral("To connect to an available network, click Configure."));
  Label1->setGeometry(12, 20, 374, 14);
  ListViewAvailNet = NetworkList(GroupBox1, "ListViewAvailNet", QRect(12, 40, 246, 100));
  ButtonConfig =
      FormButton(GroupBox1, "ButtonConfig", QStringLiteral("C&onfigure"), QRect(274, 40, 100, 25));
  // Configure and the profile buttons wait for a selection; FormShow disables them again on every
  // new showing.
  ButtonConfig->setEnabled(false);
  ButtonRefresh =
      FormButton(GroupBox1, "ButtonRefresh", QStringLiteral("&Refresh"), QRect(274, 72, 100, 25));

  GroupBox2 =
      FormGroupBox(TabSheet_StaBasic, "GroupBox2", QStringLiteral("Preferred Networks (Profiles)"),
                   QRect(6, 158, 398, 168));
  Label2 =
      PlainLabel(GroupBox2, "Label2", QStringLiteral("Select a preferred network to connect to."));
  Label2->setGeometry(12, 20, 374, 14);
  LabelReading = PlainLabel(GroupBox2, "LabelReading",
                            QStringLiteral("The networks stored in the adapter are being read..."));
  LabelReading->setGeometry(12, 20, 374, 14);
  // LabelReading sits exactly where Label2 is; ShowReading shows one of the two at a time.
  LabelReading->hide();
  // Short enough to leave the box below it room when the German layout lowers it by 8.
  ListViewPreferNet = NetworkList(GroupBox2, "ListViewPreferNet", QRect(12, 40, 246, 96));
  ButtonAdd =
      FormButton(GroupBox2, "ButtonAdd", QStringLiteral("A&dd..."), QRect(274, 40, 100, 25));
  ButtonRemove =
      FormButton(GroupBox2, "ButtonRemove", QStringLiteral("Re&move"), QRect(274, 72, 100, 25));
  ButtonRemove->setEnabled(false);
  ButtonProperties = FormButton(GroupBox2, "ButtonProperties", QStringLiteral("&Properties"),
                                QRect(274, 104, 100, 25));
  ButtonProperties->setEnabled(false);

  // The check box carries no text of its own: its caption is the label beside it, which can
  // wrap when a translation is long.
  CheckBoxAutoConnect = new QCheckBox(GroupBox2);
  CheckBoxAutoConnect->setObjectName(QStringLiteral("CheckBoxAutoConnect"));
  CheckBoxAutoConnect->setGeometry(12, 146, 16, 17);
  LabCheckBoxAutoConnect =
      PlainLabel(GroupBox2, "LabCheckBoxAutoConnect",
                 QStringLiteral("&Automatically connect to non-preferred networks"));
  LabCheckBoxAutoConnect->setGeometry(32, 147, 354, 14);
  LabCheckBoxAutoConnect->setBuddy(CheckBoxAutoConnect);

  LabelAdvanced = WebConfigurationNote(TabSheet_StaAdvanced, QRect(16, 16, 376, 56));
  ButtonWebConfig =
      FormButton(TabSheet_StaAdvanced, "ButtonWebConfig",
                 QStringLiteral("&Web Configuration Utility"), QRect(104, 88, 200, 25));

  ButtonSearch =
      FormButton(this, "ButtonSearch", QStringLiteral("&Search Again"), QRect(42, 376, 100, 27));
  ButtonApply = FormButton(this, "ButtonApply", QStringLiteral("O&K"), QRect(166, 376, 100, 27));
  ButtonFinish =
      FormButton(this, "ButtonFinish", QStringLiteral("&Cancel"), QRect(291, 376, 100, 27));

  TimerSiteSurvey = FormTimer(this, "TimerSiteSurvey", 12000);
  TimerGetProfile = FormTimer(this, "TimerGetProfile", 2000);

  connect(ButtonConfig, &QPushButton::clicked, this, &TFormStaConfig::ButtonConfigClick);
  connect(ButtonRefresh, &QPushButton::clicked, this, &TFormStaConfig::ButtonRefreshClick);
  connect(ButtonAdd, &QPushButton::clicked, this, &TFormStaConfig::ButtonAddClick);
  connect(ButtonRemove, &QPushButton::clicked, this, &TFormStaConfig::ButtonRemoveClick);
  connect(ButtonProperties, &QPushButton::clicked, this, &TFormStaConfig::ButtonPropertiesClick);
  connect(ButtonWebConfig, &QPushButton::clicked, this, &TFormStaConfig::ButtonWebConfigClick);
  connect(ButtonSearch, &QPushButton::clicked, this, &TFormStaConfig::ButtonSearchClick);
  connect(ButtonApply, &QPushButton::clicked, this, &TFormStaConfig::ButtonApplyClick);
  connect(ButtonFinish, &QPushButton::clicked, this, &TFormStaConfig::ButtonFinishClick);
  connect(TimerSiteSurvey, &QTimer::timeout, this, &TFormStaConfig::TimerSiteSurveyTimer);
  connect(TimerGetProfile, &QTimer::timeout, this, &TFormStaConfig::TimerGetProfileTimer);
  // The lists' handlers follow what the user does with the mouse and keys, never selections
  // made by code.
  for (QObject* watched :
       {static_cast<QObject*>(ListViewAvailNet->viewport()),
        static_cast<QObject*>(ListViewPreferNet->viewport()),
        static_cast<QObject*>(ListViewPreferNet), static_cast<QObject*>(LabCheckBoxAutoConnect)})
    watched->installEventFilter(this);
}

void TFormStaConfig::FormCreate() {
  // Loads eight pictures named by their index, from 0 to 7. Each delegate keeps a reference to
  // this member array, so these are the pixmaps that rows are drawn with.
  for (std::size_t i = 0; i < ImageListAvailNet.size(); ++i)
    ImageListAvailNet[i] = QPixmap(QStringLiteral(":/pictures/network-%1.png").arg(i));
  for (QTreeWidget* list : {ListViewAvailNet, ListViewPreferNet}) {
    list->setIconSize(QSize(16, 16));
    // Each list owns its delegate, so the delegate goes when the list goes.
    list->setItemDelegate(new NetworkImageDelegate(ImageListAvailNet, list));
  }
}

void TFormStaConfig::FormShow() {
  // By default, closing this window ends the main window too. Handlers that pass on to another
  // window clear this flag before they close.
  CloseMainOnClose = true;
  ButtonRemove->setEnabled(false);
  ButtonConfig->setEnabled(false);
  ButtonProperties->setEnabled(false);
  PageControl1->setCurrentWidget(TabSheet_StaBasic);
}

void TFormStaConfig::FormClose() {
  // A survey or fetch cut short by leaving the window must not end later, on its own timer,
  // in the middle of whatever the user went on to: its profile request would take over the
  // reply that a new search or the status window's wait is waiting for.
  TimerSiteSurvey->stop();
  TimerGetProfile->stop();
  SetBusy(false);
  ShowReading(false);
  if (CloseMainOnClose) MainSession().Window().close();
}

// The override cursor is set or restored only when the state actually changes, so sets and
// restores stay paired. Calling SetBusy(false) twice, as in FormClose and then the destructor,
// restores the cursor only once.
void TFormStaConfig::SetBusy(bool busy) {
  if (busy != busy_) {
    if (busy)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
    busy_ = busy;
  }
  // Remove and Properties follow only the profile selection, not the busy state, so a profile can
  // still be removed during a survey.
  for (QWidget* control : std::initializer_list<QWidget*>{ListViewAvailNet, ListViewPreferNet,
                                                          ButtonRefresh, ButtonAdd})
    control->setEnabled(!busy);
  // Configure needs both conditions: the window must not be busy, and an available network must be
  // selected.
  ButtonConfig->setEnabled(!busy && SelectedRow(*ListViewAvailNet) >= 0);
  const bool profile = SelectedRow(*ListViewPreferNet) >= 0;
  ButtonRemove->setEnabled(profile);
  ButtonProperties->setEnabled(profile);
}

void TFormStaConfig::ShowReading(bool reading) {
  LabelReading->setVisible(reading);
  Label2->setVisible(!reading);
}

void TFormStaConfig::AddNetworkRow(QTreeWidget& list, const TSsidField& ssid, int image) {
  // Rows are appended in call order. Configure and Properties read the table entry at a row's
  // index, so entries must be added in table order.
  auto* const row = new QTreeWidgetItem(&list, QStringList{SsidText(ssid)});
  row->setData(0, kImageIndexRole, image);
}

void TFormStaConfig::ShowSurveyStart() {
  // The busy state lasts until the survey timer ends; it does not end when entries arrive.
  TimerSiteSurvey->start();
  SetBusy(true);
  // A survey takes over the replies: a fetch still running ends here.
  ShowReading(false);
  ListViewAvailNet->clear();
}

void TFormStaConfig::ShowSurveyEntry(const TSiteSurveyEntry& entry, int image) {
  AddNetworkRow(*ListViewAvailNet, entry.Ssid, image);
}

void TFormStaConfig::ShowProfile(const TStationSettings& profile, int image) {
  AddNetworkRow(*ListViewPreferNet, profile.Ssid, image);
}

// Called on mouse release, after the press has already changed the selection, so the buttons match
// the new selection.
void TFormStaConfig::ListViewAvailNetClick() {
  ButtonConfig->setEnabled(SelectedRow(*ListViewAvailNet) >= 0);
}

void TFormStaConfig::ListViewPreferNetClick() {
  const bool selected = SelectedRow(*ListViewPreferNet) >= 0;
  ButtonRemove->setEnabled(selected);
  ButtonProperties->setEnabled(selected);
}

void TFormStaConfig::ListViewAvailNetDblClick() { ButtonConfigClick(); }

void TFormStaConfig::ListViewPreferNetDblClick() { ButtonPropertiesClick(); }

// Returning true consumes Delete, so the list never handles it itself; every other key goes on to
// the list.
bool TFormStaConfig::ListViewPreferNetKeyDown(int key) {
  if (key != Qt::Key_Delete) return false;
  ButtonRemoveClick();
  return true;
}

void TFormStaConfig::LabCheckBoxAutoConnectClick() { CheckBoxAutoConnect->toggle(); }

// Only the two known network-type bytes change the radio buttons. Whatever ResetToDefaults chose
// is kept for any other byte.
void TFormStaConfig::SelectNetworkType(std::uint8_t networkType) {
  // Any other byte leaves the reset state.
  if (networkType != ntInfrastructure && networkType != ntAdHoc) return;
  FormWlanProp->RadioButtonInfra->setChecked(networkType == ntInfrastructure);
  FormWlanProp->RadioButtonAdHoc->setChecked(networkType == ntAdHoc);
}

void TFormStaConfig::ShowProperties() {
  // Both Configure and Properties come here after filling in the properties window, so the title
  // always names the adapter.
  FormWlanProp->setWindowTitle(kCaption);
  // The properties window's own OK stores the profile; how it ended says nothing more.
  platform::ExecOwnedBy(*FormWlanProp, this);
}

void TFormStaConfig::ButtonConfigClick() {
  const int row = SelectedRow(*ListViewAvailNet);
  if (row < 0) return;
  // A selected row beyond the survey table's count has no entry to read, so nothing opens.
  if (static_cast<std::uint32_t>(row) >= DeviceProtocol().SiteSurveyCount) return;
  TFormWlanProp& prop = *FormWlanProp;
  prop.ResetToDefaults();
  const TSiteSurveyEntry& entry = DeviceProtocol().SiteSurveyTable[static_cast<std::size_t>(row)];
  prop.EditSsid->setText(SsidText(entry.Ssid));
  prop.SelectChannel(TFormWlanProp::kAdapterChannels, entry.Channel);
  SelectNetworkType(entry.NetworkType);
  // Open networks and WEP under open-system authentication, or WPA-PSK with TKIP.
  if (entry.Security <= 2) {
    prop.ComboBoxAuthen->setCurrentIndex(entry.Security == 2 ? 2 : 0);
    prop.ComboBoxAuthenChange();
    prop.ComboBoxEncryption->setCurrentIndex(entry.Security == 1 ? 1 : 0);
    prop.ComboBoxEncryptionChange();
  }
  ShowProperties();
}

void TFormStaConfig::ButtonPropertiesClick() {
  const int row = SelectedRow(*ListViewPreferNet);
  if (row < 0) return;
  // The same bound as for Configure, here on the profile table's count.
  if (static_cast<std::uint32_t>(row) >= DeviceProtocol().ProfileCount) return;
  TFormWlanProp& prop = *FormWlanProp;
  prop.ResetToDefaults();
  const TStationSettings& profile = DeviceProtocol().StationProfiles[static_cast<std::size_t>(row)];
  prop.EditSsid->setText(SsidText(profile.Ssid));
  SelectNetworkType(profile.NetworkType);
  // An infrastructure network's channel is the access point's to choose.
  if (profile.NetworkType == ntAdHoc)
    prop.SelectChannel(TFormWlanProp::kAdapterChannels, profile.Channel);
  prop.CheckBoxMacCloning->setChecked(profile.MacCloning != 0);
  // A profile without WEP maps KeyKind 0 to authentication 0 and KeyKind 1 to authentication 2,
  // with encryption 0. A profile with WEP takes AuthMode 0 or 1 as the authentication, then picks
  // WEP's place in the rebuilt encryption list. Other values leave those controls at their
  // defaults.
  if (profile.WepEnabled == 0) {
    if (profile.KeyKind <= 1) {
      prop.ComboBoxAuthen->setCurrentIndex(profile.KeyKind == 1 ? 2 : 0);
      prop.ComboBoxAuthenChange();
      prop.ComboBoxEncryption->setCurrentIndex(0);
      prop.ComboBoxEncryptionChange();
    }
  } else if (profile.WepEnabled == 1) {
    if (profile.AuthMode <= 1) prop.ComboBoxAuthen->setCurrentIndex(profile.AuthMode);
    prop.ComboBoxAuthenChange();
    // Where "WEP" stands in the list that the authentication built.
    prop.ComboBoxEncryption->setCurrentIndex(profile.AuthMode == 0 ? 1 : 0);
    prop.ComboBoxEncryptionChange();
    if (profile.KeyKind <= 1) prop.cbKLeng->setCurrentIndex(profile.KeyKind);
    prop.cbDKey->setCurrentIndex(profile.DefaultKey);
  }
  ShowProperties();
}

void TFormStaConfig::ButtonAddClick() {
  // A new profile starts from the defaults, with nothing copied from either list.
  FormWlanProp->ResetToDefaults();
  ShowProperties();
}

void TFormStaConfig::ButtonRemoveClick() {
  const int row = SelectedRow(*ListViewPreferNet);
  if (row < 0) return;
  // Nothing reaches the adapter before OK.
  if (!DeviceProtocol().RemoveProfile(static_cast<std::uint32_t>(row))) return;
  // takeTopLevelItem hands the item over to the caller, so deleting it here frees the item.
  delete ListViewPreferNet->takeTopLevelItem(row);
  // The list would move the selection on to a neighbour; the removed row was the selection.
  ListViewPreferNet->clearSelection();
  // With the selection cleared, this disables Remove and Properties.
  ListViewPreferNetClick();
}

void TFormStaConfig::ButtonRefreshClick() {
  // Remembered so that the end of the survey can select this profile again.
  SavedPreferIndex = SelectedRow(*ListViewPreferNet);
  MainSession().StartSiteSurvey();
}

void TFormStaConfig::ButtonApplyClick() {
  TMainSession& main = MainSession();
  TProtocolState& protocol = DeviceProtocol();
  // The adapter takes the list it receives as its whole list, so OK sends nothing until the fetch
  // is complete.
  const TProfileFetch fetch = main.ProfileFetchState();
  if (fetch != pfComplete) {
    platform::services().messageBoxes->Show(
        this, ProfilesRefusal(fetch, protocol.StationSettings.ProfileTotal), windowTitle(),
        platform::MsgIcon::Warning, platform::MsgButtons::Ok);
    return;
  }
  const std::uint32_t total = protocol.ProfileCount;
  protocol.ProfilePageCount = TProtocolState::ProfilePageCountOf(total);
  // Each command carries two profiles, except possibly the chunk whose number is total/2. For
  // total 5, chunks 0 and 1 send indices 0–1 and 2–3, and chunk 2 sends index 4 alone.
  for (int chunk = 0; chunk < protocol.ProfilePageCount; ++chunk) {
    const auto first = static_cast<std::uint32_t>(2 * chunk);
    const std::uint32_t count = static_cast<std::uint32_t>(chunk) == total / 2 ? total % 2 : 2;
    TProfileListPayload payload{};
    payload.List.FirstIndex = static_cast<std::uint8_t>(first);
    payload.List.Count = static_cast<std::uint8_t>(count);
    for (std::uint32_t i = 0; i < count; ++i)
      payload.List.Profiles[i] = protocol.StationProfiles[first + i];
    main.SendProfileCommand(payload);
  }
  const int selected = SelectedRow(*ListViewPreferNet);
  // Picks 0xFF when there are no profiles, otherwise the selected row, otherwise the last row. For
  // example, three profiles with none selected give 2.
  const int active = total == 0      ? 0xFF
                     : selected >= 0 ? selected
                                     : ListViewPreferNet->topLevelItemCount() - 1;
  // The commit carries the connect policy and the profile count after the pages, so it is always
  // sent last.
  const std::uint8_t policy = total == 0                         ? cpNoProfiles
                              : CheckBoxAutoConnect->isChecked() ? cpAlsoOthers
                                                                 : cpPreferredOnly;
  main.SendProfileCommand(ProfileCommitPayload(static_cast<std::uint8_t>(active), policy,
                                               static_cast<std::uint8_t>(total)));
  // Cleared before close(), so that closing does not end the main window while the status window
  // waits.
  CloseMainOnClose = false;
  close();
  // The adapter takes its new list and looks for a network; its status window waits for it.
  FormStaStatus->StartRestartWait(0);
}

void TFormStaConfig::ButtonFinishClick() {
  // Cancel ends the main window as well.
  CloseMainOnClose = true;
  close();
}

void TFormStaConfig::ButtonSearchClick() {
  // Cleared before close(), so that the main window stays open to run the new search.
  CloseMainOnClose = false;
  close();
  MainSession().ShowForSearchAgain(true);
}

// If the session asked for profiles after this survey, the flag is cleared so that the fetch
// happens once. The profile table and list are emptied, the request is sent, and the fetch timer
// is started, while the busy state stays on. Otherwise the busy state ends here and the profile
// remembered by Refresh is selected again.
void TFormStaConfig::TimerSiteSurveyTimer() {
  TimerSiteSurvey->stop();
  if (MainSession().FetchProfilesAfterSurvey) {
    MainSession().FetchProfilesAfterSurvey = false;
    DeviceProtocol().ResetProfileTable();
    ListViewPreferNet->clear();
    MainSession().RequestProfiles();
    TimerGetProfile->start();
    return;
  }
  SetBusy(false);
  // The list may have lost rows meanwhile: Remove stays usable during a survey.
  if (SavedPreferIndex < 0 || SavedPreferIndex >= ListViewPreferNet->topLevelItemCount()) return;
  QTreeWidgetItem* const row = ListViewPreferNet->topLevelItem(SavedPreferIndex);
  ListViewPreferNet->setCurrentItem(row);
  row->setSelected(true);
  ListViewPreferNet->setFocus();
  ListViewPreferNetClick();
}

// The busy state ends when this timer fires, but the reading notice stays as long as the protocol
// still expects profile replies.
void TFormStaConfig::TimerGetProfileTimer() {
  TimerGetProfile->stop();
  SetBusy(false);
  // The busy state ends on time while pages of a long list are still coming.
  ShowReading(DeviceProtocol().ExpectedReply == erProfiles);
}

void TFormStaConfig::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // FormShow runs only on a new showing, as CentreOnNewShowing reports it, so other show events
  // keep the current button states.
  if (formcontrols::CentreOnNewShowing(*this, *event)) FormShow();
}

void TFormStaConfig::closeEvent(QCloseEvent* event) {
  // Every way of closing comes through here, so the timers and the busy cursor are always stopped.
  event->accept();
  FormClose();
}

// Except for Delete on the preferred list, this returns false, so the lists and the label still
// handle every event themselves after these handlers run.
bool TFormStaConfig::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == LabCheckBoxAutoConnect) {
    if (type == QEvent::MouseButtonRelease && LabCheckBoxAutoConnect->isEnabled())
      LabCheckBoxAutoConnectClick();
    return false;
  }
  if (watched == ListViewPreferNet) {
    return type == QEvent::KeyPress &&
           ListViewPreferNetKeyDown(static_cast<QKeyEvent*>(event)->key());
  }
  // The press has already selected the row under the mouse.
  const bool available = watched == ListViewAvailNet->viewport();
  if (type == QEvent::MouseButtonRelease) {
    if (available)
      ListViewAvailNetClick();
    else
      ListViewPreferNetClick();
  } else if (type == QEvent::MouseButtonDblClick) {
    if (available)
      ListViewAvailNetDblClick();
    else
      ListViewPreferNetDblClick();
  }
  return false;
}

void TFormStaConfig::ButtonWebConfigClick() {
  // The address shown on the status window's IP line is the address the web configuration is
  // opened for.
  FormWlanProp->WebConfigurationClick(FormStaStatus->LabelIpAdd->text(),
                                      QString::fromStdString(DeviceProtocol().DeviceMask), Mesg9);
}
