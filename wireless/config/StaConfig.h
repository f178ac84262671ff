#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeWidget;

// A network row keeps the index of its small picture (ImageListAvailNet: 4 x network type +
// 2 x secured + 1) under this role, so that the picture can be drawn from it.
inline constexpr int ImageIndexRole = Qt::UserRole;

// The configuration window of a device in Ethernet-adapter mode: the networks the adapter sees
// and its preferred networks (profiles).
class TFormStaConfig : public QWidget {
  Q_OBJECT
public:
  explicit TFormStaConfig(QWidget* parent = nullptr);

  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet_StaBasic = nullptr;
  QWidget* TabSheet_StaAdvanced = nullptr;

  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label1 = nullptr;
  QTreeWidget* ListViewAvailNet = nullptr;
  QPushButton* ButtonConfig = nullptr;
  QPushButton* ButtonRefresh = nullptr;

  QGroupBox* GroupBox2 = nullptr;
  QLabel* Label2 = nullptr;
  QTreeWidget* ListViewPreferNet = nullptr;
  QPushButton* ButtonAdd = nullptr;
  QPushButton* ButtonRemove = nullptr;
  QPushButton* ButtonProperties = nullptr;
  QCheckBox* CheckBoxAutoConnect = nullptr;
  QLabel* LabCheckBoxAutoConnect = nullptr;

  QLabel* LabelAdvanced = nullptr;
  QPushButton* ButtonWebConfig = nullptr;

  QPushButton* ButtonSearch = nullptr;
  QPushButton* ButtonApply = nullptr;
  QPushButton* ButtonFinish = nullptr;

  QTimer* TimerSiteSurvey = nullptr;
  QTimer* TimerGetProfile = nullptr;

  // Row of the preferred list to select again after a refresh; -1 for none.
  int SavedPreferIndex = 0;

  // Configure follows the available-network selection; Remove and Properties follow the profile
  // selection.
  void ListViewAvailNetClick();
  void ListViewPreferNetClick();

protected:
  void showEvent(QShowEvent* event) override;
};

extern TFormStaConfig* FormStaConfig;
