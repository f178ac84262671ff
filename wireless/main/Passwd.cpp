#include "wireless/main/Passwd.h"

#include <QByteArray>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>

#include "formkit/FormControls.h"
#include "platform/AnsiCodePage.h"
#include "platform/DataProtection.h"
#include "platform/Registry.h"
#include "platform/RegistryKey.h"
#include "platform/Services.h"
#include "wireless/main/InstallationKey.h"
#include "wireless/main/MainSession.h"
#include "wireless/main/proto/AddressFormat.h"
#include "wireless/main/proto/CommandCodec.h"
#include "wireless/main/proto/ScrambledPassword.h"

TDlgPasswd* DlgPasswd = nullptr;

using namespace formcontrols;

namespace {

// The devices' factory password, which a reset restores; the instruction names it so that a
// user who forgot theirs can get back in. It is only shown, never sent: an installation whose
// devices leave the factory with another one names it in its own key.
const char* const kFactoryPasswordDefault = "velto";
const char* const kFactoryPasswordValue = "DefaultPassword";

QString FactoryPassword() {
  const QString fallback = QString::fromLatin1(kFactoryPasswordDefault);
  platform::RegistryKey reg(*platform::services().registry,
                            platform::RegistryRoot::HKEY_LOCAL_MACHINE);
  if (!reg.OpenKeyReadOnly(kInstallationKey)) return fallback;
  QString text;
  try {
    text = reg.ReadString(QLatin1String(kFactoryPasswordValue));
  } catch (const platform::RegistryError&) {
    // A value of another type is no password to show; the window is made at start-up, where
    // an error report would stop the program from coming up at all.
  }
  reg.CloseKey();
  return text.isEmpty() ? fallback : text;
}

// The account every device has; it cannot be changed, so it is shown, not asked for.
const char* const kDeviceAccountName = "admin";

const char* const kRememberedPasswordsKey = "Software\\Zentrova\\Ethernet Adapter Wavelorn\\";

// The request's password field: the text and its NUL.
constexpr qsizetype kPasswordFieldSize = std::tuple_size_v<TDevicePassword>;

// The password text of a remembered value, as bytes of the ANSI code page; nothing when the
// value cannot be read back (protected for another user, damaged, or no protection here).
std::optional<QByteArray> RememberedText(const QByteArray& value) {
  QByteArray text;
  if (value.size() == static_cast<qsizetype>(kScrambledPasswordSize)) {
    std::array<std::uint8_t, kScrambledPasswordSize> stored{};
    std::memcpy(stored.data(), value.constData(), stored.size());
    const std::string plain = ReadScrambledPassword(stored);
    text = QByteArray(plain.data(), static_cast<qsizetype>(plain.size()));
  } else {
    const std::optional<QByteArray> opened = platform::services().dataProtection->Unprotect(value);
    if (!opened) return std::nullopt;
    text = *opened;
  }
  // No more than the request's field could ever carry back to the device.
  const qsizetype nul = text.indexOf('\0');
  return text.left(std::min(nul < 0 ? text.size() : nul, kPasswordFieldSize));
}

// With Alt held, P moves to the password with all of it selected, ready to be typed over.
bool IsSelectPasswordKey(int key, Qt::KeyboardModifiers shift) {
  return key == Qt::Key_P && shift.testFlag(Qt::AltModifier);
}

// Masked characters show as "*" whatever the desktop style would draw.
class StarPasswordStyle : public QProxyStyle {
public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == QStyle::SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

TDlgPasswd::TDlgPasswd(QWidget* parent) : QDialog(parent, Qt::Dialog | kCloseBoxBorder) {
  setObjectName(QStringLiteral("DlgPasswd"));
  setWindowTitle(QStringLiteral("Password"));
  setFixedSize(344, 223);

  Image4 = PictureLabel(this, "Image4", QRect(16, 16, 32, 32));
  Image4->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));

  Label1 = WrappedLabel(this, "Label1", QString(), QRect(64, 12, 243, 84));

  Label2 = AutoSizeLabel(this, "Label2", QStringLiteral("User :"), 64, 110);
  Label4 = AutoSizeLabel(this, "Label4", QString::fromLatin1(kDeviceAccountName), 150, 110);
  Label3 = AutoSizeLabel(this, "Label3", QStringLiteral("&Password :"), 64, 138);

  MaskEditPassword = new QLineEdit(this);
  MaskEditPassword->setObjectName(QStringLiteral("MaskEditPassword"));
  MaskEditPassword->setEchoMode(QLineEdit::Password);
  MaskEditPassword->setMaxLength(32767);
  MaskEditPassword->setGeometry(150, 134, 177, 21);
  auto* starStyle = new StarPasswordStyle;
  // Made after the edit, so as a child of the dialog it is destroyed after the edit that uses it.
  starStyle->setParent(this);
  MaskEditPassword->setStyle(starStyle);
  Label3->setBuddy(MaskEditPassword);

  CheckBoxRememberPassword =
      CaptionSized<QCheckBox>(this, "CheckBoxRememberPassword",
                              QStringLiteral("&Remember my password"), QRect(150, 162, 0, 0));
  CheckBoxRememberPassword->setChecked(true);
  CheckBoxRememberPassword->adjustSize();

  bbtnOk = FormButton(this, "bbtnOk", QStringLiteral("&OK"), QRect(88, 190, 75, 25));
  bbtnCancel = FormButton(this, "bbtnCancel", QStringLiteral("&Cancel"), QRect(181, 190, 75, 25));
  // Neither is the dialog's default button: Enter acts as OK in the password field alone.
  bbtnOk->setAutoDefault(false);
  bbtnCancel->setAutoDefault(false);
  connect(bbtnOk, &QPushButton::clicked, this, &TDlgPasswd::bbtnOkClick);
  connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);

  KeyPreview(*this);

  FormCreate();
}

void TDlgPasswd::FormCreate() {
  Label1->setText(
      QStringLiteral(
          "Please enter your password.\n\nIf you forgot your password, reset the device to "
          "restore the default settings. Use the default password, \"%1\", to proceed.")
          .arg(FactoryPassword()));
}

void TDlgPasswd::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (formcontrols::CentreOnNewShowing(*this, *event)) FormShow();
}

void TDlgPasswd::FormShow() {
  OfferRememberedPassword();
  MaskEditPassword->selectAll();
  MaskEditPassword->setFocus();
}

void TDlgPasswd::OfferRememberedPassword() {
  platform::RegistryKey reg(*platform::services().registry,
                            platform::RegistryRoot::HKEY_CURRENT_USER);
  // Only looked at: a device seen for the first time gets its key when a password is accepted.
  if (!reg.OpenKeyReadOnly(RememberedPasswordKey(DeviceProtocol().DeviceMac))) return;
  const QString remember = QLatin1String(kRememberPasswordValue);
  if (reg.ValueExists(remember)) {
    try {
      CheckBoxRememberPassword->setChecked(reg.ReadString(remember) != QLatin1String("0"));
    } catch (const platform::RegistryError&) {
      // A choice that is not a text is no choice; the box stays as the user last left it.
    }
  }
  const QString password = QLatin1String(kPasswordValue);
  if (!CheckBoxRememberPassword->isChecked() ||
      reg.GetDataType(password) != platform::RegDataType::REG_BINARY) {
    return;
  }
  if (const std::optional<QByteArray> text = RememberedText(reg.ReadBinaryData(password)))
    MaskEditPassword->setText(platform::AnsiCodePage::ToUnicode(*text));
}

void TDlgPasswd::bbtnOkClick() {
  const QByteArray typed = platform::AnsiCodePage::FromUnicode(MaskEditPassword->text());
  // The field keeps room for the NUL. A longer password is not sent at all, so the device's
  // last answer stands and the Configure button finds the password not accepted.
  if (typed.size() < kPasswordFieldSize) {
    DeviceProtocol().DevicePassword = DevicePasswordFrom(typed.toStdString());
    MainSession().SendPasswordCheck();
  }
  done(QDialog::Accepted);
}

bool TDlgPasswd::MaskEditPasswordKeyDown(int key, Qt::KeyboardModifiers) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  bbtnOk->click();
  return true;
}

bool TDlgPasswd::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
  if (!IsSelectPasswordKey(key, shift)) return false;
  MaskEditPassword->selectAll();
  MaskEditPassword->setFocus();
  return true;
}

bool TDlgPasswd::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
    return QDialog::eventFilter(watched, event);
  const auto* const keyEvent = static_cast<QKeyEvent*>(event);
  if (type == QEvent::ShortcutOverride) {
    // Alt+P is also the mnemonic of the password's caption; claimed here, it comes to the
    // dialog as a key press instead of being taken as that shortcut first.
    if (!IsSelectPasswordKey(keyEvent->key(), keyEvent->modifiers()))
      return QDialog::eventFilter(watched, event);
    event->accept();
    return true;
  }
  if (FormKeyDown(keyEvent->key(), keyEvent->modifiers())) return true;
  return watched == MaskEditPassword &&
         MaskEditPasswordKeyDown(keyEvent->key(), keyEvent->modifiers());
}

QString RememberedPasswordKey(const TMacAddress& mac) {
  return QLatin1String(kRememberedPasswordsKey) + QString::fromStdString(MacText(mac, '-'));
}
