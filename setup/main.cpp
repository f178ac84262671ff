// The setup program: the start menu of the device's CD.

#include <QApplication>

#include "platform/DesignFonts.h"
#include "platform/DisplayCheck.h"
#include "platform/LocalSocketSingleInstance.h"
#include "platform/QtMessageBoxes.h"
#include "platform/RegFileRegistry.h"
#include "platform/Services.h"
#include "platform/XdgShell.h"
#include "setup/WinMain.h"

int main(int argc, char* argv[]) {
  // Without its display the toolkit would abort with advice about reinstalling.
  if (!platform::DisplayOpens("setup", argc, argv)) return 1;
  setup::UseScreenPixels();
  QApplication application(argc, argv);
  platform::MapDesignFonts();

  // The Linux set of services the menu uses, alive for the whole run.
  platform::RegFileRegistry registry;
  platform::LocalSocketSingleInstance singleInstance;
  platform::XdgShell shell;
  platform::QtMessageBoxes messageBoxes;
  const platform::ScopedServices installed({.registry = &registry,
                                            .singleInstance = &singleInstance,
                                            .shell = &shell,
                                            .messageBoxes = &messageBoxes});

  return setup::WinMain();
}
