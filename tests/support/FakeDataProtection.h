#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/DataProtection.h"

namespace testsupport {

// Not protection at all: a protected value is a marker followed by the data in hex, so a test
// can build one, read one, and tell one from a plain or scrambled value. Like the real form it
// is always longer than 32 bytes. Records every call and fails where the test scripted it.
class FakeDataProtection final : public platform::DataProtection {
public:
  static constexpr char kMarker[] = "[protected by FakeDataProtection]";

  // The value Protect gives for data.
  static QByteArray Protected(const QByteArray& data);

  std::optional<QByteArray> Protect(const QByteArray& data) override;
  // Fails for anything Protected() could not have made.
  std::optional<QByteArray> Unprotect(const QByteArray& value) override;
  QString FailureReason() const override { return failureReason; }

  // --- the script ---
  bool protectFails = false;
  bool unprotectFails = false;
  QString failureReason;  // what a failed call says of why

  // --- what happened ---
  QList<QByteArray> protectCalls;    // the data passed to Protect
  QList<QByteArray> unprotectCalls;  // the values passed to Unprotect
};

}  // namespace testsupport
