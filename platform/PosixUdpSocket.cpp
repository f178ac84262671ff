#include "platform/PosixUdpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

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

// Takes the datagrams queued now without waiting: their number, or -1 with errno (EAGAIN when
// none is queued). MSG_TRUNC makes the kernel report each datagram's full length, so that a cut
// one is seen.
int ReceiveQueued(int fd, std::vector<mmsghdr>& headers) {
  int r;
  do {
    r = ::recvmmsg(fd, headers.data(), static_cast<unsigned>(headers.size()),
                   MSG_DONTWAIT | MSG_TRUNC, nullptr);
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

int PosixUdpSocket::ReceiveBatch(std::span<DatagramSlot> batch, std::size_t length, int seconds) {
  const int fd = socket_.load();
  std::vector<iovec> buffers(batch.size());
  std::vector<sockaddr_in> sources(batch.size());
  std::vector<mmsghdr> headers(batch.size());
  for (std::size_t i = 0; i < batch.size(); ++i) {
    buffers[i] = {batch[i].data, length};
    headers[i] = {};
    headers[i].msg_hdr.msg_name = &sources[i];
    headers[i].msg_hdr.msg_namelen = sizeof sources[i];
    headers[i].msg_hdr.msg_iov = &buffers[i];
    headers[i].msg_hdr.msg_iovlen = 1;
  }
  // Read before waiting: after a readiness report the datagrams are queued already, and a wait
  // would only cost another call.
  int read = ReceiveQueued(fd, headers);
  if (read < 0 && errno == EAGAIN) {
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
    read = ReceiveQueued(fd, headers);
  }
  if (read < 0) {
    Fail();
    return -1;
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(read); ++i) {
    const std::size_t size = headers[i].msg_len;
    if (size > length) continue;
    DatagramSlot& slot = batch[kept];
    // A dropped datagram leaves its slot to the ones after it.
    if (kept != i) std::memcpy(slot.data, batch[i].data, size);
    std::memset(slot.data + size, 0, length - size);
    slot.size = size;
    slot.from = {ntohl(sources[i].sin_addr.s_addr), ntohs(sources[i].sin_port)};
    ++kept;
  }
  if (kept == 0) {
    lastError_.store(EMSGSIZE);
    return -1;
  }
  return static_cast<int>(kept);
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
