#include <gtest/gtest.h>

#include "wireless/main/proto/AddressFormat.h"

namespace {

TEST(AddressFormat, DottedAddressInUsualOrder) {
  const struct {
    std::uint32_t address;
    const char* text;
  } rows[] = {
      {0x0A4D0002u, "10.77.0.2"},    {0x00000000u, "0.0.0.0"}, {0xFFFFFFFFu, "255.255.255.255"},
      {0xC0A80114u, "192.168.1.20"}, {0x01020304u, "1.2.3.4"},
  };
  for (const auto& row : rows) EXPECT_EQ(DottedAddress(row.address), row.text) << row.text;
}

TEST(AddressFormat, MacTextUpperCasePairs) {
  const TMacAddress mac{0x02, 0xab, 0x0c, 0xDE, 0x00, 0xF1};
  EXPECT_EQ(MacText(mac), "02:AB:0C:DE:00:F1");
  EXPECT_EQ(MacText(mac, '-'), "02-AB-0C-DE-00-F1");
  EXPECT_EQ(MacText(TMacAddress{}), "00:00:00:00:00:00");
  EXPECT_EQ(MacText(TMacAddress{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, '-'), "FF-FF-FF-FF-FF-FF");
}

}  // namespace
