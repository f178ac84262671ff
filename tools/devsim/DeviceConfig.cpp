/*
 * Builds simulated devices from text made of key=value settings. Each device starts from
 * DefaultDevice, whose factory values are themselves applied through ApplyKey. Each later pair
 * either overwrites a value or, for network and profile, appends an entry. ParseDevice reads one
 * device from a single comma-separated description with backslash escapes. ParseFile reads several
 * devices from lines grouped under [device] headers, and LoadFile feeds it a file's contents.
 * Failures return false with a message in error that names the key, prefixed with the line and
 * then the path as each layer adds them.
 */
#include "tools/devsim/DeviceConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include "wireless/main/proto/ProtocolState.h"

namespace {

// Longer than any wait of the program, which gives up on a restart after a minute.
constexpr unsigned kMaxWaitMs = 600000;

// The cast to unsigned char keeps bytes above 127 from reaching std::isspace as negative values,
// which it does not accept.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Returns -1 for a character that is not a hex digit. Both letter cases are accepted.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Unescape(std::string_view in, std::string& out, std::string& error) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      out += in[i];
      continue;
    }
    if (i + 1 >= in.size()) {
      error = "a lone '\\' at the end of a text";
      return false;
    }
    const char next = in[++i];
    if (next == '\\' || next == ',') {
      out += next;
    } else if (next == 'x' && i + 2 < in.size() && HexDigit(in[i + 1]) >= 0 &&
               HexDigit(in[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(in[i + 1]) * 16 + HexDigit(in[i + 2]));
      i += 2;
    } else {
      error = "unknown escape '\\" + std::string(1, next) + "' (use \\xHH, \\, or \\\\)";
      return false;
    }
  }
  return true;
}

// A text field is NUL-padded; a text that fills it exactly has no terminator, as on the wire.
template <std::size_t N>
bool SetText(std::array<std::uint8_t, N>& field, std::string_view key, std::string_view raw,
             std::string& error) {
  // The length is counted after unescaping, so \xHH is one byte. On any error the field keeps its
  // old contents, because it is cleared only after the length check.
  std::string text;
  if (!Unescape(raw, text, error)) return false;
  if (text.size() > N) {
    error = std::string(key) + " is " + std::to_string(text.size()) + " bytes; the field holds " +
            std::to_string(N);
    return false;
  }
  field.fill(0);
  std::copy(text.begin(), text.end(), field.begin());
  return true;
}

// Decimal, or hexadecimal after "0x".
bool ParseNumber(std::string_view text, unsigned max, unsigned& value) {
  // A bare 0x stays in decimal and fails on the x. from_chars accepts no sign or leading blanks,
  // so -1 and ' 5' are refused. value is written only on success.
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  unsigned parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, base);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || parsed > max)
    return false;
  value = parsed;
  return true;
}

bool ParseByte(std::string_view text, std::uint8_t& value) {
  unsigned parsed = 0;
  if (!ParseNumber(text, 255, parsed)) return false;
  value = static_cast<std::uint8_t>(parsed);
  return true;
}

bool SetByte(std::uint8_t& field, std::string_view key, std::string_view value,
             std::string& error) {
  // ParseByte writes only on success, so a refused value leaves the field as it was.
  if (ParseByte(value, field)) return true;
  error =
      std::string(key) + " must be a number 0-255 (0x.. for hex), not '" + std::string(value) + "'";
  return false;
}

bool SetAddress(TAddressField& field, std::string_view key, std::string_view value,
                std::string& error) {
  if (SetAddressText(field, value)) return true;
  error = std::string(key) + " must be a dotted address like 192.168.1.254, not '" +
          std::string(value) + "'";
  return false;
}

// Bytes the program only carries: a pattern that differs from byte to byte shows whether each
// one came back from where it was.
template <std::size_t N>
void FillPattern(std::array<std::uint8_t, N>& field, std::uint8_t first) {
  // The values wrap modulo 256: with first 0xF0 over 20 bytes the run goes 0xFF, 0x00, 0x01 and so
  // on.
  for (std::size_t i = 0; i < N; ++i) field[i] = static_cast<std::uint8_t>(first + i);
}

// The keys and the carried bytes of an adapter's record and of its profiles: not zero, so that
// whatever goes back unchanged can be told from what was cleared.
void FillStationPattern(TStationSettings& station) {
  // Only these carried fields get patterns. Every other field keeps what the caller set.
  station.Reserved34 = 0x5A;
  FillPattern(station.KeyArea, 0xC0);
  station.Reserved104 = 0xA5;
  station.Reserved105 = {0x69, 0x96};
  FillPattern(station.Reserved109, 0x30);
}

// A word from its list, or any byte as a number, so that values the program must show as
// incorrect can be played.
struct Word {
  std::string_view Name;
  std::uint8_t Value;
};

// Names are matched exactly and with case, before falling back to a number, so 'Infra' fails while
// '1' stores byte 1.
template <std::size_t N>
bool ParseWord(std::string_view text, const Word (&words)[N], std::uint8_t& value) {
  for (const Word& word : words)
    if (text == word.Name) {
      value = word.Value;
      return true;
    }
  return ParseByte(text, value);
}

constexpr Word kNetworkTypes[] = {{"infra", ntInfrastructure}, {"adhoc", ntAdHoc}};
constexpr Word kSecurities[] = {{"none", 0}, {"wep", 1}, {"wpa", 2}};

// SSID:TYPE:CHANNEL:LAST, split at the last three colons, so that the SSID may hold colons.
bool SplitNetworkFields(std::string_view key, std::string_view value,
                        std::array<std::string_view, 4>& fields, std::string& error) {
  // Example: 'my:net:infra:6:wpa' gives SSID 'my:net', type 'infra', channel '6' and 'wpa'. Text
  // with fewer than three colons fails. The colons are found before unescaping. Empty fields pass
  // this split; only the SSID may stay empty, since the parsers of the other fields refuse an
  // empty text.
  std::string_view rest = value;
  for (std::size_t i = 3; i > 0; --i) {
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos) {
      // The last field is named SECURITY for a network and ENCRYPTION for a profile, matching what
      // each key expects.
      error = std::string(key) +
              " wants SSID:TYPE:CHANNEL:" + (key == "network" ? "SECURITY" : "ENCRYPTION") +
              ", not '" + std::string(value) + "'";
      return false;
    }
    fields[i] = rest.substr(colon + 1);
    rest = rest.substr(0, colon);
  }
  fields[0] = rest;
  return true;
}

bool SetNetworkPart(std::uint8_t& type, std::uint8_t& channel, std::string_view key,
                    const std::array<std::string_view, 4>& fields, std::string& error) {
  if (!ParseWord(fields[1], kNetworkTypes, type)) {
    error = std::string(key) + ": the type must be infra, adhoc or 0-255, not '" +
            std::string(fields[1]) + "'";
    return false;
  }
  // The key is extended to 'network: the channel' or 'profile: the channel', so the message says
  // which part failed.
  return SetByte(channel, std::string(key) + ": the channel", fields[2], error);
}

bool AddNetwork(SimDevice& device, std::string_view value, std::string& error) {
  std::array<std::string_view, 4> fields;
  if (!SplitNetworkFields("network", value, fields, error)) return false;
  TSiteSurveyEntry network{};
  if (!SetText(network.Ssid, "network: the SSID", fields[0], error) ||
      !SetNetworkPart(network.NetworkType, network.Channel, "network", fields, error))
    return false;
  if (!ParseWord(fields[3], kSecurities, network.Security)) {
    error = "network: the security must be none, wep, wpa or 0-255, not '" +
            std::string(fields[3]) + "'";
    return false;
  }
  // The limit is checked after parsing, so a malformed entry reports its own error even when the
  // survey is full. Networks keep the order of their keys, and that order is the survey order.
  if (device.Networks.size() == SimDevice::kMaxNetworks) {
    error = "network: a survey reports at most " + std::to_string(SimDevice::kMaxNetworks);
    return false;
  }
  device.Networks.push_back(network);
  return true;
}

// WepEnabled and KeyKind of each encryption.
struct Encryption {
  std::string_view Name;
  std::uint8_t WepEnabled;
  std::uint8_t KeyKind;
};
// Unlike type and security, encryption has no numeric fallback: only these four names are
// accepted.
constexpr Encryption kEncryptions[] = {
    {"none", 0, 0}, {"tkip", 0, 1}, {"wep64", 1, 0}, {"wep128", 1, 1}};

bool AddProfile(SimDevice& device, std::string_view value, std::string& error) {
  std::array<std::string_view, 4> fields;
  if (!SplitNetworkFields("profile", value, fields, error)) return false;
  TStationSettings profile{};
  // The patterns go in first, and the SSID, type, channel and encryption then overwrite their own
  // fields.
  FillStationPattern(profile);
  if (!SetText(profile.Ssid, "profile: the SSID", fields[0], error) ||
      !SetNetworkPart(profile.NetworkType, profile.Channel, "profile", fields, error))
    return false;
  const auto* encryption = std::find_if(std::begin(kEncryptions), std::end(kEncryptions),
                                        [&](const Encryption& e) { return e.Name == fields[3]; });
  if (encryption == std::end(kEncryptions)) {
    error = "profile: the encryption must be none, tkip, wep64 or wep128, not '" +
            std::string(fields[3]) + "'";
    return false;
  }
  profile.WepEnabled = encryption->WepEnabled;
  profile.KeyKind = encryption->KeyKind;
  if (device.Profiles.size() == SimDevice::kMaxProfiles) {
    error = "profile: an adapter stores at most " + std::to_string(SimDevice::kMaxProfiles);
    return false;
  }
  device.Profiles.push_back(profile);
  // ProfileTotal follows the number configured, so every configured profile counts from the start.
  device.StationSettings.ProfileTotal = static_cast<std::uint8_t>(device.Profiles.size());
  return true;
}

bool SetMilliseconds(std::chrono::milliseconds& field, std::string_view key, std::string_view value,
                     std::string& error) {
  unsigned ms = 0;
  // Zero is allowed. The cap is kMaxWaitMs.
  if (ParseNumber(value, kMaxWaitMs, ms)) {
    field = std::chrono::milliseconds(ms);
    return true;
  }
  error = std::string(key) + " must be a number 0-" + std::to_string(kMaxWaitMs) + ", not '" +
          std::string(value) + "'";
  return false;
}

bool ParseMac(std::string_view text, TMacAddress& mac) {
  // Six pairs joined by ':' or '-', as people write them.
  if (text.size() != 17) return false;
  for (std::size_t i = 0; i < 6; ++i) {
    const int hi = HexDigit(text[3 * i]);
    const int lo = HexDigit(text[3 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    if (i < 5 && text[3 * i + 2] != ':' && text[3 * i + 2] != '-') return false;
    mac[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return true;
}

}  // namespace

SimDevice DeviceConfig::DefaultDevice(std::size_t index, std::string_view ownAddress) {
  // The defaults go through ApplyKey so they get the same side effects as user keys: ssid also
  // fills the access-point and station records, and channel also fills the station's. Errors are
  // ignored, so a refused ownAddress is dropped silently. The MAC follows from index: index 0 ends
  // in 00:01, index 300 ends in 01:2D, and the last byte is index + 1 modulo 256.
  SimDevice device;
  std::string ignored;
  ApplyKey(device, "name", "QV71g", ignored);
  ApplyKey(device, "ssid", "devsim", ignored);
  ApplyKey(device, "mask", "255.255.255.0", ignored);
  ApplyKey(device, "firmware", "1.0.0", ignored);
  ApplyKey(device, "password", "velto", ignored);
  ApplyKey(device, "channel", "6", ignored);
  ApplyKey(device, "ip", ownAddress, ignored);
  ApplyKey(device, "gateway", "192.168.1.1", ignored);
  device.Info.Mode = dmAccessPoint;
  device.Info.RegDomain = 0x10;
  // A locally administered address, so a simulated device never poses as a real product.
  device.Info.Mac = {0x02,
                     0x77,
                     0x00,
                     0x00,
                     static_cast<std::uint8_t>(index >> 8),
                     static_cast<std::uint8_t>(index + 1)};

  // Open system or shared key, no encryption, a fixed address: the device as it leaves the
  // factory. The keys and the carried bytes are not zero, so that whatever goes back unchanged
  // can be told from what was cleared.
  TApSettings& ap = device.ApSettings;
  ap.AuthMode = 1;
  // KeyArea, the WDS partners and Reserved150 have no configuration key, so only these defaults
  // set them.
  FillPattern(ap.KeyArea, 0xC0);
  ap.WdsMode = 0x02;
  const TMacAddress partners[] = {{0x02, 0x57, 0x44, 0x53, 0x00, 0x01},
                                  {0x02, 0x57, 0x44, 0x53, 0x00, 0x02}};
  // The two partner addresses are copied back to back, as many bytes as the two-element array
  // holds.
  std::memcpy(ap.WdsPartners.data(), partners, sizeof partners);
  FillPattern(ap.Reserved150, 0xA0);

  // Associated with an infrastructure network, no encryption, no profiles stored.
  TStationSettings& station = device.StationSettings;
  FillStationPattern(station);
  // The station record starts associated. StartAssociation clears this at a profile commit.
  station.Associated = 1;
  return device;
}

bool DeviceConfig::ApplyKey(SimDevice& device, std::string_view key, std::string_view value,
                            std::string& error) {
  TDeviceInfo& info = device.Info;
  TApSettings& ap = device.ApSettings;
  // Keys match exactly. Most keys overwrite a single value, so a repeated key keeps its last
  // value, while network and profile append an entry each time.
  if (key == "ssid") {
    if (!SetText(info.Ssid, key, value, error)) return false;
    // The SSID is copied into the access-point and station records as well, so discovery and both
    // records agree.
    ap.Ssid = info.Ssid;
    device.StationSettings.Ssid = info.Ssid;
    return true;
  }
  if (key == "mask") {
    if (!SetText(info.MaskText, key, value, error)) return false;
    // A mask text that is no address, played on purpose, leaves the record as it was.
    SetAddressText(ap.SubnetMask, FieldText(info.MaskText));
    return true;
  }
  if (key == "name") return SetText(info.Name, key, value, error);
  if (key == "firmware") return SetText(info.FirmwareText, key, value, error);
  if (key == "password") return SetText(device.Password, key, value, error);
  if (key == "mode") {
    // Besides the names, any number 0-255 is stored as the mode byte as it stands.
    if (value == "ap" || value == "access-point") {
      info.Mode = dmAccessPoint;
    } else if (value == "adapter" || value == "ethernet-adapter") {
      info.Mode = dmEthernetAdapter;
    } else if (!ParseByte(value, info.Mode)) {
      error = "mode must be ap, adapter or a number 0-255, not '" + std::string(value) + "'";
      return false;
    }
    return true;
  }
  if (key == "mac") {
    if (ParseMac(value, info.Mac)) return true;
    error = "mac must be six hex pairs like 02:77:00:00:00:01, not '" + std::string(value) + "'";
    return false;
  }
  if (key == "regdomain") return SetByte(info.RegDomain, key, value, error);
  if (key == "channel") {
    if (!SetByte(ap.Channel, key, value, error)) return false;
    device.StationSettings.Channel = ap.Channel;
    return true;
  }
  if (key == "auth") return SetByte(ap.AuthMode, key, value, error);
  if (key == "encryption") return SetByte(ap.Encryption, key, value, error);
  if (key == "dhcp") return SetByte(ap.DhcpEnabled, key, value, error);
  if (key == "ip") return SetAddress(ap.IpAddress, key, value, error);
  if (key == "gateway") {
    // 'none' clears the gateway to all zero bytes instead of parsing an address.
    if (value != "none") return SetAddress(ap.Gateway, key, value, error);
    ap.Gateway.fill(0);
    return true;
  }
  if (key == "restart-ms") return SetMilliseconds(device.RestartTime, key, value, error);
  if (key == "associate-ms") return SetMilliseconds(device.AssociateTime, key, value, error);
  if (key == "network") return AddNetwork(device, value, error);
  if (key == "profile") return AddProfile(device, value, error);
  error = "unknown key '" + std::string(key) + "'";
  return false;
}

namespace {

bool ApplyPair(SimDevice& device, std::string_view pair, std::string& error) {
  // Splits at the first '=', so a value may itself contain '='.
  const std::size_t eq = pair.find('=');
  if (eq == std::string_view::npos) {
    error = "'" + std::string(pair) + "' is not key=value";
    return false;
  }
  // Texts keep their blanks: an SSID may begin or end with one.
  return DeviceConfig::ApplyKey(device, Trim(pair.substr(0, eq)), pair.substr(eq + 1), error);
}

}  // namespace

bool DeviceConfig::ParseDevice(std::string_view description, std::size_t index, SimDevice& device,
                               std::string& error, std::string_view ownAddress) {
  // Starting from the defaults means a description needs only the keys it changes. On failure,
  // device keeps the pairs applied up to that point.
  device = DefaultDevice(index, ownAddress);
  std::size_t start = 0;
  // The <= visits the text after the last comma once, and an empty description too. Empty or blank
  // pieces are skipped, so 'a=1,,b=2' and a trailing comma are accepted.
  while (start <= description.size()) {
    // Split at commas that are not escaped.
    std::size_t end = start;
    // A backslash skips the character after it, so an escaped comma stays inside its pair for
    // Unescape to turn into a plain comma. The skip can run past the end, and the clamp below
    // undoes that.
    while (end < description.size() && description[end] != ',')
      end += description[end] == '\\' ? 2 : 1;
    end = std::min(end, description.size());
    const std::string_view pair = description.substr(start, end - start);
    if (!Trim(pair).empty() && !ApplyPair(device, pair, error)) return false;
    start = end + 1;
  }
  return true;
}

bool DeviceConfig::ParseFile(std::string_view text, std::vector<SimDevice>& devices,
                             std::string& error, std::string_view ownAddress) {
  std::vector<SimDevice> parsed;
  bool open = false;
  std::size_t lineNo = 0;
  std::size_t start = 0;
  // A final newline adds no empty line, since the loop ends once start reaches the end of the
  // text.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Strips the carriage return of CRLF lines, which LoadFile's binary read leaves in place.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = end + 1;
    ++lineNo;
    const std::string_view trimmed = Trim(line);
    // Only a line whose first non-blank character is '#' is a comment. A '#' inside a value is
    // kept.
    if (trimmed.empty() || trimmed.front() == '#') continue;
    const bool header = trimmed == "[device]";
    // Lines before any [device] header open an implicit first device. Each header opens a new one,
    // so an empty section still yields a device with default values.
    if (header || !open) {
      // Indices continue after the devices already in the vector, so default MACs stay distinct
      // across several loaded files.
      parsed.push_back(DefaultDevice(devices.size() + parsed.size(), ownAddress));
      open = true;
      if (header) continue;
    }
    // The untrimmed line is passed on, and ApplyPair trims only the key, so blanks after '='
    // become part of the value.
    if (!ApplyPair(parsed.back(), line, error)) {
      error = "line " + std::to_string(lineNo) + ": " + error;
      return false;
    }
  }
  // A text of only blank lines and comments is refused.
  if (parsed.empty()) {
    error = "no device described";
    return false;
  }
  // Devices are appended only after the whole text parses, so a failure leaves devices unchanged.
  devices.insert(devices.end(), parsed.begin(), parsed.end());
  return true;
}

bool DeviceConfig::LoadFile(const std::string& path, std::vector<SimDevice>& devices,
                            std::string& error, std::string_view ownAddress) {
  // Binary mode keeps the bytes as they are, carriage returns included.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!ParseFile(text.str(), devices, error, ownAddress)) {
    // A message ends up as path: line N: text of the error.
    error = path + ": " + error;
    return false;
  }
  return true;
}
