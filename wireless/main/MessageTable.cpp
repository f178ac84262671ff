/*
 * Holds the ten shared message texts, fills them with built-in English, and lets a language file
 * replace them by key; kEntries and kEnglish are matched by index, so index i is the message keyed
 * "Mesg" followed by i + 1.
 */
#include "wireless/main/MessageTable.h"

#include <array>

QString Mesg1, Mesg2, Mesg3, Mesg4, Mesg5, Mesg6, Mesg7, Mesg8, Mesg9, Mesg10;

namespace {

// The order must stay in step with kEnglish: SetDefaultMessages pairs the two arrays by index.
const std::array<QString*, 10> kEntries = {&Mesg1, &Mesg2, &Mesg3, &Mesg4, &Mesg5,
                                           &Mesg6, &Mesg7, &Mesg8, &Mesg9, &Mesg10};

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

}  // namespace

QString MessageKey(int n) { return QStringLiteral("Mesg%1").arg(n); }

void SetDefaultMessages() {
  for (std::size_t i = 0; i < kEntries.size(); ++i) *kEntries[i] = QString::fromLatin1(kEnglish[i]);
}

void ReplaceMessage(const QString& key, const QString& value) {
  if (value.isEmpty()) return;
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    // The comparison is case-sensitive; for example, "Mesg4" matches at i = 3 and replaces Mesg4,
    // while "mesg4" matches nothing.
    if (key == MessageKey(static_cast<int>(i) + 1)) {
      *kEntries[i] = value;
      return;
    }
  }
}
