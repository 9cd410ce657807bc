#include "entry/numbertext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Shown(double value, int decimals) {
  char text[kNumberTextRoom];
  const int length = FormatNumber(text, sizeof text, value, decimals);
  EXPECT_EQ(length, static_cast<int>(std::string(text).size()));
  return text;
}

std::string General(double value) {
  char text[kNumberTextRoom];
  FormatGeneral(text, sizeof text, value);
  return text;
}

TEST(FormatNumber, DigitsAfterThePointAreCutNotRounded) {
  EXPECT_EQ(Shown(1234.99, 0), "1234");
  EXPECT_EQ(Shown(99.999, 0), "99");
  EXPECT_EQ(Shown(-5, 0), "-5");
  EXPECT_EQ(Shown(10.0 / 3, 0), "3");
  EXPECT_EQ(Shown(10.0 / 3, 2), "3.33");
  EXPECT_EQ(Shown(0.125, 4), "0.125");
  EXPECT_EQ(Shown(2.50001, 2), "2.5");  // no trailing zeros
  EXPECT_EQ(Shown(999999999, 0), "999999999");
  EXPECT_EQ(Shown(123456789012.75, 0), "123456789012");
}

TEST(FormatNumber, ZeroSmallAndLargeValues) {
  EXPECT_EQ(Shown(0, 0), "");
  EXPECT_EQ(Shown(-0.0, 4), "");
  EXPECT_EQ(Shown(0.5, 0), "0");
  EXPECT_EQ(Shown(-0.5, 0), "0");
  EXPECT_EQ(Shown(0.0000153, 0), "0");
  EXPECT_EQ(Shown(0.0000153, 5), "0.00001");
  EXPECT_EQ(Shown(-0.0000153, 6), "-0.000015");
  EXPECT_EQ(Shown(1.5e20, 0), "1.5e+20");
}

TEST(FormatGeneral, FifteenSignificantDigits) {
  EXPECT_EQ(General(5), "5");
  EXPECT_EQ(General(10.0 / 3), "3.33333333333333");
  EXPECT_EQ(General(1000.15), "1000.15");
  EXPECT_EQ(General(-0.0), "0");
  EXPECT_EQ(General(-2.5), "-2.5");
}

}  // namespace
