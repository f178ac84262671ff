#include "wireless/main/Lang.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "wireless/main/FormControls.h"

TFormLang* FormLang = nullptr;

using namespace formcontrols;

TFormLang::TFormLang(QWidget* parent) : QDialog(parent, Qt::Dialog | CloseBoxBorder) {
  setObjectName(QStringLiteral("FormLang"));
  setWindowTitle(QStringLiteral("Select Language"));
  setFixedSize(267, 129);

  LabLang = WrappedLabel(this, "LabLang",
                         QStringLiteral("Select the language you want to use and click OK. "),
                         QRect(16, 12, 235, 28));

  cbLang = DropDownList(this, "cbLang", QRect(16, 48, 235, 21));

  btnOK = FormButton(this, "btnOK", QStringLiteral("&OK"), QRect(48, 90, 75, 25));
  btnOK->setDefault(true);

  btnCancel = FormButton(this, "btnCancel", QStringLiteral("&Cancel"), QRect(144, 90, 75, 25));
  connect(btnCancel, &QPushButton::clicked, this, &TFormLang::btnCancelClick);
}

void TFormLang::btnCancelClick() { reject(); }
