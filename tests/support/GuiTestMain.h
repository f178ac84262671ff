#pragma once

// The main() of every window test: Qt Test's own set-up, and the design's faces mapped as the
// programs map them, so the windows are measured in the fonts users see them in.

#include <QApplication>
#include <QTest>

#include "platform/DesignFonts.h"
#include "tests/support/TestWaits.h"

#define WL_GUI_TEST_MAIN(TestObject)         \
  int main(int argc, char* argv[]) {         \
    QApplication app(argc, argv);            \
    app.setAttribute(Qt::AA_Use96Dpi, true); \
    platform::MapDesignFonts();              \
    TestObject tc;                           \
    QTEST_SET_MAIN_SOURCE_PATH               \
    return QTest::qExec(&tc, argc, argv);    \
  }

// The main() of the tests of a program that readies the toolkit before it makes its application
// (BeforeApplication()): made the same way, at the density the screen has (QT_FONT_DPI).
#define WL_GUI_TEST_MAIN_AFTER(TestObject, BeforeApplication) \
  int main(int argc, char* argv[]) {                          \
    BeforeApplication();                                      \
    QApplication app(argc, argv);                             \
    platform::MapDesignFonts();                               \
    TestObject tc;                                            \
    QTEST_SET_MAIN_SOURCE_PATH                                \
    return QTest::qExec(&tc, argc, argv);                     \
  }
