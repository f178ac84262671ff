#include "formkit/OctetEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>

#include "platform/MessageBoxes.h"
#include "platform/Services.h"

void SetSysColor(QWidget* control, TSysColor color) {
  const QPalette app = QApplication::palette(control);
  // The menu colour of the classic desktop is the face colour of windows and buttons.
  const QColor value = color == TSysColor::clWindow ? app.color(QPalette::Active, QPalette::Base)
                                                    : app.color(QPalette::Active, QPalette::Window);
  const bool field =
      qobject_cast<QLineEdit*>(control) != nullptr || qobject_cast<QComboBox*>(control) != nullptr;
  QPalette palette = control->palette();
  // Set in every colour group: a disabled field shows the chosen colour as well.
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    if (field) {
      palette.setColor(group, QPalette::Base, value);
      if (qobject_cast<QComboBox*>(control) != nullptr)
        palette.setColor(group, QPalette::Button, value);
    } else {
      palette.setColor(group, QPalette::Window, value);
    }
  }
  if (!field) control->setAutoFillBackground(true);
  control->setPalette(palette);
}

namespace {

// An optional sign and at least one digit, nothing else: QString::toInt would also take blanks
// around the number, which the conversion never did.
bool IsWholeDecimal(const QString& text) {
  const qsizetype first =
      text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')) ? 1 : 0;
  if (first == text.size()) return false;
  for (qsizetype i = first; i < text.size(); ++i) {
    if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) return false;
  }
  return true;
}

}  // namespace

bool OctetTextToInt(QWidget* box, const QString& text, int& value) {
  bool ok = false;
  if (IsWholeDecimal(text)) value = text.toInt(&ok, 10);
  if (ok) return true;
  platform::services().messageBoxes->Show(
      box->window(), QStringLiteral("'%1' is not a valid integer value").arg(text),
      platform::kSystemCaption, platform::MsgIcon::Error, platform::MsgButtons::Ok);
  return false;
}

OctetEdit::OctetEdit(QWidget* parent, const QString& name) : QLineEdit(parent) {
  setObjectName(name);
  setMaxLength(3);
  setAlignment(Qt::AlignCenter);
  setFrame(false);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

void OctetEdit::SetRange(int low, int high, const QString* message) {
  RangeLow = low;
  RangeHigh = high;
  Message = message;
}

void OctetEdit::SetMaskFill(const std::array<OctetEdit*, 4>& mask) {
  MaskBoxes = mask;
  HasMaskFill = true;
}

bool OctetEdit::CanTakeFocus() const {
  // Filled while the window is hidden or the group is switched off: the bound is written all
  // the same, only the focus has nowhere to go.
  return isVisible() && isEnabled();
}

void OctetEdit::Change() {
  const QString current = text();
  if (current.isEmpty()) return;
  int value = 0;
  if (!OctetTextToInt(this, current, value)) return;
  if (value >= RangeLow && value <= RangeHigh) return;
  platform::services().messageBoxes->Show(window(), Message != nullptr ? *Message : QString(),
                                          platform::kSystemCaption, platform::MsgIcon::Warning,
                                          platform::MsgButtons::Ok);
  setText(QString::number(value < RangeLow ? RangeLow : RangeHigh));
  if (CanTakeFocus()) setFocus(Qt::OtherFocusReason);
  selectAll();
}

void OctetEdit::Exit() {
  const QString current = text();
  for (const QChar c : current) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
      platform::services().messageBoxes->Show(
          window(), QStringLiteral("Invalid characters! Please enter only digit characters."),
          platform::kSystemCaption, platform::MsgIcon::Warning, platform::MsgButtons::Ok);
      if (CanTakeFocus()) setFocus(Qt::OtherFocusReason);
      selectAll();
      return;
    }
  }
}

bool OctetEdit::FillMask(const QString& text) {
  for (const OctetEdit* box : MaskBoxes)
    if (!box->text().isEmpty()) return true;
  int value = 0;
  if (!OctetTextToInt(this, text, value)) return false;
  const char* octets[4] = {nullptr, nullptr, nullptr, nullptr};
  if (value < 127) {
    octets[0] = "255", octets[1] = "0", octets[2] = "0", octets[3] = "0";
  } else if (value <= 191) {
    octets[0] = "255", octets[1] = "255", octets[2] = "0", octets[3] = "0";
  } else if (value <= 223) {
    octets[0] = "255", octets[1] = "255", octets[2] = "255", octets[3] = "0";
  } else {
    return true;  // no class mask to propose
  }
  for (int i = 0; i < 4; ++i) MaskBoxes[i]->setText(QLatin1String(octets[i]));
  return true;
}

void OctetEdit::MoveToNextBox() {
  // The next box is the next control in the window's tab order.
  NextBox->setFocus(Qt::TabFocusReason);
  NextBox->selectAll();
}

void OctetEdit::KeyPress(QChar& Key) {
  PressHandled = false;
  if (Key == QLatin1Char(' ') || Key == QLatin1Char('.')) {
    const bool holdsText = !text().isEmpty();
    Key = QChar();
    if (!holdsText || NextBox == nullptr) return;
    MoveToNextBox();
    if (HasMaskFill) FillMask(text());
    return;
  }
  if (Key >= QLatin1Char('0') && Key <= QLatin1Char('9')) {
    if (NextBox == nullptr) return;
    const qsizetype length = text().length();
    const qsizetype selected = selectedText().length();
    const bool complete = (length >= 3 && selected == 1) || (length >= 2 && selected == 0);
    if (!complete) return;
    if (HasMaskFill && !FillMask(text() + Key)) {
      Key = QChar();
      return;
    }
    // Leaving the box drops its selection; the digit still lands as if it had stayed.
    const int selStart = selectionStart();
    const int cursor = cursorPosition();
    MoveToNextBox();
    if (selected > 0)
      setSelection(selStart, static_cast<int>(selected));
    else
      setCursorPosition(cursor);
    insert(QString(Key));
    PressHandled = true;
    return;
  }
  if (Key == QChar(8)) return;  // Backspace
  Key = QChar();
}

void OctetEdit::keyPressEvent(QKeyEvent* event) {
  // Editing shortcuts and keys that type no character never reach the key filter.
  if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Copy) ||
      event->matches(QKeySequence::Cut) || event->matches(QKeySequence::SelectAll) ||
      event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  QChar key;
  if (event->key() == Qt::Key_Backspace) {
    key = QChar(8);
  } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    key = QChar(13);
  } else if (event->key() == Qt::Key_Escape ||
             (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ||
             event->text().isEmpty() || event->text().at(0).category() == QChar::Other_Control) {
    QLineEdit::keyPressEvent(event);
    return;
  } else {
    key = event->text().at(0);
  }
  KeyPress(key);
  if (PressHandled) {
    PressHandled = false;
    event->accept();
    return;
  }
  if (key.isNull()) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void OctetEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Only a move to another control of the window counts as leaving the box, not the window
  // losing activation to a message box or a popup.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
    return;
  Exit();
}
