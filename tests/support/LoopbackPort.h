#pragma once

#include <cstdint>

namespace testsupport {

// A port on 127.0.0.1 that nobody holds at the moment: the kernel picks one for a throw-away
// socket.
std::uint16_t FreeLoopbackPort();

}  // namespace testsupport
