#include "wireless/main/Passwd.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>

#include "platform/Registry.h"
#include "platform/RegistryKey.h"
#include "platform/Services.h"
#include "wireless/main/FormControls.h"

TDlgPasswd* DlgPasswd = nullptr;

using namespace formcontrols;

namespace {

// The devices' factory password, which a reset restores; the instruction names it so that a
// user who forgot theirs can get back in. It is only shown, never sent: an installation whose
// devices leave the factory with another one names it in its own key.
const char* const FactoryPasswordDefault = "velto";
const char* const InstallationKey = "Software\\Zentrova\\Lindral";
const char* const FactoryPasswordValue = "DefaultPassword";

QString FactoryPassword() {
  const QString fallback = QString::fromLatin1(FactoryPasswordDefault);
  platform::Registry* const store = platform::services().registry;
  if (store == nullptr) return fallback;
  platform::RegistryKey reg(*store, platform::RegistryRoot::HKEY_LOCAL_MACHINE);
  if (!reg.OpenKeyReadOnly(QLatin1String(InstallationKey))) return fallback;
  QString text;
  try {
    text = reg.ReadString(QLatin1String(FactoryPasswordValue));
  } catch (const platform::RegistryError&) {
    // A value of another type is no password to show; the window is made at start-up, where
    // an error report would stop the program from coming up at all.
  }
  reg.CloseKey();
  return text.isEmpty() ? fallback : text;
}

// The account every device has; it cannot be changed, so it is shown, not asked for.
const char* const DeviceAccountName = "admin";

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

TDlgPasswd::TDlgPasswd(QWidget* parent) : QDialog(parent, Qt::Dialog | CloseBoxBorder) {
  setObjectName(QStringLiteral("DlgPasswd"));
  setWindowTitle(QStringLiteral("Password"));
  setFixedSize(344, 223);

  Image4 = PictureLabel(this, "Image4", QRect(16, 16, 32, 32));
  Image4->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));

  Label1 = WrappedLabel(this, "Label1", QString(), QRect(64, 12, 243, 84));

  Label2 = AutoSizeLabel(this, "Label2", QStringLiteral("User :"), 64, 110);
  Label4 = AutoSizeLabel(this, "Label4", QString::fromLatin1(DeviceAccountName), 150, 110);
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

  CheckBoxRememberPassword = new QCheckBox(QStringLiteral("&Remember my password"), this);
  CheckBoxRememberPassword->setObjectName(QStringLiteral("CheckBoxRememberPassword"));
  CheckBoxRememberPassword->setChecked(true);
  CheckBoxRememberPassword->move(150, 162);
  CheckBoxRememberPassword->adjustSize();

  // OK copies the password and asks the device to check it; until that exchange exists the
  // button is left without an action rather than closing as if a check had been sent.
  bbtnOk = FormButton(this, "bbtnOk", QStringLiteral("&OK"), QRect(88, 190, 75, 25));
  bbtnCancel = FormButton(this, "bbtnCancel", QStringLiteral("&Cancel"), QRect(181, 190, 75, 25));
  connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);

  FormCreate();
}

void TDlgPasswd::FormCreate() {
  Label1->setText(
      QStringLiteral(
          "Please enter your password.\n\nIf you forgot your password, reset the device to "
          "restore the default settings. Use the default password, \"%1\", to proceed.")
          .arg(FactoryPassword()));
}
