#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

// The installation's brand address, without its scheme; set by the About box's creation. It
// counts as set when it is neither empty nor "0".
extern QString BrandUrl;

// The program's icon: the About box's picture and every window's.
QIcon ProgramIcon();

// The About box. The main window and the status windows open it modally from their system menus;
// the version label is written by the main window once the language is known. Enter, Esc, OK and
// the loss of activation close it; a click on the icon opens the brand address, when there is one.
class Tdialog1 : public QDialog {
  Q_OBJECT
public:
  explicit Tdialog1(QWidget* parent = nullptr);

  void FormCreate();
  void Image1Click();
  void Image1DblClick();
  // True when the key was taken.
  bool FormKeyDown(int key);
  void FormDeactivate();

  QFrame* Bevel1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* LabAppVer = nullptr;
  QPushButton* btnOK = nullptr;

  void btnOKClick();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  // The release that ends a double click is no click of its own.
  bool inDoubleClick_ = false;
};

extern Tdialog1* dialog1;
