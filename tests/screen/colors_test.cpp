#include "screen/colors.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(ColorSlots, ProgramStartsWithTheColourDefaults) {
  EXPECT_EQ(ColorSlots[0], 0x60);
  EXPECT_EQ(ColorSlots[29], 0x53);
  EXPECT_EQ(ColorSlots[68], 0x4B);
  EXPECT_EQ(ColorSlots[78], 0x70);
  EXPECT_STREQ(ColorDefaults[68].name, "Errors");
  EXPECT_STREQ(ColorDefaults[3].name, "Line 4 - currently blank");
  EXPECT_STREQ(ColorDefaults[78].name, "Highlighted help key");
}

TEST(ColorSlots, MonochromeResetReplacesEveryNamedSlotOnly) {
  for (int slot = kNamedColorSlots; slot < kColorSlotCount; ++slot) ColorSlots[slot] = 0x5A;
  LoadColorDefaults(false);
  struct Expected {
    int slot;
    uint8_t mono;
  };
  const Expected expected[] = {{0, 0x70}, {1, 0x4E}, {7, 0x4C}, {17, 0x70}, {27, 0x0F}, {29, 0x70},
                               {33, 0x40}, {39, 0x5F}, {49, 0x0C}, {68, 0x70}, {75, 0x07}, {77, 0x40}};
  for (const Expected& e : expected) EXPECT_EQ(ColorSlots[e.slot], e.mono) << "slot " << e.slot;
  for (int slot = 0; slot < kNamedColorSlots; ++slot) EXPECT_EQ(ColorSlots[slot], ColorDefaults[slot].mono);
  for (int slot = kNamedColorSlots; slot < kColorSlotCount; ++slot) EXPECT_EQ(ColorSlots[slot], 0x5A);

  LoadColorDefaults(true);
  EXPECT_EQ(ColorSlots[1], 0x70);
  EXPECT_EQ(ColorSlots[33], 0x6C);
  EXPECT_EQ(ColorSlots[99], 0x5A);
}
