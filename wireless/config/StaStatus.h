#pragma once

#include "wireless/config/StatusWindow.h"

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

  // Empties every value label, so that a wait shows only what the adapter reports afresh.
  void ClearStatusLabels();

private:
  void FormCreate();
};

extern TFormStaStatus* FormStaStatus;
