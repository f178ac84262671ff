#pragma once

#include <QByteArray>
#include <set>
#include <vector>

#include "platform/NdisProbe.h"

namespace testsupport {

// Opens the adapters whose names the test lists; keeps count of what is open, so a test sees
// whether the probe leaves anything behind.
class FakeNdisProbe final : public platform::NdisProbe {
public:
  Handle OpenAdapter(const QByteArray& name) override {
    opened.push_back(name);
    if (!openable.contains(name)) return kInvalidHandle;
    openAdapters.insert(nextHandle_);
    return nextHandle_++;
  }
  void CloseAdapter(Handle adapter) override { openAdapters.erase(adapter); }
  std::optional<Handle> CreateEvent() override {
    if (!eventsWork) return std::nullopt;
    openEvents.insert(nextHandle_);
    return nextHandle_++;
  }
  void ResetEvent(Handle event) override { resets.push_back(event); }
  void CloseEvent(Handle event) override { openEvents.erase(event); }

  std::set<QByteArray> openable;
  bool eventsWork = true;
  std::vector<QByteArray> opened;  // every name asked for, in order
  std::set<Handle> openAdapters;
  std::set<Handle> openEvents;
  std::vector<Handle> resets;

private:
  Handle nextHandle_ = 100;
};

}  // namespace testsupport
