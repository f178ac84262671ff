#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The language-selection dialog. It is made with the other windows and lists the languages whose
// files are there; nothing opens it. Its choice is remembered under the maker's key and loaded at
// once, without the start-up layout adjustments.
class TFormLang : public QDialog {
  Q_OBJECT
public:
  explicit TFormLang(QWidget* parent = nullptr);

  void FormCreate();
  void btnOKClick();

  QLabel* LabLang = nullptr;
  QComboBox* cbLang = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  // Esc does the same, as a dialog's Esc does.
  void btnCancelClick();
};

extern TFormLang* FormLang;
