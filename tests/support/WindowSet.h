#pragma once

// The program's whole set of windows, made as the program makes them on the services installed,
// with its main window, of a kind a test may derive from TFormMain, at hand.

#include <memory>

#include "wireless/WirelessForms.h"
#include "wireless/main/Main.h"

namespace testsupport {

template <typename TMain = TFormMain>
class WindowSet {
public:
  WindowSet() : forms_([] { return std::make_unique<TMain>(); }) {}

  TMain& Main() const { return static_cast<TMain&>(*FormMain); }

private:
  WirelessForms forms_;
};

}  // namespace testsupport
