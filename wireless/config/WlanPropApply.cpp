// The wireless-properties window's OK: the checks of the fields, then the access point's record
// sent to the device, or the adapter profile stored in the profile table.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>

#include "formkit/GradProgress.h"
#include "formkit/OctetEdit.h"
#include "platform/AnsiCodePage.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "wireless/config/ApStatus.h"
#include "wireless/config/StaConfig.h"
#include "wireless/config/WepKeyGen.h"
#include "wireless/config/WlanProp.h"
#include "wireless/main/MainSession.h"
#include "wireless/main/MessageTable.h"
#include "wireless/main/SsidText.h"

namespace {

using platform::MsgIcon;

// What the OK check can refuse; each names its row of kRefusals.
enum TRefusal : int {
  rfSsidEmpty,
  rfWpaKeyShort,
  rfKeyNotHex,
  rfKeyLength,
  rfIpIncomplete,
  rfIpInvalid,
  rfGatewayIncomplete,
  rfGatewayInvalid,
  rfMaskIncomplete,
  rfMaskInvalid,
  rfIpOrMaskInvalid,
  rfMaskNotContinuous,
};

struct TRefusalRow {
  MsgIcon icon;
  // The box carries the window's caption; otherwise the system's default title.
  bool windowCaption;
  // %1, %2, ... are filled in by the check that refuses.
  const char* text;
  // A translatable entry of the message table, shown in place of text.
  const QString* translated;
};

// In the order of TRefusal.
const TRefusalRow kRefusals[] = {
    {MsgIcon::Question, true, "SSID cannot be empty string.", nullptr},
    {MsgIcon::Question, true, nullptr, &Mesg2},
    {MsgIcon::Warning, false,
     "The character on position %1 in the WEP Key%2 is not a hexadecimal digit.\n"
     "Please either change the key format or remove any non hexadecimal characters from the key.",
     nullptr},
    {MsgIcon::Warning, false,
     "The length of the WEP Key%1 you entered is %2.\nPlease enter exact %3 %4.", nullptr},
    {MsgIcon::Error, false, "The IP address is incomplete. Please fill in the blank field.",
     nullptr},
    {MsgIcon::Warning, false, "The specified IP address is not valid.", nullptr},
    {MsgIcon::Error, false, "The Default Gateway is incomplete. Please fill in the blank field.",
     nullptr},
    {MsgIcon::Warning, false, "The specified Default Gateway is not valid.", nullptr},
    {MsgIcon::Error, false, "The Subnet Mask is incomplete. Please fill in the blank field.",
     nullptr},
    {MsgIcon::Warning, false, "The specified Subnet Mask is not valid.", nullptr},
    {MsgIcon::Error, false, "The IP Address or Subnet Mask is not valid.", nullptr},
    {MsgIcon::Error, false, "The Subnet Mask is not valid. The Subnet Mask must be continuous.",
     nullptr},
};
static_assert(std::size(kRefusals) == rfMaskNotContinuous + 1);

void Refuse(TFormWlanProp& form, TRefusal refusal, const QStringList& args = {}) {
  const TRefusalRow& row = kRefusals[refusal];
  QString text = row.translated != nullptr ? *row.translated : QString::fromLatin1(row.text);
  for (const QString& arg : args) text = text.arg(arg);
  platform::services().messageBoxes->Show(
      &form, text, row.windowCaption ? form.windowTitle() : platform::kSystemCaption, row.icon,
      platform::MsgButtons::Ok);
}

// The restart wait counts one second per status request: a fixed address comes back sooner than
// one the access point has to obtain.
constexpr int kFixedAddressWait = 24;
constexpr int kAutomaticAddressWait = 60;

// The first octet of an address a device can have: no loopback, multicast or reserved range.
bool IsHostFirstOctet(int value) { return value >= 1 && value <= 223 && value != 127; }

// The octets a contiguous mask can have, most ones first.
constexpr int kMaskOctets[] = {255, 254, 252, 248, 240, 224, 192, 128, 0};

bool IsContiguousMask(const std::array<int, 4>& m) {
  for (const int octet : m)
    if (std::find(std::begin(kMaskOctets), std::end(kMaskOctets), octet) == std::end(kMaskOctets))
      return false;
  // Once an octet has a zero bit, every later octet is all zeros.
  for (std::size_t i = 1; i < m.size(); ++i)
    if (m[i] != 0 && m[i - 1] != 255) return false;
  return true;
}

using TOctetRow = std::array<OctetEdit*, 4>;

// A text that is no number counts as 0: the check must never fail on a conversion.
int OctetValue(const QLineEdit* box) { return box->text().toInt(); }

std::array<int, 4> OctetValues(const TOctetRow& row) {
  return {OctetValue(row[0]), OctetValue(row[1]), OctetValue(row[2]), OctetValue(row[3])};
}

OctetEdit* FirstEmpty(const TOctetRow& row) {
  for (OctetEdit* box : row)
    if (box->text().isEmpty()) return box;
  return nullptr;
}

std::array<QLineEdit*, 4> KeyBoxes(const TFormWlanProp& f) {
  return {f.Memo1, f.Memo2, f.Memo3, f.Memo4};
}

bool SsidAndPassphrasePass(TFormWlanProp& f) {
  if (f.EditSsid->text().isEmpty()) {
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    f.EditSsid->setFocus();
    Refuse(f, rfSsidEmpty);
    return false;
  }
  // The passphrase box takes at most 63 characters; only the lower bound needs a check.
  if (f.ComboBoxAuthen->currentIndex() == 2 && f.EditWpaKey->text().size() < 8) {
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    f.EditWpaKey->setFocus();
    Refuse(f, rfWpaKeyShort);
    return false;
  }
  return true;
}

bool WepKeysPass(TFormWlanProp& f) {
  if (!f.CheckBoxWEP->isChecked()) return true;
  const std::array<QLineEdit*, 4> keys = KeyBoxes(f);
  // A refused key is shown for manual entry, whichever entry was chosen.
  const auto backToKey = [&f, &keys](std::size_t k) {
    f.RadioButton2->setChecked(true);
    f.RadioButton1Click();
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    keys[k]->setFocus();
    return keys[k];
  };
  const bool hex = f.cbKFormat->currentIndex() == 0;
  if (hex) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const int p = FindNonHexChar(KeyChars(keys[k]->text()));
      if (p == -1) continue;
      Refuse(f, rfKeyNotHex, {QString::number(p + 1), QString::number(k + 1)});
      QLineEdit* key = backToKey(k);
      key->setSelection(p, static_cast<int>(key->text().size()) - p);
      return false;
    }
  }
  const int size = f.cbKLeng->currentIndex();
  if (size != 0 && size != 1) return true;
  const int length = hex ? (size == 0 ? 10 : 26) : (size == 0 ? 5 : 13);
  const QString unit = hex ? QStringLiteral("hex digits") : QStringLiteral("characters");
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const int typed = static_cast<int>(keys[k]->text().size());
    if (typed == 0 || typed == length) continue;
    Refuse(f, rfKeyLength,
           {QString::number(k + 1), QString::number(typed), QString::number(length), unit});
    QLineEdit* key = backToKey(k);
    if (typed > length)
      key->setSelection(length, typed - length);
    else
      key->setCursorPosition(typed);
    return false;
  }
  // Other empty keys go out as zeros; the key the device sends with must be there.
  const int chosen = f.cbDKey->currentIndex();
  if (chosen >= 0 && chosen < 4 && keys[static_cast<std::size_t>(chosen)]->text().isEmpty()) {
    Refuse(f, rfKeyLength,
           {QString::number(chosen + 1), QStringLiteral("0"), QString::number(length), unit});
    backToKey(static_cast<std::size_t>(chosen));
    return false;
  }
  return true;
}

bool AddressPasses(TFormWlanProp& f) {
  // The Advanced page exists for an access point only.
  if (!f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheetAdvanced)) ||
      !f.RadioFixedIp->isChecked())
    return true;
  const TOctetRow ip{f.MemoIp_1, f.MemoIp_2, f.MemoIp_3, f.MemoIp_4};
  const TOctetRow mask{f.MemoMask_1, f.MemoMask_2, f.MemoMask_3, f.MemoMask_4};
  const TOctetRow gateway{f.MemoGateway_1, f.MemoGateway_2, f.MemoGateway_3, f.MemoGateway_4};
  const auto refuse = [&f](TRefusal refusal, OctetEdit* box, bool selectAll) {
    Refuse(f, refusal);
    f.PageControl1->setCurrentWidget(f.TabSheetAdvanced);
    box->setFocus();
    if (selectAll) box->selectAll();
    return false;
  };
  if (OctetEdit* blank = FirstEmpty(ip)) return refuse(rfIpIncomplete, blank, false);
  const std::array<int, 4> a = OctetValues(ip);
  if (!IsHostFirstOctet(a[0])) return refuse(rfIpInvalid, ip[0], true);
  // Four empty gateway boxes: no gateway.
  if (OctetEdit* blank = FirstEmpty(gateway)) {
    if (std::any_of(gateway.begin(), gateway.end(),
                    [](const OctetEdit* box) { return !box->text().isEmpty(); }))
      return refuse(rfGatewayIncomplete, blank, false);
  } else if (!IsHostFirstOctet(OctetValue(gateway[0]))) {
    return refuse(rfGatewayInvalid, gateway[0], true);
  }
  if (OctetEdit* blank = FirstEmpty(mask)) return refuse(rfMaskIncomplete, blank, false);
  if (std::all_of(mask.begin(), mask.end(),
                  [](const OctetEdit* box) { return box->text() == QLatin1String("255"); }))
    return refuse(rfMaskInvalid, mask[3], true);
  const std::array<int, 4> m = OctetValues(mask);
  if ((a[0] & m[0]) == 0) return refuse(rfIpOrMaskInvalid, ip[0], true);
  // A host part of all zeros names the network itself; all ones (broadcast) is let through.
  bool hostZero = true;
  for (std::size_t i = 0; i < 4; ++i)
    if ((a[i] & ~m[i]) != 0) hostZero = false;
  if (hostZero) return refuse(rfIpOrMaskInvalid, ip[0], true);
  if (!IsContiguousMask(m)) return refuse(rfMaskNotContinuous, mask[0], true);
  return true;
}

// The four keys into the key area and the default key. sizeCode 1: 64-bit keys, 2: 128-bit.
// An empty key box gives an empty text, which the key area takes as zeros.
void WriteWepKeys(const TFormWlanProp& f, std::uint8_t sizeCode, TKeyArea& area,
                  std::uint8_t& defaultKey) {
  const bool hex = f.cbKFormat->currentIndex() == 0;
  std::array<std::string, 4> texts;
  const std::array<QLineEdit*, 4> keys = KeyBoxes(f);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const std::string bytes = platform::AnsiCodePage::AnsiBytes(keys[k]->text());
    // An ASCII key travels as the hexadecimal digits of its characters' byte values.
    texts[k] = hex ? bytes
                   : WepKeyHex(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                         bytes.size()));
  }
  WepKeysFromHex(sizeCode, area, texts[0], texts[1], texts[2], texts[3]);
  defaultKey = static_cast<std::uint8_t>(f.cbDKey->currentIndex());
}

// The WPA-PSK passphrase and its NUL at the start of the key area; the bytes behind stay.
void WritePassphrase(const TFormWlanProp& f, TKeyArea& area) {
  const std::string bytes = platform::AnsiCodePage::AnsiBytes(f.EditWpaKey->text());
  const std::size_t length = std::min(bytes.size(), area.size() - 1);
  std::memcpy(area.data(), bytes.data(), length);
  area[length] = 0;
}

void WriteAddress(TAddressField& field, const TOctetRow& row) {
  const std::array<int, 4> v = OctetValues(row);
  SetAddressOctets(field, static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]),
                   static_cast<std::uint8_t>(v[2]), static_cast<std::uint8_t>(v[3]));
}

// Writes the window's fields into the record as received; every byte not named here goes back
// to the device as it came.
void WriteApSettings(const TFormWlanProp& f, TApSettings& ap) {
  SetFieldText(ap.Ssid, platform::AnsiCodePage::AnsiBytes(f.EditSsid->text()));
  ap.Channel = f.GetChannel();
  switch (f.ComboBoxAuthen->currentIndex()) {
    case 0:  // open system or shared key
      ap.AuthMode = 1;
      break;
    case 1:  // shared key
      ap.AuthMode = 0;
      break;
    case 2:  // WPA-PSK
      ap.AuthMode = 3;
      break;
  }
  const QString encryption = f.ComboBoxEncryption->currentText();
  if (encryption == QLatin1String("Disabled")) {
    ap.Encryption = 0;
  } else if (encryption == QLatin1String("WEP")) {
    ap.Encryption = f.cbKLeng->currentIndex() == 1 ? 2 : 1;
    WriteWepKeys(f, ap.Encryption, ap.KeyArea, ap.DefaultKey);
  } else if (encryption == QLatin1String("TKIP")) {
    ap.Encryption = 3;
    WritePassphrase(f, ap.KeyArea);
  }
  ap.DhcpEnabled = f.RadioAutoIp->isChecked() ? 1 : 0;
  if (ap.DhcpEnabled != 0) return;
  WriteAddress(ap.IpAddress, {f.MemoIp_1, f.MemoIp_2, f.MemoIp_3, f.MemoIp_4});
  WriteAddress(ap.SubnetMask, {f.MemoMask_1, f.MemoMask_2, f.MemoMask_3, f.MemoMask_4});
  // The check let through four filled gateway boxes or four empty ones, which read as the four
  // zero bytes of no gateway.
  WriteAddress(ap.Gateway, {f.MemoGateway_1, f.MemoGateway_2, f.MemoGateway_3, f.MemoGateway_4});
}

}  // namespace

void TFormWlanProp::ButtonApplyClick() {
  if (!SsidAndPassphrasePass(*this) || !WepKeysPass(*this) || !AddressPasses(*this)) return;
  if (MainSession().ApConfigMode) {
    // The record goes back whole: every byte not from this window must be the device's own.
    if (!FormApStatus->SettingsRead(*this)) return;
    TProtocolState& protocol = DeviceProtocol();
    WriteApSettings(*this, protocol.ApSettings);
    // A fixed address moves the access point there when it restarts, and its answers come from
    // there. Stored last octet first, the field read little-endian is the address as a socket
    // reports its sources.
    protocol.DeviceNewAddress =
        protocol.ApSettings.DhcpEnabled == 0 ? LoadLe32(protocol.ApSettings.IpAddress) : 0;
    // Nothing here waits for the acknowledgement: the restart wait judges whether it took.
    protocol.SendRequest(erApSettingsSet,
                         [&protocol](TCommandPacket& packet, const TMacAddress& mac,
                                     const TDevicePassword& password) {
                           return BuildSetApSettings(packet, mac, password, protocol.ApSettings);
                         });
    CloseMainOnClose = false;
    Leave(QDialog::Accepted);
    // The access point restarts with its new settings; its status window waits for it to answer.
    FormApStatus->StartRestartWait(RadioFixedIp->isChecked() ? kFixedAddressWait
                                                             : kAutomaticAddressWait);
  } else {
    SaveStationProfile();
    CloseMainOnClose = false;
    DeselectAvailableNetwork();
    Leave(QDialog::Accepted);
  }
}

void TFormWlanProp::SaveStationProfile() {
  TProtocolState& protocol = DeviceProtocol();
  TSsidField ssid{};
  SetFieldText(ssid, platform::AnsiCodePage::AnsiBytes(EditSsid->text()));
  const std::uint8_t type = RadioButtonInfra->isChecked() ? ntInfrastructure : ntAdHoc;

  // One profile per name and network type; names compare case-sensitively.
  std::uint32_t index = 0;
  while (index < protocol.ProfileCount && !(SameSsid(protocol.StationProfiles[index].Ssid, ssid) &&
                                            protocol.StationProfiles[index].NetworkType == type))
    ++index;
  const bool found = index < protocol.ProfileCount;
  // A new profile starts from an all-zero slot; an updated one keeps its other bytes.
  TStationSettings profile = found ? protocol.StationProfiles[index] : TStationSettings{};

  profile.NetworkType = type;
  profile.Channel = GetChannel();
  profile.Ssid = ssid;
  profile.Reserved34 = protocol.StationSettings.Reserved34;
  profile.MacCloning = CheckBoxMacCloning->isChecked() ? 1 : 0;
  // WPA-PSK has no code of its own here: the byte keeps what it held.
  switch (ComboBoxAuthen->currentIndex()) {
    case 0:  // open system
      profile.AuthMode = 0;
      break;
    case 1:  // shared key
      profile.AuthMode = 1;
      break;
  }
  const QString encryption = ComboBoxEncryption->currentText();
  if (encryption == QLatin1String("Disabled")) {
    profile.WepEnabled = 0;
    profile.KeyKind = 0;
  } else if (encryption == QLatin1String("WEP")) {
    profile.WepEnabled = 1;
    const bool longKeys = cbKLeng->currentIndex() == 1;
    profile.KeyKind = longKeys ? 1 : 0;
    WriteWepKeys(*this, longKeys ? 2 : 1, profile.KeyArea, profile.DefaultKey);
  } else if (encryption == QLatin1String("TKIP")) {
    profile.WepEnabled = 0;
    profile.KeyKind = 1;
    WritePassphrase(*this, profile.KeyArea);
  }
  profile.Reserved104 = protocol.StationSettings.Reserved104;

  QTreeWidget* list = FormStaConfig->ListViewPreferNet;
  QTreeWidgetItem* row = nullptr;
  if (found) {
    protocol.StationProfiles[index] = profile;
    row = list->topLevelItem(static_cast<int>(index));
  } else if (protocol.AppendProfile(profile)) {
    row = new QTreeWidgetItem(list, {SsidText(ssid)});
  } else {
    // The window closes all the same; the user must not think the profile was kept.
    platform::services().messageBoxes->ShowMessage(QStringLiteral(
        "The list of preferred networks is full. Remove a profile before adding another one."));
    return;
  }
  list->setCurrentItem(row);
  list->setFocus();
  FormStaConfig->ListViewPreferNetClick();
  const int secured = profile.WepEnabled != 0 || profile.KeyKind != 0 ? 1 : 0;
  row->setData(0, kImageIndexRole, 4 * profile.NetworkType + 2 * secured + 1);
}
