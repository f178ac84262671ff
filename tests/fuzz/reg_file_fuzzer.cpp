// Feeds arbitrary texts to the .reg store as the file of one root. Whatever a file holds, the
// store makes some tree of it; once the store has written that tree back, reading the file again
// must give exactly the same tree and report no damage, for the store never writes a file that it
// cannot read; and a damaged file must have been kept as it was.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/RegFileRegistry.h"
#include "tests/support/KeptName.h"

namespace {

using platform::RegDataType;
using platform::RegFileRegistry;
using platform::RegistryRoot;
using platform::RegistryValue;

constexpr RegistryRoot kRoot = RegistryRoot::HKEY_CURRENT_USER;

void Require(bool condition) {
  if (!condition) std::abort();
}

// One row per key (marked true) and per value, in the store's own order.
using Row = std::tuple<QString, bool, QString, std::uint32_t, QByteArray>;
using Tree = std::vector<Row>;

void Walk(const RegFileRegistry& store, const QString& path, Tree& tree) {
  tree.emplace_back(path, true, QString(), 0, QByteArray());
  for (const QString& name : store.GetValueNames(kRoot, path)) {
    const std::optional<RegistryValue> value = store.GetValue(kRoot, path, name);
    Require(value.has_value());
    tree.emplace_back(path, false, name, static_cast<std::uint32_t>(value->type), value->data);
  }
  for (const QString& child : store.GetKeyNames(kRoot, path)) {
    const QString childPath = path.isEmpty() ? child : path + QLatin1Char('\\') + child;
    Require(store.KeyExists(kRoot, childPath));
    Walk(store, childPath, tree);
  }
}

Tree TreeOf(const RegFileRegistry& store) {
  Tree tree;
  Walk(store, QString(), tree);
  return tree;
}

const QString& Folder() {
  static const QTemporaryDir folder;
  static const QString path = folder.path();
  Require(folder.isValid());
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString& folder = Folder();
  {
    static const QString hiveFile = RegFileRegistry(folder).FilePath(kRoot);
    QFile file(hiveFile);
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Require(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
            static_cast<qint64>(size));
  }

  RegFileRegistry first(folder);
  const Tree before = TreeOf(first);

  // Setting a value and deleting it again makes the store write the whole tree back.
  QString name = QStringLiteral("written back");
  while (first.GetValue(kRoot, QString(), name)) name += QLatin1Char('+');
  const RegistryValue marker{RegDataType::REG_DWORD, QByteArray(4, '\x01')};
  Require(first.SetValue(kRoot, QString(), name, marker));
  Require(first.DeleteValue(kRoot, QString(), name));
  Require(TreeOf(first) == before);

  // A damaged file went aside before it was written over, exactly as it was, where the report
  // said; it goes, so that the next input finds the folder as this one did.
  const QString warning = first.LoadWarning();
  const QString keptName = testsupport::KeptName(warning);
  Require(warning.isEmpty() == keptName.isEmpty());
  if (!keptName.isEmpty()) {
    QFile kept(keptName);
    Require(kept.open(QIODevice::ReadOnly));
    Require(kept.readAll() ==
            QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    Require(kept.remove());
  }

  const RegFileRegistry second(folder);
  Require(second.LoadWarning().isEmpty());
  Require(TreeOf(second) == before);
  return 0;
}
