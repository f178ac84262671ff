#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/TestNames.h"
#include "wireless/main/proto/SubnetHelpers.h"

namespace {

struct SubnetCase {
  const char* address;
  const char* mask;
  const char* network;
  const char* broadcast;
};

// CTest names each case after this text, so an empty field must still show.
void PrintTo(const SubnetCase& c, std::ostream* os) {
  *os << (*c.address ? c.address : "(empty)") << " mask " << (*c.mask ? c.mask : "(empty)");
}

class SubnetHelpers : public testing::TestWithParam<SubnetCase> {};

TEST_P(SubnetHelpers, NetworkAndBroadcastAddress) {
  const SubnetCase& c = GetParam();
  EXPECT_EQ(NetworkAddressOf(c.address, c.mask), c.network);
  EXPECT_EQ(BroadcastAddressOf(c.address, c.mask), c.broadcast);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubnetHelpers,
    testing::Values(
        SubnetCase{"192.168.1.20", "255.255.255.0", "192.168.1.0", "192.168.1.255"},
        SubnetCase{"10.1.2.3", "255.255.0.0", "10.1.0.0", "10.1.255.255"},
        SubnetCase{"10.77.0.1", "255.255.255.0", "10.77.0.0", "10.77.0.255"},
        // No dots: the first three parts are empty and read as 0.
        SubnetCase{"5", "255.255.255.255", "0.0.0.5", "0.0.0.5"},
        // Blanks and signs are read as the C library reads them; no range check.
        SubnetCase{" 10.-1.2x.3", "255.255.255.0", "10.255.2.0", "10.-1.2.255"},
        SubnetCase{"0.0.0.0", "0.0.0.0", "0.0.0.0", "255.255.255.255"},
        SubnetCase{"", "", "0.0.0.0", "255.255.255.255"},
        // Numbers beyond 32 bits read as the nearest 32-bit limit; 255 - m wraps.
        SubnetCase{"4294967296.1.1.1", "-1.255.255.255", "2147483647.1.1.1", "2147483647.1.1.1"},
        SubnetCase{"1.1.1.1", "-99999999999999999999.255.255.255", "0.1.1.1", "-2147483393.1.1.1"},
        SubnetCase{"-5.1.1.1", "99999999999.255.255.0", "2147483643.1.1.0", "-5.1.1.255"}),
    testsupport::PrintedName());

}  // namespace
