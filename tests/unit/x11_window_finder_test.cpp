/*
 * Tests X11WindowFinder against a private Xvfb server. The fixture starts the server, opens its
 * own connection and creates four mapped windows with chosen titles and class hints, one of them
 * also with a UTF-8 _NET_WM_NAME. The tests look windows up by class and title, then watch the
 * client messages the finder sends when it closes or raises one. They do this first with no window
 * manager, then with the test's own connection acting as an EWMH window manager. An error handler
 * counts X errors so that TearDown can require that the test's own requests all succeeded.
 */
#include "platform/X11WindowFinder.h"

#include <gtest/gtest.h>

#include <QString>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using platform::WindowHandle;
using platform::X11WindowFinder;

// A private X server of our own, on a display number it picks itself.
class PrivateXServer {
public:
  // With -displayfd, Xvfb writes the display number it chose to the pipe, followed by a newline,
  // and the parent reads up to that newline. If the pipe, fork or exec fails, the parent reads
  // nothing and the name stays empty, which makes the fixture skip.
  PrivateXServer() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      // The server must not outlive a test that dies, nor hold the test's output open.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int devNull = ::open("/dev/null", O_RDWR);
      ::dup2(devNull, STDIN_FILENO);
      ::dup2(devNull, STDOUT_FILENO);
      ::dup2(devNull, STDERR_FILENO);
      ::close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      // -noreset: a server that resets when its last client leaves stalls a client that
      // connects meanwhile in its connection setup, for good.
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset", "-screen",
               "0", "640x480x24", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  // Sending SIGTERM and then calling waitpid reaps the server, so no stray server or zombie
  // process remains after the fixture.
  ~PrivateXServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  const std::string& Name() const { return name_; }

private:
  pid_t pid_ = -1;
  std::string name_;
};

// A global counter, because Xlib's error handler is a plain function with no user pointer; SetUp
// resets it for each test.
int xErrors = 0;
int CountXError(Display*, XErrorEvent*) {
  ++xErrors;
  return 0;
}

// The other programs' windows, made on the test's own connection.
class X11WindowFinderTest : public ::testing::Test {
protected:
  void SetUp() override {
    xErrors = 0;
    XSetErrorHandler(CountXError);
    server_ = std::make_unique<PrivateXServer>();
    if (server_->Name().empty()) GTEST_SKIP() << "no Xvfb to run a private X server";
    d_ = XOpenDisplay(server_->Name().c_str());
    ASSERT_NE(d_, nullptr);
    root_ = DefaultRootWindow(d_);
    // almost_ shares findalo_'s class and instance but not its exact title, so only an exact title
    // match picks findalo_. unicode_'s WM_NAME differs from its _NET_WM_NAME.
    findalo_ = Make("findalo", "Findalo", "Findalo", nullptr);
    almost_ = Make("findalo", "Findalo", "Findalo 2", nullptr);
    prinzor_ = Make("prinzor", "Other", "Prinzor", nullptr);
    unicode_ = Make("viewer", "Viewer", "legacy name", "Prinzoria \xc3\xbc");
    // Flushes the window creation and mapping so they reach the server before the finder looks,
    // over its own connection.
    XSync(d_, False);
  }
  void TearDown() override {
    if (d_ != nullptr) {
      XSync(d_, False);
      XCloseDisplay(d_);
    }
    EXPECT_EQ(xErrors, 0) << "the test's own X requests failed";
  }

  // WM_DELETE_WINDOW is listed in WM_PROTOCOLS so that, without a window manager, the finder's
  // close reaches the test's connection, which owns the window, as a delete request.
  Window Make(const char* instance, const char* klass, const char* wmName, const char* netWmName) {
    const Window w = XCreateSimpleWindow(d_, root_, 0, 0, 50, 50, 0, 0, 0);
    XStoreName(d_, w, wmName);
    std::string instanceText = instance;
    std::string classText = klass;
    // XClassHint takes non-const char pointers, hence the writable string copies that outlive the
    // call.
    XClassHint hint{instanceText.data(), classText.data()};
    XSetClassHint(d_, w, &hint);
    if (netWmName != nullptr) {
      XChangeProperty(d_, w, Intern("_NET_WM_NAME"), Intern("UTF8_STRING"), 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(netWmName),
                      static_cast<int>(std::string(netWmName).size()));
    }
    ::Atom deleteWindow = Intern("WM_DELETE_WINDOW");
    XSetWMProtocols(d_, w, &deleteWindow, 1);
    XMapWindow(d_, w);
    return w;
  }

  ::Atom Intern(const char* name) { return XInternAtom(d_, name, False); }

  void SetAtomList(const char* property, ::Atom type, const std::vector<long>& values) {
    XChangeProperty(d_, root_, Intern(property), type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
    XSync(d_, False);
  }

  // The next client message that reaches the test's connection, or none within a minute.
  bool NextClientMessage(XClientMessageEvent& message) {
    // Polls instead of blocking in XNextEvent, so a missing message fails the test after a minute
    // rather than hanging it. Events of other types are discarded.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      while (XPending(d_) > 0) {
        XEvent event;
        XNextEvent(d_, &event);
        if (event.type == ClientMessage) {
          message = event.xclient;
          return true;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  bool Viewable(Window w) {
    XWindowAttributes attributes;
    // XSync first, so that map or unmap requests already sent have taken effect before the state
    // is read.
    XSync(d_, False);
    return XGetWindowAttributes(d_, w, &attributes) != 0 && attributes.map_state == IsViewable;
  }

  std::unique_ptr<PrivateXServer> server_;
  Display* d_ = nullptr;
  Window root_ = 0;
  Window findalo_ = 0, almost_ = 0, prinzor_ = 0, unicode_ = 0;
};

struct FindCase {
  const char* className;
  const char* title;
  int expected;  // 0 none, 1 findalo_, 2 prinzor_, 3 unicode_
};

// TApplication matches every window's class here, and the window's own class or instance also
// match. Titles must match exactly, including case. The UTF-8 title is matched against
// _NET_WM_NAME, not against the legacy WM_NAME.
TEST_F(X11WindowFinderTest, FindsByExactTitleAndClassOrInstance) {
  X11WindowFinder finder(server_->Name());
  const FindCase cases[] = {
      {"TApplication", "Findalo", 1},     {"Findalo", "Findalo", 1},
      {"findalo", "Findalo", 1},          {"Other", "Findalo", 0},
      {"TApplication", "Prinzor", 2},     {"TApplication", "Findal", 0},
      {"TApplication", "findalo", 0},     {"TApplication", "Prinzoria \u00fc", 3},
      {"TApplication", "legacy name", 0},
  };
  for (const FindCase& c : cases) {
    const Window expected[] = {0, findalo_, prinzor_, unicode_};
    EXPECT_EQ(finder.Find(QString::fromLatin1(c.className), QString::fromUtf8(c.title)),
              static_cast<WindowHandle>(expected[c.expected]))
        << c.className << " / " << c.title;
  }
}

TEST_F(X11WindowFinderTest, WithoutAWindowManagerClosesAndRestoresTheWindowItself) {
  X11WindowFinder finder(server_->Name());
  const WindowHandle found = finder.Find(QStringLiteral("TApplication"), QStringLiteral("Findalo"));
  ASSERT_EQ(found, static_cast<WindowHandle>(findalo_));

  finder.Close(found);
  XClientMessageEvent message;
  ASSERT_TRUE(NextClientMessage(message));
  EXPECT_EQ(message.window, findalo_);
  EXPECT_EQ(message.message_type, Intern("WM_PROTOCOLS"));
  EXPECT_EQ(static_cast<::Atom>(message.data.l[0]), Intern("WM_DELETE_WINDOW"));

  // Unmapping the window from the test itself gives RestoreAndRaise an unmapped window to map
  // again.
  XUnmapWindow(d_, findalo_);
  ASSERT_FALSE(Viewable(findalo_));
  finder.RestoreAndRaise(found);
  EXPECT_TRUE(Viewable(findalo_));
}

// Here the test's connection plays the window manager: it keeps the client list and receives
// the requests sent to the root window.
TEST_F(X11WindowFinderTest, AsksAnEwmhWindowManagerAndUsesItsClientList) {
  // SubstructureRedirectMask on the root makes this connection receive the client messages the
  // finder sends to the root, as a window manager would.
  XSelectInput(d_, root_, SubstructureRedirectMask | SubstructureNotifyMask);
  SetAtomList("_NET_CLIENT_LIST", XA_WINDOW,
              {static_cast<long>(findalo_), static_cast<long>(unicode_)});
  SetAtomList("_NET_SUPPORTED", XA_ATOM,
              {static_cast<long>(Intern("_NET_CLOSE_WINDOW")),
               static_cast<long>(Intern("_NET_ACTIVE_WINDOW"))});
  X11WindowFinder finder(server_->Name());

  EXPECT_EQ(finder.Find(QStringLiteral("TApplication"), QStringLiteral("Prinzor")), 0u)
      << "a window the manager does not list is no top-level window";
  const WindowHandle found = finder.Find(QStringLiteral("Findalo"), QStringLiteral("Findalo"));
  ASSERT_EQ(found, static_cast<WindowHandle>(findalo_));

  finder.Close(found);
  XClientMessageEvent message;
  ASSERT_TRUE(NextClientMessage(message));
  EXPECT_EQ(message.message_type, Intern("_NET_CLOSE_WINDOW"));
  EXPECT_EQ(message.window, findalo_);

  finder.RestoreAndRaise(found);
  ASSERT_TRUE(NextClientMessage(message));
  EXPECT_EQ(message.message_type, Intern("_NET_ACTIVE_WINDOW"));
  EXPECT_EQ(message.window, findalo_);
  EXPECT_EQ(message.data.l[0], 2) << "source indication: a user-driven request";
}

// With an empty display name the finder finds nothing, and Close and RestoreAndRaise on an
// arbitrary handle are expected just to return. DesktopDisplay reports DISPLAY only when Qt runs
// on the xcb platform.
TEST(X11WindowFinderNoDisplay, FindsNothingWithoutAnX11Display) {
  X11WindowFinder finder("");
  EXPECT_EQ(finder.Find(QStringLiteral("TApplication"), QStringLiteral("Findalo")), 0u);
  finder.Close(0x1234);
  finder.RestoreAndRaise(0x1234);

  ::setenv("DISPLAY", ":0", 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  EXPECT_EQ(X11WindowFinder::DesktopDisplay(), "");
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  EXPECT_EQ(X11WindowFinder::DesktopDisplay(), ":0");
  ::unsetenv("DISPLAY");
  EXPECT_EQ(X11WindowFinder::DesktopDisplay(), "");
}

}  // namespace
