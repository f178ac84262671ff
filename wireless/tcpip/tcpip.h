#pragma once

#include <QDialog>
#include <array>

#include "wireless/main/Main.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The "TCP/IP Properties" dialog, with which the user re-addresses one of the PC's own network
// adapters. It is made with the other windows; nothing in the program opens it.
class TFormTcpip : public QDialog {
  Q_OBJECT
public:
  explicit TFormTcpip(QWidget* parent = nullptr);

  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label8 = nullptr;
  QComboBox* cbDevice = nullptr;
  QPushButton* bbtnOK1 = nullptr;
  QCheckBox* CheckBoxDhcp = nullptr;

  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label5 = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QLabel* Label3 = nullptr;

  QCheckBox* CheckBoxDns = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QFrame* Panel1 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* edtHost = nullptr;
  QLabel* Label6 = nullptr;
  QLineEdit* edtDomain = nullptr;
  QLabel* Label16 = nullptr;
  QFrame* Panel2 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label7 = nullptr;
  QLineEdit* edtSL = nullptr;
  QLabel* Label55 = nullptr;

  QPushButton* bbtnOK = nullptr;
  QPushButton* bbtnCancel = nullptr;

  // The dot strips StaticText1..StaticText6 and the octet boxes Memo1..Memo24, four per strip
  // in strip order; index 0 is StaticText1 and Memo1.
  std::array<QLabel*, 6> StaticText{};
  std::array<QLineEdit*, 24> Memo{};

protected:
  void showEvent(QShowEvent* event) override;

private:
  void FormCreate();
  void FormShow();
  void bbtnCancelClick();
  void bbtnOK1Click();
};

extern TFormTcpip* FormTcpip;

namespace tcpip {
// The Windows family whose registry layout the dialog reads and writes; set once, by the
// dialog's creation.
extern TOsKind OsKind;
}  // namespace tcpip
