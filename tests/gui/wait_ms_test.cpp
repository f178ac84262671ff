// WaitMs: how long it waits, whether events flow meanwhile, the clock's wrap, and that it rests
// instead of spinning.

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>
#include <ctime>
#include <functional>
#include <optional>

#include "platform/SteadyClock.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/MainWindowFakes.h"
#include "tests/support/WindowSet.h"
#include "wireless/main/WaitMs.h"

namespace {

std::vector<std::uint8_t> DiscoveryReply(std::uint8_t tag) {
  std::vector<std::uint8_t> bytes(512, 0);
  bytes[0] = 0x0C;
  bytes[1] = 0x16;
  bytes[2] = 0x1F;
  bytes[8] = tag;
  return bytes;
}

// The steady clock, held at the start of the wait it serves until `done` holds (a minute at
// most): a busy machine may give the reply thread or a timer its turn only after the wait would
// have ended. It never runs ahead of the steady clock, so the wait still lasts as long as asked.
class SteadyUntil final : public platform::Clock {
public:
  explicit SteadyUntil(std::function<bool()> done) : done_(std::move(done)) {}

  std::uint32_t NowMs() override {
    const std::uint32_t now = steady_.NowMs();
    if (!start_) start_ = now;
    return done_() || now - *start_ > 60000 ? now : *start_;
  }
  void Sleep(std::uint32_t ms) override { steady_.Sleep(ms); }

private:
  platform::SteadyClock steady_;
  std::function<bool()> done_;
  std::optional<std::uint32_t> start_;
};

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

class WaitMsTest : public QObject {
  Q_OBJECT

private slots:
  void dispatchesRepliesWhileWaiting();
  void withoutPumpNoEventRuns();
  void waitsAcrossTheClockWrap_data();
  void waitsAcrossTheClockWrap();
  void restsInsteadOfSpinning();
};

void WaitMsTest::dispatchesRepliesWhileWaiting() {
  MainWindowFakes fakes;
  const testsupport::WindowSet<RecordingFormMain> windows;
  RecordingFormMain& form = windows.Main();
  // One reply already waiting, one that arrives in the middle of the wait.
  fakes.socket.Deliver(DiscoveryReply(1), {0x0A4D0002, 9999});
  QTimer::singleShot(150, [&] { fakes.socket.Deliver(DiscoveryReply(2), {0x0A4D0003, 9999}); });
  // From 400 ms on, a timer looks until it sees both handled; the wait lasts until it has.
  std::size_t seenAtLateTimer = 0;
  QTimer late;
  late.setInterval(50);
  QObject::connect(&late, &QTimer::timeout, [&] {
    seenAtLateTimer = form.discovery.size();
    if (seenAtLateTimer >= 2) late.stop();
  });
  QTimer::singleShot(400, &late, qOverload<>(&QTimer::start));
  SteadyUntil steady([&] { return seenAtLateTimer >= 2; });
  platform::services().clock = &steady;
  QElapsedTimer elapsed;
  elapsed.start();
  WaitMs(500, true);
  const qint64 took = elapsed.elapsed();
  QVERIFY2(took >= 500, qPrintable(QString::number(took)));
  QCOMPARE(seenAtLateTimer, std::size_t{2});
  QCOMPARE(form.discovery.size(), std::size_t{2});
  QCOMPARE(form.discovery[0].Packet.Bytes[8], 1);
  QCOMPARE(form.discovery[1].Packet.Bytes[8], 2);
  platform::services().clock = &fakes.clock;
}

void WaitMsTest::withoutPumpNoEventRuns() {
  MainWindowFakes fakes;
  testsupport::FakeClock clock(100);
  platform::services().clock = &clock;
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  WaitMs(1000, false);
  QVERIFY(!ran);
  QVERIFY(clock.Peek() - 100u > 1000u);
  QCoreApplication::processEvents();
  QVERIFY(ran);
  platform::services().clock = &fakes.clock;
}

void WaitMsTest::waitsAcrossTheClockWrap_data() {
  QTest::addColumn<uint>("start");
  QTest::addColumn<uint>("ms");
  QTest::addColumn<bool>("pump");
  QTest::newRow("before the wrap, resting") << 0xFFFFFF00u << 1000u << false;
  QTest::newRow("at the last count, resting") << 0xFFFFFFFFu << 1000u << false;
  QTest::newRow("before the wrap, pumping") << 0xFFFFFE00u << 1000u << true;
  QTest::newRow("zero ms") << 0xFFFFFFFFu << 0u << false;
  QTest::newRow("far from the wrap") << 5000u << 10u << false;
}

void WaitMsTest::waitsAcrossTheClockWrap() {
  QFETCH(uint, start);
  QFETCH(uint, ms);
  QFETCH(bool, pump);
  MainWindowFakes fakes;
  // A pumping wait rests on real timers, so its clock moves by itself at every reading.
  testsupport::FakeClock clock(start, pump ? 300 : 0);
  platform::services().clock = &clock;
  WaitMs(ms, pump);
  const std::uint32_t waited = clock.Peek() - start;
  QVERIFY2(waited > ms, qPrintable(QString::number(waited)));
  // Slightly more than asked, not a lap of the clock.
  QVERIFY2(waited <= ms + (pump ? 900u : 1u), qPrintable(QString::number(waited)));
  if (!pump) {
    std::uint64_t slept = 0;
    for (const auto s : clock.sleeps) slept += s;
    QCOMPARE(slept, std::uint64_t{ms} + 1);
  }
  platform::services().clock = &fakes.clock;
}

void WaitMsTest::restsInsteadOfSpinning() {
  MainWindowFakes fakes;
  platform::SteadyClock steady;
  platform::services().clock = &steady;
  for (const bool pump : {true, false}) {
    const double cpuBefore = ThreadCpuMs();
    QElapsedTimer elapsed;
    elapsed.start();
    WaitMs(400, pump);
    // Whole milliseconds on both clocks: just over 400 on one may read 400 on the other.
    QVERIFY2(elapsed.elapsed() >= 400, qPrintable(QString::number(elapsed.elapsed())));
    const double cpu = ThreadCpuMs() - cpuBefore;
    QVERIFY2(cpu < 40.0, qPrintable(QString::number(cpu)));
  }
  platform::services().clock = &fakes.clock;
}

WL_GUI_TEST_MAIN(WaitMsTest)
#include "wait_ms_test.moc"
