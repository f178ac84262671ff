#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

// What the registry object raises when a write is refused or a value has another type than the
// read asks for. Message() is the report as the user sees it, e.g. "Invalid data type for 'Name'".
class RegistryError : public std::runtime_error {
public:
  explicit RegistryError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}

  const QString& Message() const { return message_; }

  static RegistryError SetDataFailed(const QString& valueName) {
    return RegistryError(QStringLiteral("Failed to set data for '%1'").arg(valueName));
  }
  static RegistryError InvalidDataType(const QString& valueName) {
    return RegistryError(QStringLiteral("Invalid data type for '%1'").arg(valueName));
  }

private:
  QString message_;
};

}  // namespace platform
