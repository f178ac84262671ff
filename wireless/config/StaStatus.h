#pragma once

#include <QString>

#include "wireless/config/StatusWindow.h"
#include "wireless/main/proto/Records.h"

class QTreeWidgetItem;

// The texts that the adapter's settings reply writes and its restart wait reads back.
inline const QString kAssociated = QStringLiteral("Associated");
inline const QString kNotAssociated = QStringLiteral("Not Associated");
inline const QString kInfrastructure = QStringLiteral("Infrastructure");

// The status window of a device in Ethernet-adapter mode: shown after the device is chosen and
// during the wait for the adapter to come back after new settings.
class TFormStaStatus : public StatusWindow {
  Q_OBJECT

public:
  explicit TFormStaStatus(QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  QLabel* LabelAssocState = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* LabelOperMode = nullptr;

  void ButtonConfigClick() override;
  void ButtonSearchClick() override;
  void TimerWaitRebootTimer() override;
  void ClearStatusLabels() override;
  // The adapter's settings reply; device is the main window's chosen row, or null.
  void ShowStationSettings(const TStationSettings& settings, const QTreeWidgetItem* device);

protected:
  bool SettingsReceived() const override;
  void RequestSettings() override;

private:
  void FormCreate();
};

extern TFormStaStatus* FormStaStatus;
