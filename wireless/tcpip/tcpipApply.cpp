// The TCP/IP dialog's OK: the settings written for the Windows family in use, the address
// script, and the restart of the adapter or the offer to restart Windows.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <optional>
#include <string>
#include <vector>

#include "formkit/OctetEdit.h"
#include "platform/AnsiCodePage.h"
#include "platform/MessageBoxes.h"
#include "platform/RegistryError.h"
#include "platform/ReplaceFile.h"
#include "platform/Services.h"
#include "platform/Shutdown.h"
#include "platform/TempFolder.h"
#include "wireless/tcpip/AdapterRestart.h"
#include "wireless/tcpip/TcpipRegistry.h"
#include "wireless/tcpip/tcpip.h"

using platform::RegistryKey;
using platform::RegistryRoot;

namespace {

// The address ApplyNt and Apply9x store when DHCP is on.
const QString kNoAddress = QStringLiteral("0.0.0.0");

// The address commands that match what OK writes, in "networksetting.txt" of the temporary
// folder. The temporary folder is open to every user, so the script goes into a new file of the
// program's own that takes the name's place only from a file of the user's own: a link or a file
// someone else put there keeps the script out, and only the script is lost. The lines are put in
// place also when OK ends early.
class ScriptFile {
public:
  // An empty folder leaves path_ empty, so Close then writes nothing.
  explicit ScriptFile(const QString& folder)
      : path_(folder.isEmpty() ? QString()
                               : QDir(folder).filePath(QStringLiteral("networksetting.txt"))) {}
  ~ScriptFile() { Close(); }
  ScriptFile(const ScriptFile&) = delete;
  ScriptFile& operator=(const ScriptFile&) = delete;

  // Each line is converted to the ANSI code page and ended with CR LF.
  void Line(const QString& text) { lines_ += platform::AnsiCodePage::FromUnicode(text) + "\r\n"; }
  // Clearing path_ makes a second Close, such as the destructor's, a no-op.
  void Close() {
    if (!path_.isEmpty()) platform::ReplaceFile(path_, lines_);
    path_.clear();
  }

private:
  QString path_;
  QByteArray lines_;
};

// A multi-string built from text, compared with the stored one's first text and written.
// Returns whether the first text changed.
bool WriteMultiSz(RegistryKey& key, const QString& name, const QString& text,
                  const tcpip::TRawBuffer& stored) {
  // The buffer starts zeroed; only the first size bytes are written.
  tcpip::TRawBuffer buffer{};
  const std::size_t size = tcpip::TextToMultiSz(buffer, platform::AnsiCodePage::AnsiBytes(text));
  const bool changed = tcpip::FirstText(stored) != tcpip::FirstText(buffer);
  tcpip::WriteRawMultiSz(key, name, buffer, size);
  return changed;
}

}  // namespace

// SettingsChanged is reset for each OK, and ApplyNt clears it again after a successful adapter
// restart. So the restart question comes only for changes not already brought into effect.
void TFormTcpip::bbtnOKClick() {
  const int row = cbDevice->currentIndex();
  // Without a chosen adapter, or with input that fails validation, the dialog stays open and
  // nothing is written.
  if (row < 0 || !ValidateInput()) return;
  SettingsChanged = false;
  if (platform::services().registry == nullptr) return;
  try {
    if (tcpip::IsNtFamily(tcpip::OsKind))
      ApplyNt(row);
    else
      Apply9x(row);
  } catch (const platform::RegistryError& error) {
    ReportError(error.Message());
    return;
  }
  if (SettingsChanged) AskForRestart();
  close();
}

// Reads the adapter's service name from the class key's Ndi subkey for the restart. It then writes
// the interface values, gathering matching address commands that name the adapter by its class
// key.
void TFormTcpip::ApplyNt(int row) {
  const QString classKey = AdapterClassKeys[row];
  RegistryKey reg(*platform::services().registry, RegistryRoot::HKEY_LOCAL_MACHINE);
  reg.OpenKey(tcpip::kNetClassKey + classKey + QStringLiteral("\\Ndi"), false);
  AdapterService = reg.ReadString(QStringLiteral("Service"));
  reg.CloseKey();

  reg.OpenKey(tcpip::kInterfacesKey + AdapterKeys[row], false);
  ScriptFile script(platform::TempFolder(SystemTempFolder));
  script.Line(QStringLiteral("pushd interface"));
  script.Line(QStringLiteral("reset all"));
  script.Line(QStringLiteral("popd"));
  script.Line(QStringLiteral("pushd interface ip"));
  const QString name = QStringLiteral("set address name = \"") + classKey + QLatin1Char('"');

  // All four stored values are read before any write, so every comparison is against the state
  // before this OK.
  const tcpip::TRawBuffer storedAddress = tcpip::ReadRaw(reg, QStringLiteral("IPAddress"));
  const tcpip::TRawBuffer storedMask = tcpip::ReadRaw(reg, QStringLiteral("SubnetMask"));
  const tcpip::TRawBuffer storedGateway = tcpip::ReadRaw(reg, QStringLiteral("DefaultGateway"));
  const tcpip::TRawBuffer storedMetric =
      tcpip::ReadRaw(reg, QStringLiteral("DefaultGatewayMetric"));

  if (CheckBoxDhcp->isChecked()) {
    reg.WriteInteger(QStringLiteral("EnableDHCP"), 1);
    if (tcpip::BufferText(storedAddress) != kNoAddress ||
        tcpip::BufferText(storedMask) != kNoAddress)
      SettingsChanged = true;
    // The whole buffer, as the system's own dialog leaves it.
    tcpip::TRawBuffer none{};
    const std::string noAddress = platform::AnsiCodePage::AnsiBytes(kNoAddress);
    std::copy(noAddress.begin(), noAddress.end(), none.begin());
    // Passing none.size() writes the whole buffer, not only the text.
    tcpip::WriteRawMultiSz(reg, QStringLiteral("IPAddress"), none, none.size());
    tcpip::WriteRawMultiSz(reg, QStringLiteral("SubnetMask"), none, none.size());
    script.Line(name + QStringLiteral(" source = dhcp"));
  } else {
    reg.WriteInteger(QStringLiteral("EnableDHCP"), 0);
    const QString address = Address(0);
    const QString mask = Address(4);
    // Both are written, whichever of them changed.
    const bool addressChanged =
        WriteMultiSz(reg, QStringLiteral("IPAddress"), address, storedAddress);
    const bool maskChanged = WriteMultiSz(reg, QStringLiteral("SubnetMask"), mask, storedMask);
    if (addressChanged || maskChanged) SettingsChanged = true;
    script.Line(name + QStringLiteral(" source = static addr = ") + address +
                QStringLiteral(" mask = ") + mask);
  }

  // The gateway is stored only when all four boxes are filled; otherwise an empty text is written.
  const QString gateway = AddressComplete(8) ? Address(8) : QString();
  if (WriteMultiSz(reg, QStringLiteral("DefaultGateway"), gateway, storedGateway))
    SettingsChanged = true;
  // The metric is always 1; it counts as a change only where the stored first text differs.
  if (WriteMultiSz(reg, QStringLiteral("DefaultGatewayMetric"), QStringLiteral("1"), storedMetric))
    SettingsChanged = true;
  reg.WriteInteger(QStringLiteral("InterfaceMetric"), 1);
  script.Line(name + QStringLiteral(" gateway = ") + Address(8) + QStringLiteral(" gwmetric = 1"));

  QStringList servers;
  // Boxes 16 and 20 hold the two servers. Empty ones are skipped, so a lone second server is
  // written by itself.
  for (const int first : {16, 20})
    if (!AddressEmpty(first)) servers << Address(first);
  reg.WriteString(QStringLiteral("NameServer"), servers.join(QLatin1Char(',')));
  reg.CloseKey();

  reg.OpenKey(tcpip::kTcpipParametersKey, false);
  reg.WriteString(QStringLiteral("SearchList"), edtSL->text());
  reg.CloseKey();
  // The script is put in place before the adapter restart is tried.
  script.Close();

  // A successful restart clears SettingsChanged, so bbtnOKClick then asks nothing; the wait cursor
  // covers only the restart.
  if (SettingsChanged) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (tcpip::RestartAdapter(AdapterService)) SettingsChanged = false;
    QApplication::restoreOverrideCursor();
  }
}

// The address values go to the adapter's NetTrans instance, while DNS goes to the MSTCP key shared
// by the whole PC. DNS writes leave SettingsChanged untouched, so they alone raise no restart
// question.
void TFormTcpip::Apply9x(int row) {
  RegistryKey reg(*platform::services().registry, RegistryRoot::HKEY_LOCAL_MACHINE);
  reg.OpenKey(tcpip::kNetTransKey + AdapterKeys[row], false);
  const QString storedAddress = reg.ReadString(QStringLiteral("IPAddress"));
  const QString storedMask = reg.ReadString(QStringLiteral("IPMask"));
  const QString storedGateway = reg.ReadString(QStringLiteral("DefaultGateway"));

  const bool dhcp = CheckBoxDhcp->isChecked();
  const QString address = dhcp ? kNoAddress : Address(0);
  const QString mask = dhcp ? kNoAddress : Address(4);
  if (storedAddress != address || storedMask != mask) {
    reg.WriteString(QStringLiteral("IPAddress"), address);
    reg.WriteString(QStringLiteral("IPMask"), mask);
    SettingsChanged = true;
  }
  const QString gateway = AddressEmpty(8) ? QString() : Address(8);
  if (gateway != storedGateway) {
    reg.WriteString(QStringLiteral("DefaultGateway"), gateway);
    SettingsChanged = true;
  }

  RegistryKey dns(*platform::services().registry, RegistryRoot::HKEY_LOCAL_MACHINE);
  dns.OpenKey(tcpip::kMstcpKey, false);
  const QString storedDomain = dns.ReadString(QStringLiteral("Domain"));
  const QString storedEnable = dns.ReadString(QStringLiteral("EnableDNS"));
  const QString storedHost = dns.ReadString(QStringLiteral("HostName"));
  const QString storedServer = dns.ReadString(QStringLiteral("NameServer"));
  const QString storedSearch = dns.ReadString(QStringLiteral("SearchList"));
  // The 9x dialog uses one server, in boxes 12 to 15.
  QString server = AddressEmpty(12) ? QString() : Address(12);
  // The dialog shows only the first of the stored servers: while that one stands, the others
  // stay stored instead of being dropped.
  const std::vector<std::string> storedServers = tcpip::CommaList(storedServer.toStdString());
  if (!storedServers.empty() && server.toStdString() == storedServers.front())
    server = storedServer;
  const QString search = edtSL->text();
  if (CheckBoxDns->isChecked()) {
    // Only a stored "0" counts as switching on; with the value missing, only the values that
    // differ are written.
    const bool switchedOn = storedEnable == QLatin1String("0");
    if (switchedOn) dns.WriteString(QStringLiteral("EnableDNS"), QStringLiteral("1"));
    const std::pair<const char*, std::pair<QString, QString>> values[] = {
        {"HostName", {edtHost->text(), storedHost}},
        {"Domain", {edtDomain->text(), storedDomain}},
        {"NameServer", {server, storedServer}},
        {"SearchList", {search, storedSearch}},
    };
    for (const auto& [value, texts] : values)
      if (switchedOn || texts.first != texts.second)
        dns.WriteString(QLatin1String(value), texts.first);
  } else if (storedEnable == QLatin1String("1")) {
    dns.WriteString(QStringLiteral("EnableDNS"), QStringLiteral("0"));
    for (const char* value : {"Domain", "HostName", "NameServer", "SearchList"})
      dns.DeleteValue(QLatin1String(value));
  }
}

// On Yes, the 9x family reboots directly. The NT family first opens the process token and adjusts
// the shutdown privilege, then forces a reboot. A failing step shows its name but does not stop
// the later steps, and the token is closed only if it was opened.
void TFormTcpip::AskForRestart() {
  const platform::MsgResult answer = platform::services().messageBoxes->Show(
      this,
      QStringLiteral("You must restart windows for the configuration changes made to system to "
                     "take effect. Do you want to restart now?"),
      QStringLiteral("Information"), platform::MsgIcon::Question, platform::MsgButtons::YesNo);
  // On No, or with no shutdown service, nothing more happens here.
  if (answer != platform::MsgResult::Yes) return;
  platform::Shutdown* const shutdown = platform::services().shutdown;
  if (shutdown == nullptr) return;
  if (tcpip::IsWin9x(tcpip::OsKind)) {
    shutdown->ExitWindowsEx(platform::EWX_REBOOT, 4);
    return;
  }
  platform::MessageBoxes& boxes = *platform::services().messageBoxes;
  const bool token = shutdown->OpenProcessToken();
  if (!token) boxes.ShowMessage(QStringLiteral("OpenProcessToken"));
  if (!shutdown->AdjustShutdownPrivilege())
    boxes.ShowMessage(QStringLiteral("AdjustTokenPrivileges"));
  if (!shutdown->ExitWindowsEx(platform::EWX_REBOOT | platform::EWX_FORCE, 0))
    boxes.ShowMessage(QStringLiteral("ExitWindowsEx"));
  if (token) shutdown->CloseToken();
}
