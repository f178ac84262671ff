/*
 * Starts the menu unless a copy already runs; in that case the running copy is raised and 0 is
 * returned. Otherwise it registers a callback that raises this menu when a later copy starts,
 * shows the one TFormMain and runs the event loop until it ends. A std::exception thrown while the
 * menu is made or run becomes an error box instead of ending the program.
 */
#include "setup/WinMain.h"

#include <QApplication>
#include <QIcon>
#include <exception>
#include <memory>

#include "platform/MessageBoxes.h"
#include "platform/RaiseWindow.h"
#include "platform/Services.h"
#include "platform/SingleInstance.h"
#include "setup/Main.h"

namespace setup {

namespace {

const QString kApplicationTitle = QStringLiteral("Setvaro");

}  // namespace

void UseScreenPixels() { qputenv("QT_ENABLE_HIGHDPI_SCALING", "0"); }

int WinMain() {
  platform::Services& services = platform::services();
  if (services.singleInstance->RaiseRunningCopy(kApplicationTitle)) return 0;

  // The application title. Not as Qt's display name: on X11 that is appended to every
  // window's caption, and captions must stay as designed.
  QApplication::setApplicationName(kApplicationTitle);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/setup-icon.png")));
  try {
    const auto menu = std::make_unique<TFormMain>();
    // Set before Register, so the raise callback always finds this window.
    FormMain = menu.get();
    services.singleInstance->Register(kApplicationTitle, [] { platform::RaiseWindow(FormMain); });
    FormMain->show();
    QApplication::exec();
  } catch (const std::exception&) {
    services.messageBoxes->Show(
        nullptr,
        QStringLiteral("An error occurred while starting the application. Close all other "
                       "running programs, and try again. If that doesn't help, try rebooting "
                       "your PC."),
        platform::kSystemCaption, platform::MsgIcon::Error, platform::MsgButtons::Ok);
  }
  // Every path ends here or in the early return, both with 0.
  return 0;
}

}  // namespace setup
