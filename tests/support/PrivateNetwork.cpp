#include "tests/support/PrivateNetwork.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>

extern char** environ;

namespace testsupport {

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool InPrivateNetwork() {
  // The thread's own entry, not the process's: a test may move a single thread.
  struct stat ours {};
  if (::stat("/proc/thread-self/ns/net", &ours) != 0) return false;
  constexpr std::string_view kPrefix = "NETLAB_NS_";
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view variable = *entry;
    const std::size_t equals = variable.find('=');
    if (!variable.starts_with(kPrefix) || equals == std::string_view::npos) continue;
    const std::string_view name = variable.substr(equals + 1);
    // A name, never a path: only namespaces kept by `ip netns` count.
    if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") {
      continue;
    }
    // Two namespaces are the same exactly when their files are the same inode.
    struct stat theirs {};
    const std::string path = "/run/netns/" + std::string(name);
    if (::stat(path.c_str(), &theirs) == 0 && SameFile(ours, theirs)) return true;
  }
  return false;
}

}  // namespace testsupport
