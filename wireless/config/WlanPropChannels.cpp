// The Basic page's channel and network type, the Encryption page's authentication and
// encryption lists, the link between the pages, and the window's Alt shortcuts.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "formkit/FormControls.h"
#include "formkit/OctetEdit.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "wireless/config/WlanProp.h"
#include "wireless/main/MainSession.h"
#include "wireless/main/MessageTable.h"

using formcontrols::FocusControl;

namespace {

// The domain is read from the protocol state on every call, not kept by the window, so each
// channel list and check uses the code held at that moment.
std::uint8_t MainRegulatoryDomain() { return DeviceProtocol().RegulatoryDomain; }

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

// An adapter's channel list ignores the regulatory domain, so every mode other than
// kAccessPointChannels gets channels 1 to 14.
constexpr int kAdapterHighestChannel = 14;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Channels, network type, authentication and encryption

int TFormWlanProp::HighestChannel(int mode) {
  // Only the access-point mode looks at the regulatory domain. An unknown code is reported here,
  // and the 0 returned tells callers to leave the channel list as it is.
  if (mode != kAccessPointChannels) return kAdapterHighestChannel;
  const int highest = HighestApChannel(MainRegulatoryDomain());
  if (highest == 0) {
    platform::services().messageBoxes->Show(
        this, QStringLiteral("The Regulatory Domain is incorrect."), windowTitle(),
        platform::MsgIcon::Question, platform::MsgButtons::Ok);
  }
  return highest;
}

void TFormWlanProp::BuildChannelList(int mode) {
  const int highest = HighestChannel(mode);
  // On an unknown domain the old items stay, because HighestChannel has already shown the message.
  // Otherwise item i holds channel i + 1, so a highest of 13 gives items 1 to 13.
  if (highest == 0) return;
  ComboBoxChannel->clear();
  for (int channel = 1; channel <= highest; ++channel)
    ComboBoxChannel->addItem(QString::number(channel));
}

void TFormWlanProp::SelectChannel(int mode, std::uint8_t channel) {
  const int highest = HighestChannel(mode);
  if (highest == 0) return;
  // Channels start at 1 and items at 0, so channel 6 selects item 5. A channel of 0, or one above
  // the highest, falls back to the first item and warns the user.
  if (channel >= 1 && channel <= highest) {
    ComboBoxChannel->setCurrentIndex(channel - 1);
    return;
  }
  ComboBoxChannel->setCurrentIndex(0);
  platform::services().messageBoxes->Show(
      this, QStringLiteral("The channel does not agree with your Regulatory Domain."),
      windowTitle(), platform::MsgIcon::Question, platform::MsgButtons::Ok);
}

// This inverts the mapping in SelectChannel: item 5 gives channel 6. With no item selected the
// index is -1, and the result is 0.
std::uint8_t TFormWlanProp::GetChannel() const {
  return static_cast<std::uint8_t>(ComboBoxChannel->currentIndex() + 1);
}

void TFormWlanProp::UpdateChannelBox() {
  // An access point always shows the explicit channel list.
  if (MainApConfigMode())
    ShowAutoChannel(false);
  else
    // In an infrastructure network the access point decides the channel.
    ShowAutoChannel(!RadioButtonAdHoc->isChecked());
}

// The two channel controls share one place on the Basic page, and exactly one of them is visible.
void TFormWlanProp::ShowAutoChannel(bool show) {
  cbChannelAuto->setVisible(show);
  ComboBoxChannel->setVisible(!show);
}

void TFormWlanProp::FillEncryptionList() {
  ComboBoxEncryption->clear();
  // Authentication index 0 offers Disabled and WEP, index 1 only WEP, and index 2 only TKIP. The
  // OK check and ComboBoxEncryptionChange compare against these texts, so renaming one here must
  // be matched there.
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

// Infrastructure shows the automatic channel box and ad hoc shows the explicit list, as
// UpdateChannelBox does for a station.
void TFormWlanProp::RadioButtonInfraClick() { ShowAutoChannel(true); }

void TFormWlanProp::RadioButtonAdHocClick() { ShowAutoChannel(false); }

void TFormWlanProp::ComboBoxAuthenChange() {
  FillEncryptionList();
  // Refilling the list drops the previous choice. The first item is selected and the dependent
  // controls are updated before the focus returns, and the focus moves only while the window is
  // shown.
  ComboBoxEncryption->setCurrentIndex(ComboBoxEncryption->count() > 0 ? 0 : -1);
  ComboBoxEncryptionChange();
  if (isVisible()) FocusControl(ComboBoxAuthen);
}

void TFormWlanProp::ComboBoxEncryptionChange() {
  // With no item selected the text is empty. It counts as neither WEP nor TKIP and disables both
  // the passphrase and every key control.
  const QString item =
      ComboBoxEncryption->currentIndex() >= 0 ? ComboBoxEncryption->currentText() : QString();
  const bool wep = item == QLatin1String("WEP");
  const bool tkip = item == QLatin1String("TKIP");
  Label7->setEnabled(tkip);
  EditWpaKey->setEnabled(tkip);
  SetSysColor(EditWpaKey, tkip ? TSysColor::clWindow : TSysColor::clMenu);
  // Changing it runs its click handler.
  CheckBoxWEP->setChecked(wep);
  for (QWidget* control : std::initializer_list<QWidget*>{
           GroupBoxWep, Label52, Label53, cbKFormat, cbKLeng, RadioButton1, RadioButton2, Label22,
           Label23, Label24, Label25, Memo1, Memo2, Memo3, Memo4, Label27, edtMagic, Label26,
           cbDKey})
    control->setEnabled(wep);
  // Only the edit fields and lists change colour; the labels and the group box are only enabled or
  // disabled.
  for (QWidget* control :
       std::initializer_list<QWidget*>{cbDKey, Memo1, Memo2, Memo4, Memo3, edtMagic})
    SetSysColor(control, wep ? TSysColor::clWindow : TSysColor::clMenu);
  // Switch off again the side of the key entry that is not in use.
  if (wep) {
    RadioButton1Click();
    if (isVisible()) FocusControl(ComboBoxEncryption);
  }
}

// The link stays underlined in both states; only the bold weight marks the pointer hovering over
// it.
void TFormWlanProp::SetLinkBold(bool bold) {
  QFont font = LabWEPLink->font();
  font.setBold(bold);
  font.setUnderline(true);
  LabWEPLink->setFont(font);
}

void TFormWlanProp::LabWEPLinkClick() {
  // This resets the hover bold before showing the Encryption page.
  SetLinkBold(false);
  PageControl1->setCurrentWidget(TabSheet2);
}

void TFormWlanProp::LabWEPLinkMouseMove() { SetLinkBold(true); }

// Moving over the surrounding group box is what clears the bold set by LabWEPLinkMouseMove.
void TFormWlanProp::GroupBox6MouseMove() { SetLinkBold(false); }

const TFormWlanProp::TFormShortcut* TFormWlanProp::FindShortcut(int key,
                                                                Qt::KeyboardModifiers shift) const {
  // The Alt shortcuts of each page; one table, so that a key the window previews is always one
  // it acts on.
  using F = TFormWlanProp;
  // Each row pairs a page member, an Alt key and an action. N and A appear on both the Basic and
  // Encryption pages, and the current page decides which row runs.
  static const TFormShortcut shortcuts[] = {
      {&F::TabSheet2, Qt::Key_P, [](F& f) { SelectAllAndFocus(f.edtMagic); }},
      {&F::TabSheet2, Qt::Key_1, [](F& f) { SelectAllAndFocus(f.KeyField(1)); }},
      {&F::TabSheet2, Qt::Key_2, [](F& f) { SelectAllAndFocus(f.KeyField(2)); }},
      {&F::TabSheet2, Qt::Key_3, [](F& f) { SelectAllAndFocus(f.KeyField(3)); }},
      {&F::TabSheet2, Qt::Key_4, [](F& f) { SelectAllAndFocus(f.KeyField(4)); }},
      {&F::TabSheet2, Qt::Key_D, [](F& f) { FocusControl(f.cbDKey, Qt::ShortcutFocusReason); }},
      {&F::TabSheet2, Qt::Key_F, [](F& f) { FocusControl(f.cbKFormat, Qt::ShortcutFocusReason); }},
      {&F::TabSheet2, Qt::Key_L, [](F& f) { FocusControl(f.cbKLeng, Qt::ShortcutFocusReason); }},
      {&F::TabSheet2, Qt::Key_A,
       [](F& f) { FocusControl(f.ComboBoxAuthen, Qt::ShortcutFocusReason); }},
      {&F::TabSheet2, Qt::Key_E,
       [](F& f) { FocusControl(f.ComboBoxEncryption, Qt::ShortcutFocusReason); }},
      {&F::TabSheet2, Qt::Key_N, [](F& f) { SelectAllAndFocus(f.EditWpaKey); }},
      {&F::TabSheet1, Qt::Key_N, [](F& f) { FocusControl(f.EditSsid, Qt::ShortcutFocusReason); }},
      // Only the shown one of the two channel lists takes the focus.
      {&F::TabSheet1, Qt::Key_A,
       [](F& f) {
         FocusControl(f.ComboBoxChannel, Qt::ShortcutFocusReason);
         FocusControl(f.cbChannelAuto, Qt::ShortcutFocusReason);
       }},
      {&F::TabSheet1, Qt::Key_W, [](F& f) { f.LabWEPLinkClick(); }},
      {&F::TabSheetAdvanced, Qt::Key_I, [](F& f) { SelectAllAndFocus(f.MemoIp_1); }},
      {&F::TabSheetAdvanced, Qt::Key_U, [](F& f) { SelectAllAndFocus(f.MemoMask_1); }},
      {&F::TabSheetAdvanced, Qt::Key_G, [](F& f) { SelectAllAndFocus(f.MemoGateway_1); }},
  };
  // Without Alt no key is a shortcut, so plain typing in the fields is never taken.
  if (!(shift & Qt::AltModifier)) return nullptr;
  // The digits of the number pad are no key shortcuts.
  if (key >= Qt::Key_1 && key <= Qt::Key_4 && (shift & Qt::KeypadModifier)) return nullptr;
  // The page is reached through a member pointer on this window, so the static table serves every
  // instance. The first row matching page and key wins.
  const QWidget* page = PageControl1->currentWidget();
  for (const TFormShortcut& shortcut : shortcuts)
    if (this->*shortcut.Page == page && shortcut.Key == key) return &shortcut;
  return nullptr;
}

bool TFormWlanProp::IsFormShortcut(const QKeyEvent& event) const {
  // This only answers, without acting, so an event can be claimed before a field gets it.
  // FormKeyDown repeats the lookup and runs the action.
  return FindShortcut(event.key(), event.modifiers()) != nullptr;
}

bool TFormWlanProp::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
  const TFormShortcut* shortcut = FindShortcut(key, shift);
  // Returning false lets the key go on to the focused control.
  if (shortcut == nullptr) return false;
  shortcut->Run(*this);
  return true;
}
