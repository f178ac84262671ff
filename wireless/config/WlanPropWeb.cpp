// The "Web Configuration Utility" buttons: the subnet match between the PC and the device, the
// proxy check with its offer of an exception, and the browser on the device's own pages.

#include <QApplication>
#include <QCursor>
#include <QPushButton>

#include "formkit/FormControls.h"
#include "platform/MessageBoxes.h"
#include "platform/ProxySettings.h"
#include "platform/RegistryError.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "wireless/config/ProxyRules.h"
#include "wireless/config/WlanProp.h"
#include "wireless/main/MainSession.h"
#include "wireless/main/MessageTable.h"
#include "wireless/main/WaitMs.h"
#include "wireless/main/proto/SubnetHelpers.h"

namespace {

// The adapter scan is given this long to deliver the PC's addresses afresh.
constexpr std::uint32_t kScanWaitMs = 2000;

const QString kEnvironmentAdvice = QStringLiteral(
    "\n\nThe proxy settings come from the environment: add the address to the variable no_proxy "
    "(entries separated by \",\"), then start the program again.");

// A browser that takes no proxy check: the old one that kept its own proxy settings.
const QString kOwnProxyBrowser = QStringLiteral("NETSCAPE.EXE");

QString RecordAddress(const TAddressField& address) {
  return QString::fromStdString(AddressText(address));
}

bool DeviceOnPcSubnet(const QString& address, const QString& mask) {
  const std::string network = address == QLatin1String("...")
                                  ? address.toStdString()
                                  : NetworkAddressOf(address.toStdString(), mask.toStdString());
  return MainSession().SharesAdapterSubnet(network);
}

}  // namespace

QLabel* WebConfigurationNote(QWidget* page, const QRect& place) {
  return formcontrols::WrappedLabel(
      page, "LabelAdvanced",
      QStringLiteral("The Web Configuration Utility allows you to set other advance device "
                     "settings through a web browser. Your computer and the device must "
                     "have an identical subnet to access this utility."),
      place);
}

void TFormWlanProp::Button1Click() {
  const TApSettings& settings = DeviceProtocol().ApSettings;
  WebConfigurationClick(RecordAddress(settings.IpAddress), RecordAddress(settings.SubnetMask),
                        Mesg5);
}

void TFormWlanProp::WebConfigurationClick(const QString& address, const QString& mask,
                                          const QString& advice) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  MainSession().StartAdapterScan();
  WaitMs(kScanWaitMs, true);
  QApplication::restoreOverrideCursor();

  if (DeviceOnPcSubnet(address, mask)) {
    OpenWebConfiguration(address);
    return;
  }
  platform::services().messageBoxes->Show(
      &MainSession().Window(),
      Mesg4 + QLatin1Char('\n') + advice + QStringLiteral("\n\n") + Mesg6 + QLatin1Char('\n') +
          Mesg7 + QStringLiteral(": ") + address + QStringLiteral("   ") + Mesg8 +
          QStringLiteral(": ") + mask,
      QStringLiteral("Information"), platform::MsgIcon::Question, platform::MsgButtons::Ok);
}

void TFormWlanProp::OpenWebConfiguration(const QString& address) {
  platform::Shell& shell = *platform::services().shell;
  const QString browser =
      shell.DefaultApplicationCommand(QStringLiteral("x-scheme-handler/http")).toUpper();
  const bool direct = CheckProxyException(browser.contains(kOwnProxyBrowser) ? 2 : 1, address);
  if (!direct) {
    const QString warning =
        QStringLiteral(
            "You may not connect to the selected device because of proxy settings.\n"
            "To repair this problem, add \"") +
        DeviceIp +
        QStringLiteral(
            "\" to the exception list which do not need to be accessed through the "
            "proxy server.");
    platform::MessageBoxes& boxes = *platform::services().messageBoxes;
    if (!platform::services().proxySettings->Read().exceptionsWritable) {
      // The list comes from the environment: only the user can add to it, so the box says how
      // instead of offering what would fail.
      boxes.Show(this, warning + kEnvironmentAdvice, QStringLiteral("Warning"),
                 platform::MsgIcon::Warning, platform::MsgButtons::Ok);
    } else if (boxes.Show(this, warning + QStringLiteral(" Do you want to add now?"),
                          QStringLiteral("Warning"), platform::MsgIcon::Warning,
                          platform::MsgButtons::YesNo) == platform::MsgResult::Yes) {
      AddProxyException();
    }
  }
  shell.OpenDocument(QStringLiteral("http://") + address);
}

bool TFormWlanProp::CheckProxyException(int mode, const QString& address) {
  if (mode != 1) return true;
  const platform::ProxyValues values = platform::services().proxySettings->Read();
  if (!ProxyInUseForWeb(values)) return true;
  DeviceIp = address;
  return ListedAsProxyException(values.exceptions, address);
}

void TFormWlanProp::AddProxyException() {
  platform::ProxySettings& proxy = *platform::services().proxySettings;
  const QString exceptions = DeviceIp + QLatin1Char(';') + proxy.Read().exceptions;
  if (proxy.WriteExceptions(exceptions)) return;
  // As a refused write of the settings store always reported itself.
  platform::services().messageBoxes->ShowMessage(
      platform::RegistryError::SetDataFailed(QStringLiteral("ProxyOverride")).Message());
}
