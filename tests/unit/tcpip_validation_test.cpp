/*
 * Drives CheckEntries over a table of dialog states and checks which fault it reports first, which
 * box gets focus, whether that box's text is selected, and how the boxes look afterwards. Entries
 * turns a Setting and six dotted addresses into the 24-box memo, with DottedParts splitting each
 * address into its four boxes. The expected addresses go through the same conversion to give the
 * memo the check should leave. A last test pins the message text of each fault.
 */
#include "wireless/tcpip/TcpipValidation.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "tests/support/TestNames.h"
#include "wireless/tcpip/TcpipText.h"

namespace {

using namespace tcpip;

// The six addresses of the dialog, in box order: IP address, mask, gateway, 9x DNS server,
// preferred and alternate DNS server; each written dotted, "10" for a first box alone, ".1.."
// for a second box alone.
using Addresses = std::array<const char*, 6>;

// What the dialog is set to besides its addresses.
struct Setting {
  bool nt;
  bool dhcp;
  bool dns;
  const char* host;
};

// NT with a fixed address or DHCP; 9x with DHCP and DNS on, without a host name or with one, or
// with DNS off.
constexpr Setting kNtFixed{true, false, true, ""};
constexpr Setting kNtDhcp{true, true, true, ""};
constexpr Setting kNineXNoHost{false, true, true, ""};
constexpr Setting kNineXDnsOn{false, true, true, "pc"};
constexpr Setting kNineXDnsOff{false, true, false, ""};

// focus is a box index into the 24-box memo, where part i of address a sits at a*4+i, or else
// kNoFocus or kHostFocus.
struct Row {
  const char* name;
  Setting setting;
  Addresses before;
  TEntryFault fault;
  int focus;
  bool selectAll;
  Addresses after;  // the boxes once the check is done
};

// A row of the table; without `after` where the check leaves the boxes as they were.
Row Case(const char* name, const Setting& setting, const Addresses& before, TEntryFault fault,
         int focus, bool selectAll, const Addresses& after) {
  return {name, setting, before, fault, focus, selectAll, after};
}
// Rows without an after value expect the memo to be left untouched, so the same addresses are
// passed as both before and after.
Row Case(const char* name, const Setting& setting, const Addresses& before, TEntryFault fault,
         int focus, bool selectAll) {
  return Case(name, setting, before, fault, focus, selectAll, before);
}

TEntries Entries(const Setting& setting, const Addresses& addresses) {
  TEntries e;
  e.ntFamily = setting.nt;
  e.dhcp = setting.dhcp;
  e.dns = setting.dns;
  e.host = setting.host;
  // Address a fills boxes a*4 to a*4+3, so the preferred DNS server, address 4, starts at box 16.
  for (int a = 0; a < 6; ++a) {
    const std::array<std::string, 4> parts = DottedParts(addresses[a]);
    for (int i = 0; i < 4; ++i) e.memo[a * 4 + i] = parts[i];
  }
  return e;
}

class CheckEntriesTest : public testing::TestWithParam<Row> {};

TEST_P(CheckEntriesTest, FindsTheFirstFaultAndCompletesWhatItPassed) {
  const Row& row = GetParam();
  TEntries entries = Entries(row.setting, row.before);
  const TEntryCheck check = CheckEntries(entries);
  EXPECT_EQ(check.fault, row.fault);
  EXPECT_EQ(check.focus, row.focus);
  EXPECT_EQ(check.selectAll, row.selectAll);
  // Comparing whole memos catches both the completions the check makes and any other box it
  // alters.
  EXPECT_EQ(entries.memo, Entries(row.setting, row.after).memo);
}

const char* const Ip = "192.168.1.5";
const char* const Mask = "255.255.255.0";

// Focus numbers follow a*4+i. "192.168..5" leaves the third IP box blank, so focus is 2. An
// all-ones mask is refused at box 7, the mask's last box. A gateway without its first box focuses
// box 8. Among these rows only 127, 224 and 0 as a first octet are refused, while 126 and 128
// pass.
const Row kRows[] = {
    Case("dhcpSkipsAddressAndMask", kNtDhcp, {"1", "", "", "", "", ""}, efNone, kNoFocus, false),
    Case("ipIncompleteFocusesFirstBlank", kNtFixed, {"192.168..5", Mask, "", "", "", ""},
         efIpIncomplete, 2, false),
    Case("ip127Refused", kNtFixed, {"127.0.0.1", Mask, "", "", "", ""}, efIpInvalid, 0, true),
    Case("ip126Passes", kNtFixed, {"126.0.0.1", Mask, "", "", "", ""}, efNone, kNoFocus, false),
    Case("ip128Passes", kNtFixed, {"128.0.0.1", Mask, "", "", "", ""}, efNone, kNoFocus, false),
    Case("ip224Refused", kNtFixed, {"224.0.0.1", Mask, "", "", "", ""}, efIpInvalid, 0, true),
    Case("ip0Refused", kNtFixed, {"0.0.0.1", Mask, "", "", "", ""}, efIpInvalid, 0, true),
    Case("ipPastedText", kNtFixed, {"1a.0.0.1", Mask, "", "", "", ""}, efIpNotANumber, 0, false),
    Case("maskIncomplete", kNtFixed, {Ip, "255.255..0", "", "", "", ""}, efMaskIncomplete, 6,
         false),
    Case("maskAllOnesRefused", kNtFixed, {Ip, "255.255.255.255", "", "", "", ""}, efMaskInvalid, 7,
         true),
    Case("maskNotContiguousPasses", kNtFixed, {Ip, "255.0.255.0", "", "", "", ""}, efNone, kNoFocus,
         false),
    Case("maskZeroPasses", kNtFixed, {Ip, "0.0.0.0", "", "", "", ""}, efNone, kNoFocus, false),
    Case("gatewayFirstOctetCompleted", kNtDhcp, {"", "", "10", "", "", ""}, efNone, kNoFocus, false,
         {"", "", "10.0.0.0", "", "", ""}),
    Case("gatewayWithoutFirstBox", kNtDhcp, {"", "", ".1..", "", "", ""}, efGatewayIncomplete, 8,
         false),
    Case("alternateMovesToPreferred", kNtDhcp, {"", "", "", "", "", "10.0.0.5"}, efNone, kNoFocus,
         false, {"", "", "", "", "10.0.0.5", ""}),
    Case("alternateCompletedThenMoved", kNtDhcp, {"", "", "", "", "", "10"}, efNone, kNoFocus,
         false, {"", "", "", "", "10.0.0.0", ""}),
    Case("sameDnsTwice", kNtDhcp, {"", "", "", "", "10.0.0.1", "10.0.0.1"}, efSameDns, kNoFocus,
         false),
    Case("dnsComparedAsTexts", kNtDhcp, {"", "", "", "", "10.0.0.1", "10.00.0.1"}, efNone, kNoFocus,
         false),
    Case("preferredIncompleteKeepsGatewayZeros", kNtDhcp, {"", "", "10", "", ".1..", ""},
         efPreferredDnsIncomplete, 16, false, {"", "", "10.0.0.0", "", ".1..", ""}),
    Case("alternateIncomplete", kNtDhcp, {"", "", "", "", "10.0.0.1", "..2."},
         efAlternateDnsIncomplete, 20, false),
    Case("ntIgnoresHostAndNineXDns", kNtDhcp, {"", "", "", ".1..", "", ""}, efNone, kNoFocus,
         false),
    Case("nineXDnsOnNeedsAHostName", kNineXNoHost, {"", "", "", "", "", ""}, efNoHostName,
         kHostFocus, false),
    Case("nineXDnsOffDnsWithoutFirstBox", kNineXDnsOff, {"", "", "", ".1..", "", ""},
         efDnsIncomplete, 12, false),
    Case("nineXDnsOffNoZeros", kNineXDnsOff, {"", "", "", "192", "", ""}, efNone, kNoFocus, false),
    Case("nineXDnsOnZerosFilled", kNineXDnsOn, {"", "", "", "192", "", ""}, efNone, kNoFocus, false,
         {"", "", "", "192.0.0.0", "", ""}),
    Case("nineXIgnoresNtDns", kNineXDnsOn, {"", "", "", "", ".1..", "10.0.0.1"}, efNone, kNoFocus,
         false),
};

INSTANTIATE_TEST_SUITE_P(Cases, CheckEntriesTest, testing::ValuesIn(kRows),
                         testsupport::NamedBy<&Row::name>());

// efIpNotANumber and efNone both give empty text, so the table also checks that those two show no
// message.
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
  // The fault value is streamed so that a failing row can be told apart from the others.
  for (const auto& [fault, text] : texts)
    EXPECT_EQ(std::string(EntryFaultText(fault)), text) << fault;
}

}  // namespace
