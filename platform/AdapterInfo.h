#pragma once

#include <string>
#include <vector>

namespace platform {

struct AdapterAddress {
  std::string address;  // dotted text, "0.0.0.0" when the adapter has none
  std::string mask;     // dotted text
};

struct Adapter {
  std::string description;
  bool dhcpEnabled = false;
  std::vector<AdapterAddress> addresses;  // never empty
};

class AdapterInfo {
public:
  virtual ~AdapterInfo() = default;
  // False when the service is absent or fails; adapters is then left empty.
  virtual bool Adapters(std::vector<Adapter>& adapters) = 0;
};

}  // namespace platform
