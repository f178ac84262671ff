// The TCP/IP dialog's adapter list, the adapter probe, and the reading of an adapter's settings.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <string>
#include <vector>

#include "formkit/OctetEdit.h"
#include "platform/AnsiCodePage.h"
#include "platform/NdisProbe.h"
#include "platform/Services.h"
#include "wireless/tcpip/TcpipRegistry.h"
#include "wireless/tcpip/tcpip.h"

using platform::RegistryKey;
using platform::RegistryRoot;

namespace {

// An entry of the adapter tables holds at most 127 characters.
QString TableEntry(const QString& text) { return text.left(TFormTcpip::kMaxKeyLength); }

}  // namespace

// Each row of cbDevice gets its entries at the same index of AdapterKeys and AdapterClassKeys,
// because n counts only adapters that are kept. With no registry service the list stays empty. The
// NT family is read from the network-adapter class; every other family is read from the MSTCP
// bindings.
void TFormTcpip::EnumerateAdapters() {
  AdapterKeys.fill(QString());
  cbDevice->clear();
  platform::Registry* const store = platform::services().registry;
  if (store == nullptr) return;
  RegistryKey reg(*store, RegistryRoot::HKEY_LOCAL_MACHINE);
  int n = 0;
  if (tcpip::IsNtFamily(tcpip::OsKind)) {
    const QStringList classes =
        reg.OpenKey(tcpip::kNetClassKey, false) ? reg.GetKeyNames() : QStringList();
    for (const QString& k : classes) {
      // Stopping at kMaxAdapters keeps n a valid index into both tables.
      if (n == kMaxAdapters) break;
      if (!reg.OpenKey(tcpip::kNetClassKey + k, false)) continue;
      const QString g = reg.ReadString(QStringLiteral("NetCfgInstanceId"));
      const QString d = reg.ReadString(QStringLiteral("DriverDesc"));
      // Without an identifier the path below would name the services' own parameters.
      if (g.isEmpty() ||
          !reg.KeyExists(tcpip::kServicesKey + g + QStringLiteral("\\Parameters\\Tcpip")))
        continue;
      // ProbeAdapter reads AdapterName, so the name must be set before each probe.
      AdapterName = QStringLiteral("\\Device\\") + g;
      if (!ProbeAdapter()) continue;
      AddAdapterRow(n++, g, k, d);
    }
    return;
  }
  // 9x family: each subkey of the MSTCP bindings is one binding to match against the hardware keys
  // under Enum.
  const QStringList bindings =
      reg.OpenKey(tcpip::kMstcpBindingsKey, false) ? reg.GetKeyNames() : QStringList();
  for (const QString& b : bindings) {
    if (n == kMaxAdapters) break;
    reg.OpenKey(tcpip::kMstcpBindingsKey + QLatin1Char('\\') + b, false);
    // Four characters from position 9 of Driver become the NetTrans instance stored for this row.
    // A shorter value gives fewer characters or none.
    const QString i = reg.ReadString(QStringLiteral("Driver")).mid(9, 4);
    // FindBindingKey only writes on a match, so clearing here keeps an earlier binding's path from
    // counting as a find.
    FoundKeyPath.clear();
    FindBindingKey(QStringLiteral("Enum"), QStringLiteral("MSTCP\\") + b);
    // Drops the last path part, going from the key that holds the binding value to its parent;
    // e.g. "Enum\A\B\Bindings" becomes "Enum\A\B". A path with no backslash gives index -1,
    // clamped to 0, so it becomes empty and is skipped.
    FoundKeyPath =
        FoundKeyPath.left(std::max<qsizetype>(FoundKeyPath.lastIndexOf(QLatin1Char('\\')), 0));
    // No hardware key found: nothing to describe the adapter by.
    if (FoundKeyPath.isEmpty() || !reg.OpenKey(FoundKeyPath, false)) continue;
    const QString d = reg.ReadString(QStringLiteral("DeviceDesc"));
    // The last four characters of the hardware key's Driver value are what the probe opens.
    AdapterName = reg.ReadString(QStringLiteral("Driver")).right(4);
    // Entries with no description, or whose CompatibleIDs is exactly *PNP8387, are not listed.
    if (d.isEmpty() || reg.ReadString(QStringLiteral("CompatibleIDs")) == QLatin1String("*PNP8387"))
      continue;
    if (!ProbeAdapter()) continue;
    AddAdapterRow(n++, i, QString(), d);
  }
}

// Called only after a successful probe, so AdapterHandle and AdapterEvent are open on entry and
// are closed before returning; keys longer than 127 characters are cut.
void TFormTcpip::AddAdapterRow(int row, const QString& key, const QString& classKey,
                               const QString& description) {
  AdapterKeys[row] = TableEntry(key);
  AdapterClassKeys[row] = TableEntry(classKey);
  cbDevice->addItem(description);
  // The probe only had to tell that the adapter opens.
  platform::NdisProbe& probe = *platform::services().ndisProbe;
  probe.CloseEvent(AdapterEvent);
  probe.CloseAdapter(AdapterHandle);
}

// Searches depth-first through key and every subkey below it, continuing after a match. Each match
// overwrites FoundKeyPath, so the last one visited wins. A missing key or no registry service ends
// only that branch.
void TFormTcpip::FindBindingKey(const QString& key, const QString& target) {
  platform::Registry* const store = platform::services().registry;
  if (store == nullptr || !store->KeyExists(RegistryRoot::HKEY_LOCAL_MACHINE, key)) return;
  // Value names compare with case here, unlike the registry's own lookups.
  if (store->GetValueNames(RegistryRoot::HKEY_LOCAL_MACHINE, key)
          .contains(target, Qt::CaseSensitive))
    FoundKeyPath = key;
  for (const QString& s : store->GetKeyNames(RegistryRoot::HKEY_LOCAL_MACHINE, key))
    FindBindingKey(key + QLatin1Char('\\') + s, target);
}

// On success the adapter and a freshly reset event stay open in AdapterHandle and AdapterEvent for
// the caller to close. If the event can't be made, the adapter is closed again so nothing is left
// open. With no probe service it returns false without touching AdapterHandle.
bool TFormTcpip::ProbeAdapter() {
  platform::NdisProbe* const probe = platform::services().ndisProbe;
  if (probe == nullptr) return false;
  // The name goes to the probe in the ANSI code page.
  AdapterHandle = probe->OpenAdapter(platform::AnsiCodePage::FromUnicode(AdapterName));
  if (AdapterHandle == platform::NdisProbe::kInvalidHandle) return false;
  const std::optional<platform::NdisProbe::Handle> event = probe->CreateEvent();
  if (!event) {
    probe->CloseAdapter(AdapterHandle);
    AdapterHandle = platform::NdisProbe::kInvalidHandle;
    return false;
  }
  AdapterEvent = *event;
  probe->ResetEvent(AdapterEvent);
  return true;
}

// ---------------------------------------------------------------------------------------------
// The chosen adapter's settings

void TFormTcpip::ReadAdapterSettings() {
  const int row = cbDevice->currentIndex();
  // With no row chosen (-1 on an empty list) or no registry, the boxes keep what they show.
  if (row < 0 || platform::services().registry == nullptr) return;
  if (tcpip::IsNtFamily(tcpip::OsKind))
    ReadAdapterSettingsNt(AdapterKeys[row]);
  else
    ReadAdapterSettings9x(AdapterKeys[row]);
}

void TFormTcpip::ReadAdapterSettingsNt(const QString& interfaceId) {
  // Only the DNS boxes 16 to 23 are emptied up front; the address, mask and gateway boxes change
  // only where a value is found.
  EmptyBoxes(16, 8);
  RegistryKey reg(*platform::services().registry, RegistryRoot::HKEY_LOCAL_MACHINE);
  if (reg.OpenKey(tcpip::kInterfacesKey + interfaceId, false)) {
    // The first byte of the raw value decides: non-zero means DHCP.
    const bool dhcp = tcpip::ReadRaw(reg, QStringLiteral("EnableDHCP"))[0] != 0;
    CheckBoxDhcp->setChecked(dhcp);
    if (!dhcp) {
      const QString mask = tcpip::RawText(reg, QStringLiteral("SubnetMask"));
      // The address and mask are shown only when a mask is stored.
      if (!mask.isEmpty()) {
        FillAddress(0, tcpip::RawText(reg, QStringLiteral("IPAddress")));
        FillAddress(4, mask);
      }
    }
    // A gateway counts only with its metric.
    if (!tcpip::RawText(reg, QStringLiteral("DefaultGatewayMetric")).isEmpty())
      FillAddress(8, tcpip::RawText(reg, QStringLiteral("DefaultGateway")));
    const std::vector<std::string> servers = tcpip::CommaList(
        platform::AnsiCodePage::FromUnicode(tcpip::RawText(reg, QStringLiteral("NameServer")))
            .toStdString());
    for (std::size_t s = 0; s < 2 && s < servers.size(); ++s)
      FillAddress(16 + 4 * static_cast<int>(s), QString::fromStdString(servers[s]));
    reg.CloseKey();
  }
  // The search list is read from the TCP/IP parameters key, not from the adapter's interface key.
  if (reg.OpenKey(tcpip::kTcpipParametersKey, false))
    edtSL->setText(tcpip::RawText(reg, QStringLiteral("SearchList")));
}

void TFormTcpip::ReadAdapterSettings9x(const QString& instance) {
  RegistryKey reg(*platform::services().registry, RegistryRoot::HKEY_LOCAL_MACHINE);
  // A missing key reads as empty values.
  reg.OpenKey(tcpip::kNetTransKey + instance, false);
  const QString address = reg.ReadString(QStringLiteral("IPAddress"));
  const QString mask = reg.ReadString(QStringLiteral("IPMask"));
  const QString none = QStringLiteral("0.0.0.0");
  if (address == none && mask == none) {
    CheckBoxDhcp->setChecked(true);
    EmptyBoxes(0, 8);
  } else {
    CheckBoxDhcp->setChecked(false);
    FillAddress(0, address);
    FillAddress(4, mask);
  }
  // Emptied first so a missing gateway shows blank boxes.
  EmptyBoxes(8, 4);
  const std::vector<std::string> gateways =
      tcpip::CommaList(reg.ReadString(QStringLiteral("DefaultGateway")).toStdString());
  // The first gateway as stored, without the clean-up the other addresses get.
  if (!gateways.empty()) DottedQuadToOctets(8, QString::fromStdString(gateways.front()));
}
