#pragma once

#include <string>

#include "platform/WindowFinder.h"

namespace platform {

// Other programs' top-level windows on an X11 display, through the window manager's EWMH lists
// where it keeps them. With no X11 display nothing is ever found.
//
// The class the old design asks for ("TApplication") is the class of every program written
// with its class library; no program here carries it, so it matches any window. Any other
// class must equal the class or the instance part of the window's WM_CLASS. Titles match exactly.
class X11WindowFinder final : public WindowFinder {
public:
  // displayName empty: no X11 display, nothing is found.
  explicit X11WindowFinder(std::string displayName);

  // The X11 display of this desktop session: $DISPLAY when Qt runs (or will run) on xcb.
  static std::string DesktopDisplay();

  WindowHandle Find(const QString& className, const QString& title) override;
  void Close(WindowHandle window) override;
  void RestoreAndRaise(WindowHandle window) override;

private:
  std::string displayName_;
};

}  // namespace platform
