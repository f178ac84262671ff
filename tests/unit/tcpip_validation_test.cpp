#include "wireless/tcpip/TcpipValidation.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "wireless/tcpip/TcpipText.h"

namespace {

using namespace tcpip;

// The six addresses of the dialog, in box order: IP address, mask, gateway, 9x DNS server,
// preferred and alternate DNS server; each written dotted, "10" for a first box alone, ".1.."
// for a second box alone.
using Addresses = std::array<const char*, 6>;

struct Row {
  const char* name;
  bool nt;
  bool dhcp;
  bool dns;
  const char* host;
  Addresses before;
  TEntryFault fault;
  int focus;
  bool selectAll;
  Addresses after;  // the boxes once the check is done
};

TEntries Entries(const Row& row, const Addresses& addresses) {
  TEntries e;
  e.ntFamily = row.nt;
  e.dhcp = row.dhcp;
  e.dns = row.dns;
  e.host = row.host;
  for (int a = 0; a < 6; ++a) {
    const std::array<std::string, 4> parts = DottedParts(addresses[a]);
    for (int i = 0; i < 4; ++i) e.memo[a * 4 + i] = parts[i];
  }
  return e;
}

class CheckEntriesTest : public testing::TestWithParam<Row> {};

TEST_P(CheckEntriesTest, FindsTheFirstFaultAndCompletesWhatItPassed) {
  const Row& row = GetParam();
  TEntries entries = Entries(row, row.before);
  const TEntryCheck check = CheckEntries(entries);
  EXPECT_EQ(check.fault, row.fault);
  EXPECT_EQ(check.focus, row.focus);
  EXPECT_EQ(check.selectAll, row.selectAll);
  EXPECT_EQ(entries.memo, Entries(row, row.after).memo);
}

constexpr bool NT = true, X9 = false;
const char* const Ip = "192.168.1.5";
const char* const Mask = "255.255.255.0";

INSTANTIATE_TEST_SUITE_P(Cases, CheckEntriesTest,
                         testing::Values(Row{"dhcpSkipsAddressAndMask",
                                             NT,
                                             true,
                                             true,
                                             "",
                                             {"1", "", "", "", "", ""},
                                             efNone,
                                             kNoFocus,
                                             false,
                                             {"1", "", "", "", "", ""}},
                                         Row{"ipIncompleteFocusesFirstBlank",
                                             NT,
                                             false,
                                             true,
                                             "",
                                             {"192.168..5", Mask, "", "", "", ""},
                                             efIpIncomplete,
                                             2,
                                             false,
                                             {"192.168..5", Mask, "", "", "", ""}},
                                         Row{"ip127Refused",
                                             NT,
                                             false,
                                             true,
                                             "",
                                             {"127.0.0.1", Mask, "", "", "", ""},
                                             efIpInvalid,
                                             0,
                                             true,
                                             {"127.0.0.1", Mask, "", "", "", ""}},
                                         Row{"ip126Passes",
                                             NT,
                                             false,
                                             true,
                                             "",
                                             {"126.0.0.1", Mask, "", "", "", ""},
                                             efNone,
                                             kNoFocus,
                                             false,
                                             {"126.0.0.1", Mask, "", "", "", ""}},
                                         Row{"ip128Passes",
                                             NT,
                                             false,
                                             true,
                                             "",
                                             {"128.0.0.1", Mask, "", "", "", ""},
                                             efNone,
                                             kNoFocus,
                                             false,
                                             {"128.0.0.1", Mask, "", "", "", ""}},
                                         Row{"ip224Refused",
                                             NT,
                                             false,
                                             true,
                                             "",
                                             {"224.0.0.1", Mask, "", "", "", ""},
                                             efIpInvalid,
                                             0,
                                             true,
                                             {"224.0.0.1", Mask, "", "", "", ""}},
                                         Row{"ip0Refused",
                                             NT,
                                             false,
                                             true,
                                             "",
                                             {"0.0.0.1", Mask, "", "", "", ""},
                                             efIpInvalid,
                                             0,
                                             true,
                                             {"0.0.0.1", Mask, "", "", "", ""}},
                                         Row{"ipPastedText",
                                             NT,
                                             false,
                                             true,
                                             "",
                                             {"1a.0.0.1", Mask, "", "", "", ""},
                                             efIpNotANumber,
                                             0,
                                             false,
                                             {"1a.0.0.1", Mask, "", "", "", ""}},
                                         Row{"maskIncomplete",
                                             NT,
                                             false,
                                             true,
                                             "",
                                             {Ip, "255.255..0", "", "", "", ""},
                                             efMaskIncomplete,
                                             6,
                                             false,
                                             {Ip, "255.255..0", "", "", "", ""}},
                                         Row{"maskAllOnesRefused",
                                             NT,
                                             false,
                                             true,
                                             "",
                                             {Ip, "255.255.255.255", "", "", "", ""},
                                             efMaskInvalid,
                                             7,
                                             true,
                                             {Ip, "255.255.255.255", "", "", "", ""}},
                                         Row{"maskNotContiguousPasses",
                                             NT,
                                             false,
                                             true,
                                             "",
                                             {Ip, "255.0.255.0", "", "", "", ""},
                                             efNone,
                                             kNoFocus,
                                             false,
                                             {Ip, "255.0.255.0", "", "", "", ""}},
                                         Row{"maskZeroPasses",
                                             NT,
                                             false,
                                             true,
                                             "",
                                             {Ip, "0.0.0.0", "", "", "", ""},
                                             efNone,
                                             kNoFocus,
                                             false,
                                             {Ip, "0.0.0.0", "", "", "", ""}},
                                         Row{"gatewayFirstOctetCompleted",
                                             NT,
                                             true,
                                             true,
                                             "",
                                             {"", "", "10", "", "", ""},
                                             efNone,
                                             kNoFocus,
                                             false,
                                             {"", "", "10.0.0.0", "", "", ""}},
                                         Row{"gatewayWithoutFirstBox",
                                             NT,
                                             true,
                                             true,
                                             "",
                                             {"", "", ".1..", "", "", ""},
                                             efGatewayIncomplete,
                                             8,
                                             false,
                                             {"", "", ".1..", "", "", ""}},
                                         Row{"alternateMovesToPreferred",
                                             NT,
                                             true,
                                             true,
                                             "",
                                             {"", "", "", "", "", "10.0.0.5"},
                                             efNone,
                                             kNoFocus,
                                             false,
                                             {"", "", "", "", "10.0.0.5", ""}},
                                         Row{"alternateCompletedThenMoved",
                                             NT,
                                             true,
                                             true,
                                             "",
                                             {"", "", "", "", "", "10"},
                                             efNone,
                                             kNoFocus,
                                             false,
                                             {"", "", "", "", "10.0.0.0", ""}},
                                         Row{"sameDnsTwice",
                                             NT,
                                             true,
                                             true,
                                             "",
                                             {"", "", "", "", "10.0.0.1", "10.0.0.1"},
                                             efSameDns,
                                             kNoFocus,
                                             false,
                                             {"", "", "", "", "10.0.0.1", "10.0.0.1"}},
                                         Row{"dnsComparedAsTexts",
                                             NT,
                                             true,
                                             true,
                                             "",
                                             {"", "", "", "", "10.0.0.1", "10.00.0.1"},
                                             efNone,
                                             kNoFocus,
                                             false,
                                             {"", "", "", "", "10.0.0.1", "10.00.0.1"}},
                                         Row{"preferredIncompleteKeepsGatewayZeros",
                                             NT,
                                             true,
                                             true,
                                             "",
                                             {"", "", "10", "", ".1..", ""},
                                             efPreferredDnsIncomplete,
                                             16,
                                             false,
                                             {"", "", "10.0.0.0", "", ".1..", ""}},
                                         Row{"alternateIncomplete",
                                             NT,
                                             true,
                                             true,
                                             "",
                                             {"", "", "", "", "10.0.0.1", "..2."},
                                             efAlternateDnsIncomplete,
                                             20,
                                             false,
                                             {"", "", "", "", "10.0.0.1", "..2."}},
                                         Row{"ntIgnoresHostAndNineXDns",
                                             NT,
                                             true,
                                             true,
                                             "",
                                             {"", "", "", ".1..", "", ""},
                                             efNone,
                                             kNoFocus,
                                             false,
                                             {"", "", "", ".1..", "", ""}},
                                         Row{"nineXDnsOnNeedsAHostName",
                                             X9,
                                             true,
                                             true,
                                             "",
                                             {"", "", "", "", "", ""},
                                             efNoHostName,
                                             kHostFocus,
                                             false,
                                             {"", "", "", "", "", ""}},
                                         Row{"nineXDnsOffDnsWithoutFirstBox",
                                             X9,
                                             true,
                                             false,
                                             "",
                                             {"", "", "", ".1..", "", ""},
                                             efDnsIncomplete,
                                             12,
                                             false,
                                             {"", "", "", ".1..", "", ""}},
                                         Row{"nineXDnsOffNoZeros",
                                             X9,
                                             true,
                                             false,
                                             "",
                                             {"", "", "", "192", "", ""},
                                             efNone,
                                             kNoFocus,
                                             false,
                                             {"", "", "", "192", "", ""}},
                                         Row{"nineXDnsOnZerosFilled",
                                             X9,
                                             true,
                                             true,
                                             "pc",
                                             {"", "", "", "192", "", ""},
                                             efNone,
                                             kNoFocus,
                                             false,
                                             {"", "", "", "192.0.0.0", "", ""}},
                                         Row{"nineXIgnoresNtDns",
                                             X9,
                                             true,
                                             true,
                                             "pc",
                                             {"", "", "", "", ".1..", "10.0.0.1"},
                                             efNone,
                                             kNoFocus,
                                             false,
                                             {"", "", "", "", ".1..", "10.0.0.1"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntryFaultText, EveryFaultThatShowsAMessageHasItsOwn) {
  const std::pair<TEntryFault, const char*> texts[] = {
      {efIpIncomplete, "The IP address is incomplete. Please fill in the blank field."},
      {efIpInvalid, "The specified IP address is not valid."},
      {efMaskIncomplete, "The Subnet Mask is incomplete. Please fill in the blank field."},
      {efMaskInvalid, "The Subnet Mask specified is not valid."},
      {efGatewayIncomplete, "The gateway address is incomplete. Please fill in the blank field."},
      {efPreferredDnsIncomplete,
       "The preferred DNS server is incomplete. Please fill in the blank field."},
      {efAlternateDnsIncomplete,
       "The alternate DNS server is incomplete. Please fill in the blank field."},
      {efSameDns,
       "The alternate DNS server cannot be the same as the preferred DNS server. Please enter a "
       "different IP address for the alternate DNS server."},
      {efNoHostName, "To use DNS, you must specify a host name for your computer."},
      {efDnsIncomplete, "The DNS address is incomplete. Please fill in the blank field."},
      {efIpNotANumber, ""},
      {efNone, ""},
  };
  for (const auto& [fault, text] : texts)
    EXPECT_EQ(std::string(EntryFaultText(fault)), text) << fault;
}

}  // namespace
