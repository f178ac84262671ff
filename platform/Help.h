#pragma once

#include <QString>

namespace platform {

class Help {
public:
  virtual ~Help() = default;
  // False when no help viewer exists; F1 then does nothing.
  virtual bool Available() = 0;
  virtual void ShowContext(const QString& helpFile, int context) = 0;
};

}  // namespace platform
