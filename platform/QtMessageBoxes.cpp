#include "platform/QtMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QShowEvent>

#include "platform/CentreWindow.h"
#include "platform/OwnedWindow.h"

namespace platform {

namespace {

QMessageBox::Icon ToQt(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Warning:
      return QMessageBox::Warning;
    case MsgIcon::Error:
      return QMessageBox::Critical;
    case MsgIcon::Question:
      return QMessageBox::Question;
    case MsgIcon::Information:
      return QMessageBox::Information;
    case MsgIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::Ok:
      break;
  }
  return QMessageBox::Ok;
}

// Every box stands in the middle of its owner, or of the screen while the owner is not on it
// (the main window waits off-screen between searches), with plain buttons.
class Box final : public QMessageBox {
public:
  Box(Icon icon, const QString& caption, const QString& text, StandardButtons buttons,
      QWidget* owner)
      : QMessageBox(icon, caption, text, buttons, owner), owner_(owner) {
    // Only the boxes' buttons would carry the style's stock icons; no other button does.
    for (QAbstractButton* button : this->buttons()) button->setIcon(QIcon());
  }

protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (event->spontaneous()) return;
    // The box's own show event has sized it and put it on its owner's screen.
    CentreOnOwner(*this, owner_);
    ShowCaptionAsIs(*this);
  }

private:
  QWidget* owner_;
};

}  // namespace

MsgResult QtMessageBoxes::Show(QWidget* owner, const QString& text, const QString& caption,
                               MsgIcon icon, MsgButtons buttons) {
  Box box(ToQt(icon), caption, text, ToQt(buttons), owner);
  switch (ExecOwnedBy(box, owner)) {
    case QMessageBox::Ok:
      return MsgResult::Ok;
    case QMessageBox::Cancel:
      return MsgResult::Cancel;
    case QMessageBox::Yes:
      return MsgResult::Yes;
    case QMessageBox::No:
      return MsgResult::No;
    default:
      break;
  }
  // Closed without a button: the answer that changes nothing.
  return buttons == MsgButtons::Ok      ? MsgResult::Ok
         : buttons == MsgButtons::YesNo ? MsgResult::No
                                        : MsgResult::Cancel;
}

void QtMessageBoxes::ShowMessage(const QString& text) {
  // The application title is the application's name (its display name would be appended to
  // every caption on X11). The box belongs to the window the user was working in.
  QWidget* const owner = QApplication::activeWindow();
  Box box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, owner);
  ExecOwnedBy(box, owner);
}

}  // namespace platform
