// The whole program's start and device search on the real network of scripts/netlab: the
// program's own WinMain runs offscreen in "pc" (10.77.0.1) with the real socket, adapter scan
// and clock, against devsim in the device namespaces. Once the search has been judged it checks
// the main window and ends the program.
//
//   device_search_e2e two   two devices, 10.77.0.2 (access point) and 10.77.0.3 (adapter)
//   device_search_e2e one   one access point at 10.77.0.2

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/e2e/ProgramRun.h"

namespace {

using e2e::Check;

// Compares a Qt string with an expected UTF-8 literal and puts both texts in the failure message,
// so a mismatch shows what the list actually held.
void CheckText(const QString& actual, const char* expected, const std::string& what) {
  Check(actual == QString::fromUtf8(expected),
        what + ": '" + actual.toStdString() + "', expected '" + expected + "'");
}

// With two devices the main window stays up and lists both, so this checks visibility, row count,
// the counter and each row's five columns.
void CheckTwoDevices(const testsupport::FakeMessageBoxes& boxes) {
  Check(FormMain->isVisible(), "the main window shows the list");
  Check(FormMain->ListView1->isVisible(), "the list is visible");
  Check(boxes.boxes.empty(), "no message box");
  QTreeWidget* const list = FormMain->ListView1;
  Check(list->topLevelItemCount() == 2,
        "two rows, found " + std::to_string(list->topLevelItemCount()));
  Check(FormMain->DeviceCount == 2, "DeviceCount 2");
  // Column 2 holds the address, which the rows are sorted by below, yet has width 0, so it stays
  // in the item without being shown.
  Check(list->columnWidth(2) == 0, "the address column is unseen");
  // Indexing rows 0 and 1 below needs exactly two items; a wrong count has already been reported
  // above.
  if (list->topLevelItemCount() != 2) return;
  // Whichever answered first comes first; look the rows up by address.
  std::vector<QTreeWidgetItem*> rows{list->topLevelItem(0), list->topLevelItem(1)};
  std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->text(2) < b->text(2); });
  CheckText(rows[0]->text(0), "QV71g", "first device's name");
  CheckText(rows[0]->text(1), "First", "first device's SSID");
  CheckText(rows[0]->text(2), "10.77.0.2", "first device's address");
  CheckText(rows[0]->text(3), "02:77:00:00:01:01", "first device's MAC");
  CheckText(rows[0]->text(4), "Access Point", "first device's mode");
  CheckText(rows[1]->text(0), "QV71g", "second device's name");
  CheckText(rows[1]->text(1), "Second", "second device's SSID");
  CheckText(rows[1]->text(2), "10.77.0.3", "second device's address");
  CheckText(rows[1]->text(3), "02:77:00:00:02:02", "second device's MAC");
  CheckText(rows[1]->text(4), "Ethernet Adapter", "second device's mode");
}

// With a single device the main window is expected to be hidden, with the device's MAC and
// regulatory domain copied into the form; the list is read only if it holds exactly one row.
void CheckOneDevice(const testsupport::FakeMessageBoxes& boxes) {
  Check(!FormMain->isVisible(), "the main window stepped aside");
  Check(boxes.boxes.empty(), "no message box");
  Check(FormMain->DeviceCount == 1, "DeviceCount 1");
  const TMacAddress expected{0x02, 0x77, 0x00, 0x00, 0x00, 0x01};
  Check(FormMain->DeviceMac == expected, "DeviceMac is the device's");
  Check(FormMain->RegulatoryDomain == 0x30, "RegulatoryDomain is the device's");
  if (FormMain->ListView1->topLevelItemCount() == 1) {
    CheckText(FormMain->ListView1->topLevelItem(0)->text(2), "10.77.0.2", "the device's address");
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!e2e::InNetlab()) {
    std::puts("device_search_e2e: runs only inside the private network of scripts/netlab");
    // Kept apart from 2 for bad usage and 0 or 1 for the result, so a runner can tell a run
    // outside the network from a failure.
    return 77;
  }
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode != "two" && mode != "one") {
    std::fputs("usage: device_search_e2e two|one\n", stderr);
    return 2;
  }
  // Must be set before QApplication is built, because the platform is chosen then; this lets the
  // real window code run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // Lives until main returns; boxes refers into it, so the poll's checks can still read the
  // message boxes it recorded.
  const e2e::ProgramServices services;
  const testsupport::FakeMessageBoxes& boxes = services.boxes;

  QElapsedTimer sinceStart;
  sinceStart.start();
  bool checked = false;
  QTimer poll;
  poll.setInterval(100);
  // The timer fires inside WinMain's event loop every 100 ms; once the search is over it runs the
  // checks a single time and ends the loop.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // FormMain is null until WinMain creates it, and checked stops a second run after quit has
    // been asked for.
    if (checked || FormMain == nullptr) return;
    // Judged means the first show is over, the discovery timer has stopped and the search button
    // is enabled again.
    const bool judged = !FormMain->FirstShow && !FormMain->TimerDiscovery->isActive() &&
                        FormMain->bbtnSearch->isEnabled();
    // After 60 s the checks run anyway, so a search that never ends fails instead of hanging.
    const bool late = sinceStart.elapsed() > 60000;
    if (!judged && !late) return;
    checked = true;
    Check(judged, "the search was judged");
    // 1900 ms is 100 ms below two seconds, leaving room for the 100 ms poll interval.
    Check(sinceStart.elapsed() >= 1900, "judged two seconds after the start, at " +
                                            std::to_string(sinceStart.elapsed()) +
                                            " ms (at least 1900)");
    if (mode == "two") {
      CheckTwoDevices(boxes);
    } else {
      CheckOneDevice(boxes);
    }
    // Closing the window and quitting the loop lets WinMain return, so its exit code can be
    // checked below.
    FormMain->close();
    QCoreApplication::quit();
  });
  poll.start();
  const int code = WinMain();
  // Fails if WinMain ended before the poll ever saw the search judged.
  Check(checked, "the checks ran");
  Check(code == 0, "WinMain returned 0");
  std::printf("%d failure(s)\n", e2e::failures);
  return e2e::failures == 0 ? 0 : 1;
}
