/*
 * Serves the simulated devices over one UDP socket. Open makes an IPv4 datagram socket with
 * SO_BROADCAST set, binds it and reads back the port actually bound. Run then loops: it receives a
 * datagram, hands it with the current time to the DeviceSimulator, logs it, waits if needed and
 * sends each reply to the sender. OwnAddress does not use the socket; it only picks the address
 * the devices report. All log lines write bytes in one hex form, two upper-case digits a byte with
 * no separators.
 */
#include "tools/devsim/SimServer.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

namespace {

// Each byte becomes two characters, high nibble first: 0x5A appends "5A". The reserve keeps a
// 65536-byte datagram from regrowing the string many times.
void AppendHex(std::string& text, const std::uint8_t* data, std::size_t length) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  text.reserve(text.size() + 2 * length);
  for (std::size_t i = 0; i < length; ++i) {
    text += kHex[data[i] >> 4];
    text += kHex[data[i] & 0x0F];
  }
}

// "<TAG> <MAC> <HEX>", the MAC as six upper-case pairs joined by ':'.
std::string StoredLine(const char* tag, const TMacAddress& mac, const void* record,
                       std::size_t size) {
  std::string line = std::string(tag) + ' ';
  // Each MAC byte is hexed alone, with ':' before every byte but the first, giving for example
  // 02:77:00:00:00:01.
  for (std::size_t i = 0; i < mac.size(); ++i) {
    if (i) line += ':';
    AppendHex(line, &mac[i], 1);
  }
  line += ' ';
  // The record is dumped byte for byte as it lies in memory, for the size the caller gives.
  AppendHex(line, static_cast<const std::uint8_t*>(record), size);
  return line;
}

}  // namespace

SimServer::SimServer(DeviceSimulator& simulator, std::FILE* log)
    : simulator_(simulator), log_(log) {}

SimServer::~SimServer() {
  // fd_ stays -1 until socket() succeeds. A socket left open by a failed step of Open is closed
  // here.
  if (fd_ >= 0) ::close(fd_);
}

std::string SimServer::OwnAddress(const std::string& bindAddress) {
  in_addr bound{};
  // Text that is not an IPv4 address gives the empty result, and main then falls back to the
  // factory address.
  if (::inet_pton(AF_INET, bindAddress.c_str(), &bound) != 1) return {};
  // A specific address comes back as the caller wrote it, without asking any interface.
  if (bound.s_addr != htonl(INADDR_ANY)) return bindAddress;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return {};
  std::string found;
  // The loop condition stops at the first match, so with several qualifying interfaces the one
  // getifaddrs lists first wins.
  for (const ifaddrs* entry = list; entry != nullptr && found.empty(); entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
    std::array<char, INET_ADDRSTRLEN> text{};
    const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    if (::inet_ntop(AF_INET, &address->sin_addr, text.data(), text.size()) != nullptr)
      found = text.data();
  }
  ::freeifaddrs(list);
  // Empty when no interface is up, non-loopback and IPv4.
  return found;
}

bool SimServer::Open(const std::string& bindAddress, std::uint16_t port, std::string& error) {
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(port);
  if (::inet_pton(AF_INET, bindAddress.c_str(), &local.sin_addr) != 1) {
    error = "not an IPv4 address: " + bindAddress;
    return false;
  }
  fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    error = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  const int on = 1;
  if (::setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
    error = std::string("SO_BROADCAST: ") + std::strerror(errno);
    return false;
  }
  if (::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    error = "bind " + bindAddress + ":" + std::to_string(port) + ": " + std::strerror(errno);
    return false;
  }
  // With port 0 the system chose the port. Reading it back is the only way LocalPort can report
  // it.
  socklen_t length = sizeof local;
  if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
    error = std::string("getsockname: ") + std::strerror(errno);
    return false;
  }
  localPort_ = ntohs(local.sin_port);
  return true;
}

std::string SimServer::LogLine(const std::string& from, std::uint16_t port,
                               const std::uint8_t* data, std::size_t length) {
  std::string line = "RX " + from + ":" + std::to_string(port) + " " + std::to_string(length) + " ";
  AppendHex(line, data, length);
  return line;
}

std::string SimServer::TakenLine(const TakenSettings& taken) {
  return StoredLine("SET", taken.Mac, &taken.Settings, sizeof taken.Settings);
}

std::string SimServer::TakenProfilesLine(const TakenProfiles& taken) {
  // The tag is chosen from the payload itself, so a commit and a chunk share one record layout in
  // the log.
  return StoredLine(CommandTable::IsCommit(taken.Payload) ? "COMMIT" : "CHUNK", taken.Mac,
                    &taken.Payload, sizeof taken.Payload);
}

int SimServer::Run() {
  // Larger than a packet, so the log shows a datagram that is too long as it came.
  std::array<std::uint8_t, 65536> buffer{};
  for (;;) {
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    // No IPv4 UDP payload exceeds 65536 bytes, so a datagram is never cut short here.
    const ssize_t got = ::recvfrom(fd_, buffer.data(), buffer.size(), 0,
                                   reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (got < 0) {
      // A signal whose handler returns only interrupts the wait; serving goes on.
      if (errno == EINTR) continue;
      std::fprintf(stderr, "devsim: recvfrom: %s\n", std::strerror(errno));
      return 1;
    }
    const auto length = static_cast<std::size_t>(got);
    // One clock reading per datagram, so every device judges its restart and association against
    // the same moment.
    const SimAnswer answer = simulator_.Respond(buffer.data(), length, SimClock::now());
    if (log_ != nullptr) {
      std::array<char, INET_ADDRSTRLEN> text{};
      ::inet_ntop(AF_INET, &from.sin_addr, text.data(), text.size());
      // Logged before answering: whoever sees the answer can already read the lines.
      std::string lines = LogLine(text.data(), ntohs(from.sin_port), buffer.data(), length) + "\n";
      // Stored-record lines follow the RX line in the order the devices produced them.
      for (const TakenSettings& taken : answer.Taken) lines += TakenLine(taken) + "\n";
      for (const TakenProfiles& taken : answer.TakenProfileLists)
        lines += TakenProfilesLine(taken) + "\n";
      std::fputs(lines.c_str(), log_);
      // Flushed at once, so a reader on a pipe sees the lines before the answer arrives.
      std::fflush(log_);
    }
    // Byte 2 of the datagram is taken as the command. The delay applies only when some device
    // answered. The sleep blocks the whole loop, so datagrams arriving meanwhile wait too.
    if (discoveryDelay_.count() > 0 && length > 2 && buffer[2] == cmdDiscovery &&
        !answer.Replies.empty())
      std::this_thread::sleep_for(discoveryDelay_);
    // Each reply goes out as a full packet to the exact address and port the request came from,
    // one sendto per reply.
    for (const TCommandPacket& reply : answer.Replies) {
      // A lost answer is what a real network does too; the program must cope.
      if (::sendto(fd_, reply.Bytes.data(), reply.Bytes.size(), 0,
                   reinterpret_cast<const sockaddr*>(&from), fromLength) < 0)
        std::fprintf(stderr, "devsim: sendto: %s\n", std::strerror(errno));
    }
  }
}
