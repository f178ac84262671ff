#pragma once

#include <QStringList>

#include "platform/ProxySettings.h"

namespace testsupport {

// Proxy settings as the test sets them; a write changes them unless the test refuses it.
class FakeProxySettings final : public platform::ProxySettings {
public:
  platform::ProxyValues Read() override {
    ++reads;
    return values;
  }
  bool WriteExceptions(const QString& exceptions) override {
    writes << exceptions;
    if (writeFails) return false;
    values.exceptions = exceptions;
    return true;
  }

  // --- the script ---
  platform::ProxyValues values;
  bool writeFails = false;

  // --- what happened ---
  int reads = 0;
  QStringList writes;
};

}  // namespace testsupport
