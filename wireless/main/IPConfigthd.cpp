/*
 * Runs the adapter scan on its own thread, flattening each adapter's addresses into rows and
 * setting the two flags, which readers check once the thread has finished.
 */
#include "wireless/main/IPConfigthd.h"

#include "platform/AdapterInfo.h"

TIPConfig::TIPConfig(platform::AdapterInfo* info, QObject* parent) : QThread(parent), info_(info) {}

TIPConfig::~TIPConfig() { wait(); }

void TIPConfig::run() { Execute(); }

void TIPConfig::Execute() {
  std::vector<platform::Adapter> adapters;
  // A missing or failing service leaves no rows and both flags false.
  if (info_ == nullptr || !info_->Adapters(adapters)) return;
  for (const platform::Adapter& adapter : adapters) {
    if (adapter.dhcpEnabled) AnyAdapterDhcp = true;
    for (const platform::AdapterAddress& entry : adapter.addresses) {
      Rows.push_back({QString::fromStdString(adapter.description),
                      QString::fromStdString(entry.address), QString::fromStdString(entry.mask)});
      if (entry.address != "0.0.0.0") AnyAdapterAddress = true;
    }
  }
}
