// The start of `wireless` with a French language file beside it, from making its windows to its
// first broadcast, which the main window's first showing sends once the language file relabelled
// every window: with the French translation of tests/fixtures/lang, and with files of 5 MB in the
// shapes a damaged or hostile file may take. The difference of each 5 MB start to the
// translation's is what the file's size costs the user before the first search; goal: at most
// 1000 ms. The services are fakes: nothing is sent on a network.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>

#include <memory>

#include "platform/DesignFonts.h"
#include "platform/RegistryKey.h"
#include "tests/support/MainWindowFakes.h"
#include "tests/support/ReadTime.h"
#include "wireless/WirelessForms.h"
#include "wireless/main/LanguageLayout.h"
#include "wireless/main/Main.h"

namespace {

QString ProgramFile() { return QCoreApplication::applicationDirPath() + "/Wireless.fra"; }

QByteArray Translation() {
  QFile file(QStringLiteral(WL_LANGUAGE_FIXTURES "/Wireless.fra"));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Start(benchmark::State& state, const QByteArray& bytes) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      // Each start finds the file as it was, before the start added the keys it lacked.
      QFile file(ProgramFile());
      if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
          file.write(bytes) != bytes.size()) {
        state.SkipWithError("the language file cannot be written");
        return;
      }
    }
    auto fakes = std::make_unique<MainWindowFakes>();
    platform::RegistryKey key(fakes->registry, platform::RegistryRoot::HKEY_LOCAL_MACHINE);
    key.OpenKey(QStringLiteral("Software\\Zentrova\\Lindral"), true);
    key.WriteString(QStringLiteral("Language"), QStringLiteral("French"));
    key.CloseKey();
    FrenchLayout = false;
    state.ResumeTiming();

    auto forms = std::make_unique<WirelessForms>();
    FormMain->show();
    const bool broadcast = !fakes->socket.Sent().empty();

    state.PauseTiming();
    forms.reset();
    fakes.reset();
    if (!broadcast) {
      state.SkipWithError("the start sent no broadcast");
      return;
    }
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

// 131,072 sections of 40 bytes each after the translation.
QByteArray ManySections(const QByteArray& head) {
  QByteArray bytes = head;
  const QByteArray key = "k=" + QByteArray(25, 'x') + "\r\n";
  for (int i = 0; i < 131072; ++i)
    bytes += "[S" + QByteArray::number(i).rightJustified(6, '0') + "]\r\n" + key;
  return bytes;
}

void RegisterStarts() {
  const QByteArray filler(30, 'x');
  const QByteArray head = Translation();
  struct Shape {
    const char* name;
    QByteArray bytes;
  };
  const Shape shapes[] = {
      {"French translation", head},
      {"5 MB, 131072 sections", ManySections(head)},
      {"5 MB, one section",
       testsupport::Filled(head + "[FormMain]\r\n", "Extra%1=" + filler + "\r\n", {},
                           testsupport::kLargeFileBytes)},
      {"5 MB, one caption",
       testsupport::Filled("[FormMain]\r\nbbtnSearch=", "x", {}, testsupport::kLargeFileBytes) +
           "\r\n" + head},
      {"5 MB, one message",
       testsupport::Filled("[Messages]\r\nLabelNotFound=", "x", {}, testsupport::kLargeFileBytes) +
           "\r\n" + head},
  };
  for (const Shape& shape : shapes) {
    benchmark::RegisterBenchmark(shape.name, Start, shape.bytes)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::MapDesignFonts();
  benchmark::Initialize(&argc, argv);
  RegisterStarts();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  QFile::remove(ProgramFile());
  return 0;
}
