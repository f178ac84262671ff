/*
 * Tests ten global message strings, Mesg1 to Mesg10, that start empty, are filled with English
 * defaults by SetDefaultMessages, and have single entries replaced by ReplaceMessage under keys
 * made by MessageKey. Snapshot copies all ten so a test can check that a replacement touched only
 * its own entry. The globals are shared across tests, so each test calls SetDefaultMessages before
 * it checks anything.
 */
#include <gtest/gtest.h>

#include <QString>
#include <array>
#include <iterator>

#include "wireless/main/MessageTable.h"

namespace {

// Index i holds the entry of key i + 1.
const std::array<QString*, 10> kEntries = {&Mesg1, &Mesg2, &Mesg3, &Mesg4, &Mesg5,
                                           &Mesg6, &Mesg7, &Mesg8, &Mesg9, &Mesg10};

std::array<QString, 10> Snapshot() {
  std::array<QString, 10> s;
  for (std::size_t i = 0; i < kEntries.size(); ++i) s[i] = *kEntries[i];
  return s;
}

// Taken while the globals of this file are initialised, before any test runs.
const bool gEmptyAtStart = [] {
  // A single nonempty entry makes the flag false.
  for (const QString* e : kEntries)
    if (!e->isEmpty()) return false;
  return true;
}();

// The English texts as the windows show them, character for character.
const std::array<const char*, 10> kEnglish = {
    "The password you entered is not correct. Please enter the correct password.",
    "The WPA key should be entered as 8 to 63 ascii characters.",
    "Illegal input, please input value between 1~223.",
    "Your computer and the device are on different subnet.",
    "Make sure to set the IP address of your computer or the device on the same subnet, then try "
    "again.",
    "Settings of device:",
    "IP address",
    "Subnet Mask",
    "Set the IP address of your computer on the same subnet with the device, then try again.",
    "Illegal input, please input value between 0~255.",
};

TEST(MessageTable, EmptyUntilTheMainWindowSetsThem) {
  EXPECT_TRUE(gEmptyAtStart);
  SetDefaultMessages();
  for (std::size_t i = 0; i < kEntries.size(); ++i)
    EXPECT_EQ(*kEntries[i], QString::fromUtf8(kEnglish[i])) << "Mesg" << i + 1;
}

TEST(MessageTable, EachKeyReplacesOnlyItsOwnEntry) {
  for (int n = 1; n <= 10; ++n) {
    SetDefaultMessages();
    const auto english = Snapshot();
    // Key n must be exactly "Mesg" followed by n, e.g. 4 gives "Mesg4".
    ASSERT_EQ(MessageKey(n), QStringLiteral("Mesg%1").arg(n));
    ReplaceMessage(MessageKey(n), QStringLiteral("translated"));
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
      // i counts from zero, so entry i belongs to key i + 1.
      if (static_cast<int>(i) + 1 == n)
        EXPECT_EQ(*kEntries[i], QStringLiteral("translated")) << "key " << n;
      else
        EXPECT_EQ(*kEntries[i], english[i]) << "key " << n << " changed entry " << i + 1;
    }
  }
}

TEST(MessageTable, EmptyValuesAndUnknownKeysChangeNothing) {
  SetDefaultMessages();
  const auto english = Snapshot();
  // The first key is real: an empty translation of it keeps the English text.
  const char* keys[] = {"Mesg4",  "Mesg0",  "Mesg11", "mesg4", "MESG4",
                        " Mesg4", "Mesg4 ", "Mesg01", ""};
  for (const char* key : keys) {
    // Both a null string and an empty one are tried.
    ReplaceMessage(QString::fromLatin1(key), QString());
    ReplaceMessage(QString::fromLatin1(key), QStringLiteral(""));
  }
  // Starting at 1 skips the real key "Mesg4". A nonempty "x" thus reaches only unknown keys: wrong
  // case, padding, a leading zero, numbers out of range and the empty key.
  for (std::size_t k = 1; k < std::size(keys); ++k)
    ReplaceMessage(QString::fromLatin1(keys[k]), QStringLiteral("x"));
  EXPECT_EQ(Snapshot(), english);
}

}  // namespace
