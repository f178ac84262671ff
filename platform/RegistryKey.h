#pragma once

#include "platform/Registry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// The registry object the windows work with: a root, at most one open key, typed reads and
// writes of that key's values.
//
// - A missing value reads as the empty text, 0 or no bytes; without an open key every value is
//   missing and every write fails.
// - A failed write raises RegistryError "Failed to set data for '<name>'"; a value stored with
//   another type than the read expects raises "Invalid data type for '<name>'".
// - Paths always start at the root key, whether or not a key is open.
class RegistryKey {
public:
  explicit RegistryKey(Registry& registry, RegistryRoot rootKey = RegistryRoot::HKEY_CURRENT_USER);

  // Closes the open key, as a key belongs to its root.
  void SetRootKey(RegistryRoot rootKey);

  // Closes the open key first. Without canCreate a missing key is not opened; with it the key
  // and its parents are created. When the key cannot be opened, none is open afterwards.
  bool OpenKey(const QString& key, bool canCreate);
  // As OpenKey without creating; every write through this key then fails.
  bool OpenKeyReadOnly(const QString& key);
  void CloseKey();
  bool HasCurrentKey() const { return currentPath_.has_value(); }
  // The open key's path, names joined by single backslashes; empty when none is open.
  QString CurrentPath() const { return currentPath_.value_or(QString()); }
  bool KeyExists(const QString& key) const;

  // REG_SZ and REG_EXPAND_SZ (not expanded); the text ends at its first NUL.
  QString ReadString(const QString& name) const;
  void WriteString(const QString& name, const QString& value);
  void WriteExpandString(const QString& name, const QString& value);

  // REG_DWORD.
  int ReadInteger(const QString& name) const;
  void WriteInteger(const QString& name, int value);

  // REG_BINARY, and any type that is neither text nor DWORD, as raw bytes (see ReadRawData).
  QByteArray ReadBinaryData(const QString& name) const;
  void WriteBinaryData(const QString& name, QByteArrayView data);

  // REG_MULTI_SZ: the texts up to the first empty one. Empty texts are not written, since
  // they would end the list for every reader.
  QStringList ReadMultiString(const QString& name) const;
  void WriteMultiString(const QString& name, const QStringList& values);

  bool ValueExists(const QString& name) const;
  std::optional<RegDataType> GetDataType(const QString& name) const;
  bool DeleteValue(const QString& name);

  QStringList GetKeyNames() const;
  QStringList GetValueNames() const;

  // Direct access to a value's bytes in the form the ANSI registry calls give them: texts
  // (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) in the system's ANSI code page with their NULs, a
  // DWORD as four little-endian bytes, anything else as stored. No type checks and no error
  // reports: a missing value is nullopt, a refused write is false.
  std::optional<QByteArray> QueryRawData(const QString& name) const;
  bool SetRawData(const QString& name, RegDataType type, QByteArrayView data);

private:
  std::optional<RegistryValue> Value(const QString& name) const;
  void Write(const QString& name, const RegistryValue& value);

  Registry& registry_;
  RegistryRoot rootKey_;
  std::optional<QString> currentPath_;
  bool readOnly_ = false;
};

}  // namespace platform
