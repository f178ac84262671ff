// Configuring an Ethernet adapter from the search to its association, on the real network of
// scripts/netlab: the program's own WinMain runs offscreen in "pc" against devsim playing an
// adapter in "dev". The lone adapter is chosen at once and its status window fills; then, as a
// user would, Configure with the password, the survey and the stored profiles appear in the
// configuration window, a profile is added from a visible WEP network with its key, OK, and the
// status window's wait ends with the adapter associated. devsim's log must show the chunks and
// the commit, byte for byte.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <string>
#include <vector>

#include "formkit/GradProgress.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/support/FormDriver.h"
#include "wireless/config/StaConfig.h"
#include "wireless/config/StaStatus.h"
#include "wireless/config/WlanProp.h"
#include "wireless/main/Passwd.h"

using e2e::Check;
using e2e::Step;
using testsupport::Rows;

namespace {

// What devsim plays in "dev" (see tests/e2e/CMakeLists.txt): associated with Lab, three
// networks in range, two profiles stored.
const char* const kDevicePassword = "Sta-Pass-7";
const char* const kMac = "02:77:00:00:02:02";
const QStringList kNetworks{"Lab", "Cafe", "Peer"};
const QStringList kStoredProfiles{"Home", "Lab"};
const char* const kWepKey = "0123456789";

int RowImage(const QTreeWidget& list, int row) {
  return list.topLevelItem(row)->data(0, kImageIndexRole).toInt();
}

QTreeWidgetItem* RowNamed(const QTreeWidget& list, const QString& name) {
  for (int i = 0; i < list.topLevelItemCount(); ++i)
    if (list.topLevelItem(i)->text(0) == name) return list.topLevelItem(i);
  return nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!e2e::InNetlab()) {
    std::puts("adapter_config_e2e: runs only inside the private network of scripts/netlab");
    return 77;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  e2e::ProgramServices services;
  testsupport::FakeMessageBoxes& boxes = services.boxes;

  // The profile upload as the test expects it, built from the profiles the window holds at OK.
  std::vector<QString> expected;
  std::vector<Step> steps{
      {"the lone adapter's status window shows its settings",
       [] {
         return FormStaStatus != nullptr && FormStaStatus->isVisible() &&
                FormStaStatus->LabelSsid->text() == QStringLiteral("Lab");
       },
       [&] {
         Check(!FormMain->isVisible(), "the main window stepped aside");
         Check(FormStaStatus->LabelAssocState->text() == QStringLiteral("Associated"),
               "associated shown");
         Check(FormStaStatus->LabelMacAdd->text() == QString::fromLatin1(kMac),
               "the device's MAC shown");
         e2e::WhenReady(
             [] { return DlgPasswd != nullptr && DlgPasswd->isVisible(); },
             [] {
               DlgPasswd->MaskEditPassword->setText(QString::fromLatin1(kDevicePassword));
               DlgPasswd->bbtnOk->click();
             });
         QTimer::singleShot(0, [] { FormStaStatus->ButtonConfig->click(); });
       }},
      {"the configuration window lists the survey and the stored profiles",
       [] {
         return FormStaConfig != nullptr && FormStaConfig->isVisible() && !FormStaConfig->Busy() &&
                FormStaConfig->ListViewPreferNet->topLevelItemCount() == 2;
       },
       [&] {
         TFormStaConfig& f = *FormStaConfig;
         Check(boxes.boxes.empty(), "no message box");
         Check(!FormStaStatus->isVisible(), "the status window closed");
         Check(Rows(f.ListViewAvailNet) == kNetworks,
               "the networks in range: " + Rows(f.ListViewAvailNet).join(',').toStdString());
         Check(Rows(f.ListViewPreferNet) == kStoredProfiles,
               "the stored profiles: " + Rows(f.ListViewPreferNet).join(',').toStdString());
         // The adapter's own network one picture before its kind; the others by kind.
         Check(RowImage(*f.ListViewAvailNet, 0) == 0, "Lab marked associated");
         Check(RowImage(*f.ListViewAvailNet, 1) == 3, "Cafe secured");
         Check(RowImage(*f.ListViewAvailNet, 2) == 7, "Peer ad hoc and secured");
         Check(RowImage(*f.ListViewPreferNet, 0) == 3, "Home's profile secured");
         Check(RowImage(*f.ListViewPreferNet, 1) == 0, "Lab's profile marked associated");
         Check(FormMain->ExpectedReply == erNone, "the fetch has ended");
         QTreeWidgetItem* const cafe = RowNamed(*f.ListViewAvailNet, QStringLiteral("Cafe"));
         f.ListViewAvailNet->setCurrentItem(cafe);
         cafe->setSelected(true);
         f.ListViewAvailNetClick();
         e2e::WhenReady(
             [] { return FormWlanProp != nullptr && FormWlanProp->isVisible(); },
             [] {
               TFormWlanProp& prop = *FormWlanProp;
               Check(prop.isModal(), "the properties window shows, modal");
               Check(prop.EditSsid->text() == QStringLiteral("Cafe"), "Cafe's SSID loaded");
               Check(prop.ComboBoxEncryption->currentText() == QStringLiteral("WEP"), "WEP chosen");
               Check(prop.ComboBoxChannel->currentText() == QStringLiteral("11"), "channel 11");
               prop.Memo1->setText(QString::fromLatin1(kWepKey));
               prop.ButtonApply->click();
             });
         QTimer::singleShot(0, [] { FormStaConfig->ButtonConfig->click(); });
       }},
      {"the new profile joins the list, selected",
       [] {
         return FormWlanProp != nullptr && !FormWlanProp->isVisible() &&
                FormStaConfig->ListViewPreferNet->topLevelItemCount() == 3;
       },
       [&] {
         TFormStaConfig& f = *FormStaConfig;
         Check(boxes.boxes.empty(), "no message box");
         Check(Rows(f.ListViewPreferNet).last() == QStringLiteral("Cafe"), "Cafe added last");
         Check(!f.ListViewPreferNet->selectedItems().isEmpty() &&
                   f.ListViewPreferNet->selectedItems().front() ==
                       f.ListViewPreferNet->topLevelItem(2),
               "Cafe selected");
         const TStationSettings& cafe = FormMain->StationProfiles[2];
         Check(cafe.WepEnabled == 1 && cafe.KeyKind == 0 && cafe.KeyArea[0] == 0x01 &&
                   cafe.KeyArea[4] == 0x89 && cafe.Channel == 11,
               "Cafe's profile carries WEP 64 and its key");
         // The commit names the selected Cafe.
         expected = e2e::ThreeProfileUpload(
             kMac, {FormMain->StationProfiles[0], FormMain->StationProfiles[1], cafe}, 2);
         f.ButtonApply->click();
         Check(!f.isVisible(), "the configuration window closed");
         Check(FormStaStatus->isVisible() && FormStaStatus->TimerWaitReboot->isActive(),
               "the adapter status window waits");
       }},
      {"the wait ends with the adapter associated",
       [] {
         return !FormStaStatus->TimerWaitReboot->isActive() &&
                FormStaStatus->LabelAssocState->text() == QStringLiteral("Associated");
       },
       [&] {
         Check(boxes.boxes.empty(), "no message box");
         Check(FormStaStatus->LabelSsid->text() == QStringLiteral("Cafe"), "Cafe shown");
         Check(!FormStaStatus->GradProgress1->isVisible(), "the bar is hidden");
         Check(FormStaStatus->ButtonConfig->isEnabled() && FormStaStatus->ButtonSearch->isEnabled(),
               "Configure and Search Again enabled");
         const std::vector<QString> taken = e2e::Uploads();
         Check(taken.size() == expected.size(),
               "the adapter took " + std::to_string(taken.size()) + " payloads");
         for (std::size_t i = 0; i < std::min(taken.size(), expected.size()); ++i)
           Check(taken[i] == expected[i], "payload " + std::to_string(i) + ", byte for byte: " +
                                              taken[i].left(60).toStdString() + "...");
       }},
  };
  return e2e::RunSteps(steps);
}
