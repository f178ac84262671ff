// Renders the windows of the wireless program in the states users see them to PNG files,
// offscreen and on fake services, with the devices' answers made by the device simulator, so
// that the windows can be looked at without a display. Every picture is also put through the
// layout check of the window tests; what it finds is printed and makes the run fail.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextStream>
#include <QThread>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/DesignFonts.h"
#include "tests/support/MainWindowFakes.h"
#include "tests/gui/WindowLayouts.h"
#include "tools/devsim/CommandTable.h"
#include "tools/devsim/DeviceConfig.h"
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

const char* const Usage = "usage: screens <folder>\n";

QString Slug(const QString& text) {
  QString slug;
  for (const QChar c : text)
    if (c.isLetterOrNumber()) slug += c.toLower();
  return slug;
}

// Lets queued work (handed-over replies, the end of an adapter scan) run until done holds.
bool Settle(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 5000) return false;
    QApplication::processEvents();
    QThread::msleep(5);
  }
  QApplication::processEvents();
  return true;
}

class Pictures {
public:
  explicit Pictures(const QDir& folder) : folder_(folder) {}

  // The window as it stands, one picture per page of its tab control (each page whose tab is
  // offered); it is shown for the picture and left as it was found.
  void Take(QWidget* window, const QString& name, const testsupport::LayoutDesign& design = {}) {
    const bool wasShown = window->isVisible();
    window->show();
    QApplication::processEvents();
    auto* pages = window->findChild<QTabWidget*>();
    if (pages == nullptr) {
      Save(*window, name, design);
    } else {
      const int current = pages->currentIndex();
      for (int i = 0; i < pages->count(); ++i) {
        if (!pages->isTabVisible(i)) continue;
        pages->setCurrentIndex(i);
        QApplication::processEvents();
        Save(*window, name + QLatin1Char('-') + Slug(pages->tabText(i)), design);
      }
      pages->setCurrentIndex(current);
    }
    if (!wasShown) window->hide();
    QApplication::processEvents();
  }

  void Fault(const QString& text) { faults_ << text; }
  const QStringList& Faults() const { return faults_; }

private:
  void Save(QWidget& window, const QString& name, const testsupport::LayoutDesign& design) {
    const QString file = folder_.filePath(name + QStringLiteral(".png"));
    if (!window.grab().save(file)) faults_ << QStringLiteral("cannot write ") + file;
    for (const QString& fault : testsupport::LayoutFaults(window, design))
      faults_ << name + QStringLiteral(": ") + fault;
  }

  QDir folder_;
  QStringList faults_;
};

// What a simulated device answers to a request: the search's, or a settings request.
std::vector<std::uint8_t> Answer(const char* description, std::size_t index,
                                 const TCommandPacket& request, Pictures& pictures,
                                 CommandHandler handler = &CommandTable::HandleDiscovery) {
  SimDevice device;
  std::string error;
  if (!DeviceConfig::ParseDevice(description, index, device, error))
    pictures.Fault(QString::fromStdString(error));
  SimAnswer answer;
  handler(device, request, SimClock::now(), answer);
  if (answer.Replies.empty()) {
    pictures.Fault(QStringLiteral("the simulated device did not answer"));
    return {};
  }
  return {answer.Replies.front().Bytes.begin(), answer.Replies.front().Bytes.end()};
}

// The main window's two results: the not-found page, then, after Search Again, the list of
// an access point and an adapter whose addresses carry hex letters.
void MainWindowResults(MainWindowFakes& fakes, Pictures& pictures) {
  FormMain->show();
  if (!Settle([] { return FormMain->AdapterScanCount == 0; }))
    pictures.Fault(QStringLiteral("FormMain: the adapter scan did not end"));
  FormMain->TimerDiscoveryTimer();
  FormSplash->hide();
  pictures.Take(FormMain, QStringLiteral("FormMain-notfound"), windowlayouts::Main());

  FormMain->bbtnSearchClick();
  const TCommandPacket request = FormMain->CommandBuffer;
  fakes.socket.Deliver(Answer("mode=ap,mac=AA:BB:CC:DD:EE:01,ssid=Office,regdomain=0x30", 0, request, pictures),
                       {0x0A4D0002, 9999});
  fakes.socket.Deliver(Answer("mode=adapter,mac=DD:CC:DD:CC:DD:CC,ssid=Workshop", 1, request, pictures),
                       {0x0A4D0003, 9999});
  if (!Settle([] { return FormMain->DeviceCount == 2 && FormMain->AdapterScanCount == 0; }))
    pictures.Fault(QStringLiteral("FormMain: the devices' answers did not arrive"));
  FormMain->TimerDiscoveryTimer();
  FormSplash->hide();
  pictures.Take(FormMain, QStringLiteral("FormMain-list"), windowlayouts::Main());
  FormMain->hide();
}

// Each device of the list chosen as a user does, its status window filled by the simulated
// device's settings reply; for the access point also the properties window loaded from that
// record, and its status window again during the restart wait.
void DeviceWindows(MainWindowFakes& fakes, Pictures& pictures) {
  struct Device {
    int row;
    const char* description;
    std::size_t index;
    StatusWindow* window;
    QString name;
  };
  const Device devices[] = {
      {0, "mode=ap,mac=AA:BB:CC:DD:EE:01,ssid=Office,regdomain=0x30,channel=6,ip=192.168.1.20,"
       "encryption=7", 0,
       FormApStatus, QStringLiteral("FormApStatus-filled")},
      {1, "mode=adapter,mac=DD:CC:DD:CC:DD:CC,ssid=Workshop", 1, FormStaStatus,
       QStringLiteral("FormStaStatus-filled")}};
  for (const Device& device : devices) {
    FormMain->ListView1->setCurrentItem(FormMain->ListView1->topLevelItem(device.row));
    FormMain->ListView1DblClick();
    const TCommandPacket request = FormMain->CommandBuffer;
    fakes.socket.Deliver(Answer(device.description, device.index, request, pictures,
                                &CommandTable::HandleGetSettings),
                         {0x0A4D0002, 9999});
    // An adapter's window goes on taking replies, so the filled labels say the reply is in.
    if (!Settle([&] { return !device.window->LabelSsid->text().isEmpty(); }))
      pictures.Fault(device.name + QStringLiteral(": the settings reply did not arrive"));
    pictures.Take(device.window, device.name, windowlayouts::Status());
    if (device.window == FormApStatus) {
      // As Configure opens it once the password is accepted.
      FormMain->ApConfigMode = true;
      FormWlanProp->setWindowTitle(QStringLiteral("Wavelorn - Access Point Configuration"));
      pictures.Take(FormWlanProp, QStringLiteral("FormWlanProp-ap-loaded"), windowlayouts::WlanProp());
    }
    device.window->hide();
  }
  // The access point's window while it restarts: its values cleared, the wait running.
  FormApStatus->ClearStatusLabels();
  FormApStatus->GradProgress1->SetMaxValue(24);
  FormApStatus->GradProgress1->SetPosition(9);
  FormApStatus->GradProgress1->show();
  FormApStatus->ButtonSearch->setEnabled(false);
  FormApStatus->ButtonConfig->setEnabled(false);
  pictures.Take(FormApStatus, QStringLiteral("FormApStatus-waiting"), windowlayouts::Status());
  FormApStatus->GradProgress1->hide();
  FormApStatus->ButtonSearch->setEnabled(true);
  FormApStatus->ButtonConfig->setEnabled(true);
}

// The wireless-properties window in each mode, as its opener prepares it, and in access-point
// mode once more as a user leaves it: WEP keys typed and a fixed address.
void PropertiesWindow(Pictures& pictures) {
  TFormWlanProp& f = *FormWlanProp;
  FormMain->RegulatoryDomain = 0x30;
  FormMain->ApConfigMode = true;
  f.setWindowTitle(QStringLiteral("Wavelorn - Access Point Configuration"));
  f.BuildChannelList(1);
  f.ResetToDefaults();
  pictures.Take(&f, QStringLiteral("FormWlanProp-ap"), windowlayouts::WlanProp());

  f.show();
  QApplication::processEvents();
  f.ComboBoxAuthen->setCurrentIndex(1);
  f.ComboBoxAuthenChange();
  f.Memo1->setText(QStringLiteral("0123456789"));
  f.Memo2->setText(QStringLiteral("A1B2C3D4E5"));
  f.RadioFixedIp->setChecked(true);
  const char* const address[] = {"192", "168", "1", "20"};
  const char* const mask[] = {"255", "255", "255", "0"};
  const char* const gateway[] = {"192", "168", "1", "254"};
  OctetEdit* const rows[3][4] = {
      {f.MemoIp_1, f.MemoIp_2, f.MemoIp_3, f.MemoIp_4},
      {f.MemoMask_1, f.MemoMask_2, f.MemoMask_3, f.MemoMask_4},
      {f.MemoGateway_1, f.MemoGateway_2, f.MemoGateway_3, f.MemoGateway_4}};
  const char* const* const texts[3] = {address, mask, gateway};
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 4; ++i)
      rows[r][i]->setText(QString::fromLatin1(texts[r][i]));
  pictures.Take(&f, QStringLiteral("FormWlanProp-ap-filled"), windowlayouts::WlanProp());
  f.hide();

  FormMain->ApConfigMode = false;
  f.setWindowTitle(QStringLiteral("Wavelorn - Ethernet Adapter Configuration"));
  f.BuildChannelList(0);
  f.ResetToDefaults();
  pictures.Take(&f, QStringLiteral("FormWlanProp-adapter"), windowlayouts::WlanProp());
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::MapDesignFonts();

  QString folderName;
  for (int i = 1; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
      QTextStream(stdout) << Usage;
      return 0;
    }
    if (argument.startsWith(QLatin1Char('-')) || !folderName.isEmpty()) {
      QTextStream(stderr) << "screens: unexpected argument " << argument << "\n" << Usage;
      return 2;
    }
    folderName = argument;
  }
  if (folderName.isEmpty()) {
    QTextStream(stderr) << Usage;
    return 2;
  }
  QDir folder(folderName);
  if (!folder.mkpath(QStringLiteral("."))) {
    QTextStream(stderr) << "screens: cannot create " << folder.path() << "\n";
    return 1;
  }

  MainWindowFakes fakes;
  fakes.adapters.Set({{"eth0", false, {{"10.77.0.1", "255.255.255.0"}}}});
  WirelessForms forms;
  Pictures pictures(folder);

  // The splash as it comes up at start, before the main window's first search.
  pictures.Take(FormSplash, QStringLiteral("FormSplash"));
  MainWindowResults(fakes, pictures);
  // The status windows as the choice of a device shows them, before the device has answered.
  pictures.Take(FormStaStatus, QStringLiteral("FormStaStatus"), windowlayouts::Status());
  pictures.Take(FormApStatus, QStringLiteral("FormApStatus"), windowlayouts::Status());
  DeviceWindows(fakes, pictures);
  pictures.Take(DlgPasswd, QStringLiteral("DlgPasswd"));
  PropertiesWindow(pictures);
  pictures.Take(FormStaConfig, QStringLiteral("FormStaConfig"));
  pictures.Take(dialog1, QStringLiteral("dialog1"), windowlayouts::About());
  // Windows that nothing opens yet, as they are made.
  pictures.Take(FormLang, QStringLiteral("FormLang"));
  pictures.Take(FormTcpip, QStringLiteral("FormTcpip"), windowlayouts::Tcpip());
  pictures.Take(OKBottomDlg, QStringLiteral("OKBottomDlg"));

  for (const QString& fault : pictures.Faults()) QTextStream(stderr) << fault << "\n";
  return pictures.Faults().isEmpty() ? 0 : 1;
}
