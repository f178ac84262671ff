#include "wireless/main/aboutdlg.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

Tdialog1* dialog1 = nullptr;

namespace {

QFont ArialFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QLabel* AutoSizeLabel(QWidget* parent, const char* name, const QString& text, const QFont& font, int left,
                      int top)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setText(text);
    label->move(left, top);
    label->adjustSize();
    return label;
}

}  // namespace

Tdialog1::Tdialog1(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("dialog1"));
    setWindowTitle(QStringLiteral("About Wavelorn"));
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setPixelSize(10);
    setFont(formFont);
    setFixedSize(283, 163);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(12, 12, 259, 109);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(24, 21, 32, 32);
    if (const QIcon icon = QApplication::windowIcon(); !icon.isNull())
        Image1->setPixmap(icon.pixmap(32, 32));

    Label1 = AutoSizeLabel(this, "Label1", QStringLiteral("Wavelorn"), ArialFont(16, true), 74, 26);
    QPalette blue = Label1->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label1->setPalette(blue);

    // Shown when the installation leaves no copyright notice of its own.
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setFont(ArialFont(12, false));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setText(QStringLiteral("Copyright (C) Zentrova. All rights reserved."));
    Label2->setGeometry(26, 60, 230, 32);

    // Empty until the main window writes the program's version into it; wide enough for any
    // four-part version, since nothing resizes it when the text arrives.
    LabAppVer = AutoSizeLabel(this, "LabAppVer", QString(), ArialFont(12, false), 100, 96);
    LabAppVer->resize(160, LabAppVer->fontMetrics().height());

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(103, 130, 75, 25);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &Tdialog1::btnOKClick);

    Bevel1->lower();
}

void Tdialog1::btnOKClick()
{
    accept();
}
