// The wireless-properties window driven as a user drives it: typing, clicks and Alt shortcuts,
// with the message boxes read from the fake.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "formkit/OctetEdit.h"
#include "tests/gui/WindowLayouts.h"
#include "tests/support/FormDriver.h"
#include "tests/support/GuiTestMain.h"
#include "tests/support/PageKeys.h"
#include "tests/support/StartedWindows.h"
#include "wireless/config/StaConfig.h"
#include "wireless/config/WlanProp.h"
#include "wireless/main/MessageTable.h"

using platform::MsgIcon;
using testsupport::Choose;
using testsupport::CloseCounter;
using testsupport::Items;
using testsupport::TypeInto;

namespace {

// The window title set from these captions is what the message-box tests expect as each box's
// caption. ShowIn picks one by mode, and the domain tests set kApCaption directly.
const QString kApCaption = QStringLiteral("Wavelorn - Access Point Configuration");
const QString kAdapterCaption = QStringLiteral("Wavelorn - Ethernet Adapter Configuration");

// These are the reference colours for the palette checks. An enabled edit or list is expected to
// show the active Base colour, and a disabled one the active Window colour.
QColor WindowColor() { return QApplication::palette().color(QPalette::Active, QPalette::Base); }
QColor MenuColor() { return QApplication::palette().color(QPalette::Active, QPalette::Window); }

// Gives the four WEP key boxes in key order, so one comparison checks every generated key against
// a reference list.
QStringList KeyTexts(const TFormWlanProp& f) {
  return {f.Memo1->text(), f.Memo2->text(), f.Memo3->text(), f.Memo4->text()};
}

// The 64-bit generator as published: XOR fold, then bits 16..23 of x = 214013 x + 2531011.
QStringList Reference64(const QByteArray& passphrase) {
  // An empty passphrase becomes a single zero byte, so the loops below always have at least one
  // byte to work on.
  const QByteArray p = passphrase.isEmpty() ? QByteArray(1, '\0') : passphrase;
  quint8 s[4] = {0, 0, 0, 0};
  // Folds the passphrase four bytes wide: byte i is XORed into s[i % 4]. For "abcde", 'a' and 'e'
  // meet in s[0], and 'b', 'c', 'd' fill s[1..3].
  for (int i = 0; i < p.size(); ++i) s[i % 4] ^= static_cast<quint8>(p[i]);
  // Assembles the seed with s[0] as the lowest byte. For "ab" this gives x = 'a' | 'b' << 8, with
  // the top two bytes zero.
  quint64 x = s[0] | (quint64(s[1]) << 8) | (quint64(s[2]) << 16) | (quint64(s[3]) << 24);
  QByteArray bytes;
  // Twenty output bytes make the four keys of five bytes (40 bits) each.
  for (int i = 0; i < 20; ++i) {
    // The mask keeps x at 32 bits, because the 64-bit variable would otherwise carry the product
    // past 2^32. The byte taken is bits 16..23: for x = 0x12345678 it is 0x34.
    x = (x * 214013 + 2531011) & 0xFFFFFFFFu;
    bytes.append(static_cast<char>((x >> 16) & 0xFF));
  }
  QStringList keys;
  // Key k is bytes 5k..5k+4, written as ten upper-case hex digits. Bytes 0-4 make the first key
  // and bytes 15-19 the fourth.
  for (int k = 0; k < 4; ++k) keys << QString::fromLatin1(bytes.mid(5 * k, 5).toHex().toUpper());
  return keys;
}

// The 128-bit generator as published: MD5 of the passphrase repeated to 64 bytes, 13 bytes kept.
QString Reference128(const QByteArray& passphrase) {
  // Mapping empty to one zero byte keeps the modulo on the next line from dividing by zero.
  const QByteArray p = passphrase.isEmpty() ? QByteArray(1, '\0') : passphrase;
  QByteArray buffer;
  // Repeats the passphrase cyclically to exactly 64 bytes. "abc" gives 21 full copies plus a
  // closing 'a', because 64 = 21 × 3 + 1.
  for (int i = 0; i < 64; ++i) buffer.append(p[i % p.size()]);
  // MD5 yields 16 bytes. Keeping 13 bytes (104 bits) gives 26 hex digits, and generation128
  // expects this one key in all four boxes.
  return QString::fromLatin1(
      QCryptographicHash::hash(buffer, QCryptographicHash::Md5).left(13).toHex().toUpper());
}

// One control of a language's layout: moved by dLeft, widened by dWidth.
struct Shift {
  const char* name;
  int dLeft;
  int dWidth;
};

}  // namespace

// Registers the vector as a metatype, so QTest::addColumn<std::vector<Shift>> and QFETCH can carry
// it through the data table.
Q_DECLARE_METATYPE(std::vector<Shift>)

class WlanPropTest : public QObject {
  Q_OBJECT

  std::unique_ptr<StartedWindows> windows;
  // These pointers are into windows owned by `windows`. They are refreshed in init and must not be
  // used after cleanup has reset that owner.
  TFormMain* main = nullptr;
  TFormStaConfig* staConfig = nullptr;
  TFormWlanProp* form = nullptr;

  TFormWlanProp& Form() { return *form; }
  // Gives the message boxes recorded so far, in the order they were shown, each with text,
  // caption, icon and owner. Tests clear this list or compare its size to count the messages one
  // action raised.
  std::vector<testsupport::FakeMessageBoxes::Box>& Boxes() { return windows->fakes.boxes.boxes; }

  // Mode and domain go onto the main window before ResetToDefaults and show, so both read the new
  // values. The title set here becomes the caption expected on message boxes. Waiting for
  // activation makes key clicks reach the focused control. With the default domain 0xFF the
  // access-point channel list runs 1..14, per the channelListByDomain table.
  void ShowIn(bool apMode, std::uint8_t domain = 0xFF) {
    main->ApConfigMode = apMode;
    main->RegulatoryDomain = domain;
    form->setWindowTitle(apMode ? kApCaption : kAdapterCaption);
    form->ResetToDefaults();
    form->show();
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form, testsupport::kWaitMs));
  }

  void ChooseWep() {
    // Switches to the Encryption page first, so the authentication list can take the clicks that
    // Choose sends.
    Form().PageControl1->setCurrentWidget(Form().TabSheet2);
    Choose(Form().ComboBoxAuthen, 1);  // "Shared Key" offers WEP alone
    // Confirms that the hidden WEP check box follows the authentication choice, which the later
    // key tests rely on.
    QVERIFY(Form().CheckBoxWEP->isChecked());
  }

  // The access-point window with WEP chosen on its Encryption page, where the key tests start.
  TFormWlanProp& ShownWithWep() {
    ShowIn(true);
    ChooseWep();
    return Form();
  }

  // The access-point window with a fixed address chosen on its Advanced page, the octet boxes
  // open.
  TFormWlanProp& ShownWithFixedAddress() {
    ShowIn(true);
    Form().PageControl1->setCurrentWidget(Form().TabSheetAdvanced);
    // A real click on the fixed-address radio is what enables the octet boxes, as
    // radiosSwitchTheAddressGroup checks. Setting the check state directly would skip that.
    QTest::mouseClick(Form().RadioFixedIp, Qt::LeftButton);
    return Form();
  }

private slots:
  void init() {
    // QtTest runs init before every test function, so each test starts with newly started windows
    // and an empty message list.
    windows = std::make_unique<StartedWindows>();
    main = windows->main;
    staConfig = windows->staConfig;
    form = windows->wlanProp;
  }

  // Destroying the windows after each test means no focus, text or recorded box carries over. The
  // three raw pointers dangle until the next init.
  void cleanup() { windows.reset(); }

  // --- modes, showing and the ways out --------------------------------------------------------

  void layoutOfEachMode_data() {
    QTest::addColumn<bool>("apMode");
    QTest::newRow("access point") << true;
    QTest::newRow("adapter") << false;
  }
  void layoutOfEachMode() {
    QFETCH(bool, apMode);
    ShowIn(apMode);
    TFormWlanProp& f = Form();
    // The window size is the same in both modes, even though the adapter mode hides the Advanced
    // page.
    QCOMPARE(f.size(), QSize(432, 413));
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheet1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.EditSsid));
    // CloseMainOnClose follows the mode: only the access-point window closes the main window when
    // it goes away, as waysOut shows.
    QCOMPARE(f.CloseMainOnClose, apMode);
    QCOMPARE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheetAdvanced)), apMode);
    QCOMPARE(f.ButtonSearch->isVisible(), apMode);
    // These rows belong to the adapter alone, so each is visible exactly when apMode is false.
    for (QWidget* row : std::initializer_list<QWidget*>{f.GroupBoxOperMode, f.Label17, f.Panel1,
                                                        f.Label3, f.Bevel4, f.CheckBoxMacCloning,
                                                        f.RadioButtonInfra, f.RadioButtonAdHoc})
      QCOMPARE(row->isVisible(), !apMode);
    // The access point always picks from the list; the adapter shows "Auto" in infrastructure.
    QCOMPARE(f.ComboBoxChannel->isVisible(), apMode);
    QCOMPARE(f.cbChannelAuto->isVisible(), !apMode);
    QCOMPARE(f.cbChannelAuto->currentText(), QStringLiteral("Auto"));
    // Both channel lists sit in the same rectangle, so whichever is shown takes the other's place.
    // This is why languageLayoutsStayClear skips hidden siblings.
    QCOMPARE(f.ComboBoxChannel->geometry(), f.cbChannelAuto->geometry());
    // The WEP check box stays hidden in every mode, yet tests read its check state to see which
    // encryption the authentication allows.
    QVERIFY(!f.CheckBoxWEP->isVisible());
    // Each dot strip lies under one row of octet boxes. The spaces place a dot in each gap between
    // two boxes.
    QCOMPARE(f.StaticText7->text(), QStringLiteral("           .           .           ."));
    QCOMPARE(f.StaticText5->text(), f.StaticText7->text());
    QCOMPARE(f.StaticText6->text(), f.StaticText7->text());
    // Each dot as far from the digits on its left as from those on its right.
    for (const auto& [strip, boxes] :
         {std::pair{f.StaticText7,
                    std::array<QLineEdit*, 4>{f.MemoIp_1, f.MemoIp_2, f.MemoIp_3, f.MemoIp_4}},
          std::pair{f.StaticText6, std::array<QLineEdit*, 4>{f.MemoMask_1, f.MemoMask_2,
                                                             f.MemoMask_3, f.MemoMask_4}},
          std::pair{f.StaticText5, std::array<QLineEdit*, 4>{f.MemoGateway_1, f.MemoGateway_2,
                                                             f.MemoGateway_3, f.MemoGateway_4}}}) {
      // OffCentreDots returns one text per dot that is not centred in its gap. An empty list
      // passes, and otherwise the texts become the failure message.
      const QStringList offCentre = testsupport::OffCentreDots(*strip, boxes);
      QVERIFY2(offCentre.isEmpty(), qPrintable(offCentre.join(QLatin1Char('\n'))));
    }
    // The web button's page says what it is for, above it, as the adapter window's does.
    QCOMPARE(f.LabelAdvanced->parentWidget(), f.TabSheetAdvanced);
    QCOMPARE(f.LabelAdvanced->text(),
             QStringLiteral("The Web Configuration Utility allows you to set other advance device "
                            "settings through a web browser. Your computer and the device must "
                            "have an identical subnet to access this utility."));
    QVERIFY(f.LabelAdvanced->wordWrap());
    // The label's bottom must sit above the button's top, so the wrapped explanation never runs
    // into it.
    QVERIFY(f.LabelAdvanced->geometry().bottom() < f.Button1->geometry().top());
    // Every page of the mode: each text whole, nothing over anything the design does not lay so.
    WL_VERIFY_LAYOUT(f, windowlayouts::WlanProp());
  }

  // Ctrl+Tab and Ctrl+Shift+Tab from every page, whatever kind of control has the focus: all
  // pages of the mode in turn, round the end.
  void pageKeysTurnEveryPage_data() {
    QTest::addColumn<bool>("apMode");
    // page is the tab index to start from, and control is the object name of the widget given the
    // focus there.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    for (const bool apMode : {true, false}) {
      const char* const mode = apMode ? "access point" : "adapter";
      QTest::addRow("%s, Basic, edit", mode) << apMode << 0 << "EditSsid";
      // The Basic-page list differs by mode because only the access point shows ComboBoxChannel
      // there. The adapter in infrastructure shows cbChannelAuto instead.
      QTest::addRow("%s, Basic, list", mode)
          << apMode << 0 << (apMode ? "ComboBoxChannel" : "cbChannelAuto");
      QTest::addRow("%s, Encryption, list", mode) << apMode << 1 << "ComboBoxAuthen";
      QTest::addRow("%s, Encryption, edit", mode) << apMode << 1 << "EditWpaKey";
    }
    // The Advanced rows are for the access point only, since the adapter hides that tab.
    QTest::newRow("access point, Advanced, octet box") << true << 2 << "MemoIp_2";
    QTest::newRow("access point, Advanced, radio") << true << 2 << "RadioFixedIp";
    QTest::newRow("access point, Advanced, button") << true << 2 << "Button1";
  }
  void pageKeysTurnEveryPage() {
    QFETCH(bool, apMode);
    QFETCH(int, page);
    QFETCH(QString, control);
    ShowIn(apMode);
    TFormWlanProp& f = Form();
    // WPA-PSK opens the passphrase box, a fixed address the octet boxes.
    f.ComboBoxAuthen->setCurrentIndex(2);
    f.ComboBoxAuthenChange();
    // A fixed address enables MemoIp_2, so the "octet box" row can give it the focus.
    if (apMode) f.RadioFixedIp->setChecked(true);
    QList<QWidget*> shown{f.TabSheet1, f.TabSheet2};
    if (apMode) shown << f.TabSheetAdvanced;
    // count is 3 pages for the access point and 2 for the adapter.
    const auto count = static_cast<int>(shown.size());
    // Each direction starts again from the same page and control, so a forward run cannot move the
    // start of the backward one.
    for (const bool back : {false, true}) {
      f.PageControl1->setCurrentIndex(page);
      QWidget* const focus = f.findChild<QWidget*>(control);
      QVERIFY(focus != nullptr && focus->isEnabled());
      focus->setFocus();
      QCOMPARE(QApplication::focusWidget(), focus);
      QList<QWidget*> expected;
      for (int i = 1; i <= count; ++i)
        expected << shown[((page + (back ? -i : i)) % count + count) % count];
      // The returned list must equal the page reached after each of count key presses, ending
      // where the run began.
      QCOMPARE(testsupport::PagesTurnedTo(*f.PageControl1, count, back), expected);
    }
  }

  void networkTypeRadiosChooseTheChannelBox() {
    ShowIn(false);
    TFormWlanProp& f = Form();
    QTest::mouseClick(f.RadioButtonAdHoc, Qt::LeftButton);
    QVERIFY(f.ComboBoxChannel->isVisible() && !f.cbChannelAuto->isVisible());
    QTest::mouseClick(f.RadioButtonInfra, Qt::LeftButton);
    QVERIFY(!f.ComboBoxChannel->isVisible() && f.cbChannelAuto->isVisible());
    // A reset selects infrastructure again and that radio's click shows "Auto".
    QTest::mouseClick(f.RadioButtonAdHoc, Qt::LeftButton);
    // ResetToDefaults is called directly rather than through ShowIn, so the check shows that the
    // reset alone brings back infrastructure and "Auto".
    f.ResetToDefaults();
    QVERIFY(f.RadioButtonInfra->isChecked() && f.cbChannelAuto->isVisible());
  }

  void waysOut_data() {
    QTest::addColumn<bool>("apMode");
    QTest::addColumn<QString>("way");
    // mainClosed means the main window received a close event. mainShown means it is visible
    // afterwards. deselected means the station list lost its selection and its Config button was
    // disabled.
    QTest::addColumn<bool>("mainClosed");
    QTest::addColumn<bool>("mainShown");
    QTest::addColumn<bool>("deselected");
    // "cancel" clicks ButtonFinish. Only the adapter's cancel clears the station list selection;
    // its close box leaves the selection alone.
    QTest::newRow("ap cancel") << true << "cancel" << true << false << false;
    QTest::newRow("ap escape") << true << "escape" << true << false << false;
    QTest::newRow("ap close box") << true << "closebox" << true << false << false;
    QTest::newRow("ap search again") << true << "search" << false << true << false;
    QTest::newRow("adapter cancel") << false << "cancel" << false << false << true;
    QTest::newRow("adapter close box") << false << "closebox" << false << false << false;
  }
  void waysOut() {
    QFETCH(bool, apMode);
    QFETCH(QString, way);
    QFETCH(bool, mainClosed);
    QFETCH(bool, mainShown);
    QFETCH(bool, deselected);
    // A selected row and an enabled Config button make any deselection visible in the last two
    // checks.
    auto* row = new QTreeWidgetItem(staConfig->ListViewAvailNet, {QStringLiteral("Home")});
    staConfig->ListViewAvailNet->setCurrentItem(row);
    staConfig->ButtonConfig->setEnabled(true);
    CloseCounter counter;
    // CloseCounter filters the main window's events, so a close can be detected even when the
    // window would be hidden anyway.
    main->installEventFilter(&counter);
    // As left by the previous search's result, which centres the main window.
    main->Position = poDesktopCenter;
    // The system menu's action count is taken before the search, so a duplicated menu item would
    // show as a larger count.
    const auto menuItems = main->SystemMenu->actions().size();
    ShowIn(apMode);
    if (way == "cancel")
      QTest::mouseClick(Form().ButtonFinish, Qt::LeftButton);
    else if (way == "escape")
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else if (way == "search")
      QTest::mouseClick(Form().ButtonSearch, Qt::LeftButton);
    else
      Form().close();
    QVERIFY(!Form().isVisible());
    QCOMPARE(counter.closes > 0, mainClosed);
    QCOMPARE(main->isVisible(), mainShown);
    if (mainShown) {
      // Searching again shows the main window at y = -1000 and turns CloseMainOnClose off.
      QCOMPARE(main->y(), -1000);
      QCOMPARE(main->Position, poDesigned);
      QCOMPARE(Form().CloseMainOnClose, false);
      // Shown as a search again: a new search runs and no second About item is appended.
      QVERIFY(main->TimerDiscovery->isActive());
      QVERIFY(!main->SearchAgain);
      QCOMPARE(main->SystemMenu->actions().size(), menuItems);
    }
    QCOMPARE(staConfig->ListViewAvailNet->selectedItems().isEmpty(), deselected);
    // The Config button's enabled state is the reverse of the deselection, so both flags are read
    // from the one data column.
    QCOMPARE(staConfig->ButtonConfig->isEnabled(), !deselected);
  }

  void modalCancelEndsTheShowing() {
    main->ApConfigMode = false;
    form->setWindowTitle(kAdapterCaption);
    // exec blocks in its own event loop. The zero-delay timer fires inside that loop and clicks
    // Finish, without which exec would never return.
    QTimer::singleShot(0, this, [this] { QTest::mouseClick(Form().ButtonFinish, Qt::LeftButton); });
    // Only ApConfigMode and the title are set beforehand. The exec path needs neither ShowIn nor a
    // wait for activation.
    QCOMPARE(form->exec(), int(QDialog::Rejected));
    QCOMPARE(Form().CloseMainOnClose, false);
  }

  void everyShowingBlanksTheKeys() {
    ShowIn(false);
    TFormWlanProp& f = Form();
    ChooseWep();
    // Something is typed into a key and a passphrase is set before re-showing, so the blanking
    // checked below is a real change.
    TypeInto(f.Memo2, QStringLiteral("12345"));
    f.EditWpaKey->setText(QStringLiteral("kept passphrase"));
    f.hide();
    f.show();
    QCOMPARE(f.Memo2->text(), QString());
    QCOMPARE(f.edtMagic->text(), QString());
    // Showing the window again clears the WEP keys and the key passphrase but keeps the WPA
    // passphrase, and it sets KeysCleared.
    QCOMPARE(f.EditWpaKey->text(), QStringLiteral("kept passphrase"));
    QVERIFY(f.KeysCleared);
  }

  void resetToDefaults() {
    ShowIn(false);
    TFormWlanProp& f = Form();
    // Every control is moved away from its default first, so each comparison after the reset sees
    // an actual change.
    f.EditSsid->setText(QStringLiteral("net"));
    QTest::mouseClick(f.RadioButtonAdHoc, Qt::LeftButton);
    ChooseWep();
    QTest::mouseClick(f.RadioButton1, Qt::LeftButton);
    TypeInto(f.edtMagic, QStringLiteral("secret"));
    // Generating from "secret" filled the keys, which proves the later empty Memo4 comes from the
    // reset.
    QVERIFY(!f.Memo4->text().isEmpty());
    f.EditWpaKey->setText(QStringLiteral("wpa passphrase"));
    f.MemoIp_1->setText(QStringLiteral("10"));
    f.MemoGateway_4->setText(QStringLiteral("254"));
    f.ResetToDefaults();
    QCOMPARE(f.EditSsid->text(), QString());
    for (QLineEdit* edit :
         std::initializer_list<QLineEdit*>{f.EditWpaKey, f.edtMagic, f.Memo1, f.Memo2, f.Memo3,
                                           f.Memo4, f.MemoIp_1, f.MemoMask_1, f.MemoGateway_4})
      QCOMPARE(edit->text(), QString());
    // The defaults are channel index 0, infrastructure, MAC cloning on, open authentication with
    // "Disabled", manual entry and the first of each WEP list. The WEP group and the WPA box end
    // up disabled.
    QCOMPARE(f.ComboBoxChannel->currentIndex(), 0);
    QVERIFY(f.RadioButtonInfra->isChecked());
    QVERIFY(f.CheckBoxMacCloning->isChecked());
    QCOMPARE(f.ComboBoxAuthen->currentIndex(), 0);
    QCOMPARE(Items(f.ComboBoxEncryption), (QStringList{"Disabled", "WEP"}));
    QCOMPARE(f.ComboBoxEncryption->currentText(), QStringLiteral("Disabled"));
    QVERIFY(!f.CheckBoxWEP->isChecked());
    QVERIFY(f.RadioButton2->isChecked());
    QCOMPARE(f.cbKFormat->currentIndex(), 0);
    QCOMPARE(f.cbKLeng->currentIndex(), 0);
    QCOMPARE(f.cbDKey->currentIndex(), 0);
    QVERIFY(!f.GroupBoxWep->isEnabled());
    QVERIFY(!f.EditWpaKey->isEnabled());
  }

  // --- channels --------------------------------------------------------------------------------

  void channelListByDomain_data() {
    QTest::addColumn<int>("domain");
    // mode is passed to BuildChannelList as 1 for the access point and 0 for the adapter, matching
    // ShowIn's flag. highest is the last entry of the list 1..highest.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("highest");
    QTest::newRow("0x10 access point") << 0x10 << 1 << 11;
    QTest::newRow("0x30 access point") << 0x30 << 1 << 13;
    QTest::newRow("0xFF access point") << 0xFF << 1 << 14;
    // The adapter gets 14 channels whatever the domain, and an unknown domain does not change
    // that.
    QTest::newRow("0x10 adapter") << 0x10 << 0 << 14;
    QTest::newRow("unknown adapter") << 0x42 << 0 << 14;
  }
  void channelListByDomain() {
    QFETCH(int, domain);
    QFETCH(int, mode);
    QFETCH(int, highest);
    main->RegulatoryDomain = static_cast<std::uint8_t>(domain);
    Form().BuildChannelList(mode);
    QStringList expected;
    for (int c = 1; c <= highest; ++c) expected << QString::number(c);
    QCOMPARE(Items(Form().ComboBoxChannel), expected);
    // Building the list never raises a message for any of these domains.
    QVERIFY(Boxes().empty());
  }

  // For an unknown domain in access-point mode, both building and selecting raise one message
  // each, which makes two boxes. The list keeps its single entry "1".
  void unknownDomainKeepsTheList() {
    Form().setWindowTitle(kApCaption);
    main->RegulatoryDomain = 0x42;
    Form().BuildChannelList(1);
    QCOMPARE(Items(Form().ComboBoxChannel), QStringList{"1"});
    Form().SelectChannel(1, 1);
    QCOMPARE(Boxes().size(), std::size_t(2));
    for (const auto& box : Boxes()) {
      QCOMPARE(box.text, QStringLiteral("The Regulatory Domain is incorrect."));
      QCOMPARE(box.caption, kApCaption);
      QCOMPARE(box.icon, MsgIcon::Question);
      // The owner check ties each message to this window, and its caption comes from the window
      // title set above.
      QCOMPARE(box.owner, static_cast<QWidget*>(&Form()));
    }
    QCOMPARE(Form().GetChannel(), std::uint8_t(1));
  }

  void unknownDomainKeepsTheSelection() {
    Form().setWindowTitle(kApCaption);
    main->RegulatoryDomain = 0xFF;
    Form().BuildChannelList(1);
    // The list is built for 0xFF first and left on index 5 (channel 6). The domain is then made
    // unknown.
    Form().ComboBoxChannel->setCurrentIndex(5);
    main->RegulatoryDomain = 0x42;
    // With an unknown domain, every requested channel leaves the 14 entries and channel 6
    // untouched. This covers 1, 9 and 14, which are in the list, and 15, which is not. Each call
    // raises one message.
    for (const std::uint8_t channel : std::initializer_list<std::uint8_t>{1, 9, 14, 15}) {
      Boxes().clear();
      Form().SelectChannel(1, channel);
      QCOMPARE(Form().ComboBoxChannel->count(), 14);
      QCOMPARE(Form().GetChannel(), std::uint8_t(6));
      QCOMPARE(Boxes().size(), std::size_t(1));
      QCOMPARE(Boxes()[0].text, QStringLiteral("The Regulatory Domain is incorrect."));
    }
  }

  void selectChannel_data() {
    QTest::addColumn<int>("domain");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("channel");
    // selected is the channel shown afterwards. A request outside the domain's list, including 0,
    // falls back to channel 1 with one message.
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("message");
    QTest::newRow("0x30 channel 13") << 0x30 << 1 << 13 << 13 << false;
    QTest::newRow("0x30 channel 14") << 0x30 << 1 << 14 << 1 << true;
    QTest::newRow("0x30 channel 0") << 0x30 << 1 << 0 << 1 << true;
    QTest::newRow("0x10 channel 11") << 0x10 << 1 << 11 << 11 << false;
    QTest::newRow("0x10 channel 12") << 0x10 << 1 << 12 << 1 << true;
    QTest::newRow("adapter 0x10 ad hoc 14") << 0x10 << 0 << 14 << 14 << false;
    QTest::newRow("adapter channel 15") << 0x10 << 0 << 15 << 1 << true;
  }
  void selectChannel() {
    QFETCH(int, domain);
    QFETCH(int, mode);
    QFETCH(int, channel);
    QFETCH(int, selected);
    QFETCH(bool, message);
    Form().setWindowTitle(kApCaption);
    main->RegulatoryDomain = static_cast<std::uint8_t>(domain);
    Form().BuildChannelList(mode);
    // Index 5 (channel 6) is selected first, so a fallback to channel 1 can be told apart from an
    // untouched selection.
    Form().ComboBoxChannel->setCurrentIndex(5);
    Form().SelectChannel(mode, static_cast<std::uint8_t>(channel));
    QCOMPARE(int(Form().GetChannel()), selected);
    QCOMPARE(Boxes().size(), std::size_t(message ? 1 : 0));
    if (message) {
      QCOMPARE(Boxes()[0].text,
               QStringLiteral("The channel does not agree with your Regulatory Domain."));
      QCOMPARE(Boxes()[0].caption, kApCaption);
      QCOMPARE(Boxes()[0].icon, MsgIcon::Question);
    }
  }

  void getChannelWithNothingSelected() {
    main->RegulatoryDomain = 0x10;
    Form().BuildChannelList(1);
    // With index −1, nothing is selected and GetChannel returns 0.
    Form().ComboBoxChannel->setCurrentIndex(-1);
    QCOMPARE(Form().GetChannel(), std::uint8_t(0));
  }

  // --- authentication and encryption -----------------------------------------------------------

  void securityChoices_data() {
    // authen 0 is open, 1 is shared key and 2 is WPA-PSK, as the row names say. encryption is the
    // index chosen in the encryption list afterwards.
    QTest::addColumn<int>("authen");
    QTest::addColumn<int>("encryption");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("wep");
    QTest::addColumn<bool>("tkip");
    QTest::newRow("open, disabled")
        << 0 << 0 << QStringList{"Disabled", "WEP"} << "Disabled" << false << false;
    QTest::newRow("open, WEP") << 0 << 1 << QStringList{"Disabled", "WEP"} << "WEP" << true
                               << false;
    QTest::newRow("shared key") << 1 << 0 << QStringList{"WEP"} << "WEP" << true << false;
    QTest::newRow("WPA-PSK") << 2 << 0 << QStringList{"TKIP"} << "TKIP" << false << true;
  }
  void securityChoices() {
    QFETCH(int, authen);
    QFETCH(int, encryption);
    QFETCH(QStringList, items);
    QFETCH(QString, selected);
    QFETCH(bool, wep);
    QFETCH(bool, tkip);
    ShowIn(true);
    TFormWlanProp& f = Form();
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    Choose(f.ComboBoxAuthen, 2);  // from somewhere else, so that every row is a change
    // The WPA-PSK row goes 2 → 0 → 2, so its final choice is still a change. Every other row goes
    // straight from 2 to its own index.
    Choose(f.ComboBoxAuthen, authen == 2 ? 0 : authen);
    if (authen == 2) Choose(f.ComboBoxAuthen, 2);
    // For shared key and WPA-PSK the encryption list has one entry, so index 0 is its only choice.
    Choose(f.ComboBoxEncryption, encryption);
    QCOMPARE(Items(f.ComboBoxEncryption), items);
    QCOMPARE(f.ComboBoxEncryption->currentText(), selected);
    QCOMPARE(f.CheckBoxWEP->isChecked(), wep);
    QCOMPARE(f.EditWpaKey->isEnabled(), tkip);
    QCOMPARE(f.Label7->isEnabled(), tkip);
    // The WPA passphrase box is enabled only for TKIP, and its base colour shows that state.
    QCOMPARE(f.EditWpaKey->palette().color(QPalette::Base), tkip ? WindowColor() : MenuColor());
    for (QWidget* control :
         std::initializer_list<QWidget*>{f.GroupBoxWep, f.cbKFormat, f.cbKLeng, f.RadioButton1,
                                         f.RadioButton2, f.Label26, f.cbDKey})
      QCOMPARE(control->isEnabled(), wep);
    // In manual entry the keys are open and the passphrase is not.
    QCOMPARE(f.Memo1->isEnabled(), wep);
    // After the reset, manual entry is chosen, so the WEP passphrase box stays disabled even when
    // WEP is on.
    QVERIFY(!f.edtMagic->isEnabled());
    QCOMPARE(f.Memo3->palette().color(QPalette::Base), wep ? WindowColor() : MenuColor());
    QCOMPARE(f.edtMagic->palette().color(QPalette::Base), MenuColor());
    QCOMPARE(f.cbDKey->palette().color(QPalette::Base), wep ? WindowColor() : MenuColor());
  }

  void disablingKeepsTexts() {
    TFormWlanProp& f = ShownWithWep();
    TypeInto(f.Memo1, QStringLiteral("0123456789"));
    // WPA-PSK disables the key boxes, and the typed key must survive that.
    Choose(f.ComboBoxAuthen, 2);
    QVERIFY(!f.Memo1->isEnabled());
    QCOMPARE(f.Memo1->text(), QStringLiteral("0123456789"));
  }

  // --- WEP keys --------------------------------------------------------------------------------

  void fiveHexLettersThenTenDigits() {
    TFormWlanProp& f = ShownWithWep();
    // Four characters decide nothing: both lists stay where they were.
    TypeInto(f.Memo1, QStringLiteral("abcd"));
    QCOMPARE(f.cbKFormat->currentIndex(), 0);
    // The fifth character makes a 5-character key, so the format becomes ASCII (index 1) and the
    // size list counts characters.
    QTest::keyClicks(f.Memo1, QStringLiteral("e"));
    QCOMPARE(f.cbKFormat->currentIndex(), 1);
    QCOMPARE(f.cbKLeng->currentIndex(), 0);
    QCOMPARE(Items(f.cbKLeng), (QStringList{"64 bits (5 characters)", "128 bits (13 characters)"}));
    // At ten characters, all hex digits, the format turns back to hex and the size list counts
    // digits. The focus stays in the box throughout.
    QTest::keyClicks(f.Memo1, QStringLiteral("01234"));
    QCOMPARE(f.Memo1->text(), QStringLiteral("abcde01234"));
    QCOMPARE(f.cbKFormat->currentIndex(), 0);
    QCOMPARE(f.cbKLeng->currentIndex(), 0);
    QCOMPARE(Items(f.cbKLeng), (QStringList{"64 bits (10 digits)", "128 bits (26 digits)"}));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Memo1));
  }

  void detectionByLength_data() {
    QTest::addColumn<QString>("typed");
    // format 0 is hex and 1 is ASCII. size 0 is 64 bits and 1 is 128 bits.
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("size");
    QTest::newRow("26 digits") << QString(26, QLatin1Char('7')) << 0 << 1;
    // The G row ends at ASCII 128 bits. Its 13th character chose that, and the 26th character
    // changes nothing, as the next test shows.
    QTest::newRow("26 with a G") << (QString(12, QLatin1Char('a')) + "G" +
                                     QString(13, QLatin1Char('1')))
                                 << 1 << 1;
    QTest::newRow("13 characters") << "abcdefghijklm" << 1 << 1;
    // Five asterisks are a 5-character key; ten are a mask, not a hexadecimal key.
    QTest::newRow("ten asterisks") << "**********" << 1 << 0;
    QTest::newRow("ten mixed with asterisks") << "12345*****" << 0 << 0;
    // Eleven characters is not a key length: the ten hex digits already chose hex 64, and the
    // eleventh leaves both lists alone.
    QTest::newRow("eleven") << "0123456789A" << 0 << 0;
  }
  void detectionByLength() {
    QFETCH(QString, typed);
    QFETCH(int, format);
    QFETCH(int, size);
    TFormWlanProp& f = ShownWithWep();
    // Start from ASCII 128 bits, so that every switch shows.
    Choose(f.cbKFormat, 1);
    Choose(f.cbKLeng, 1);
    TypeInto(f.Memo2, typed);
    QCOMPARE(f.Memo2->text(), typed);
    QCOMPARE(f.cbKFormat->currentIndex(), format);
    QCOMPARE(f.cbKLeng->currentIndex(), size);
  }

  void twentySixWithAGChangesNeitherList() {
    TFormWlanProp& f = ShownWithWep();
    const QString text = QString(12, QLatin1Char('a')) + "G" + QString(13, QLatin1Char('1'));
    // Types 25 of the 26 characters, then sets both lists to 0 so the last key stroke is checked
    // on its own.
    TypeInto(f.Memo2, text.left(25));
    // Whatever the shorter lengths chose, the 26th character must leave both lists alone.
    f.cbKFormat->setCurrentIndex(0);
    f.cbKLeng->setCurrentIndex(0);
    QTest::keyClicks(f.Memo2, text.right(1));
    QCOMPARE(f.Memo2->text(), text);
    QCOMPARE(f.cbKFormat->currentIndex(), 0);
    QCOMPARE(f.cbKLeng->currentIndex(), 0);
  }

  void focusJumpsToTheKeyThatDoesNotFit() {
    TFormWlanProp& f = ShownWithWep();
    // "house" is 5 characters, so the format becomes ASCII.
    TypeInto(f.Memo3, QStringLiteral("house"));
    QCOMPARE(f.cbKFormat->currentIndex(), 1);
    // Ten hex digits in key 1 switch the format to hex. Key 3 then no longer fits, so the focus
    // moves there with its whole text selected.
    TypeInto(f.Memo1, QStringLiteral("0123456789"));
    QCOMPARE(f.cbKFormat->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Memo3));
    QCOMPARE(f.Memo3->selectionStart(), 0);
    QCOMPARE(f.Memo3->selectedText(), QStringLiteral("house"));
  }

  void longKeyAndTheSizeList() {
    TFormWlanProp& f = ShownWithWep();
    // The 12 characters chose hex 64 at the tenth one, and the last two change nothing.
    TypeInto(f.Memo2, QStringLiteral("0123456789AB"));
    QCOMPARE(f.cbKFormat->currentIndex(), 0);
    QCOMPARE(f.cbKLeng->currentIndex(), 0);
    // Twelve digits fit in the 26 of a 128-bit key, so the focus stays on the size list and the
    // text is kept.
    Choose(f.cbKLeng, 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.cbKLeng));
    QCOMPARE(f.Memo2->text(), QStringLiteral("0123456789AB"));
    // Back at 64 bits, key 2 is two digits too long. The focus goes to it, with the selection
    // starting at index 10 over the excess "AB".
    Choose(f.cbKLeng, 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Memo2));
    QCOMPARE(f.Memo2->selectionStart(), 10);
    QCOMPARE(f.Memo2->selectedText(), QStringLiteral("AB"));
    // While key 1 is being typed, the too long key 2 does not pull the focus away.
    TypeInto(f.Memo1, QStringLiteral("0123456789"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Memo1));
    QCOMPARE(f.Memo1->text(), QStringLiteral("0123456789"));
  }

  void formatChoiceLeadsToTheKeyEntry_data() {
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("typeKey");  // the format comes from a key's length, not the list
    QTest::addColumn<QString>("target");
    QTest::newRow("manual entry") << false << false << "Memo1";
    QTest::newRow("automatic generation") << true << false << "edtMagic";
    // Typing "house" makes the format ASCII on its own. The focus stays in the key box being typed
    // into, and is not moved to key 1.
    QTest::newRow("key being typed keeps the focus") << false << true << "Memo3";
  }
  void formatChoiceLeadsToTheKeyEntry() {
    QFETCH(bool, automatic);
    QFETCH(bool, typeKey);
    QFETCH(QString, target);
    TFormWlanProp& f = ShownWithWep();
    if (automatic) QTest::mouseClick(f.RadioButton1, Qt::LeftButton);
    if (typeKey)
      TypeInto(f.Memo3, QStringLiteral("house"));
    else
      Choose(f.cbKFormat, 1);
    QCOMPARE(f.cbKFormat->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget()->objectName(), target);
  }

  void keyCheckSelectsFromTheLengthPastABadCharacter() {
    TFormWlanProp& f = ShownWithWep();
    // The 13th character chose ASCII 128 bits; the G stands at position 14.
    TypeInto(f.Memo2, QStringLiteral("0123456789ABCDG"));
    QCOMPARE(f.cbKFormat->currentIndex(), 1);
    QCOMPARE(f.cbKLeng->currentIndex(), 1);
    // Within the 26 digits of a 128-bit key the selection starts at the G.
    Choose(f.cbKFormat, 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Memo2));
    QCOMPARE(f.Memo2->selectionStart(), 14);
    QCOMPARE(f.Memo2->selectedText(), QStringLiteral("G"));
    // Past the 10 digits of a 64-bit key it starts at the tenth digit.
    Choose(f.cbKLeng, 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Memo2));
    QCOMPARE(f.Memo2->selectionStart(), 10);
    QCOMPARE(f.Memo2->selectedText(), QStringLiteral("ABCDG"));
  }

  void defaultKeyFollowsTypedKeys() {
    TFormWlanProp& f = ShownWithWep();
    // The default key is set to key 3 while key 3 is still empty.
    Choose(f.cbDKey, 2);
    TypeInto(f.Memo1, QStringLiteral("a"));
    // Typing into key 1 while the default's key is empty moves the default key to key 1 (index 0).
    // Deleting that text again leaves it there.
    QCOMPARE(f.cbDKey->currentIndex(), 0);
    QTest::keyClick(f.Memo1, Qt::Key_Backspace);
    QCOMPARE(f.cbDKey->currentIndex(), 0);
    // An empty key never becomes the default key.
    TypeInto(f.Memo1, QStringLiteral("a"));
    Choose(f.cbDKey, 1);
    f.Memo1->setFocus();
    QTest::keyClick(f.Memo1, Qt::Key_Backspace);
    QCOMPARE(f.Memo1->text(), QString());
    QCOMPARE(f.cbDKey->currentIndex(), 1);
  }

  void defaultKeyStaysOnAKeyThatHoldsText() {
    TFormWlanProp& f = ShownWithWep();
    TypeInto(f.Memo3, QStringLiteral("c"));
    Choose(f.cbDKey, 2);
    TypeInto(f.Memo1, QStringLiteral("a"));
    // Key 3 holds text, so typing into keys 1 and 4 leaves the default key on key 3.
    QCOMPARE(f.cbDKey->currentIndex(), 2);
    TypeInto(f.Memo4, QStringLiteral("d"));
    QCOMPARE(f.cbDKey->currentIndex(), 2);
  }

  void generationLeavesTheDefaultKeyAlone_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("64 bits") << 0;
    QTest::newRow("128 bits") << 1;
  }
  void generationLeavesTheDefaultKeyAlone() {
    QFETCH(int, size);
    TFormWlanProp& f = ShownWithWep();
    Choose(f.cbKLeng, size);
    QTest::mouseClick(f.RadioButton1, Qt::LeftButton);
    TypeInto(f.edtMagic, QStringLiteral("ab"));
    Choose(f.cbDKey, 2);
    // The keys are saved after "ab", so the next check can show that "abc" produced different
    // keys.
    const QStringList keys = KeyTexts(f);
    // Every release in the passphrase writes the keys again.
    TypeInto(f.edtMagic, QStringLiteral("c"));
    QVERIFY(KeyTexts(f) != keys);
    QCOMPARE(f.cbDKey->currentIndex(), 2);
    QVERIFY(f.cbDKey->isEnabled());
    // Choosing automatic generation again generates once more.
    QTest::mouseClick(f.RadioButton2, Qt::LeftButton);
    QTest::mouseClick(f.RadioButton1, Qt::LeftButton);
    // Switching to manual and back to generation regenerates the keys, yet keeps the chosen
    // default key and its list enabled.
    QCOMPARE(f.cbDKey->currentIndex(), 2);
    QVERIFY(f.cbDKey->isEnabled());
  }

  void maskedKeyGoesAtTheNextKeyStroke() {
    TFormWlanProp& f = ShownWithWep();
    // Ten asterisks are kept as typed, and they count as an ASCII 64-bit key per the detection
    // table.
    TypeInto(f.Memo1, QStringLiteral("**********"));
    QCOMPARE(f.Memo1->text(), QStringLiteral("**********"));
    TypeInto(f.Memo3, QStringLiteral("1"));
    // The masked key is cleared at the next key stroke, even one made in another key box.
    QCOMPARE(f.Memo1->text(), QString());
    QCOMPARE(f.Memo3->text(), QStringLiteral("1"));
  }

  void keyFieldKeyFilter() {
    TFormWlanProp& f = ShownWithWep();
    TypeInto(f.Memo1, QStringLiteral("12"));
    // Return in a key box neither changes the text nor moves the focus.
    QTest::keyClick(f.Memo1, Qt::Key_Return);
    QCOMPARE(f.Memo1->text(), QStringLiteral("12"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Memo1));
    // Space is not inserted. It moves the focus out of the box instead.
    QTest::keyClick(f.Memo1, Qt::Key_Space);
    QCOMPARE(f.Memo1->text(), QStringLiteral("12"));
    QVERIFY(QApplication::focusWidget() != f.Memo1);
  }

  void generation64_data() {
    QTest::addColumn<QString>("passphrase");
    QTest::newRow("empty") << QString();
    QTest::newRow("one letter") << "x";
    QTest::newRow("word") << "Wavelorn";
    // The accented letters lie within Latin-1, so toLatin1 gives the reference the same bytes the
    // window uses for them.
    QTest::newRow("accented") << QStringLiteral("caf\u00e9 cr\u00e8me");
  }
  void generation64() {
    QFETCH(QString, passphrase);
    TFormWlanProp& f = ShownWithWep();
    QTest::mouseClick(f.RadioButton1, Qt::LeftButton);
    QVERIFY(f.edtMagic->isEnabled() && !f.Memo1->isEnabled());
    // The radio's click already generated from the empty passphrase.
    QCOMPARE(KeyTexts(f), Reference64(QByteArray()));
    TypeInto(f.edtMagic, passphrase);
    // The keys are written again at every key release, so after the last character they match the
    // whole passphrase.
    QCOMPARE(KeyTexts(f), Reference64(passphrase.toLatin1()));
    // Generation always sets hex and 64 bits here, because the size was never changed.
    QCOMPARE(f.cbKFormat->currentIndex(), 0);
    QCOMPARE(f.cbKLeng->currentIndex(), 0);
    QCOMPARE(f.edtMagic->text(), passphrase);
  }

  void generation128() {
    TFormWlanProp& f = ShownWithWep();
    QTest::mouseClick(f.RadioButton1, Qt::LeftButton);
    TypeInto(f.edtMagic, QStringLiteral("old"));
    // A new size asks for the passphrase again.
    Choose(f.cbKLeng, 1);
    QCOMPARE(f.edtMagic->text(), QString());
    QCOMPARE(f.Memo1->text(), QString());
    const QString passphrase =
        QStringLiteral("The quick brown fox jumps over the lazy dog, 0123456789 ABCDEFG");
    // At 63 characters, the 64-byte MD5 buffer holds one full copy plus the first character again,
    // which covers the wrap in Reference128.
    QCOMPARE(passphrase.size(), 63);
    TypeInto(f.edtMagic, passphrase);
    const QString key = Reference128(passphrase.toLatin1());
    QCOMPARE(f.Memo1->text(), key);
    QCOMPARE(f.Memo2->text(), key);
    QCOMPARE(f.Memo3->text(), key);
    QCOMPARE(f.Memo4->text(), key);
    QCOMPARE(f.cbKLeng->currentIndex(), 1);
    // Back to manual: the keys stay and can be edited; automatic again regenerates them.
    QTest::mouseClick(f.RadioButton2, Qt::LeftButton);
    QVERIFY(f.Memo1->isEnabled() && !f.edtMagic->isEnabled());
    QCOMPARE(f.Memo1->text(), key);
    f.Memo1->setFocus();
    // end(false) puts the cursor after the last digit without selecting anything. The Backspace
    // then removes one digit and leaves 25.
    f.Memo1->end(false);
    QTest::keyClick(f.Memo1, Qt::Key_Backspace);
    QCOMPARE(f.Memo1->text(), key.left(25));
    // ASCII is chosen by hand, and generating again restores hex and the full key, undoing both
    // the format change and the edit.
    Choose(f.cbKFormat, 1);
    QTest::mouseClick(f.RadioButton1, Qt::LeftButton);
    QCOMPARE(f.cbKFormat->currentIndex(), 0);
    QCOMPARE(f.Memo1->text(), key);
  }

  void generationUsesTheSystemCodePage_data() {
    QTest::addColumn<QString>("passphrase");
    QTest::addColumn<int>("size");
    // keys holds the four expected key texts. The 128-bit rows repeat one key four times, because
    // all four boxes get the same key.
    QTest::addColumn<QStringList>("keys");
    // Worked out from the code page 1252 bytes outside this code base: the euro sign 80, the
    // curly quotes 91 92 93 94, the OE ligature 8C.
    const QString euro = QStringLiteral("\u20ac");
    const QString quotes = QStringLiteral("\u2018a\u2019\u201cb\u201d");
    const QString oe = QStringLiteral("\u0152uvre");
    const QString all = QStringLiteral("\u201c\u0152uvre\u201d \u20ac5");
    // These expected strings are fixed values. Any change to how the passphrase is turned into
    // bytes shows up as a mismatch here.
    QTest::newRow("euro, 64 bits")
        << euro << 0 << QStringList{"C85B0C2DE0", "72E77A9E8B", "E9CAE6434E", "3CF04A11AD"};
    QTest::newRow("curly quotes, 64 bits")
        << quotes << 0 << QStringList{"9B7094ED86", "FC4CF71781", "4F734E1336", "282FB3CB4A"};
    QTest::newRow("OE, 64 bits") << oe << 0
                                 << QStringList{"D094C3F0AA", "7031E361D9", "87677FC33E",
                                                "27D15629B7"};
    QTest::newRow("all, 64 bits") << all << 0
                                  << QStringList{"2D1BCC79A5", "3D0EFB84AC", "DC8939AFAA",
                                                 "D08B7F25DE"};
    QTest::newRow("euro, 128 bits")
        << euro << 1 << QStringList(4, QStringLiteral("C0CE47F88933634697E2BDA71B"));
    QTest::newRow("curly quotes, 128 bits")
        << quotes << 1 << QStringList(4, QStringLiteral("0FE50294DDB44B1F9511B6B478"));
    QTest::newRow("OE, 128 bits") << oe << 1
                                  << QStringList(4, QStringLiteral("5D795C68C64E9A414EBA880374"));
    QTest::newRow("all, 128 bits")
        << all << 1 << QStringList(4, QStringLiteral("BA772327E9CD4BFBD7D0E24B69"));
  }
  void generationUsesTheSystemCodePage() {
    QFETCH(QString, passphrase);
    QFETCH(int, size);
    QFETCH(QStringList, keys);
    TFormWlanProp& f = ShownWithWep();
    // The size is chosen before generation, because changing it afterwards clears the passphrase,
    // as generation128 shows.
    Choose(f.cbKLeng, size);
    QTest::mouseClick(f.RadioButton1, Qt::LeftButton);
    TypeInto(f.edtMagic, passphrase);
    QCOMPARE(f.edtMagic->text(), passphrase);
    QCOMPARE(KeyTexts(f), keys);
  }

  void tabReleaseInThePassphraseGeneratesNothing() {
    TFormWlanProp& f = ShownWithWep();
    QTest::mouseClick(f.RadioButton1, Qt::LeftButton);
    TypeInto(f.edtMagic, QStringLiteral("ab"));
    const QString generated = f.Memo1->text();
    // The first generated key must equal the first key of the 64-bit reference for "ab".
    QCOMPARE(generated, Reference64("ab").at(0));
    // A text of no telling length, so that writing it runs no format or size change.
    f.Memo1->setText(QStringLiteral("000"));
    // Tab and Shift+Tab releases must not regenerate, or the "000" would be overwritten.
    QTest::keyRelease(f.edtMagic, Qt::Key_Tab);
    // The Backtab release is sent directly with the Shift modifier, as a real Shift+Tab release
    // arrives.
    QKeyEvent backtab(QEvent::KeyRelease, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(f.edtMagic, &backtab);
    QCOMPARE(f.Memo1->text(), QStringLiteral("000"));
    // Any other key released there, a modifier alone too, writes the keys again.
    QTest::keyRelease(f.edtMagic, Qt::Key_Shift);
    QCOMPARE(f.Memo1->text(), generated);
  }

  void enterInThePassphraseMovesOn() {
    TFormWlanProp& f = ShownWithWep();
    QTest::mouseClick(f.RadioButton1, Qt::LeftButton);
    TypeInto(f.edtMagic, QStringLiteral("ab"));
    // Return moves the focus on but does not close the window. The passphrase keeps its text.
    QTest::keyClick(f.edtMagic, Qt::Key_Return);
    QVERIFY(QApplication::focusWidget() != f.edtMagic);
    QVERIFY(f.isVisible());
    QCOMPARE(f.edtMagic->text(), QStringLiteral("ab"));
  }

  // --- Alt shortcuts and the link ---------------------------------------------------------------

  void altShortcuts_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("key");
    // The page column takes "enc", "basic" or "adv" and picks the tab. automatic chooses key
    // generation first.
    QTest::addColumn<QString>("target");  // empty: the focus does not move
    // The same letter can lead to different places. Alt+P reaches the passphrase only while
    // generating, and Alt+1..4 reach the keys only in manual entry. Alt+N on the encryption page
    // does nothing while the WPA box is disabled.
    QTest::newRow("P in automatic") << "enc" << true << int(Qt::Key_P) << "edtMagic";
    QTest::newRow("P in manual") << "enc" << false << int(Qt::Key_P) << "";
    QTest::newRow("1 in manual") << "enc" << false << int(Qt::Key_1) << "Memo1";
    QTest::newRow("4 in manual") << "enc" << false << int(Qt::Key_4) << "Memo4";
    QTest::newRow("1 in automatic") << "enc" << true << int(Qt::Key_1) << "";
    QTest::newRow("D") << "enc" << false << int(Qt::Key_D) << "cbDKey";
    QTest::newRow("F") << "enc" << false << int(Qt::Key_F) << "cbKFormat";
    QTest::newRow("L") << "enc" << false << int(Qt::Key_L) << "cbKLeng";
    QTest::newRow("A") << "enc" << false << int(Qt::Key_A) << "ComboBoxAuthen";
    QTest::newRow("E") << "enc" << false << int(Qt::Key_E) << "ComboBoxEncryption";
    QTest::newRow("N without TKIP") << "enc" << false << int(Qt::Key_N) << "";
    QTest::newRow("basic N") << "basic" << false << int(Qt::Key_N) << "EditSsid";
    QTest::newRow("basic A") << "basic" << false << int(Qt::Key_A) << "ComboBoxChannel";
    QTest::newRow("advanced I") << "adv" << false << int(Qt::Key_I) << "MemoIp_1";
    QTest::newRow("advanced U") << "adv" << false << int(Qt::Key_U) << "MemoMask_1";
    QTest::newRow("advanced G") << "adv" << false << int(Qt::Key_G) << "MemoGateway_1";
  }
  void altShortcuts() {
    QFETCH(QString, page);
    QFETCH(bool, automatic);
    QFETCH(int, key);
    QFETCH(QString, target);
    TFormWlanProp& f = ShownWithWep();
    if (automatic) QTest::mouseClick(f.RadioButton1, Qt::LeftButton);
    TypeInto(f.EditWpaKey, QString());
    f.RadioFixedIp->setChecked(true);
    f.MemoIp_1->setText(QStringLiteral("10"));
    f.PageControl1->setCurrentWidget(page == "enc"     ? f.TabSheet2
                                     : page == "basic" ? f.TabSheet1
                                                       : f.TabSheetAdvanced);
    // Start from a control of the page that no shortcut names.
    QWidget* start = page == "enc"     ? static_cast<QWidget*>(f.RadioButton2)
                     : page == "basic" ? static_cast<QWidget*>(f.LabWEPLink)
                                       : static_cast<QWidget*>(f.Button1);
    // StrongFocus lets a label or button hold the focus, so the shortcut is pressed from a control
    // that none of them names.
    start->setFocusPolicy(Qt::StrongFocus);
    start->setFocus();
    QWidget* before = QApplication::focusWidget();
    QTest::keyClick(before, static_cast<Qt::Key>(key), Qt::AltModifier);
    QWidget* after = QApplication::focusWidget();
    if (target.isEmpty()) {
      QCOMPARE(after, before);
    } else {
      QCOMPARE(after->objectName(), target);
      // Where the shortcut lands in a line edit that holds text, all of that text is selected.
      if (auto* edit = qobject_cast<QLineEdit*>(after); edit != nullptr && !edit->text().isEmpty())
        QCOMPARE(edit->selectedText(), edit->text());
    }
  }

  void altWShowsTheEncryptionPage() {
    ShowIn(false);
    TFormWlanProp& f = Form();
    // Alt+W from the Basic page opens the Encryption page.
    QTest::keyClick(f.EditSsid, Qt::Key_W, Qt::AltModifier);
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheet2);
  }

  void altAInEveryState_data() {
    QTest::addColumn<bool>("apMode");
    QTest::addColumn<bool>("adHoc");
    // On the Basic page, Alt+A goes to whichever channel list is visible: cbChannelAuto in
    // infrastructure and ComboBoxChannel in ad hoc.
    QTest::addColumn<int>("authen");  // -1: the page is "Basic"
    QTest::addColumn<QString>("target");
    QTest::newRow("basic, adapter infrastructure") << false << false << -1 << "cbChannelAuto";
    QTest::newRow("basic, adapter ad hoc") << false << true << -1 << "ComboBoxChannel";
    QTest::newRow("encryption disabled") << true << false << 0 << "ComboBoxAuthen";
    QTest::newRow("encryption WPA-PSK") << true << false << 2 << "ComboBoxAuthen";
  }
  void altAInEveryState() {
    QFETCH(bool, apMode);
    QFETCH(bool, adHoc);
    QFETCH(int, authen);
    QFETCH(QString, target);
    ShowIn(apMode);
    TFormWlanProp& f = Form();
    if (adHoc) QTest::mouseClick(f.RadioButtonAdHoc, Qt::LeftButton);
    if (authen >= 0) {
      f.PageControl1->setCurrentWidget(f.TabSheet2);
      if (authen > 0) Choose(f.ComboBoxAuthen, authen);
      // The WEP group is confirmed disabled, so none of its controls can take Alt+A away from the
      // authentication list.
      QVERIFY(!f.GroupBoxWep->isEnabled());
      f.ComboBoxEncryption->setFocus();
    } else {
      f.EditSsid->setFocus();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), target);
  }

  void linkLabelHover() {
    ShowIn(false);
    TFormWlanProp& f = Form();
    // Hovering makes the link bold. Underlined is its resting state, and it stays underlined after
    // the mouse leaves over GroupBox6.
    QTest::mouseMove(f.LabWEPLink, QPoint(5, 5));
    QVERIFY(f.LabWEPLink->font().bold() && f.LabWEPLink->font().underline());
    QTest::mouseMove(f.GroupBox6, QPoint(300, 30));
    QVERIFY(!f.LabWEPLink->font().bold() && f.LabWEPLink->font().underline());
    // Clicking the link opens the Encryption page and drops the bold, because the mouse has left
    // the now hidden label.
    QTest::mouseClick(f.LabWEPLink, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheet2);
    QVERIFY(!f.LabWEPLink->font().bold());
  }

  // --- room for the translated layouts ---------------------------------------------------------

  void languageLayoutsStayClear_data() {
    QTest::addColumn<std::vector<Shift>>("shifts");
    QTest::newRow("German") << std::vector<Shift>{{"ButtonSearch", -15, 10},
                                                  {"ButtonApply", -5, 10},
                                                  {"ButtonFinish", 5, 10},
                                                  {"LabWEPLink", 0, 35},
                                                  {"RadioFixedIp", 0, 40}};
    QTest::newRow("French") << std::vector<Shift>{{"ButtonSearch", -37, 36},
                                                  {"ButtonApply", -18, 36},
                                                  {"ButtonFinish", 1, 36},
                                                  {"Label27", -3, 10}};
    QTest::newRow("Italian") << std::vector<Shift>{{"ButtonSearch", -35, 46},
                                                   {"ButtonApply", 0, 26},
                                                   {"ButtonFinish", 13, 26},
                                                   {"RadioFixedIp", 0, 20}};
    QTest::newRow("Russian") << std::vector<Shift>{
        {"ButtonSearch", -34, 26}, {"ButtonApply", -13, 26},    {"ButtonFinish", 8, 26},
        {"LabWEPLink", 0, 15},     {"RadioFixedIp", 0, 30},     {"Label52", -10, 10},
        {"Label1", -10, 10},       {"RadioButtonInfra", 0, 20}, {"RadioButtonAdHoc", 15, 0}};
    QTest::newRow("Spanish") << std::vector<Shift>{{"Label3", 0, 20}};
  }
  void languageLayoutsStayClear() {
    QFETCH(std::vector<Shift>, shifts);
    TFormWlanProp& f = Form();
    std::vector<QWidget*> moved;
    // Each listed control is found by object name and then moved and widened in place, before any
    // showing.
    for (const Shift& shift : shifts) {
      auto* control = f.findChild<QWidget*>(QLatin1String(shift.name));
      QVERIFY2(control != nullptr, shift.name);
      control->setGeometry(
          control->geometry().adjusted(shift.dLeft, 0, shift.dLeft + shift.dWidth, 0));
      moved.push_back(control);
    }
    // Each moved control stays inside its parent and clear of every control beside it.
    for (QWidget* control : moved) {
      const QWidget* parent = control->parentWidget();
      // The rectangle is in the parent's own coordinates, the same ones the child's geometry uses.
      QVERIFY2(QRect(QPoint(0, 0), parent->size()).contains(control->geometry()),
               qPrintable(control->objectName()));
      // Only the direct siblings are compared, and hidden ones are skipped. The two channel lists
      // share one rectangle, with one of them always hidden.
      for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == control || other->isHidden()) continue;
        QVERIFY2(!other->geometry().intersects(control->geometry()),
                 qPrintable(control->objectName() + " overlaps " + other->objectName()));
      }
    }
    // The layout is then checked in both modes, and the reset ShowIn runs must leave the widened
    // controls as they are.
    for (const bool apMode : {true, false}) {
      ShowIn(apMode);
      WL_VERIFY_LAYOUT(f, windowlayouts::WlanProp());
    }
  }

  // --- octet boxes -----------------------------------------------------------------------------

  void octetTyping_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // mask is the four mask boxes joined by dots, so "..." means all are empty. focus is the
    // object name holding the focus afterwards. message names Mesg3, Mesg10 or none.
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("message");
    const auto row = [](const char* name, const char* box, const char* typed, const char* text,
                        const char* mask, const char* focus, const char* message) {
      QTest::newRow(name) << box << typed << text << mask << focus << message;
    };
    row("192", "MemoIp_1", "192", "192", "255.255.255.0", "MemoIp_2", "");
    row("10 space", "MemoIp_1", "10 ", "10", "255.0.0.0", "MemoIp_2", "");
    row("127 dot", "MemoIp_1", "127.", "127", "255.255.0.0", "MemoIp_2", "");
    row("191", "MemoIp_1", "191", "191", "255.255.0.0", "MemoIp_2", "");
    row("223", "MemoIp_1", "223", "223", "255.255.255.0", "MemoIp_2", "");
    // A first octet of 224 is lowered to 223 and 0 is raised to 1, each with Mesg3 and no mask
    // fill. Other boxes are bounded at 255 with Mesg10.
    row("224 clamps", "MemoIp_1", "224", "223", "...", "MemoIp_1", "Mesg3");
    row("0 in first box", "MemoIp_1", "0", "1", "...", "MemoIp_1", "Mesg3");
    row("0 in gateway", "MemoGateway_1", "0", "1", "...", "MemoGateway_1", "Mesg3");
    // A mask box accepts 0 with no message, and only that box gets the text.
    row("0 in mask", "MemoMask_1", "0", "0", "0...", "MemoMask_1", "");
    row("300 second box", "MemoIp_2", "300", "255", "...", "MemoIp_2", "Mesg10");
    // Characters other than digits are dropped as they are typed, and a space or dot in an empty
    // box does nothing.
    row("letters swallowed", "MemoIp_2", "1a-b2", "12", "...", "MemoIp_2", "");
    row("space in empty box", "MemoIp_2", " .", "", "...", "MemoIp_2", "");
    // The fourth address box passes the focus on to the first mask box. The last mask and gateway
    // boxes keep it.
    row("fourth goes to mask", "MemoIp_4", "254", "254", "...", "MemoMask_1", "");
    row("last mask box stays", "MemoMask_4", "25 .", "25", "...25", "MemoMask_4", "");
    row("last gateway box", "MemoGateway_4", "254", "254", "...", "MemoGateway_4", "");
  }
  void octetTyping() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, mask);
    QFETCH(QString, focus);
    QFETCH(QString, message);
    TFormWlanProp& f = ShownWithFixedAddress();
    // The box is found by object name as an OctetEdit, so Next() is available to check where the
    // focus went.
    auto* edit = f.findChild<OctetEdit*>(box);
    QVERIFY(edit != nullptr);
    TypeInto(edit, typed);
    QCOMPARE(edit->text(), text);
    QCOMPARE(QStringList({f.MemoMask_1->text(), f.MemoMask_2->text(), f.MemoMask_3->text(),
                          f.MemoMask_4->text()})
                 .join('.'),
             mask);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    if (message.isEmpty()) {
      QVERIFY(Boxes().empty());
    } else {
      QCOMPARE(Boxes().size(), std::size_t(1));
      QCOMPARE(Boxes()[0].text, message == "Mesg3" ? Mesg3 : Mesg10);
      QCOMPARE(Boxes()[0].caption, platform::kSystemCaption);
      QCOMPARE(Boxes()[0].icon, MsgIcon::Warning);
      // After a message the corrected text is fully selected, ready to be typed over.
      QCOMPARE(edit->selectedText(), edit->text());
    }
    // When the focus moved on, any text already in the next box is fully selected.
    if (focus != box && edit->Next() != nullptr && !edit->Next()->text().isEmpty())
      QCOMPARE(edit->Next()->selectedText(), edit->Next()->text());
  }

  void anyMaskTextStopsTheFill() {
    TFormWlanProp& f = ShownWithFixedAddress();
    // Text in any mask box, even the last one, stops the fill from class.
    f.MemoMask_4->setText(QStringLiteral("0"));
    TypeInto(f.MemoIp_1, QStringLiteral("192"));
    QCOMPARE(f.MemoMask_1->text(), QString());
    QCOMPARE(f.MemoMask_3->text(), QString());
  }

  void fullBoxWithOneDigitSelected() {
    TFormWlanProp& f = ShownWithFixedAddress();
    f.MemoIp_1->setText(QStringLiteral("192"));
    f.MemoIp_1->setFocus();
    // Selects the third digit, so the 5 replaces it while the box stays at three digits.
    f.MemoIp_1->setSelection(2, 1);
    QTest::keyClick(f.MemoIp_1, Qt::Key_5);
    QCOMPARE(f.MemoIp_1->text(), QStringLiteral("195"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.MemoIp_2));
    // The fill was given "1925", which is no class.
    QCOMPARE(f.MemoMask_1->text(), QString());
    // Full with nothing selected: the focus moves on, the box stays as it was.
    f.MemoIp_3->setText(QStringLiteral("100"));
    f.MemoIp_3->setFocus();
    f.MemoIp_3->deselect();
    QTest::keyClick(f.MemoIp_3, Qt::Key_7);
    QCOMPARE(f.MemoIp_3->text(), QStringLiteral("100"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.MemoIp_4));
  }

  void backspaceAlwaysWorks() {
    TFormWlanProp& f = ShownWithFixedAddress();
    TypeInto(f.MemoMask_4, QStringLiteral("25"));
    // Backspace works even in the last mask box, where a space or dot would keep the focus.
    QTest::keyClick(f.MemoMask_4, Qt::Key_Backspace);
    QCOMPARE(f.MemoMask_4->text(), QStringLiteral("2"));
  }

  // Pasting is the one way to put other characters into a box. The conversion takes a whole
  // decimal number with an optional sign, nothing around it; leaving the box then checks digits.
  void pastedText_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const auto row = [](const char* name, const char* box, const char* pasted, const char* text,
                        const char* message) {
      QTest::newRow(name) << box << pasted << text << message;
    };
    // In the "no number" rows, a conversion error message quotes the pasted text. The text stays
    // as pasted until the box is left.
    const char* const noNumber = "no number";
    row("letter", "MemoIp_2", "1a", "1a", noNumber);
    row("blank before", "MemoIp_2", " 5", " 5", noNumber);
    row("blank after", "MemoIp_2", "5 ", "5 ", noNumber);
    row("blank inside", "MemoIp_2", "1 5", "1 5", noNumber);
    row("sign alone", "MemoIp_2", "-", "-", noNumber);
    // An explicit plus sign converts without a message, yet the digits-only check on leaving still
    // rejects "+".
    row("plus sign", "MemoIp_2", "+5", "+5", "");
    // A negative number is raised to the box's lower bound: 0 with Mesg10 in the second box, and 1
    // with Mesg3 in the first.
    row("negative", "MemoIp_2", "-5", "0", "Mesg10");
    row("negative, first octet", "MemoIp_1", "-5", "1", "Mesg3");
  }
  void pastedText() {
    QFETCH(QString, box);
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TFormWlanProp& f = ShownWithFixedAddress();
    auto* edit = f.findChild<OctetEdit*>(box);
    QVERIFY(edit != nullptr);
    // The clipboard and Ctrl+V are the way around the key filter, which drops non-digits as they
    // are typed.
    QApplication::clipboard()->setText(pasted);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), text);
    if (message.isEmpty()) {
      QVERIFY(Boxes().empty());
    } else {
      QCOMPARE(Boxes().size(), std::size_t(1));
      if (message == QStringLiteral("no number")) {
        QCOMPARE(Boxes()[0].text, QStringLiteral("'%1' is not a valid integer value").arg(pasted));
        QCOMPARE(Boxes()[0].icon, MsgIcon::Error);
      } else {
        QCOMPARE(Boxes()[0].text, message == "Mesg3" ? Mesg3 : Mesg10);
      }
    }
    // Leaving the box: any character but a digit brings the digits-only message.
    const std::size_t before = Boxes().size();
    QTest::keyClick(edit, Qt::Key_Tab);
    const bool digitsOnly =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digitsOnly) {
      QCOMPARE(Boxes().size(), before);
      QVERIFY(QApplication::focusWidget() != edit);
      return;
    }
    // A box holding any non-digit raises one warning on Tab, keeps the focus and selects its whole
    // text.
    QCOMPARE(Boxes().size(), before + 1);
    QCOMPARE(Boxes().back().text,
             QStringLiteral("Invalid characters! Please enter only digit characters."));
    QCOMPARE(Boxes().back().caption, platform::kSystemCaption);
    QCOMPARE(Boxes().back().icon, MsgIcon::Warning);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
    QCOMPARE(edit->selectedText(), text);
  }

  void boxThatCannotTakeTheFocusStillGetsItsBound() {
    // The window is never shown and automatic addressing disables the boxes, so only setText
    // drives the bounds.
    TFormWlanProp& f = Form();  // hidden, group switched off
    f.RadioAutoIp->setChecked(true);
    f.UpdateIpFieldsEnabled();
    f.MemoIp_1->setText(QStringLiteral("0"));
    f.MemoIp_2->setText(QStringLiteral("300"));
    f.MemoIp_3->setText(QStringLiteral("7"));
    // setText alone applies the same bounds as typing: 0 becomes 1 with Mesg3 and 300 becomes 255
    // with Mesg10. The 7 stands, and the two messages come in that order.
    QCOMPARE(f.MemoIp_1->text(), QStringLiteral("1"));
    QCOMPARE(f.MemoIp_2->text(), QStringLiteral("255"));
    QCOMPARE(f.MemoIp_3->text(), QStringLiteral("7"));
    QCOMPARE(Boxes().size(), std::size_t(2));
    QCOMPARE(Boxes()[0].text, Mesg3);
    QCOMPARE(Boxes()[1].text, Mesg10);
  }

  void radiosSwitchTheAddressGroup() {
    TFormWlanProp& f = ShownWithFixedAddress();
    TypeInto(f.MemoIp_1, QStringLiteral("10"));
    const std::initializer_list<QWidget*> boxes{f.MemoIp_1,   f.MemoIp_4,      f.MemoMask_1,
                                                f.MemoMask_4, f.MemoGateway_1, f.MemoGateway_4};
    for (QWidget* w : boxes) {
      QVERIFY(w->isEnabled());
      QCOMPARE(w->palette().color(QPalette::Base), WindowColor());
    }
    // Automatic addressing disables every octet box and label and gives them the disabled colour.
    // The dot strips change their Window colour to match, and typed text is kept.
    QTest::mouseClick(f.RadioAutoIp, Qt::LeftButton);
    for (QWidget* w : boxes) {
      QVERIFY(!w->isEnabled());
      QCOMPARE(w->palette().color(QPalette::Base), MenuColor());
    }
    for (QLabel* l : {f.LabelIp, f.LabelMask, f.LabelGateway}) QVERIFY(!l->isEnabled());
    for (QLabel* frame : {f.StaticText5, f.StaticText6, f.StaticText7})
      QCOMPARE(frame->palette().color(QPalette::Window), MenuColor());
    QCOMPARE(f.MemoIp_1->text(), QStringLiteral("10"));
    // Choosing a fixed address again re-enables the boxes and labels and restores the strips'
    // enabled colour.
    QTest::mouseClick(f.RadioFixedIp, Qt::LeftButton);
    QVERIFY(f.MemoIp_1->isEnabled() && f.LabelGateway->isEnabled());
    QCOMPARE(f.StaticText6->palette().color(QPalette::Window), WindowColor());
  }
};

WL_GUI_TEST_MAIN(WlanPropTest)
#include "wlan_prop_test.moc"
