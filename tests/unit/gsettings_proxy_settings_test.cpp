// The desktop's proxy settings through real GSettings: the memory backend, the keyfile backend
// on a temporary folder (written and read back by a second reader), and the environment where
// the schema is missing.

// GLib names a structure member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gsettingsbackend.h>
#pragma pop_macro("signals")
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/GSettingsProxySettings.h"

namespace {

using platform::GSettingsProxySettings;
using platform::ProxyValues;

struct BackendUnref {
  void operator()(GSettingsBackend* backend) const { g_object_unref(backend); }
};
using Backend = std::unique_ptr<GSettingsBackend, BackendUnref>;

// Sets the desktop's values as its settings tool would.
void Set(GSettingsBackend* backend, const char* mode, const char* host, int port,
         std::initializer_list<const char*> ignore) {
  GSettings* settings = g_settings_new_with_backend(GSettingsProxySettings::kSchema, backend);
  g_settings_set_string(settings, "mode", mode);
  std::vector<const gchar*> hosts(ignore.begin(), ignore.end());
  hosts.push_back(nullptr);
  g_settings_set_strv(settings, "ignore-hosts", hosts.data());
  GSettings* http = g_settings_get_child(settings, "http");
  g_settings_set_string(http, "host", host);
  g_settings_set_int(http, "port", port);
  g_settings_sync();
  g_object_unref(http);
  g_object_unref(settings);
}

class ProxySettingsBackends : public testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    if (std::string(GetParam()) == "memory") {
      backend_.reset(g_memory_settings_backend_new());
    } else {
      keyfile_ = folder_.filePath(QStringLiteral("settings/keyfile")).toUtf8();
      backend_.reset(g_keyfile_settings_backend_new(keyfile_.constData(), "/", nullptr));
    }
  }

  QTemporaryDir folder_;
  QByteArray keyfile_;
  Backend backend_;
};

TEST_P(ProxySettingsBackends, ManualModeWithAnHttpHostIsAServerForEveryProtocol) {
  Set(backend_.get(), "manual", "proxy.lab", 3128, {"localhost", "10.77.*"});
  GSettingsProxySettings proxy(backend_.get());
  const ProxyValues values = proxy.Read();
  EXPECT_EQ(values.enable, 1u);
  EXPECT_EQ(values.server, QStringLiteral("proxy.lab:3128"));
  EXPECT_EQ(values.exceptions, QStringLiteral("localhost;10.77.*"));
  EXPECT_TRUE(values.exceptionsWritable);
}

TEST_P(ProxySettingsBackends, OtherModesAndNoHostAreOff) {
  Set(backend_.get(), "auto", "", 8080, {});
  GSettingsProxySettings proxy(backend_.get());
  const ProxyValues values = proxy.Read();
  EXPECT_EQ(values.enable, 0u);
  EXPECT_TRUE(values.server.isEmpty());
  EXPECT_TRUE(values.exceptions.isEmpty());
}

TEST_P(ProxySettingsBackends, WrittenExceptionsAreReadBackInOrder) {
  Set(backend_.get(), "manual", "proxy.lab", 3128, {"localhost"});
  GSettingsProxySettings proxy(backend_.get());
  ASSERT_TRUE(proxy.WriteExceptions(QStringLiteral("192.168.1.1;localhost")));
  EXPECT_EQ(proxy.Read().exceptions, QStringLiteral("192.168.1.1;localhost"));
  // The separator after a lone address is not an entry of its own.
  ASSERT_TRUE(proxy.WriteExceptions(QStringLiteral("192.168.1.1;")));
  EXPECT_EQ(proxy.Read().exceptions, QStringLiteral("192.168.1.1"));
}

INSTANTIATE_TEST_SUITE_P(Backends, ProxySettingsBackends, testing::Values("memory", "keyfile"),
                         [](const auto& info) { return std::string(info.param); });

TEST(ProxySettingsKeyfile, TheWriteReachesTheFileForTheNextReader) {
  QTemporaryDir folder;
  const QByteArray path = folder.filePath(QStringLiteral("keyfile")).toUtf8();
  {
    Backend backend(g_keyfile_settings_backend_new(path.constData(), "/", nullptr));
    Set(backend.get(), "manual", "proxy.lab", 3128, {});
    GSettingsProxySettings proxy(backend.get());
    ASSERT_TRUE(proxy.WriteExceptions(QStringLiteral("10.77.0.2;")));
  }
  QFile file(QString::fromUtf8(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("10.77.0.2")) << "the keyfile holds the new list";

  Backend again(g_keyfile_settings_backend_new(path.constData(), "/", nullptr));
  GSettingsProxySettings reader(again.get());
  EXPECT_EQ(reader.Read().exceptions, QStringLiteral("10.77.0.2"));
}

// Without the schema: the environment, and a write that is refused.
class ProxySettingsEnvironment : public testing::Test {
protected:
  void TearDown() override { Unset(); }
  static void Unset() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY"}) unsetenv(name);
  }
  GSettingsProxySettings proxy_{nullptr, "org.example.not.installed"};
};

// The variable's URL reaches the check as "host:port": no scheme, no user part, whose "=" would
// pass for a protocol entry.
TEST_F(ProxySettingsEnvironment, HttpProxyIsTheServerAndNoProxyTheList) {
  struct Row {
    const char* variable;
    const char* proxy;
    const char* noProxy;
    const char* server;
    const char* exceptions;
  };
  const Row rows[] = {
      {"http_proxy", "http://proxy.lab:3128/", "localhost,10.77.0.2", "proxy.lab:3128",
       "localhost;10.77.0.2"},
      {"HTTP_PROXY", "proxy.lab:8080", "10.*", "proxy.lab:8080", "10.*"},
      {"http_proxy", "http://u:p=w@proxy:3128", "", "proxy:3128", ""},
      {"http_proxy", "u:p=w@proxy:3128", "", "proxy:3128", ""},
      {"http_proxy", "https://user@proxy.lab", "", "proxy.lab", ""},
      {"http_proxy", "http://[fd00::1]:3128", "", "[fd00::1]:3128", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.proxy);
    Unset();
    setenv(row.variable, row.proxy, 1);
    setenv(row.variable[0] == 'h' ? "no_proxy" : "NO_PROXY", row.noProxy, 1);
    const ProxyValues values = proxy_.Read();
    EXPECT_EQ(values.enable, 1u);
    EXPECT_EQ(values.server, QString::fromLatin1(row.server));
    EXPECT_EQ(values.exceptions, QString::fromLatin1(row.exceptions));
    // The browser reads the environment it was started with: the program cannot add to it.
    EXPECT_FALSE(values.exceptionsWritable);
  }
}

TEST_F(ProxySettingsEnvironment, NoProxyVariableIsOffAndTheListCannotBeWritten) {
  EXPECT_EQ(proxy_.Read().enable, 0u);
  EXPECT_TRUE(proxy_.Read().server.isEmpty());
  EXPECT_FALSE(proxy_.WriteExceptions(QStringLiteral("10.77.0.2;")));
}

}  // namespace
