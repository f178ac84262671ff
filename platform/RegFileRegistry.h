#pragma once

#include "platform/Registry.h"

#include <QString>

#include <array>
#include <map>
#include <vector>

namespace platform {

// The registry kept as one text file per root in the syntax of registry export files
// ("Windows Registry Editor Version 5.00", UTF-8): HKEY_LOCAL_MACHINE.reg, HKEY_CURRENT_USER.reg
// and HKEY_CLASSES_ROOT.reg in one folder. The files are read once, at construction; every
// change rewrites its root's file through a temporary file in the same folder that is synced
// and renamed over the old one, so the file on disk is always either the old or the new store.
// A change that cannot be written leaves the file and the store in memory as they were.
//
// Not thread-safe; the programs use it from the UI thread only.
class RegFileRegistry : public Registry {
public:
  // $XDG_CONFIG_HOME/wavelorn (~/.config/wavelorn when the variable is not set).
  static QString DefaultFolder();

  explicit RegFileRegistry(const QString& folder = DefaultFolder());

  const QString& Folder() const { return folder_; }
  QString FilePath(RegistryRoot root) const;

  // What was wrong with the files at construction, one line per file; empty when they were
  // sound. The sound part of a damaged file is in use; the rest is dropped at its next write.
  const QString& LoadWarning() const { return loadWarning_; }

  bool KeyExists(RegistryRoot root, const QString& path) const override;
  bool CreateKey(RegistryRoot root, const QString& path) override;
  QStringList GetKeyNames(RegistryRoot root, const QString& path) const override;
  QStringList GetValueNames(RegistryRoot root, const QString& path) const override;
  std::optional<RegistryValue> GetValue(RegistryRoot root, const QString& path,
                                        const QString& name) const override;
  bool SetValue(RegistryRoot root, const QString& path, const QString& name,
                const RegistryValue& value) override;
  bool DeleteValue(RegistryRoot root, const QString& path, const QString& name) override;

  struct NamedValue {
    QString name;
    RegistryValue value;
  };
  struct KeyNode {
    QString path;  // as created: names joined by backslashes, empty for the root
    std::vector<NamedValue> values;
  };
  // Keyed by the folded path, in which the separator sorts before every name character, so
  // that the map's order is the tree's depth-first order with siblings by name.
  using Hive = std::map<QString, KeyNode>;

private:
  struct HiveState {
    Hive keys;
    bool writable = true;  // false when an existing file could not be read at all
  };

  void Load(RegistryRoot root);
  bool Store(RegistryRoot root, Hive updated);
  const Hive& HiveOf(RegistryRoot root) const;

  QString folder_;
  QString loadWarning_;
  std::array<HiveState, 3> hives_;
};

}  // namespace platform
