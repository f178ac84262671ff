#pragma once

#include "platform/ProxySettings.h"

typedef struct _GSettingsBackend GSettingsBackend;

namespace platform {

// The desktop's proxy settings through GSettings (schema org.gnome.system.proxy), with whatever
// backend GLib picks: dconf on a desktop, the keyfile or memory backend elsewhere. Mode
// "manual" is the switch, the http host and port form the server, ignore-hosts the exception
// list. Where the schema is not installed the http_proxy and no_proxy environment is read
// instead; that cannot be written.
class GSettingsProxySettings final : public ProxySettings {
public:
  static constexpr const char* kSchema = "org.gnome.system.proxy";

  // backend: null for GLib's default; tests give a memory or keyfile backend of their own.
  explicit GSettingsProxySettings(GSettingsBackend* backend = nullptr,
                                  const char* schema = kSchema);
  ~GSettingsProxySettings() override;
  GSettingsProxySettings(const GSettingsProxySettings&) = delete;
  GSettingsProxySettings& operator=(const GSettingsProxySettings&) = delete;

  ProxyValues Read() override;
  bool WriteExceptions(const QString& exceptions) override;

private:
  static ProxyValues ReadEnvironment();

  GSettingsBackend* backend_;
  QByteArray schema_;
};

}  // namespace platform
