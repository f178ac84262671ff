// The display check before the toolkit starts: only a start that would try X11 alone is checked,
// and what it says names the display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/DisplayCheck.h"

namespace {

struct DisplayCase {
  const char* name;
  const char* platformVariable;  // null: unset
  const char* display;
  const char* waylandDisplay;
  const char* sessionType;
  std::vector<std::string> arguments;
  const char* problem;  // "" when the start goes on
};

void SetOrUnset(const char* variable, const char* value) {
  if (value == nullptr) {
    unsetenv(variable);
  } else {
    setenv(variable, value, 1);
  }
}

class DisplayCheck : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayCheck, SaysWhichDisplayCannotBeOpened) {
  const DisplayCase& c = GetParam();
  SetOrUnset("QT_QPA_PLATFORM", c.platformVariable);
  SetOrUnset("DISPLAY", c.display);
  SetOrUnset("WAYLAND_DISPLAY", c.waylandDisplay);
  SetOrUnset("XDG_SESSION_TYPE", c.sessionType);
  std::vector<std::string> words = {"program"};
  words.insert(words.end(), c.arguments.begin(), c.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  EXPECT_EQ(platform::UnopenableDisplay(static_cast<int>(argv.size()), argv.data()), c.problem);
}

const char* const kNotSet = "cannot open an X display: DISPLAY is not set";

// No X server listens on display 4242 of this machine, and "nonsense" names no display at all.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayCheck,
    testing::Values(
        DisplayCase{"XcbWithoutDisplay", "xcb", nullptr, nullptr, nullptr, {}, kNotSet},
        DisplayCase{"XcbWithEmptyDisplay", "xcb", "", nullptr, nullptr, {}, kNotSet},
        DisplayCase{"XcbWithGarbage",
                    "xcb",
                    "nonsense",
                    nullptr,
                    nullptr,
                    {},
                    "cannot open the X display \"nonsense\""},
        DisplayCase{"XcbWithNoServer",
                    "xcb",
                    ":4242",
                    nullptr,
                    nullptr,
                    {},
                    "cannot open the X display \":4242\""},
        DisplayCase{"XcbWithOptions",
                    "xcb:nomitshm",
                    ":4242",
                    nullptr,
                    nullptr,
                    {},
                    "cannot open the X display \":4242\""},
        DisplayCase{"DefaultIsX11", nullptr, nullptr, nullptr, nullptr, {}, kNotSet},
        DisplayCase{"EmptyVariableIsDefault",
                    "",
                    ":4242",
                    nullptr,
                    nullptr,
                    {},
                    "cannot open the X display \":4242\""},
        DisplayCase{"DisplayOption",
                    "xcb",
                    nullptr,
                    nullptr,
                    nullptr,
                    {"-display", ":4242"},
                    "cannot open the X display \":4242\""},
        DisplayCase{"Offscreen", "offscreen", nullptr, nullptr, nullptr, {}, ""},
        DisplayCase{
            "PlatformOption", "xcb", nullptr, nullptr, nullptr, {"-platform", "offscreen"}, ""},
        DisplayCase{"FallbackAfterX11", "xcb;offscreen", nullptr, nullptr, nullptr, {}, ""},
        DisplayCase{"WaylandDisplayTriedFirst", nullptr, nullptr, "wayland-0", nullptr, {}, ""},
        DisplayCase{"WaylandSessionTriedFirst", nullptr, nullptr, nullptr, "wayland", {}, ""},
        DisplayCase{"X11Session",
                    nullptr,
                    "nonsense",
                    nullptr,
                    "x11",
                    {},
                    "cannot open the X display \"nonsense\""}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

}  // namespace
