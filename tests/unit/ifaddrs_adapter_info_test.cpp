#include "platform/IfAddrsAdapterInfo.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::Adapter;
using platform::IfAddrsAdapterInfo;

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
    scan.ok = info.Adapters(scan.adapters);
  });
  worker.join();
  return scan;
}

// The kernel marks a link as running a moment after both ends of the pair are up.
std::string AwaitRunning(const std::string& name) {
  return "timeout 5 sh -c 'until ip -o link show " + name +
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
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root for a private network namespace";
  }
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
    IfAddrsAdapterInfo info(QStringLiteral("/nonexistent/nmcli"));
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

// A stand-in for the network manager's client: v0's connection is automatic, v1's manual.
class FakeNmcli {
public:
  explicit FakeNmcli(const char* body) {
    path_ = dir_.filePath(QStringLiteral("nmcli"));
    QFile script(path_);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QByteArray("#!/bin/sh\n") + body);
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QString Path() const { return path_; }

private:
  QTemporaryDir dir_;
  QString path_;
};

const char kAnsweringNmcli[] = R"(case "$*" in
  "-t -f UUID,DEVICE connection show --active") printf 'uuid\\:a:v0\nuuid-b:v1\nuuid-c:\n' ;;
  "-g ipv4.method connection show uuid uuid:a") echo auto ;;
  "-g ipv4.method connection show uuid uuid-b") echo manual ;;
  *) exit 2 ;;
esac
)";

TEST_F(IfAddrsAdapterInfoTest, TakesTheDhcpFlagFromTheNetworkManager) {
  const FakeNmcli nmcli(kAnsweringNmcli);
  IfAddrsAdapterInfo info(nmcli.Path());
  const Scan scan = ScanInFreshNamespace({"ip link add v0 type veth peer name v1"}, info);
  if (!scan.namespaced) GTEST_SKIP() << "network namespaces unavailable";
  ASSERT_TRUE(scan.ok);
  ASSERT_EQ(scan.adapters.size(), 2u);
  for (const Adapter& a : scan.adapters) {
    EXPECT_EQ(a.dhcpEnabled, a.description == "v0") << a.description;
    // An adapter that still waits for its lease has no address yet.
    ASSERT_EQ(a.addresses.size(), 1u);
    EXPECT_EQ(a.addresses[0].address, "0.0.0.0");
  }
}

TEST_F(IfAddrsAdapterInfoTest, ANetworkManagerThatHangsOrFailsGivesNoDhcpFlagAndNoLongWait) {
  for (const char* body : {"exec sleep 10\n", "exit 8\n"}) {
    SCOPED_TRACE(body);
    const FakeNmcli nmcli(body);
    IfAddrsAdapterInfo info(nmcli.Path(), 300);
    const auto start = std::chrono::steady_clock::now();
    const Scan scan = ScanInFreshNamespace({"ip link add v0 type veth peer name v1"}, info);
    if (!scan.namespaced) GTEST_SKIP() << "network namespaces unavailable";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    ASSERT_TRUE(scan.ok);
    ASSERT_EQ(scan.adapters.size(), 2u);
    for (const Adapter& a : scan.adapters) EXPECT_FALSE(a.dhcpEnabled);
  }
}

}  // namespace
