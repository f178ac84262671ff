/*
 * Keeps one open key under a chosen root and reads and writes its values through the shared
 * Registry. OpenKey normalizes the path and checks or creates the key, and every later call uses
 * that path. Texts become UTF-16LE with a closing NUL and integers become four little-endian
 * bytes. Reading a missing value gives an empty or zero result, while a value of the wrong type
 * throws InvalidDataType. Any refused write throws SetDataFailed: no open key, a read-only key, or
 * a store that fails. The raw-data pair converts text through AnsiCodePage.
 */
#include "platform/RegistryKey.h"

#include "platform/AnsiCodePage.h"

#include <QtEndian>

namespace platform {

namespace {

// Drops empty names, so "\Software\\Vendor\" becomes "Software\Vendor" and one key always has one
// path string.
QString NormalizedPath(const QString& key) {
  return key.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

bool IsText(RegDataType type) {
  return type == RegDataType::REG_SZ || type == RegDataType::REG_EXPAND_SZ ||
         type == RegDataType::REG_MULTI_SZ;
}

// UTF-16LE bytes to characters; an odd last byte is dropped as the registry would.
QString Utf16Text(const QByteArray& data) {
  // The length is the byte count halved and rounded down: 5 bytes give 2 characters and the fifth
  // byte is ignored.
  QString text(data.size() / 2, Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    text[i] = QChar(qFromLittleEndian<quint16>(data.constData() + 2 * i));
  }
  return text;
}

QByteArray Utf16Bytes(const QString& text) {
  QByteArray data(text.size() * 2, Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    qToLittleEndian<quint16>(text[i].unicode(), data.data() + 2 * i);
  }
  return data;
}

RegistryValue TextValue(RegDataType type, const QString& text) {
  // Adds the terminating NUL the stored text carries; ReadString later cuts at it.
  return {type, Utf16Bytes(text + QChar(0))};
}

RegistryValue MultiStringValue(const QStringList& values) {
  QString all;
  for (const QString& value : values) {
    // An empty text would end the list early; a NUL inside a text would split it.
    if (value.isEmpty()) continue;
    // Keeps only the part before a NUL, so {"a", "", "b\0c"} is stored as "a\0b\0\0" (two texts
    // and the closing empty one).
    all += value.section(QChar(0), 0, 0) + QChar(0);
  }
  all += QChar(0);
  return {RegDataType::REG_MULTI_SZ, Utf16Bytes(all)};
}

}  // namespace

RegistryKey::RegistryKey(Registry& registry, RegistryRoot rootKey)
    : registry_(registry), rootKey_(rootKey) {}

void RegistryKey::SetRootKey(RegistryRoot rootKey) {
  // The open path belonged to the old root, so it is closed rather than reused.
  CloseKey();
  rootKey_ = rootKey;
}

bool RegistryKey::OpenKey(const QString& key, bool canCreate) {
  // Closing first means a failed open leaves no key open, not the previous one.
  CloseKey();
  const QString path = NormalizedPath(key);
  const bool opened =
      canCreate ? registry_.CreateKey(rootKey_, path) : registry_.KeyExists(rootKey_, path);
  if (opened) currentPath_ = path;
  return opened;
}

bool RegistryKey::OpenKeyReadOnly(const QString& key) {
  const bool opened = OpenKey(key, false);
  // Set only on success; after a failure CloseKey has already cleared it.
  readOnly_ = opened;
  return opened;
}

void RegistryKey::CloseKey() {
  currentPath_.reset();
  readOnly_ = false;
}

bool RegistryKey::KeyExists(const QString& key) const {
  return registry_.KeyExists(rootKey_, NormalizedPath(key));
}

std::optional<RegistryValue> RegistryKey::Value(const QString& name) const {
  if (!currentPath_) return std::nullopt;
  return registry_.GetValue(rootKey_, *currentPath_, name);
}

void RegistryKey::Write(const QString& name, const RegistryValue& value) {
  // Unlike DeleteValue and SetRawData, a refused write throws instead of returning false.
  if (!currentPath_ || readOnly_ || !registry_.SetValue(rootKey_, *currentPath_, name, value)) {
    throw RegistryError::SetDataFailed(name);
  }
}

QString RegistryKey::ReadString(const QString& name) const {
  const std::optional<RegistryValue> value = Value(name);
  if (!value) return QString();
  if (value->type != RegDataType::REG_SZ && value->type != RegDataType::REG_EXPAND_SZ) {
    throw RegistryError::InvalidDataType(name);
  }
  // Everything after the first NUL is dropped; data without a NUL is returned whole.
  return Utf16Text(value->data).section(QChar(0), 0, 0);
}

void RegistryKey::WriteString(const QString& name, const QString& value) {
  Write(name, TextValue(RegDataType::REG_SZ, value));
}

void RegistryKey::WriteExpandString(const QString& name, const QString& value) {
  Write(name, TextValue(RegDataType::REG_EXPAND_SZ, value));
}

int RegistryKey::ReadInteger(const QString& name) const {
  const std::optional<RegistryValue> value = Value(name);
  if (!value) return 0;
  if (value->type != RegDataType::REG_DWORD) throw RegistryError::InvalidDataType(name);
  // Short data is padded with zero bytes, so the bytes 34 12 read as 0x1234; bytes past the fourth
  // are ignored.
  QByteArray bytes = value->data.left(4);
  bytes.append(4 - bytes.size(), '\0');
  return qFromLittleEndian<qint32>(bytes.constData());
}

void RegistryKey::WriteInteger(const QString& name, int value) {
  QByteArray bytes(4, Qt::Uninitialized);
  qToLittleEndian<qint32>(value, bytes.data());
  Write(name, {RegDataType::REG_DWORD, bytes});
}

QByteArray RegistryKey::ReadBinaryData(const QString& name) const {
  const std::optional<RegistryValue> value = Value(name);
  if (!value) return QByteArray();
  // Any other type is accepted, and its bytes come from QueryRawData, so a REG_MULTI_SZ is
  // returned after AnsiCodePage conversion.
  if (value->type == RegDataType::REG_SZ || value->type == RegDataType::REG_EXPAND_SZ ||
      value->type == RegDataType::REG_DWORD) {
    throw RegistryError::InvalidDataType(name);
  }
  return QueryRawData(name).value_or(QByteArray());
}

void RegistryKey::WriteBinaryData(const QString& name, QByteArrayView data) {
  Write(name, {RegDataType::REG_BINARY, data.toByteArray()});
}

QStringList RegistryKey::ReadMultiString(const QString& name) const {
  const std::optional<RegistryValue> value = Value(name);
  if (!value) return {};
  if (value->type != RegDataType::REG_MULTI_SZ) throw RegistryError::InvalidDataType(name);
  QStringList values;
  // The first empty text is the list's terminator; anything after it is not returned.
  for (const QString& text : Utf16Text(value->data).split(QChar(0))) {
    if (text.isEmpty()) break;
    values.append(text);
  }
  return values;
}

void RegistryKey::WriteMultiString(const QString& name, const QStringList& values) {
  Write(name, MultiStringValue(values));
}

bool RegistryKey::ValueExists(const QString& name) const { return Value(name).has_value(); }

std::optional<RegDataType> RegistryKey::GetDataType(const QString& name) const {
  const std::optional<RegistryValue> value = Value(name);
  if (!value) return std::nullopt;
  return value->type;
}

bool RegistryKey::DeleteValue(const QString& name) {
  // Reports refusal by its result instead of throwing.
  if (!currentPath_ || readOnly_) return false;
  return registry_.DeleteValue(rootKey_, *currentPath_, name);
}

QStringList RegistryKey::GetKeyNames() const {
  if (!currentPath_) return {};
  return registry_.GetKeyNames(rootKey_, *currentPath_);
}

QStringList RegistryKey::GetValueNames() const {
  if (!currentPath_) return {};
  return registry_.GetValueNames(rootKey_, *currentPath_);
}

std::optional<QByteArray> RegistryKey::QueryRawData(const QString& name) const {
  const std::optional<RegistryValue> value = Value(name);
  if (!value) return std::nullopt;
  // The whole UTF-16 text, its NULs included, is converted by AnsiCodePage::FromUnicode.
  if (IsText(value->type)) return AnsiCodePage::FromUnicode(Utf16Text(value->data));
  return value->data;
}

bool RegistryKey::SetRawData(const QString& name, RegDataType type, QByteArrayView data) {
  if (!currentPath_ || readOnly_) return false;
  RegistryValue value{type, data.toByteArray()};
  // The given bytes are converted by AnsiCodePage::ToUnicode and then stored as UTF-16LE with no
  // NUL added, so any terminator must already be in the data.
  if (IsText(type)) value.data = Utf16Bytes(AnsiCodePage::ToUnicode(data));
  return registry_.SetValue(rootKey_, *currentPath_, name, value);
}

}  // namespace platform
