/*
 * Counts every Available() call and returns the scripted flag. Each ShowContext appends its help
 * file and context to shown, in call order.
 */
#pragma once

#include <QString>
#include <vector>

#include "platform/Help.h"

namespace testsupport {

// Records every help request; Available() answers as scripted.
class FakeHelp final : public platform::Help {
public:
  struct Request {
    QString helpFile;
    int context = 0;
  };

  bool Available() override {
    ++availableCalls;
    return available;
  }
  void ShowContext(const QString& helpFile, int context) override {
    shown.push_back(Request{helpFile, context});
  }

  bool available = true;
  int availableCalls = 0;
  std::vector<Request> shown;
};

}  // namespace testsupport
