#include "platform/IfAddrsAdapterInfo.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/FakeNetworkManager.h"
#include "tests/support/PrivateBus.h"

namespace {

using namespace std::chrono_literals;
using platform::Adapter;
using platform::IfAddrsAdapterInfo;
using testsupport::FakeNetworkManager;

// The program's budget for the DHCP question, and a bus address where nothing listens.
constexpr std::chrono::milliseconds kBudget = 300ms;
const QString kNoBus = QStringLiteral("unix:path=/nonexistent/bus");

struct Row {
  std::string description;
  std::string address;
  std::string mask;
  bool operator==(const Row&) const = default;
  friend void PrintTo(const Row& row, std::ostream* os) {
    *os << row.description << " " << row.address << "/" << row.mask;
  }
};

struct Scan {
  bool ok = false;
  bool namespaced = false;
  std::vector<Adapter> adapters;
  std::chrono::steady_clock::duration took{};
};

// Runs the scan on a thread of its own inside a fresh network namespace, built by the given
// commands. Only that thread (and the commands it starts) sees the namespace, so nothing here
// touches the machine's own interfaces.
Scan ScanInFreshNamespace(const std::vector<std::string>& commands, IfAddrsAdapterInfo& info) {
  Scan scan;
  std::thread worker([&] {
    if (::unshare(CLONE_NEWNET) != 0) return;
    scan.namespaced = true;
    for (const std::string& command : commands) {
      if (std::system((command + " 2>&1").c_str()) != 0) {
        ADD_FAILURE() << "failed: " << command;
        return;
      }
    }
    const auto start = std::chrono::steady_clock::now();
    scan.ok = info.Adapters(scan.adapters);
    scan.took = std::chrono::steady_clock::now() - start;
  });
  worker.join();
  return scan;
}

// The kernel marks a link as running a moment after both ends of the pair are up.
std::string AwaitRunning(const std::string& name) {
  return "timeout 60 sh -c 'until ip -o link show " + name +
         " | grep -q \"state UP\"; do sleep 0.01; done'";
}

std::vector<Row> Rows(const std::vector<Adapter>& adapters) {
  std::vector<Row> rows;
  for (const Adapter& a : adapters) {
    for (const auto& address : a.addresses)
      rows.push_back(Row{a.description, address.address, address.mask});
  }
  std::sort(rows.begin(), rows.end(), [](const Row& x, const Row& y) {
    return std::tie(x.description, x.address) < std::tie(y.description, y.address);
  });
  return rows;
}

class IfAddrsAdapterInfoTest : public ::testing::Test {
protected:
  // The bus connections and the fake network manager's thread need an application object.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "ifaddrs_adapter_info_test";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QCoreApplication>(argc, argv);
  }
  static void TearDownTestSuite() { application_.reset(); }

  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root for a private network namespace";
  }

private:
  static inline std::unique_ptr<QCoreApplication> application_;
};

struct NamespaceCase {
  const char* name;
  std::vector<std::string> commands;
  std::vector<Row> rows;  // sorted by description, address
};

TEST_F(IfAddrsAdapterInfoTest, ListsEachAddressOfEachConnectedAdapterWithoutLoopback) {
  const std::vector<NamespaceCase> cases = {
      {"only loopback", {}, {}},
      {"one wired adapter and one without an address",
       {"ip link add v0 type veth peer name v1", "ip addr add 10.0.0.5/8 dev v0",
        "ip link set v0 up", "ip link set v1 up", AwaitRunning("v0")},
       {{"v0", "10.0.0.5", "255.0.0.0"}, {"v1", "0.0.0.0", "0.0.0.0"}}},
      {"two addresses on one adapter",
       {"ip link add v0 type veth peer name v1", "ip addr add 192.168.1.20/24 dev v1",
        "ip addr add 172.16.9.1/16 dev v1", "ip addr add 10.77.0.1/30 dev v0", "ip link set v0 up",
        "ip link set v1 up", AwaitRunning("v0"), AwaitRunning("v1")},
       {{"v0", "10.77.0.1", "255.255.255.252"},
        {"v1", "172.16.9.1", "255.255.0.0"},
        {"v1", "192.168.1.20", "255.255.255.0"}}},
      // The cable is out: the address stays set on an interface that is up, but no link runs.
      {"an address on a link that is down",
       {"ip link add v0 type veth peer name v1", "ip addr add 10.77.0.1/24 dev v0",
        "ip link set v0 up"},
       {{"v0", "0.0.0.0", "0.0.0.0"}, {"v1", "0.0.0.0", "0.0.0.0"}}},
      {"an address on an interface switched off",
       {"ip link add v0 type veth peer name v1", "ip addr add 10.77.0.1/24 dev v0",
        "ip link set v1 up"},
       {{"v0", "0.0.0.0", "0.0.0.0"}, {"v1", "0.0.0.0", "0.0.0.0"}}},
  };
  for (const NamespaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    IfAddrsAdapterInfo info(kNoBus);
    const Scan scan = ScanInFreshNamespace(c.commands, info);
    if (!scan.namespaced) GTEST_SKIP() << "network namespaces unavailable";
    ASSERT_TRUE(scan.ok);
    EXPECT_EQ(Rows(scan.adapters), c.rows);
    for (const Adapter& a : scan.adapters) {
      EXPECT_FALSE(a.dhcpEnabled) << "no network manager, no DHCP flag";
      EXPECT_FALSE(a.addresses.empty());
    }
  }
}

struct DhcpCase {
  const char* name;
  enum class Bus { kNone, kWithoutNetworkManager, kWithNetworkManager } bus;
  std::vector<FakeNetworkManager::ActiveConnection> connections;
  std::chrono::milliseconds delay;  // per call
  bool v0Dhcp, v1Dhcp;
  std::chrono::milliseconds budget;
};

// v0 holds 10.77.0.1/24, v1 no address; both links run. Whatever the network manager does, the
// rows come within the budget, long before the search is judged. Where nothing needs waiting
// for, the budget is a minute, so that a busy machine gets every answer in and a scan that
// waited the budget out is plain; where the network manager is slow, the program's own budget
// lets its first answer alone be waited for.
TEST_F(IfAddrsAdapterInfoTest, TakesTheDhcpFlagFromTheNetworkManagerWithinTheBudget) {
  using Bus = DhcpCase::Bus;
  constexpr std::chrono::milliseconds kLong = 60s;
  const std::vector<DhcpCase> cases = {
      // v1 still waits for its lease: automatic all the same.
      {"a network manager that answers at once",
       Bus::kWithNetworkManager,
       {{"v0", "manual"}, {"v1", "auto"}, {"wlan9", "auto"}},
       0ms,
       false,
       true,
       kLong},
      {"a network manager that takes 0.8 s a call",
       Bus::kWithNetworkManager,
       {{"v0", "auto"}, {"v1", "auto"}, {"wlan9", "auto"}},
       800ms,
       false,
       false,
       kBudget},
      {"no network manager on the bus", Bus::kWithoutNetworkManager, {}, 0ms, false, false, kLong},
      {"no bus", Bus::kNone, {}, 0ms, false, false, kLong},
  };
  const testsupport::PrivateBus bus;
  if (bus.Address().isEmpty()) GTEST_SKIP() << "dbus-daemon unavailable for a private bus";
  for (const DhcpCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<FakeNetworkManager> networkManager;
    if (c.bus == Bus::kWithNetworkManager) {
      networkManager.emplace(bus.Address(), c.connections, c.delay);
      ASSERT_TRUE(networkManager->Registered());
    }
    IfAddrsAdapterInfo info(c.bus == Bus::kNone ? kNoBus : bus.Address(), c.budget);
    const Scan scan = ScanInFreshNamespace(
        {"ip link add v0 type veth peer name v1", "ip addr add 10.77.0.1/24 dev v0",
         "ip link set v0 up", "ip link set v1 up", AwaitRunning("v0"), AwaitRunning("v1")},
        info);
    if (!scan.namespaced) GTEST_SKIP() << "network namespaces unavailable";
    ASSERT_TRUE(scan.ok);
    if (c.budget == kLong) {
      EXPECT_LT(scan.took, kLong / 2) << "the budget was waited out";
    }
    const std::vector<Row> rows = {{"v0", "10.77.0.1", "255.255.255.0"},
                                   {"v1", "0.0.0.0", "0.0.0.0"}};
    EXPECT_EQ(Rows(scan.adapters), rows);
    for (const Adapter& a : scan.adapters)
      EXPECT_EQ(a.dhcpEnabled, a.description == "v0" ? c.v0Dhcp : c.v1Dhcp) << a.description;
    if (networkManager) {
      // The question reaches the fake's own thread a moment later on a busy machine.
      for (int i = 0; i < 600 && networkManager->Calls() == 0; ++i)
        std::this_thread::sleep_for(100ms);
      EXPECT_GT(networkManager->Calls(), 0) << "the network manager was asked";
      // One unanswered question uses up the budget: nothing more is asked.
      if (c.delay > c.budget) {
        EXPECT_EQ(networkManager->Calls(), 1);
      }
    }
    std::printf("%s: scan took %lld ms (budget %lld ms)\n", c.name,
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(scan.took).count()),
                static_cast<long long>(c.budget.count()));
  }
}

}  // namespace
