#pragma once

namespace testsupport {

// True when the calling thread runs in one of the network namespaces that scripts/netlab made
// for this run (those it names in the NETLAB_NS_* variables), where what the thread broadcasts
// reaches nobody but the run's simulated devices. False anywhere else, and when that cannot be
// told.
bool InPrivateNetwork();

}  // namespace testsupport
