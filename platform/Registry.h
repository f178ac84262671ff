#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "platform/RegistryError.h"

namespace platform {

enum class RegistryRoot { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

// The type numbers are the registry's own, so any type found in a store survives untouched.
enum class RegDataType : std::uint32_t {
  REG_NONE = 0,
  REG_SZ = 1,
  REG_EXPAND_SZ = 2,
  REG_BINARY = 3,
  REG_DWORD = 4,
  REG_MULTI_SZ = 7,
};

// A value as the registry holds it: texts as UTF-16LE with their terminating NUL (a multi-string
// ends with an empty text), a DWORD as four little-endian bytes, binary data as it was given.
struct RegistryValue {
  RegDataType type = RegDataType::REG_NONE;
  QByteArray data;
};

// The machine's registry: keys under three roots, addressed by paths of key names joined by
// backslashes ("Software\Vendor\Product"); empty names (leading, trailing or doubled
// backslashes) are ignored, the empty path is the root itself. Key and value names compare
// without regard to case and keep the case they were created with; the empty value name is the
// key's default value.
//
// Like the operating system's own calls, these report failure by their result; RegistryKey turns
// failures into the error reports the programs show.
class Registry {
public:
  virtual ~Registry() = default;

  virtual bool KeyExists(RegistryRoot root, const QString& path) const = 0;
  // Creates the key and every missing key above it; true when the key exists afterwards.
  virtual bool CreateKey(RegistryRoot root, const QString& path) = 0;

  // Subkeys in the registry's order (by name, ignoring case); values in the order they were
  // first written. Empty for a missing key.
  virtual QStringList GetKeyNames(RegistryRoot root, const QString& path) const = 0;
  virtual QStringList GetValueNames(RegistryRoot root, const QString& path) const = 0;

  virtual std::optional<RegistryValue> GetValue(RegistryRoot root, const QString& path,
                                                const QString& name) const = 0;
  // False when the key is missing or the value could not be stored; the store is then unchanged.
  virtual bool SetValue(RegistryRoot root, const QString& path, const QString& name,
                        const RegistryValue& value) = 0;
  // False when there was no such value or the store could not be changed.
  virtual bool DeleteValue(RegistryRoot root, const QString& path, const QString& name) = 0;

  // What was wrong with the stored data when it was first read; empty when it was sound. The
  // programs show it once, at start-up.
  virtual QString LoadWarning() const = 0;
};

}  // namespace platform
