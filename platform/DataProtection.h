#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// Seals data so that only the logged-on user can read it back, with no extra secret to type and
// nothing shown. The protected form is always longer than 32 bytes, even for empty data.
class DataProtection {
public:
  virtual ~DataProtection() = default;
  // Empty when the data cannot be protected for this user now.
  virtual std::optional<QByteArray> Protect(const QByteArray& data) = 0;
  // Empty when the value was not protected for this user or has been changed since.
  virtual std::optional<QByteArray> Unprotect(const QByteArray& value) = 0;
  // Why the last call failed, naming what the user can mend; empty when that is not known.
  virtual QString FailureReason() const = 0;
};

}  // namespace platform
