// Datagrams handed from the reply thread to the UI thread and dispatched, per second. The
// socket is the fake one, so what is measured is the hand-over and the dispatch alone.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <vector>

#include "platform/Services.h"
#include "platform/SteadyClock.h"
#include "tests/support/FakeHelp.h"
#include "tests/support/FakeMessageBoxes.h"
#include "tests/support/FakeOsVersion.h"
#include "tests/support/FakeUdpSocket.h"
#include "tests/support/FakeWindowFinder.h"
#include "wireless/main/Main.h"

namespace {

class CountingFormMain final : public TFormMain {
public:
  std::size_t dispatched = 0;
  void HandleDiscoveryReply(const TCommandPacket& packet, const platform::Endpoint&) override {
    dispatched += packet.Bytes[0];
  }
};

void HandOverAndDispatch(benchmark::State& state) {
  testsupport::FakeUdpSocket socket;
  testsupport::FakeOsVersion os(2, 5, 1);
  testsupport::FakeHelp help;
  testsupport::FakeMessageBoxes boxes;
  testsupport::FakeWindowFinder windows;
  platform::SteadyClock clock;
  const platform::ScopedServices installed({.udpSocket = &socket,
                                            .windowFinder = &windows,
                                            .osVersion = &os,
                                            .help = &help,
                                            .messageBoxes = &boxes,
                                            .clock = &clock});

  CountingFormMain form;
  const auto batch = static_cast<std::size_t>(state.range(0));
  std::vector<std::uint8_t> reply(512, 0);
  reply[0] = 1;
  reply[1] = 0x16;
  reply[2] = 0x1F;
  for (auto _ : state) {
    form.dispatched = 0;
    for (std::size_t i = 0; i < batch; ++i) socket.Deliver(reply, {0x0A4D0002, 9999});
    while (form.dispatched < batch) {
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(batch));
  CloseDeviceSocket();
}

// 1275: every device of a full table answering all five copies of one request.
BENCHMARK(HandOverAndDispatch)->Arg(1275)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
