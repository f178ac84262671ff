#include "tests/support/FakeDataProtection.h"

namespace testsupport {

QByteArray FakeDataProtection::Protected(const QByteArray& data) {
  return QByteArray(kMarker) + data.toHex();
}

std::optional<QByteArray> FakeDataProtection::Protect(const QByteArray& data) {
  protectCalls.append(data);
  if (protectFails) return std::nullopt;
  return Protected(data);
}

std::optional<QByteArray> FakeDataProtection::Unprotect(const QByteArray& value) {
  unprotectCalls.append(value);
  if (unprotectFails || !value.startsWith(kMarker)) return std::nullopt;
  const QByteArray data = QByteArray::fromHex(value.mid(qstrlen(kMarker)));
  // fromHex skips what is not a hex digit; only the exact form comes back.
  if (Protected(data) != value) return std::nullopt;
  return data;
}

}  // namespace testsupport
