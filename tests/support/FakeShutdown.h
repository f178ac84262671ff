#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Shutdown.h"

namespace testsupport {

// Records each step of a restart as a line ("OpenProcessToken", "AdjustShutdownPrivilege",
// "ExitWindowsEx 6 0", "CloseToken") and answers as scripted; nothing is ever restarted.
class FakeShutdown final : public platform::Shutdown {
public:
  bool OpenProcessToken() override {
    calls.push_back("OpenProcessToken");
    return tokenOpens;
  }
  bool AdjustShutdownPrivilege() override {
    calls.push_back("AdjustShutdownPrivilege");
    return privilegeAdjusts;
  }
  bool ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) override {
    calls.push_back("ExitWindowsEx " + std::to_string(flags) + " " + std::to_string(reason));
    return exits;
  }
  void CloseToken() override { calls.push_back("CloseToken"); }

  bool tokenOpens = true;
  bool privilegeAdjusts = true;
  bool exits = true;
  std::vector<std::string> calls;
};

}  // namespace testsupport
