#include "platform/PosixUdpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

sockaddr_in ToSockaddr(std::uint32_t address, std::uint16_t port) {
  sockaddr_in sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(address);
  sa.sin_port = htons(port);
  return sa;
}

// Retries a poll that a signal interrupted; a time-out keeps counting from the first call only
// roughly, which is good enough for waits of whole seconds.
int PollRetrying(pollfd* fds, nfds_t count, int timeoutMs) {
  int r;
  do {
    r = ::poll(fds, count, timeoutMs);
  } while (r < 0 && errno == EINTR);
  return r;
}

}  // namespace

PosixUdpSocket::PosixUdpSocket(std::uint16_t port, std::uint32_t broadcastAddress)
    : port_(port), broadcastAddress_(broadcastAddress) {
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) wakeError_ = errno;
}

PosixUdpSocket::~PosixUdpSocket() {
  Close();
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

bool PosixUdpSocket::Fail() {
  lastError_.store(errno);
  return false;
}

bool PosixUdpSocket::Open() {
  Close();
  // Without its wake-up descriptor a waiting thread could never be ended: no socket then.
  if (wakeFd_ < 0) {
    lastError_.store(wakeError_);
    return false;
  }
  std::uint64_t count;
  while (::read(wakeFd_, &count, sizeof count) > 0) {
  }
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return Fail();
  socket_.store(fd);
  return true;
}

bool PosixUdpSocket::EnableBroadcast() {
  const int on = 1;
  if (::setsockopt(socket_.load(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) return Fail();
  return true;
}

bool PosixUdpSocket::Bind(std::uint32_t address, std::uint16_t port) {
  const sockaddr_in sa = ToSockaddr(address, port);
  if (::bind(socket_.load(), reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) return Fail();
  return true;
}

int PosixUdpSocket::SendTo(const std::uint8_t* data, std::size_t length, const Endpoint& to) {
  const sockaddr_in sa = ToSockaddr(to.address, to.port);
  const ssize_t n =
      ::sendto(socket_.load(), data, length, 0, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
  if (n < 0) {
    Fail();
    return -1;
  }
  return static_cast<int>(n);
}

bool PosixUdpSocket::WaitReadable() {
  pollfd fds[2] = {{socket_.load(), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  if (fds[0].fd < 0) {
    lastError_.store(EBADF);
    return false;
  }
  if (PollRetrying(fds, wakeFd_ >= 0 ? 2 : 1, -1) < 0) return Fail();
  if (fds[1].revents & POLLIN) return false;
  if (fds[0].revents & POLLNVAL) {
    lastError_.store(EBADF);
    return false;
  }
  // A pending socket error counts as readable: the receive then reports it, as a select did.
  return (fds[0].revents & (POLLIN | POLLERR)) != 0;
}

int PosixUdpSocket::ReceiveFrom(std::uint8_t* data, std::size_t length, Endpoint& from,
                                int seconds) {
  const int fd = socket_.load();
  pollfd pfd = {fd, POLLIN, 0};
  const int ready = PollRetrying(&pfd, 1, seconds < 0 ? 0 : seconds * 1000);
  if (ready < 0) {
    Fail();
    return -1;
  }
  if (ready == 0) {
    lastError_.store(ETIMEDOUT);
    return -1;
  }
  sockaddr_in sa;
  socklen_t saLength = sizeof sa;
  std::memset(&sa, 0, sizeof sa);
  // MSG_TRUNC makes the kernel report the datagram's full length, so a cut datagram is seen.
  const ssize_t n =
      ::recvfrom(fd, data, length, MSG_TRUNC, reinterpret_cast<sockaddr*>(&sa), &saLength);
  if (n < 0) {
    Fail();
    return -1;
  }
  if (static_cast<std::size_t>(n) > length) {
    lastError_.store(EMSGSIZE);
    return -1;
  }
  from.address = ntohl(sa.sin_addr.s_addr);
  from.port = ntohs(sa.sin_port);
  return static_cast<int>(n);
}

void PosixUdpSocket::Wake() {
  if (wakeFd_ < 0) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

void PosixUdpSocket::Close() {
  const int fd = socket_.exchange(-1);
  if (fd < 0) return;
  // Wake first: a thread blocked in poll would not notice the descriptor going away.
  Wake();
  ::close(fd);
}

}  // namespace platform
