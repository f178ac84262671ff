#include "wireless/main/FactoryDialog.h"

#include <QLabel>
#include <QPushButton>

#include "wireless/main/aboutdlg.h"

TOKBottomDlg* OKBottomDlg = nullptr;

namespace {

QFont BoldArial(int pixelSize)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

QLabel* FactoryLabel(QWidget* parent, const char* name, const QString& text, const QColor& colour, int top)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(BoldArial(60));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setText(text);
    label->setGeometry(9, top, 895, 153);
    return label;
}

// The form palette's green is half intensity, darker than Qt's.
const QColor clGreen(0x00, 0x80, 0x00);

}  // namespace

// No border icons at all: OK is the only way out.
TOKBottomDlg::TOKBottomDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("OKBottomDlg"));
    setFixedSize(912, 721);

    LabelFactoryFirmware =
        FactoryLabel(this, "LabelFactoryFirmware", QStringLiteral(" -Firmware Version"), Qt::red, 35);
    LabelFactoryRegulation =
        FactoryLabel(this, "LabelFactoryRegulation", QStringLiteral(" -Regulation Domain"), clGreen, 209);
    LabelFactoryEAmode =
        FactoryLabel(this, "LabelFactoryEAmode", QStringLiteral(" -Ethernet Adapter mode"), clGreen, 382);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setFont(BoldArial(27));
    OKBtn->setGeometry(371, 556, 170, 53);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    // The caption carries the version that the About box shows; until the main window has
    // written one there, only the fixed part appears.
    const QString version = dialog1 != nullptr ? dialog1->LabAppVer->text() : QString();
    setWindowTitle(QStringLiteral("Korvane test utility- ") + version);
}
