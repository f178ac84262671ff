// Datagrams handed from the reply thread to the UI thread and dispatched, per second.
// HandOverAndDispatch runs on the fake socket, so it measures the hand-over and the dispatch
// alone. ReplyPathAgainstPlainLoop feeds a real socket on 127.0.0.1 and the reply thread as the
// program runs it, and in the same run a plain recvfrom loop fed the same way: the ratio of the
// two rates is what the reply path keeps of what the bare socket can move.

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/PosixUdpSocket.h"
#include "platform/Services.h"
#include "platform/SteadyClock.h"
#include "tests/support/FakeHelp.h"
#include "tests/support/FakeMessageBoxes.h"
#include "tests/support/FakeOsVersion.h"
#include "tests/support/FakeUdpSocket.h"
#include "tests/support/FakeWindowFinder.h"
#include "tests/support/LoopbackPort.h"
#include "wireless/main/Main.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kLoopback = 0x7F000001;
constexpr std::size_t kPacketSize = 512;
// The receiving side is done once nothing has come for this long after the sender finished.
constexpr auto kQuiet = std::chrono::milliseconds(50);
// No round runs longer than this, whatever is lost on the way.
constexpr auto kRoundLimit = std::chrono::seconds(5);

// How many datagrams a receiver took and over how long, from the first to the last.
struct Arrivals {
  std::size_t count = 0;
  Clock::time_point first;
  Clock::time_point last;

  void Note() {
    last = Clock::now();
    if (count++ == 0) first = last;
  }
};

struct Totals {
  std::size_t sent = 0;
  std::size_t received = 0;
  double seconds = 0;

  void Add(const Arrivals& arrivals, std::size_t count) {
    sent += count;
    received += arrivals.count;
    seconds += std::chrono::duration<double>(arrivals.last - arrivals.first).count();
  }
  double Rate() const { return seconds > 0 ? static_cast<double>(received) / seconds : 0; }
  double Kept() const {
    return sent > 0 ? static_cast<double>(received) / static_cast<double>(sent) : 0;
  }
};

class CountingFormMain final : public TFormMain {
public:
  Arrivals arrivals;
  void HandleDiscoveryReply(const TCommandPacket& packet, const platform::Endpoint&) override {
    if (packet.Bytes[1] == 0x16) arrivals.Note();
  }
};

// The main window runs on fakes: it never sends on a real socket.
struct FakeServices {
  testsupport::FakeUdpSocket socket;
  testsupport::FakeOsVersion os{2, 5, 1};
  testsupport::FakeHelp help;
  testsupport::FakeMessageBoxes boxes;
  testsupport::FakeWindowFinder windows;
  platform::SteadyClock clock;
  const platform::ScopedServices installed{{.udpSocket = &socket,
                                            .windowFinder = &windows,
                                            .osVersion = &os,
                                            .help = &help,
                                            .messageBoxes = &boxes,
                                            .clock = &clock}};
};

std::vector<std::uint8_t> Reply() {
  std::vector<std::uint8_t> reply(kPacketSize, 0);
  reply[0] = 1;
  reply[1] = 0x16;
  reply[2] = 0x1F;
  return reply;
}

sockaddr_in LoopbackAddress(std::uint16_t port) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(kLoopback);
  sa.sin_port = htons(port);
  return sa;
}

// A datagram socket bound to 127.0.0.1:port; 0 lets the kernel pick the port.
int LoopbackSocket(std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  const sockaddr_in sa = LoopbackAddress(port);
  ::bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
  return fd;
}

// Sends count replies to 127.0.0.1:port as fast as the stack takes them.
void Blast(std::uint16_t port, std::size_t count, std::atomic<bool>& done) {
  const int fd = LoopbackSocket(0);
  const sockaddr_in to = LoopbackAddress(port);
  const std::vector<std::uint8_t> reply = Reply();
  for (std::size_t i = 0; i < count; ++i) {
    ::sendto(fd, reply.data(), reply.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  }
  ::close(fd);
  done.store(true);
}

bool RoundOver(const std::atomic<bool>& sent, const Arrivals& arrivals, Clock::time_point start) {
  const Clock::time_point now = Clock::now();
  if (now - start > kRoundLimit) return true;
  return sent.load() && now - (arrivals.count > 0 ? arrivals.last : start) > kQuiet;
}

Arrivals PlainLoopRound(std::size_t count) {
  const std::uint16_t port = testsupport::FreeLoopbackPort();
  const int fd = LoopbackSocket(port);
  const timeval wait{0, std::chrono::microseconds(kQuiet).count()};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  std::atomic<bool> sent{false};
  Arrivals arrivals;
  const Clock::time_point start = Clock::now();
  std::thread sender(Blast, port, count, std::ref(sent));
  std::uint8_t buffer[kPacketSize];
  do {
    sockaddr_in from;
    socklen_t length = sizeof from;
    const ssize_t n =
        ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (n >= 0 && buffer[1] == 0x16) arrivals.Note();
  } while (!RoundOver(sent, arrivals, start));
  sender.join();
  ::close(fd);
  return arrivals;
}

Arrivals ReplyPathRound(CountingFormMain& form, std::size_t count) {
  const std::uint16_t port = testsupport::FreeLoopbackPort();
  platform::PosixUdpSocket socket(port, kLoopback);
  socket.Open();
  socket.Bind(kLoopback, port);
  form.arrivals = {};
  std::thread reply(ReplyThreadProc, std::ref(socket), &form);
  // Wakes the UI thread's wait now and then, so that it sees the round end.
  QTimer tick;
  tick.start(10);
  std::atomic<bool> sent{false};
  const Clock::time_point start = Clock::now();
  std::thread sender(Blast, port, count, std::ref(sent));
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  } while (!RoundOver(sent, form.arrivals, start));
  const Arrivals arrivals = form.arrivals;
  socket.Wake();
  reply.join();
  sender.join();
  // What a cut-off round left queued must not count in the next one.
  QCoreApplication::processEvents();
  return arrivals;
}

void HandOverAndDispatch(benchmark::State& state) {
  FakeServices fakes;
  CountingFormMain form;
  const auto batch = static_cast<std::size_t>(state.range(0));
  const std::vector<std::uint8_t> reply = Reply();
  for (auto _ : state) {
    form.arrivals = {};
    for (std::size_t i = 0; i < batch; ++i) fakes.socket.Deliver(reply, {0x0A4D0002, 9999});
    while (form.arrivals.count < batch) {
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(batch));
  CloseDeviceSocket();
}

// Each iteration is one round of each, so that both see the machine in the same state.
void ReplyPathAgainstPlainLoop(benchmark::State& state) {
  FakeServices fakes;
  CountingFormMain form;
  const auto count = static_cast<std::size_t>(state.range(0));
  Totals plain;
  Totals replyPath;
  for (auto _ : state) {
    plain.Add(PlainLoopRound(count), count);
    replyPath.Add(ReplyPathRound(form, count), count);
  }
  state.counters["plain/s"] = plain.Rate();
  state.counters["reply/s"] = replyPath.Rate();
  state.counters["ratio"] = plain.Rate() > 0 ? replyPath.Rate() / plain.Rate() : 0;
  // Below 1 the receiver could not keep up and the socket dropped the rest: the rate is then
  // the receiver's own, not the sender's.
  state.counters["plain_kept"] = plain.Kept();
  state.counters["reply_kept"] = replyPath.Kept();
  CloseDeviceSocket();
}

// 1275: every device of a full table answering all five copies of one request.
BENCHMARK(HandOverAndDispatch)->Arg(1275)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// reply_handover_bench [--rounds=N] [benchmark options]: N rounds of the comparison (default 5);
// the suite runs one, with --benchmark_min_time=0, to see that the bench still runs.
int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::IterationCount rounds = 5;
  const std::string_view roundsOption = "--rounds=";
  if (argc > 1 && std::string_view(argv[1]).starts_with(roundsOption)) {
    rounds = std::stoll(std::string(argv[1] + roundsOption.size()));
    std::copy(argv + 2, argv + argc + 1, argv + 1);
    --argc;
  }
  benchmark::RegisterBenchmark("ReplyPathAgainstPlainLoop", ReplyPathAgainstPlainLoop)
      ->Arg(200000)
      ->Iterations(rounds)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
