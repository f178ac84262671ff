#include "wireless/config/ProxyRules.h"

#include <arpa/inet.h>

#include <QRegularExpression>
#include <QStringList>
#include <cstdint>

namespace {

// The desktop's exception list and no_proxy hold address ranges as well as patterns (the
// desktop's own default has 127.0.0.0/8): "a.b.c.d/n" holds the addresses whose first n bits
// are those of a.b.c.d.
bool InAddressRange(const QString& entry, const QString& address) {
  static const QRegularExpression range(QStringLiteral("^([0-9.]+)/([0-9]{1,2})$"));
  const QRegularExpressionMatch parts = range.match(entry);
  if (!parts.hasMatch()) return false;
  const int bits = parts.captured(2).toInt();
  in_addr network{};
  in_addr host{};
  if (bits > 32 || inet_pton(AF_INET, parts.captured(1).toLatin1().constData(), &network) != 1 ||
      inet_pton(AF_INET, address.toLatin1().constData(), &host) != 1)
    return false;
  const std::uint32_t mask = bits == 0 ? 0 : ~std::uint32_t{0} << (32 - bits);
  return ((ntohl(network.s_addr) ^ ntohl(host.s_addr)) & mask) == 0;
}

}  // namespace

bool WildcardMatch(const QString& pattern, const QString& text) {
  qsizetype p = 0;
  qsizetype t = 0;
  // Where the last "*" was and the text position it has been tried up to: on a mismatch that
  // star takes one character more.
  qsizetype star = -1;
  qsizetype starText = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
      star = p++;
      starText = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star >= 0) {
      p = star + 1;
      t = ++starText;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == QLatin1Char('*')) ++p;
  return p == pattern.size();
}

bool ProxyInUseForWeb(const platform::ProxyValues& values) {
  if (values.enable.value_or(0) == 0 || values.server.isEmpty()) return false;
  return !values.server.contains(QLatin1Char('=')) ||
         values.server.contains(QLatin1String("http="));
}

bool ListedAsProxyException(const QString& exceptions, const QString& address) {
  static const QRegularExpression stars(QStringLiteral("\\*{2,}"));
  QString list = exceptions;
  list.replace(stars, QStringLiteral("*"));
  list.replace(QLatin1Char(' '), QLatin1Char(';'));
  list.replace(QLatin1String("\r\n"), QLatin1String(";"));
  const QStringList entries = list.split(QLatin1Char(';'));
  for (const QString& entry : entries) {
    // An empty entry would match only an empty address, which no device has.
    if (!entry.isEmpty() && (WildcardMatch(entry, address) || InAddressRange(entry, address)))
      return true;
  }
  return false;
}
