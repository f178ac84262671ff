// The faces the windows were drawn with, as the programs and these tests map them at start-up.

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include "platform/DesignFonts.h"
#include "tests/support/GuiTestMain.h"

class DesignFontsTest : public QObject {
  Q_OBJECT

private slots:
  void everyDesignFaceIsTheOneStandIn_data();
  void everyDesignFaceIsTheOneStandIn();
  void formsDefaultToTheSystemFaceAtEightPoints();
};

void DesignFontsTest::everyDesignFaceIsTheOneStandIn_data() {
  QTest::addColumn<QString>("face");
  QTest::addColumn<bool>("bold");
  for (const char* face : {"MS Sans Serif", "Arial", "Verdana"}) {
    QTest::addRow("%s", face) << QString::fromLatin1(face) << false;
    QTest::addRow("%s bold", face) << QString::fromLatin1(face) << true;
  }
}

void DesignFontsTest::everyDesignFaceIsTheOneStandIn() {
  QFETCH(QString, face);
  QFETCH(bool, bold);
  QFont font(face);
  font.setPixelSize(11);
  font.setBold(bold);
  const QFontInfo used(font);
  QCOMPARE(used.family(), platform::kDesignFontFamily);
  QCOMPARE(used.bold(), bold);
  QCOMPARE(used.pixelSize(), 11);
}

void DesignFontsTest::formsDefaultToTheSystemFaceAtEightPoints() {
  QCOMPARE(QFontInfo(QApplication::font()).family(), platform::kDesignFontFamily);
  QCOMPARE(QApplication::font().pixelSize(), 11);
  // A control that names a face of its own still takes its widths unhinted from the default.
  QLabel label;
  QFont own(QStringLiteral("Arial"));
  own.setPixelSize(16);
  label.setFont(own);
  QCOMPARE(label.font().hintingPreference(), QFont::PreferVerticalHinting);
  QCOMPARE(QFontInfo(label.font()).family(), platform::kDesignFontFamily);
}

WL_GUI_TEST_MAIN(DesignFontsTest)
#include "design_fonts_test.moc"
