// The password dialog and the password check: what the dialog offers from the user's registry
// when it shows, what its OK sends, and what the device's answer records and remembers, on fake
// platform services over a real registry store in a temporary folder.
//
// Password texts are compared with QVERIFY, never QCOMPARE, so that a failing test does not
// print one.

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "platform/AnsiCodePage.h"
#include "platform/RegFileRegistry.h"
#include "platform/RegistryKey.h"
#include "tests/support/FakeDataProtection.h"
#include "tests/support/ForwardingRegistry.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/MainWindowFakes.h"
#include "tests/support/WindowSet.h"
#include "wireless/main/Passwd.h"

namespace {

using platform::RegDataType;
using Protection = testsupport::FakeDataProtection;

constexpr auto HKCU = platform::RegistryRoot::HKEY_CURRENT_USER;
// kKey ends in the same six bytes as kMac, written with dashes, so every stored value checked here
// sits in the key for this one device.
const TMacAddress kMac{0x02, 0x77, 0x0A, 0xB4, 0x00, 0x3C};
const QString kKey =
    QStringLiteral("Software\\Zentrova\\Ethernet Adapter Wavelorn\\02-77-0A-B4-00-3C");
const QString kRemember = QStringLiteral("RememberPassword");
const QString kPassword = QStringLiteral("Password");
// Compared in full against the message box text in notRemembered, so any change in the wording
// breaks those rows.
const QString kNotRemembered =
    QStringLiteral("The password could not be remembered for this device.");
// Ten letters, a dash, ten letters, a dash and nine digits make 31 characters, the longest length
// that tooLongIsNotSent expects to go out; 32 is refused.
const QString k31 = QStringLiteral("abcdefghij-ABCDEFGHIJ-012345678");
const QString kTyped = QStringLiteral("Kestrel-9");

// Expected request bytes and protected values are built through the same code page conversion as
// the program's own, so a non-ASCII password such as "Grüß dich" is compared byte for byte.
QByteArray Ansi(const QString& text) { return platform::AnsiCodePage::FromUnicode(text); }

// The real store under the dialog, with writes refused where the test says so.
class RefusingRegistry final : public testsupport::ForwardingRegistry {
public:
  explicit RefusingRegistry(const QString& folder) : ForwardingRegistry(store), store(folder) {}

  platform::RegFileRegistry store;
  // Both flags start false, so Stored can plant earlier values before a test turns refusal on;
  // notRemembered depends on that order.
  bool refuseKeys = false;
  bool refuseValues = false;

  // The check comes before forwarding, so a refused key reaches nothing in the store and the
  // caller just sees false.
  bool CreateKey(platform::RegistryRoot root, const QString& path) override {
    return !refuseKeys && ForwardingRegistry::CreateKey(root, path);
  }
  // Same short circuit as CreateKey: a refused value leaves the store file as it was.
  bool SetValue(platform::RegistryRoot root, const QString& path, const QString& name,
                const platform::RegistryValue& value) override {
    return !refuseValues && ForwardingRegistry::SetValue(root, path, name, value);
  }
};

// The registry services come from WithRegistry, and the fake protection is added to them; the
// Bench's ScopedServices keeps both installed for as long as the Bench lives.
platform::Services WithStore(platform::Registry& registry, platform::DataProtection& protection) {
  platform::Services services = testsupport::WithRegistry(registry);
  services.dataProtection = &protection;
  return services;
}

// The program's windows with the chosen device, the dialog at hand.
struct Bench {
  // Members are built in the order written. folder comes before registry, which needs its path.
  // registry and protection come before installed, and installed comes before windows, so the
  // windows are made with the fakes already in place. Destruction runs in reverse order.
  MainWindowFakes fakes;
  QTemporaryDir folder;
  RefusingRegistry registry{folder.path()};
  Protection protection;
  const platform::ScopedServices installed{WithStore(registry, protection)};
  const testsupport::WindowSet<> windows;
  TFormMain& form = windows.Main();
  // The reference is taken from the global once, at construction; acceptedWithoutTheDialog clears
  // DlgPasswd later, and this reference still names the old dialog.
  TDlgPasswd& dialog = *DlgPasswd;

  // DeviceMac and DeviceAddress are the ones Reply uses as the MAC and as the sender address, so
  // Answer's replies come from the chosen device.
  Bench() {
    form.DeviceMac = kMac;
    form.DeviceAddress = 0x0A4D0002;
  }
  // Copying is refused because registry is built from folder's path, and form and dialog are
  // references into windows.
  Bench(const Bench&) = delete;
  Bench& operator=(const Bench&) = delete;

  QLineEdit& Field() { return *dialog.MaskEditPassword; }
  QCheckBox& Box() { return *dialog.CheckBoxRememberPassword; }

  // As the Configure button shows it, without waiting in its modal loop.
  void Show() {
    // show() instead of exec() keeps the test in control. A failing QVERIFY below returns only
    // from Show, and the calling test goes on.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, 60000));
  }
  void TypeAndOk(const QString& password) {
    // setText skips key events; enterActsAsOk and altPSelectsThePassword use real keys where those
    // matter.
    Field().setText(password);
    QTest::mouseClick(dialog.bbtnOk, Qt::LeftButton);
  }
  // The device's answer to the last request, through the dispatch.
  void Answer(std::uint8_t status) { form.DispatchReply(Reply(status, form.LastSequence, kMac)); }

  // Reply layout as built here: bytes 0 to 2 are the fixed head, with direction at byte 1 (the
  // request goes out with 0x15, replies use 0x16), byte 3 is the status, bytes 4 to 7 hold the
  // sequence and bytes 8 to 13 the MAC.
  static TReceivedDatagram Reply(std::uint8_t status, std::uint32_t sequence,
                                 const TMacAddress& mac, std::uint8_t direction = 0x16) {
    TReceivedDatagram datagram;
    std::uint8_t* const bytes = datagram.Packet.Bytes.data();
    bytes[0] = 0x0C;
    bytes[1] = direction;
    bytes[2] = 0x26;
    bytes[3] = status;
    // Least significant byte first: sequence 0x01020304 gives bytes 4 to 7 as 04 03 02 01.
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<std::uint8_t>(sequence >> (8 * i));
    std::memcpy(bytes + 8, mac.data(), mac.size());
    // The sender is DeviceAddress on port 9999, the port that requestOnTheWire sees the request
    // sent to.
    datagram.From = {0x0A4D0002, 9999};
    return datagram;
  }

  // What an earlier run left in the device's key; REG_NONE leaves a value out.
  void Stored(RegDataType rememberType, const QByteArray& remember, RegDataType passwordType,
              const QByteArray& password) {
    // Raw writes with an explicit type let a test plant values the program itself never writes,
    // such as a REG_DWORD choice or a REG_SZ password.
    platform::RegistryKey reg(registry, HKCU);
    QVERIFY(reg.OpenKey(kKey, true));
    if (rememberType != RegDataType::REG_NONE)
      QVERIFY(reg.SetRawData(kRemember, rememberType, remember));
    if (passwordType != RegDataType::REG_NONE)
      QVERIFY(reg.SetRawData(kPassword, passwordType, password));
  }

  // What the store holds on disk now: RememberPassword, and Password in the protected form of
  // the text, or as the empty text when nothing is remembered.
  void ExpectRemembered(const QString& remember, const std::optional<QString>& password) {
    // A second RegFileRegistry on the same folder reads what reached the files, not through the
    // store object the dialog used.
    platform::RegFileRegistry fresh(registry.store.Folder());
    platform::RegistryKey reg(fresh, HKCU);
    QVERIFY(reg.OpenKey(kKey, false));
    QCOMPARE(reg.GetDataType(kRemember), RegDataType::REG_SZ);
    QCOMPARE(reg.ReadString(kRemember), remember);
    if (password) {
      QCOMPARE(reg.GetDataType(kPassword), RegDataType::REG_BINARY);
      QVERIFY2(reg.ReadBinaryData(kPassword) == Protection::Protected(Ansi(*password)),
               "Password is not the protected form of the accepted password");
    } else {
      // Without remembering, Password is still written, as an empty REG_SZ, so an older protected
      // password does not survive; notRemembered and scrambledIsRewritten depend on this.
      QCOMPARE(reg.GetDataType(kPassword), RegDataType::REG_SZ);
      QCOMPARE(reg.ReadString(kPassword), QString());
    }
  }

  // The raw HKCU file, or empty if it cannot be opened. Comparing it before and after shows that
  // nothing was written at all.
  QByteArray HiveFile() const {
    QFile file(registry.store.FilePath(HKCU));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

// A value as earlier installations wrote it: the text, a NUL and filler in a 32-byte block,
// stored byte j being block byte (j + 13) mod 32 plus 0x8D.
QByteArray Scrambled(const QByteArray& text) {
  std::array<std::uint8_t, 32> block{};
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(0x3B + 7 * i);
  // Callers pass at most 31 bytes so the terminating NUL still falls inside the block. For "Heron
  // 42" the NUL is block byte 8, which lands at stored byte 27, since (27 + 13) mod 32 is 8.
  std::memcpy(block.data(), text.constData(), static_cast<std::size_t>(text.size()));
  block[static_cast<std::size_t>(text.size())] = 0;
  QByteArray stored(32, '\0');
  for (std::size_t j = 0; j < block.size(); ++j)
    stored[static_cast<qsizetype>(j)] = static_cast<char>(block[(j + 13) % 32] + 0x8D);
  return stored;
}

// The request field as it must go out: the bytes, then zeros.
TDevicePassword Field(const QByteArray& ansi) {
  // Zero filled first, so the result equals the program's DevicePassword only if the program also
  // leaves zeros after the text; an empty password gives a field of all zeros.
  TDevicePassword field{};
  std::copy(ansi.begin(), ansi.end(), field.begin());
  return field;
}

}  // namespace

// Each slot builds its own Bench. SequenceCounter is global and carries across slots, so tests
// read it relative to its current value.
class PasswordDialogTest : public QObject {
  Q_OBJECT

private slots:
  void firstUse_data();
  void firstUse();
  void offeredWhenShown_data();
  void offeredWhenShown();
  void rememberedAndOfferedAgain_data();
  void rememberedAndOfferedAgain();
  void requestOnTheWire();
  void enterActsAsOk_data();
  void enterActsAsOk();
  void altPSelectsThePassword_data();
  void altPSelectsThePassword();
  void tooLongIsNotSent_data();
  void tooLongIsNotSent();
  void cancelSendsNothing();
  void scrambledIsRewritten_data();
  void scrambledIsRewritten();
  void wrongPassword();
  void foreignReplies_data();
  void foreignReplies();
  void notRemembered_data();
  void notRemembered();
  void remembersThePasswordTheDeviceAccepted();
  void acceptedWithoutTheDialog();
  void centredOnScreen();
};

// --- showing -----------------------------------------------------------------------------------

void PasswordDialogTest::firstUse_data() {
  QTest::addColumn<bool>("ticked");
  QTest::newRow("box ticked") << true;
  QTest::newRow("box unticked") << false;
}

// No key exists for the device. Showing keeps the box and field as they were and decodes nothing.
// After an accepted answer the choice and the password are stored according to the box alone.
void PasswordDialogTest::firstUse() {
  QFETCH(bool, ticked);
  Bench b;
  b.Box().setChecked(ticked);
  b.Field().setText(QStringLiteral("from last time"));
  b.Show();
  QCOMPARE(b.Box().isChecked(), ticked);
  QVERIFY(b.Field().text() == QStringLiteral("from last time"));
  QVERIFY(b.protection.unprotectCalls.isEmpty());
  // Showing only looks: no key is made for a device that has none.
  QVERIFY(!b.registry.KeyExists(HKCU, kKey));

  b.TypeAndOk(kTyped);
  b.Answer(0x00);
  QVERIFY(b.form.PasswordAccepted);
  // An accepted answer ends the wait, so ExpectedReply falls back to erNone.
  QCOMPARE(int(b.form.ExpectedReply), int(erNone));
  b.ExpectRemembered(ticked ? QStringLiteral("1") : QStringLiteral("0"),
                     ticked ? std::optional(kTyped) : std::nullopt);
  // No message box, because saving worked.
  QVERIFY(b.fakes.boxes.boxes.empty());
}

void PasswordDialogTest::offeredWhenShown_data() {
  QTest::addColumn<bool>("ticked");
  QTest::addColumn<int>("rememberType");
  QTest::addColumn<QByteArray>("remember");
  QTest::addColumn<int>("passwordType");
  QTest::addColumn<QByteArray>("password");
  QTest::addColumn<bool>("nowTicked");
  QTest::addColumn<bool>("keepsField");
  QTest::addColumn<QString>("offered");
  QTest::addColumn<int>("unprotects");

  // Types travel as int, the type of the QTest columns. unprotects counts calls to the fake's
  // unprotect and shows whether the stored password was decoded at all.
  const int none = int(RegDataType::REG_NONE);
  const int sz = int(RegDataType::REG_SZ);
  const int bin = int(RegDataType::REG_BINARY);
  const QByteArray sealed = Protection::Protected(Ansi(kTyped));
  const QByteArray longText(40, 'q');

  QTest::newRow("remembered") << true << sz << QByteArray("1") << bin << sealed << true << false
                              << kTyped << 1;
  // "0" unticks the box and the password is not read, so the field keeps its old text.
  QTest::newRow("RememberPassword 0: not read")
      << true << sz << QByteArray("0") << bin << sealed << false << true << QString() << 0;
  // Any text other than "0" counts as remembering and ticks the box, even though it started
  // unticked.
  QTest::newRow("any other text ticks")
      << false << sz << QByteArray("yes") << bin << sealed << true << false << kTyped << 1;
  // With no stored choice the box keeps its state, and that state decides whether the password is
  // read.
  QTest::newRow("no choice stored, box ticked")
      << true << none << QByteArray() << bin << sealed << true << false << kTyped << 1;
  QTest::newRow("no choice stored, box unticked")
      << false << none << QByteArray() << bin << sealed << false << true << QString() << 0;
  // A choice stored as a REG_DWORD does not tick the unticked box, and nothing is read.
  QTest::newRow("choice not a text")
      << false << int(RegDataType::REG_DWORD) << QByteArray("\x01\x00\x00\x00", 4) << bin << sealed
      << false << true << QString() << 0;
  QTest::newRow("31 characters") << true << sz << QByteArray("1") << bin
                                 << Protection::Protected(Ansi(k31)) << true << false << k31 << 1;
  // An empty stored password still replaces the field, so the old text is cleared.
  QTest::newRow("empty") << true << sz << QByteArray("1") << bin
                         << Protection::Protected(QByteArray()) << true << false << QString() << 1;
  QTest::newRow("code page") << true << sz << QByteArray("1") << bin
                             << Protection::Protected(QByteArray("Gr\xFC\xDF-7")) << true << false
                             << QStringLiteral("Grüß-7") << 1;
  // The offered text stops at the first zero byte: "abc\0def" offers "abc".
  QTest::newRow("ends at the first NUL")
      << true << sz << QByteArray("1") << bin << Protection::Protected(QByteArray("abc\0def", 7))
      << true << false << QStringLiteral("abc") << 1;
  // 40 stored bytes give only the first 32 as text.
  QTest::newRow("at most 32 bytes")
      << true << sz << QByteArray("1") << bin << Protection::Protected(longText) << true << false
      << QString(32, QLatin1Char('q')) << 1;
  // The scrambled form is decoded without calling unprotect, so unprotects is 0.
  QTest::newRow("scrambled") << true << sz << QByteArray("1") << bin
                             << Scrambled(QByteArray("Heron 42")) << true << false
                             << QStringLiteral("Heron 42") << 0;
  QTest::newRow("scrambled, 31 characters")
      << true << sz << QByteArray("1") << bin << Scrambled(Ansi(k31)) << true << false << k31 << 0;
  // Cutting one byte off the 32-byte scrambled block sends it to unprotect instead. That fails,
  // and the field is kept.
  QTest::newRow("31 bytes are not the scrambled form")
      << true << sz << QByteArray("1") << bin << Scrambled(QByteArray("Heron 42")).left(31) << true
      << true << QString() << 1;
  // The marker is there but the rest cannot be unprotected; the one call fails and the field is
  // kept.
  QTest::newRow("protected for someone else")
      << true << sz << QByteArray("1") << bin
      << QByteArray(Protection::kMarker) + QByteArray("not hex at all") << true << true << QString()
      << 1;
  // A password stored as text instead of bytes is ignored without an unprotect call.
  QTest::newRow("text instead of bytes")
      << true << sz << QByteArray("1") << sz << Ansi(kTyped) << true << true << QString() << 0;
  QTest::newRow("no password stored")
      << true << sz << QByteArray("1") << none << QByteArray() << true << true << QString() << 0;
}

void PasswordDialogTest::offeredWhenShown() {
  QFETCH(bool, ticked);
  QFETCH(int, rememberType);
  QFETCH(QByteArray, remember);
  QFETCH(int, passwordType);
  QFETCH(QByteArray, password);
  QFETCH(bool, nowTicked);
  QFETCH(bool, keepsField);
  QFETCH(QString, offered);
  QFETCH(int, unprotects);
  Bench b;
  b.Stored(RegDataType(rememberType), remember, RegDataType(passwordType), password);
  const QByteArray before = b.HiveFile();
  b.Box().setChecked(ticked);
  b.Field().setText(QStringLiteral("from last time"));
  // A partial selection is set beforehand, so the check below shows that Show selects the whole
  // text again.
  b.Field().setSelection(1, 4);
  b.Show();
  QCOMPARE(b.Box().isChecked(), nowTicked);
  QVERIFY2(b.Field().text() == (keepsField ? QStringLiteral("from last time") : offered),
           "the field does not hold what was expected");
  QCOMPARE(int(b.protection.unprotectCalls.size()), unprotects);
  // Whatever is offered is selected and has the focus, ready to be typed over.
  QCOMPARE(b.dialog.focusWidget(), &b.Field());
  QVERIFY(b.Field().selectedText() == b.Field().text());
  // Showing only reads: the hive file is byte for byte the same as before.
  QCOMPARE(b.HiveFile(), before);
  WL_VERIFY_LAYOUT(b.dialog);
}

void PasswordDialogTest::rememberedAndOfferedAgain_data() {
  QTest::addColumn<QString>("password");
  QTest::newRow("31 characters") << k31;
  QTest::newRow("empty: 32 zero bytes") << QString();
  QTest::newRow("beyond ASCII") << QStringLiteral("Grüß dich");
}

void PasswordDialogTest::rememberedAndOfferedAgain() {
  QFETCH(QString, password);
  Bench b;
  b.Show();
  b.TypeAndOk(password);
  // DevicePassword is the ANSI text padded with zeros; for the empty row that is all zeros.
  QVERIFY(b.form.DevicePassword == Field(Ansi(password)));
  const std::vector<testsupport::FakeUdpSocket::Datagram> sent = b.fakes.socket.Sent();
  QVERIFY(!sent.empty());
  // Offset 14 follows the 8-byte head and the 6-byte MAC, where requestOnTheWire also expects the
  // password.
  QVERIFY(std::equal(b.form.DevicePassword.begin(), b.form.DevicePassword.end(),
                     sent.back().bytes.begin() + 14));
  b.Answer(0x00);
  QVERIFY(b.form.PasswordAccepted);
  b.ExpectRemembered(QStringLiteral("1"), password);

  b.Field().setText(QStringLiteral("typed over"));
  // Showing a second time offers the remembered password in full, replacing what was typed since.
  b.Show();
  QVERIFY2(b.Field().text() == password, "the remembered password is not offered in full");
}

// --- OK and the request ------------------------------------------------------------------------

void PasswordDialogTest::requestOnTheWire() {
  Bench b;
  b.Show();
  // SequenceCounter is global and goes up once for each check sent, so the expected sequence is
  // one past its current value.
  const std::uint32_t sequence = SequenceCounter + 1;
  b.TypeAndOk(QStringLiteral("Pass-w0rd"));
  QCOMPARE(b.dialog.result(), int(QDialog::Accepted));
  QVERIFY(!b.dialog.isVisible());
  QCOMPARE(b.form.LastSequence, sequence);
  QCOMPARE(int(b.form.ExpectedReply), int(erPasswordCheck));

  // The request is 512 bytes. Byte 1 is 0x15 and byte 3 is 0, the password starts at byte 14, and
  // every other byte is zero.
  std::vector<std::uint8_t> expected(512, 0);
  const std::uint8_t head[] = {0x0C,
                               0x15,
                               0x26,
                               0x00,
                               static_cast<std::uint8_t>(sequence),
                               static_cast<std::uint8_t>(sequence >> 8),
                               static_cast<std::uint8_t>(sequence >> 16),
                               static_cast<std::uint8_t>(sequence >> 24)};
  std::copy(std::begin(head), std::end(head), expected.begin());
  std::copy(kMac.begin(), kMac.end(), expected.begin() + 8);
  const QByteArray password("Pass-w0rd");
  std::copy(password.begin(), password.end(), expected.begin() + 14);

  const std::vector<testsupport::FakeUdpSocket::Datagram> sent = b.fakes.socket.Sent();
  // Five datagrams are sent for one OK, all identical, including the sequence, and all go to the
  // broadcast address on port 9999.
  QCOMPARE(sent.size(), std::size_t{5});
  for (const auto& datagram : sent) {
    QVERIFY2(datagram.bytes == expected, "the request's bytes differ");
    QCOMPARE(datagram.endpoint.address, 0xFFFFFFFFu);
    QCOMPARE(datagram.endpoint.port, std::uint16_t{9999});
  }
}

void PasswordDialogTest::enterActsAsOk_data() {
  QTest::addColumn<bool>("inField");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Return in the field") << true << int(Qt::Key_Return) << int(Qt::NoModifier);
  QTest::newRow("keypad Enter in the field")
      << true << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
  // The dialog has no default button.
  QTest::newRow("Return in the check box") << false << int(Qt::Key_Return) << int(Qt::NoModifier);
}

void PasswordDialogTest::enterActsAsOk() {
  QFETCH(bool, inField);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  Bench b;
  b.Show();
  // Real key clicks, so the field holds typed text the way a user leaves it.
  QTest::keyClicks(&b.Field(), kTyped);
  QWidget* const target = inField ? static_cast<QWidget*>(&b.Field()) : &b.Box();
  target->setFocus();
  QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  // Only Enter or Return in the field closes the dialog.
  QCOMPARE(b.dialog.isVisible(), !inField);
  if (!inField) {
    QVERIFY(b.fakes.socket.Sent().empty());
    return;
  }
  QCOMPARE(b.dialog.result(), int(QDialog::Accepted));
  QVERIFY(b.form.DevicePassword == Field(Ansi(kTyped)));
  QCOMPARE(b.fakes.socket.Sent().size(), std::size_t{5});
}

void PasswordDialogTest::altPSelectsThePassword_data() {
  QTest::addColumn<bool>("fromBox");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("from the check box") << true << int(Qt::AltModifier);
  QTest::newRow("in the field, part selected") << false << int(Qt::AltModifier);
  QTest::newRow("with Shift held too") << false << int(Qt::AltModifier | Qt::ShiftModifier);
}

void PasswordDialogTest::altPSelectsThePassword() {
  QFETCH(bool, fromBox);
  QFETCH(int, modifiers);
  Bench b;
  b.Show();
  b.Field().setText(kTyped);
  if (fromBox) {
    b.Box().setFocus();
  } else {
    b.Field().setFocus();
    // A partial selection, so the test shows that Alt+P widens it to the whole password.
    b.Field().setSelection(2, 3);
  }
  QWidget* const focused = b.dialog.focusWidget();
  QCOMPARE(focused, fromBox ? static_cast<QWidget*>(&b.Box()) : &b.Field());
  QTest::keyClick(focused, Qt::Key_P, Qt::KeyboardModifiers(modifiers));
  QCOMPARE(b.dialog.focusWidget(), &b.Field());
  // Alt+P moves the focus and selects the whole text. It does not type a 'p', untick the box or
  // close the dialog.
  QVERIFY2(b.Field().text() == kTyped, "the key was typed into the password");
  QCOMPARE(b.Field().selectionStart(), 0);
  QCOMPARE(b.Field().selectionLength(), int(kTyped.size()));
  QVERIFY(b.Box().isChecked());
  QVERIFY(b.dialog.isVisible());
}

void PasswordDialogTest::tooLongIsNotSent_data() {
  QTest::addColumn<int>("length");
  QTest::addColumn<bool>("sent");
  QTest::newRow("31: sent") << 31 << true;
  QTest::newRow("32: not sent") << 32 << false;
  QTest::newRow("40: not sent") << 40 << false;
}

void PasswordDialogTest::tooLongIsNotSent() {
  QFETCH(int, length);
  QFETCH(bool, sent);
  Bench b;
  b.form.DevicePassword = Field(QByteArray("Old-5"));
  const std::uint32_t counter = SequenceCounter;
  b.Show();
  // 31 passes and 32 or more is refused. The dialog still closes as Accepted, but nothing is sent.
  const QString password = QString(length, QLatin1Char('z'));
  b.TypeAndOk(password);
  QCOMPARE(b.dialog.result(), int(QDialog::Accepted));
  QVERIFY(!b.dialog.isVisible());
  QCOMPARE(b.fakes.socket.Sent().size(), sent ? std::size_t{5} : std::size_t{0});
  // A refused password uses no sequence number and leaves ExpectedReply at erDiscovery, as the
  // window had it, and DevicePassword at "Old-5".
  QCOMPARE(SequenceCounter, sent ? counter + 1 : counter);
  QCOMPARE(int(b.form.ExpectedReply), int(sent ? erPasswordCheck : erDiscovery));
  QVERIFY(b.form.DevicePassword == Field(sent ? Ansi(password) : QByteArray("Old-5")));
}

void PasswordDialogTest::cancelSendsNothing() {
  Bench b;
  b.Show();
  b.Field().setText(kTyped);
  QTest::mouseClick(b.dialog.bbtnCancel, Qt::LeftButton);
  QCOMPARE(b.dialog.result(), int(QDialog::Rejected));
  QVERIFY(b.fakes.socket.Sent().empty());
  // Cancel leaves DevicePassword all zeros, as the fresh window has it.
  QVERIFY(b.form.DevicePassword == TDevicePassword{});
}

// --- the answer --------------------------------------------------------------------------------

void PasswordDialogTest::scrambledIsRewritten_data() {
  QTest::addColumn<bool>("ticked");
  QTest::newRow("box ticked: protected form") << true;
  QTest::newRow("box unticked: empty text") << false;
}

void PasswordDialogTest::scrambledIsRewritten() {
  QFETCH(bool, ticked);
  Bench b;
  b.Stored(RegDataType::REG_SZ, "1", RegDataType::REG_BINARY, Scrambled(QByteArray("Heron 42")));
  b.Show();
  QVERIFY(b.Field().text() == QStringLiteral("Heron 42"));
  b.Box().setChecked(ticked);
  // OK without typing sends the offered text, decoded from the scrambled value.
  QTest::mouseClick(b.dialog.bbtnOk, Qt::LeftButton);
  b.Answer(0x00);
  // After the accepted answer the scrambled value is gone. It is replaced by the protected form or
  // by the empty text, depending on the box.
  b.ExpectRemembered(ticked ? QStringLiteral("1") : QStringLiteral("0"),
                     ticked ? std::optional(QStringLiteral("Heron 42")) : std::nullopt);
}

void PasswordDialogTest::wrongPassword() {
  Bench b;
  b.Stored(RegDataType::REG_SZ, "1", RegDataType::REG_BINARY, Protection::Protected(Ansi(kTyped)));
  const QByteArray before = b.HiveFile();
  b.Show();
  b.TypeAndOk(QStringLiteral("Wrong-1"));
  // As an earlier check of this run left it.
  b.form.PasswordAccepted = true;
  b.Answer(0x01);
  QVERIFY(!b.form.PasswordAccepted);
  // After a refusal the form still waits for a password check, and the store, protection and
  // message boxes are all untouched.
  QCOMPARE(int(b.form.ExpectedReply), int(erPasswordCheck));
  QCOMPARE(b.HiveFile(), before);
  QVERIFY(b.protection.protectCalls.isEmpty());
  QVERIFY(b.fakes.boxes.boxes.empty());
}

void PasswordDialogTest::foreignReplies_data() {
  QTest::addColumn<std::uint8_t>("status");
  QTest::addColumn<bool>("earlierSequence");
  QTest::addColumn<bool>("otherDevice");
  QTest::addColumn<std::uint8_t>("direction");
  QTest::addColumn<bool>("accepted");
  // Replies with the wrong sequence, the wrong MAC or the request's own direction 0x15 are
  // ignored. The rows with accepted set true show that another device's refusal, or a status 2
  // from the right device, leaves an earlier acceptance in place.
  QTest::newRow("earlier check's answer")
      << std::uint8_t{0} << true << false << std::uint8_t{0x16} << false;
  QTest::newRow("another device's answer")
      << std::uint8_t{0} << false << true << std::uint8_t{0x16} << false;
  QTest::newRow("own request echoed")
      << std::uint8_t{0} << false << false << std::uint8_t{0x15} << false;
  QTest::newRow("another device refusing")
      << std::uint8_t{1} << false << true << std::uint8_t{0x16} << true;
  QTest::newRow("device failed") << std::uint8_t{2} << false << false << std::uint8_t{0x16} << true;
}

void PasswordDialogTest::foreignReplies() {
  QFETCH(std::uint8_t, status);
  QFETCH(bool, earlierSequence);
  QFETCH(bool, otherDevice);
  QFETCH(std::uint8_t, direction);
  QFETCH(bool, accepted);
  Bench b;
  b.Show();
  b.TypeAndOk(kTyped);
  b.form.PasswordAccepted = accepted;
  TMacAddress mac = kMac;
  // Flips the lowest bit of the last MAC byte: 0x3C becomes 0x3D.
  if (otherDevice) mac[5] ^= 0x01;
  const std::uint32_t sequence = b.form.LastSequence - (earlierSequence ? 1 : 0);
  b.form.DispatchReply(Bench::Reply(status, sequence, mac, direction));
  QCOMPARE(b.form.PasswordAccepted, accepted);
  QCOMPARE(int(b.form.ExpectedReply), int(erPasswordCheck));
  // Since no reply was taken, no key is made for the device.
  QVERIFY(!b.registry.KeyExists(HKCU, kKey));
  QVERIFY(b.fakes.boxes.boxes.empty());
}

void PasswordDialogTest::notRemembered_data() {
  QTest::addColumn<bool>("refuseKeys");
  QTest::addColumn<bool>("refuseValues");
  QTest::addColumn<bool>("protectFails");
  // The reason reaches the message only when protection fails. In the first two rows it is set and
  // still not shown.
  QTest::addColumn<QString>("reason");  // what the protection says of its failure
  QTest::addColumn<QString>("text");
  const QString refused =
      QStringLiteral("The key file \"/k/protection.key\" is not a regular file.");
  QTest::newRow("key cannot be made") << true << false << false << refused << kNotRemembered;
  QTest::newRow("values cannot be written") << false << true << false << refused << kNotRemembered;
  QTest::newRow("password cannot be protected")
      << false << false << true << QString() << kNotRemembered;
  QTest::newRow("key file refused, with the reason on a line of its own")
      << false << false << true << refused << kNotRemembered + QLatin1Char('\n') + refused;
}

void PasswordDialogTest::notRemembered() {
  QFETCH(bool, refuseKeys);
  QFETCH(bool, refuseValues);
  QFETCH(bool, protectFails);
  QFETCH(QString, reason);
  QFETCH(QString, text);
  Bench b;
  if (!refuseKeys) {
    // An older password for the device, which must not outlive this check.
    b.Stored(RegDataType::REG_SZ, "1", RegDataType::REG_BINARY,
             Protection::Protected(QByteArray("Old-5")));
  }
  b.registry.refuseKeys = refuseKeys;
  b.registry.refuseValues = refuseValues;
  b.protection.protectFails = protectFails;
  b.protection.failureReason = reason;
  b.Show();
  b.TypeAndOk(kTyped);
  b.Answer(0x00);
  QVERIFY(b.form.PasswordAccepted);
  QCOMPARE(int(b.form.ExpectedReply), int(erNone));
  QCOMPARE(b.fakes.boxes.boxes.size(), std::size_t{1});
  const testsupport::FakeMessageBoxes::Box& box = b.fakes.boxes.boxes.front();
  // The box is plain text, so the reason is shown exactly as the protection gave it.
  QVERIFY(box.plain);
  QCOMPARE(box.text, text);
  // When protection fails, the choice is still written, and Password becomes the empty text,
  // replacing "Old-5".
  if (protectFails) b.ExpectRemembered(QStringLiteral("1"), std::nullopt);
  if (refuseKeys) QVERIFY(!b.registry.KeyExists(HKCU, kKey));
}

void PasswordDialogTest::remembersThePasswordTheDeviceAccepted() {
  Bench b;
  b.Show();
  b.TypeAndOk(kTyped);
  // Typed into again before the answer came.
  b.Field().setText(QStringLiteral("Kes"));
  b.Answer(0x00);
  b.ExpectRemembered(QStringLiteral("1"), kTyped);
}

void PasswordDialogTest::acceptedWithoutTheDialog() {
  Bench b;
  // With no dialog, SendPasswordCheck sends what DevicePassword holds. The answer is accepted, but
  // no key is made, because the remember choice comes from the dialog.
  DlgPasswd = nullptr;
  b.form.DevicePassword = Field(Ansi(kTyped));
  b.form.SendPasswordCheck();
  b.Answer(0x00);
  QVERIFY(b.form.PasswordAccepted);
  QCOMPARE(int(b.form.ExpectedReply), int(erNone));
  QVERIFY(!b.registry.KeyExists(HKCU, kKey));
}

void PasswordDialogTest::centredOnScreen() {
  Bench b;
  for (int showing = 0; showing < 2; ++showing) {
    // Moved away before each of the two showings, so the second pass shows the dialog is centred
    // again every time it shows, not just the first time.
    b.dialog.move(3, 5);
    b.Show();
    const QPoint centre = b.dialog.screen()->availableGeometry().center();
    // The frame centre may differ from the available area's centre by one pixel, because of
    // integer halving.
    QVERIFY2((b.dialog.frameGeometry().center() - centre).manhattanLength() <= 1,
             qPrintable(QStringLiteral("showing %1").arg(showing)));
    b.dialog.hide();
  }
}

WL_GUI_TEST_MAIN(PasswordDialogTest)
#include "password_dialog_test.moc"
