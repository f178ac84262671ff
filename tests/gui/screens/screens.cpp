// Renders every window of the wireless program, in each of its modes and on each of its pages,
// to PNG files, offscreen and on fake services, so that the windows can be looked at without a
// display:  screens <folder>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextStream>
#include <QWidget>

#include "tests/gui/MainWindowFakes.h"
#include "wireless/WirelessForms.h"
#include "wireless/config/ApStatus.h"
#include "wireless/config/StaConfig.h"
#include "wireless/config/StaStatus.h"
#include "wireless/config/WlanProp.h"
#include "wireless/main/FactoryDialog.h"
#include "wireless/main/GradProgress.h"
#include "wireless/main/Lang.h"
#include "wireless/main/OctetEdit.h"
#include "wireless/main/Passwd.h"
#include "wireless/main/Splash.h"
#include "wireless/main/aboutdlg.h"
#include "wireless/tcpip/tcpip.h"

namespace {

QString Slug(const QString& text) {
  QString slug;
  for (const QChar c : text)
    if (c.isLetterOrNumber()) slug += c.toLower();
  return slug;
}

// One picture per page of the window's first page control (or one of the window as it is).
void Render(QWidget* window, const QString& name, const QDir& folder) {
  if (window == nullptr) return;
  window->show();
  QApplication::processEvents();
  auto* pages = window->findChild<QTabWidget*>();
  if (pages == nullptr) {
    window->grab().save(folder.filePath(name + QStringLiteral(".png")));
  } else {
    for (int i = 0; i < pages->count(); ++i) {
      if (!pages->isTabVisible(i)) continue;
      pages->setCurrentIndex(i);
      QApplication::processEvents();
      window->grab().save(folder.filePath(name + QLatin1Char('-') + Slug(pages->tabText(i)) +
                                          QStringLiteral(".png")));
    }
  }
  window->hide();
  QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    QTextStream(stderr) << "usage: screens <folder>\n";
    return 2;
  }
  QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) {
    QTextStream(stderr) << "cannot create " << folder.path() << "\n";
    return 1;
  }
  MainWindowFakes fakes;
  WirelessForms forms;

  Render(FormMain, QStringLiteral("FormMain"), folder);
  Render(dialog1, QStringLiteral("dialog1"), folder);
  Render(FormLang, QStringLiteral("FormLang"), folder);
  Render(FormStaConfig, QStringLiteral("FormStaConfig"), folder);
  Render(FormStaStatus, QStringLiteral("FormStaStatus"), folder);
  Render(FormApStatus, QStringLiteral("FormApStatus"), folder);
  // The status windows as users see them: filled by a settings reply, and the access point's
  // again during its restart wait.
  if (FormStaStatus != nullptr && FormApStatus != nullptr) {
    const auto fill = [](std::initializer_list<std::pair<QLabel*, const char*>> values) {
      for (const auto& [label, text] : values) label->setText(QString::fromLatin1(text));
    };
    FormStaStatus->ShowDeviceImage();
    fill({{FormStaStatus->LabelAssocState, "Associated"},
          {FormStaStatus->LabelOperMode, "Infrastructure"},
          {FormStaStatus->LabelSsid, "Office-5"},
          {FormStaStatus->LabelWep, "WEP 128"},
          {FormStaStatus->LabelMacAdd, "02:77:00:00:02:02"},
          {FormStaStatus->LabelIpAdd, "10.77.0.3"}});
    Render(FormStaStatus, QStringLiteral("FormStaStatus-filled"), folder);
    FormApStatus->ShowDeviceImage();
    fill({{FormApStatus->LabelSsid, "Lab"},
          {FormApStatus->LabelChannel, "6"},
          {FormApStatus->LabelWep, "incorrect data"},
          {FormApStatus->LabelMacAdd, "02:77:00:00:01:01"},
          {FormApStatus->LabelIpAdd, "192.168.1.20"}});
    Render(FormApStatus, QStringLiteral("FormApStatus-filled"), folder);
    FormApStatus->ClearStatusLabels();
    FormApStatus->GradProgress1->SetMaxValue(24);
    FormApStatus->GradProgress1->SetPosition(9);
    FormApStatus->GradProgress1->show();
    FormApStatus->ButtonSearch->setEnabled(false);
    FormApStatus->ButtonConfig->setEnabled(false);
    Render(FormApStatus, QStringLiteral("FormApStatus-waiting"), folder);
  }
  Render(FormSplash, QStringLiteral("FormSplash"), folder);
  Render(FormTcpip, QStringLiteral("FormTcpip"), folder);
  Render(OKBottomDlg, QStringLiteral("OKBottomDlg"), folder);
  Render(DlgPasswd, QStringLiteral("DlgPasswd"), folder);

  // The wireless-properties window in both of its modes, as their openers prepare it.
  if (FormWlanProp != nullptr && FormMain != nullptr) {
    FormMain->RegulatoryDomain = 0x30;
    FormMain->ApConfigMode = true;
    FormWlanProp->setWindowTitle(QStringLiteral("Wavelorn - Access Point Configuration"));
    FormWlanProp->BuildChannelList(1);
    FormWlanProp->ResetToDefaults();
    Render(FormWlanProp, QStringLiteral("FormWlanProp-ap"), folder);
    // The same window as a user leaves it: WEP keys typed and a fixed address, every field on.
    FormWlanProp->show();
    QApplication::processEvents();
    FormWlanProp->ComboBoxAuthen->setCurrentIndex(1);
    FormWlanProp->ComboBoxAuthenChange();
    FormWlanProp->Memo1->setText(QStringLiteral("0123456789"));
    FormWlanProp->Memo2->setText(QStringLiteral("A1B2C3D4E5"));
    FormWlanProp->RadioFixedIp->setChecked(true);
    for (auto* box : {FormWlanProp->MemoIp_1, FormWlanProp->MemoIp_2, FormWlanProp->MemoIp_3,
                      FormWlanProp->MemoIp_4})
      box->setText(box == FormWlanProp->MemoIp_1 ? QStringLiteral("192") : QStringLiteral("168"));
    for (auto* box : {FormWlanProp->MemoMask_1, FormWlanProp->MemoMask_2, FormWlanProp->MemoMask_3})
      box->setText(QStringLiteral("255"));
    FormWlanProp->MemoMask_4->setText(QStringLiteral("0"));
    FormWlanProp->MemoGateway_1->setText(QStringLiteral("192"));
    FormWlanProp->MemoGateway_4->setText(QStringLiteral("254"));
    for (QWidget* page : {FormWlanProp->TabSheet2, FormWlanProp->TabSheetAdvanced}) {
      FormWlanProp->PageControl1->setCurrentWidget(page);
      QApplication::processEvents();
      const QString slug = page == FormWlanProp->TabSheet2 ? QStringLiteral("encryption")
                                                           : QStringLiteral("advanced");
      FormWlanProp->grab().save(folder.filePath(QStringLiteral("FormWlanProp-ap-") + slug +
                                                QStringLiteral("-filled.png")));
    }
    FormWlanProp->hide();
    QApplication::processEvents();
    FormMain->ApConfigMode = false;
    FormWlanProp->setWindowTitle(QStringLiteral("Wavelorn - Ethernet Adapter Configuration"));
    FormWlanProp->BuildChannelList(0);
    FormWlanProp->ResetToDefaults();
    Render(FormWlanProp, QStringLiteral("FormWlanProp-adapter"), folder);
  }
  return 0;
}
