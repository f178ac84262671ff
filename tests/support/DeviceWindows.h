#pragma once

// The program's windows made as the program makes them, on fake services, with the ones a chosen
// device passes through (main window, About box, adapter configuration, wireless properties, both
// status windows, password dialog) at hand, and helpers that list devices, choose one and answer
// its requests.

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formkit/GradProgress.h"
#include "tests/support/MainWindowFakes.h"
#include "tests/support/TestWaits.h"
#include "wireless/WirelessForms.h"
#include "wireless/config/ApStatus.h"
#include "wireless/config/StaConfig.h"
#include "wireless/config/StaStatus.h"
#include "wireless/config/WlanProp.h"
#include "wireless/main/Passwd.h"
#include "wireless/main/aboutdlg.h"

// A main window whose password check the test answers: every datagram that reaches the password
// handler is an answer, accepted or refused as passwordAnswer says; without passwordAnswer the
// program's own handler judges it.
class PasswordFormMain final : public TFormMain {
public:
  using TFormMain::TFormMain;

  std::function<bool()> passwordAnswer = [] { return false; };

  bool HandlePasswordReply(const TCommandPacket& packet) override {
    if (!passwordAnswer) return TFormMain::HandlePasswordReply(packet);
    PasswordAccepted = passwordAnswer();
    return PasswordAccepted;
  }
};

struct DeviceWindows {
  MainWindowFakes fakes;

  // The program's whole set of windows, its main window one that the test answers.
  WirelessForms forms{[] { return std::make_unique<PasswordFormMain>(); }};
  PasswordFormMain* const main = static_cast<PasswordFormMain*>(FormMain);
  Tdialog1* const about = dialog1;
  TFormStaConfig* const staConfig = FormStaConfig;
  TFormWlanProp* const wlanProp = FormWlanProp;
  TFormStaStatus* const staStatus = FormStaStatus;
  TFormApStatus* const apStatus = FormApStatus;
  TDlgPasswd* const passwd = DlgPasswd;

  DeviceWindows() = default;
  // The scan a showing of the main window started must end before the windows go.
  ~DeviceWindows() { SettleScan(); }

  DeviceWindows(const DeviceWindows&) = delete;
  DeviceWindows& operator=(const DeviceWindows&) = delete;

  // --- the device list -------------------------------------------------------------------

  struct Device {
    TMacAddress mac;
    std::uint8_t mode;  // TDeviceMode
    std::uint32_t address;
    std::uint8_t regDomain = 0x30;
    std::string mask = "255.255.0.0";
  };

  // Lists the device as its discovery reply would.
  void List(const Device& device) {
    TDeviceInfo info{};
    SetFieldText(info.Name, "QV71g");
    SetFieldText(info.Ssid, "Listed");
    SetFieldText(info.MaskText, device.mask);
    info.Mode = device.mode;
    info.Mac = device.mac;
    info.RegDomain = device.regDomain;
    TCommandPacket packet{};
    packet.Bytes[0] = kPacketMagic;
    packet.Bytes[1] = kDirectionReply;
    packet.Bytes[2] = cmdDiscovery;
    std::memcpy(packet.Bytes.data() + kDeviceInfoOffset, &info, sizeof info);
    main->HandleDiscoveryReply(packet, {device.address, 9999});
  }

  // Selects the row as a click would and configures it.
  void Choose(int row) {
    QTreeWidgetItem* const item = main->ListView1->topLevelItem(row);
    main->ListView1->setCurrentItem(item);
    item->setSelected(true);
    main->ListView1DblClick();
  }

  // The main window shown and its scan ended, with the search over as its judgement leaves it
  // (Search Again usable) but no result shown: the test lists the devices itself. The timer is
  // stopped before the wait for the scan, which a busy machine may stretch past its two seconds.
  void ShowMain() {
    main->show();
    main->TimerDiscovery->stop();
    QTRY_COMPARE(main->AdapterScanCount, 0);
    main->bbtnSearch->setEnabled(true);
  }

  // --- the device's answers --------------------------------------------------------------

  // A reply to the last request, from the chosen device, with the payload after its header.
  TCommandPacket Reply(TCommandCode code, const void* payload = nullptr, std::size_t size = 0,
                       std::uint8_t status = 0) const {
    TPacketHeader header{};
    header.Magic = kPacketMagic;
    header.Direction = kDirectionReply;
    header.Command = code;
    header.Status = status;
    header.SetSequenceNumber(main->LastSequence);
    header.Mac = main->DeviceMac;
    TCommandPacket packet{};
    std::memcpy(packet.Bytes.data(), &header, sizeof header);
    if (size != 0) std::memcpy(packet.Bytes.data() + kReplyPayloadOffset, payload, size);
    return packet;
  }

  // A reply to the last request, from the chosen device, carrying the record.
  template <typename TRecord>
  TCommandPacket SettingsReply(TSettingsKind kind, const TRecord& record,
                               std::uint8_t status = 0) const {
    static_assert(sizeof(TRecord) == sizeof(TSettingsPayload::Record));
    TSettingsPayload payload{};
    payload.Count = 1;
    payload.SetKind(kind);
    std::memcpy(payload.Record.data(), &record, sizeof record);
    return Reply(cmdGetSettings, &payload, sizeof payload, status);
  }

  // Through the dispatch, from the chosen device's address or from another one.
  void Dispatch(const TCommandPacket& packet) { DispatchFrom(packet, main->DeviceAddress); }
  void DispatchFrom(const TCommandPacket& packet, std::uint32_t address) {
    main->DispatchReply({packet, {address, 9999}});
  }

  std::size_t SentCount() const { return fakes.socket.Sent().size(); }

private:
  void SettleScan() const {
    for (int i = 0; i < 6000 && main->AdapterScanCount != 0; ++i) QTest::qWait(10);
  }
};

// Runs action once, the first time the button is switched off; the buttons of a status window
// go off together while the password answer is awaited.
class OnFirstDisable : public QObject {
public:
  OnFirstDisable(QPushButton* button, std::function<void()> action)
      : button_(button), action_(std::move(action)) {
    button_->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == button_ && event->type() == QEvent::EnabledChange && !button_->isEnabled() &&
        action_) {
      std::function<void()> action = std::move(action_);
      action_ = nullptr;
      action();
    }
    return false;
  }

private:
  QPushButton* button_;
  std::function<void()> action_;
};
