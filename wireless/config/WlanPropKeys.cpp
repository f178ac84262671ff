// The Encryption page's WEP keys: their entry, their format and length, and their generation
// from a passphrase.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <array>
#include <span>

#include "formkit/FormControls.h"
#include "formkit/OctetEdit.h"
#include "platform/AnsiCodePage.h"
#include "wireless/config/WepKeyGen.h"
#include "wireless/config/WlanProp.h"
#include "wireless/main/MessageTable.h"

using formcontrols::FocusControl;

namespace {

bool IsMaskedKey(const QString& text) {
  // A row of stars as long as a hex key is treated as a mask, not a key. KeyChange derives no
  // format or size from it, and Memo1KeyDown empties it.
  return (text.size() == 10 || text.size() == 26) && text.count(QLatin1Char('*')) == text.size();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// WEP keys and the passphrase

QLineEdit* TFormWlanProp::KeyField(int k) const {
  // Keys are numbered 1 to 4. Any other number, 0 included, gives the fourth field.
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
  // The passphrase is cleared together with the four keys.
  for (QLineEdit* edit : {edtMagic, Memo1, Memo2, Memo3, Memo4}) edit->setText(QString());
}

void TFormWlanProp::EmptyKeysOnce() {
  // The clearing runs at most once while KeysCleared stays false. Typing in a key or in the
  // passphrase also sets the flag, so keys the user has started entering are not wiped by a later
  // WEP change.
  if (KeysCleared) return;
  EmptyKeys();
  KeysCleared = true;
}

void TFormWlanProp::CheckBoxWEPClick() { EmptyKeysOnce(); }

void TFormWlanProp::cbDKeyDropDown() { EmptyKeysOnce(); }

void TFormWlanProp::cbDKeyClick() {}

void TFormWlanProp::cbKLengDropDown() {}

void TFormWlanProp::KeyCheck(int sizeIndex) {
  // Any format index other than 1 (ASCII) counts as hex. Size index 1 means 128 bits, so the
  // lengths are 10 or 26 hex digits, or 5 or 13 characters.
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
    // Only the first key needing attention is marked. That is one with a non-hex character, or, in
    // manual entry, one longer than expected while no other key's change is running.
    if (p == -1 && !(manual && field->text().size() > length && !otherRunning)) continue;
    if (field->isEnabled()) {
      // With a length of 10 and p of 3, the selection starts at 3. With no bad character but 12
      // typed, it starts at 10 and covers the last 2. A disabled field is skipped, but the loop
      // still stops there.
      const int start = p != -1 && p <= length ? p : length;
      FocusControl(field);
      field->setSelection(start, static_cast<int>(field->text().size()) - start);
    }
    return;
  }
}

QStringList TFormWlanProp::KeyLengthItems(int format) {
  // Format 1 is ASCII, and any other index gets the hex texts. Item 0 is 64-bit and item 1 is
  // 128-bit, as cbKLeng's indices are read everywhere.
  if (format == 1)
    return {QStringLiteral("64 bits (5 characters)"), QStringLiteral("128 bits (13 characters)")};
  return {QStringLiteral("64 bits (10 digits)"), QStringLiteral("128 bits (26 digits)")};
}

void TFormWlanProp::cbKFormatChange() {
  EmptyKeysOnce();
  const bool keyRunning =
      KeyChangeRunning[0] || KeyChangeRunning[1] || KeyChangeRunning[2] || KeyChangeRunning[3];
  // While a key's change handler or the key generation drives this, the focus is left where it is.
  if (!keyRunning && !GeneratingKeys && PageControl1->currentWidget() == TabSheet2) {
    if (RadioButton2->isChecked() && Memo1->isEnabled())
      FocusControl(Memo1);
    else if (RadioButton1->isChecked() && edtMagic->isEnabled())
      FocusControl(edtMagic);
  }
  // Renaming the items must not change the choice.
  const int size = cbKLeng->currentIndex();
  const QStringList items = KeyLengthItems(cbKFormat->currentIndex());
  for (int i = 0; i < static_cast<int>(items.size()); ++i) cbKLeng->setItemText(i, items[i]);
  // The saved size is checked against the new format's lengths before it is put back.
  KeyCheck(size);
  cbKLeng->setCurrentIndex(size);
}

void TFormWlanProp::cbKLengChange() {
  // EmptyKeysOnce may do nothing; while keys come from the passphrase, a new size clears them all
  // the same.
  EmptyKeysOnce();
  // A new size asks for the passphrase again.
  if (RadioButton1->isChecked() && !GeneratingKeys) EmptyKeys();
  KeyCheck(cbKLeng->currentIndex());
}

void TFormWlanProp::RadioButton1Click() {
  // Generation from the passphrase and manual entry switch each other's fields.
  const bool generate = RadioButton1->isChecked();
  const TSysColor passphraseColor = generate ? TSysColor::clWindow : TSysColor::clMenu;
  const TSysColor keyColor = generate ? TSysColor::clMenu : TSysColor::clWindow;
  edtMagic->setEnabled(generate);
  SetSysColor(edtMagic, passphraseColor);
  Label27->setEnabled(generate);
  for (QLabel* label : {Label22, Label23, Label24, Label25}) label->setEnabled(!generate);
  for (QLineEdit* field : {Memo1, Memo2, Memo3, Memo4}) {
    field->setEnabled(!generate);
    SetSysColor(field, keyColor);
  }
  if (generate) {
    // Generation always produces hex keys, so the format is forced to hex. The keys are then made
    // again from the current passphrase, and 0 is passed as a key that is not Tab.
    cbKFormat->setCurrentIndex(0);
    cbKFormatChange();
    edtMagicKeyUp(0);
  } else {
    // Manual entry enables the default-key list and gives it the window colour.
    cbDKey->setEnabled(true);
    SetSysColor(cbDKey, TSysColor::clWindow);
  }
}

bool TFormWlanProp::edtMagicKeyDown(int key) {
  // Return or Enter moves to the next control and is consumed. Any other key marks the keys as the
  // user's, so a later WEP change does not clear them.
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
  // The flag stays set while the key fields are filled, so cbKFormatChange and cbKLengChange
  // neither move the focus nor empty the keys if they run meanwhile.
  GeneratingKeys = true;
  const QByteArray bytes = platform::AnsiCodePage::FromUnicode(edtMagic->text());
  const std::span<const std::uint8_t> passphrase(
      reinterpret_cast<const std::uint8_t*>(bytes.constData()),
      static_cast<std::size_t>(bytes.size()));
  // Nothing is generated unless WEP is checked. 64-bit generation yields four different keys;
  // 128-bit generation yields one key, put into all four fields.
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
  // An empty key never becomes the default key; a typed one replaces an empty default.
  const int current = cbDKey->currentIndex();
  // If key 1 is the default and Memo1 is empty, typing into Memo3 makes key 3 the default.
  if (!text.isEmpty() && current >= 0 && current <= 3 && current != n - 1 &&
      KeyField(current + 1)->text().isEmpty())
    cbDKey->setCurrentIndex(n - 1);
  // KeyCheck skips the length check of every other key while this is set, and cbKFormatChange
  // leaves the focus alone.
  KeyChangeRunning[n - 1] = true;
  // A key of a telling length sets format and size by itself; a typed mask is no key.
  if (!IsMaskedKey(text)) {
    int format = -1;
    int size = -1;
    const bool allHex = FindNonHexChar(KeyChars(text)) == -1;
    // 5 or 13 characters mean ASCII whatever the content. 10 or 26 mean hex only when every
    // character is a hex digit, and any other length changes nothing.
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
      // Both indices are set before the handlers run, so the key check inside them sees the new
      // format and size together.
      cbKFormatChange();
      cbKLengChange();
    }
  }
  KeyChangeRunning[n - 1] = false;
}

void TFormWlanProp::Memo1Change() { KeyChange(1); }
void TFormWlanProp::Memo2Change() { KeyChange(2); }
void TFormWlanProp::Memo3Change() { KeyChange(3); }
void TFormWlanProp::Memo4Change() { KeyChange(4); }

void TFormWlanProp::Memo1KeyDown() {
  // A key pressed in the first key field empties every masked key, so typing never mixes with
  // stars.
  for (int k = 1; k <= 4; ++k)
    if (IsMaskedKey(KeyField(k)->text())) KeyField(k)->setText(QString());
  KeysCleared = true;
}

void TFormWlanProp::Memo1KeyPress(QChar& Key) {
  // Return (character 13) is swallowed. Space and Tab (character 9) move to the next control
  // instead of being entered, so a key never holds a space.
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
