#include "wireless/main/aboutdlg.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>

#include "formkit/FormControls.h"
#include "platform/MessageBoxes.h"
#include "platform/Registry.h"
#include "platform/RegistryError.h"
#include "platform/RegistryKey.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "wireless/main/InstallationKey.h"

Tdialog1* dialog1 = nullptr;
QString BrandUrl;

using namespace formcontrols;

namespace {

bool BrandUrlSet() { return !BrandUrl.isEmpty() && BrandUrl != QLatin1String("0"); }

}  // namespace

Tdialog1::Tdialog1(QWidget* parent) : QDialog(parent, Qt::Dialog | kCloseBoxBorder) {
  setObjectName(QStringLiteral("dialog1"));
  setWindowTitle(QStringLiteral("About Wavelorn"));
  setFont(PixelFont(QStringLiteral("MS Sans Serif"), 10));
  setFixedSize(283, 163);

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Bevel1->setGeometry(12, 12, 259, 109);

  Image1 = PictureLabel(this, "Image1", QRect(24, 21, 32, 32));
  Image1->setPixmap(ProgramIcon().pixmap(32, 32));

  Label1 = AutoSizeLabel(this, "Label1", QStringLiteral("Wavelorn"),
                         BoldFont(QStringLiteral("Arial"), 16), 74, 26);
  SetTextColour(Label1, Qt::blue);

  // Shown when the installation leaves no copyright notice of its own.
  Label2 =
      WrappedLabel(this, "Label2", QStringLiteral("Copyright (C) Zentrova. All rights reserved."),
                   QRect(26, 60, 230, 32));
  Label2->setFont(PixelFont(QStringLiteral("Arial"), 12));

  // Empty until the program's version is written into it; wide enough for any four-part
  // version, since nothing resizes it when the text arrives.
  LabAppVer =
      AutoSizeLabel(this, "LabAppVer", QString(), PixelFont(QStringLiteral("Arial"), 12), 100, 96);
  LabAppVer->resize(160, LabAppVer->fontMetrics().height());

  btnOK = FormButton(this, "btnOK", QStringLiteral("&OK"), QRect(103, 130, 75, 25));
  btnOK->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, &Tdialog1::btnOKClick);

  // Keeps the frame beneath every other control, so its box never covers the labels it encloses.
  Bevel1->lower();

  KeyPreview(*this);

  // Runs last because it writes into Label2 and Image1, which must exist by then.
  FormCreate();
}

void Tdialog1::FormCreate() {
  BrandUrl.clear();
  platform::RegistryKey reg(*platform::services().registry,
                            platform::RegistryRoot::HKEY_LOCAL_MACHINE);
  if (!reg.OpenKeyReadOnly(kInstallationKey)) return;
  try {
    if (reg.ValueExists(QStringLiteral("Copyright")))
      Label2->setText(reg.ReadString(QStringLiteral("Copyright")));
    if (reg.ValueExists(QStringLiteral("BrandUrl")))
      BrandUrl = reg.ReadString(QStringLiteral("BrandUrl"));
  } catch (const platform::RegistryError& error) {
    // The error box of the old application: the rest of the creation is skipped, the program
    // goes on.
    platform::services().messageBoxes->ShowMessage(QString::fromLocal8Bit(error.what()));
    return;
  }
  if (BrandUrlSet()) {
    Image1->setToolTip(QStringLiteral("Click to go to ") + BrandUrl);
    Image1->setCursor(Qt::PointingHandCursor);
  }
  reg.CloseKey();
}

void Tdialog1::Image1Click() { Image1DblClick(); }

void Tdialog1::Image1DblClick() {
  if (!BrandUrlSet()) return;
  platform::services().shell->OpenDocument(QStringLiteral("http://") + BrandUrl);
}

bool Tdialog1::FormKeyDown(int key) {
  // Esc, Return and keypad Enter close the box; any other key returns false and takes its normal
  // path.
  if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  close();
  return true;
}

void Tdialog1::FormDeactivate() { close(); }

void Tdialog1::btnOKClick() { accept(); }

bool Tdialog1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(event)->key())) {
    return true;
  }
  const bool click =
      event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseButtonRelease;
  if (watched != Image1 || !click) return QDialog::eventFilter(watched, event);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return QDialog::eventFilter(watched, event);
  // A left double click opens the address and marks the release that follows it, so that release
  // is not taken for a second click. A plain release counts as a click only when it falls inside
  // the label. Every left click on the icon is consumed here.
  if (event->type() == QEvent::MouseButtonDblClick) {
    inDoubleClick_ = true;
    Image1DblClick();
  } else if (inDoubleClick_) {
    inDoubleClick_ = false;
  } else if (Image1->rect().contains(mouse->position().toPoint())) {
    Image1Click();
  }
  return true;
}

void Tdialog1::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnNewShowing(*this, *event);
}

void Tdialog1::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // ActivationChange also arrives when the box gains focus, so only a visible box that has lost it
  // is closed.
  if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
    FormDeactivate();
}

QIcon ProgramIcon() { return QIcon(QStringLiteral(":/pictures/wireless-icon.png")); }
