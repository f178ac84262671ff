#pragma once

#include <QString>

namespace platform {

class Help {
public:
  virtual ~Help() = default;
  // False when no help viewer exists; F1 then does nothing. It may ask another program and
  // wait for it up to a time limit, so it is asked only when help is wanted.
  virtual bool Available() = 0;
  virtual void ShowContext(const QString& helpFile, int context) = 0;
};

}  // namespace platform
