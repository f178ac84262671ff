#pragma once

#include <QDialog>
#include <QStringList>
#include <array>
#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class OctetEdit;
struct TApSettings;

// The wireless-properties window. In access-point mode it edits the chosen access point's
// settings; in adapter mode one preferred-network profile of an Ethernet adapter. The main
// window's ApConfigMode at the moment of showing picks the mode; the opener sets the caption.
class TFormWlanProp : public QDialog {
  Q_OBJECT
public:
  explicit TFormWlanProp(QWidget* parent = nullptr);
  ~TFormWlanProp() override;

  // When the window closes while this is set, the main window closes too and the program ends.
  bool CloseMainOnClose = false;
  // The device's address for the web-configuration check and the proxy exception.
  QString DeviceIp;

  // The passphrase and the four keys were emptied, or touched by the user, since the last showing.
  bool KeysCleared = false;
  // The change handler of key field 1..4 is running (index 0..3).
  std::array<bool, 4> KeyChangeRunning{};
  // The passphrase generator is writing the keys.
  bool GeneratingKeys = false;

  // Pages and buttons.
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QWidget* TabSheetAdvanced = nullptr;
  QPushButton* ButtonApply = nullptr;
  QPushButton* ButtonFinish = nullptr;
  QPushButton* ButtonSearch = nullptr;

  // "Basic".
  QLabel* Label5 = nullptr;  // "&Network Name (SSID)"
  QLineEdit* EditSsid = nullptr;
  QLabel* Label6 = nullptr;  // "Ch&annel"
  QComboBox* ComboBoxChannel = nullptr;
  QComboBox* cbChannelAuto = nullptr;
  QGroupBox* GroupBoxOperMode = nullptr;
  QFrame* Panel1 = nullptr;
  QLabel* Label17 = nullptr;
  QFrame* PanelNT = nullptr;
  QRadioButton* RadioButtonInfra = nullptr;
  QRadioButton* RadioButtonAdHoc = nullptr;
  QFrame* Bevel4 = nullptr;
  QLabel* Label3 = nullptr;
  QCheckBox* CheckBoxMacCloning = nullptr;
  QGroupBox* GroupBox6 = nullptr;
  QLabel* LabWEPLink = nullptr;

  // "Encryption".
  QLabel* Label1 = nullptr;  // "&Authentication :"
  QComboBox* ComboBoxAuthen = nullptr;
  QLabel* Label2 = nullptr;  // "&Encryption :"
  QComboBox* ComboBoxEncryption = nullptr;
  QLabel* Label7 = nullptr;
  QLineEdit* EditWpaKey = nullptr;
  QCheckBox* CheckBoxWEP = nullptr;
  QGroupBox* GroupBoxWep = nullptr;
  QLabel* Label52 = nullptr;
  QComboBox* cbKFormat = nullptr;
  QLabel* Label53 = nullptr;
  QComboBox* cbKLeng = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QLabel* Label27 = nullptr;
  QLineEdit* edtMagic = nullptr;
  QLabel* Label22 = nullptr;
  QLabel* Label23 = nullptr;
  QLabel* Label24 = nullptr;
  QLabel* Label25 = nullptr;
  QLineEdit* Memo1 = nullptr;
  QLineEdit* Memo2 = nullptr;
  QLineEdit* Memo3 = nullptr;
  QLineEdit* Memo4 = nullptr;
  QLabel* Label26 = nullptr;
  QComboBox* cbDKey = nullptr;

  // "Advanced".
  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* RadioAutoIp = nullptr;
  QRadioButton* RadioFixedIp = nullptr;
  QLabel* LabelIp = nullptr;
  QLabel* LabelMask = nullptr;
  QLabel* LabelGateway = nullptr;
  QLabel* StaticText7 = nullptr;
  QLabel* StaticText6 = nullptr;
  QLabel* StaticText5 = nullptr;
  OctetEdit* MemoIp_1 = nullptr;
  OctetEdit* MemoIp_2 = nullptr;
  OctetEdit* MemoIp_3 = nullptr;
  OctetEdit* MemoIp_4 = nullptr;
  OctetEdit* MemoMask_1 = nullptr;
  OctetEdit* MemoMask_2 = nullptr;
  OctetEdit* MemoMask_3 = nullptr;
  OctetEdit* MemoMask_4 = nullptr;
  OctetEdit* MemoGateway_1 = nullptr;
  OctetEdit* MemoGateway_2 = nullptr;
  OctetEdit* MemoGateway_3 = nullptr;
  OctetEdit* MemoGateway_4 = nullptr;
  QLabel* LabelAdvanced = nullptr;
  QPushButton* Button1 = nullptr;

  // Showing, modes and ways out.
  void FormCreate();
  void FormShow();
  void FormClose();
  void ButtonApplyClick();
  void ButtonFinishClick();
  void ButtonSearchClick();
  void ResetToDefaults();
  // What the main window chose and heard: the Configure action's choice of an Ethernet adapter
  // or an access point sets the first authentication choice and the channels of that mode; an
  // access point's settings reply fills the window for its configuration.
  void LoadAdapterChoices();
  void LoadAccessPointChoices();
  void LoadApSettings(const TApSettings& settings);
  void SetAdapterLayout(bool adapter);
  // Adapter mode's OK: stores the window's fields as a profile and shows it in the profile list.
  void SaveStationProfile();

  // Web configuration. The access point's button and the adapter window's differ only in where
  // the device's address and mask come from and in the advice line of the mismatch message.
  void Button1Click();
  void WebConfigurationClick(const QString& address, const QString& mask, const QString& advice);
  void OpenWebConfiguration(const QString& address);
  // mode 1: the proxy settings decide; any other mode: the browser reaches the device directly.
  bool CheckProxyException(int mode, const QString& address);
  void AddProxyException();

  // Channels and security. mode: kAdapterChannels or kAccessPointChannels.
  static constexpr int kAdapterChannels = 0;
  static constexpr int kAccessPointChannels = 1;
  void BuildChannelList(int mode);
  void SelectChannel(int mode, std::uint8_t channel);
  std::uint8_t GetChannel() const;
  void UpdateChannelBox();
  void ShowAutoChannel(bool show);
  void FillEncryptionList();
  void RadioButtonInfraClick();
  void RadioButtonAdHocClick();
  void ComboBoxAuthenChange();
  void ComboBoxEncryptionChange();
  void LabWEPLinkClick();
  void LabWEPLinkMouseMove();
  void GroupBox6MouseMove();
  // The window's preview of every key; true when the key was taken.
  bool FormKeyDown(int key, Qt::KeyboardModifiers shift);

  // WEP keys and the passphrase.
  void CheckBoxWEPClick();
  void cbKFormatChange();
  void cbKLengChange();
  void cbKLengDropDown();
  void RadioButton1Click();
  // True when the key was taken.
  bool edtMagicKeyDown(int key);
  void edtMagicKeyUp(int key);
  void Memo1Change();
  void Memo2Change();
  void Memo3Change();
  void Memo4Change();
  void Memo1KeyDown();
  // Key set to NUL drops the character.
  void Memo1KeyPress(QChar& Key);
  void cbDKeyDropDown();
  void cbDKeyClick();

  // The device's own address.
  void UpdateIpFieldsEnabled();
  void RadioAutoIpClick();
  void RadioFixedIpClick();

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildControls();
  void BuildBasicPage();
  void BuildEncryptionPage();
  void BuildAdvancedPage();
  void BindHandlers();
  // Closes the window through FormClose, ending a modal showing with code.
  void Leave(int code);
  // Leaving an adapter profile drops the available network it was opened for, and with it the
  // adapter window's Configure button.
  void DeselectAvailableNetwork();

  QLineEdit* KeyField(int k) const;  // k = 1..4
  void KeyChange(int n);
  void EmptyKeys();
  void EmptyKeysOnce();
  void KeyCheck(int sizeIndex);
  // The link to the Encryption page is always underlined; bold while the pointer is on it.
  void SetLinkBold(bool bold);
  // An Alt shortcut of a page: on its page, the key runs what it does.
  struct TFormShortcut {
    QWidget* TFormWlanProp::*Page;
    int Key;
    void (*Run)(TFormWlanProp& form);
  };
  // The shortcut the key is on the current page, or null.
  const TFormShortcut* FindShortcut(int key, Qt::KeyboardModifiers shift) const;
  bool IsFormShortcut(const QKeyEvent& event) const;
  // The key length list's items as the key format (1: ASCII characters) counts the sizes.
  static QStringList KeyLengthItems(int format);
  // The highest channel of the mode (1: access point); 0, told to the user, for an access point
  // whose regulatory domain is unknown.
  int HighestChannel(int mode);

  static void SelectAllAndFocus(QLineEdit* edit);
  // The main window's mode, which picks this window's.
  static bool MainApConfigMode();
};

extern TFormWlanProp* FormWlanProp;

// A key text as single-byte characters, one per character, so that positions stay those of the
// text.
std::string KeyChars(const QString& text);

// The explanation beside the web configuration button, on the access point's page and on the
// adapter window's alike.
QLabel* WebConfigurationNote(QWidget* page, const QRect& place);
