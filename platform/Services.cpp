/*
 * Keeps the process-wide service set; every pointer is null until installed.
 */
#include "platform/Services.h"

namespace platform {

Services& services() {
  static Services current;
  return current;
}

}  // namespace platform
