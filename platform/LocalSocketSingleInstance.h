#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/SingleInstance.h"

class QSocketNotifier;

namespace platform {

// One local socket per user, desktop and title: the first copy listens on it, a later start on
// the same desktop connects and asks the first to come to the front. A copy started on another
// display is a program of its own there: the copy to raise is the one the user can see. The
// socket goes when the object does, and when SIGTERM, SIGINT or SIGHUP ends the process.
class LocalSocketSingleInstance final : public SingleInstance {
public:
  // The socket lives in directory; empty: PrivateFolder(). desktop names the display this copy
  // shows on (DesktopOf).
  explicit LocalSocketSingleInstance(QString directory = QString(),
                                     QString desktop = CurrentDesktop());
  ~LocalSocketSingleInstance() override;
  LocalSocketSingleInstance(const LocalSocketSingleInstance&) = delete;
  LocalSocketSingleInstance& operator=(const LocalSocketSingleInstance&) = delete;

  bool RaiseRunningCopy(const QString& title) override;
  void Register(const QString& title, std::function<void()> onRaise) override;

  // The full path of the socket for a title.
  QString SocketPath(const QString& title) const;

  // The desktop of a Wayland socket name, else of an X display name; one X display gives one
  // text however it is written (":0", ":0.0" and "unix:0" alike). Empty without either.
  static QString DesktopOf(const QString& display, const QString& waylandDisplay);
  // The desktop of this process, from WAYLAND_DISPLAY and DISPLAY.
  static QString CurrentDesktop();
  // $XDG_RUNTIME_DIR when it is the user's own private folder; else <temporary folder>/
  // single-instance-<uid>, made with mode 0700 and used only while it is a folder of the user's
  // that nobody else may enter. Empty when there is no such folder: no copy is then found, and
  // none registers.
  static QString PrivateFolder();

private:
  void AcceptClients();

  QString directory_;
  QString desktop_;
  // The listening socket once registered, and its path, removed when this copy goes.
  int listener_ = -1;
  QByteArray listenPath_;
  std::unique_ptr<QSocketNotifier> acceptor_;
  std::function<void()> onRaise_;
};

}  // namespace platform
