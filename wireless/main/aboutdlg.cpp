#include "wireless/main/aboutdlg.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "wireless/main/FormControls.h"

Tdialog1* dialog1 = nullptr;

using namespace formcontrols;

Tdialog1::Tdialog1(QWidget* parent) : QDialog(parent, Qt::Dialog | CloseBoxBorder) {
  setObjectName(QStringLiteral("dialog1"));
  setWindowTitle(QStringLiteral("About Wavelorn"));
  setFont(PixelFont(QStringLiteral("MS Sans Serif"), 10));
  setFixedSize(283, 163);

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Bevel1->setGeometry(12, 12, 259, 109);

  Image1 = PictureLabel(this, "Image1", QRect(24, 21, 32, 32));
  if (const QIcon icon = QApplication::windowIcon(); !icon.isNull())
    Image1->setPixmap(icon.pixmap(32, 32));

  Label1 = AutoSizeLabel(this, "Label1", QStringLiteral("Wavelorn"),
                         BoldFont(QStringLiteral("Arial"), 16), 74, 26);
  SetTextColour(Label1, Qt::blue);

  // Shown when the installation leaves no copyright notice of its own.
  Label2 =
      WrappedLabel(this, "Label2", QStringLiteral("Copyright (C) Zentrova. All rights reserved."),
                   QRect(26, 60, 230, 32));
  Label2->setFont(PixelFont(QStringLiteral("Arial"), 12));

  // Empty until the main window writes the program's version into it; wide enough for any
  // four-part version, since nothing resizes it when the text arrives.
  LabAppVer =
      AutoSizeLabel(this, "LabAppVer", QString(), PixelFont(QStringLiteral("Arial"), 12), 100, 96);
  LabAppVer->resize(160, LabAppVer->fontMetrics().height());

  btnOK = FormButton(this, "btnOK", QStringLiteral("&OK"), QRect(103, 130, 75, 25));
  btnOK->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, &Tdialog1::btnOKClick);

  Bevel1->lower();
}

void Tdialog1::btnOKClick() { accept(); }
