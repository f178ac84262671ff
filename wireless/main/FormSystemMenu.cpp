#include "wireless/main/FormSystemMenu.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>
#include <QWindow>
#include <utility>

#include "platform/OwnedWindow.h"
#include "wireless/main/aboutdlg.h"

FormSystemMenu::FormSystemMenu(QWidget& form, TWndProc wndProc)
    : QObject(&form), form_(form), menu_(new QMenu(&form)) {
  menu_->setObjectName(QStringLiteral("SystemMenu"));
  menu_->addAction(QStringLiteral("&Move"))->setData(scMove);
  QAction* const minimize = menu_->addAction(QStringLiteral("Mi&nimize"));
  minimize->setData(scMinimize);
  // Offered as the border offers it: a form without a minimize box cannot be minimized.
  connect(menu_, &QMenu::aboutToShow, this, [this, minimize] {
    minimize->setEnabled(form_.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  });
  menu_->addSeparator();
  menu_->addAction(QStringLiteral("&Close"))->setData(scClose);
  connect(menu_, &QMenu::triggered, this,
          [wndProc = std::move(wndProc)](QAction* action) { wndProc(action->data().toUInt()); });
  // Alt+Space is seen before whichever control of the form has the focus.
  qApp->installEventFilter(this);
}

void FormSystemMenu::AppendAboutItem() {
  for (const QAction* action : menu_->actions()) {
    if (action->data().toUInt() == scAbout) return;
  }
  menu_->addSeparator();
  menu_->addAction(QStringLiteral("&About Wavelorn ..."))->setData(scAbout);
}

void FormSystemMenu::RunCommand(QWidget& form, std::uint32_t command) {
  switch (command & 0xFFFFu) {
    case scAbout:
      platform::ExecOwnedBy(*dialog1, &form);
      return;
    case scMove:
      if (form.windowHandle() != nullptr) form.windowHandle()->startSystemMove();
      return;
    case scMinimize:
      form.showMinimized();
      return;
    case scClose:
      form.close();
      return;
    default:
      return;
  }
}

bool FormSystemMenu::IsBackground(const QWidget* widget) const {
  for (; widget != nullptr && widget != &form_; widget = widget->parentWidget()) {
    if (widget->focusPolicy() != Qt::NoFocus) return false;
  }
  return true;
}

bool FormSystemMenu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ContextMenu && watched == &form_) {
    // A right click reaches the form when the control under it has no menu of its own.
    auto* const menuEvent = static_cast<QContextMenuEvent*>(event);
    if (menuEvent->reason() == QContextMenuEvent::Mouse &&
        !IsBackground(form_.childAt(menuEvent->pos()))) {
      menuEvent->ignore();
      return true;
    }
    menu_->popup(menuEvent->globalPos());
    menuEvent->accept();
    return true;
  }
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* const widget = static_cast<QWidget*>(watched);
  // Only keys for this form and its own controls; dialogs it owns are windows of their own.
  if (widget != &form_ && !form_.isAncestorOf(widget)) return false;
  const auto* const keyEvent = static_cast<QKeyEvent*>(event);
  if (keyEvent->key() != Qt::Key_Space || keyEvent->modifiers() != Qt::AltModifier) return false;
  menu_->popup(form_.mapToGlobal(QPoint(0, 0)));
  return true;
}
