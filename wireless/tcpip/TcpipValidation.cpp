/*
 * Checks the dialog's settings in a fixed order and returns the first fault with the box to focus.
 * The texts come in as six addresses of four octet boxes each, plus the DHCP, DNS and host name
 * settings. The static IP address and mask are checked only without DHCP. The gateway comes next,
 * then either the NT family's two DNS servers or the 9x family's host name and DNS address. Each
 * helper takes the index of an address's first box and looks at that box and the three after it.
 * Partly typed addresses are completed with "0" in place, so the caller reads the boxes back after
 * the check.
 */
#include "wireless/tcpip/TcpipValidation.h"

#include <cstddef>

namespace tcpip {

namespace {

// The index of each address's first box in memo; IP and mask come first, then the gateway and
// three DNS addresses.
constexpr int kIpBox = 0, kMaskBox = 4, kGatewayBox = 8, kDnsBox = 12, kPreferredBox = 16,
              kAlternateBox = 20;

// The same whole-number reading as the octet boxes: an optional sign and digits only.
bool WholeNumber(const std::string& text, int& value) {
  const std::size_t first = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  // A sign with no digits is refused, and the ten-character limit keeps v well within long long.
  if (first == text.size() || text.size() > 10) return false;
  long long v = 0;
  for (std::size_t i = first; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  value = static_cast<int>(text[0] == '-' ? -v : v);
  return true;
}

// The first empty box of the address starting at box, or NoFocus.
int FirstEmpty(const TEntries& e, int box) {
  for (int i = box; i < box + 4; ++i)
    if (e.memo[i].empty()) return i;
  return kNoFocus;
}

// An address whose first box is empty while another of its boxes holds text.
bool HeadMissing(const TEntries& e, int box) {
  return e.memo[box].empty() &&
         (!e.memo[box + 1].empty() || !e.memo[box + 2].empty() || !e.memo[box + 3].empty());
}

// Completes only an address whose first box holds text: "10", "", "5", "" becomes 10.0.5.0.
void FillZeros(TEntries& e, int box) {
  if (e.memo[box].empty()) return;
  for (int i = box + 1; i < box + 4; ++i)
    if (e.memo[i].empty()) e.memo[i] = "0";
}

bool AllEmpty(const TEntries& e, int box) {
  for (int i = box; i < box + 4; ++i)
    if (!e.memo[i].empty()) return false;
  return true;
}

}  // namespace

TEntryCheck CheckEntries(TEntries& e) {
  if (!e.dhcp) {
    if (const int blank = FirstEmpty(e, kIpBox); blank != kNoFocus)
      return {efIpIncomplete, blank, false};
    int first = 0;
    if (!WholeNumber(e.memo[kIpBox], first)) return {efIpNotANumber, kIpBox, false};
    // The first octet must be 1..223 and not 127, so 0, 127 and 224 up are refused, and the whole
    // box is selected.
    if (first > 223 || first == 127 || first < 1) return {efIpInvalid, kIpBox, true};
    if (const int blank = FirstEmpty(e, kMaskBox); blank != kNoFocus)
      return {efMaskIncomplete, blank, false};
    bool allOnes = true;
    for (int i = kMaskBox; i < kMaskBox + 4; ++i) allOnes = allOnes && e.memo[i] == "255";
    if (allOnes) return {efMaskInvalid, kMaskBox + 3, true};
  }

  // The gateway may stay empty, but text in a later box with the first box empty is a fault.
  if (HeadMissing(e, kGatewayBox)) return {efGatewayIncomplete, kGatewayBox, false};
  FillZeros(e, kGatewayBox);

  if (e.ntFamily) {
    if (HeadMissing(e, kPreferredBox)) return {efPreferredDnsIncomplete, kPreferredBox, false};
    FillZeros(e, kPreferredBox);
    if (HeadMissing(e, kAlternateBox)) return {efAlternateDnsIncomplete, kAlternateBox, false};
    FillZeros(e, kAlternateBox);
    // HeadMissing and FillZeros have just run, so a non-empty first alternate box means a complete
    // alternate address, and it moves up when the preferred one is empty.
    if (AllEmpty(e, kPreferredBox) && !e.memo[kAlternateBox].empty()) {
      for (int i = 0; i < 4; ++i) {
        e.memo[kPreferredBox + i] = e.memo[kAlternateBox + i];
        e.memo[kAlternateBox + i].clear();
      }
    }
    if (!e.memo[kPreferredBox].empty() && !e.memo[kAlternateBox].empty()) {
      bool same = true;
      for (int i = 0; i < 4; ++i)
        same = same && e.memo[kPreferredBox + i] == e.memo[kAlternateBox + i];
      if (same) return {efSameDns, kNoFocus, false};
    }
    // The NT family never reaches the host name and 9x DNS checks below.
    return {};
  }

  // With DNS on, a host name is required; the DNS address itself may still stay empty.
  if (e.dns && e.host.empty()) return {efNoHostName, kHostFocus, false};
  if (HeadMissing(e, kDnsBox)) return {efDnsIncomplete, kDnsBox, false};
  // HeadMissing applies whether DNS is on or off, but the zeros are filled in only when it is on.
  if (e.dns) FillZeros(e, kDnsBox);
  return {};
}

const char* EntryFaultText(TEntryFault fault) {
  switch (fault) {
    case efIpIncomplete:
      return "The IP address is incomplete. Please fill in the blank field.";
    case efIpInvalid:
      return "The specified IP address is not valid.";
    case efMaskIncomplete:
      return "The Subnet Mask is incomplete. Please fill in the blank field.";
    case efMaskInvalid:
      return "The Subnet Mask specified is not valid.";
    case efGatewayIncomplete:
      return "The gateway address is incomplete. Please fill in the blank field.";
    case efPreferredDnsIncomplete:
      return "The preferred DNS server is incomplete. Please fill in the blank field.";
    case efAlternateDnsIncomplete:
      return "The alternate DNS server is incomplete. Please fill in the blank field.";
    case efSameDns:
      return "The alternate DNS server cannot be the same as the preferred DNS server. Please "
             "enter a different IP address for the alternate DNS server.";
    case efNoHostName:
      return "To use DNS, you must specify a host name for your computer.";
    case efDnsIncomplete:
      return "The DNS address is incomplete. Please fill in the blank field.";
    // efIpNotANumber has no text here; the dialog reports it through its octet conversion instead.
    case efNone:
    case efIpNotANumber:
      break;
  }
  return "";
}

}  // namespace tcpip
