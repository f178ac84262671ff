#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace platform {

// The protocol library's test whether a network adapter can be opened, and the event that goes
// with an open adapter.
class NdisProbe {
public:
  using Handle = std::intptr_t;
  static constexpr Handle kInvalidHandle = -1;

  virtual ~NdisProbe() = default;

  // name: the adapter's name in the system's ANSI code page. InvalidHandle when it cannot be
  // opened.
  virtual Handle OpenAdapter(const QByteArray& name) = 0;
  virtual void CloseAdapter(Handle adapter) = 0;

  // An unnamed event with automatic reset, not signalled; nullopt when none can be made.
  virtual std::optional<Handle> CreateEvent() = 0;
  virtual void ResetEvent(Handle event) = 0;
  virtual void CloseEvent(Handle event) = 0;
};

}  // namespace platform
