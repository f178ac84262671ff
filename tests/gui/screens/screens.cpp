// Renders every window of the wireless program, in each of its modes and on each of its pages,
// to PNG files, offscreen and on fake services, so that the windows can be looked at without a
// display:  screens <folder>

#include <QApplication>
#include <QDir>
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
#include "wireless/main/Lang.h"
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
      window->grab().save(folder.filePath(name + QLatin1Char('-') + Slug(pages->tabText(i)) + QStringLiteral(".png")));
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
    FormMain->ApConfigMode = false;
    FormWlanProp->setWindowTitle(QStringLiteral("Wavelorn - Ethernet Adapter Configuration"));
    FormWlanProp->BuildChannelList(0);
    FormWlanProp->ResetToDefaults();
    Render(FormWlanProp, QStringLiteral("FormWlanProp-adapter"), folder);
  }
  return 0;
}
