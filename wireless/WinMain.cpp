#include "wireless/WinMain.h"

#include <QApplication>
#include <exception>

#include "platform/MessageBoxes.h"
#include "platform/RaiseWindow.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/SingleInstance.h"
#include "wireless/WirelessForms.h"
#include "wireless/main/Main.h"
#include "wireless/main/aboutdlg.h"

namespace {

const QString kApplicationTitle = QStringLiteral("Wavelorn");

}  // namespace

int WinMain() {
  platform::Services& services = platform::services();
  if (services.singleInstance->RaiseRunningCopy(kApplicationTitle)) return 0;

  // The application title. Not as Qt's display name: on X11 that is appended to the caption of
  // every window ("Information — Wavelorn"), and captions must stay as designed.
  QApplication::setApplicationName(kApplicationTitle);
  QApplication::setWindowIcon(ProgramIcon());
  // Only the main window's closing ends the program: between two steps of a flow every window
  // may be hidden for a moment.
  QApplication::setQuitOnLastWindowClosed(false);

  // A damaged settings store is read as far as it is sound; the user hears of it once.
  if (!services.registry->LoadWarning().isEmpty()) {
    services.messageBoxes->ShowMessage(services.registry->LoadWarning());
  }

  try {
    WirelessForms forms;
    services.singleInstance->Register(kApplicationTitle, [] { platform::RaiseWindow(FormMain); });
    FormMain->show();
    QApplication::exec();
    // Leaving the scope closes the socket, ends the reply thread and frees the windows.
  } catch (const std::exception& error) {
    services.messageBoxes->Show(nullptr, QString::fromLocal8Bit(error.what()), kApplicationTitle,
                                platform::MsgIcon::Error, platform::MsgButtons::Ok);
  }
  return 0;
}
