// The guard every test with real broadcasts relies on before it sends anything.

#include "tests/support/PrivateNetwork.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace {

using testsupport::InPrivateNetwork;

// A namespace kept by `ip netns`, as netlab makes them, under a name that no netlab run ever
// takes for a leftover of its own.
class KeptNamespace {
public:
  KeptNamespace() : name_("unit-private-network-" + std::to_string(::getpid())) {
    made_ = std::system(("ip netns add " + name_ + " 2>/dev/null").c_str()) == 0;
  }
  ~KeptNamespace() {
    if (made_) std::system(("ip netns del " + name_).c_str());
  }
  KeptNamespace(const KeptNamespace&) = delete;
  KeptNamespace& operator=(const KeptNamespace&) = delete;

  bool Made() const { return made_; }
  const std::string& Name() const { return name_; }

  // Whether the guard lets a thread that entered the namespace (or not) send.
  bool GuardInside(bool enter) const {
    bool result = false;
    std::thread worker([&] {
      if (enter) {
        const int fd = ::open(("/run/netns/" + name_).c_str(), O_RDONLY | O_CLOEXEC);
        // Only this thread moves; it ends in the namespace and takes nothing else along.
        if (fd < 0 || ::unshare(CLONE_FS) != 0 || ::setns(fd, CLONE_NEWNET) != 0) {
          ADD_FAILURE() << "cannot enter " << name_;
        }
        if (fd >= 0) ::close(fd);
      }
      result = InPrivateNetwork();
    });
    worker.join();
    return result;
  }

private:
  std::string name_;
  bool made_ = false;
};

class PrivateNetworkTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a network namespace";
    ASSERT_TRUE(ns_.Made());
    ::unsetenv("NETLAB_NS_PC");
    ::unsetenv("NETLAB_NS_DEV");
  }
  void TearDown() override {
    ::unsetenv("NETLAB_NS_PC");
    ::unsetenv("NETLAB_NS_DEV");
  }
  KeptNamespace ns_;
};

TEST_F(PrivateNetworkTest, OnlyInsideANamespaceThatTheRunNames) {
  EXPECT_FALSE(ns_.GuardInside(false)) << "the machine's own network, no run named";
  EXPECT_FALSE(ns_.GuardInside(true)) << "a namespace, but not one of the run's";

  ::setenv("NETLAB_NS_PC", ns_.Name().c_str(), 1);
  EXPECT_TRUE(ns_.GuardInside(true));
  EXPECT_FALSE(ns_.GuardInside(false)) << "the run exists, but this thread is not in it";
  EXPECT_FALSE(InPrivateNetwork());
}

TEST_F(PrivateNetworkTest, NamesThatAreNoNamespaceNameNeverCount) {
  // The machine's own namespace under a path of its own choosing.
  for (const char* name : {"", "../../proc/thread-self/ns/net", "/proc/thread-self/ns/net", ".."}) {
    SCOPED_TRACE(name);
    ::setenv("NETLAB_NS_DEV", name, 1);
    EXPECT_FALSE(ns_.GuardInside(false));
  }
}

}  // namespace
