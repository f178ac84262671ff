#include "wireless/tcpip/tcpip.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWindow>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "formkit/DottedAddressRow.h"
#include "formkit/FormControls.h"
#include "formkit/OctetEdit.h"
#include "platform/MessageBoxes.h"
#include "platform/OsVersion.h"
#include "platform/RegistryError.h"
#include "platform/RegistryKey.h"
#include "platform/Services.h"
#include "wireless/main/MessageTable.h"
#include "wireless/tcpip/TcpipRegistry.h"
#include "wireless/tcpip/TcpipText.h"
#include "wireless/tcpip/TcpipValidation.h"

TFormTcpip* FormTcpip = nullptr;

namespace tcpip {
TOsKind OsKind = osWinMe;

bool IsNtFamily(TOsKind kind) { return kind == osWinNT4 || kind == osWin2000; }

bool IsWin9x(TOsKind kind) { return kind == osWinMe || kind == osWin98; }
}  // namespace tcpip

using namespace formcontrols;

namespace {

QLineEdit* Edit(QWidget* parent, const char* name, const QRect& place) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setGeometry(place);
  return edit;
}

QFrame* BorderlessPanel(QWidget* parent, const char* name, const QRect& place) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setFrameShape(QFrame::NoFrame);
  panel->setGeometry(place);
  return panel;
}

// A check box that sits over its group's caption and hides it, as the box is the group's title.
// This style starts the caption nearer the group's edge than the box's designed place, so the
// box moves left as far as the caption begins, lest a letter of it show beside the box.
QCheckBox* TitleCheckBox(QWidget* parent, const char* name, const QString& text, int left, int top,
                         const QGroupBox* group) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QLatin1String(name));
  box->setAutoFillBackground(true);
  QStyleOptionGroupBox option;
  option.initFrom(group);
  option.text = group->title();
  option.subControls = QStyle::SC_GroupBoxLabel;
  const QRect caption =
      group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
  box->move(std::min(left, group->x() + caption.left()), top);
  box->adjustSize();
  box->raise();
  return box;
}

// The dialog's height as drawn counts its frame as well: 421 outside for a client area of 380.
constexpr int kDesignFrameHeight = 41;

}  // namespace

TFormTcpip::TFormTcpip(QWidget* parent) : QDialog(parent, Qt::Dialog | kCloseBoxBorder) {
  setObjectName(QStringLiteral("FormTcpip"));
  setWindowTitle(QStringLiteral("TCP/IP Properties"));
  setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
  setFixedSize(390, 380);

  Image1 = PictureLabel(this, "Image1", QRect(11, 11, 32, 32));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));

  Label1 = WrappedLabel(
      this, "Label1",
      QStringLiteral("Your PC and the selected device are on different subnet. To configure to the "
                     "selected device, you need to change the IP address of your PC to be on the "
                     "same subnet as the device. "),
      QRect(50, 7, 331, 52));

  Label8 = AutoSizeLabel(this, "Label8", QStringLiteral("&Adapter:"), 16, 66);
  cbDevice = DropDownList(this, "cbDevice", QRect(95, 63, 278, 21));
  Label8->setBuddy(cbDevice);

  bbtnOK1 = FormButton(this, "bbtnOK1", QStringLiteral("&OK"), QRect(157, 62, 86, 25));
  connect(bbtnOK1, &QPushButton::clicked, this, &TFormTcpip::bbtnOK1Click);

  GroupBox1 =
      FormGroupBox(this, "GroupBox1", QStringLiteral(" IP Address "), QRect(16, 92, 358, 64));
  Label2 = AutoSizeLabel(GroupBox1, "Label2", QStringLiteral("&IP Address:"), 12, 20);
  Label5 = AutoSizeLabel(GroupBox1, "Label5", QStringLiteral("S&ubnet Mask:"), 12, 42);

  GroupBox3 = FormGroupBox(this, "GroupBox3", QStringLiteral(" Gateway"), QRect(16, 160, 358, 41));
  Label3 = AutoSizeLabel(GroupBox3, "Label3", QStringLiteral("Default &Gateway:"), 12, 19);

  GroupBox2 = FormGroupBox(this, "GroupBox2", QStringLiteral(" DNS "), QRect(16, 209, 358, 128));

  // Both DNS panels exist; which of them applies depends on the Windows family in use.
  Panel1 = BorderlessPanel(GroupBox2, "Panel1", QRect(4, 16, 349, 62));
  Label4 = AutoSizeLabel(Panel1, "Label4", QStringLiteral("Hos&t:"), 8, 6);
  edtHost = Edit(Panel1, "edtHost", QRect(44, 2, 118, 21));
  Label4->setBuddy(edtHost);
  Label6 = AutoSizeLabel(Panel1, "Label6", QStringLiteral("Do&main:"), 172, 6);
  edtDomain = Edit(Panel1, "edtDomain", QRect(222, 2, 123, 21));
  Label6->setBuddy(edtDomain);
  Label16 = AutoSizeLabel(Panel1, "Label16", QStringLiteral("DN&S Server Search Order:"), 8, 36);

  Panel2 = BorderlessPanel(GroupBox2, "Panel2", QRect(7, 15, 344, 62));
  Label11 = AutoSizeLabel(Panel2, "Label11", QStringLiteral("&Preferred DNS Server:"), 5, 8);
  Label9 = AutoSizeLabel(Panel2, "Label9", QStringLiteral("A&lternate DNS Server:"), 5, 36);

  Label7 =
      AutoSizeLabel(GroupBox2, "Label7", QStringLiteral("Domain Su&ffix Search Order:"), 12, 84);
  edtSL = Edit(GroupBox2, "edtSL", QRect(185, 80, 165, 21));
  Label7->setBuddy(edtSL);
  // The hint ends under the end of the field it explains, however wide the text comes out.
  Label55 = AutoSizeLabel(GroupBox2, "Label55", QStringLiteral("Use comma(,) to separate entries."),
                          185, 106);
  Label55->move(edtSL->geometry().right() + 1 - Label55->width(), Label55->y());

  // Each address is four borderless boxes laid over a bordered strip whose dots show between
  // them, so the whole reads as one dotted address field.
  struct Strip {
    QWidget* parent;
    QPoint place;
    QLabel* caption;
  };
  const Strip strips[6] = {
      {GroupBox1, QPoint(200, 16), Label2}, {GroupBox1, QPoint(200, 39), Label5},
      {GroupBox3, QPoint(200, 15), Label3}, {Panel1, QPoint(200, 33), Label16},
      {Panel2, QPoint(197, 5), Label11},    {Panel2, QPoint(197, 33), Label9},
  };
  const QFont stripFont = BoldFont(QStringLiteral("Arial"), 12);
  QFont boxFont = font();
  boxFont.setPixelSize(15);
  boxFont.setBold(true);
  // A single border, the first box at its inner edge.
  const DottedRowLook look{QFrame::Box | QFrame::Plain, 1, QRect(0, 0, 31, 17), 31};
  for (int s = 0; s < 6; ++s) {
    std::array<QString, 4> names;
    for (int b = 0; b < 4; ++b) names[b] = QStringLiteral("Memo%1").arg(s * 4 + b + 1);
    const DottedAddressRow row =
        DottedRow(strips[s].parent, QStringLiteral("StaticText%1").arg(s + 1), names,
                  QRect(strips[s].place, QSize(141, 19)), look);
    row.strip->setFont(stripFont);
    StaticText[s] = row.strip;
    for (int b = 0; b < 4; ++b) {
      row.boxes[b]->setFont(boxFont);
      Memo[s * 4 + b] = row.boxes[b];
    }
    strips[s].caption->setBuddy(Memo[s * 4]);
  }
  // Each address is a chain of its own, except that the IP address runs on into the mask; its
  // first box proposes the class mask.
  for (int group = 0; group < 6; ++group) {
    Memo[group * 4]->SetRange(group == 1 ? 0 : 1, group == 1 ? 255 : 223,
                              group == 1 ? &Mesg10 : &Mesg3);
    for (int b = 1; b < 4; ++b) Memo[group * 4 + b]->SetRange(0, 255, &Mesg10);
    for (int b = 0; b < 3; ++b) Memo[group * 4 + b]->SetNextBox(Memo[group * 4 + b + 1]);
  }
  Memo[3]->SetNextBox(Memo[4]);
  Memo[0]->SetMaskFill({Memo[4], Memo[5], Memo[6], Memo[7]});

  CheckBoxDhcp =
      TitleCheckBox(this, "CheckBoxDhcp", QStringLiteral("Use &DHCP"), 22, 89, GroupBox1);
  CheckBoxDns =
      TitleCheckBox(this, "CheckBoxDns", QStringLiteral("&Enable DNS"), 22, 205, GroupBox2);
  CheckBoxDns->setChecked(true);
  connect(CheckBoxDhcp, &QCheckBox::toggled, this, &TFormTcpip::CheckBoxDhcpClick);
  connect(CheckBoxDns, &QCheckBox::toggled, this, &TFormTcpip::CheckBoxDnsClick);
  // Only the user's choice runs the handler; activation calls it itself.
  connect(cbDevice, &QComboBox::activated, this, &TFormTcpip::cbDeviceChange);

  bbtnOK = FormButton(this, "bbtnOK", QStringLiteral("&OK"), QRect(101, 346, 86, 25));
  bbtnOK->setDefault(true);
  connect(bbtnOK, &QPushButton::clicked, this, &TFormTcpip::bbtnOKClick);
  bbtnCancel = FormButton(this, "bbtnCancel", QStringLiteral("&Cancel"), QRect(207, 346, 86, 25));
  connect(bbtnCancel, &QPushButton::clicked, this, &TFormTcpip::bbtnCancelClick);

  // Key preview: the dialog sees every key pressed in it before the focused control does.
  KeyPreview(*this);

  // The activation that reloads the dialog is the one that makes it the program's active form
  // again. A box or list of its own taking the activation for a while ends nothing: reloading
  // when a message box closes would throw away what the user typed, and a stored octet out of
  // range would bring its message back after every close. Nor does a switch to another
  // program and back: that activates the program, not one of its forms.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
    if (window != nullptr && !OwnsWindow(window)) activeForm_ = false;
  });

  FormCreate();
}

void TFormTcpip::FormCreate() {
  tcpip::OsKind = OsKindOf(platform::services().osVersion->Version());

  // The strips take the edit colour so that the boxes and dots read as one field.
  for (QLabel* strip : StaticText) SetSysColor(strip, TSysColor::clWindow);

  // Host, domain and the DNS on/off switch exist only in the 9x family's settings.
  const bool family9x = tcpip::IsWin9x(tcpip::OsKind);
  Panel1->setVisible(family9x);
  CheckBoxDns->setVisible(family9x);
  Panel2->setVisible(!family9x);
}

void TFormTcpip::FormShow() {
  for (int s = 0; s < 6; ++s)
    ShowDots(StaticText[s], {Memo[s * 4], Memo[s * 4 + 1], Memo[s * 4 + 2], Memo[s * 4 + 3]},
             logicalDpiY());
}

void TFormTcpip::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  PlaceOnOwner();
  FormShow();
}

void TFormTcpip::PlaceOnOwner() { CentreOnOwner(*this, OwnerForm); }

void TFormTcpip::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  activeForm_ = false;
}

void TFormTcpip::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activeForm_) {
    // Set first: the handler's own message boxes come and go while it runs.
    activeForm_ = true;
    FormActivate();
  }
}

bool TFormTcpip::OwnsWindow(const QWindow* window) const {
  for (const QWindow* owner = window; owner != nullptr; owner = owner->transientParent())
    if (owner == windowHandle()) return true;
  return false;
}

void TFormTcpip::FormActivate() {
  try {
    EnumerateAdapters();
    const bool adapters = cbDevice->count() > 0;
    bbtnOK1->setVisible(!adapters);
    // What lies below the small OK is out of view in the short window; hidden, it cannot take
    // the focus there either.
    for (QWidget* control : std::initializer_list<QWidget*>{
             Label8, cbDevice, CheckBoxDhcp, GroupBox1, GroupBox3, GroupBox2, bbtnOK, bbtnCancel})
      control->setVisible(adapters);
    CheckBoxDns->setVisible(adapters && tcpip::IsWin9x(tcpip::OsKind));
    const QPushButton* last = adapters ? bbtnOK : bbtnOK1;
    setFixedSize(width(), last->y() + last->height() + 50 - kDesignFrameHeight);
    // It is activated once per showing, and stands where a window of its new height is centred,
    // as at every other showing.
    PlaceOnOwner();
    if (!adapters) return;
    cbDevice->setCurrentIndex(0);
    cbDeviceChange();
    if (tcpip::IsWin9x(tcpip::OsKind)) ReadDnsSettings9x();
  } catch (const platform::RegistryError& error) {
    ReportError(error.Message());
  }
}

void TFormTcpip::ReadDnsSettings9x() {
  platform::Registry* const store = platform::services().registry;
  if (store == nullptr) return;
  platform::RegistryKey reg(*store, platform::RegistryRoot::HKEY_LOCAL_MACHINE);
  // A key that cannot be opened reads as empty texts, which switch DNS on.
  reg.OpenKey(tcpip::kMstcpKey, false);
  if (reg.ReadString(QStringLiteral("EnableDNS")) == QLatin1String("0")) {
    CheckBoxDns->setChecked(false);
    return;
  }
  CheckBoxDns->setChecked(true);
  edtSL->setEnabled(true);
  SetSysColor(edtSL, TSysColor::clWindow);
  edtHost->setText(reg.ReadString(QStringLiteral("HostName")));
  edtDomain->setText(reg.ReadString(QStringLiteral("Domain")));
  const std::vector<std::string> servers =
      tcpip::CommaList(reg.ReadString(QStringLiteral("NameServer")).toStdString());
  if (!servers.empty()) DottedQuadToOctets(12, QString::fromStdString(servers.front()));
  edtSL->setText(reg.ReadString(QStringLiteral("SearchList")));
}

void TFormTcpip::cbDeviceChange() {
  EmptyBoxes(0, 12);
  try {
    ReadAdapterSettings();
  } catch (const platform::RegistryError& error) {
    ReportError(error.Message());
  }
}

void TFormTcpip::CheckBoxDhcpClick() {
  const bool on = !CheckBoxDhcp->isChecked();
  const TSysColor color = on ? TSysColor::clWindow : TSysColor::clMenu;
  for (int i = 0; i < 8; ++i) {
    Memo[i]->setEnabled(on);
    SetSysColor(Memo[i], color);
  }
  SetSysColor(StaticText[0], color);
  SetSysColor(StaticText[1], color);
  Label2->setEnabled(on);
  Label5->setEnabled(on);
}

void TFormTcpip::CheckBoxDnsClick() {
  const bool on = CheckBoxDns->isChecked();
  const TSysColor color = on ? TSysColor::clWindow : TSysColor::clMenu;
  std::vector<QWidget*> fields{edtHost, edtDomain, Memo[12], Memo[13], Memo[14], Memo[15], edtSL};
  for (QWidget* field : fields) {
    field->setEnabled(on);
    SetSysColor(field, color);
  }
  SetSysColor(StaticText[3], color);
}

// ---------------------------------------------------------------------------------------------
// Keys

QWidget* TFormTcpip::ShortcutTarget(int key) const {
  switch (key) {
    case Qt::Key_A:
      return cbDevice;
    case Qt::Key_I:
      return Memo[0];
    case Qt::Key_U:
      return Memo[4];
    case Qt::Key_G:
      return Memo[8];
    case Qt::Key_T:
      return edtHost;
    case Qt::Key_M:
      return edtDomain;
    case Qt::Key_S:
      return Memo[12];
    case Qt::Key_F:
      return edtSL;
    case Qt::Key_P:
      return Memo[16];
    case Qt::Key_L:
      return Memo[20];
    default:
      return nullptr;
  }
}

bool TFormTcpip::IsFormShortcut(const QKeyEvent& event) const {
  return (event.modifiers() & Qt::AltModifier) && ShortcutTarget(event.key()) != nullptr;
}

bool TFormTcpip::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
  if (key == Qt::Key_Escape) {
    close();
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (bbtnOK1->isVisible())
      bbtnOK1Click();
    else
      bbtnOKClick();
    return true;
  }
  if (!(shift & Qt::AltModifier)) return false;
  QWidget* const target = ShortcutTarget(key);
  if (target == nullptr) return false;
  // A field on the hidden panel of the other family is not visible either.
  if (!target->isVisible() || !target->isEnabled()) return true;
  FocusControl(target, Qt::ShortcutFocusReason);
  if (auto* const field = qobject_cast<QLineEdit*>(target)) field->selectAll();
  return true;
}

bool TFormTcpip::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this)
    return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::ShortcutOverride) {
    // The dialog's own Alt keys come before the labels' mnemonics.
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsFormShortcut(*key)) {
      key->accept();
      return true;
    }
  } else if (event->type() == QEvent::KeyPress) {
    // Each key reaches this filter once per object it passes; act only for the first.
    if (watched == focusWidget() || (focusWidget() == nullptr && watched == this)) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (FormKeyDown(key->key(), key->modifiers())) return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFormTcpip::bbtnCancelClick() { close(); }

void TFormTcpip::bbtnOK1Click() { close(); }

// ---------------------------------------------------------------------------------------------
// Boxes

QString TFormTcpip::Address(int first) const {
  QStringList octets;
  for (int i = first; i < first + 4; ++i) octets << Memo[i]->text();
  return octets.join(QLatin1Char('.'));
}

bool TFormTcpip::AddressEmpty(int first) const {
  return std::all_of(Memo.begin() + first, Memo.begin() + first + 4,
                     [](const OctetEdit* box) { return box->text().isEmpty(); });
}

bool TFormTcpip::AddressComplete(int first) const {
  return std::none_of(Memo.begin() + first, Memo.begin() + first + 4,
                      [](const OctetEdit* box) { return box->text().isEmpty(); });
}

void TFormTcpip::DottedQuadToOctets(int first, const QString& text) {
  const std::array<std::string, 4> parts = tcpip::DottedParts(text.toStdString());
  for (int i = 0; i < 4; ++i) Memo[first + i]->setText(QString::fromStdString(parts[i]));
}

void TFormTcpip::FillAddress(int first, const QString& text) {
  if (text.isEmpty())
    EmptyBoxes(first, 4);
  else
    DottedQuadToOctets(first,
                       QString::fromStdString(tcpip::NormalizeDottedQuad(text.toStdString())));
}

void TFormTcpip::EmptyBoxes(int first, int count) {
  for (int i = first; i < first + count; ++i) Memo[i]->setText(QString());
}

void TFormTcpip::ReportError(const QString& text) {
  platform::services().messageBoxes->Show(this, text, platform::kSystemCaption,
                                          platform::MsgIcon::Error, platform::MsgButtons::Ok);
}

// ---------------------------------------------------------------------------------------------
// The check before OK writes anything

bool TFormTcpip::ValidateInput() {
  tcpip::TEntries entries;
  entries.ntFamily = tcpip::IsNtFamily(tcpip::OsKind);
  entries.dhcp = CheckBoxDhcp->isChecked();
  entries.dns = CheckBoxDns->isChecked();
  entries.host = edtHost->text().toStdString();
  for (int i = 0; i < 24; ++i) entries.memo[i] = Memo[i]->text().toStdString();
  const tcpip::TEntryCheck check = tcpip::CheckEntries(entries);
  // What the check completed or moved goes into the boxes, also when a later step failed.
  for (int i = 0; i < 24; ++i) {
    const QString text = QString::fromStdString(entries.memo[i]);
    if (text != Memo[i]->text()) Memo[i]->setText(text);
  }
  if (check.fault == tcpip::efNone) return true;
  if (check.fault == tcpip::efIpNotANumber) {
    int value = 0;
    OctetTextToInt(Memo[0], Memo[0]->text(), value);
    return false;
  }
  platform::services().messageBoxes->Show(
      this, QString::fromLatin1(tcpip::EntryFaultText(check.fault)), platform::kSystemCaption,
      platform::MsgIcon::Warning, platform::MsgButtons::Ok);
  QLineEdit* const field = check.focus == tcpip::kHostFocus ? edtHost
                           : check.focus == tcpip::kNoFocus ? nullptr
                                                            : Memo[check.focus];
  if (field != nullptr) {
    FocusControl(field, Qt::ShortcutFocusReason);
    if (check.selectAll) field->selectAll();
  }
  return false;
}
