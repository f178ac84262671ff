// The choice of a device in the list, its status requests and the replies that fill the status
// windows and the wireless-properties window.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <array>

#include "formkit/OctetEdit.h"
#include "platform/AnsiCodePage.h"
#include "wireless/config/ApStatus.h"
#include "wireless/config/StaStatus.h"
#include "wireless/config/WlanProp.h"
#include "wireless/main/Main.h"
#include "wireless/main/proto/AddressFormat.h"

namespace {

// The choices of the properties window's channel lists.
constexpr int kAdapterChannels = 0;
constexpr int kAccessPointChannels = 1;

const QString kIncorrectData = QStringLiteral("Incorrect Data");

QString ApEncryptionText(std::uint8_t encryption) {
  switch (encryption) {
    case 0:
      return QStringLiteral("Disabled");
    case 1:
      return QStringLiteral("WEP 64");
    case 2:
      return QStringLiteral("WEP 128");
    case 3:
      return QStringLiteral("TKIP");
    default:
      // This line of the access-point window has always said it in lower case.
      return QStringLiteral("incorrect data");
  }
}

QString OperModeText(std::uint8_t networkType) {
  switch (networkType) {
    case ntInfrastructure:
      return kInfrastructure;
    case ntAdHoc:
      return QStringLiteral("Ad Hoc");
    default:
      return kIncorrectData;
  }
}

// While the restart wait runs the adapter is on its way to a network, and the line says where.
QString AssocStateText(const TStationSettings& settings, bool waiting) {
  if (waiting) {
    if (settings.Associated == 1) return kAssociated;
    return settings.NetworkType == ntInfrastructure
               ? QStringLiteral("Connecting to an AP...")
               : QStringLiteral("Connecting to a WLAN card...");
  }
  switch (settings.Associated) {
    case 0:
      return kNotAssociated;
    case 1:
      return kAssociated;
    default:
      return kIncorrectData;
  }
}

QString StationEncryptionText(const TStationSettings& settings) {
  if (settings.WepEnabled == 0 && settings.KeyKind == 0) return QStringLiteral("Disabled");
  if (settings.WepEnabled == 0 && settings.KeyKind == 1) return QStringLiteral("TKIP");
  if (settings.WepEnabled == 1 && settings.KeyKind == 0) return QStringLiteral("WEP 64");
  if (settings.WepEnabled == 1 && settings.KeyKind == 1) return QStringLiteral("WEP 128");
  return kIncorrectData;
}

QString AddressText(const TAddressField& address) {
  return QString::fromStdString(DottedAddress(LoadLe32(address)));
}

// The boxes of one address row, first box first. The field keeps the last octet in byte 0, so
// the row is filled from its last box to its first.
void FillOctets(const std::array<OctetEdit*, 4>& row, const TAddressField& address) {
  for (std::size_t i = 0; i < address.size(); ++i)
    row[row.size() - 1 - i]->setText(QString::number(address[i]));
}

void ShowApSettings(TFormApStatus& status, const TApSettings& settings,
                    const QTreeWidgetItem* device) {
  if (status.TimerWaitReboot->isActive())
    status.EndRestartWait(true);
  else
    status.ButtonConfig->setEnabled(true);
  status.LabelSsid->setText(SsidText(settings.Ssid));
  status.LabelChannel->setText(QString::number(settings.Channel));
  // Without a chosen row (a new search emptied the list) the line keeps what it showed.
  if (device != nullptr) status.LabelMacAdd->setText(device->text(lcMacAddress));
  status.LabelIpAdd->setText(AddressText(settings.IpAddress));
  status.LabelWep->setText(ApEncryptionText(settings.Encryption));
}

void LoadApSettings(TFormWlanProp& prop, const TApSettings& settings) {
  prop.ResetToDefaults();
  prop.EditSsid->setText(SsidText(settings.Ssid));
  prop.SelectChannel(kAccessPointChannels, settings.Channel);

  switch (settings.AuthMode) {
    case 0:
      prop.ComboBoxAuthen->setCurrentIndex(1);
      break;
    case 1:
      prop.ComboBoxAuthen->setCurrentIndex(0);
      break;
    case 3:
      prop.ComboBoxAuthen->setCurrentIndex(2);
      break;
    default:
      break;
  }
  prop.ComboBoxAuthenChange();

  switch (settings.Encryption) {
    case 0:
      prop.ComboBoxEncryption->setCurrentIndex(0);
      prop.CheckBoxWEP->setChecked(false);
      break;
    case 1:
    case 2:
      // "WEP" is the second choice after open-or-shared authentication, the only one otherwise.
      prop.ComboBoxEncryption->setCurrentIndex(settings.AuthMode == 1 ? 1 : 0);
      prop.cbKLeng->setCurrentIndex(settings.Encryption == 1 ? 0 : 1);
      prop.CheckBoxWEP->setChecked(true);
      prop.cbDKey->setCurrentIndex(settings.DefaultKey);
      break;
    case 3:
      prop.CheckBoxWEP->setChecked(false);
      prop.ComboBoxEncryption->setCurrentIndex(0);
      break;
    default:
      break;
  }
  prop.ComboBoxEncryptionChange();

  const bool automatic = settings.DhcpEnabled == 1;
  prop.RadioAutoIp->setChecked(automatic);
  prop.RadioFixedIp->setChecked(!automatic);
  prop.UpdateIpFieldsEnabled();
  FillOctets({prop.MemoIp_1, prop.MemoIp_2, prop.MemoIp_3, prop.MemoIp_4}, settings.IpAddress);
  FillOctets({prop.MemoMask_1, prop.MemoMask_2, prop.MemoMask_3, prop.MemoMask_4},
             settings.SubnetMask);
  const std::array<OctetEdit*, 4> gateway{prop.MemoGateway_1, prop.MemoGateway_2,
                                          prop.MemoGateway_3, prop.MemoGateway_4};
  if (std::any_of(settings.Gateway.begin(), settings.Gateway.end(),
                  [](std::uint8_t octet) { return octet != 0; })) {
    FillOctets(gateway, settings.Gateway);
  } else {
    // No gateway: the row stays blank rather than reading 0.0.0.0.
    for (OctetEdit* box : gateway) box->setText(QString());
  }
}

void ShowStationSettings(TFormStaStatus& status, const TStationSettings& settings,
                         const QTreeWidgetItem* device) {
  const bool waiting = status.TimerWaitReboot->isActive();
  // During the wait the wait alone decides about Configure.
  if (!waiting) status.ButtonConfig->setEnabled(true);
  status.LabelSsid->setText(SsidText(settings.Ssid));
  status.LabelOperMode->setText(OperModeText(settings.NetworkType));
  status.LabelAssocState->setText(AssocStateText(settings, waiting));
  // Without a chosen row (a new search emptied the list) the lines keep what they showed.
  if (device != nullptr) {
    status.LabelMacAdd->setText(device->text(lcMacAddress));
    status.LabelIpAdd->setText(device->text(lcIpAddress));
  }
  status.LabelWep->setText(StationEncryptionText(settings));
}

void ShowStatusWindow(StatusWindow& status) {
  status.ShowDeviceImage();
  status.show();
}

}  // namespace

QString SsidText(const TSsidField& ssid) {
  const std::string text = FieldText(ssid);
  return platform::AnsiCodePage::ToUnicode(
      QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

QTreeWidgetItem* TFormMain::SelectedDevice() const {
  const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
  return selected.isEmpty() ? nullptr : selected.front();
}

void TFormMain::ListView1DblClick() {
  QTreeWidgetItem* const device = SelectedDevice();
  if (device == nullptr) return;
  hide();
  const int index = ListView1->indexOfTopLevelItem(device);
  if (index < 0 || static_cast<std::uint32_t>(index) >= DeviceCount) return;
  const TDeviceInfo& info = DeviceTable[static_cast<std::size_t>(index)];
  RegulatoryDomain = info.RegDomain;
  DeviceMac = info.Mac;

  const QString mode = device->text(lcMode);
  if (mode == kModeEthernetAdapter) {
    FormWlanProp->ComboBoxAuthen->setItemText(0, QStringLiteral("Open System"));
    FormWlanProp->BuildChannelList(kAdapterChannels);
    DeviceMask = FieldText(info.MaskText);
    // What an earlier device reported says nothing of how many profiles this one stores.
    StationSettingsReceived = false;
    RequestStationStatus();
    ShowStatusWindow(*FormStaStatus);
  } else if (mode == kModeAccessPoint) {
    FormWlanProp->ComboBoxAuthen->setItemText(0, QStringLiteral("Open System or Shared Key"));
    FormWlanProp->BuildChannelList(kAccessPointChannels);
    RequestApStatus();
    ShowStatusWindow(*FormApStatus);
  }
}

void TFormMain::RequestApStatus() { SendRequest(erApSettings, &BuildGetApSettings); }

void TFormMain::RequestStationStatus() { SendRequest(erStationSettings, &BuildGetStationSettings); }

bool TFormMain::HandleApSettingsReply(const TCommandPacket& packet) {
  if (ParseApSettingsReply(packet, LastSequence, DeviceMac, ApSettings) != rrOk) return false;
  ShowApSettings(*FormApStatus, ApSettings, SelectedDevice());
  // Loaded now, so that the properties window is ready when the password check lets the user in.
  LoadApSettings(*FormWlanProp, ApSettings);
  return true;
}

void TFormMain::CheckSetApSettingsReply(const TCommandPacket& packet) {
  // The acknowledgement changes nothing: the access point restarts with its new settings, and
  // the status window's restart wait learns how that went by asking for them.
  ParseSetApSettingsReply(packet, LastSequence, DeviceMac);
}

void TFormMain::HandleStationSettingsReply(const TCommandPacket& packet) {
  if (ParseStationSettingsReply(packet, LastSequence, DeviceMac, StationSettings) != rrOk) return;
  StationSettingsReceived = true;
  ShowStationSettings(*FormStaStatus, StationSettings, SelectedDevice());
}
