#include "wireless/config/WlanProp.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>
#include <vector>

#include "platform/AnsiCodePage.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "wireless/config/StaConfig.h"
#include "wireless/config/WepKeyGen.h"
#include "wireless/main/FormControls.h"
#include "wireless/main/Main.h"
#include "wireless/main/MessageTable.h"
#include "wireless/main/OctetEdit.h"

TFormWlanProp* FormWlanProp = nullptr;

namespace {

// Octet boxes sit this far apart inside their dot frame; a dot falls in each gap.
constexpr int kOctetPitch = 36;
constexpr int kFrameBorder = 2;

template <typename T>
T* Make(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* control = new T(parent);
  control->setObjectName(QLatin1String(name));
  control->setGeometry(left, top, width, height);
  return control;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                  int width, Qt::Alignment align = Qt::AlignLeft) {
  auto* label = Make<QLabel>(parent, name, left, top, width, 16);
  label->setText(caption);
  label->setAlignment(align | Qt::AlignVCenter);
  return label;
}

QComboBox* MakeList(QWidget* parent, const char* name, const QStringList& items, int left, int top,
                    int width) {
  auto* list = Make<QComboBox>(parent, name, left, top, width, 21);
  list->addItems(items);
  return list;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int maxLength, int left, int top,
                    int width) {
  auto* edit = Make<QLineEdit>(parent, name, left, top, width, 21);
  edit->setMaxLength(maxLength);
  return edit;
}

template <typename T>
T* MakeCaptioned(QWidget* parent, const char* name, const QString& caption, int left, int top,
                 int width, int height = 18) {
  auto* control = Make<T>(parent, name, left, top, width, height);
  control->setText(caption);
  return control;
}

// A focus move made by the window's own code; hidden or disabled controls are left alone.
void FocusControl(QWidget* control, Qt::FocusReason reason = Qt::OtherFocusReason) {
  if (control->isVisible() && control->isEnabled()) control->setFocus(reason);
}

void SelectAllAndFocus(QLineEdit* edit) {
  edit->selectAll();
  FocusControl(edit, Qt::ShortcutFocusReason);
}

bool IsMaskedKey(const QString& text) {
  return (text.size() == 10 || text.size() == 26) && text.count(QLatin1Char('*')) == text.size();
}

// Where this window reaches the main window. Without one (a window made on its own) it behaves
// as in adapter mode with no regulatory domain.
bool MainApConfigMode() { return FormMain != nullptr && FormMain->ApConfigMode; }
std::uint8_t MainRegulatoryDomain() { return FormMain != nullptr ? FormMain->RegulatoryDomain : 0; }

// Highest channel an access point may use in its regulatory domain; 0 for an unknown code.
int HighestApChannel(std::uint8_t domain) {
  switch (domain) {
    case 0x10:
      return 11;
    case 0x30:
      return 13;
    case 0xFF:
      return 14;
    default:
      return 0;
  }
}

constexpr int kAdapterHighestChannel = 14;

}  // namespace

std::string KeyChars(const QString& text) { return text.toLatin1().toStdString(); }

TFormWlanProp::TFormWlanProp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FormWlanProp"));
  setFont(formcontrols::PixelFont(QStringLiteral("MS Sans Serif"), 11));
  setFixedSize(432, 413);
  BuildControls();
  BindHandlers();
  DeviceIp = QString();
  FormCreate();
}

TFormWlanProp::~TFormWlanProp() {
  if (FormWlanProp == this) FormWlanProp = nullptr;
}

void TFormWlanProp::BuildControls() {
  PageControl1 = Make<QTabWidget>(this, "PageControl1", 8, 8, 416, 362);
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

  // The button row is centred under the pages. The gaps leave room for the widest language
  // layout, which widens each button by 36 and draws the outer two 18 pixels closer.
  ButtonSearch = MakeCaptioned<QPushButton>(this, "ButtonSearch", QStringLiteral("&Search Again"),
                                            61, 379, 90, 25);
  ButtonApply =
      MakeCaptioned<QPushButton>(this, "ButtonApply", QStringLiteral("O&K"), 171, 379, 90, 25);
  ButtonFinish =
      MakeCaptioned<QPushButton>(this, "ButtonFinish", QStringLiteral("&Cancel"), 281, 379, 90, 25);
  for (QPushButton* button : {ButtonSearch, ButtonApply, ButtonFinish})
    button->setAutoDefault(false);
  ButtonApply->setDefault(true);
}

void TFormWlanProp::BuildBasicPage() {
  QWidget* page = TabSheet1;
  Label5 = MakeLabel(page, "Label5", QStringLiteral("&Network Name (SSID)"), 16, 21, 128);
  EditSsid = MakeEdit(page, "EditSsid", 32, 150, 18, 240);
  Label6 = MakeLabel(page, "Label6", QStringLiteral("Ch&annel"), 16, 51, 128);
  ComboBoxChannel = MakeList(page, "ComboBoxChannel", {QStringLiteral("1")}, 150, 48, 80);
  cbChannelAuto = MakeList(page, "cbChannelAuto", {QStringLiteral("Auto")}, 150, 48, 80);
  Label5->setBuddy(EditSsid);
  Label6->setBuddy(ComboBoxChannel);

  GroupBoxOperMode = Make<QGroupBox>(page, "GroupBoxOperMode", 8, 84, 392, 84);
  Panel1 = Make<QFrame>(GroupBoxOperMode, "Panel1", 8, 12, 130, 26);
  Label17 = MakeLabel(Panel1, "Label17", QStringLiteral("Network Type"), 0, 5, 128);
  PanelNT = Make<QFrame>(GroupBoxOperMode, "PanelNT", 142, 12, 242, 26);
  RadioButtonInfra = MakeCaptioned<QRadioButton>(PanelNT, "RadioButtonInfra",
                                                 QStringLiteral("&Infrastructure"), 0, 4, 116);
  RadioButtonAdHoc = MakeCaptioned<QRadioButton>(PanelNT, "RadioButtonAdHoc",
                                                 QStringLiteral("Ad &Hoc"), 124, 4, 100);
  RadioButtonInfra->setChecked(true);
  Bevel4 = Make<QFrame>(GroupBoxOperMode, "Bevel4", 8, 44, 376, 2);
  Bevel4->setFrameShape(QFrame::HLine);
  Bevel4->setFrameShadow(QFrame::Sunken);
  Label3 = MakeLabel(GroupBoxOperMode, "Label3", QStringLiteral("MAC Cloning"), 8, 56, 112);
  CheckBoxMacCloning = MakeCaptioned<QCheckBox>(GroupBoxOperMode, "CheckBoxMacCloning",
                                                QStringLiteral("&Enabled"), 142, 55, 116);

  GroupBox6 = Make<QGroupBox>(page, "GroupBox6", 8, 272, 392, 48);
  LabWEPLink = MakeLabel(GroupBox6, "LabWEPLink", QStringLiteral("Encryption"), 16, 18, 90);
  QFont link = LabWEPLink->font();
  link.setUnderline(true);
  LabWEPLink->setFont(link);
  QPalette blue = LabWEPLink->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  LabWEPLink->setPalette(blue);
  LabWEPLink->setCursor(Qt::PointingHandCursor);
  LabWEPLink->setMouseTracking(true);
  GroupBox6->setMouseTracking(true);
}

void TFormWlanProp::BuildEncryptionPage() {
  QWidget* page = TabSheet2;
  const auto right = Qt::AlignRight;
  // The labels leave room on their left for translations that move them outwards.
  Label1 = MakeLabel(page, "Label1", QStringLiteral("&Authentication :"), 16, 11, 104, right);
  ComboBoxAuthen = MakeList(page, "ComboBoxAuthen",
                            {QStringLiteral("Open System or Shared Key"),
                             QStringLiteral("Shared Key"), QStringLiteral("WPA-PSK")},
                            126, 8, 200);
  Label2 = MakeLabel(page, "Label2", QStringLiteral("&Encryption :"), 16, 37, 104, right);
  ComboBoxEncryption = MakeList(
      page, "ComboBoxEncryption",
      {QStringLiteral("Disabled"), QStringLiteral("WEP"), QStringLiteral("TKIP")}, 126, 34, 200);
  Label7 = MakeLabel(page, "Label7", QStringLiteral("&Network Key :"), 16, 63, 104, right);
  EditWpaKey = MakeEdit(page, "EditWpaKey", 63, 126, 60, 266);
  CheckBoxWEP = MakeCaptioned<QCheckBox>(
      page, "CheckBoxWEP", QStringLiteral("Data encryption (&WEP enabled)"), 126, 84, 200);
  CheckBoxWEP->setVisible(false);
  Label1->setBuddy(ComboBoxAuthen);
  Label2->setBuddy(ComboBoxEncryption);
  Label7->setBuddy(EditWpaKey);

  GroupBoxWep = Make<QGroupBox>(page, "GroupBoxWep", 8, 88, 392, 238);
  GroupBoxWep->setTitle(QStringLiteral(" Wireless Network Key (WEP) "));
  QWidget* group = GroupBoxWep;
  Label52 = MakeLabel(group, "Label52", QStringLiteral("Key &Format :"), 12, 21, 98, right);
  cbKFormat = MakeList(group, "cbKFormat",
                       {QStringLiteral("Hexadecimal digits"), QStringLiteral("ASCII characters")},
                       118, 18, 160);
  Label53 = MakeLabel(group, "Label53", QStringLiteral("Key &Length :"), 12, 45, 98, right);
  cbKLeng =
      MakeList(group, "cbKLeng",
               {QStringLiteral("64 bits (10 digits)"), QStringLiteral("128 bits (26 digits)")}, 118,
               42, 160);
  RadioButton2 = MakeCaptioned<QRadioButton>(group, "RadioButton2",
                                             QStringLiteral("&Manual Assignment"), 118, 69, 130);
  RadioButton1 = MakeCaptioned<QRadioButton>(group, "RadioButton1",
                                             QStringLiteral("Automatic &Generation"), 252, 69, 136);
  RadioButton2->setChecked(true);
  Label27 = MakeLabel(group, "Label27", QStringLiteral("&Passphrase :"), 12, 95, 98, right);
  edtMagic = MakeEdit(group, "edtMagic", 63, 118, 92, 262);
  Label22 = MakeLabel(group, "Label22", QStringLiteral("Key &1 :"), 12, 119, 98, right);
  Memo1 = MakeEdit(group, "Memo1", 26, 118, 116, 220);
  Label23 = MakeLabel(group, "Label23", QStringLiteral("Key &2 :"), 12, 142, 98, right);
  Memo2 = MakeEdit(group, "Memo2", 26, 118, 139, 220);
  Label24 = MakeLabel(group, "Label24", QStringLiteral("Key &3 :"), 12, 165, 98, right);
  Memo3 = MakeEdit(group, "Memo3", 26, 118, 162, 220);
  Label25 = MakeLabel(group, "Label25", QStringLiteral("Key &4 :"), 12, 188, 98, right);
  Memo4 = MakeEdit(group, "Memo4", 26, 118, 185, 220);
  Label26 = MakeLabel(group, "Label26", QStringLiteral("Select one as your &Default Key =>"), 8,
                      213, 206, right);
  cbDKey = MakeList(group, "cbDKey",
                    {QStringLiteral("Key 1"), QStringLiteral("Key 2"), QStringLiteral("Key 3"),
                     QStringLiteral("Key 4")},
                    220, 210, 80);
  Label52->setBuddy(cbKFormat);
  Label53->setBuddy(cbKLeng);
  Label27->setBuddy(edtMagic);
  Label22->setBuddy(Memo1);
  Label23->setBuddy(Memo2);
  Label24->setBuddy(Memo3);
  Label25->setBuddy(Memo4);
  Label26->setBuddy(cbDKey);
}

void TFormWlanProp::BuildAdvancedPage() {
  QWidget* page = TabSheetAdvanced;
  GroupBox1 = Make<QGroupBox>(page, "GroupBox1", 8, 8, 392, 172);
  QWidget* group = GroupBox1;
  RadioAutoIp = MakeCaptioned<QRadioButton>(
      group, "RadioAutoIp", QStringLiteral("&Obtain an IP address automatically"), 16, 18, 300);
  RadioFixedIp = MakeCaptioned<QRadioButton>(
      group, "RadioFixedIp", QStringLiteral("Use the following I&P address"), 16, 42, 260);
  RadioAutoIp->setChecked(true);

  const int frameLeft = 150;
  const int frameWidth = 4 * kOctetPitch + 2 * kFrameBorder;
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
    labels[r] = MakeLabel(group, row.label, QString::fromLatin1(row.caption), 36, row.top + 3, 108);
    frames[r] = Make<QLabel>(group, row.frame, frameLeft, row.top, frameWidth, 22);
    frames[r]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frames[r]->setLineWidth(kFrameBorder);
    frames[r]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    frames[r]->setIndent(0);
    frames[r]->setMargin(0);
    SetSysColor(frames[r], TSysColor::clWindow);
    for (int i = 0; i < 4; ++i) {
      // Each box fills the room between two dots of the frame.
      const int left = frameLeft + kFrameBorder + i * kOctetPitch + 2;
      const int width = i < 3 ? kOctetPitch - 8 : kOctetPitch - 4;
      boxes[r][i] = new OctetEdit(group, QString::fromLatin1(row.boxes[i]));
      boxes[r][i]->setGeometry(left, row.top + kFrameBorder + 1, width, 22 - 2 * kFrameBorder - 2);
    }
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
  MemoIp_4->SetNextBox(MemoMask_1);
  MemoMask_1->SetNextBox(MemoMask_2);
  MemoMask_2->SetNextBox(MemoMask_3);
  MemoMask_3->SetNextBox(MemoMask_4);
  MemoGateway_1->SetNextBox(MemoGateway_2);
  MemoGateway_2->SetNextBox(MemoGateway_3);
  MemoGateway_3->SetNextBox(MemoGateway_4);
  MemoIp_1->SetMaskFill({MemoMask_1, MemoMask_2, MemoMask_3, MemoMask_4});

  Button1 = MakeCaptioned<QPushButton>(
      page, "Button1", QStringLiteral("&Web Configuration Utility"), 114, 196, 180, 25);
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
  cbDKey->view()->window()->installEventFilter(this);
  cbKLeng->view()->window()->installEventFilter(this);

  connect(Memo1, &QLineEdit::textChanged, this, [this] { Memo1Change(); });
  connect(Memo2, &QLineEdit::textChanged, this, [this] { Memo2Change(); });
  connect(Memo3, &QLineEdit::textChanged, this, [this] { Memo3Change(); });
  connect(Memo4, &QLineEdit::textChanged, this, [this] { Memo4Change(); });

  // The window previews every key before the control that has the focus.
  installEventFilter(this);
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// ---------------------------------------------------------------------------------------------
// Showing, modes and ways out

void TFormWlanProp::FormCreate() { cbChannelAuto->setCurrentIndex(0); }

void TFormWlanProp::FormShow() {
  // 1.
  PageControl1->setCurrentWidget(TabSheet1);
  FocusControl(EditSsid);
  // 2. / 3.
  if (MainApConfigMode()) {
    CloseMainOnClose = true;
    ButtonSearch->setVisible(true);
    SetAdapterLayout(false);
  } else {
    CloseMainOnClose = false;
    ButtonSearch->setVisible(false);
    SetAdapterLayout(true);
  }
  // 4. Every showing starts with blank keys and a blank generation passphrase.
  KeysCleared = false;
  KeyChangeRunning = {};
  GeneratingKeys = false;
  CheckBoxWEPClick();
  // 5. The frames stand behind the octet boxes so that their dots fall between the octets.
  const QString dots = logicalDpiY() <= 119 ? QStringLiteral("           .           .           .")
                                            : QStringLiteral("          .          .          .");
  for (QLabel* frame : {StaticText7, StaticText6, StaticText5}) {
    frame->setText(dots);
    FitDotFrame(frame);
  }
}

void TFormWlanProp::FitDotFrame(QLabel* frame) {
  // Spread the dots so that each falls in the gap after an octet box, whatever the font's
  // width of a space.
  QFont font = frame->font();
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  const QString text = frame->text();
  const qsizetype group = text.indexOf(QLatin1Char('.')) + 1;
  if (group <= 0) return;
  const qreal natural = QFontMetricsF(font).horizontalAdvance(text.left(group));
  font.setLetterSpacing(QFont::AbsoluteSpacing,
                        (kOctetPitch - natural) / static_cast<qreal>(group));
  frame->setFont(font);
}

void TFormWlanProp::SetAdapterLayout(bool adapter) {
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheetAdvanced), !adapter);
  for (QWidget* control :
       std::initializer_list<QWidget*>{GroupBoxOperMode, Label17, Panel1, Label3, Bevel4,
                                       CheckBoxMacCloning, RadioButtonInfra, RadioButtonAdHoc})
    control->setVisible(adapter);
  UpdateChannelBox();
}

void TFormWlanProp::ResetToDefaults() {
  // 1.
  EditSsid->setText(QString());
  ComboBoxChannel->setCurrentIndex(0);
  // 2.
  RadioButtonInfra->setChecked(true);
  RadioButtonAdHoc->setChecked(false);
  CheckBoxMacCloning->setChecked(true);
  CheckBoxWEP->setChecked(false);
  // 3.
  ComboBoxAuthen->setCurrentIndex(0);
  cbKFormat->setCurrentIndex(0);
  cbKLeng->setCurrentIndex(0);
  cbDKey->setCurrentIndex(0);
  RadioButton2->setChecked(true);
  // 4.
  for (QLineEdit* edit : {EditWpaKey, edtMagic, Memo1, Memo2, Memo3, Memo4})
    edit->setText(QString());
  for (OctetEdit* box : {MemoIp_1, MemoIp_2, MemoIp_3, MemoIp_4, MemoMask_1, MemoMask_2, MemoMask_3,
                         MemoMask_4, MemoGateway_1, MemoGateway_2, MemoGateway_3, MemoGateway_4})
    box->setText(QString());
  // 5.
  CheckBoxWEP->setChecked(false);
  CheckBoxWEPClick();
  // 6. Selecting a list item runs no handler, so the change handler is called here.
  ComboBoxAuthen->setCurrentIndex(0);
  ComboBoxAuthenChange();
}

void TFormWlanProp::ButtonFinishClick() {
  if (MainApConfigMode()) {
    CloseMainOnClose = true;
  } else {
    CloseMainOnClose = false;
    DeselectAvailableNetwork();
  }
  Leave(QDialog::Rejected);
}

void TFormWlanProp::ButtonSearchClick() {
  CloseMainOnClose = false;
  Leave(QDialog::Rejected);
  if (FormMain == nullptr) return;
  FormMain->MoveOffScreen();
  FormMain->SearchAgain = true;
  FormMain->show();
}

void TFormWlanProp::DeselectAvailableNetwork() {
  if (FormStaConfig == nullptr) return;
  FormStaConfig->ListViewAvailNet->clearSelection();
  FormStaConfig->ListViewAvailNet->setCurrentItem(nullptr);
  FormStaConfig->ListViewAvailNetClick();
}

void TFormWlanProp::FormClose() {
  if (CloseMainOnClose && FormMain != nullptr) FormMain->close();
}

void TFormWlanProp::Leave(int code) {
  FormClose();
  QDialog::done(code);
}

void TFormWlanProp::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Coming back from the task bar is no new showing.
  if (event->spontaneous()) return;
  if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr)
    move(screen->availableGeometry().center() - rect().center());
  FormShow();
}

void TFormWlanProp::closeEvent(QCloseEvent* event) {
  // The close box: what happens next depends on the flag the showing set.
  event->accept();
  if (isVisible()) Leave(QDialog::Rejected);
}

void TFormWlanProp::reject() {
  // Esc presses the Cancel button.
  ButtonFinishClick();
}

// ---------------------------------------------------------------------------------------------
// Channels, network type, authentication and encryption

void TFormWlanProp::BuildChannelList(int mode) {
  int highest = kAdapterHighestChannel;
  if (mode == 1) {
    highest = HighestApChannel(MainRegulatoryDomain());
    if (highest == 0) {
      platform::services().messageBoxes->Show(
          this, QStringLiteral("The Regulatory Domain is incorrect."), windowTitle(),
          platform::MsgIcon::Question, platform::MsgButtons::Ok);
      return;
    }
  }
  ComboBoxChannel->clear();
  for (int channel = 1; channel <= highest; ++channel)
    ComboBoxChannel->addItem(QString::number(channel));
}

void TFormWlanProp::SelectChannel(int mode, std::uint8_t channel) {
  int highest = kAdapterHighestChannel;
  if (mode == 1) {
    highest = HighestApChannel(MainRegulatoryDomain());
    if (highest == 0) {
      platform::services().messageBoxes->Show(
          this, QStringLiteral("The Regulatory Domain is incorrect."), windowTitle(),
          platform::MsgIcon::Question, platform::MsgButtons::Ok);
      return;
    }
  }
  if (channel >= 1 && channel <= highest) {
    ComboBoxChannel->setCurrentIndex(channel - 1);
    return;
  }
  ComboBoxChannel->setCurrentIndex(0);
  platform::services().messageBoxes->Show(
      this, QStringLiteral("The channel does not agree with your Regulatory Domain."),
      windowTitle(), platform::MsgIcon::Question, platform::MsgButtons::Ok);
}

std::uint8_t TFormWlanProp::GetChannel() const {
  return static_cast<std::uint8_t>(ComboBoxChannel->currentIndex() + 1);
}

void TFormWlanProp::UpdateChannelBox() {
  if (MainApConfigMode())
    ShowAutoChannel(false);
  else
    // In an infrastructure network the access point decides the channel.
    ShowAutoChannel(!RadioButtonAdHoc->isChecked());
}

void TFormWlanProp::ShowAutoChannel(bool show) {
  cbChannelAuto->setVisible(show);
  ComboBoxChannel->setVisible(!show);
}

void TFormWlanProp::FillEncryptionList() {
  ComboBoxEncryption->clear();
  switch (ComboBoxAuthen->currentIndex()) {
    case 0:
      ComboBoxEncryption->addItems({QStringLiteral("Disabled"), QStringLiteral("WEP")});
      break;
    case 1:
      ComboBoxEncryption->addItem(QStringLiteral("WEP"));
      break;
    case 2:
      ComboBoxEncryption->addItem(QStringLiteral("TKIP"));
      break;
    default:
      break;
  }
}

void TFormWlanProp::RadioButtonInfraClick() { ShowAutoChannel(true); }

void TFormWlanProp::RadioButtonAdHocClick() { ShowAutoChannel(false); }

void TFormWlanProp::ComboBoxAuthenChange() {
  FillEncryptionList();
  ComboBoxEncryption->setCurrentIndex(ComboBoxEncryption->count() > 0 ? 0 : -1);
  ComboBoxEncryptionChange();
  if (isVisible()) FocusControl(ComboBoxAuthen);
}

void TFormWlanProp::ComboBoxEncryptionChange() {
  // 1.
  const QString item =
      ComboBoxEncryption->currentIndex() >= 0 ? ComboBoxEncryption->currentText() : QString();
  const bool wep = item == QLatin1String("WEP");
  const bool tkip = item == QLatin1String("TKIP");
  // 2.
  Label7->setEnabled(tkip);
  EditWpaKey->setEnabled(tkip);
  SetSysColor(EditWpaKey, tkip ? TSysColor::clWindow : TSysColor::clMenu);
  // 3. Changing it runs its click handler.
  CheckBoxWEP->setChecked(wep);
  // 4.
  for (QWidget* control : std::initializer_list<QWidget*>{
           GroupBoxWep, Label52, Label53, cbKFormat, cbKLeng, RadioButton1, RadioButton2, Label22,
           Label23, Label24, Label25, Memo1, Memo2, Memo3, Memo4, Label27, edtMagic, Label26,
           cbDKey})
    control->setEnabled(wep);
  // 5.
  for (QWidget* control :
       std::initializer_list<QWidget*>{cbDKey, Memo1, Memo2, Memo4, Memo3, edtMagic})
    SetSysColor(control, wep ? TSysColor::clWindow : TSysColor::clMenu);
  // 6. Switch off again the side of the key entry that is not in use.
  if (wep) {
    RadioButton1Click();
    if (isVisible()) FocusControl(ComboBoxEncryption);
  }
}

void TFormWlanProp::LabWEPLinkClick() {
  QFont font = LabWEPLink->font();
  font.setBold(false);
  font.setUnderline(true);
  LabWEPLink->setFont(font);
  PageControl1->setCurrentWidget(TabSheet2);
}

void TFormWlanProp::LabWEPLinkMouseMove() {
  QFont font = LabWEPLink->font();
  font.setBold(true);
  font.setUnderline(true);
  LabWEPLink->setFont(font);
}

void TFormWlanProp::GroupBox6MouseMove() {
  QFont font = LabWEPLink->font();
  font.setBold(false);
  font.setUnderline(true);
  LabWEPLink->setFont(font);
}

bool TFormWlanProp::IsFormShortcut(const QKeyEvent& event) const {
  if (!(event.modifiers() & Qt::AltModifier)) return false;
  const int key = event.key();
  const QWidget* page = PageControl1->currentWidget();
  if (page == TabSheet2) {
    return key == Qt::Key_P ||
           (key >= Qt::Key_1 && key <= Qt::Key_4 && !(event.modifiers() & Qt::KeypadModifier)) ||
           key == Qt::Key_D || key == Qt::Key_F || key == Qt::Key_L || key == Qt::Key_A ||
           key == Qt::Key_E || key == Qt::Key_N;
  }
  if (page == TabSheet1) return key == Qt::Key_N || key == Qt::Key_A || key == Qt::Key_W;
  if (page == TabSheetAdvanced) return key == Qt::Key_I || key == Qt::Key_U || key == Qt::Key_G;
  return false;
}

bool TFormWlanProp::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
  if (!(shift & Qt::AltModifier)) return false;
  const QWidget* page = PageControl1->currentWidget();
  if (page == TabSheet2) {
    switch (key) {
      case Qt::Key_P:
        if (edtMagic->isEnabled()) SelectAllAndFocus(edtMagic);
        return true;
      case Qt::Key_1:
      case Qt::Key_2:
      case Qt::Key_3:
      case Qt::Key_4: {
        if (shift & Qt::KeypadModifier) return false;
        QLineEdit* field = KeyField(key - Qt::Key_1 + 1);
        if (field->isEnabled()) SelectAllAndFocus(field);
        return true;
      }
      case Qt::Key_D:
        if (cbDKey->isEnabled()) FocusControl(cbDKey, Qt::ShortcutFocusReason);
        return true;
      case Qt::Key_F:
        if (cbKFormat->isEnabled()) FocusControl(cbKFormat, Qt::ShortcutFocusReason);
        return true;
      case Qt::Key_L:
        if (cbKLeng->isEnabled()) FocusControl(cbKLeng, Qt::ShortcutFocusReason);
        return true;
      case Qt::Key_A:
        FocusControl(ComboBoxAuthen, Qt::ShortcutFocusReason);
        return true;
      case Qt::Key_E:
        FocusControl(ComboBoxEncryption, Qt::ShortcutFocusReason);
        return true;
      case Qt::Key_N:
        if (EditWpaKey->isEnabled()) SelectAllAndFocus(EditWpaKey);
        return true;
      default:
        return false;
    }
  }
  if (page == TabSheet1) {
    switch (key) {
      case Qt::Key_N:
        FocusControl(EditSsid, Qt::ShortcutFocusReason);
        return true;
      case Qt::Key_A:
        if (ComboBoxChannel->isVisible()) FocusControl(ComboBoxChannel, Qt::ShortcutFocusReason);
        if (cbChannelAuto->isVisible()) FocusControl(cbChannelAuto, Qt::ShortcutFocusReason);
        return true;
      case Qt::Key_W:
        LabWEPLinkClick();
        return true;
      default:
        return false;
    }
  }
  if (page == TabSheetAdvanced) {
    OctetEdit* target = key == Qt::Key_I   ? MemoIp_1
                        : key == Qt::Key_U ? MemoMask_1
                        : key == Qt::Key_G ? MemoGateway_1
                                           : nullptr;
    if (target == nullptr) return false;
    if (target->isEnabled()) SelectAllAndFocus(target);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// WEP keys and the passphrase

QLineEdit* TFormWlanProp::KeyField(int k) const {
  switch (k) {
    case 1:
      return Memo1;
    case 2:
      return Memo2;
    case 3:
      return Memo3;
    default:
      return Memo4;
  }
}

void TFormWlanProp::EmptyKeys() {
  for (QLineEdit* edit : {edtMagic, Memo1, Memo2, Memo3, Memo4}) edit->setText(QString());
}

void TFormWlanProp::EmptyKeysOnce() {
  if (KeysCleared) return;
  EmptyKeys();
  KeysCleared = true;
}

void TFormWlanProp::CheckBoxWEPClick() { EmptyKeysOnce(); }

void TFormWlanProp::cbDKeyDropDown() { EmptyKeysOnce(); }

void TFormWlanProp::cbDKeyClick() {}

void TFormWlanProp::cbKLengDropDown() {}

void TFormWlanProp::KeyCheck(int sizeIndex) {
  const bool hex = cbKFormat->currentIndex() != 1;
  const int length = hex ? (sizeIndex == 1 ? 26 : 10) : (sizeIndex == 1 ? 13 : 5);
  std::array<int, 4> position{};
  for (int k = 1; k <= 4; ++k)
    position[k - 1] = hex ? FindNonHexChar(KeyChars(KeyField(k)->text())) : -1;
  for (int k = 1; k <= 4; ++k) KeyField(k)->deselect();
  const bool manual = RadioButton2->isChecked();
  for (int k = 1; k <= 4; ++k) {
    bool otherRunning = false;
    for (int j = 1; j <= 4; ++j)
      if (j != k && KeyChangeRunning[j - 1]) otherRunning = true;
    QLineEdit* field = KeyField(k);
    const int p = position[k - 1];
    if (p == -1 && !(manual && field->text().size() > length && !otherRunning)) continue;
    if (field->isEnabled()) {
      const int start = p != -1 && p <= length ? p : length;
      FocusControl(field);
      field->setSelection(start, static_cast<int>(field->text().size()) - start);
    }
    return;
  }
}

void TFormWlanProp::cbKFormatChange() {
  // 1.
  EmptyKeysOnce();
  // 2.
  const bool keyRunning =
      KeyChangeRunning[0] || KeyChangeRunning[1] || KeyChangeRunning[2] || KeyChangeRunning[3];
  if (!keyRunning && !GeneratingKeys && PageControl1->currentWidget() == TabSheet2) {
    if (RadioButton2->isChecked() && Memo1->isEnabled())
      FocusControl(Memo1);
    else if (RadioButton1->isChecked() && edtMagic->isEnabled())
      FocusControl(edtMagic);
  }
  // 3. - 6. Renaming the items must not change the choice.
  const int size = cbKLeng->currentIndex();
  if (cbKFormat->currentIndex() == 1) {
    cbKLeng->setItemText(0, QStringLiteral("64 bits (5 characters)"));
    cbKLeng->setItemText(1, QStringLiteral("128 bits (13 characters)"));
  } else {
    cbKLeng->setItemText(0, QStringLiteral("64 bits (10 digits)"));
    cbKLeng->setItemText(1, QStringLiteral("128 bits (26 digits)"));
  }
  KeyCheck(size);
  cbKLeng->setCurrentIndex(size);
}

void TFormWlanProp::cbKLengChange() {
  EmptyKeysOnce();
  // A new size asks for the passphrase again.
  if (RadioButton1->isChecked() && !GeneratingKeys) EmptyKeys();
  KeyCheck(cbKLeng->currentIndex());
}

void TFormWlanProp::RadioButton1Click() {
  if (RadioButton1->isChecked()) {
    edtMagic->setEnabled(true);
    SetSysColor(edtMagic, TSysColor::clWindow);
    Label27->setEnabled(true);
    for (QLabel* label : {Label22, Label23, Label24, Label25}) label->setEnabled(false);
    for (QLineEdit* field : {Memo1, Memo2, Memo3, Memo4}) {
      field->setEnabled(false);
      SetSysColor(field, TSysColor::clMenu);
    }
    cbKFormat->setCurrentIndex(0);
    cbKFormatChange();
    edtMagicKeyUp(0);
  } else {
    edtMagic->setEnabled(false);
    SetSysColor(edtMagic, TSysColor::clMenu);
    Label27->setEnabled(false);
    for (QLabel* label : {Label22, Label23, Label24, Label25}) label->setEnabled(true);
    for (QLineEdit* field : {Memo1, Memo2, Memo3, Memo4}) {
      field->setEnabled(true);
      SetSysColor(field, TSysColor::clWindow);
    }
    cbDKey->setEnabled(true);
    SetSysColor(cbDKey, TSysColor::clWindow);
  }
}

bool TFormWlanProp::edtMagicKeyDown(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    focusNextChild();
    return true;
  }
  KeysCleared = true;
  return false;
}

void TFormWlanProp::edtMagicKeyUp(int key) {
  // Shift+Tab arrives as a key of its own; it is the same Tab key.
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return;
  GeneratingKeys = true;
  const QByteArray bytes = platform::AnsiCodePage::FromUnicode(edtMagic->text());
  const std::span<const std::uint8_t> passphrase(
      reinterpret_cast<const std::uint8_t*>(bytes.constData()),
      static_cast<std::size_t>(bytes.size()));
  if (CheckBoxWEP->isChecked() && cbKLeng->currentIndex() == 0) {
    const auto keys = GenerateWepKeys64(passphrase);
    for (int k = 1; k <= 4; ++k)
      KeyField(k)->setText(QString::fromStdString(WepKeyHex(keys[k - 1])));
  } else if (CheckBoxWEP->isChecked() && cbKLeng->currentIndex() == 1) {
    const QString text = QString::fromStdString(WepKeyHex(GenerateWepKey128(passphrase)));
    for (int k = 1; k <= 4; ++k) KeyField(k)->setText(text);
  }
  GeneratingKeys = false;
}

void TFormWlanProp::KeyChange(int n) {
  const QString text = KeyField(n)->text();
  // 1. An empty key never becomes the default key; a typed one replaces an empty default.
  const int current = cbDKey->currentIndex();
  if (!text.isEmpty() && current >= 0 && current <= 3 && current != n - 1 &&
      KeyField(current + 1)->text().isEmpty())
    cbDKey->setCurrentIndex(n - 1);
  // 2.
  KeyChangeRunning[n - 1] = true;
  // 3. A key of a telling length sets format and size by itself; a typed mask is no key.
  if (!IsMaskedKey(text)) {
    int format = -1;
    int size = -1;
    const bool allHex = FindNonHexChar(KeyChars(text)) == -1;
    if (text.size() == 5) {
      format = 1, size = 0;
    } else if (text.size() == 10 && allHex) {
      format = 0, size = 0;
    } else if (text.size() == 13) {
      format = 1, size = 1;
    } else if (text.size() == 26 && allHex) {
      format = 0, size = 1;
    }
    if (format >= 0) {
      cbKFormat->setCurrentIndex(format);
      cbKLeng->setCurrentIndex(size);
      cbKFormatChange();
      cbKLengChange();
    }
  }
  // 4.
  KeyChangeRunning[n - 1] = false;
}

void TFormWlanProp::Memo1Change() { KeyChange(1); }
void TFormWlanProp::Memo2Change() { KeyChange(2); }
void TFormWlanProp::Memo3Change() { KeyChange(3); }
void TFormWlanProp::Memo4Change() { KeyChange(4); }

void TFormWlanProp::Memo1KeyDown() {
  for (int k = 1; k <= 4; ++k)
    if (IsMaskedKey(KeyField(k)->text())) KeyField(k)->setText(QString());
  KeysCleared = true;
}

void TFormWlanProp::Memo1KeyPress(QChar& Key) {
  if (Key == QChar(13)) {
    Key = QChar();
    return;
  }
  if (Key == QLatin1Char(' ') || Key == QChar(9)) {
    Key = QChar();
    focusNextChild();
    return;
  }
  KeysCleared = true;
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
  const TSysColor color = fixed ? TSysColor::clWindow : TSysColor::clMenu;
  for (OctetEdit* box : boxes) SetSysColor(box, color);
  for (QLabel* frame : {StaticText5, StaticText6, StaticText7}) SetSysColor(frame, color);
}

void TFormWlanProp::RadioAutoIpClick() { UpdateIpFieldsEnabled(); }

void TFormWlanProp::RadioFixedIpClick() { UpdateIpFieldsEnabled(); }

// ---------------------------------------------------------------------------------------------
// Events

bool TFormWlanProp::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // The window's own Alt shortcuts come before the labels' mnemonics.
      auto* key = static_cast<QKeyEvent*>(event);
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
      if (FormKeyDown(key->key(), key->modifiers())) return true;
      if (watched == edtMagic) return edtMagicKeyDown(key->key());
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
