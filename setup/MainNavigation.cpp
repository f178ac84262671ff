// The highlight that mouse and keyboard share, and the keys of the menu.

#include <QComboBox>
#include <QLabel>

#include "formkit/FormControls.h"
#include "setup/Main.h"

namespace setup {

namespace {

// The lit state lives in the controls: a lit item's caption is yellow.
const QColor ClYellow(255, 255, 0);
// The colour of an unlit caption.
const QColor ClWhite(255, 255, 255);

// LitItem reads the highlight back from this colour, so each item's caption must be set to exactly
// ClYellow or ClWhite.
bool IsYellow(const QLabel* label) {
  return label->palette().color(QPalette::WindowText) == ClYellow;
}

}  // namespace

// Rebuilt on each call from the current widget pointers. index must be from 0 to kItemCount - 1,
// and its order is the order the arrow keys walk.
TFormMain::Item TFormMain::Items(int index) const {
  const Item items[kItemCount] = {
      {LabInst, LabHint1_1, LabHint1_1_1, &TFormMain::LabInstMouseMove, &TFormMain::LabInstClick},
      {LabUninst, LabHint1_2, LabHint1_2_1, &TFormMain::LabUninstMouseMove,
       &TFormMain::LabUninstClick},
      {LabWizard, LabHint1_7, nullptr, &TFormMain::LabWizardMouseMove, &TFormMain::LabWizardClick},
      {LabRead, LabHint1_4, nullptr, &TFormMain::LabReadMouseMove, &TFormMain::LabReadClick},
      {LabExp, LabHint1_5, nullptr, &TFormMain::LabExpMouseMove, &TFormMain::LabExpClick},
  };
  return items[index];
}

void TFormMain::HideHints() {
  for (QLabel* hint :
       {LabHint1_1, LabHint1_1_1, LabHint1_2, LabHint1_2_1, LabHint1_7, LabHint1_4, LabHint1_5})
    hint->hide();
}

// Lights one item and puts every other one out, turns the exit picture off and shows only that
// item's hint and side note.
void TFormMain::LightItem(int index) {
  for (int i = 0; i < kItemCount; ++i)
    formcontrols::SetTextColour(Items(i).label, i == index ? ClYellow : ClWhite);
  ImgExitOn->hide();
  ImgExitOff->show();
  HideHints();
  const Item lit = Items(index);
  lit.hint->show();
  if (lit.sideNote != nullptr) lit.sideNote->show();
}

void TFormMain::LabInstMouseMove() { LightItem(0); }
void TFormMain::LabUninstMouseMove() { LightItem(1); }
void TFormMain::LabWizardMouseMove() { LightItem(2); }
void TFormMain::LabReadMouseMove() { LightItem(3); }
void TFormMain::LabExpMouseMove() { LightItem(4); }

// With every item white, LitItem gives -1 and ExitLit gives true, which is how the keys recognise
// that the exit is lit.
void TFormMain::ImgExitOffMouseMove() {
  ImgExitOn->show();
  ImgExitOff->hide();
  HideHints();
  for (int i = 0; i < kItemCount; ++i) formcontrols::SetTextColour(Items(i).label, ClWhite);
}

// Leaves nothing lit: LitItem gives -1 and ExitLit gives false.
void TFormMain::FormMouseMove() {
  for (int i = 0; i < kItemCount; ++i) formcontrols::SetTextColour(Items(i).label, ClWhite);
  ImgExitOn->hide();
  ImgExitOff->show();
  HideHints();
}

// Entering the combo clears the highlight, so the next arrow key starts again from nothing lit.
void TFormMain::cbLangEnter() {
  LangComboFocused = true;
  FormMouseMove();
}

void TFormMain::cbLangExit() { LangComboFocused = false; }

int TFormMain::LitItem() const {
  for (int i = 0; i < kItemCount; ++i)
    if (IsYellow(Items(i).label)) return i;
  return -1;
}

// The exit counts as lit while its "on" picture is visible.
bool TFormMain::ExitLit() const { return !ImgExitOn->isHidden(); }

// kItemCount stands for the exit; any other index runs that item's mouse-move handler through its
// member pointer.
void TFormMain::LightElement(int index) {
  if (index == kItemCount) {
    ImgExitOffMouseMove();
  } else {
    (this->*Items(index).light)();
  }
}

// Tab and Backtab both move forward. While the language combo has focus, the arrow keys move the
// highlight only once the selection reaches the combo's end in that direction.
void TFormMain::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
  const bool forward =
      key == Qt::Key_Down || key == Qt::Key_Right || key == Qt::Key_Tab || key == Qt::Key_Backtab;
  const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
  if (key == Qt::Key_Escape) {
    close();
  } else if (shift.testFlag(Qt::AltModifier)) {
    if (!cbLang->isHidden() && key == Qt::Key_L) cbLang->setFocus(Qt::ShortcutFocusReason);
  } else if (forward) {
    if (!LangComboFocused || cbLang->currentIndex() == cbLang->count() - 1) {
      ComboBox1->setFocus(Qt::OtherFocusReason);
      const int lit = LitItem();
      // Forward: nothing lit gives 0, item 4 gives 5, which is the exit, and a lit exit gives -1 +
      // 1 = 0, so the walk wraps around.
      LightElement(lit < 0 ? 0 : lit + 1);
    }
  } else if (back) {
    if (!LangComboFocused || cbLang->currentIndex() == 0) {
      ComboBox1->setFocus(Qt::OtherFocusReason);
      const int lit = LitItem();
      // Back: item i > 0 gives i - 1; item 0 gives the exit; nothing lit with the exit off also
      // gives the exit; a lit exit gives item kItemCount - 1.
      LightElement(lit > 0 ? lit - 1 : lit == 0 || !ExitLit() ? kItemCount : kItemCount - 1);
    }
  }

  // Checked apart from the key chain above, so Alt+Return also runs the lit item, or the exit if
  // the exit is lit.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    const int lit = LitItem();
    if (lit >= 0) {
      (this->*Items(lit).run)();
    } else if (ExitLit()) {
      ImgExitOnClick();
    }
  }
}

}  // namespace setup
