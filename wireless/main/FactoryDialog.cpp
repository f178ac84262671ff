#include "wireless/main/FactoryDialog.h"

#include <QLabel>
#include <QPushButton>

#include "formkit/FormControls.h"
#include "wireless/main/ProgramVersion.h"
#include "wireless/main/aboutdlg.h"

TOKBottomDlg* OKBottomDlg = nullptr;

using namespace formcontrols;

namespace {

QLabel* FactoryLabel(QWidget* parent, const char* name, const QString& text, const QColor& colour,
                     int top) {
  QLabel* label = WrappedLabel(parent, name, text, QRect(9, top, 895, 153));
  label->setFont(BoldFont(QStringLiteral("Arial"), 60));
  SetTextColour(label, colour);
  return label;
}

// The form palette's green is half intensity, darker than Qt's.
const QColor clGreen(0x00, 0x80, 0x00);

}  // namespace

// No border icons at all: the title bar offers no way to close it.
TOKBottomDlg::TOKBottomDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("OKBottomDlg"));
  setFixedSize(912, 721);

  LabelFactoryFirmware =
      FactoryLabel(this, "LabelFactoryFirmware", QStringLiteral(" -Firmware Version"), Qt::red, 35);
  LabelFactoryRegulation = FactoryLabel(this, "LabelFactoryRegulation",
                                        QStringLiteral(" -Regulation Domain"), clGreen, 209);
  LabelFactoryEAmode = FactoryLabel(this, "LabelFactoryEAmode",
                                    QStringLiteral(" -Ethernet Adapter mode"), clGreen, 382);

  OKBtn = FormButton(this, "OKBtn", QStringLiteral("OK"), QRect(371, 556, 170, 53));
  OKBtn->setFont(BoldFont(QStringLiteral("Arial"), 27));
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

  // The caption carries the version that the About box shows, written there first.
  ShowProgramVersion();
  setWindowTitle(QStringLiteral("Korvane test utility- ") + dialog1->LabAppVer->text());
}
