// first_window_time COMMAND [ARG...]
//
// Starts COMMAND on the X display of DISPLAY and prints the milliseconds from its start to the
// first top-level window the X server maps, then ends it. Exits 1 when no window came within
// the time limit or the command could not be started.

#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr auto kLimit = std::chrono::seconds(120);

using Clock = std::chrono::steady_clock;

// Waits for the first MapNotify among the root window's children; false at the limit.
bool WaitForFirstMap(Display* display, Clock::time_point deadline) {
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  while (true) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify) return true;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    if (poll(&connection, 1, static_cast<int>(left.count())) < 0) return false;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: first_window_time COMMAND [ARG...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "first_window_time: cannot open the display\n");
    return 1;
  }
  // Watching starts before the command does, so no map can slip by.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    execvp(argv[1], argv + 1);
    std::perror("first_window_time: exec");
    _exit(127);
  }
  const bool mapped = WaitForFirstMap(display, start + kLimit);
  const auto elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start);
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  XCloseDisplay(display);
  if (!mapped) {
    std::fprintf(stderr, "first_window_time: no window within the limit\n");
    return 1;
  }
  std::printf("%.1f\n", elapsed.count());
  return 0;
}
