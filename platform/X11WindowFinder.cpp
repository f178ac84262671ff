/*
 * Finds, closes and raises other programs' top-level windows on an X11 display. Each public call
 * opens its own connection to the named display, installs a handler that ignores X errors for the
 * call's duration, and closes the connection on return, so no X state outlives a call. Find walks
 * the window manager's client list, or the root's children without one, and returns the first
 * window whose title and class both match. Close and RestoreAndRaise send the EWMH request to the
 * root when the window manager lists it as supported, and otherwise act on the window directly.
 */
#include "platform/X11WindowFinder.h"

#include <QGuiApplication>
#include <QString>

#include <cstdlib>
#include <memory>
#include <vector>

// Xlib's macros (None, Bool, Status, ...) would clash with Qt's names: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {

namespace {

constexpr const char* kAnyClass = "TApplication";

struct DisplayCloser {
  void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

struct XFreer {
  void operator()(void* p) const {
    if (p != nullptr) XFree(p);
  }
};

// Reads a whole property; empty when the window lacks it or it has another type.
std::vector<unsigned char> ReadProperty(Display* d, Window w, Atom property, Atom type, int& format,
                                        unsigned long& items) {
  Atom actualType = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  items = 0;
  format = 0;
  // The length is counted in 32-bit units, so up to 4 MiB is read; anything longer is cut off.
  if (XGetWindowProperty(d, w, property, 0, 1L << 20, False, type, &actualType, &format, &items,
                         &after, &data) != Success) {
    return {};
  }
  std::unique_ptr<unsigned char, XFreer> owned(data);
  if (data == nullptr || actualType != type) {
    items = 0;
    return {};
  }
  // Xlib hands format-32 data back as an array of long, so on a platform with 8-byte longs three
  // items take 24 bytes, not 12.
  const std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
  return std::vector<unsigned char>(data, data + items * unit);
}

std::vector<Window> WindowList(Display* d, Window root, Atom property) {
  int format = 0;
  unsigned long items = 0;
  const std::vector<unsigned char> bytes =
      ReadProperty(d, root, property, XA_WINDOW, format, items);
  std::vector<Window> windows;
  // Failure and a mismatched type both leave zero items, so the cast below then reads nothing.
  if (format != 32) return windows;
  const auto* ids = reinterpret_cast<const long*>(bytes.data());
  for (unsigned long i = 0; i < items; ++i) windows.push_back(static_cast<Window>(ids[i]));
  return windows;
}

// Without a window manager's list, the mapped children of the root are the top-level windows.
std::vector<Window> TopLevelWindows(Display* d, Window root) {
  // The EWMH client list holds only managed windows; an empty or absent list falls back to the
  // tree.
  std::vector<Window> windows = WindowList(d, root, XInternAtom(d, "_NET_CLIENT_LIST", False));
  if (!windows.empty()) return windows;
  Window rootReturn = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(d, root, &rootReturn, &parent, &children, &count) == 0) return windows;
  std::unique_ptr<Window, XFreer> owned(children);
  for (unsigned int i = 0; i < count; ++i) windows.push_back(children[i]);
  return windows;
}

QString Title(Display* d, Window w) {
  int format = 0;
  unsigned long items = 0;
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  std::vector<unsigned char> name =
      ReadProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), utf8, format, items);
  // Without a UTF-8 _NET_WM_NAME the older WM_NAME is read instead.
  if (format == 8 && !name.empty()) {
    return QString::fromUtf8(reinterpret_cast<const char*>(name.data()),
                             static_cast<qsizetype>(name.size()));
  }
  XTextProperty text;
  if (XGetWMName(d, w, &text) == 0 || text.value == nullptr) return QString();
  std::unique_ptr<unsigned char, XFreer> owned(text.value);
  const auto* chars = reinterpret_cast<const char*>(text.value);
  if (text.encoding == utf8) return QString::fromUtf8(chars, static_cast<qsizetype>(text.nitems));
  // Any encoding other than UTF-8 is read byte for byte as Latin-1.
  return QString::fromLatin1(chars, static_cast<qsizetype>(text.nitems));
}

bool ClassMatches(Display* d, Window w, const QString& className) {
  if (className == QLatin1String(kAnyClass)) return true;
  XClassHint hint{nullptr, nullptr};
  if (XGetClassHint(d, w, &hint) == 0) return false;
  std::unique_ptr<char, XFreer> name(hint.res_name);
  std::unique_ptr<char, XFreer> klass(hint.res_class);
  // The class part is tried first, then the instance part; either one matching is enough.
  return (hint.res_class != nullptr && className == QString::fromLatin1(hint.res_class)) ||
         (hint.res_name != nullptr && className == QString::fromLatin1(hint.res_name));
}

bool WindowManagerSupports(Display* d, Window root, Atom feature) {
  int format = 0;
  unsigned long items = 0;
  const std::vector<unsigned char> bytes =
      ReadProperty(d, root, XInternAtom(d, "_NET_SUPPORTED", False), XA_ATOM, format, items);
  if (format != 32) return false;
  const auto* atoms = reinterpret_cast<const long*>(bytes.data());
  for (unsigned long i = 0; i < items; ++i) {
    if (static_cast<Atom>(atoms[i]) == feature) return true;
  }
  return false;
}

void SendClientMessage(Display* d, Window destination, Window about, Atom type, long data0,
                       long data1, long eventMask) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = about;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = data0;
  event.xclient.data.l[1] = data1;
  XSendEvent(d, destination, False, eventMask, &event);
}

// EWMH requests sent to the root must carry these masks so that the window manager receives them.
constexpr long kToWindowManager = SubstructureRedirectMask | SubstructureNotifyMask;
constexpr long kSourcePager = 2;  // EWMH: the request comes from a user-driven tool

// X errors (a window that vanished meanwhile) must not end the program; the handler before
// ours comes back when the connection is gone.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

class ErrorGuard {
public:
  // The handler is process-wide, so the guard swaps it in for one call and restores it on
  // destruction.
  ErrorGuard() : previous_(XSetErrorHandler(IgnoreXError)) {}
  ~ErrorGuard() { XSetErrorHandler(previous_); }
  ErrorGuard(const ErrorGuard&) = delete;
  ErrorGuard& operator=(const ErrorGuard&) = delete;

private:
  XErrorHandler previous_;
};

// An empty name yields no connection, so every public call returns at once.
DisplayPtr OpenDisplay(const std::string& name) {
  if (name.empty()) return nullptr;
  return DisplayPtr(XOpenDisplay(name.c_str()));
}

}  // namespace

X11WindowFinder::X11WindowFinder(std::string displayName) : displayName_(std::move(displayName)) {}

// Empty unless $DISPLAY is set and Qt uses xcb; before the application exists, QT_QPA_PLATFORM
// decides, and its absence counts as xcb. With QT_QPA_PLATFORM=wayland the result is empty.
std::string X11WindowFinder::DesktopDisplay() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return {};
  QString platform;
  if (QGuiApplication::instance() != nullptr) {
    platform = QGuiApplication::platformName();
  } else {
    platform = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"));
    if (platform.isEmpty()) platform = QStringLiteral("xcb");
  }
  if (!platform.startsWith(QLatin1String("xcb"))) return {};
  return display;
}

WindowHandle X11WindowFinder::Find(const QString& className, const QString& title) {
  const ErrorGuard guard;
  // Declared after the guard, so the connection closes while errors are still ignored.
  const DisplayPtr d = OpenDisplay(displayName_);
  if (!d) return 0;
  const Window root = DefaultRootWindow(d.get());
  // The first match in list order wins; later windows with the same title and class are never
  // reached.
  for (const Window w : TopLevelWindows(d.get(), root)) {
    if (Title(d.get(), w) == title && ClassMatches(d.get(), w, className)) {
      return static_cast<WindowHandle>(w);
    }
  }
  return 0;
}

void X11WindowFinder::Close(WindowHandle window) {
  const ErrorGuard guard;
  const DisplayPtr d = OpenDisplay(displayName_);
  if (!d || window == 0) return;
  const Window w = static_cast<Window>(window);
  const Window root = DefaultRootWindow(d.get());
  const Atom netClose = XInternAtom(d.get(), "_NET_CLOSE_WINDOW", False);
  if (WindowManagerSupports(d.get(), root, netClose)) {
    // For _NET_CLOSE_WINDOW, data[0] is the timestamp and data[1] the source indication.
    SendClientMessage(d.get(), root, w, netClose, CurrentTime, kSourcePager, kToWindowManager);
  } else {
    // No window manager to ask: deliver the close request the way one would (ICCCM).
    const Atom protocols = XInternAtom(d.get(), "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(d.get(), "WM_DELETE_WINDOW", False);
    // ICCCM puts the WM_DELETE_WINDOW atom in data[0] and the timestamp in data[1]; the event goes
    // to the window itself.
    SendClientMessage(d.get(), w, w, protocols, static_cast<long>(deleteWindow), CurrentTime,
                      NoEventMask);
  }
  // Waits until the server has handled the request, so that any error arrives while the guard
  // still ignores it.
  XSync(d.get(), False);
}

void X11WindowFinder::RestoreAndRaise(WindowHandle window) {
  const ErrorGuard guard;
  const DisplayPtr d = OpenDisplay(displayName_);
  if (!d || window == 0) return;
  const Window w = static_cast<Window>(window);
  const Window root = DefaultRootWindow(d.get());
  const Atom netActive = XInternAtom(d.get(), "_NET_ACTIVE_WINDOW", False);
  if (WindowManagerSupports(d.get(), root, netActive)) {
    // Activating a minimised window restores it as well.
    SendClientMessage(d.get(), root, w, netActive, kSourcePager, CurrentTime, kToWindowManager);
  } else {
    // Maps the window if it is unmapped, then raises it to the top of the stack.
    XMapRaised(d.get(), w);
  }
  XSync(d.get(), False);
}

}  // namespace platform
