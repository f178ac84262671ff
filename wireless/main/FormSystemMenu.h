#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

class QMenu;
class QWidget;

// The system-menu commands the forms handle themselves; the numbers are those of the old system
// menu, so that an appended item's own id (the About item's 2) can never collide with them.
enum TSysCommand : std::uint32_t {
  scMove = 0xF010,
  scMinimize = 0xF020,
  scClose = 0xF060,
  scAbout = 2,
};

// The desktop gives programs no system menu of their own, so each form carries one: Alt+Space
// anywhere in the form and a right click on its background (not on a control the user works
// with) pop up Move, Minimize and Close, and each chosen item's command goes to the form's window
// procedure.
class FormSystemMenu : public QObject {
  Q_OBJECT
public:
  using TWndProc = std::function<void(std::uint32_t command)>;

  FormSystemMenu(QWidget& form, TWndProc wndProc);

  QMenu* Menu() const { return menu_; }

  // A separator and "&About Wavelorn ..." with command 2. A form brought back by a path that
  // forgot to say so must not grow a second item, so the item is added once.
  void AppendAboutItem();

  // What the window procedures of the program's forms do with a command, chosen by its low 16
  // bits: the About box opens modally, Move, Minimize and Close act on the form.
  static void RunCommand(QWidget& form, std::uint32_t command);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool IsBackground(const QWidget* widget) const;

  QWidget& form_;
  QMenu* menu_;
};
