// devsim: plays one or more devices of the model the programs look for, on the real UDP
// protocol, for the tests and the demo. Run it only inside scripts/netlab's namespaces or on
// loopback.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/devsim/DeviceConfig.h"
#include "tools/devsim/DeviceSimulator.h"
#include "tools/devsim/SimServer.h"

namespace {

// Printed for --help only. Errors point to it through Fail's message rather than printing it.
constexpr const char* kUsage =
    "usage: devsim [--log] [--bind ADDRESS] [--port PORT] [--discovery-delay-ms N]\n"
    "              [--device KEY=VALUE,...]... [--config FILE]...\n"
    "\n"
    "Answers the device protocol on UDP (default 0.0.0.0:9999) as one device per --device\n"
    "and per [device] section of each --config file, in that order; with neither, as one\n"
    "access point with default settings. Every answer goes to the sender of the request,\n"
    "one for each copy received.\n"
    "\n"
    "A device answers discovery; get-settings with the record of its mode (access point or\n"
    "Ethernet adapter), whatever password the request carries; and the password check.\n"
    "An access point given set-settings with its password stores the 160-byte record,\n"
    "acknowledges it and restarts: for restart-ms it answers nothing, not even discovery,\n"
    "then it answers with the new record and SSID. A wrong password gets status 1 and\n"
    "changes nothing; set-settings to an adapter, or of another kind, gets status 2.\n"
    "An adapter answers each copy of a site survey with its networks, eight a page, and\n"
    "a profile fetch with at most two of its profiles. Set-profiles with its password is\n"
    "acknowledged; the first copy of each chunk goes into an upload that the commit makes\n"
    "its profile list. After the commit it reports the profile it uses (the commit's choice\n"
    "first, then the others in order) and, when that profile names one of its networks by\n"
    "SSID and type, is associated associate-ms later.\n"
    "\n"
    "  --log        print every received datagram to stdout, one line each:\n"
    "                 RX <address>:<port> <length> <hex bytes>\n"
    "               and after it one line for each record a device stored:\n"
    "                 SET <MAC> <the 160 record bytes in hex>\n"
    "               and for each set-profiles request an adapter took\n"
    "                 CHUNK <MAC> <the 322 payload bytes in hex>\n"
    "                 COMMIT <MAC> <the 322 payload bytes in hex>\n"
    "  --discovery-delay-ms N\n"
    "               wait N ms (0-10000) before answering a discovery request, so that\n"
    "               devices of separate processes answer a search in a known order\n"
    "  --device     mode=ap|adapter|N mac=02:77:00:00:00:01 regdomain=0x10 ssid=TEXT\n"
    "               mask=TEXT firmware=TEXT name=TEXT password=TEXT restart-ms=N\n"
    "               channel=N (both modes) and, in the access point's record,\n"
    "               ip=A.B.C.D gateway=A.B.C.D|none dhcp=N auth=N encryption=N\n"
    "               and, for an adapter, associate-ms=N and repeatable\n"
    "               network=SSID:infra|adhoc|N:CHANNEL:none|wep|wpa|N\n"
    "               profile=SSID:infra|adhoc|N:CHANNEL:none|tkip|wep64|wep128\n"
    "               defaults: name=QV71g password=velto restart-ms=3000 channel=6\n"
    "               ip=the address the device is reached at (--bind's, else its network\n"
    "               interface's, else 192.168.1.254) gateway=192.168.1.1 dhcp=0 auth=1\n"
    "               encryption=0 associate-ms=3000, no networks, no profiles\n"
    "  --config     the same keys, one key=value a line; \"[device]\" starts the next device\n";

// Exit code 2 for bad usage or setup, apart from 0 for --help and 1, which Run returns on a socket
// error.
int Fail(const std::string& message) {
  std::fprintf(stderr, "devsim: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool log = false;
  std::string bindAddress = "0.0.0.0";
  std::uint16_t port = 9999;
  std::chrono::milliseconds discoveryDelay{0};
  // Each --device text or --config file name, in the order given.
  std::vector<std::pair<bool, std::string>> descriptions;
  std::vector<SimDevice> devices;
  std::string error;

  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option that needs a value but is the last argument falls through to the final branch and
    // is reported as wanting one.
    const bool hasValue = i + 1 < argc;
    // Returns at once, so options after --help are neither checked nor used.
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--log") {
      log = true;
    } else if (arg == "--bind" && hasValue) {
      // Not checked here. Open rejects a non-IPv4 text later, and OwnAddress returns empty for it.
      bindAddress = argv[++i];
    } else if (arg == "--port" && hasValue) {
      const std::string_view text = argv[++i];
      unsigned value = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      // The whole text must parse: "80x" fails on the end check, "70000" on the range, and "-1"
      // because from_chars into unsigned takes no sign. Port 0 is refused here even though Open
      // would accept it.
      if (ec != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535)
        return Fail("--port wants 1-65535, not '" + std::string(text) + "'");
      port = static_cast<std::uint16_t>(value);
    } else if (arg == "--discovery-delay-ms" && hasValue) {
      const std::string_view text = argv[++i];
      unsigned value = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      // 0 is allowed and turns the delay off, since Run sleeps only for a positive count.
      if (ec != std::errc() || end != text.data() + text.size() || value > 10000)
        return Fail("--discovery-delay-ms wants 0-10000, not '" + std::string(text) + "'");
      discoveryDelay = std::chrono::milliseconds(value);
    } else if ((arg == "--device" || arg == "--config") && hasValue) {
      // The flag is true for a file. Both kinds share one list so devices are made in the order
      // given.
      descriptions.push_back({arg == "--config", argv[++i]});
    } else {
      // Reached for an unknown option and for a known one that lacks its value; the check only
      // picks the message.
      const bool wantsValue = arg == "--bind" || arg == "--port" || arg == "--discovery-delay-ms" ||
                              arg == "--device" || arg == "--config";
      return Fail(wantsValue ? std::string(arg) + " wants a value (see --help)"
                             : "unknown option '" + std::string(arg) + "' (see --help)");
    }
  }
  // The devices report the address they are reached at, which --bind may come after them to
  // say.
  std::string ownAddress = SimServer::OwnAddress(bindAddress);
  // Devices then report the factory address, as a real one does when nothing else is known.
  if (ownAddress.empty()) ownAddress = DeviceConfig::kFactoryAddress;
  for (const auto& [isFile, text] : descriptions) {
    if (isFile) {
      // LoadFile appends, and its indexes continue from devices.size(), so MACs stay distinct
      // across all sources.
      if (!DeviceConfig::LoadFile(text, devices, error, ownAddress)) return Fail(error);
      continue;
    }
    SimDevice device;
    // The index is the device's position in the final list, which keeps default MACs of one
    // process distinct.
    if (!DeviceConfig::ParseDevice(text, devices.size(), device, error, ownAddress))
      return Fail("--device: " + error);
    devices.push_back(device);
  }
  // Also reached when every config file held no device, not only when no source was given.
  if (devices.empty()) devices.push_back(DeviceConfig::DefaultDevice(0, ownAddress));

  // The vector is passed by value from an lvalue, so the simulator holds a copy; main's devices is
  // used only for the count printed below.
  DeviceSimulator simulator(devices);
  // Log lines go to stdout, while errors and the start line go to stderr, so the two streams can
  // be read apart.
  SimServer server(simulator, log ? stdout : nullptr);
  server.SetDiscoveryDelay(discoveryDelay);
  // Opened only after every device parsed, so a configuration error never leaves a bound socket
  // behind.
  if (!server.Open(bindAddress, port, error)) return Fail(error);
  std::fprintf(stderr, "devsim: %zu device(s) on %s:%u\n", devices.size(), bindAddress.c_str(),
               static_cast<unsigned>(server.LocalPort()));
  // Run returns only on a socket error, giving exit code 1.
  return server.Run();
}
