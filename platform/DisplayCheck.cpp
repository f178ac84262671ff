#include "platform/DisplayCheck.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace platform {

namespace {

// The value after one of the toolkit's own options, or null.
const char* OptionValue(int argc, char** argv, std::string_view option) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (argv[i] == option) return argv[i + 1];
  }
  return nullptr;
}

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

// The platforms the toolkit will try, in its order, separated by ";": as its option or its
// variable names them, else a Wayland session's before X11.
std::string PlatformsTried(int argc, char** argv) {
  if (const char* given = OptionValue(argc, argv, "-platform")) return given;
  if (const char* variable = std::getenv("QT_QPA_PLATFORM"); Set(variable)) return variable;
  const char* session = std::getenv("XDG_SESSION_TYPE");
  if (Set(std::getenv("WAYLAND_DISPLAY")) ||
      (Set(session) && std::string_view(session) == "wayland"))
    return "wayland;xcb";
  return "xcb";
}

// Each platform may carry options after a ":".
bool OnlyX11(const std::string& platforms) {
  std::istringstream entries(platforms);
  std::string entry;
  bool any = false;
  while (std::getline(entries, entry, ';')) {
    if (entry.substr(0, entry.find(':')) != "xcb") return false;
    any = true;
  }
  return any;
}

}  // namespace

std::string UnopenableDisplay(int argc, char** argv) {
  if (!OnlyX11(PlatformsTried(argc, argv))) return {};
  const char* given = OptionValue(argc, argv, "-display");
  const char* name = given != nullptr ? given : std::getenv("DISPLAY");
  if (!Set(name)) return "cannot open an X display: DISPLAY is not set";
  Display* const display = XOpenDisplay(name);
  if (display == nullptr) return std::string("cannot open the X display \"") + name + "\"";
  XCloseDisplay(display);
  return {};
}

bool DisplayOpens(const char* program, int argc, char** argv) {
  const std::string problem = UnopenableDisplay(argc, argv);
  if (problem.empty()) return true;
  std::fprintf(stderr, "%s: %s\n", program, problem.c_str());
  return false;
}

}  // namespace platform
