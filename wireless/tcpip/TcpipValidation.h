#pragma once

#include <array>
#include <string>

// The rules the TCP/IP dialog checks its entries by before anything is written. Plain C++, no
// Qt: the dialog hands over its box texts and shows what comes back.
namespace tcpip {

enum TEntryFault {
  efNone,
  efIpIncomplete,
  efIpInvalid,
  efIpNotANumber,  // the first IP octet is no whole number: the conversion's own report
  efMaskIncomplete,
  efMaskInvalid,
  efGatewayIncomplete,
  efPreferredDnsIncomplete,
  efAlternateDnsIncomplete,
  efSameDns,
  efNoHostName,
  efDnsIncomplete,
};

// Where the focus goes after a fault: an octet box (0 for Memo1 .. 23 for Memo24), the host
// name, or nowhere.
inline constexpr int kNoFocus = -1;
inline constexpr int kHostFocus = 24;

struct TEntries {
  bool ntFamily = false;
  bool dhcp = false;
  bool dns = true;
  std::string host;
  std::array<std::string, 24> memo;  // Memo1..Memo24
};

struct TEntryCheck {
  TEntryFault fault = efNone;
  int focus = kNoFocus;
  bool selectAll = false;
};

// Checks the entries step by step and stops at the first fault. Completes partly typed gateway
// and DNS addresses with zeros and moves a lone alternate DNS server into the preferred place,
// in entries.memo; what an earlier step wrote stays when a later one fails.
TEntryCheck CheckEntries(TEntries& entries);

// The fixed English message of a fault; empty for efNone and efIpNotANumber.
const char* EntryFaultText(TEntryFault fault);

}  // namespace tcpip
