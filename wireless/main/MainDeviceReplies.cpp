// The choice of a device in the list, its status requests and the replies for the status
// windows and the wireless-properties window, handed over to them to show.

#include <QTreeWidget>

#include "wireless/main/Main.h"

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
  const std::uint32_t address = DeviceAddresses[static_cast<std::size_t>(index)];
  // Lost pages count against one device: the same one chosen again after Search Again.
  if (info.Mac != DeviceMac || address != DeviceAddress) ProfileFetchFailures = 0;
  RegulatoryDomain = info.RegDomain;
  DeviceMac = info.Mac;
  DeviceAddress = address;
  DeviceNewAddress = 0;
  // What an earlier device reported is not this one's, whatever the mode.
  ApSettingsReceived = false;
  StationSettingsReceived = false;

  const QString mode = device->text(lcMode);
  if (mode == kModeEthernetAdapter) {
    emit AdapterChosen();
    DeviceMask = FieldText(info.MaskText);
    RequestStationStatus();
    emit AdapterStatusRequested();
  } else if (mode == kModeAccessPoint) {
    emit AccessPointChosen();
    RequestApStatus();
    emit ApStatusRequested();
  }
}

void TFormMain::RequestApStatus() { SendRequest(erApSettings, &BuildGetApSettings); }

void TFormMain::RequestStationStatus() { SendRequest(erStationSettings, &BuildGetStationSettings); }

bool TFormMain::HandleApSettingsReply(const TCommandPacket& packet) {
  if (ParseApSettingsReply(packet, LastSequence, DeviceMac, ApSettings) != rrOk) return false;
  ApSettingsReceived = true;
  // The status window shows it, and the properties window loads it now, so that it is ready when
  // the password check lets the user in.
  emit ApSettingsArrived(ApSettings, SelectedDevice());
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
  emit StationSettingsArrived(StationSettings, SelectedDevice());
}
