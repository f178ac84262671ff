#pragma once

#include <QDialog>
#include <QString>
#include <Qt>

#include "wireless/main/proto/Records.h"

class QCheckBox;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

// The password dialog that the status windows' Configure buttons show before any change to a
// device. It is made once and keeps its controls' state from one showing to the next.
class TDlgPasswd : public QDialog {
  Q_OBJECT
public:
  explicit TDlgPasswd(QWidget* parent = nullptr);

  QLabel* Image4 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* MaskEditPassword = nullptr;
  QCheckBox* CheckBoxRememberPassword = nullptr;
  QPushButton* bbtnOk = nullptr;
  QPushButton* bbtnCancel = nullptr;

  // Offers the password remembered for the chosen device, then puts the focus on the password.
  void FormShow();
  // Hands the password to the main window and asks the device to check it; closes with OK.
  void bbtnOkClick();
  // True when the key was taken (Enter).
  bool MaskEditPasswordKeyDown(int key, Qt::KeyboardModifiers shift);
  // Seen before the focused control's own handling; true when the key was taken (Alt+P).
  bool FormKeyDown(int key, Qt::KeyboardModifiers shift);

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FormCreate();
  void OfferRememberedPassword();
};

extern TDlgPasswd* DlgPasswd;

// What is remembered for a device lives in a key of its own under HKEY_CURRENT_USER, named
// after its MAC address; the dialog reads it, the password check's reply writes it.
QString RememberedPasswordKey(const TMacAddress& mac);
inline constexpr char kRememberPasswordValue[] = "RememberPassword";
inline constexpr char kPasswordValue[] = "Password";
