#pragma once

#include <QString>
#include <QThread>
#include <vector>

namespace platform {
class AdapterInfo;
}

// The adapter scan: collects the PC's IPv4 addresses, masks and DHCP state on a thread of its
// own. It never touches a window; whoever started it reads the results on the UI thread once the
// thread has finished.
class TIPConfig final : public QThread {
  Q_OBJECT
public:
  // One address of one adapter; an adapter with two addresses gives two rows.
  struct TAdapterRow {
    QString Description;
    QString IpAddress;
    QString SubnetMask;
  };

  // info may be null: the scan then ends with no rows, as on a system without the service.
  explicit TIPConfig(platform::AdapterInfo* info, QObject* parent = nullptr);
  // Waits for a scan still running, so that a window closing mid-scan never frees a live thread.
  ~TIPConfig() override;

  // Valid once the thread has finished.
  std::vector<TAdapterRow> Rows;
  bool AnyAdapterAddress = false;
  bool AnyAdapterDhcp = false;

protected:
  void run() override;

private:
  void Execute();

  platform::AdapterInfo* const info_;
};
