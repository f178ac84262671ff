// How long opening the settings store takes, and how much memory it then holds, for stores of
// many values and of keys nested deep, in the sizes a damaged or hostile file might have. Opening
// reads the three files and looks up the values a start asks for. Each line gives the file's size
// and the heap the store holds per byte of it; the times should grow with the file, no faster.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/RegFileRegistry.h"

namespace {

using platform::RegFileRegistry;
using platform::RegistryRoot;

constexpr RegistryRoot kRoot = RegistryRoot::HKEY_CURRENT_USER;
const QString kKey = QStringLiteral("Software\\Zentrova\\Ethernet Adapter Wavelorn");

// "<name>"="<text>" lines under one key: 24 bytes a value, as settings files have them.
QByteArray ManyValues(int count) {
  QByteArray file =
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\" + kKey.toUtf8() + "]\r\n";
  for (int i = 0; i < count; ++i) {
    file += "\"Value" + QByteArray::number(i).rightJustified(5, '0') + "\"=\"settings\"\r\n";
  }
  return file;
}

// One section of keys nested that deep under the programs' key, with a value.
QByteArray NestedKeys(int depth) {
  QByteArray file = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER";
  for (int level = 0; level < depth; ++level) file += "\\Key";
  return file + "]\r\n\"Value\"=\"settings\"\r\n";
}

// That many sections each nested as deep as the store takes keys, side by side: the most keys a
// file of its size can hold.
QByteArray DeepSections(int count) {
  QByteArray file = "Windows Registry Editor Version 5.00\r\n";
  for (int i = 0; i < count; ++i) {
    file += "\r\n[HKEY_CURRENT_USER\\" + QByteArray::number(i);
    for (int level = 1; level < 32; ++level) file += "\\k";
    file += "]\r\n";
  }
  return file;
}

void OpenStore(benchmark::State& state, QByteArray (*make)(int)) {
  const QByteArray file = make(static_cast<int>(state.range(0)));
  const QTemporaryDir folder;
  {
    QFile hive(RegFileRegistry(folder.path()).FilePath(kRoot));
    if (!hive.open(QIODevice::WriteOnly) || hive.write(file) != file.size()) {
      state.SkipWithError("the store could not be written");
      return;
    }
  }
  std::size_t held = 0;
  for (auto _ : state) {
    const std::size_t before = mallinfo2().uordblks;
    const auto store = std::make_unique<RegFileRegistry>(folder.path());
    benchmark::DoNotOptimize(store->GetValue(kRoot, kKey, QStringLiteral("Value00000")));
    benchmark::DoNotOptimize(store->GetValue(kRoot, kKey, QStringLiteral("Missing")));
    held = mallinfo2().uordblks - before;
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
  state.counters["heap_per_file_byte"] =
      static_cast<double>(held) / static_cast<double>(file.size());
}

// 5,000 to 40,000 values (119 KB to 1 MB); one section nested 32 deep (the deepest the store
// takes) to 10,000; a thousand and ten thousand sections 32 deep.
BENCHMARK_CAPTURE(OpenStore, values, ManyValues)
    ->ArgsProduct({{5000, 10000, 20000, 40000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenStore, nested, NestedKeys)
    ->ArgsProduct({{32, 1000, 2000, 4000, 10000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenStore, deep_sections, DeepSections)
    ->ArgsProduct({{1000, 10000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
