// Feeds arbitrary datagrams to every reply parser and arbitrary texts to the key, address and
// subnet helpers (a device's mask text reaches the latter straight from its datagram). Besides what
// the sanitizers catch, a broken promise of the codec aborts the run: a result outside
// TReplyResult, a payload copied on a refused reply, or a copy that is not exactly the bytes of the
// datagram.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "wireless/main/proto/CommandCodec.h"
#include "wireless/main/proto/ProtocolState.h"
#include "wireless/main/proto/SubnetHelpers.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool KnownResult(TReplyResult r) {
  return r == rrOk || r == rrForeign || r == rrWrongPassword || r == rrFailed;
}

// A sentinel-filled out record must stay untouched unless the parser accepted the packet, and
// must then hold exactly the datagram's bytes from offset.
template <typename T, typename Parse>
void CheckParser(const TCommandPacket& packet, std::size_t offset, Parse parse) {
  T out;
  std::memset(&out, 0x5A, sizeof out);
  const TReplyResult result = parse(out);
  Require(KnownResult(result));
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &out, sizeof out);
  if (result == rrOk) {
    Require(std::memcmp(bytes, packet.Bytes.data() + offset, sizeof(T)) == 0);
  } else {
    for (unsigned char b : bytes) Require(b == 0x5A);
  }
}

void FuzzParsers(const TCommandPacket& p, std::uint32_t sequence, const TMacAddress& mac) {
  const TReplyResult header = CheckReply(p, sequence, mac);
  Require(KnownResult(header));
  Require(CheckPasswordReply(p, sequence, mac) == header);
  Require(ParseSetApSettingsReply(p, sequence, mac) == header);

  CheckParser<TApSettings>(p, 17, [&](TApSettings& out) {
    const TReplyResult r = ParseApSettingsReply(p, sequence, mac, out);
    Require(header == rrOk ? (r == rrOk || r == rrForeign) : r == header);
    return r;
  });
  CheckParser<TStationSettings>(p, 17, [&](TStationSettings& out) {
    const TReplyResult r = ParseStationSettingsReply(p, sequence, mac, out);
    Require(header == rrOk ? (r == rrOk || r == rrForeign) : r == header);
    return r;
  });
  CheckParser<TSiteSurveyPage>(p, 14, [&](TSiteSurveyPage& out) {
    const TReplyResult r = ParseSiteSurveyReply(p, sequence, mac, out);
    Require(r == header);
    return r;
  });
  CheckParser<TProfileListPayload>(p, 14, [&](TProfileListPayload& out) {
    const TReplyResult r = ParseProfilesReply(p, sequence, mac, out);
    Require(r == header);
    return r;
  });
  CheckParser<TDeviceInfo>(p, 8, [&](TDeviceInfo& out) {
    const TReplyResult r = ParseDiscoveryReply(p, out);
    Require(r == rrOk || r == rrForeign);
    return r;
  });
}

void FuzzTexts(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::uint8_t sizeCode = data[0];
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  // Four texts of uneven lengths cut from the rest, so that short and long keys both occur.
  std::string keys[4];
  std::size_t pos = 0;
  for (std::size_t k = 0; k < 4 && pos <= rest.size(); ++k) {
    const std::size_t len = std::min(rest.size() - pos, static_cast<std::size_t>(7 * k + 5) * 2);
    keys[k] = rest.substr(pos, len);
    pos += len;
  }
  TKeyArea area;
  area.fill(0xCC);
  WepKeysFromHex(sizeCode, area, keys[0], keys[1], keys[2], keys[3]);
  const std::size_t used = sizeCode == 1 ? 5 : 13;
  for (std::size_t k = 0; k < 4; ++k)
    for (std::size_t i = used; i < 16; ++i) Require(area[16 * k + i] == 0);

  TAddressField field = {1, 2, 3, 4};
  if (SetAddressText(field, rest)) {
    TAddressField again{};
    Require(SetAddressText(again, AddressText(field)) && again == field);
  } else {
    Require(field == (TAddressField{1, 2, 3, 4}));
  }

  // Whatever the texts, the result is four numbers joined by three dots.
  const std::string address = rest.substr(0, rest.size() / 2);
  const std::string mask = rest.substr(rest.size() / 2);
  for (const std::string& dotted :
       {NetworkAddressOf(address, mask), BroadcastAddressOf(address, mask)})
    Require(std::count(dotted.begin(), dotted.end(), '.') == 3);

  TSsidField ssid;
  ssid.fill(0xEE);
  SetFieldText(ssid, rest);
  const std::string text = FieldText(ssid);
  Require(text.size() <= 32 && rest.compare(0, text.size(), text) == 0);
  Require(SameSsid(ssid, ssid));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TCommandPacket packet{};
  std::memcpy(packet.Bytes.data(), data, std::min(size, packet.Bytes.size()));

  // Against the packet's own sequence number and MAC, so that the status and payload tests are
  // reached, and against fixed ones, so that the header tests are too.
  TPacketHeader header;
  std::memcpy(&header, packet.Bytes.data(), sizeof header);
  FuzzParsers(packet, header.SequenceNumber(), header.Mac);
  FuzzParsers(packet, 2, TMacAddress{0x00, 0x50, 0x18, 0x01, 0x02, 0x03});

  FuzzTexts(data, size);
  return 0;
}
