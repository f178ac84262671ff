#include <gtest/gtest.h>

#include <QString>
#include <array>
#include <iterator>

#include "wireless/main/MessageTable.h"

namespace {

const std::array<QString*, 10> kEntries = {&Mesg1, &Mesg2, &Mesg3, &Mesg4, &Mesg5,
                                           &Mesg6, &Mesg7, &Mesg8, &Mesg9, &Mesg10};

std::array<QString, 10> Snapshot() {
  std::array<QString, 10> s;
  for (std::size_t i = 0; i < kEntries.size(); ++i) s[i] = *kEntries[i];
  return s;
}

// Taken while the globals of this file are initialised, before any test runs.
const bool gEmptyAtStart = [] {
  for (const QString* e : kEntries)
    if (!e->isEmpty()) return false;
  return true;
}();

TEST(MessageTable, EmptyUntilTheMainWindowSetsThem) {
  EXPECT_TRUE(gEmptyAtStart);
  SetDefaultMessages();
  for (std::size_t i = 0; i < kEntries.size(); ++i) EXPECT_FALSE(kEntries[i]->isEmpty()) << i + 1;
  EXPECT_EQ(Mesg4, QStringLiteral("Your computer and the device are on different subnet."));
}

TEST(MessageTable, EachKeyReplacesOnlyItsOwnEntry) {
  for (int n = 1; n <= 10; ++n) {
    SetDefaultMessages();
    const auto english = Snapshot();
    ASSERT_EQ(MessageKey(n), QStringLiteral("Mesg%1").arg(n));
    ReplaceMessage(MessageKey(n), QStringLiteral("translated"));
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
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
    ReplaceMessage(QString::fromLatin1(key), QString());
    ReplaceMessage(QString::fromLatin1(key), QStringLiteral(""));
  }
  for (std::size_t k = 1; k < std::size(keys); ++k)
    ReplaceMessage(QString::fromLatin1(keys[k]), QStringLiteral("x"));
  EXPECT_EQ(Snapshot(), english);
}

}  // namespace
