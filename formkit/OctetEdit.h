#pragma once

#include <QLineEdit>
#include <array>

class QWidget;

// The two system colours that input fields switch between with their enabled state.
enum class TSysColor { clWindow, clMenu };

// Gives a control the system colour as its field background (edits, lists) or, for framed
// texts and panels, as its face colour.
void SetSysColor(QWidget* control, TSysColor color);

// Whole-number conversion of a box's text. On failure it shows the platform's conversion
// message for the text, owned by the box's window, and returns false: the caller's handler ends
// there, as it would under an unhandled conversion error.
bool OctetTextToInt(QWidget* box, const QString& text, int& value);

// One octet of an IP address, mask or gateway. Each box knows its range and message, the box
// that typing goes on to, and (first box of an address only) the four mask boxes it proposes a
// class mask for.
class OctetEdit : public QLineEdit {
  Q_OBJECT
public:
  OctetEdit(QWidget* parent, const QString& name);

  // message points at the translatable text, read each time it is shown.
  void SetRange(int low, int high, const QString* message);
  void SetNextBox(OctetEdit* next) { NextBox = next; }
  void SetMaskFill(const std::array<OctetEdit*, 4>& mask);

  OctetEdit* Next() const { return NextBox; }

  // The box's handlers: range check on every change, digits-only check when the box is left,
  // the key filter before a typed character lands (Key set to NUL swallows it).
  void Change();
  void Exit();
  void KeyPress(QChar& Key);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  bool FillMask(const QString& text);
  void MoveToNextBox();
  bool CanTakeFocus() const;

  int RangeLow = 0;
  int RangeHigh = 255;
  const QString* Message = nullptr;
  OctetEdit* NextBox = nullptr;
  std::array<OctetEdit*, 4> MaskBoxes{};
  bool HasMaskFill = false;
  bool PressHandled = false;  // the key filter already let the digit land itself
};
