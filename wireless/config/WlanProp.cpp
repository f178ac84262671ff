/*
 * Builds and runs the wireless-properties dialog used on both the access-point and the
 * Ethernet-adapter configuration paths. The constructor lays out three pages and the button row,
 * then wires the handlers. FormShow picks the layout from the session's ApConfigMode flag on each
 * new showing. LoadApSettings writes a device record into the controls and calls by hand the
 * change handlers that setting a list by code does not run. A single event filter handles key
 * previews, the link label's mouse moves and the drop-down openings. Cancel, Search Again, Esc and
 * the close box all leave through Leave, where CloseMainOnClose decides whether the main window
 * closes too.
 */
#include "wireless/config/WlanProp.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "formkit/DottedAddressRow.h"
#include "formkit/FormControls.h"
#include "formkit/OctetEdit.h"
#include "platform/Services.h"
#include "wireless/config/StaConfig.h"
#include "wireless/main/MainSession.h"
#include "wireless/main/MessageTable.h"
#include "wireless/main/SsidText.h"

// Cleared by the destructor only while it still points at the window being destroyed.
TFormWlanProp* FormWlanProp = nullptr;

using namespace formcontrols;

namespace {

// The boxes of one address row, first box first. The field keeps the last octet in byte 0, so
// the row is filled from its last box to its first.
void FillOctets(const std::array<OctetEdit*, 4>& row, const TAddressField& address) {
  for (std::size_t i = 0; i < address.size(); ++i)
    row[row.size() - 1 - i]->setText(QString::number(address[i]));
}

}  // namespace

// Gives one byte per character for the WepKeyGen helpers, which work on single-byte text only.
std::string KeyChars(const QString& text) { return text.toLatin1().toStdString(); }

TFormWlanProp::TFormWlanProp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FormWlanProp"));
  setFont(formcontrols::PixelFont(QStringLiteral("MS Sans Serif"), 11));
  setFixedSize(432, 413);
  // The controls must exist before BindHandlers connects to them, and FormCreate runs last because
  // it selects an item in one of them.
  BuildControls();
  BindHandlers();
  DeviceIp = QString();
  FormCreate();
}

TFormWlanProp::~TFormWlanProp() {
  if (FormWlanProp == this) FormWlanProp = nullptr;
}

void TFormWlanProp::BuildControls() {
  PageControl1 = Placed<QTabWidget>(this, "PageControl1", QRect(8, 8, 416, 362));
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  TabSheet2 = new QWidget;
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  TabSheetAdvanced = new QWidget;
  TabSheetAdvanced->setObjectName(QStringLiteral("TabSheetAdvanced"));
  PageControl1->addTab(TabSheet1, QStringLiteral("Basic"));
  PageControl1->addTab(TabSheet2, QStringLiteral("Encryption"));
  PageControl1->addTab(TabSheetAdvanced, QStringLiteral("Advanced"));
  BuildBasicPage();
  BuildEncryptionPage();
  BuildAdvancedPage();
  PageKeys(*PageControl1);

  // The button row is centred under the pages. The gaps leave room for the widest language
  // layout, which widens each button by 36 and draws the outer two 18 pixels closer.
  ButtonSearch = Captioned<QPushButton>(this, "ButtonSearch", QStringLiteral("&Search Again"),
                                        QRect(61, 379, 90, 25));
  // The three 90-pixel buttons with 20-pixel gaps span x = 61 to 371, centred on the
  // 432-pixel-wide window at 216.
  ButtonApply =
      Captioned<QPushButton>(this, "ButtonApply", QStringLiteral("O&K"), QRect(171, 379, 90, 25));
  ButtonFinish = Captioned<QPushButton>(this, "ButtonFinish", QStringLiteral("&Cancel"),
                                        QRect(281, 379, 90, 25));
  // With autoDefault off, a focused button does not take over Enter, so Enter always presses OK,
  // the one default button.
  for (QPushButton* button : {ButtonSearch, ButtonApply, ButtonFinish})
    button->setAutoDefault(false);
  ButtonApply->setDefault(true);
}

void TFormWlanProp::BuildBasicPage() {
  QWidget* page = TabSheet1;
  Label5 = FieldLabel(page, "Label5", QStringLiteral("&Network Name (SSID)"), 16, 21, 128);
  EditSsid = LimitedEdit(page, "EditSsid", 32, QRect(150, 18, 240, 21));
  Label6 = FieldLabel(page, "Label6", QStringLiteral("Ch&annel"), 16, 51, 128);
  ComboBoxChannel =
      DropDownList(page, "ComboBoxChannel", {QStringLiteral("1")}, QRect(150, 48, 80, 21));
  // Occupies the same rectangle as ComboBoxChannel. UpdateChannelBox, run from SetAdapterLayout,
  // is called after the layout changes.
  cbChannelAuto =
      DropDownList(page, "cbChannelAuto", {QStringLiteral("Auto")}, QRect(150, 48, 80, 21));
  Label5->setBuddy(EditSsid);
  Label6->setBuddy(ComboBoxChannel);

  GroupBoxOperMode = Placed<QGroupBox>(page, "GroupBoxOperMode", QRect(8, 84, 392, 84));
  Panel1 = Placed<QFrame>(GroupBoxOperMode, "Panel1", QRect(8, 12, 130, 26));
  Label17 = FieldLabel(Panel1, "Label17", QStringLiteral("Network Type"), 0, 5, 128);
  PanelNT = Placed<QFrame>(GroupBoxOperMode, "PanelNT", QRect(142, 12, 242, 26));
  RadioButtonInfra = CaptionSized<QRadioButton>(
      PanelNT, "RadioButtonInfra", QStringLiteral("&Infrastructure"), QRect(0, 4, 116, 18));
  RadioButtonAdHoc = CaptionSized<QRadioButton>(PanelNT, "RadioButtonAdHoc",
                                                QStringLiteral("Ad &Hoc"), QRect(124, 4, 100, 18));
  RadioButtonInfra->setChecked(true);
  Bevel4 = Placed<QFrame>(GroupBoxOperMode, "Bevel4", QRect(8, 44, 376, 2));
  Bevel4->setFrameShape(QFrame::HLine);
  Bevel4->setFrameShadow(QFrame::Sunken);
  Label3 = FieldLabel(GroupBoxOperMode, "Label3", QStringLiteral("MAC Cloning"), 8, 56, 112);
  CheckBoxMacCloning = CaptionSized<QCheckBox>(GroupBoxOperMode, "CheckBoxMacCloning",
                                               QStringLiteral("&Enabled"), QRect(142, 55, 116, 18));

  GroupBox6 = Placed<QGroupBox>(page, "GroupBox6", QRect(8, 272, 392, 48));
  LabWEPLink = FieldLabel(GroupBox6, "LabWEPLink", QStringLiteral("Encryption"), 16, 18, 90);
  QFont link = LabWEPLink->font();
  link.setUnderline(true);
  LabWEPLink->setFont(link);
  QPalette blue = LabWEPLink->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  LabWEPLink->setPalette(blue);
  LabWEPLink->setCursor(Qt::PointingHandCursor);
  // Both the label and its group track the mouse, so the event filter receives moves without a
  // button held. Leaving the label for the group is how the link's highlight is cleared.
  LabWEPLink->setMouseTracking(true);
  GroupBox6->setMouseTracking(true);
}

void TFormWlanProp::BuildEncryptionPage() {
  QWidget* page = TabSheet2;
  const auto right = Qt::AlignRight;
  // The labels leave room on their left for translations that move them outwards.
  Label1 = FieldLabel(page, "Label1", QStringLiteral("&Authentication :"), 16, 11, 104, right);
  ComboBoxAuthen = DropDownList(page, "ComboBoxAuthen",
                                {QStringLiteral("Open System or Shared Key"),
                                 QStringLiteral("Shared Key"), QStringLiteral("WPA-PSK")},
                                QRect(126, 8, 200, 21));
  Label2 = FieldLabel(page, "Label2", QStringLiteral("&Encryption :"), 16, 37, 104, right);
  ComboBoxEncryption =
      DropDownList(page, "ComboBoxEncryption",
                   {QStringLiteral("Disabled"), QStringLiteral("WEP"), QStringLiteral("TKIP")},
                   QRect(126, 34, 200, 21));
  Label7 = FieldLabel(page, "Label7", QStringLiteral("&Network Key :"), 16, 63, 104, right);
  EditWpaKey = LimitedEdit(page, "EditWpaKey", 63, QRect(126, 60, 266, 21));
  // Created hidden, but still read: FormShow and ResetToDefaults run its click handler to bring
  // the page in line with its state.
  CheckBoxWEP =
      Captioned<QCheckBox>(page, "CheckBoxWEP", QStringLiteral("Data encryption (&WEP enabled)"),
                           QRect(126, 84, 200, 18));
  CheckBoxWEP->setVisible(false);
  Label1->setBuddy(ComboBoxAuthen);
  Label2->setBuddy(ComboBoxEncryption);
  Label7->setBuddy(EditWpaKey);

  GroupBoxWep = Placed<QGroupBox>(page, "GroupBoxWep", QRect(8, 88, 392, 238));
  GroupBoxWep->setTitle(QStringLiteral(" Wireless Network Key (WEP) "));
  QWidget* group = GroupBoxWep;
  Label52 = FieldLabel(group, "Label52", QStringLiteral("Key &Format :"), 12, 21, 98, right);
  cbKFormat =
      DropDownList(group, "cbKFormat",
                   {QStringLiteral("Hexadecimal digits"), QStringLiteral("ASCII characters")},
                   QRect(118, 18, 160, 21));
  Label53 = FieldLabel(group, "Label53", QStringLiteral("Key &Length :"), 12, 45, 98, right);
  cbKLeng = DropDownList(group, "cbKLeng", KeyLengthItems(0), QRect(118, 42, 160, 21));
  RadioButton2 = CaptionSized<QRadioButton>(
      group, "RadioButton2", QStringLiteral("&Manual Assignment"), QRect(118, 69, 130, 18));
  RadioButton1 = CaptionSized<QRadioButton>(
      group, "RadioButton1", QStringLiteral("Automatic &Generation"), QRect(252, 69, 136, 18));
  RadioButton2->setChecked(true);
  Label27 = FieldLabel(group, "Label27", QStringLiteral("&Passphrase :"), 12, 95, 98, right);
  edtMagic = LimitedEdit(group, "edtMagic", 63, QRect(118, 92, 262, 21));
  // The four key rows, each key with its label.
  struct KeyRow {
    // Pointers to members let one table name both the member to fill and its object name. The loop
    // assigns through this->*.
    QLabel* TFormWlanProp::*label;
    const char* labelName;
    const char* caption;
    QLineEdit* TFormWlanProp::*key;
    const char* keyName;
  };
  const KeyRow keyRows[] = {
      {&TFormWlanProp::Label22, "Label22", "Key &1 :", &TFormWlanProp::Memo1, "Memo1"},
      {&TFormWlanProp::Label23, "Label23", "Key &2 :", &TFormWlanProp::Memo2, "Memo2"},
      {&TFormWlanProp::Label24, "Label24", "Key &3 :", &TFormWlanProp::Memo3, "Memo3"},
      {&TFormWlanProp::Label25, "Label25", "Key &4 :", &TFormWlanProp::Memo4, "Memo4"},
  };
  int keyTop = 116;
  for (const KeyRow& row : keyRows) {
    QLabel* label = FieldLabel(group, row.labelName, QString::fromLatin1(row.caption), 12,
                               keyTop + 3, 98, right);
    // The limit of 26 is the hex text of the longest key: 13 bytes at two digits each, as
    // WepKeyHex writes them.
    QLineEdit* key = LimitedEdit(group, row.keyName, 26, QRect(118, keyTop, 220, 21));
    label->setBuddy(key);
    this->*row.label = label;
    this->*row.key = key;
    // The rows stand at 116, 139, 162 and 185. The last one ends at 206, above the default-key
    // line at 213.
    keyTop += 23;
  }
  Label26 = FieldLabel(group, "Label26", QStringLiteral("Select one as your &Default Key =>"), 8,
                       213, 206, right);
  cbDKey = DropDownList(group, "cbDKey",
                        {QStringLiteral("Key 1"), QStringLiteral("Key 2"), QStringLiteral("Key 3"),
                         QStringLiteral("Key 4")},
                        QRect(220, 210, 80, 21));
  Label52->setBuddy(cbKFormat);
  Label53->setBuddy(cbKLeng);
  Label27->setBuddy(edtMagic);
  Label26->setBuddy(cbDKey);
}

void TFormWlanProp::BuildAdvancedPage() {
  QWidget* page = TabSheetAdvanced;
  GroupBox1 = Placed<QGroupBox>(page, "GroupBox1", QRect(8, 8, 392, 172));
  QWidget* group = GroupBox1;
  RadioAutoIp = CaptionSized<QRadioButton>(group, "RadioAutoIp",
                                           QStringLiteral("&Obtain an IP address automatically"),
                                           QRect(16, 18, 300, 18));
  RadioFixedIp = CaptionSized<QRadioButton>(group, "RadioFixedIp",
                                            QStringLiteral("Use the following I&P address"),
                                            QRect(16, 42, 260, 18));
  RadioAutoIp->setChecked(true);

  // A sunken frame holds each row's dots; each box fills the room between two of them.
  constexpr int frameBorder = 2;
  const DottedRowLook look{QFrame::Panel | QFrame::Sunken, frameBorder, QRect(2, 1, 28, 16), 32};
  const QRect frame(150, 0, 4 * kOctetPitch + 2 * frameBorder, 22);
  struct Row {
    const char* label;
    const char* caption;
    const char* frame;
    std::array<const char*, 4> boxes;
    int top;
  };
  const Row rows[] = {
      {"LabelIp",
       "&IP Address:",
       "StaticText7",
       {"MemoIp_1", "MemoIp_2", "MemoIp_3", "MemoIp_4"},
       74},
      {"LabelMask",
       "S&ubnet Mask:",
       "StaticText6",
       {"MemoMask_1", "MemoMask_2", "MemoMask_3", "MemoMask_4"},
       104},
      {"LabelGateway",
       "Default &Gateway:",
       "StaticText5",
       {"MemoGateway_1", "MemoGateway_2", "MemoGateway_3", "MemoGateway_4"},
       134},
  };
  std::array<std::array<OctetEdit*, 4>, 3> boxes{};
  std::array<QLabel*, 3> labels{};
  std::array<QLabel*, 3> frames{};
  for (int r = 0; r < 3; ++r) {
    const Row& row = rows[r];
    labels[r] =
        FieldLabel(group, row.label, QString::fromLatin1(row.caption), 36, row.top + 3, 108);
    const DottedAddressRow address =
        DottedRow(group, QString::fromLatin1(row.frame),
                  {QString::fromLatin1(row.boxes[0]), QString::fromLatin1(row.boxes[1]),
                   QString::fromLatin1(row.boxes[2]), QString::fromLatin1(row.boxes[3])},
                  frame.translated(0, row.top), look);
    frames[r] = address.strip;
    boxes[r] = address.boxes;
    // Each strip starts in the window colour. UpdateIpFieldsEnabled later switches it along with
    // the boxes.
    SetSysColor(frames[r], TSysColor::clWindow);
    labels[r]->setBuddy(boxes[r][0]);
  }
  LabelIp = labels[0], LabelMask = labels[1], LabelGateway = labels[2];
  StaticText7 = frames[0], StaticText6 = frames[1], StaticText5 = frames[2];
  MemoIp_1 = boxes[0][0], MemoIp_2 = boxes[0][1], MemoIp_3 = boxes[0][2], MemoIp_4 = boxes[0][3];
  MemoMask_1 = boxes[1][0], MemoMask_2 = boxes[1][1], MemoMask_3 = boxes[1][2],
  MemoMask_4 = boxes[1][3];
  MemoGateway_1 = boxes[2][0], MemoGateway_2 = boxes[2][1], MemoGateway_3 = boxes[2][2],
  MemoGateway_4 = boxes[2][3];

  // The address runs on into the mask and stops at its last box; the gateway is a chain of its own.
  MemoIp_1->SetRange(1, 223, &Mesg3);
  MemoGateway_1->SetRange(1, 223, &Mesg3);
  for (OctetEdit* box : {MemoIp_2, MemoIp_3, MemoIp_4, MemoMask_1, MemoMask_2, MemoMask_3,
                         MemoMask_4, MemoGateway_2, MemoGateway_3, MemoGateway_4})
    box->SetRange(0, 255, &Mesg10);
  MemoIp_1->SetNextBox(MemoIp_2);
  MemoIp_2->SetNextBox(MemoIp_3);
  MemoIp_3->SetNextBox(MemoIp_4);
  // Completing the fourth address box moves on into the mask's first box, while the mask's fourth
  // box stops there.
  MemoIp_4->SetNextBox(MemoMask_1);
  MemoMask_1->SetNextBox(MemoMask_2);
  MemoMask_2->SetNextBox(MemoMask_3);
  MemoMask_3->SetNextBox(MemoMask_4);
  MemoGateway_1->SetNextBox(MemoGateway_2);
  MemoGateway_2->SetNextBox(MemoGateway_3);
  MemoGateway_3->SetNextBox(MemoGateway_4);
  MemoIp_1->SetMaskFill({MemoMask_1, MemoMask_2, MemoMask_3, MemoMask_4});

  LabelAdvanced = WebConfigurationNote(page, QRect(16, 188, 376, 56));
  Button1 = Captioned<QPushButton>(page, "Button1", QStringLiteral("&Web Configuration Utility"),
                                   QRect(114, 252, 180, 25));
  Button1->setAutoDefault(false);
}

void TFormWlanProp::BindHandlers() {
  connect(ButtonApply, &QPushButton::clicked, this, [this] { ButtonApplyClick(); });
  connect(ButtonFinish, &QPushButton::clicked, this, [this] { ButtonFinishClick(); });
  connect(ButtonSearch, &QPushButton::clicked, this, [this] { ButtonSearchClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

  // A radio's click handler runs when it becomes the selected one, by the user or by code.
  connect(RadioButtonInfra, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButtonInfraClick();
  });
  connect(RadioButtonAdHoc, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButtonAdHocClick();
  });
  connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButton1Click();
  });
  // Both the manual and the automatic generation radio run the same handler, so either choice
  // refreshes the key entry.
  connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButton1Click();
  });
  connect(RadioAutoIp, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioAutoIpClick();
  });
  connect(RadioFixedIp, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioFixedIpClick();
  });
  connect(CheckBoxWEP, &QCheckBox::toggled, this, [this] { CheckBoxWEPClick(); });

  // Lists run their change handlers for the user's choice only.
  connect(ComboBoxAuthen, &QComboBox::activated, this, [this] { ComboBoxAuthenChange(); });
  connect(ComboBoxEncryption, &QComboBox::activated, this, [this] { ComboBoxEncryptionChange(); });
  connect(cbKFormat, &QComboBox::activated, this, [this] { cbKFormatChange(); });
  connect(cbKLeng, &QComboBox::activated, this, [this] { cbKLengChange(); });
  connect(cbDKey, &QComboBox::activated, this, [this] { cbDKeyDropDown(); });
  // Filters the pop-up windows of the two lists, so that their Show event in eventFilter marks a
  // drop-down opening.
  cbDKey->view()->window()->installEventFilter(this);
  cbKLeng->view()->window()->installEventFilter(this);

  // textChanged also fires when code sets the text, so clearing or loading the keys runs these
  // handlers as well.
  connect(Memo1, &QLineEdit::textChanged, this, [this] { Memo1Change(); });
  connect(Memo2, &QLineEdit::textChanged, this, [this] { Memo2Change(); });
  connect(Memo3, &QLineEdit::textChanged, this, [this] { Memo3Change(); });
  connect(Memo4, &QLineEdit::textChanged, this, [this] { Memo4Change(); });

  // The window previews every key before the control that has the focus.
  KeyPreview(*this);
}

// ---------------------------------------------------------------------------------------------
// Helpers the window's sources share

void TFormWlanProp::SelectAllAndFocus(QLineEdit* edit) {
  // A disabled edit is neither selected nor focused, which leaves the focus where it was.
  if (!edit->isEnabled()) return;
  edit->selectAll();
  FocusControl(edit, Qt::ShortcutFocusReason);
}

bool TFormWlanProp::MainApConfigMode() { return MainSession().ApConfigMode; }

// ---------------------------------------------------------------------------------------------
// Showing, modes and ways out

void TFormWlanProp::FormCreate() { cbChannelAuto->setCurrentIndex(0); }

void TFormWlanProp::FormShow() {
  PageControl1->setCurrentWidget(TabSheet1);
  FocusControl(EditSsid);
  // The access-point path offers Search Again, and closing there ends the program. The adapter
  // path returns to the configuration window and shows the network-type and MAC-cloning controls
  // instead of the Advanced page.
  if (MainApConfigMode()) {
    CloseMainOnClose = true;
    ButtonSearch->setVisible(true);
    SetAdapterLayout(false);
  } else {
    CloseMainOnClose = false;
    ButtonSearch->setVisible(false);
    SetAdapterLayout(true);
  }
  // Every showing starts with blank keys and a blank generation passphrase.
  KeysCleared = false;
  // Value-initialised, so no key-change handler counts as running when a new showing begins.
  KeyChangeRunning = {};
  GeneratingKeys = false;
  CheckBoxWEPClick();
  // The frames stand behind the octet boxes so that their dots fall between the octets.
  ShowDots(StaticText7, {MemoIp_1, MemoIp_2, MemoIp_3, MemoIp_4}, logicalDpiY());
  ShowDots(StaticText6, {MemoMask_1, MemoMask_2, MemoMask_3, MemoMask_4}, logicalDpiY());
  ShowDots(StaticText5, {MemoGateway_1, MemoGateway_2, MemoGateway_3, MemoGateway_4},
           logicalDpiY());
}

void TFormWlanProp::SetAdapterLayout(bool adapter) {
  // The Advanced tab shows only on the access-point path.
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheetAdvanced), !adapter);
  for (QWidget* control :
       std::initializer_list<QWidget*>{GroupBoxOperMode, Label17, Panel1, Label3, Bevel4,
                                       CheckBoxMacCloning, RadioButtonInfra, RadioButtonAdHoc})
    control->setVisible(adapter);
  UpdateChannelBox();
}

// Resets every control to its default value, including the address rows and the key texts.
void TFormWlanProp::ResetToDefaults() {
  EditSsid->setText(QString());
  ComboBoxChannel->setCurrentIndex(0);
  RadioButtonInfra->setChecked(true);
  RadioButtonAdHoc->setChecked(false);
  CheckBoxMacCloning->setChecked(true);
  CheckBoxWEP->setChecked(false);
  ComboBoxAuthen->setCurrentIndex(0);
  cbKFormat->setCurrentIndex(0);
  cbKLeng->setCurrentIndex(0);
  cbDKey->setCurrentIndex(0);
  RadioButton2->setChecked(true);
  for (QLineEdit* edit : {EditWpaKey, edtMagic, Memo1, Memo2, Memo3, Memo4})
    edit->setText(QString());
  for (OctetEdit* box : {MemoIp_1, MemoIp_2, MemoIp_3, MemoIp_4, MemoMask_1, MemoMask_2, MemoMask_3,
                         MemoMask_4, MemoGateway_1, MemoGateway_2, MemoGateway_3, MemoGateway_4})
    box->setText(QString());
  CheckBoxWEP->setChecked(false);
  CheckBoxWEPClick();
  // Selecting a list item runs no handler, so the change handler is called here.
  ComboBoxAuthen->setCurrentIndex(0);
  ComboBoxAuthenChange();
}

void TFormWlanProp::LoadAdapterChoices() {
  // Only the first authentication item's text differs between the two paths. Its index stays 0 in
  // both.
  ComboBoxAuthen->setItemText(0, QStringLiteral("Open System"));
  BuildChannelList(kAdapterChannels);
}

void TFormWlanProp::LoadAccessPointChoices() {
  ComboBoxAuthen->setItemText(0, QStringLiteral("Open System or Shared Key"));
  BuildChannelList(kAccessPointChannels);
}

void TFormWlanProp::LoadApSettings(const TApSettings& settings) {
  ResetToDefaults();
  EditSsid->setText(SsidText(settings.Ssid));
  SelectChannel(kAccessPointChannels, settings.Channel);

  // The device's AuthMode maps to list indexes: 0 to Shared Key (1), 1 to Open System or Shared
  // Key (0), and 3 to WPA-PSK (2). Any other value keeps the reset index 0.
  switch (settings.AuthMode) {
    case 0:
      ComboBoxAuthen->setCurrentIndex(1);
      break;
    case 1:
      ComboBoxAuthen->setCurrentIndex(0);
      break;
    case 3:
      ComboBoxAuthen->setCurrentIndex(2);
      break;
    default:
      break;
  }
  // Run before the encryption is chosen, because the WEP case below counts on the encryption list
  // that the authentication leaves.
  ComboBoxAuthenChange();

  switch (settings.Encryption) {
    case 0:
      ComboBoxEncryption->setCurrentIndex(0);
      CheckBoxWEP->setChecked(false);
      break;
    case 1:
    case 2:
      // "WEP" is the second choice after open-or-shared authentication, the only one otherwise.
      ComboBoxEncryption->setCurrentIndex(settings.AuthMode == 1 ? 1 : 0);
      // Encryption 1 selects the first key length and 2 selects the second.
      cbKLeng->setCurrentIndex(settings.Encryption == 1 ? 0 : 1);
      CheckBoxWEP->setChecked(true);
      cbDKey->setCurrentIndex(settings.DefaultKey);
      break;
    case 3:
      CheckBoxWEP->setChecked(false);
      ComboBoxEncryption->setCurrentIndex(0);
      break;
    default:
      break;
  }
  ComboBoxEncryptionChange();

  // Only a DhcpEnabled value of 1 means automatic. Any other value shows the fixed-address rows.
  const bool automatic = settings.DhcpEnabled == 1;
  RadioAutoIp->setChecked(automatic);
  RadioFixedIp->setChecked(!automatic);
  // Called directly because setChecked on a radio that is already checked emits no toggled, which
  // would leave the boxes' enabled state unchanged.
  UpdateIpFieldsEnabled();
  FillOctets({MemoIp_1, MemoIp_2, MemoIp_3, MemoIp_4}, settings.IpAddress);
  FillOctets({MemoMask_1, MemoMask_2, MemoMask_3, MemoMask_4}, settings.SubnetMask);
  const std::array<OctetEdit*, 4> gateway{MemoGateway_1, MemoGateway_2, MemoGateway_3,
                                          MemoGateway_4};
  if (std::any_of(settings.Gateway.begin(), settings.Gateway.end(),
                  [](std::uint8_t octet) { return octet != 0; })) {
    FillOctets(gateway, settings.Gateway);
  } else {
    // No gateway: the row stays blank rather than reading 0.0.0.0.
    for (OctetEdit* box : gateway) box->setText(QString());
  }
}

void TFormWlanProp::ButtonFinishClick() {
  // On the access-point path, Cancel closes the main window and so ends the program. On the
  // adapter path it returns to the configuration window with no available network chosen.
  if (MainApConfigMode()) {
    CloseMainOnClose = true;
  } else {
    CloseMainOnClose = false;
    DeselectAvailableNetwork();
  }
  Leave(QDialog::Rejected);
}

void TFormWlanProp::ButtonSearchClick() {
  // Cleared before Leave, so leaving this window does not close the main window that the new
  // search needs. The main window is then shown off screen until the search places it.
  CloseMainOnClose = false;
  Leave(QDialog::Rejected);
  MainSession().ShowForSearchAgain(true);
}

void TFormWlanProp::DeselectAvailableNetwork() {
  // The click handler runs after the selection is cleared, so the Configure button follows the
  // now-empty selection.
  FormStaConfig->ListViewAvailNet->clearSelection();
  FormStaConfig->ListViewAvailNet->setCurrentItem(nullptr);
  FormStaConfig->ListViewAvailNetClick();
}

void TFormWlanProp::FormClose() {
  if (CloseMainOnClose) MainSession().Window().close();
}

void TFormWlanProp::Leave(int code) {
  // FormClose reads CloseMainOnClose before done() ends the modal loop. Each way out sets the flag
  // before calling here.
  FormClose();
  QDialog::done(code);
}

void TFormWlanProp::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // FormShow runs only when CentreOnNewShowing reports a new showing, so its clearing of keys and
  // layout is not repeated for the same showing.
  if (formcontrols::CentreOnNewShowing(*this, *event)) FormShow();
}

void TFormWlanProp::closeEvent(QCloseEvent* event) {
  // The close box: what happens next depends on the flag the showing set.
  event->accept();
  // Leave runs only while the dialog is still shown, so a close that follows done() is not handled
  // a second time.
  if (isVisible()) Leave(QDialog::Rejected);
}

void TFormWlanProp::reject() {
  // Esc presses the Cancel button.
  ButtonFinishClick();
}

// ---------------------------------------------------------------------------------------------
// The device's own address

void TFormWlanProp::UpdateIpFieldsEnabled() {
  const bool fixed = RadioFixedIp->isChecked();
  const std::initializer_list<OctetEdit*> boxes{
      MemoIp_1,   MemoIp_2,   MemoIp_3,      MemoIp_4,      MemoMask_1,    MemoMask_2,
      MemoMask_3, MemoMask_4, MemoGateway_1, MemoGateway_2, MemoGateway_3, MemoGateway_4};
  for (QLabel* label : {LabelIp, LabelMask, LabelGateway}) label->setEnabled(fixed);
  for (OctetEdit* box : boxes) box->setEnabled(fixed);
  // Disabled boxes and their dot strips take the menu colour, so a row of automatic addresses
  // looks greyed as a whole.
  const TSysColor color = fixed ? TSysColor::clWindow : TSysColor::clMenu;
  for (OctetEdit* box : boxes) SetSysColor(box, color);
  for (QLabel* frame : {StaticText5, StaticText6, StaticText7}) SetSysColor(frame, color);
}

void TFormWlanProp::RadioAutoIpClick() { UpdateIpFieldsEnabled(); }

void TFormWlanProp::RadioFixedIpClick() { UpdateIpFieldsEnabled(); }

// ---------------------------------------------------------------------------------------------
// Events

bool TFormWlanProp::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees events from the dialog's own widgets and from the two drop-down pop-ups.
  // Anything not taken here is passed on to QDialog.
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // The window's own Alt shortcuts come before the labels' mnemonics.
      auto* key = static_cast<QKeyEvent*>(event);
      // Accepting ShortcutOverride makes the key arrive as an ordinary KeyPress, so FormKeyDown
      // sees it before any label mnemonic can claim it.
      if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this &&
          IsFormShortcut(*key)) {
        key->accept();
        return true;
      }
      break;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this) break;
      // Each key reaches this filter once per object it passes; act only for the first.
      if (watched != focusWidget() && !(focusWidget() == nullptr && watched == this)) break;
      // The window-wide handler comes first. A key it takes never reaches the passphrase or
      // key-edit handlers.
      if (FormKeyDown(key->key(), key->modifiers())) return true;
      // The passphrase handler's answer decides whether its key is consumed.
      if (watched == edtMagic) return edtMagicKeyDown(key->key());
      // For any of the four key edits, Return or Enter becomes character 13 and Space becomes a
      // blank. Printable text typed without Ctrl or Alt is taken as it is. Other keys, such as the
      // arrows, pass on untouched.
      if (watched == Memo1 || watched == Memo2 || watched == Memo3 || watched == Memo4) {
        Memo1KeyDown();
        QChar typed;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
          typed = QChar(13);
        else if (key->key() == Qt::Key_Space)
          typed = QLatin1Char(' ');
        else if (!key->text().isEmpty() &&
                 !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                 key->text().at(0).isPrint())
          typed = key->text().at(0);
        if (typed.isNull()) break;
        Memo1KeyPress(typed);
        if (typed.isNull()) return true;
      }
      break;
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Auto-repeat releases are skipped, so the handler runs once for each physical release.
      if (watched == edtMagic && !key->isAutoRepeat()) edtMagicKeyUp(key->key());
      break;
    }
    case QEvent::MouseMove:
      // The label takes its own moves; passed on, they would reach the group as well.
      if (watched == LabWEPLink) {
        LabWEPLinkMouseMove();
        return true;
      }
      if (watched == GroupBox6) GroupBox6MouseMove();
      break;
    case QEvent::Leave:
      // Leaving the window straight from the link must not leave it highlighted.
      if (watched == LabWEPLink) GroupBox6MouseMove();
      break;
    case QEvent::MouseButtonRelease:
      // Only a left-button release inside the label's own rectangle counts as a click on the link,
      // so pressing on it and then dragging away does nothing.
      if (watched == LabWEPLink && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
          LabWEPLink->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
        LabWEPLinkClick();
      break;
    case QEvent::Show:
      // A list's drop-down opening.
      if (watched == cbDKey->view()->window())
        cbDKeyDropDown();
      else if (watched == cbKLeng->view()->window())
        cbKLengDropDown();
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}
