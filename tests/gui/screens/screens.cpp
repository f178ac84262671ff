// Renders the windows of the wireless program in the states users see them to PNG files,
// offscreen and on fake services, with the devices' answers made by the device simulator, so
// that the windows can be looked at without a display. Every picture is also put through the
// layout check of the window tests; what it finds is printed and makes the run fail.

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "formkit/GradProgress.h"
#include "formkit/OctetEdit.h"
#include "platform/DesignFonts.h"
#include "platform/RegFileRegistry.h"
#include "platform/RegistryKey.h"
#include "setup/Main.h"
#include "setup/WinMain.h"
#include "tests/gui/WindowLayouts.h"
#include "tests/support/FakeNdisProbe.h"
#include "tests/support/FormDriver.h"
#include "tests/support/MainWindowFakes.h"
#include "tools/devsim/CommandTable.h"
#include "tools/devsim/DeviceConfig.h"
#include "wireless/WirelessForms.h"
#include "wireless/config/ApStatus.h"
#include "wireless/config/StaConfig.h"
#include "wireless/config/StaStatus.h"
#include "wireless/config/WlanProp.h"
#include "wireless/main/FactoryDialog.h"
#include "wireless/main/Lang.h"
#include "wireless/main/LanguageLayout.h"
#include "wireless/main/OsKind.h"
#include "wireless/main/Passwd.h"
#include "wireless/main/Splash.h"
#include "wireless/main/aboutdlg.h"
#include "wireless/tcpip/tcpip.h"

namespace {

const char* const Usage = "usage: screens <folder>\n";
// The menu alone, at the density the screen has (QT_FONT_DPI), for the runs at other densities.
const char* const DensityOption = "--setup-menu-density";
constexpr int kSetupMenuDensities[] = {120, 192};

// The languages of the program's language files: the file, the locale that chooses it, the end
// of its pictures' names. Korean and Simplified Chinese come last and in this order: a process
// keeps the fallback faces it first drew a face with.
struct TranslatedLanguage {
  const char* file;
  const char* locale;
  const char* suffix;
};
constexpr TranslatedLanguage kTranslatedLanguages[] = {
    {"Wireless.fra", "fr_FR.UTF-8", "fr"}, {"Wireless.deu", "de_DE.UTF-8", "de"},
    {"Wireless.ita", "it_IT.UTF-8", "it"}, {"Wireless.esp", "es_ES.UTF-8", "es"},
    {"Wireless.rus", "ru_RU.UTF-8", "ru"}, {"Wireless.jpn", "ja_JP.UTF-8", "ja"},
    {"Wireless.kor", "ko_KR.UTF-8", "ko"}, {"Wireless.chs", "zh_CN.UTF-8", "zh"}};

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
    if (clock.elapsed() > 60000) return false;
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
  // The pictures that follow are of translated windows, named with the suffix; empty ends that.
  void Translated(const QString& suffix) { suffix_ = suffix; }
  const QStringList& Faults() const { return faults_; }

private:
  void Save(QWidget& window, const QString& name, const testsupport::LayoutDesign& design) {
    const QString file = folder_.filePath(name + suffix_ + QStringLiteral(".png"));
    if (!window.grab().save(file)) faults_ << QStringLiteral("cannot write ") + file;
    for (const QString& fault : testsupport::LayoutFaults(window, design)) {
      const QString line = name + suffix_ + QStringLiteral(": ") + fault;
      // A translation that does not fit is the translators' to mend, and said so.
      const bool translation = !suffix_.isEmpty() && fault.contains(QStringLiteral(" cuts "));
      faults_ << (translation ? QStringLiteral("wider than its control: ") + line : line);
    }
  }

  QDir folder_;
  QString suffix_;
  QStringList faults_;
};

// Every datagram a simulated device sends back to a request, in order.
std::vector<TCommandPacket> Replies(const char* description, std::size_t index,
                                    const TCommandPacket& request, Pictures& pictures,
                                    CommandHandler handler) {
  SimDevice device;
  std::string error;
  if (!DeviceConfig::ParseDevice(description, index, device, error))
    pictures.Fault(QString::fromStdString(error));
  SimAnswer answer;
  handler(device, request, SimClock::now(), answer);
  if (answer.Replies.empty()) pictures.Fault(QStringLiteral("the simulated device did not answer"));
  return answer.Replies;
}

// What a simulated device answers first to a request: the search's, or a settings request.
std::vector<std::uint8_t> Answer(const char* description, std::size_t index,
                                 const TCommandPacket& request, Pictures& pictures,
                                 CommandHandler handler = &CommandTable::HandleDiscovery) {
  const std::vector<TCommandPacket> replies =
      Replies(description, index, request, pictures, handler);
  if (replies.empty()) return {};
  return {replies.front().Bytes.begin(), replies.front().Bytes.end()};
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
  fakes.socket.Deliver(
      Answer("mode=ap,mac=AA:BB:CC:DD:EE:01,ssid=Office,regdomain=0x30", 0, request, pictures),
      {0x0A4D0002, 9999});
  fakes.socket.Deliver(
      Answer("mode=adapter,mac=DD:CC:DD:CC:DD:CC,ssid=Workshop", 1, request, pictures),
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
    // Where the device answered the search from.
    std::uint32_t address;
  };
  const Device devices[] = {
      {0,
       "mode=ap,mac=AA:BB:CC:DD:EE:01,ssid=Office,regdomain=0x30,channel=6,ip=192.168.1.20,"
       "encryption=1",
       0, FormApStatus, QStringLiteral("FormApStatus-filled"), 0x0A4D0002},
      {1, "mode=adapter,mac=DD:CC:DD:CC:DD:CC,ssid=Workshop", 1, FormStaStatus,
       QStringLiteral("FormStaStatus-filled"), 0x0A4D0003}};
  for (const Device& device : devices) {
    FormMain->ListView1->setCurrentItem(FormMain->ListView1->topLevelItem(device.row));
    FormMain->ListView1DblClick();
    const TCommandPacket request = FormMain->CommandBuffer;
    fakes.socket.Deliver(Answer(device.description, device.index, request, pictures,
                                &CommandTable::HandleGetSettings),
                         {device.address, 9999});
    // An adapter's window goes on taking replies, so the filled labels say the reply is in.
    if (!Settle([&] { return !device.window->LabelSsid->text().isEmpty(); }))
      pictures.Fault(device.name + QStringLiteral(": the settings reply did not arrive"));
    pictures.Take(device.window, device.name, windowlayouts::Status());
    if (device.window == FormApStatus) {
      // As Configure opens it once the password is accepted.
      FormMain->ApConfigMode = true;
      FormWlanProp->setWindowTitle(QStringLiteral("Wavelorn - Access Point Configuration"));
      pictures.Take(FormWlanProp, QStringLiteral("FormWlanProp-ap-loaded"),
                    windowlayouts::WlanProp());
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

// The device of a row of the list chosen as a user does, which readies the properties window for
// its mode; its status window is put away again.
void Choose(int row, StatusWindow* window) {
  FormMain->ListView1->setCurrentItem(FormMain->ListView1->topLevelItem(row));
  FormMain->ListView1DblClick();
  window->hide();
}

// The wireless-properties window in each mode, as its opener prepares it, and in access-point
// mode once more as a user leaves it: the device's network name, WEP keys typed and a fixed
// address.
void PropertiesWindow(Pictures& pictures) {
  TFormWlanProp& f = *FormWlanProp;
  Choose(0, FormApStatus);
  FormMain->ApConfigMode = true;
  f.setWindowTitle(QStringLiteral("Wavelorn - Access Point Configuration"));
  f.ResetToDefaults();
  pictures.Take(&f, QStringLiteral("FormWlanProp-ap"), windowlayouts::WlanProp());

  f.show();
  QApplication::processEvents();
  f.EditSsid->setText(QStringLiteral("Office"));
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
    for (int i = 0; i < 4; ++i) rows[r][i]->setText(QString::fromLatin1(texts[r][i]));
  pictures.Take(&f, QStringLiteral("FormWlanProp-ap-filled"), windowlayouts::WlanProp());
  f.hide();

  Choose(1, FormStaStatus);
  FormMain->ApConfigMode = false;
  f.setWindowTitle(QStringLiteral("Wavelorn - Ethernet Adapter Configuration"));
  f.ResetToDefaults();
  pictures.Take(&f, QStringLiteral("FormWlanProp-adapter"), windowlayouts::WlanProp());
}

// The CD's language files of these names copied into cd, each its owner's to read and write
// whatever mode the source tree gives it, as on a CD copied to a disk.
void StandInCd(const QTemporaryDir& cd, const QStringList& files, Pictures& pictures) {
  for (const QString& name : files) {
    if (!QFile::copy(QStringLiteral(SETUP_CD_FILES "/") + name, cd.filePath(name)))
      pictures.Fault(QStringLiteral("cannot copy ") + name);
    QFile::setPermissions(cd.filePath(name), QFile::ReadOwner | QFile::WriteOwner);
  }
}

// The setup menu on a CD with every language file the project ships, as it opens, with an item
// lit and with the exit button lit; then the same in each other language, chosen from its list,
// in this order (Korean before Simplified Chinese, for their fallback faces).
void SetupMenu(Pictures& pictures) {
  QTemporaryDir cd;
  StandInCd(
      cd, QDir(QStringLiteral(SETUP_CD_FILES)).entryList({QStringLiteral("Setup.*")}, QDir::Files),
      pictures);
  setup::TFormMain menu(cd.path() + u'/');
  // Shown once, as in the program: each showing loads the system language's file again.
  menu.show();
  const struct {
    const char* suffix;
    const char* name;
  } languages[] = {{"en", "English"},
                   {"fr", "French"},
                   {"de", "German"},
                   {"ko", "Korean"},
                   {"zh", "Chinese(Simplified)"}};
  QStringList listed = testsupport::Items(menu.cbLang);
  for (const auto& language : languages) {
    const QString prefix = QStringLiteral("setup-FormMain-") + QLatin1String(language.suffix);
    if (listed.removeAll(QLatin1String(language.name)) == 0) {
      pictures.Fault(prefix + QStringLiteral(": no language file for ") +
                     QLatin1String(language.name));
      continue;
    }
    if (menu.cbLang->currentText() != QLatin1String(language.name)) {
      menu.cbLang->setCurrentIndex(menu.cbLang->findText(QLatin1String(language.name)));
      menu.cbLangChange();
    }
    menu.FormMouseMove();
    pictures.Take(&menu, prefix, windowlayouts::SetupMenu());
    menu.LabInstMouseMove();
    pictures.Take(&menu, prefix + QStringLiteral("-install"), windowlayouts::SetupMenu());
    menu.LabExpMouseMove();
    pictures.Take(&menu, prefix + QStringLiteral("-explore"), windowlayouts::SetupMenu());
    menu.ImgExitOffMouseMove();
    pictures.Take(&menu, prefix + QStringLiteral("-exit"), windowlayouts::SetupMenu());
  }
  for (const QString& name : listed)
    pictures.Fault(QStringLiteral("setup-FormMain: no pictures in ") + name);
}

// The setup menu with its language list, as it opens and with an item lit, in this run's
// density, named after it.
void SetupMenuAtThisDensity(Pictures& pictures) {
  QTemporaryDir cd;
  StandInCd(cd, {QStringLiteral("Setup.eng"), QStringLiteral("Setup.fra")}, pictures);
  setup::TFormMain menu(cd.path() + u'/');
  menu.show();
  const QScreen* screen = menu.screen();
  const QString prefix =
      QStringLiteral("setup-FormMain-%1dpi")
          .arg(qRound(screen->logicalDotsPerInchY() * screen->devicePixelRatio()));
  menu.FormMouseMove();
  pictures.Take(&menu, prefix, windowlayouts::SetupMenu());
  menu.LabInstMouseMove();
  pictures.Take(&menu, prefix + QStringLiteral("-install"), windowlayouts::SetupMenu());
}

// The runs of this tool that take the setup menu at other densities; they print what they find
// themselves, and it counts here.
void SetupMenuAtOtherDensities(Pictures& pictures, const QString& folder) {
  for (const int dpi : kSetupMenuDensities) {
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_FONT_DPI"), QString::number(dpi));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QLatin1String(DensityOption), folder});
    if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit ||
        run.exitCode() != 0)
      pictures.Fault(QStringLiteral("the setup menu at %1 dpi: faults above").arg(dpi));
  }
}

// The TCP/IP dialog on the registries of an NT and a Windows 98 machine, as its activation
// shows them, and on a PC without a usable adapter. Each is made with the other windows, before
// the language is chosen, so that the language's load relabels it as it does the program's own.
class TcpipDialogs {
public:
  TcpipDialogs() {
    const Layout layouts[] = {{"FormTcpip-nt", "tcpip_nt.reg", {2, 5, 1}, true},
                              {"FormTcpip-noadapter", "tcpip_nt.reg", {2, 5, 1}, false},
                              {"FormTcpip-98", "tcpip_9x.reg", {1, 4, 10}, true}};
    for (const Layout& layout : layouts) machines_.push_back(std::make_unique<Machine>(layout));
  }

  void Take(Pictures& pictures) {
    const TOsKind programs = tcpip::OsKind;
    for (const std::unique_ptr<Machine>& machine : machines_) {
      const platform::ScopedServices installed(machine->set);
      // Each dialog's making reads the family anew; this machine's is the one it shows.
      tcpip::OsKind = OsKindOf(machine->version.info);
      machine->dialog->show();
      machine->dialog->FormActivate();
      pictures.Take(machine->dialog.get(), QLatin1String(machine->name), windowlayouts::Tcpip());
      machine->dialog->hide();
    }
    tcpip::OsKind = programs;
  }

private:
  struct Layout {
    const char* name;
    const char* fixture;
    platform::OsVersionInfo version;
    bool adapters;
  };

  struct Machine {
    explicit Machine(const Layout& layout)
        : name(layout.name),
          registry(StoreOf(folder, layout.fixture)),
          version(layout.version.platformId, layout.version.majorVersion,
                  layout.version.minorVersion) {
      if (layout.adapters) {
        probe.openable = {"\\Device\\{11111111-1111-1111-1111-111111111111}",
                          "\\Device\\{77777777-7777-7777-7777-777777777777}", "0001"};
      }
      platform::RegistryKey card(registry, platform::RegistryRoot::HKEY_LOCAL_MACHINE);
      if (card.OpenKey(QStringLiteral("System\\CurrentControlSet\\Services\\Class\\NetTrans\\0001"),
                       false))
        card.WriteString(QStringLiteral("IPAddress"), QStringLiteral("192.168.1.20"));
      card.CloseKey();
      set = platform::services();
      set.registry = &registry;
      set.ndisProbe = &probe;
      set.osVersion = &version;
      const platform::ScopedServices installed(set);
      dialog = std::make_unique<TFormTcpip>();
    }

    // The machine's registry, copied into the folder.
    static QString StoreOf(const QTemporaryDir& folder, const char* fixture) {
      QFile::copy(QStringLiteral(WL_TCPIP_FIXTURES "/") + QLatin1String(fixture),
                  folder.filePath(QStringLiteral("HKEY_LOCAL_MACHINE.reg")));
      return folder.path();
    }

    const char* name;
    QTemporaryDir folder;
    platform::RegFileRegistry registry;
    testsupport::FakeNdisProbe probe;
    testsupport::FakeOsVersion version;
    platform::Services set;
    std::unique_ptr<TFormTcpip> dialog;
  };

  std::vector<std::unique_ptr<Machine>> machines_;
};

// The adapter configuration window as the adapter status window's Configure opens it: busy
// while the survey runs, then with the networks in range and the stored profiles, each page
// answered by the simulated adapter through the real handlers.
void AdapterConfigWindow(MainWindowFakes& fakes, Pictures& pictures) {
  const char* const adapter =
      "mode=adapter,mac=DD:CC:DD:CC:DD:CC,ssid=Workshop,channel=6,network=Workshop:infra:6:none,"
      "network=Cafe Terrace Guest:infra:11:wep,network=Office:infra:1:wpa,"
      "network=Peer Link:adhoc:3:none,network=Garage:adhoc:9:wep,network=Library:infra:4:none,"
      "profile=Workshop:infra:6:none,profile=Home:infra:1:tkip,profile=Peer Link:adhoc:3:wep64";
  const platform::Endpoint from{0x0A4D0003, 9999};
  // The adapter's settings once more, now with its stored profiles counted.
  FormMain->RequestStationStatus();
  fakes.socket.Deliver(
      Answer(adapter, 1, FormMain->CommandBuffer, pictures, &CommandTable::HandleGetSettings),
      from);
  if (!Settle([] { return FormMain->StationSettings.ProfileTotal == 3; }))
    pictures.Fault(QStringLiteral("FormStaConfig: the adapter's settings did not arrive"));
  FormStaStatus->hide();
  FormMain->FetchProfilesAfterSurvey = true;
  FormStaConfig->ListViewPreferNet->clear();
  FormMain->StartSiteSurvey();
  FormStaConfig->show();
  pictures.Take(FormStaConfig, QStringLiteral("FormStaConfig-busy"));
  for (const TCommandPacket& page :
       Replies(adapter, 1, FormMain->CommandBuffer, pictures, &CommandTable::HandleSiteSurvey))
    fakes.socket.Deliver({page.Bytes.begin(), page.Bytes.end()}, from);
  // Each profile page is asked for once the one before it is in. After the first, the fetch's
  // busy time is up as it is for a long list: the window says it is still reading.
  bool readingTaken = false;
  while (Settle([] { return FormMain->ExpectedReply != erSiteSurvey; }) &&
         FormMain->ExpectedReply == erProfiles) {
    if (FormMain->ProfilePage == 1 && !readingTaken) {
      FormStaConfig->TimerGetProfileTimer();
      pictures.Take(FormStaConfig, QStringLiteral("FormStaConfig-reading"));
      readingTaken = true;
    }
    const std::uint32_t asked = FormMain->LastSequence;
    fakes.socket.Deliver(
        Answer(adapter, 1, FormMain->CommandBuffer, pictures, &CommandTable::HandleGetProfiles),
        from);
    if (!Settle([asked] {
          return FormMain->LastSequence != asked || FormMain->ExpectedReply == erNone;
        }))
      break;
  }
  if (FormStaConfig->Busy() || FormStaConfig->ListViewPreferNet->topLevelItemCount() != 3)
    pictures.Fault(QStringLiteral("FormStaConfig: the survey or the profile fetch did not end"));
  FormStaConfig->ListViewPreferNet->setCurrentItem(
      FormStaConfig->ListViewPreferNet->topLevelItem(1));
  FormStaConfig->ListViewPreferNetClick();
  pictures.Take(FormStaConfig, QStringLiteral("FormStaConfig"));
  FormStaConfig->hide();
}

// The path of a language file beside the program.
QString BesideTheProgram(const QString& file) {
  return QCoreApplication::applicationDirPath() + QLatin1Char('/') + file;
}

// The fixture language file of that name copied beside the program in place of any there,
// writable whatever mode the source tree gives it, as the program adds the keys a writable
// file lacks; false, and a fault, when it cannot be.
bool PlaceLanguageFile(const QString& file, Pictures& pictures) {
  const QString path = BesideTheProgram(file);
  QFile::remove(path);
  if (QFile::copy(QStringLiteral(WL_LANGUAGE_FIXTURES "/") + file, path) &&
      QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    return true;
  pictures.Fault(QStringLiteral("cannot copy the language file ") + file);
  return false;
}

// The language dialog as it lists the languages whose files lie beside the program.
void LanguageDialog(Pictures& pictures) {
  QStringList placed;
  for (const char* file : {"Wireless.deu", "Wireless.fra", "Wireless.jpn"}) {
    const QString path = BesideTheProgram(QLatin1String(file));
    if (!QFile::exists(path) && PlaceLanguageFile(QLatin1String(file), pictures)) placed << path;
  }
  FormLang->cbLang->clear();
  FormLang->FormCreate();
  pictures.Take(FormLang, QStringLiteral("FormLang"));
  for (const QString& path : placed) QFile::remove(path);
}

// Every window of the program in the states users see.
void EveryWindow(MainWindowFakes& fakes, Pictures& pictures) {
  TcpipDialogs tcpip;
  // The splash as it comes up at start, before the main window's first search.
  pictures.Take(FormSplash, QStringLiteral("FormSplash"));
  MainWindowResults(fakes, pictures);
  // The status windows as the choice of a device shows them, before the device has answered.
  pictures.Take(FormStaStatus, QStringLiteral("FormStaStatus"), windowlayouts::Status());
  pictures.Take(FormApStatus, QStringLiteral("FormApStatus"), windowlayouts::Status());
  DeviceWindows(fakes, pictures);
  pictures.Take(DlgPasswd, QStringLiteral("DlgPasswd"));
  PropertiesWindow(pictures);
  AdapterConfigWindow(fakes, pictures);
  pictures.Take(dialog1, QStringLiteral("dialog1"), windowlayouts::About());
  // Windows that nothing opens, as they are made or first shown.
  LanguageDialog(pictures);
  tcpip.Take(pictures);
  pictures.Take(OKBottomDlg, QStringLiteral("OKBottomDlg"));
}

// Every window with the language file of the locale's language in the program folder; its
// pictures' names end in suffix.
void TranslatedWindows(MainWindowFakes& fakes, Pictures& pictures, const QString& file,
                       const char* locale, const QString& suffix) {
  if (!PlaceLanguageFile(file, pictures)) return;
  const QByteArray savedLang = qgetenv("LANG");
  const QByteArray savedAll = qgetenv("LC_ALL");
  const QByteArray savedMessages = qgetenv("LC_MESSAGES");
  qunsetenv("LC_ALL");
  qunsetenv("LC_MESSAGES");
  qputenv("LANG", locale);
  FrenchLayout = false;
  ItalianLayout = false;
  pictures.Translated(suffix);
  {
    WirelessForms forms;
    EveryWindow(fakes, pictures);
  }
  pictures.Translated(QString());
  qputenv("LANG", savedLang);
  if (!savedAll.isEmpty()) qputenv("LC_ALL", savedAll);
  if (!savedMessages.isEmpty()) qputenv("LC_MESSAGES", savedMessages);
  FrenchLayout = false;
  ItalianLayout = false;
  QFile::remove(BesideTheProgram(file));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The menu's runs start as the menu program does.
  if (std::any_of(argv + 1, argv + argc,
                  [](const char* argument) { return qstrcmp(argument, DensityOption) == 0; }))
    setup::UseScreenPixels();
  QApplication app(argc, argv);
  platform::MapDesignFonts();

  QString folderName;
  bool densityRun = false;
  for (int i = 1; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
      QTextStream(stdout) << Usage;
      return 0;
    }
    if (argument == QLatin1String(DensityOption)) {
      densityRun = true;
      continue;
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

  if (densityRun) {
    Pictures pictures(folder);
    SetupMenuAtThisDensity(pictures);
    for (const QString& fault : pictures.Faults()) QTextStream(stderr) << fault << "\n";
    return pictures.Faults().isEmpty() ? 0 : 1;
  }

  MainWindowFakes fakes;
  fakes.adapters.Set({{"eth0", false, {{"10.77.0.1", "255.255.255.0"}}}});
  Pictures pictures(folder);
  {
    WirelessForms forms;
    EveryWindow(fakes, pictures);
  }
  SetupMenu(pictures);
  SetupMenuAtOtherDensities(pictures, folder.path());
  // The windows in every language whose file the program ships, each as a run of its own that
  // finds the language's file in the program folder.
  for (const TranslatedLanguage& language : kTranslatedLanguages)
    TranslatedWindows(fakes, pictures, QLatin1String(language.file), language.locale,
                      QLatin1Char('-') + QLatin1String(language.suffix));
  for (const QString& file : QDir(QStringLiteral(WL_LANGUAGE_FIXTURES))
                                 .entryList({QStringLiteral("Wireless.*")}, QDir::Files)) {
    if (std::none_of(std::begin(kTranslatedLanguages), std::end(kTranslatedLanguages),
                     [&file](const TranslatedLanguage& language) {
                       return file == QLatin1String(language.file);
                     }))
      pictures.Fault(QStringLiteral("no pictures in the language of ") + file);
  }

  for (const QString& fault : pictures.Faults()) QTextStream(stderr) << fault << "\n";
  return pictures.Faults().isEmpty() ? 0 : 1;
}
