#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace platform {

// The desktop's proxy settings for web addresses, in the terms the web-configuration check
// reads them: a switch, the server text and the exception list.
struct ProxyValues {
  // Empty when the switch is not stored as a number; the check then takes it as off.
  std::optional<std::uint32_t> enable;
  // One server for every protocol ("host:port"), or entries "protocol=server".
  QString server;
  // Addresses, patterns and address ranges ("10.77.0.0/24") separated by ";".
  QString exceptions;
  // False where the list is one the program cannot change for the browser (the environment
  // the browser was started with).
  bool exceptionsWritable = true;
};

class ProxySettings {
public:
  virtual ~ProxySettings() = default;
  virtual ProxyValues Read() = 0;
  // Replaces the exception list ("a;b;c"); false when the settings cannot be written.
  virtual bool WriteExceptions(const QString& exceptions) = 0;
};

}  // namespace platform
