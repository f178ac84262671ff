#pragma once

#include <QString>
#include <chrono>

#include "platform/Shutdown.h"

namespace platform {

// The restart asks the login manager (logind) to reboot, over D-Bus; whether the user may is
// the login manager's decision, so there is no privilege of our own to open or enable. Only a
// request with EWX_REBOOT is passed on; the login manager then ends the session itself.
class LoginManagerShutdown final : public Shutdown {
public:
  // An empty bus address means the system bus. The login manager's answer is awaited at most
  // for the budget.
  explicit LoginManagerShutdown(QString busAddress = {},
                                std::chrono::milliseconds budget = std::chrono::milliseconds(5000));

  bool OpenProcessToken() override { return true; }
  bool AdjustShutdownPrivilege() override { return true; }
  bool ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) override;
  void CloseToken() override {}

private:
  QString busAddress_;
  std::chrono::milliseconds budget_;
};

}  // namespace platform
