// The main window's side of the password check: the request and the answer to it, which also
// remembers or forgets the password for the device.

#include <QByteArray>
#include <QCheckBox>
#include <QString>
#include <optional>
#include <string>

#include "platform/DataProtection.h"
#include "platform/MessageBoxes.h"
#include "platform/Registry.h"
#include "platform/RegistryKey.h"
#include "platform/Services.h"
#include "wireless/main/Main.h"
#include "wireless/main/Passwd.h"

namespace {

const QString kNotRemembered =
    QStringLiteral("The password could not be remembered for this device.");

// The accepted password in protected form; nothing when it could not be protected.
std::optional<QByteArray> Sealed(const TDevicePassword& accepted) {
  const std::string text = FieldText(accepted);
  return platform::services().dataProtection->Protect(
      QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

// Writes the user's choice into the device's key, creating it for a device seen for the first
// time. Empty when done; else what the user is told: a key file that the protection refused is
// named with the reason, so that the user can mend it.
QString RememberChoice(const TMacAddress& mac, bool remember, const TDevicePassword& accepted) {
  platform::RegistryKey reg(*platform::services().registry,
                            platform::RegistryRoot::HKEY_CURRENT_USER);
  if (!reg.OpenKey(RememberedPasswordKey(mac), true)) return kNotRemembered;
  const QString password = QLatin1String(kPasswordValue);
  try {
    reg.WriteString(QLatin1String(kRememberPasswordValue),
                    remember ? QStringLiteral("1") : QStringLiteral("0"));
    const std::optional<QByteArray> sealed = remember ? Sealed(accepted) : std::nullopt;
    if (sealed) {
      reg.WriteBinaryData(password, *sealed);
      return {};
    }
    // Also when the password could not be sealed: an older remembered one may no longer be the
    // password this device takes.
    reg.WriteString(password, QString());
    if (!remember) return {};
    const QString reason = platform::services().dataProtection->FailureReason();
    return reason.isEmpty() ? kNotRemembered : kNotRemembered + QLatin1Char('\n') + reason;
  } catch (const platform::RegistryError&) {
    return kNotRemembered;
  }
}

}  // namespace

void TFormMain::SendPasswordCheck() { SendRequest(erPasswordCheck, BuildPasswordCheck); }

bool TFormMain::HandlePasswordReply(const TCommandPacket& packet) {
  switch (CheckPasswordReply(packet, LastSequence, DeviceMac)) {
    case rrOk:
      break;
    case rrWrongPassword:
      PasswordAccepted = false;
      return false;
    default:
      // Another device's or another request's answer, or a failure: nothing is known yet.
      return false;
  }
  // Before the registry is touched: a store that cannot be written must not turn an accepted
  // password into a refused one.
  PasswordAccepted = true;
  // Without the dialog there is no choice to remember.
  if (DlgPasswd == nullptr) return true;
  // The password the device just accepted is the one in the request; the field may have been
  // typed into again while the answer was on its way.
  const QString problem =
      RememberChoice(DeviceMac, DlgPasswd->CheckBoxRememberPassword->isChecked(), DevicePassword);
  if (!problem.isEmpty()) platform::services().messageBoxes->ShowMessage(problem);
  return true;
}
