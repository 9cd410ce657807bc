#include "entry/numbertext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ValueText(double value) {
  char text[kNumberTextRoom];
  const int length = FormatValueText(text, sizeof text, value);
  EXPECT_EQ(length, static_cast<int>(std::string(text).size()));
  return text;
}

std::string General(double value) {
  char text[kNumberTextRoom];
  FormatGeneral(text, sizeof text, value);
  return text;
}

TEST(FormatValueText, CutBeforeThePointNotRounded) {
  EXPECT_EQ(ValueText(1234.99), "1234");
  EXPECT_EQ(ValueText(99.999), "99");
  EXPECT_EQ(ValueText(-5), "-5");
  EXPECT_EQ(ValueText(-5.9), "-5");
  EXPECT_EQ(ValueText(10.0 / 3), "3");
  EXPECT_EQ(ValueText(999999999), "999999999");
  EXPECT_EQ(ValueText(123456789012.75), "123456789012");
}

TEST(FormatValueText, ZeroSmallAndLargeValues) {
  EXPECT_EQ(ValueText(0), "");
  EXPECT_EQ(ValueText(-0.0), "");
  EXPECT_EQ(ValueText(0.5), "0");
  EXPECT_EQ(ValueText(-0.5), "0");
  EXPECT_EQ(ValueText(0.0000153), "0");
  EXPECT_EQ(ValueText(-0.0000153), "0");
  EXPECT_EQ(ValueText(1.5e20), "1.5e+20");
}

TEST(FormatGeneral, FifteenSignificantDigits) {
  EXPECT_EQ(General(5), "5");
  EXPECT_EQ(General(10.0 / 3), "3.33333333333333");
  EXPECT_EQ(General(1000.15), "1000.15");
  EXPECT_EQ(General(-0.0), "0");
  EXPECT_EQ(General(-2.5), "-2.5");
}

}  // namespace
