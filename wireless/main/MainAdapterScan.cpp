// The adapter scan: the PC's addresses, collected on a thread of their own, and the discovery
// sent to the broadcast address of each subnet they lie in.

#include <QComboBox>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "wireless/main/IPConfigthd.h"
#include "wireless/main/Main.h"
#include "wireless/main/proto/SubnetHelpers.h"

void TFormMain::StartAdapterScan() {
  // The running scan will deliver its results; the lists are not cleared under it.
  if (AdapterScanCount != 0) return;
  cbAdapterList->clear();
  cbIpAddr->clear();
  cbSubMask->clear();
  AnyAdapterAddress = false;
  AnyAdapterDhcp = false;
  // Owned by the form until its end is taken, so a window closing mid-scan waits for it.
  auto* const scan = new TIPConfig(platform::services().adapterInfo, this);
  connect(
      scan, &QThread::finished, this, [this, scan] { TakeAdapterScan(*scan); },
      Qt::QueuedConnection);
  ++AdapterScanCount;
  scan->start();
}

bool TFormMain::SharesAdapterSubnet(const std::string& network) const {
  const int rows = std::min({cbAdapterList->count(), cbIpAddr->count(), cbSubMask->count()});
  for (int row = 0; row < rows; ++row) {
    const std::string pc = NetworkAddressOf(cbIpAddr->itemText(row).toStdString(),
                                            cbSubMask->itemText(row).toStdString());
    if (pc != "0.0.0.0" && pc == network) return true;
  }
  return false;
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
  for (const std::string& broadcast : kept) {
    TAddressField target{};
    // Odd texts from a broken adapter entry are no subnet; never let them fall back to
    // the limited broadcast.
    if (!SetAddressText(target, broadcast)) continue;
    SendCopies(packet, LoadLe32(target), kBroadcastCopies);
  }
  if (judgementAwaitsScan_) TimerDiscoveryTimer();
}
