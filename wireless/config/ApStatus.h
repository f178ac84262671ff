#pragma once

#include "wireless/config/StatusWindow.h"
#include "wireless/main/proto/Records.h"

class QTreeWidgetItem;

// The status window of an access point: shown after the device is chosen and during the wait
// for the access point to come back after new settings.
class TFormApStatus : public StatusWindow {
  Q_OBJECT

public:
  explicit TFormApStatus(QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  QLabel* LabelChannel = nullptr;

  void ButtonConfigClick() override;
  void ButtonSearchClick() override;
  void TimerWaitRebootTimer() override;
  void ClearStatusLabels() override;
  // The access point's settings reply; device is the main window's chosen row, or null.
  void ShowApSettings(const TApSettings& settings, const QTreeWidgetItem* device);

protected:
  bool SettingsReceived() const override;
  void RequestSettings() override;
};

extern TFormApStatus* FormApStatus;
