#pragma once

#include <QString>

#include "platform/Help.h"

namespace platform {

// Opens the help file with the desktop's default program for its type. A generic viewer cannot
// be told which page to open, so the context number is not passed on.
class DesktopHelp final : public Help {
public:
  // helpFileName decides the file type looked up; the programs' help file is "Wireless.chm".
  explicit DesktopHelp(QString helpFileName = QStringLiteral("Wireless.chm"), int timeoutMs = 2000);

  // True when the desktop names a default program for the help file's type.
  bool Available() override;
  void ShowContext(const QString& helpFile, int context) override;

private:
  QString mimeType_;
  int timeoutMs_;
};

}  // namespace platform
