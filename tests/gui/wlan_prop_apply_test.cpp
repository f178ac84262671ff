// The wireless-properties window's OK: each refusal of the field checks with its box and where it
// leaves the user, the access point's record as it goes out on the wire, the start of the
// restart wait, and the adapter profile stored in the table and shown in the profile list.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "formkit/GradProgress.h"
#include "formkit/OctetEdit.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/StartedWindows.h"
#include "wireless/config/ApStatus.h"
#include "wireless/config/StaConfig.h"
#include "wireless/config/StaStatus.h"
#include "wireless/config/WlanProp.h"
#include "wireless/main/MessageTable.h"

using platform::MsgIcon;

namespace {

const QString kApCaption = QStringLiteral("Wavelorn - Access Point Configuration");
const QString kAdapterCaption = QStringLiteral("Wavelorn - Ethernet Adapter Configuration");
const QString kListFull = QStringLiteral(
    "The list of preferred networks is full. Remove a profile before adding another one.");

using Octets = std::array<QString, 4>;

// "192.168..1" gives "192", "168", "", "1"; "..." gives four empty boxes.
Octets Dotted(const QString& dotted) {
  // split keeps the empty parts between dots, so "192.168..1" gives four parts with the third
  // empty; value() returns an empty string past the end, so "192.168" still fills four boxes with
  // the last two blank.
  const QStringList parts = dotted.split(QLatin1Char('.'));
  return {parts.value(0), parts.value(1), parts.value(2), parts.value(3)};
}

// What the user left in the window when pressing OK. The defaults pass every check.
struct Fields {
  bool ap = true;
  QString ssid = QStringLiteral("Home");
  // The channel number counts from 1; Fill selects item channel - 1, so channel 14 is item 13 of
  // the list.
  int channel = 1;
  bool adHoc = false;
  bool macCloning = true;
  // Index in ComboBoxAuthen. In these rows 1 leads to WEP as encryption item 0, and 2 leads to the
  // passphrase typed in EditWpaKey.
  int authen = 0;
  int encryption = 0;  // item of the list that the authentication built
  QString wpaKey;
  bool automatic = false;  // keys generated from a passphrase
  // The four WEP key texts, one per Memo box; index 0 is key 1.
  std::array<QString, 4> keys;
  // In the rows, format 0 is hex digits and 1 is characters. Length index 0 asks for 10 hex digits
  // or 5 characters, and index 1 asks for 26 or 13, as the refusal texts show.
  int format = 0;
  int length = 0;
  // Index in cbDKey, where 0 is key 1. A default key left empty is refused with a typed length of
  // 0.
  int defaultKey = 0;
  bool fixedIp = false;
  // Each Octets holds the text of four boxes. Whether OK reads them at all depends on fixedIp and
  // the mode, as the passes rows show.
  Octets ip;
  Octets mask;
  Octets gateway;
};

// WEP through the "Shared Key" authentication. Keys that are not given stay empty, and the passes
// rows show that only the default key must be filled.
Fields Wep(int format, int length, std::array<QString, 4> keys, int defaultKey = 0) {
  Fields f;
  f.authen = 1;  // "Shared Key" offers WEP alone
  f.keys = std::move(keys);
  f.format = format;
  f.length = length;
  f.defaultKey = defaultKey;
  return f;
}

// A fixed-address row. The default gateway "..." leaves all four gateway boxes blank, which
// apRecord expects to go out as four zero bytes.
Fields Fixed(const QString& ip, const QString& mask,
             const QString& gateway = QStringLiteral("...")) {
  Fields f;
  f.fixedIp = true;
  f.ip = Dotted(ip);
  f.mask = Dotted(mask);
  f.gateway = Dotted(gateway);
  return f;
}

// The same fields in adapter mode. OK then stores a station profile instead of sending the access
// point record, and the address boxes go unchecked.
Fields Adapter(Fields f) {
  f.ap = false;
  return f;
}

// All 32 bytes cleared, then the name; a name of 32 has no terminator.
TSsidField SsidField(const QString& name) {
  // The braces zero the whole field, so a name shorter than 32 is followed by zero bytes.
  TSsidField field{};
  const QByteArray bytes = name.toLatin1();
  // Only the name's bytes are copied, so the name must have at most 32 Latin-1 characters.
  // toLatin1 turns é into the single byte 0xE9, as the rows that type it expect.
  std::memcpy(field.data(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return field;
}

// The raw bytes of the object, padding included, so two records compare equal only when every byte
// matches. The toHex form used with it shows a failing byte by its position.
template <typename T>
QByteArray Image(const T& record) {
  return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

// Every byte different, so that a byte written by mistake shows.
TApSettings ReceivedApSettings() {
  TApSettings ap{};
  auto* bytes = reinterpret_cast<std::uint8_t*>(&ap);
  // 37 is odd, so i * 37 + 11 taken modulo 256 differs at every position up to 256. Position 0
  // holds 11, position 1 holds 48, and position 7 holds 270 - 256 = 14. CheckSent shows that the
  // record has 160 bytes, well within that.
  for (std::size_t i = 0; i < sizeof ap; ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
  // Any value but 1 means a fixed address; either choice then changes the byte.
  ap.DhcpEnabled = 7;
  return ap;
}

TStationSettings StoredProfile(const char* ssid, std::uint8_t type, std::uint8_t seed) {
  TStationSettings p{};
  auto* bytes = reinterpret_cast<std::uint8_t*>(&p);
  // The same scheme with step 13, which is also odd. The seed makes two stored profiles differ:
  // with seed 3, byte 0 is 3 and byte 1 is 16.
  for (std::size_t i = 0; i < sizeof p; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + seed);
  // The name and type then overwrite their bytes, so the OK's search by SSID and network type
  // finds or misses this profile as each row intends.
  SetFieldText(p.Ssid, ssid);
  p.NetworkType = type;
  return p;
}

void SetKeyArea(TKeyArea& area, std::size_t offset, const QByteArray& bytes) {
  // Writes the bytes at offset and leaves the rest of the area alone. A bare string literal
  // becomes a QByteArray without its terminator, so "abcde" writes 5 bytes, while the arrays given
  // an explicit length include the trailing NUL when their count covers it.
  std::memcpy(area.data() + offset, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

using ApEdit = std::function<void(TApSettings&)>;
using ProfileEdit = std::function<void(TStationSettings&)>;

}  // namespace

// QTest::addColumn and QFETCH carry row values through QVariant, which needs each of these types
// declared as a metatype.
Q_DECLARE_METATYPE(Fields)
Q_DECLARE_METATYPE(platform::MsgIcon)
Q_DECLARE_METATYPE(std::vector<TStationSettings>)
Q_DECLARE_METATYPE(ApEdit)
Q_DECLARE_METATYPE(ProfileEdit)

class WlanPropApplyTest : public QObject {
  Q_OBJECT

  std::unique_ptr<StartedWindows> windows;
  // Pointers into the current StartedWindows. init sets them and cleanup's reset destroys their
  // owner, so they are valid only inside one test.
  TFormMain* main = nullptr;
  TFormStaConfig* staConfig = nullptr;
  TFormApStatus* apStatus = nullptr;
  TFormWlanProp* form = nullptr;

  MainWindowFakes& Fakes() { return windows->fakes; }
  // The fake's record of each box in the order shown. Fill clears it, so a test sees only what its
  // OK raised.
  std::vector<testsupport::FakeMessageBoxes::Box>& Boxes() { return Fakes().boxes.boxes; }

  QLineEdit* KeyBox(std::size_t k) const {
    // k from 0 to 3 picks Memo1 to Memo4. The temporary array is indexed directly, so k must stay
    // below 4.
    return std::array<QLineEdit*, 4>{form->Memo1, form->Memo2, form->Memo3, form->Memo4}[k];
  }

  // Writes the four boxes in order, each with its signals blocked only for its own setText, so
  // text the typing check would stop, such as "1a", reaches the OK.
  static void SetOctets(const std::array<OctetEdit*, 4>& boxes, const Octets& texts) {
    for (std::size_t i = 0; i < 4; ++i) {
      // As the user left them: the range check already had its say while typing.
      const QSignalBlocker quiet(boxes[i]);
      boxes[i]->setText(texts[i]);
    }
  }

  // Shows the window in its mode, as its opener does, and fills it.
  void Fill(const Fields& s) {
    TFormWlanProp& f = *form;
    // At OK this flag decides whether the access point record is sent or an adapter profile is
    // stored.
    main->ApConfigMode = s.ap;
    // Set before BuildChannelList runs below, so every row builds its channel list under the same
    // setting.
    main->RegulatoryDomain = 0xFF;
    f.setWindowTitle(s.ap ? kApCaption : kAdapterCaption);
    // The channel list is built for the mode before ResetToDefaults. Each row then starts from the
    // window's defaults, not from what an opener left.
    f.BuildChannelList(s.ap ? 1 : 0);
    f.ResetToDefaults();
    f.show();
    // The window must be active for QApplication::focusWidget to report its child, which refusal
    // compares by object name.
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f, testsupport::kWaitMs));

    f.EditSsid->setText(s.ssid);
    f.ComboBoxChannel->setCurrentIndex(s.channel - 1);
    if (s.adHoc) f.RadioButtonAdHoc->setChecked(true);
    f.CheckBoxMacCloning->setChecked(s.macCloning);
    // The change handlers are called directly after each index. The authentication handler
    // rebuilds ComboBoxEncryption, so the encryption index can only be set after it and refers to
    // the rebuilt list.
    f.ComboBoxAuthen->setCurrentIndex(s.authen);
    f.ComboBoxAuthenChange();
    f.ComboBoxEncryption->setCurrentIndex(s.encryption);
    f.ComboBoxEncryptionChange();
    f.EditWpaKey->setText(s.wpaKey);
    // RadioButton1 is automatic key generation. refusal expects RadioButton2 to be checked again
    // after a key is refused.
    if (s.automatic) f.RadioButton1->setChecked(true);
    for (std::size_t k = 0; k < 4; ++k) KeyBox(k)->setText(s.keys[k]);
    f.cbKFormat->setCurrentIndex(s.format);
    f.cbKLeng->setCurrentIndex(s.length);
    f.cbDKey->setCurrentIndex(s.defaultKey);
    (s.fixedIp ? f.RadioFixedIp : f.RadioAutoIp)->setChecked(true);
    // The octets are written even when the address is automatic, so rows can show that OK then
    // leaves them unread.
    SetOctets({f.MemoIp_1, f.MemoIp_2, f.MemoIp_3, f.MemoIp_4}, s.ip);
    SetOctets({f.MemoMask_1, f.MemoMask_2, f.MemoMask_3, f.MemoMask_4}, s.mask);
    SetOctets({f.MemoGateway_1, f.MemoGateway_2, f.MemoGateway_3, f.MemoGateway_4}, s.gateway);
    // Every row starts on TabSheet1. The page seen behind the box differs only when the check
    // moved to its field first.
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    // Drops any box raised while filling, so Boxes() holds only what the OK produces.
    Boxes().clear();
  }

  // A real mouse click moves focus to ButtonApply before the handler runs. That is the focus a box
  // finds when its check moves to the field only afterwards.
  void PressOk() { QTest::mouseClick(form->ButtonApply, Qt::LeftButton); }

  // A profile as fetched from the adapter, with its row.
  void Store(const TStationSettings& profile) {
    // Each table entry gets a list row beside it, so ProfileCount and the list's row count stay
    // equal, as CheckProfileRow requires.
    QVERIFY(main->AppendProfile(profile));
    new QTreeWidgetItem(staConfig->ListViewPreferNet,
                        {QString::fromLatin1(FieldText(profile.Ssid).c_str())});
  }

  // The available network the window was opened for.
  void SelectAvailableNetwork() {
    // The row's text matches the default SSID. Clicking it enables ButtonConfig, which an adapter
    // OK must disable again.
    auto* row = new QTreeWidgetItem(staConfig->ListViewAvailNet, {QStringLiteral("Home")});
    staConfig->ListViewAvailNet->setCurrentItem(row);
    staConfig->ListViewAvailNetClick();
    QVERIFY(staConfig->ButtonConfig->isEnabled());
  }

  // The five copies of the set-settings command, each carrying exactly this record.
  void CheckSent(const TApSettings& record) {
    // The expected datagram is 512 zero bytes with the command head, sequence, device identity and
    // record laid in at fixed offsets.
    QByteArray packet(512, '\0');
    const QByteArray head("\x0C\x15\x22\x00", 4);
    packet.replace(0, 4, head);
    // The sequence goes in least significant byte first: a LastSequence of 0x01020304 gives the
    // bytes 04 03 02 01 at offsets 4 to 7.
    for (int i = 0; i < 4; ++i)
      packet[4 + i] = static_cast<char>((main->LastSequence >> (8 * i)) & 0xFF);
    // Six MAC bytes go at 8 and the 32-byte password field at 14, then two single bytes at 46 and
    // 47, and the record from 49 on.
    packet.replace(8, 6, Image(main->DeviceMac));
    packet.replace(14, 32, Image(main->DevicePassword));
    packet[46] = 1;
    packet[47] = 5;
    // replace puts sizeof record bytes where 160 were, so the size check below holds only if
    // TApSettings is exactly 160 bytes: 512 - 160 + sizeof record equals 512.
    packet.replace(49, 160, Image(record));
    QCOMPARE(packet.size(), 512);
    const auto sent = Fakes().socket.Sent();
    // Five copies of the command go out, and each one is compared in full.
    QCOMPARE(sent.size(), std::size_t{5});
    for (const auto& datagram : sent) {
      // Each copy goes to the all-ones broadcast address on port 9999.
      QCOMPARE(datagram.endpoint.address, 0xFFFFFFFFu);
      QCOMPARE(datagram.endpoint.port, std::uint16_t{9999});
      const QByteArray bytes(reinterpret_cast<const char*>(datagram.bytes.data()),
                             static_cast<qsizetype>(datagram.bytes.size()));
      QCOMPARE(bytes.toHex(' '), packet.toHex(' '));
    }
    // After sending, the sequence is non-zero and the main window waits for the set-settings
    // reply.
    QVERIFY(main->LastSequence != 0);
    QCOMPARE(main->ExpectedReply, erApSettingsSet);
  }

  // After an adapter OK: the window is gone, the profile's row chosen, the available network not.
  void CheckProfileRow(int row, int imageIndex) {
    // row is the profile's index in both the table and the list. imageIndex is the icon value the
    // row holds under kImageIndexRole.
    QVERIFY(!form->isVisible());
    // Cleared before hiding, so closing this window after an adapter OK does not close the main
    // window.
    QCOMPARE(form->CloseMainOnClose, false);
    QTreeWidget* list = staConfig->ListViewPreferNet;
    // The list has one row per stored profile: none added without a profile, none missing.
    QCOMPARE(list->topLevelItemCount(), int(main->ProfileCount));
    QCOMPARE(list->indexOfTopLevelItem(list->currentItem()), row);
    QVERIFY(list->currentItem()->isSelected());
    QCOMPARE(staConfig->focusWidget(), static_cast<QWidget*>(list));
    QCOMPARE(list->currentItem()->data(0, kImageIndexRole).toInt(), imageIndex);
    QVERIFY(staConfig->ButtonRemove->isEnabled());
    QVERIFY(staConfig->ButtonProperties->isEnabled());
    QVERIFY(staConfig->ListViewAvailNet->selectedItems().isEmpty());
    QVERIFY(!staConfig->ButtonConfig->isEnabled());
    // An adapter profile is only stored in the table; nothing goes on the wire.
    QVERIFY(Fakes().socket.Sent().empty());
  }

private slots:
  // Each test gets fresh windows. The main window gets a known device identity and a received
  // record, so an access point OK sends at once instead of asking again as in apRecordNotRead.
  void init() {
    windows = std::make_unique<StartedWindows>();
    main = windows->main;
    staConfig = windows->staConfig;
    apStatus = windows->apStatus;
    form = windows->wlanProp;
    main->DeviceMac = {0x02, 0x77, 0xAB, 0x00, 0x01, 0x0F};
    main->DevicePassword = DevicePasswordFrom("s3cret");
    main->ApSettings = ReceivedApSettings();
    main->ApSettingsReceived = true;
    // The adapter's current settings, filled from seed 0xEE. The two reserved bytes get the
    // markers 0x5A and 0xA5, which profile expects copied into every stored profile.
    main->StationSettings = StoredProfile("current", ntInfrastructure, 0xEE);
    main->StationSettings.Reserved34 = 0x5A;
    main->StationSettings.Reserved104 = 0xA5;
  }

  // Destroying the windows after each test keeps one row's state out of the next.
  void cleanup() { windows.reset(); }

  // --- the checks ------------------------------------------------------------------------------

  void refusal_data() {
    // The box's text, icon and caption, then where the user is left: the tab page, the focused
    // box, the selection start (-1 for none), the selected text and the cursor position.
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("text");
    QTest::addColumn<MsgIcon>("icon");
    QTest::addColumn<bool>("windowCaption");
    // The first two checks move to the field before their box; the others after it.
    QTest::addColumn<bool>("movesFirst");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("cursor");

    const QString ssidEmpty = QStringLiteral("SSID cannot be empty string.");
    const QString wpaShort =
        QStringLiteral("The WPA key should be entered as 8 to 63 ascii characters.");
    // The position counts from 1: the G in "12G4567890" is reported at 3, while the selection
    // starts at index 2.
    const auto notHex = [](int position, int key) {
      return QStringLiteral(
                 "The character on position %1 in the WEP Key%2 is not a hexadecimal digit.\n"
                 "Please either change the key format or remove any non hexadecimal characters "
                 "from the key.")
          .arg(position)
          .arg(key);
    };
    // The first line names the key and the length typed; the second line is the format's demand.
    const auto length = [](int key, int typed, const char* second) {
      return QStringLiteral("The length of the WEP Key%1 you entered is %2.\n")
                 .arg(key)
                 .arg(typed) +
             QLatin1String(second);
    };
    const QString ipInvalid = QStringLiteral("The specified IP address is not valid.");
    const QString ipOrMask = QStringLiteral("The IP Address or Subnet Mask is not valid.");
    const QString notContinuous =
        QStringLiteral("The Subnet Mask is not valid. The Subnet Mask must be continuous.");

    // An empty SSID together with a five-character passphrase: the SSID check comes first, so only
    // its box appears.
    Fields f;
    f.ssid.clear();
    f.authen = 2;
    f.wpaKey = QStringLiteral("short");
    QTest::newRow("empty ssid before a short passphrase")
        << f << ssidEmpty << MsgIcon::Question << true << true << "TabSheet1"
        << "EditSsid" << -1 << "" << 0;
    QTest::newRow("adapter: empty ssid")
        << Adapter(f) << ssidEmpty << MsgIcon::Question << true << true << "TabSheet1"
        << "EditSsid" << -1 << "" << 0;
    f = Fields{};
    f.authen = 2;
    // Seven characters, one below the minimum of 8. Nothing is selected and the cursor sits at the
    // end, 7.
    f.wpaKey = QStringLiteral("1234567");
    QTest::newRow("passphrase of 7")
        << f << wpaShort << MsgIcon::Question << true << true << "TabSheet2"
        << "EditWpaKey" << -1 << "" << 7;
    QTest::newRow("adapter: passphrase of 7")
        << Adapter(f) << wpaShort << MsgIcon::Question << true << true << "TabSheet2"
        << "EditWpaKey" << -1 << "" << 7;

    // The selection runs from index 2 to the end, "G4567890", leaving the cursor at 10.
    const QString gKey = QStringLiteral("12G4567890");
    QTest::newRow("hex: G third in key 1")
        << Wep(0, 0, {gKey}) << notHex(3, 1) << MsgIcon::Warning << false << false << "TabSheet2"
        << "Memo1" << 2 << "G4567890" << 10;
    f = Wep(0, 0, {gKey});
    f.automatic = true;
    QTest::newRow("hex: G third in key 1, automatic generation")
        << f << notHex(3, 1) << MsgIcon::Warning << false << false << "TabSheet2"
        << "Memo1" << 2 << "G4567890" << 10;
    // In "01234567g9" the lower-case g sits at position 9, so the selection from index 8 is "g9".
    QTest::newRow("adapter: hex G in key 2")
        << Adapter(Wep(0, 0, {"0123456789", "01234567g9"})) << notHex(9, 2) << MsgIcon::Warning
        << false << false << "TabSheet2"
        << "Memo2" << 8 << "g9" << 10;
    // Key 1 "123" has the wrong length, but key 4 holds a Z at position 9. Every key passes the
    // digit test before any length is checked.
    QTest::newRow("hex: key 4 not hex comes before key 1 length")
        << Wep(0, 0, {"123", "", "", "12345678Z0"}) << notHex(9, 4) << MsgIcon::Warning << false
        << false << "TabSheet2"
        << "Memo4" << 8 << "Z0" << 10;
    // A 64-bit character key needs 5, so the characters past the fifth, "fg", are selected from
    // index 5.
    QTest::newRow("ascii 64: seven letters in key 1")
        << Wep(1, 0, {"abcdefg"}) << length(1, 7, "Please enter exact 5 characters.")
        << MsgIcon::Warning << false << false << "TabSheet2"
        << "Memo1" << 5 << "fg" << 7;
    // In character format G is allowed, so only the length of 6 counts and the sixth character is
    // selected.
    QTest::newRow("ascii 64: G is no hex error")
        << Wep(1, 0, {"GGGGGG"}) << length(1, 6, "Please enter exact 5 characters.")
        << MsgIcon::Warning << false << false << "TabSheet2"
        << "Memo1" << 5 << "G" << 6;
    // A key that is too short gets no selection; the cursor goes to its end.
    QTest::newRow("ascii 128: three letters in key 1")
        << Wep(1, 1, {"abc"}) << length(1, 3, "Please enter exact 13 characters.")
        << MsgIcon::Warning << false << false << "TabSheet2"
        << "Memo1" << -1 << "" << 3;
    // A 64-bit hex key needs 10 digits; of 12, the last two "12" are selected from index 10.
    QTest::newRow("hex 64: twelve digits in key 1")
        << Wep(0, 0, {"123456789012"}) << length(1, 12, "Please enter exact 10 hex digits.")
        << MsgIcon::Warning << false << false << "TabSheet2"
        << "Memo1" << 10 << "12" << 12;
    // Default key index 1 is key 2, and 20 digits fall short of the 26 needed, so nothing is
    // selected.
    QTest::newRow("hex 128: twenty digits in key 2")
        << Wep(0, 1, {"", "12345678901234567890"}, 1)
        << length(2, 20, "Please enter exact 26 hex digits.") << MsgIcon::Warning << false << false
        << "TabSheet2"
        << "Memo2" << -1 << "" << 20;
    // The default key is key 1 and it is empty, so the window refuses even though key 2 is valid.
    QTest::newRow("default key 1 empty")
        << Wep(0, 0, {"", "0123456789"}, 0) << length(1, 0, "Please enter exact 10 hex digits.")
        << MsgIcon::Warning << false << false << "TabSheet2"
        << "Memo1" << -1 << "" << 0;
    // Keys 1 and 2 are valid, but default key 3 is empty, so the refusal names key 3 and focuses
    // Memo3.
    QTest::newRow("default key 3 empty") << Wep(0, 0, {"0123456789", "ABCDEF0123"}, 2)
                                         << length(3, 0, "Please enter exact 10 hex digits.")
                                         << MsgIcon::Warning << false << false << "TabSheet2"
                                         << "Memo3" << -1 << "" << 0;

    // A blank box is an Error; focus goes to that box, MemoIp_3, with nothing selected.
    QTest::newRow("ip: third box empty")
        << Fixed("192.168..1", "255.255.255.0")
        << "The IP address is incomplete. Please fill in the blank field." << MsgIcon::Error
        << false << false << "TabSheetAdvanced"
        << "MemoIp_3" << -1 << "" << 0;
    QTest::newRow("ip: 127.0.0.1") << Fixed("127.0.0.1", "255.0.0.0") << ipInvalid
                                   << MsgIcon::Warning << false << false << "TabSheetAdvanced"
                                   << "MemoIp_1" << 0 << "127" << 3;
    QTest::newRow("ip: 0.1.2.3") << Fixed("0.1.2.3", "255.0.0.0") << ipInvalid << MsgIcon::Warning
                                 << false << false << "TabSheetAdvanced"
                                 << "MemoIp_1" << 0 << "0" << 1;
    QTest::newRow("ip: 224.0.0.1") << Fixed("224.0.0.1", "255.0.0.0") << ipInvalid
                                   << MsgIcon::Warning << false << false << "TabSheetAdvanced"
                                   << "MemoIp_1" << 0 << "224" << 3;
    QTest::newRow("ip: pasted 1a counts as 0")
        << Fixed("1a.0.0.1", "255.0.0.0") << ipInvalid << MsgIcon::Warning << false << false
        << "TabSheetAdvanced"
        << "MemoIp_1" << 0 << "1a" << 2;
    // "192.168.." leaves boxes 3 and 4 blank, and focus goes to the first blank one.
    QTest::newRow("gateway: two boxes of four")
        << Fixed("192.168.1.2", "255.255.255.0", "192.168..")
        << "The Default Gateway is incomplete. Please fill in the blank field." << MsgIcon::Error
        << false << false << "TabSheetAdvanced"
        << "MemoGateway_3" << -1 << "" << 0;
    QTest::newRow("gateway: 127.0.0.1") << Fixed("192.168.1.2", "255.255.255.0", "127.0.0.1")
                                        << "The specified Default Gateway is not valid."
                                        << MsgIcon::Warning << false << false << "TabSheetAdvanced"
                                        << "MemoGateway_1" << 0 << "127" << 3;
    QTest::newRow("mask: second box empty")
        << Fixed("192.168.1.2", "255..255.0")
        << "The Subnet Mask is incomplete. Please fill in the blank field." << MsgIcon::Error
        << false << false << "TabSheetAdvanced"
        << "MemoMask_2" << -1 << "" << 0;
    QTest::newRow("mask: 255.255.255.255")
        << Fixed("192.168.1.2", "255.255.255.255") << "The specified Subnet Mask is not valid."
        << MsgIcon::Warning << false << false << "TabSheetAdvanced"
        << "MemoMask_4" << 0 << "255" << 3;
    QTest::newRow("10.1.0.0 / 255.255.0.0: host part zero")
        << Fixed("10.1.0.0", "255.255.0.0") << ipOrMask << MsgIcon::Error << false << false
        << "TabSheetAdvanced"
        << "MemoIp_1" << 0 << "10" << 2;
    // 10 AND 128 is 0 (00001010 against 10000000), so under this mask the address has no network
    // bits.
    QTest::newRow("10.0.0.1 / 128.0.0.0: no network part")
        << Fixed("10.0.0.1", "128.0.0.0") << ipOrMask << MsgIcon::Error << false << false
        << "TabSheetAdvanced"
        << "MemoIp_1" << 0 << "10" << 2;
    QTest::newRow("mask 255.0.255.0") << Fixed("10.1.1.1", "255.0.255.0") << notContinuous
                                      << MsgIcon::Error << false << false << "TabSheetAdvanced"
                                      << "MemoMask_1" << 0 << "255" << 3;
    QTest::newRow("mask 255.128.128.0") << Fixed("10.1.1.1", "255.128.128.0") << notContinuous
                                        << MsgIcon::Error << false << false << "TabSheetAdvanced"
                                        << "MemoMask_1" << 0 << "255" << 3;
    QTest::newRow("mask 255.255.253.0") << Fixed("10.1.1.1", "255.255.253.0") << notContinuous
                                        << MsgIcon::Error << false << false << "TabSheetAdvanced"
                                        << "MemoMask_1" << 0 << "255" << 3;
  }
  void refusal() {
    QFETCH(Fields, fields);
    QFETCH(QString, text);
    QFETCH(MsgIcon, icon);
    QFETCH(bool, windowCaption);
    QFETCH(bool, movesFirst);
    QFETCH(QString, page);
    QFETCH(QString, focus);
    QFETCH(int, selectionStart);
    QFETCH(QString, selected);
    QFETCH(int, cursor);
    Fill(fields);
    // A copy taken before OK, to prove that a refusal writes no byte of the record.
    const TApSettings before = main->ApSettings;
    QString pageBehindBox;
    QString focusBehindBox;
    // Runs while the box is up, recording where the user stands at that moment.
    Fakes().boxes.whileShown = [&] {
      pageBehindBox = form->PageControl1->currentWidget()->objectName();
      focusBehindBox = QApplication::focusWidget()->objectName();
    };
    PressOk();

    QCOMPARE(Boxes().size(), std::size_t{1});
    const auto& box = Boxes()[0];
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, icon);
    // The rows set windowCaption exactly where they set movesFirst; every other check uses the
    // system caption.
    QCOMPARE(box.caption, windowCaption ? form->windowTitle() : platform::kSystemCaption);
    QCOMPARE(box.buttons, platform::MsgButtons::Ok);
    QCOMPARE(box.owner, static_cast<QWidget*>(form));
    QCOMPARE(pageBehindBox, movesFirst ? page : QStringLiteral("TabSheet1"));
    QCOMPARE(focusBehindBox, movesFirst ? focus : QStringLiteral("ButtonApply"));

    // Once the box is closed, every row ends on the field's own page and box.
    QCOMPARE(form->PageControl1->currentWidget()->objectName(), page);
    QWidget* const focused = QApplication::focusWidget();
    QVERIFY(focused != nullptr);
    QCOMPARE(focused->objectName(), focus);
    auto* const edit = qobject_cast<QLineEdit*>(focused);
    QVERIFY(edit != nullptr);
    QCOMPARE(edit->selectionStart(), selectionStart);
    QCOMPARE(edit->selectedText(), selected);
    QCOMPARE(edit->cursorPosition(), cursor);
    // A key refusal always leads back to manual entry.
    if (fields.automatic) {
      QVERIFY(form->RadioButton2->isChecked());
      QVERIFY(form->Memo1->isEnabled());
    }

    // Nothing written, nothing sent, the window open.
    QVERIFY(form->isVisible());
    QCOMPARE(Image(main->ApSettings), Image(before));
    // No adapter profile is stored either.
    QCOMPARE(main->ProfileCount, 0u);
    QVERIFY(Fakes().socket.Sent().empty());
  }

  void translatedPassphraseMessage() {
    // The box shows the replaced text, so the message is taken from Mesg2 when OK runs.
    Mesg2 = QStringLiteral("Der WPA-Schl\u00fcssel hat 8 bis 63 Zeichen.");
    Fields f;
    f.authen = 2;
    f.wpaKey = QStringLiteral("1234567");
    Fill(f);
    PressOk();
    QCOMPARE(Boxes().size(), std::size_t{1});
    QCOMPARE(Boxes()[0].text, QStringLiteral("Der WPA-Schl\u00fcssel hat 8 bis 63 Zeichen."));
  }

  void passes_data() {
    QTest::addColumn<Fields>("fields");
    Fields f;
    // Three spaces are not an empty SSID.
    f.ssid = QStringLiteral("   ");
    QTest::newRow("ssid of spaces") << f;
    f = Fields{};
    f.authen = 2;
    f.wpaKey = QStringLiteral("12345678");
    QTest::newRow("passphrase of 8") << f;
    QTest::newRow("adapter: passphrase of 8") << Adapter(f);
    QTest::newRow("key 1 alone, the default key") << Wep(0, 0, {"0123456789"});
    // Ten asterisks in hex format pass the digit test.
    QTest::newRow("masked key passes the digit test") << Wep(0, 0, {"**********"});
    f = Fields{};
    // The default authentication and encryption do not use WEP, so these key texts are never read.
    f.keys = {"not", "checked", "at", "all"};
    QTest::newRow("wep not chosen: keys unread") << f;
    // f keeps its keys. Loopback and an all-ones mask sit in the boxes, but with an automatic
    // address they are never read.
    f.fixedIp = false;
    f.ip = Dotted("127.0.0.0");
    f.mask = Dotted("255.255.255.255");
    QTest::newRow("automatic address: boxes unread") << f;
    // The same boxes with a fixed address still pass in adapter mode.
    f.fixedIp = true;
    QTest::newRow("adapter: no address check") << Adapter(f);
    QTest::newRow("223.1.1.1") << Fixed("223.1.1.1", "255.255.255.0");
    QTest::newRow("broadcast host part") << Fixed("10.1.0.255", "255.255.255.0");
    QTest::newRow("mask 255.255.255.254") << Fixed("10.1.0.1", "255.255.255.254");
    QTest::newRow("mask 255.128.0.0") << Fixed("10.1.0.1", "255.128.0.0");
    QTest::newRow("with gateway") << Fixed("10.1.0.1", "255.255.0.0", "10.1.0.254");
  }
  void passes() {
    QFETCH(Fields, fields);
    Fill(fields);
    PressOk();
    QVERIFY(Boxes().empty());
    QVERIFY(!form->isVisible());
    // An access point OK sends the five copies; an adapter OK stores exactly one profile.
    if (fields.ap)
      QCOMPARE(Fakes().socket.Sent().size(), std::size_t{5});
    else
      QCOMPARE(main->ProfileCount, 1u);
  }

  // --- the access point's record ---------------------------------------------------------------

  void apRecord_data() {
    QTest::addColumn<Fields>("fields");
    // The bytes of the row's own choices, beyond the name, channel and DHCP flag every OK writes.
    QTest::addColumn<ApEdit>("edit");
    // The bytes the default authentication and encryption write.
    const auto open = [](TApSettings& ap) {
      ap.AuthMode = 1;
      ap.Encryption = 0;
    };

    Fields f;
    f.ssid = QStringLiteral("Office");
    f.channel = 6;
    QTest::newRow("disabled: key area, default key, wds and reserved bytes as received")
        << f << ApEdit(open);

    f = Fields{};
    f.ip = Dotted("10.0.0.5");
    f.mask = Dotted("255.0.0.0");
    f.gateway = Dotted("10.0.0.1");
    QTest::newRow("automatic address: the address bytes as received") << f << ApEdit(open);

    f = Fields{};
    // 32 characters fill the field with no terminator, and channel 14 is the last item.
    f.ssid = QStringLiteral("0123456789abcdefghijklmnopqrstuv");
    f.channel = 14;
    QTest::newRow("ssid of 32 without terminator, channel 14") << f << ApEdit(open);

    f = Fields{};
    f.authen = 2;
    f.wpaKey = QString(63, QLatin1Char('p'));
    QTest::newRow("tkip: 63 characters and the zero fill the key area")
        << f << ApEdit([](TApSettings& ap) {
             ap.AuthMode = 3;
             ap.Encryption = 3;
             // The 63 characters, then the zero at byte 63.
             ap.KeyArea.fill('p');
             ap.KeyArea[63] = 0;
           });

    // é goes out as the single byte 0xE9. Ten bytes are written, and the key area bytes after the
    // NUL keep their received values.
    f.wpaKey = QStringLiteral("Caf\u00e9 1234");
    QTest::newRow("tkip: the bytes behind the passphrase as received")
        << f << ApEdit([](TApSettings& ap) {
             ap.AuthMode = 3;
             ap.Encryption = 3;
             // The nine characters and their NUL.
             SetKeyArea(ap.KeyArea, 0, QByteArray("Caf\xE9 1234", 10));
           });

    // Pairs of lower-case hex digits become the bytes 0A 1B 2C 3D 4E. The area is cleared first,
    // so unused key slots are zero.
    QTest::newRow("wep hex 64: lower case, key 1 alone")
        << Wep(0, 0, {"0a1b2c3d4e"}) << ApEdit([](TApSettings& ap) {
             ap.AuthMode = 0;
             ap.Encryption = 1;
             ap.KeyArea = {};
             SetKeyArea(ap.KeyArea, 0, QByteArray("\x0A\x1B\x2C\x3D\x4E", 5));
             ap.DefaultKey = 0;
           });

    // A 128-bit character key needs 13, and "Café au lait!" has 13. It is key 2, so it is written
    // at offset 16.
    f = Wep(1, 1, {"", QStringLiteral("Caf\u00e9 au lait!")}, 1);
    f.authen = 0;  // "Open System or Shared Key", then "WEP"
    f.encryption = 1;
    QTest::newRow("wep ascii 128: key 2 with e-acute as E9") << f << ApEdit([](TApSettings& ap) {
      ap.AuthMode = 1;
      ap.Encryption = 2;
      ap.KeyArea = {};
      SetKeyArea(ap.KeyArea, 16, QByteArray("Caf\xE9 au lait!", 13));
      ap.DefaultKey = 1;
    });

    // The keys sit 16 bytes apart, at offsets 0, 16, 32 and 48.
    QTest::newRow("wep ascii 64: four keys, default key 4")
        << Wep(1, 0, {"abcde", "fghij", "klmno", "pqrst"}, 3) << ApEdit([](TApSettings& ap) {
             ap.AuthMode = 0;
             ap.Encryption = 1;
             ap.KeyArea = {};
             SetKeyArea(ap.KeyArea, 0, "abcde");
             SetKeyArea(ap.KeyArea, 16, "fghij");
             SetKeyArea(ap.KeyArea, 32, "klmno");
             SetKeyArea(ap.KeyArea, 48, "pqrst");
             ap.DefaultKey = 3;
           });

    QTest::newRow("fixed address, no gateway: four zero bytes")
        << Fixed("192.168.1.254", "255.255.255.0") << ApEdit([open](TApSettings& ap) {
             open(ap);
             ap.IpAddress = {0xFE, 0x01, 0xA8, 0xC0};
             ap.SubnetMask = {0x00, 0xFF, 0xFF, 0xFF};
             ap.Gateway = {0, 0, 0, 0};
           });

    QTest::newRow("fixed address with gateway, last octet first")
        << Fixed("10.1.0.7", "255.255.0.0", "10.1.0.254") << ApEdit([open](TApSettings& ap) {
             open(ap);
             ap.IpAddress = {7, 0, 1, 10};
             ap.SubnetMask = {0, 0, 255, 255};
             ap.Gateway = {254, 0, 1, 10};
           });
  }
  void apRecord() {
    QFETCH(Fields, fields);
    QFETCH(ApEdit, edit);
    // The expected record starts from the received bytes. Every OK writes the name, channel and
    // DHCP flag, and the row's edit then adds its own bytes.
    TApSettings expected = ReceivedApSettings();
    expected.Ssid = SsidField(fields.ssid);
    expected.Channel = static_cast<std::uint8_t>(fields.channel);
    // 0 for a fixed address and 1 for an automatic one. The received 7 makes either value show as
    // a change.
    expected.DhcpEnabled = fields.fixedIp ? 0 : 1;
    edit(expected);
    Fill(fields);
    PressOk();
    QVERIFY(Boxes().empty());
    CheckSent(expected);
    // The record kept is the record sent.
    QCOMPARE(Image(main->ApSettings).toHex(' '), Image(expected).toHex(' '));
  }

  void restartWait_data() {
    QTest::addColumn<bool>("fixedIp");
    QTest::addColumn<int>("seconds");
    QTest::newRow("fixed address") << true << 24;
    QTest::newRow("automatic address") << false << 60;
  }
  void restartWait() {
    QFETCH(bool, fixedIp);
    QFETCH(int, seconds);
    TFormApStatus& status = *apStatus;
    // A non-zero position and stale label texts, so the OK's reset of both can be seen.
    status.GradProgress1->SetPosition(7);
    for (QLabel* value : {status.LabelSsid, status.LabelChannel, status.LabelWep,
                          status.LabelMacAdd, status.LabelIpAdd})
      value->setText(QStringLiteral("old"));
    QVERIFY(!ReplyThreadStop.load());
    // Showing the window through Fill leaves CloseMainOnClose set, and the OK must clear it.
    Fill(fixedIp ? Fixed("192.168.1.2", "255.255.255.0") : Fields{});
    QVERIFY(form->CloseMainOnClose);
    PressOk();

    QVERIFY(!form->isVisible());
    QCOMPARE(form->CloseMainOnClose, false);
    // The program goes on: the main window was not closed.
    QVERIFY(!ReplyThreadStop.load());
    QVERIFY(Fakes().exitCodes.empty());
    QVERIFY(status.isVisible());
    QVERIFY(status.GradProgress1->isVisible());
    QCOMPARE(status.GradProgress1->MaxValue(), seconds);
    QCOMPARE(status.GradProgress1->Position(), 0);
    QVERIFY(status.TimerWaitReboot->isActive());
    QVERIFY(!status.ButtonSearch->isEnabled());
    QVERIFY(!status.ButtonConfig->isEnabled());
    QVERIFY(status.ButtonFinish->isEnabled());
    for (QLabel* value : {status.LabelSsid, status.LabelChannel, status.LabelWep,
                          status.LabelMacAdd, status.LabelIpAdd})
      QCOMPARE(value->text(), QString());
    // Nothing more goes out until the wait's first tick.
    QCOMPARE(Fakes().socket.Sent().size(), std::size_t{5});
    QCOMPARE(main->ExpectedReply, erApSettingsSet);
    // A fixed address is where the access point answers from after its restart.
    QCOMPARE(main->DeviceNewAddress, fixedIp ? 0xC0A80102u : 0u);
  }

  void apRecordNotRead_data() {
    QTest::addColumn<bool>("askAgain");
    QTest::newRow("not asked again") << false;
    QTest::newRow("asked again") << true;
  }
  // The access point's settings reply was lost: the record would go out blank but for the
  // window's fields, taking the device's WDS partners, key area and address with it.
  void apRecordNotRead() {
    QFETCH(bool, askAgain);
    // A zeroed record with the received flag off, as if the reply never arrived.
    main->ApSettings = TApSettings{};
    main->ApSettingsReceived = false;
    Fill(Fields{});
    Boxes().clear();
    // The fake returns this answer to the question the OK asks.
    Fakes().boxes.Answer(askAgain ? platform::MsgResult::Yes : platform::MsgResult::No);
    PressOk();

    QCOMPARE(Boxes().size(), std::size_t{1});
    QCOMPARE(Boxes()[0].text,
             QStringLiteral("The settings of the access point have not been read yet. It takes "
                            "all of its settings at once, so they cannot be changed without "
                            "them.\n\nDo you want to ask the access point for them again?"));
    QCOMPARE(Boxes()[0].caption, kApCaption);
    QCOMPARE(Boxes()[0].buttons, platform::MsgButtons::YesNo);
    QCOMPARE(Boxes()[0].owner, form);
    QVERIFY(form->isVisible());
    QVERIFY(!apStatus->TimerWaitReboot->isActive());
    // The record stays all zero whichever answer is given.
    QCOMPARE(Image(main->ApSettings), Image(TApSettings{}));
    const auto sent = Fakes().socket.Sent();
    if (!askAgain) {
      QVERIFY(sent.empty());
      return;
    }
    QCOMPARE(sent.size(), std::size_t{5});
    // Yes sends five copies of the get-settings command, with the command at byte 2 and the kind
    // at byte 47, and the main window then waits for the settings reply.
    QCOMPARE(sent[0].bytes[2], std::uint8_t{cmdGetSettings});
    QCOMPARE(sent[0].bytes[47], std::uint8_t{skAccessPoint});
    QCOMPARE(main->ExpectedReply, erApSettings);
  }

  // --- the adapter profile ---------------------------------------------------------------------

  void profile_data() {
    QTest::addColumn<std::vector<TStationSettings>>("stored");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("imageIndex");
    // The security bytes of the row's choices, applied to the stored profile of that row (or an
    // all-zero one for a new row) after what every OK writes.
    QTest::addColumn<ProfileEdit>("edit");
    // Clears both security bytes for rows without WEP or a passphrase.
    const auto none = [](TStationSettings& p) {
      p.WepEnabled = 0;
      p.KeyKind = 0;
    };

    // home uses seed 3; sharedKey has the same SSID and type with WEP bytes set, so a matching OK
    // updates it.
    const TStationSettings home = StoredProfile("Home", ntInfrastructure, 3);
    TStationSettings sharedKey = home;
    sharedKey.WepEnabled = 1;
    sharedKey.KeyKind = 1;
    sharedKey.AuthMode = 1;

    Fields f = Adapter(Fields{});
    f.adHoc = true;
    f.channel = 3;
    // The same SSID "Home" but ad hoc against infrastructure gives a new row 1, a count of 2 and
    // icon 5. The expected record then starts all zero.
    QTest::newRow("same ssid, other type: a new row")
        << std::vector{home} << f << 1 << 2 << 5 << ProfileEdit(none);

    f = Adapter(Fields{});
    // The channel list is read even while "Auto" stands in its place.
    f.channel = 9;
    f.macCloning = false;
    // The table holds Work (ad hoc) and then Home (infrastructure). A match on both name and type
    // updates row 1 in place, the count stays 2, and the authentication byte goes to 0.
    QTest::newRow("same ssid and type: updated in place")
        << std::vector{StoredProfile("Work", ntAdHoc, 1), sharedKey} << f << 1 << 2 << 1
        << ProfileEdit([none](TStationSettings& p) {
             none(p);
             p.AuthMode = 0;
           });

    // Matching is case-sensitive here, so "Home" adds a second row beside the stored "home".
    QTest::newRow("Home and home are two profiles")
        << std::vector{StoredProfile("home", ntInfrastructure, 5)} << Adapter(Fields{}) << 1 << 2
        << 1 << ProfileEdit(none);

    f = Adapter(Fields{});
    f.authen = 2;
    f.wpaKey = QStringLiteral("passphrase1");
    // AuthMode stays at the stored 1. The passphrase and its NUL take the first 12 key bytes, and
    // the rest keep their stored values.
    QTest::newRow("wpa-psk over shared key keeps the authentication byte")
        << std::vector{sharedKey} << f << 0 << 1 << 3 << ProfileEdit([](TStationSettings& p) {
             p.WepEnabled = 0;
             p.KeyKind = 1;
             SetKeyArea(p.KeyArea, 0, QByteArray("passphrase1", 12));
           });

    // 26 hex digits for a 128-bit key become the 13 bytes 00 to 0C.
    f = Adapter(Wep(0, 1, {"000102030405060708090A0B0C"}));
    f.ssid = QStringLiteral("Lab");
    f.adHoc = true;
    f.channel = 11;
    f.macCloning = false;
    f.authen = 0;  // "Open System", then "WEP"
    f.encryption = 1;
    // An empty table puts the new profile in row 0. Only the row's own bytes, the common fields
    // and the two reserved markers differ from zero.
    QTest::newRow("new ad hoc wep profile: only its own bytes and 34, 104")
        << std::vector<TStationSettings>{} << f << 0 << 1 << 7
        << ProfileEdit([](TStationSettings& p) {
             p.WepEnabled = 1;
             p.KeyKind = 1;
             SetKeyArea(p.KeyArea, 0, QByteArray("\0\1\2\3\4\5\6\7\x08\x09\x0A\x0B\x0C", 13));
             p.DefaultKey = 0;
             p.AuthMode = 0;
           });

    // Key 3 goes to offset 32 after the area is cleared, so the stored profile's old key bytes do
    // not survive.
    QTest::newRow("wep 64 over a stored profile: key area cleared first")
        << std::vector{home} << Adapter(Wep(0, 0, {"", "", "A1B2C3D4E5"}, 2)) << 0 << 1 << 3
        << ProfileEdit([](TStationSettings& p) {
             p.WepEnabled = 1;
             p.KeyKind = 0;
             p.KeyArea = {};
             SetKeyArea(p.KeyArea, 32, QByteArray("\xA1\xB2\xC3\xD4\xE5", 5));
             p.DefaultKey = 2;
             p.AuthMode = 1;
           });
  }
  void profile() {
    QFETCH(std::vector<TStationSettings>, stored);
    QFETCH(Fields, fields);
    QFETCH(int, row);
    QFETCH(int, count);
    QFETCH(int, imageIndex);
    QFETCH(ProfileEdit, edit);
    for (const TStationSettings& p : stored) Store(p);
    SelectAvailableNetwork();
    // A row past the stored profiles is a new profile, built from an all-zero record.
    TStationSettings expected =
        row < int(stored.size()) ? stored[static_cast<std::size_t>(row)] : TStationSettings{};
    expected.NetworkType = fields.adHoc ? ntAdHoc : ntInfrastructure;
    expected.Channel = static_cast<std::uint8_t>(fields.channel);
    expected.Ssid = SsidField(fields.ssid);
    // Taken from the adapter's current settings.
    expected.Reserved34 = 0x5A;
    expected.Reserved104 = 0xA5;
    expected.MacCloning = fields.macCloning ? 1 : 0;
    edit(expected);
    Fill(fields);
    PressOk();

    QVERIFY(Boxes().empty());
    QCOMPARE(main->ProfileCount, std::uint32_t(count));
    QCOMPARE(Image(main->StationProfiles[static_cast<std::size_t>(row)]).toHex(' '),
             Image(expected).toHex(' '));
    // The other profiles are untouched, the slots behind the table still zero.
    for (std::size_t i = 0; i < stored.size(); ++i)
      if (int(i) != row) QCOMPARE(Image(main->StationProfiles[i]), Image(stored[i]));
    // The slot after the last profile stays all zero, so the OK writes nothing past the table's
    // count.
    QCOMPARE(Image(main->StationProfiles[static_cast<std::size_t>(count)]),
             Image(TStationSettings{}));
    CheckProfileRow(row, imageIndex);
    QCOMPARE(staConfig->ListViewPreferNet->currentItem()->text(0), fields.ssid);
  }

  void fullTable_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<bool>("stored");
    QTest::newRow("new ssid: nothing added") << "Another" << false;
    QTest::newRow("stored ssid: still updated") << "net159" << true;
  }
  void fullTable() {
    QFETCH(QString, ssid);
    QFETCH(bool, stored);
    // 160 stored profiles, each named net<i>, fill the table; kListFull then refuses a new SSID.
    for (int i = 0; i < 160; ++i)
      Store(StoredProfile(QStringLiteral("net%1").arg(i).toLatin1().constData(), ntInfrastructure,
                          static_cast<std::uint8_t>(i)));
    QTreeWidget* list = staConfig->ListViewPreferNet;
    // This selection must survive a refused OK.
    list->setCurrentItem(list->topLevelItem(5));
    const auto before = main->StationProfiles;
    SelectAvailableNetwork();
    Fields f = Adapter(Fields{});
    f.ssid = ssid;
    Fill(f);
    PressOk();

    QVERIFY(!form->isVisible());
    QCOMPARE(main->ProfileCount, 160u);
    QCOMPARE(list->topLevelItemCount(), 160);
    QVERIFY(staConfig->ListViewAvailNet->selectedItems().isEmpty());
    // net159 is the last row. It is updated in place with MacCloning from the default fields, and
    // it shows icon 1.
    if (stored) {
      QVERIFY(Boxes().empty());
      QCOMPARE(main->StationProfiles[159].MacCloning, std::uint8_t{1});
      CheckProfileRow(159, 1);
      return;
    }
    // A refusal raises one plain box, changes no profile and leaves the selection on row 5, though
    // the available network's selection is still cleared.
    QCOMPARE(Boxes().size(), std::size_t{1});
    QVERIFY(Boxes()[0].plain);
    QCOMPARE(Boxes()[0].text, kListFull);
    for (std::size_t i = 0; i < 160; ++i)
      QCOMPARE(Image(main->StationProfiles[i]), Image(before[i]));
    QCOMPARE(list->indexOfTopLevelItem(list->currentItem()), 5);
  }

  void adapterOkEndsTheModalShowing() {
    main->ApConfigMode = false;
    form->setWindowTitle(kAdapterCaption);
    form->ResetToDefaults();
    // The zero-delay shot runs inside exec's own event loop, so the OK is pressed while the dialog
    // is shown modally.
    QTimer::singleShot(0, this, [this] {
      form->EditSsid->setText(QStringLiteral("Modal"));
      PressOk();
    });
    // exec returns only because an adapter OK accepts the dialog; without that it would keep
    // waiting.
    QCOMPARE(form->exec(), int(QDialog::Accepted));
    QCOMPARE(main->ProfileCount, 1u);
    QCOMPARE(FieldText(main->StationProfiles[0].Ssid), std::string("Modal"));
  }

  // --- what the other windows offer the OK -----------------------------------------------------

  void profileListClickFollowsTheSelection() {
    Store(StoredProfile("Home", ntInfrastructure, 1));
    QTreeWidget* list = staConfig->ListViewPreferNet;
    list->setCurrentItem(list->topLevelItem(0));
    // The click handler enables Remove and Properties only while a preferred network is selected.
    staConfig->ListViewPreferNetClick();
    QVERIFY(staConfig->ButtonRemove->isEnabled() && staConfig->ButtonProperties->isEnabled());
    list->clearSelection();
    staConfig->ListViewPreferNetClick();
    QVERIFY(!staConfig->ButtonRemove->isEnabled() && !staConfig->ButtonProperties->isEnabled());
  }

  void adapterStatusLabelsCleared() {
    TFormStaStatus status;
    const std::initializer_list<QLabel*> values{status.LabelAssocState, status.LabelOperMode,
                                                status.LabelSsid,       status.LabelWep,
                                                status.LabelMacAdd,     status.LabelIpAdd};
    for (QLabel* value : values) value->setText(QStringLiteral("old"));
    // A standalone status window: ClearStatusLabels empties all six value labels.
    status.ClearStatusLabels();
    for (QLabel* value : values) QCOMPARE(value->text(), QString());
  }
};

// The test class uses Q_OBJECT and is declared in this source file, so its meta-object code comes
// from the generated .moc included below.
WL_GUI_TEST_MAIN(WlanPropApplyTest)
#include "wlan_prop_apply_test.moc"
