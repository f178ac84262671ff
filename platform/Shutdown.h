#pragma once

#include <cstdint>

namespace platform {

// Flags of the restart request.
inline constexpr std::uint32_t EWX_REBOOT = 0x2;
inline constexpr std::uint32_t EWX_FORCE = 0x4;

// The right to shut the computer down, and the restart itself.
class Shutdown {
public:
  virtual ~Shutdown() = default;

  // Opens the process's access token for adjusting privileges and querying them.
  virtual bool OpenProcessToken() = 0;
  // Looks up "SeShutdownPrivilege" and enables it in the open token; false when the system
  // reports an error afterwards (also when the privilege was not granted).
  virtual bool AdjustShutdownPrivilege() = 0;
  // Asks the system to end the session with the flags; false when it refused.
  virtual bool ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) = 0;
  virtual void CloseToken() = 0;
};

}  // namespace platform
