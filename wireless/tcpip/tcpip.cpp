#include "wireless/tcpip/tcpip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include "platform/OsVersion.h"
#include "platform/Services.h"
#include "wireless/main/FormControls.h"

TFormTcpip* FormTcpip = nullptr;

namespace tcpip {
TOsKind OsKind = osWinMe;
}  // namespace tcpip

using namespace formcontrols;

namespace {

QLineEdit* Edit(QWidget* parent, const char* name, const QRect& place) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setGeometry(place);
  return edit;
}

QFrame* BorderlessPanel(QWidget* parent, const char* name, const QRect& place) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setFrameShape(QFrame::NoFrame);
  panel->setGeometry(place);
  return panel;
}

// A check box that sits over its group's caption and hides it, as the box is the group's title.
QCheckBox* TitleCheckBox(QWidget* parent, const char* name, const QString& text, int left,
                         int top) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QLatin1String(name));
  box->setAutoFillBackground(true);
  box->move(left, top);
  box->adjustSize();
  box->raise();
  return box;
}

// Dots between the four boxes: eleven blanks before each dot at the usual resolution, ten from
// 120 dots per inch on.
const QString DotsLowDpi = QStringLiteral("           .           .           .");
const QString DotsHighDpi = QStringLiteral("          .          .          .");

// Boxes of an address start this far into their strip and follow each other at this pitch.
constexpr int BoxOffset = 1;
constexpr int BoxPitch = 36;

// The blanks were counted for the fonts the dialog was drawn with; other fonts have other
// widths, so the characters are spaced until one run of blanks and its dot span exactly one box
// pitch, which puts every dot in the gap between two boxes.
void FitDotsToBoxes(QLabel* strip, const QString& dots, int blanks) {
  QFont font = strip->font();
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  const QFontMetricsF metrics(font);
  const qreal run = blanks * metrics.horizontalAdvance(QLatin1Char(' ')) +
                    metrics.horizontalAdvance(QLatin1Char('.'));
  font.setLetterSpacing(QFont::AbsoluteSpacing, (BoxPitch - run) / (blanks + 1));
  strip->setFont(font);
  strip->setText(dots);
}

}  // namespace

TFormTcpip::TFormTcpip(QWidget* parent) : QDialog(parent, Qt::Dialog | CloseBoxBorder) {
  setObjectName(QStringLiteral("FormTcpip"));
  setWindowTitle(QStringLiteral("TCP/IP Properties"));
  setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
  setFixedSize(390, 380);

  Image1 = PictureLabel(this, "Image1", QRect(11, 11, 32, 32));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));

  Label1 = WrappedLabel(
      this, "Label1",
      QStringLiteral("Your PC and the selected device are on different subnet. To configure to the "
                     "selected device, you need to change the IP address of your PC to be on the "
                     "same subnet as the device. "),
      QRect(50, 7, 331, 52));

  Label8 = AutoSizeLabel(this, "Label8", QStringLiteral("&Adapter:"), 16, 66);
  cbDevice = DropDownList(this, "cbDevice", QRect(95, 63, 278, 21));
  Label8->setBuddy(cbDevice);

  bbtnOK1 = FormButton(this, "bbtnOK1", QStringLiteral("&OK"), QRect(157, 62, 86, 25));
  connect(bbtnOK1, &QPushButton::clicked, this, &TFormTcpip::bbtnOK1Click);

  GroupBox1 =
      FormGroupBox(this, "GroupBox1", QStringLiteral(" IP Address "), QRect(16, 92, 358, 64));
  Label2 = AutoSizeLabel(GroupBox1, "Label2", QStringLiteral("&IP Address:"), 12, 20);
  Label5 = AutoSizeLabel(GroupBox1, "Label5", QStringLiteral("S&ubnet Mask:"), 12, 42);

  GroupBox3 = FormGroupBox(this, "GroupBox3", QStringLiteral(" Gateway"), QRect(16, 160, 358, 41));
  Label3 = AutoSizeLabel(GroupBox3, "Label3", QStringLiteral("Default &Gateway:"), 12, 19);

  GroupBox2 = FormGroupBox(this, "GroupBox2", QStringLiteral(" DNS "), QRect(16, 209, 358, 128));

  // Both DNS panels exist; which of them applies depends on the Windows family in use.
  Panel1 = BorderlessPanel(GroupBox2, "Panel1", QRect(4, 16, 349, 62));
  Label4 = AutoSizeLabel(Panel1, "Label4", QStringLiteral("Hos&t:"), 8, 6);
  edtHost = Edit(Panel1, "edtHost", QRect(44, 2, 118, 21));
  Label4->setBuddy(edtHost);
  Label6 = AutoSizeLabel(Panel1, "Label6", QStringLiteral("Do&main:"), 172, 6);
  edtDomain = Edit(Panel1, "edtDomain", QRect(222, 2, 123, 21));
  Label6->setBuddy(edtDomain);
  Label16 = AutoSizeLabel(Panel1, "Label16", QStringLiteral("DN&S Server Search Order:"), 8, 36);

  Panel2 = BorderlessPanel(GroupBox2, "Panel2", QRect(7, 15, 344, 62));
  Label11 = AutoSizeLabel(Panel2, "Label11", QStringLiteral("&Preferred DNS Server:"), 5, 8);
  Label9 = AutoSizeLabel(Panel2, "Label9", QStringLiteral("A&lternate DNS Server:"), 5, 36);

  Label7 =
      AutoSizeLabel(GroupBox2, "Label7", QStringLiteral("Domain Su&ffix Search Order:"), 12, 84);
  edtSL = Edit(GroupBox2, "edtSL", QRect(185, 80, 165, 21));
  Label7->setBuddy(edtSL);
  // The hint ends under the end of the field it explains, however wide the text comes out.
  Label55 = AutoSizeLabel(GroupBox2, "Label55", QStringLiteral("Use comma(,) to separate entries."),
                          185, 106);
  Label55->move(edtSL->geometry().right() + 1 - Label55->width(), Label55->y());

  // Each address is four borderless boxes laid over a bordered strip whose dots show between
  // them, so the whole reads as one dotted address field.
  struct Strip {
    QWidget* parent;
    QPoint place;
    QLabel* caption;
  };
  const Strip strips[6] = {
      {GroupBox1, QPoint(200, 16), Label2}, {GroupBox1, QPoint(200, 39), Label5},
      {GroupBox3, QPoint(200, 15), Label3}, {Panel1, QPoint(200, 33), Label16},
      {Panel2, QPoint(197, 5), Label11},    {Panel2, QPoint(197, 33), Label9},
  };
  const QFont stripFont = BoldFont(QStringLiteral("Arial"), 12);
  QFont boxFont = font();
  boxFont.setPixelSize(15);
  boxFont.setBold(true);
  for (int s = 0; s < 6; ++s) {
    auto* strip = new QLabel(strips[s].parent);
    strip->setObjectName(QStringLiteral("StaticText%1").arg(s + 1));
    strip->setTextFormat(Qt::PlainText);
    strip->setFrameStyle(QFrame::Box | QFrame::Plain);
    strip->setIndent(0);
    strip->setFont(stripFont);
    strip->setText(DotsLowDpi);
    strip->setGeometry(QRect(strips[s].place, QSize(141, 19)));
    StaticText[s] = strip;
    for (int b = 0; b < 4; ++b) {
      const int index = s * 4 + b;
      auto* box = new QLineEdit(strips[s].parent);
      box->setObjectName(QStringLiteral("Memo%1").arg(index + 1));
      box->setFrame(false);
      box->setAlignment(Qt::AlignCenter);
      box->setFont(boxFont);
      box->setMaxLength(3);
      box->setGeometry(strips[s].place.x() + BoxOffset + BoxPitch * b, strips[s].place.y() + 1, 31,
                       17);
      Memo[index] = box;
    }
    strips[s].caption->setBuddy(Memo[s * 4]);
  }

  CheckBoxDhcp = TitleCheckBox(this, "CheckBoxDhcp", QStringLiteral("Use &DHCP"), 22, 89);
  CheckBoxDns = TitleCheckBox(this, "CheckBoxDns", QStringLiteral("&Enable DNS"), 22, 205);
  CheckBoxDns->setChecked(true);

  // OK rewrites the adapter's settings; until that exists the button has no action of its own.
  bbtnOK = FormButton(this, "bbtnOK", QStringLiteral("&OK"), QRect(101, 346, 86, 25));
  bbtnOK->setDefault(true);
  bbtnCancel = FormButton(this, "bbtnCancel", QStringLiteral("&Cancel"), QRect(207, 346, 86, 25));
  connect(bbtnCancel, &QPushButton::clicked, this, &TFormTcpip::bbtnCancelClick);

  FormCreate();
}

void TFormTcpip::FormCreate() {
  if (platform::OsVersion* const version = platform::services().osVersion; version != nullptr)
    tcpip::OsKind = OsKindOf(version->Version());

  // The strips take the edit colour so that the boxes and dots read as one field.
  for (QLabel* strip : StaticText) {
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    strip->setPalette(palette);
    strip->setAutoFillBackground(true);
  }

  // Host, domain and the DNS on/off switch exist only in the 9x family's settings.
  const bool family9x = tcpip::OsKind == osWinMe || tcpip::OsKind == osWin98;
  Panel1->setVisible(family9x);
  CheckBoxDns->setVisible(family9x);
  Panel2->setVisible(!family9x);
}

void TFormTcpip::FormShow() {
  const bool highDpi = logicalDpiY() >= 120;
  for (QLabel* strip : StaticText)
    FitDotsToBoxes(strip, highDpi ? DotsHighDpi : DotsLowDpi, highDpi ? 10 : 11);
}

void TFormTcpip::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TFormTcpip::bbtnCancelClick() { close(); }

void TFormTcpip::bbtnOK1Click() { close(); }
