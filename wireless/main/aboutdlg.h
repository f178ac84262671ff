#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The About box. The main window and the status windows open it modally from their system menus;
// the version label is written by the main window once the language is known.
class Tdialog1 : public QDialog {
  Q_OBJECT
public:
  explicit Tdialog1(QWidget* parent = nullptr);

  QFrame* Bevel1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* LabAppVer = nullptr;
  QPushButton* btnOK = nullptr;

private:
  void btnOKClick();
};

extern Tdialog1* dialog1;
