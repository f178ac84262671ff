#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "wireless/main/OsKind.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWindow;
class OctetEdit;

// The "TCP/IP Properties" dialog, with which the user re-addresses one of the PC's own network
// adapters: it lists the adapters, shows and checks the chosen one's settings and writes them
// in the registry layout of the Windows family in use. It is made with the other windows;
// nothing in the program opens it.
class TFormTcpip : public QDialog {
  Q_OBJECT
public:
  explicit TFormTcpip(QWidget* parent = nullptr);

  // At most this many adapters are listed; each table entry holds at most 127 characters.
  static constexpr int kMaxAdapters = 100;
  static constexpr int kMaxKeyLength = 127;

  // The form it is centred on, the program's main window, given where the windows are made;
  // without one it stands in the middle of the screen.
  QWidget* OwnerForm = nullptr;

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
  std::array<OctetEdit*, 24> Memo{};

  // One entry per row of cbDevice: the NT family's interface identifier or the 9x family's
  // NetTrans instance, and (NT) the adapter's subkey of the network-adapter class.
  std::array<QString, kMaxAdapters> AdapterKeys;
  std::array<QString, kMaxAdapters> AdapterClassKeys;
  // The adapter the probe opens, and what the last successful probe left open for its caller.
  QString AdapterName;
  std::intptr_t AdapterHandle = -1;
  std::intptr_t AdapterEvent = -1;
  // Where FindBindingKey found the binding last.
  QString FoundKeyPath;
  // The adapter's service name, read by the NT family's OK.
  QString AdapterService;
  // Whether this OK wrote an address, mask or gateway that differs from the stored one.
  bool SettingsChanged = false;
  // Where the address script goes when TMPDIR names no folder that can take it.
  QString SystemTempFolder = QStringLiteral("/tmp");

  void FormActivate();
  void cbDeviceChange();
  void CheckBoxDhcpClick();
  void CheckBoxDnsClick();
  bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
  void bbtnOKClick();
  void bbtnCancelClick();
  void bbtnOK1Click();

  bool ValidateInput();
  void EnumerateAdapters();
  void FindBindingKey(const QString& key, const QString& target);
  bool ProbeAdapter();
  void ReadAdapterSettings();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FormCreate();
  void FormShow();
  // Centred on its owner for the height it has.
  void PlaceOnOwner();
  // Message boxes and drop-down lists that belong to the dialog.
  bool OwnsWindow(const QWindow* window) const;
  // The control an Alt key moves to, or null for a key that is no shortcut of the dialog.
  QWidget* ShortcutTarget(int key) const;
  bool IsFormShortcut(const QKeyEvent& event) const;
  void AddAdapterRow(int row, const QString& key, const QString& classKey,
                     const QString& description);
  void ReadDnsSettings9x();
  void ReadAdapterSettingsNt(const QString& interfaceId);
  void ReadAdapterSettings9x(const QString& instance);
  void ApplyNt(int row);
  void Apply9x(int row);
  void AskForRestart();
  // The four boxes of the address starting at Memo[first]: joined by ".", all of them empty or
  // all filled, and emptied or filled from a stored text.
  QString Address(int first) const;
  bool AddressEmpty(int first) const;
  bool AddressComplete(int first) const;
  void DottedQuadToOctets(int first, const QString& text);
  void FillAddress(int first, const QString& text);
  void EmptyBoxes(int first, int count);
  void ReportError(const QString& text);

  // The dialog is the program's active form: its activation has run, and since then neither
  // another window of the program nor another program has had the activation.
  bool activeForm_ = false;
};

extern TFormTcpip* FormTcpip;

namespace tcpip {
// The Windows family whose registry layout the dialog reads and writes; set once, by the
// dialog's creation.
extern TOsKind OsKind;

// The NT family's registry layout; every other family uses the 9x layout.
bool IsNtFamily(TOsKind kind);
// Windows 98 and ME, whose DNS settings belong to the whole PC.
bool IsWin9x(TOsKind kind);
}  // namespace tcpip
