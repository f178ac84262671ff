// The rules of the web-configuration proxy check, as tables: the wildcard match, when the proxy
// is asked for web addresses, and the exception list.

#include <gtest/gtest.h>

#include "wireless/config/ProxyRules.h"

namespace {

// One case: the pattern, the text and whether the pattern covers the text.
struct Wildcard {
  const char* pattern;
  const char* text;
  bool match;
};

// The pattern must cover the entire text. A star matches any run, including none; other characters
// match exactly and case-sensitively. An empty pattern matches only empty text. For "*.1.1" on
// "1.1.1.1.1", the star must end up taking "1.1.1".
TEST(WildcardMatch, CoversTheWholeText) {
  const Wildcard rows[] = {
      {"192.168.1.*", "192.168.1.1", true},
      {"192.168.*", "192.168.1.1", true},
      {"*.1", "192.168.1.1", true},
      {"192.*.1.*", "192.168.1.1", true},
      {"*", "192.168.1.1", true},
      {"*", "", true},
      {"", "", true},
      {"", "192.168.1.1", false},
      {"192.168.1.10", "192.168.1.1", false},
      {"192.168.1", "192.168.1.1", false},
      {"router.lab", "192.168.1.1", false},
      {"192.168.1.1", "192.168.1.1", true},
      {"192.168.1.1*", "192.168.1.1", true},
      {"*1.1*", "192.168.1.1", true},
      {"192.168.2.*", "192.168.1.1", false},
      // A star that must give back what it first took.
      {"*.1.1", "1.1.1.1.1", true},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYbZ", false},
      {"ROUTER", "router", false},
  };
  for (const Wildcard& row : rows) {
    EXPECT_EQ(WildcardMatch(QString::fromLatin1(row.pattern), QString::fromLatin1(row.text)),
              row.match)
        << "pattern '" << row.pattern << "' text '" << row.text << "'";
  }
}

// The switch is optional so that a value that is not a number can be written as nullopt.
struct InUse {
  const char* what;
  std::optional<std::uint32_t> enable;
  const char* server;
  bool inUse;
};

// The proxy counts for web addresses only with a non-zero switch and a server that is either a
// bare host for every protocol or has an "http=" entry. Protocol names are case-sensitive, and an
// "https=" entry alone is not enough.
TEST(ProxyInUseForWeb, SwitchServerAndProtocol) {
  const InUse rows[] = {
      {"one server for all", 1u, "proxy.lab:3128", true},
      {"any non-zero switch", 7u, "proxy.lab:3128", true},
      {"switched off", 0u, "proxy.lab:3128", false},
      {"the switch not a number", std::nullopt, "proxy.lab:3128", false},
      {"no server", 1u, "", false},
      {"file transfer only", 1u, "ftp=proxy.lab:21", false},
      {"the secure web only", 1u, "https=proxy:443", false},
      {"an entry for the web", 1u, "ftp=proxy.lab:21;http=proxy.lab:3128", true},
      {"the protocol name is case-sensitive", 1u, "HTTP=proxy.lab:3128", false},
  };
  for (const InUse& row : rows) {
    const platform::ProxyValues values{row.enable, QString::fromLatin1(row.server), {}};
    EXPECT_EQ(ProxyInUseForWeb(values), row.inUse) << row.what;
  }
}

struct Listed {
  const char* exceptions;
  const char* address;
  bool listed;
};

TEST(ListedAsProxyException, EntriesAndSeparators) {
  const Listed rows[] = {
      {"", "192.168.1.1", false},
      {"192.168.1.*", "192.168.1.1", true},
      {"router.lab;192.168.*", "192.168.1.1", true},
      {"router.lab;printer.lab", "192.168.1.1", false},
      {"192.168.1.**", "192.168.1.1", true},
      {"192.168.1.***", "192.168.1.1", true},
      {"router.lab 192.168.1.*", "192.168.1.1", true},
      {"router.lab\r\n192.168.1.*", "192.168.1.1", true},
      {"192.168.1.*\r\nrouter.lab", "192.168.1.1", true},
      {"192.168.1.1;", "192.168.1.1", true},
      {";;192.168.1.1", "192.168.1.1", true},
      {"localhost;127.0.0.0/8;::1", "192.168.1.1", false},
      // Address ranges hold the addresses inside them, and only those.
      {"localhost;127.0.0.0/8;::1", "127.0.0.1", true},
      {"10.77.0.0/24", "10.77.0.2", true},
      {"10.77.0.0/24", "10.77.0.255", true},
      {"10.77.0.0/24", "10.77.1.2", false},
      {"router.lab;10.77.0.0/24", "10.77.0.2", true},
      {"10.77.0.7/24", "10.77.0.2", true},
      {"192.168.1.1/32", "192.168.1.1", true},
      {"192.168.1.0/32", "192.168.1.1", false},
      {"0.0.0.0/0", "192.168.1.1", true},
      {"10.0.0.0/8", "11.0.0.1", false},
      {"10.77.0.0/33", "10.77.0.2", false},
      {"10.77.0.0/", "10.77.0.2", false},
      {"10.77.0/24", "10.77.0.2", false},
      {"fd00::/8", "192.168.1.1", false},
      // Empty entries never cover an address, not even an empty one.
      {"a;;b", "", false},
  };
  // fromLatin1 passes every byte through as one character, so CR/LF reach the list parser
  // unchanged.
  for (const Listed& row : rows) {
    EXPECT_EQ(ListedAsProxyException(QString::fromLatin1(row.exceptions),
                                     QString::fromLatin1(row.address)),
              row.listed)
        << "list '" << row.exceptions << "' address '" << row.address << "'";
  }
}

}  // namespace
