#pragma once

#include <QWidget>

class QLabel;
class TGradProgress;
class QPushButton;
class QTimer;

// The status window of a device in Ethernet-adapter mode: shown after the device is chosen and
// during the wait for the adapter to come back after new settings.
class TFormStaStatus : public QWidget {
    Q_OBJECT
public:
    explicit TFormStaStatus(QWidget* parent = nullptr);

    QLabel* ImageOem = nullptr;
    QLabel* ImageQ71 = nullptr;
    QLabel* ImageQ71g = nullptr;
    QLabel* ImageQ76g = nullptr;
    QLabel* ImageLogoPalvexa = nullptr;
    QLabel* ImageLogoDorimel = nullptr;
    QLabel* LabelOemTravisto = nullptr;
    QLabel* LabelOemOpMode = nullptr;

    QLabel* Label1 = nullptr;
    QLabel* LabelAssocState = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* LabelOperMode = nullptr;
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
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
};

extern TFormStaStatus* FormStaStatus;
