#pragma once

#include "platform/Registry.h"
#include "platform/Services.h"

namespace testsupport {

// A store that hands every call on to another; a test overrides the calls it watches or refuses.
class ForwardingRegistry : public platform::Registry {
public:
  explicit ForwardingRegistry(platform::Registry& store) : store_(store) {}

  bool KeyExists(platform::RegistryRoot root, const QString& path) const override {
    return store_.KeyExists(root, path);
  }
  bool CreateKey(platform::RegistryRoot root, const QString& path) override {
    return store_.CreateKey(root, path);
  }
  QStringList GetKeyNames(platform::RegistryRoot root, const QString& path) const override {
    return store_.GetKeyNames(root, path);
  }
  QStringList GetValueNames(platform::RegistryRoot root, const QString& path) const override {
    return store_.GetValueNames(root, path);
  }
  std::optional<platform::RegistryValue> GetValue(platform::RegistryRoot root, const QString& path,
                                                  const QString& name) const override {
    return store_.GetValue(root, path, name);
  }
  bool SetValue(platform::RegistryRoot root, const QString& path, const QString& name,
                const platform::RegistryValue& value) override {
    return store_.SetValue(root, path, name, value);
  }
  bool DeleteValue(platform::RegistryRoot root, const QString& path, const QString& name) override {
    return store_.DeleteValue(root, path, name);
  }
  QString LoadWarning() const override { return store_.LoadWarning(); }

private:
  platform::Registry& store_;
};

// The services in use with `registry` in place of their store, for a ScopedServices.
inline platform::Services WithRegistry(platform::Registry& registry) {
  platform::Services services = platform::services();
  services.registry = &registry;
  return services;
}

}  // namespace testsupport
