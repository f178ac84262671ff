// The device search: the discovery broadcast, its replies in the device list, and the result
// that places the window.

#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <string>
#include <string_view>

#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "wireless/main/LanguageLayout.h"
#include "wireless/main/Main.h"
#include "wireless/main/Splash.h"
#include "wireless/main/SsidText.h"
#include "wireless/main/proto/AddressFormat.h"

namespace {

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

}  // namespace

void TFormMain::sendCommandDiscovery() {
  FormSplash->ShowForSearch();
  TimerDiscovery->start();
  bbtnSearch->setEnabled(false);
  bbtnConfig->setEnabled(false);
  ListView1->clear();
  ResetDeviceTable();
  judgementAwaitsScan_ = false;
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
  if (!AppendDevice(info, from.address)) return;

  auto* const row = new QTreeWidgetItem(ListView1);
  row->setText(lcDevice, QString::fromLatin1(model.data(), static_cast<qsizetype>(model.size())));
  row->setText(lcSsid, SsidText(info.Ssid));
  row->setText(lcIpAddress, QString::fromStdString(DottedAddress(from.address)));
  row->setText(lcMacAddress, QString::fromStdString(MacText(info.Mac)));
  row->setText(lcMode, info.Mode == dmEthernetAdapter ? kModeEthernetAdapter : kModeAccessPoint);
}

void TFormMain::TimerDiscoveryTimer() {
  TimerDiscovery->stop();
  // The search's own scan may not have been taken in yet: the program was held up, or the
  // machine is busy. The judgement waits for it, at most one more interval.
  if (AdapterScanCount != 0 && !judgementAwaitsScan_) {
    judgementAwaitsScan_ = true;
    TimerDiscovery->start();
    return;
  }
  judgementAwaitsScan_ = false;
  // Without the scan's result nothing is known of the PC's addresses, so nothing is said of them.
  const bool scanSeen = AdapterScanCount == 0;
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
    if (scanSeen && !AnyAdapterAddress) {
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

void TFormMain::ShowForSearchAgain(bool offScreen) {
  if (offScreen) MoveOffScreen();
  SearchAgain = true;
  show();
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

void TFormMain::ShowWholeCell(const QHelpEvent& hover) {
  const QModelIndex cell = ListView1->indexAt(hover.pos());
  const QRect room = ListView1->visualRect(cell);
  if (cell.isValid() && ListView1->sizeHintForIndex(cell).width() > room.width()) {
    QToolTip::showText(hover.globalPos(), cell.data().toString(), ListView1->viewport(), room);
  } else {
    QToolTip::hideText();
  }
}
