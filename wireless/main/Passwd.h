#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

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

private:
  void FormCreate();
};

extern TDlgPasswd* DlgPasswd;
