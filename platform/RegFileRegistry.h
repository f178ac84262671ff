#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <map>

#include "platform/Registry.h"

namespace platform {

// The registry kept as one text file per root in the syntax of registry export files
// ("Windows Registry Editor Version 5.00", UTF-8): HKEY_LOCAL_MACHINE.reg, HKEY_CURRENT_USER.reg
// and HKEY_CLASSES_ROOT.reg in one folder. Every change rewrites its root's file through a
// temporary file in the same folder that is synced and renamed over the old one, so the file on
// disk is always either the old or the new store. A change that cannot be written leaves the
// file and the store in memory as they were. The temporary files of writes that were killed
// before their rename are removed when the store is next opened.
//
// Both programs, and several copies of them, share one folder: a file that changed on disk
// since it was last read is read again before it is used, and a change is made under a lock on
// the folder to the file as it is then, so that no program's change undoes another's.
//
// Not thread-safe; the programs use it from the UI thread only.
class RegFileRegistry : public Registry {
public:
  // $XDG_CONFIG_HOME/wavelorn (~/.config/wavelorn when the variable is not set).
  static QString DefaultFolder();

  explicit RegFileRegistry(const QString& folder = DefaultFolder());

  const QString& Folder() const { return folder_; }
  QString FilePath(RegistryRoot root) const;

  // One line per damaged file. The sound part of a damaged file is in use; before its next
  // write, the file as it was read is kept beside it under a name the line gives.
  QString LoadWarning() const override { return loadWarning_; }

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
    QString name;  // as first set
    // When it was first set: listings and the file keep that order.
    std::uint64_t order = 0;
    RegistryValue value;
  };
  struct KeyNode {
    QString path;  // as created: names joined by backslashes, empty for the root
    // By folded name, so that a store of many values is read and searched in logarithmic steps.
    std::map<QString, NamedValue> values;
    std::uint64_t nextOrder = 0;
  };
  // Keyed by the folded path, in which the separator sorts before every name character, so
  // that the map's order is the tree's depth-first order with siblings by name.
  using Hive = std::map<QString, KeyNode>;

  // Which version of a file was read: a rename gives the file a new inode, an edit in place a
  // new time or size.
  struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0, mtimeSec = 0, mtimeNsec = 0;
    bool operator==(const FileStamp&) const = default;
  };

private:
  struct HiveState {
    Hive keys;
    bool writable = true;  // false when an existing file could not be read at all
    // Set when the file was read in part only: it is kept under this name before it is
    // written, and the name is cleared once the copy is made.
    QString keptAs;
    FileStamp stamp;
  };
  enum class Change { Unchanged, Changed, Refused };

  // report: add what was wrong with the file to LoadWarning(); only the first reading reports.
  void Load(RegistryRoot root, bool report) const;
  void Refresh(RegistryRoot root) const;
  template <typename Edit>
  bool Modify(RegistryRoot root, Edit edit);
  bool Store(RegistryRoot root, Hive updated);
  const Hive& HiveOf(RegistryRoot root) const;

  QString folder_;
  mutable QString loadWarning_;
  mutable std::array<HiveState, 3> hives_;
};

}  // namespace platform
