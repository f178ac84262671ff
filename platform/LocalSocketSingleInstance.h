#pragma once

#include <QString>
#include <memory>

#include "platform/SingleInstance.h"

class QLocalServer;

namespace platform {

// One local socket per user and title: the first copy listens on it, a later start connects
// and asks the first to come to the front.
class LocalSocketSingleInstance final : public SingleInstance {
public:
  // The socket lives in directory; empty: the user's runtime folder, else the temporary folder.
  explicit LocalSocketSingleInstance(QString directory = QString());
  ~LocalSocketSingleInstance() override;
  LocalSocketSingleInstance(const LocalSocketSingleInstance&) = delete;
  LocalSocketSingleInstance& operator=(const LocalSocketSingleInstance&) = delete;

  bool RaiseRunningCopy(const QString& title) override;
  void Register(const QString& title, std::function<void()> onRaise) override;

  // The full path of the socket for a title.
  QString SocketPath(const QString& title) const;

private:
  QString directory_;
  std::unique_ptr<QLocalServer> server_;
  std::function<void()> onRaise_;
};

}  // namespace platform
