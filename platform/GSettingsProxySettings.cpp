#include "platform/GSettingsProxySettings.h"

// GLib names a structure member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <QByteArray>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <vector>

namespace platform {

namespace {

struct ObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using Settings = std::unique_ptr<GSettings, ObjectUnref>;

struct StrvFree {
  void operator()(gchar** strings) const { g_strfreev(strings); }
};

// Null when the schema is not installed: GSettings would abort the program on a missing one.
Settings Open(GSettingsBackend* backend, const char* schemaId) {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (source == nullptr) return nullptr;
  GSettingsSchema* schema = g_settings_schema_source_lookup(source, schemaId, TRUE);
  if (schema == nullptr) return nullptr;
  Settings settings(g_settings_new_full(schema, backend, nullptr));
  g_settings_schema_unref(schema);
  return settings;
}

QString Text(GSettings* settings, const char* key) {
  std::unique_ptr<gchar, decltype(&g_free)> value(g_settings_get_string(settings, key), &g_free);
  return QString::fromUtf8(value.get());
}

QString Environment(const char* lower, const char* upper) {
  const QByteArray value = qgetenv(lower);
  return QString::fromLocal8Bit(value.isEmpty() ? qgetenv(upper) : value);
}

// The variable holds a URL ("http://user:secret@proxy:3128/", or just "proxy:3128"); the check
// reads a server as "host:port", where a user part could carry the "=" of a protocol entry.
QString ServerOfUrl(const QString& value) {
  if (value.isEmpty()) return value;
  const QUrl url = QUrl::fromUserInput(value);
  if (!url.isValid() || url.host().isEmpty()) return QString();
  return url.adjusted(QUrl::RemoveUserInfo).authority();
}

}  // namespace

GSettingsProxySettings::GSettingsProxySettings(GSettingsBackend* backend, const char* schema)
    : backend_(backend), schema_(schema) {
  if (backend_ != nullptr) g_object_ref(backend_);
}

GSettingsProxySettings::~GSettingsProxySettings() {
  if (backend_ != nullptr) g_object_unref(backend_);
}

ProxyValues GSettingsProxySettings::Read() {
  const Settings settings = Open(backend_, schema_.constData());
  if (!settings) return ReadEnvironment();
  ProxyValues values;
  values.enable = Text(settings.get(), "mode") == QLatin1String("manual") ? 1u : 0u;
  const Settings http(g_settings_get_child(settings.get(), "http"));
  const QString host = Text(http.get(), "host");
  if (!host.isEmpty())
    values.server =
        host + QLatin1Char(':') + QString::number(g_settings_get_int(http.get(), "port"));
  const std::unique_ptr<gchar*, StrvFree> hosts(
      g_settings_get_strv(settings.get(), "ignore-hosts"));
  QStringList entries;
  for (gchar** entry = hosts.get(); entry != nullptr && *entry != nullptr; ++entry)
    entries << QString::fromUtf8(*entry);
  values.exceptions = entries.join(QLatin1Char(';'));
  return values;
}

bool GSettingsProxySettings::WriteExceptions(const QString& exceptions) {
  const Settings settings = Open(backend_, schema_.constData());
  if (!settings) return false;
  // The list keeps its entries in order; the separators' empty entries are not hosts.
  std::vector<QByteArray> entries;
  for (const QString& entry : exceptions.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    entries.push_back(entry.toUtf8());
  std::vector<const gchar*> strv;
  for (const QByteArray& entry : entries) strv.push_back(entry.constData());
  strv.push_back(nullptr);
  if (!g_settings_set_strv(settings.get(), "ignore-hosts", strv.data())) return false;
  g_settings_sync();
  return true;
}

ProxyValues GSettingsProxySettings::ReadEnvironment() {
  ProxyValues values;
  values.server = ServerOfUrl(Environment("http_proxy", "HTTP_PROXY"));
  values.enable = values.server.isEmpty() ? 0u : 1u;
  values.exceptions =
      Environment("no_proxy", "NO_PROXY").replace(QLatin1Char(','), QLatin1Char(';'));
  values.exceptionsWritable = false;
  return values;
}

}  // namespace platform
