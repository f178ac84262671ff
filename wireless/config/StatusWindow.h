#pragma once

#include <QWidget>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

class FormSystemMenu;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class TGradProgress;

// The frame the two status windows share: the product pictures with the name and mode lines, the
// value rows, the restart-wait bar, the three buttons along the bottom and the wait timer, and
// everything both do with them. Only the rows, the length of the wait, the way Configure hands
// over and the judgement of each tick of the wait differ between the access point and the
// adapter.
class StatusWindow : public QWidget {
  Q_OBJECT

public:
  QLabel* ImageOem = nullptr;
  QLabel* ImageQ71 = nullptr;
  QLabel* ImageQ71g = nullptr;
  QLabel* ImageQ76g = nullptr;
  QLabel* ImageLogoPalvexa = nullptr;
  QLabel* ImageLogoDorimel = nullptr;
  QLabel* LabelOemTravisto = nullptr;
  QLabel* LabelOemOpMode = nullptr;

  QLabel* Label2 = nullptr;
  QLabel* LabelSsid = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* LabelWep = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* LabelMacAdd = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* LabelIpAdd = nullptr;

  TGradProgress* GradProgress1 = nullptr;
  QPushButton* ButtonSearch = nullptr;
  QPushButton* ButtonConfig = nullptr;
  QPushButton* ButtonFinish = nullptr;
  QTimer* TimerWaitReboot = nullptr;
  QMenu* SystemMenu = nullptr;

  // When the window closes while this is set, the main window closes too and the program ends.
  bool CloseMainOnClose = false;

  void FormShow();
  void FormClose();
  // Password check, then the configuration window of the device's mode.
  virtual void ButtonConfigClick() = 0;
  // Back to the main window and a new search.
  virtual void ButtonSearchClick() = 0;
  void ButtonFinishClick();
  // One second of the restart wait.
  virtual void TimerWaitRebootTimer() = 0;
  void EnableButtons(bool enabled);
  // The pictures and product lines the branding asks for; the model pictures never show.
  void ShowDeviceImage();
  // The status of the device just chosen in the main window: its pictures, then the window.
  void ShowDeviceStatus();
  // The system menu's commands; the low 16 bits choose.
  void StatusWndProc(std::uint32_t command);
  // Back to idle: the timer stops, the bar goes, Search Again is offered again, and Configure
  // only when the device was heard from.
  void EndRestartWait(bool configEnabled);
  // The wait for a restarting device: the bar from 0 (maxValue its seconds; 0 keeps the bar's
  // maximum), the timer, the two buttons off, the labels cleared, the window shown.
  void StartRestartWait(int maxValue);
  // Empties the lines the device's reply filled.
  virtual void ClearStatusLabels() = 0;
  // True when the chosen device's own settings reply has come. Else says so over owner, since
  // nothing may change the device before its settings are known, and asks the device again when
  // the user wants that.
  bool SettingsRead(QWidget& owner);

protected:
  // waitSteps: the seconds the bar counts while the device restarts; notRead: what SettingsRead
  // says when the settings have not come.
  StatusWindow(QWidget* parent, const char* name, const QString& caption, const QString& mode,
               int waitSteps, const QString& notRead);

  // The chosen device's settings reply has come, and the request that asks for it.
  virtual bool SettingsReceived() const = 0;
  virtual void RequestSettings() = 0;

  // A caption right-aligned against its value, one row each, top to bottom in the order given.
  struct Row {
    QLabel** caption;
    const char* captionName;
    const char* captionText;
    QLabel** value;
    const char* valueName;
  };
  void AddRows(std::initializer_list<Row> rows);

  // The creation steps both windows share.
  void FormCreate();
  // The password dialog and the second for the device's answer; true when the password was
  // accepted within it, else the user has been told and nothing changed.
  bool CheckPassword();
  // Closes this window for a new search in the main window; offScreen first moves the main
  // window out of sight until the search result places it.
  void ReturnToSearch(bool offScreen);
  // The restart wait gave up without any answer from the device.
  void FailWithoutInformation();
  // A warning owned by this window, under its caption.
  void Warn(const QString& text);

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  FormSystemMenu* systemMenu_ = nullptr;
  QString settingsNotRead_;
  // Each row's caption and value label, top to bottom.
  std::vector<std::pair<QLabel*, QLabel*>> rows_;

  // The captions stand in one column against their values: their right edges where the one
  // furthest right has its edge (a language's moves may leave one caption further right than
  // the others), each on its value's baseline (a language's face may sit higher in its line than
  // the values' face).
  void LineUpRows();
};
