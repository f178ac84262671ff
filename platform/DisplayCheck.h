#pragma once

#include <string>

namespace platform {

// The toolkit's start aborts, with advice that does not apply, when X11 is the only platform it
// would try and the X display cannot be opened. Asked before the application object is made:
// empty when the start can go on, else what went wrong, naming the display.
std::string UnopenableDisplay(int argc, char** argv);

// Prints "<program>: <what went wrong>" as one line on the standard error when the display
// cannot be opened; false then.
bool DisplayOpens(const char* program, int argc, char** argv);

}  // namespace platform
