#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The language-selection dialog. It is made with the other windows; the choice itself (reading
// and writing the chosen language, loading its file) comes with the language files.
class TFormLang : public QDialog {
  Q_OBJECT
public:
  explicit TFormLang(QWidget* parent = nullptr);

  QLabel* LabLang = nullptr;
  QComboBox* cbLang = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

private:
  void btnCancelClick();
};

extern TFormLang* FormLang;
