#include "wireless/main/Lang.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

TFormLang* FormLang = nullptr;

TFormLang::TFormLang(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormLang"));
    setWindowTitle(QStringLiteral("Select Language"));
    setFixedSize(267, 129);

    LabLang = new QLabel(this);
    LabLang->setObjectName(QStringLiteral("LabLang"));
    LabLang->setTextFormat(Qt::PlainText);
    LabLang->setWordWrap(true);
    LabLang->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabLang->setText(QStringLiteral("Select the language you want to use and click OK. "));
    LabLang->setGeometry(16, 12, 235, 28);

    // Pick-only: a non-editable combo box is Qt's drop-down list.
    cbLang = new QComboBox(this);
    cbLang->setObjectName(QStringLiteral("cbLang"));
    cbLang->setEditable(false);
    cbLang->setGeometry(16, 48, 235, 21);

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(48, 90, 75, 25);
    btnOK->setDefault(true);

    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(144, 90, 75, 25);
    connect(btnCancel, &QPushButton::clicked, this, &TFormLang::btnCancelClick);
}

void TFormLang::btnCancelClick()
{
    reject();
}
