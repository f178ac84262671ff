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

#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "wireless/config/WlanProp.h"
#include "wireless/main/Main.h"
#include "wireless/main/MessageTable.h"
#include "wireless/main/OctetEdit.h"

namespace {

// The main window's regulatory domain; none without a main window.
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
