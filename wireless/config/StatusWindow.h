#pragma once

#include <QWidget>
#include <initializer_list>

class QLabel;
class QPushButton;
class QTimer;
class TGradProgress;

// The frame the two status windows share: the product pictures with the name and mode lines, the
// value rows, the restart-wait bar, the three buttons along the bottom and the wait timer. Only
// the rows and the length of the wait differ between the access point and the adapter.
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

protected:
  // waitSteps: the seconds the bar counts while the device restarts.
  StatusWindow(QWidget* parent, const char* name, const QString& caption, const QString& mode,
               int waitSteps);

  // A caption right-aligned against its value, one row each, top to bottom in the order given.
  struct Row {
    QLabel** caption;
    const char* captionName;
    const char* captionText;
    QLabel** value;
    const char* valueName;
  };
  void AddRows(std::initializer_list<Row> rows);

  void showEvent(QShowEvent* event) override;
};
