#pragma once

// The set of operating-system services the programs use. main() installs the Linux set,
// tests install fakes; the rest of the code reaches the system only through these.
namespace platform {

class Registry;
class UdpSocket;
class AdapterInfo;
class WindowFinder;
class SingleInstance;
class OsVersion;
class Shell;
class ProxySettings;
class DataProtection;
class DeviceManager;
class Shutdown;
class Help;
class MessageBoxes;
class Clock;
class NdisProbe;

struct Services {
  Registry* registry = nullptr;
  UdpSocket* udpSocket = nullptr;
  AdapterInfo* adapterInfo = nullptr;
  WindowFinder* windowFinder = nullptr;
  SingleInstance* singleInstance = nullptr;
  OsVersion* osVersion = nullptr;
  Shell* shell = nullptr;
  ProxySettings* proxySettings = nullptr;
  DataProtection* dataProtection = nullptr;
  DeviceManager* deviceManager = nullptr;
  Shutdown* shutdown = nullptr;
  Help* help = nullptr;
  MessageBoxes* messageBoxes = nullptr;
  Clock* clock = nullptr;
  NdisProbe* ndisProbe = nullptr;
};

// The set in use. Installed before the first window is made.
Services& services();

// Installs a set for as long as it lives and then puts back the set that was in use before,
// so a test's fakes never outlive the test and the program's own set ends with its run.
class ScopedServices {
public:
  explicit ScopedServices(const Services& installed) : previous_(services()) {
    services() = installed;
  }
  ~ScopedServices() { services() = previous_; }
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

private:
  const Services previous_;
};

}  // namespace platform
