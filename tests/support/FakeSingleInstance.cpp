/*
 * Models single-instance startup with lists of titles: Register marks a title running and keeps
 * only the latest callback, which RaiseFromSecondStart runs.
 */
#include "tests/support/FakeSingleInstance.h"

namespace testsupport {

bool FakeSingleInstance::RaiseRunningCopy(const QString& title) {
  raiseRequests.append(title);
  return running.contains(title);
}

void FakeSingleInstance::Register(const QString& title, std::function<void()> callback) {
  registered.append(title);
  if (!running.contains(title)) running.append(title);
  onRaise = std::move(callback);
}

bool FakeSingleInstance::RaiseFromSecondStart(const QString& title) {
  // Fails when the kept callback is empty, even for a registered title.
  if (!registered.contains(title) || !onRaise) return false;
  onRaise();
  return true;
}

}  // namespace testsupport
