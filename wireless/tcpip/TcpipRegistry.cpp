/*
 * Reads registry values into fixed zero-filled buffers and writes buffers back as multi-strings;
 * RawText chains ReadRaw, FirstText and the ANSI code page conversion to give a value's first text
 * as Unicode.
 */
#include "wireless/tcpip/TcpipRegistry.h"

#include <algorithm>

#include "platform/AnsiCodePage.h"

namespace tcpip {

TRawBuffer ReadRaw(const platform::RegistryKey& key, const QString& name) {
  TRawBuffer buffer{};
  const std::optional<QByteArray> data = key.QueryRawData(name);
  // A value of exactly 260 bytes still fits but leaves no closing zero, so FirstText then takes
  // the whole buffer.
  if (data && static_cast<std::size_t>(data->size()) <= buffer.size())
    std::copy(data->begin(), data->end(), buffer.begin());
  return buffer;
}

QString BufferText(const TRawBuffer& buffer) {
  return platform::AnsiCodePage::ToUnicode(QByteArray::fromStdString(FirstText(buffer)));
}

QString RawText(const platform::RegistryKey& key, const QString& name) {
  return BufferText(ReadRaw(key, name));
}

void WriteRawMultiSz(platform::RegistryKey& key, const QString& name, const TRawBuffer& buffer,
                     std::size_t size) {
  // The size is capped at the buffer's length, so a larger count never reads past the buffer.
  key.SetRawData(name, platform::RegDataType::REG_MULTI_SZ,
                 QByteArrayView(reinterpret_cast<const char*>(buffer.data()),
                                static_cast<qsizetype>(std::min(size, buffer.size()))));
}

}  // namespace tcpip
