#include "wireless/config/ApStatus.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include "wireless/main/GradProgress.h"

TFormApStatus* FormApStatus = nullptr;

namespace {

QLabel* Picture(QWidget* parent, const char* name, const QRect& place)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(QLatin1String(name));
    picture->setGeometry(place);
    return picture;
}

QLabel* WhiteLabel(QWidget* parent, const char* name, const QString& text, const QFont& font, const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setText(text);
    return label;
}

QFont Bold(const QString& family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

QPushButton* RowButton(QWidget* parent, const char* name, const QString& text, int left)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, 337, 100, 27);
    return button;
}

// The product line and the mode line sit right-aligned at the top of the picture.
constexpr int BannerRight = 412;

}  // namespace

TFormApStatus::TFormApStatus(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormApStatus"));
    setWindowTitle(QStringLiteral("Wavelorn - Access Point Status"));
    setFixedSize(432, 413);

    // The background pictures are wider than the window and aligned to its right edge.
    const QRect background(432 - 550, 0, 550, 397);
    ImageOem = Picture(this, "ImageOem", background);
    ImageQ71 = Picture(this, "ImageQ71", background);
    ImageQ71g = Picture(this, "ImageQ71g", background);
    ImageQ76g = Picture(this, "ImageQ76g", background);
    ImageLogoPalvexa = Picture(this, "ImageLogoPalvexa", QRect(332, 0, 100, 40));
    ImageLogoDorimel = Picture(this, "ImageLogoDorimel", QRect(332, 0, 100, 40));

    LabelOemTravisto =
        WhiteLabel(this, "LabelOemTravisto", QStringLiteral("Travisto"), Bold(QStringLiteral("Arial"), 25), Qt::white);
    LabelOemTravisto->adjustSize();
    LabelOemTravisto->move(BannerRight - LabelOemTravisto->width(), 20);
    LabelOemOpMode = WhiteLabel(this, "LabelOemOpMode", QStringLiteral("Access Point Mode"),
                                Bold(QStringLiteral("Arial"), 21), Qt::yellow);
    LabelOemOpMode->adjustSize();
    LabelOemOpMode->move(BannerRight - LabelOemOpMode->width(), 54);

    // Caption labels right-aligned against their value labels, one row each, top to bottom.
    const QFont rowFont = Bold(QStringLiteral("MS Sans Serif"), 15);
    struct Row {
        QLabel** caption;
        const char* captionName;
        const char* captionText;
        QLabel** value;
        const char* valueName;
    };
    const Row rows[] = {
        {&Label2, "Label2", "SSID :", &LabelSsid, "LabelSsid"},
        {&Label1, "Label1", "Channel :", &LabelChannel, "LabelChannel"},
        {&Label6, "Label6", "Encryption :", &LabelWep, "LabelWep"},
        {&Label3, "Label3", "MAC Address :", &LabelMacAdd, "LabelMacAdd"},
        {&Label4, "Label4", "IP Address :", &LabelIpAdd, "LabelIpAdd"},
    };
    int top = 110;
    for (const Row& row : rows) {
        QLabel* caption = WhiteLabel(this, row.captionName, QString::fromLatin1(row.captionText), rowFont, Qt::white);
        caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
        caption->setGeometry(20, top, 172, 18);
        *row.caption = caption;
        QLabel* value = WhiteLabel(this, row.valueName, QString(), rowFont, Qt::white);
        value->setGeometry(200, top, 220, 18);
        *row.value = value;
        top += 36;
    }

    // Along the bottom edge, shown only while a restart wait runs.
    GradProgress1 = new TGradProgress(this);
    GradProgress1->setObjectName(QStringLiteral("GradProgress1"));
    GradProgress1->setGeometry(0, 413 - 16, 432, 16);
    GradProgress1->SetStyle(gsHorizontal);
    GradProgress1->SetBevelStyle(bsLowered);
    GradProgress1->SetBevelWidth(1);
    GradProgress1->SetStartColor(clWhite);
    GradProgress1->SetEndColor(clNavy);
    GradProgress1->SetShowPercent(false);
    GradProgress1->SetBackColor(clBtnFace);
    GradProgress1->SetStep(1);
    GradProgress1->SetMaxValue(52);
    GradProgress1->SetPosition(0);
    GradProgress1->hide();

    ButtonSearch = RowButton(this, "ButtonSearch", QStringLiteral("&Search Again"), 42);
    ButtonConfig = RowButton(this, "ButtonConfig", QStringLiteral("&Configure"), 166);
    ButtonFinish = RowButton(this, "ButtonFinish", QStringLiteral("&Finish"), 291);

    TimerWaitReboot = new QTimer(this);
    TimerWaitReboot->setObjectName(QStringLiteral("TimerWaitReboot"));
    TimerWaitReboot->setInterval(1000);

    FormCreate();
}

void TFormApStatus::FormCreate()
{
    ImageLogoPalvexa->hide();
    ImageLogoDorimel->hide();
}

void TFormApStatus::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (const QScreen* desktop = screen(); desktop != nullptr) {
        QRect frame = frameGeometry();
        frame.moveCenter(desktop->availableGeometry().center());
        move(frame.topLeft());
    }
}
