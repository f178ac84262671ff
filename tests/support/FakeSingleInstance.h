#pragma once

#include <QString>
#include <QStringList>

#include "platform/SingleInstance.h"

namespace testsupport {

// A running copy is a title in `running`; Register adds the title and keeps the callback, which
// RaiseFromSecondStart() runs as a later start would.
class FakeSingleInstance final : public platform::SingleInstance {
public:
  bool RaiseRunningCopy(const QString& title) override;
  void Register(const QString& title, std::function<void()> onRaise) override;

  // What a second start does to this process: true when a copy was registered and raised.
  bool RaiseFromSecondStart(const QString& title);

  QStringList running;
  QStringList raiseRequests;  // titles passed to RaiseRunningCopy
  QStringList registered;
  std::function<void()> onRaise;
};

}  // namespace testsupport
