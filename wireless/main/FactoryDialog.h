#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The factory information dialog: made with the other windows, opened by nothing.
class TOKBottomDlg : public QDialog {
  Q_OBJECT
public:
  explicit TOKBottomDlg(QWidget* parent = nullptr);

  QLabel* LabelFactoryFirmware = nullptr;
  QLabel* LabelFactoryRegulation = nullptr;
  QLabel* LabelFactoryEAmode = nullptr;
  QPushButton* OKBtn = nullptr;
};

extern TOKBottomDlg* OKBottomDlg;
