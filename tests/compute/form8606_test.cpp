#include <gtest/gtest.h>

#include "compute/forms_support.h"
#include "support/return_state.h"

using namespace forms_test;

namespace {

constexpr int k8606 = 37;

TEST(Form8606, RatioNontaxablePartAndRemainingBasis) {
  const struct {
    double basis, value, distributions;
    const char* ratio;
    double nontaxable, remaining;
  } cases[] = {
      {2000, 8000, 2000, "0.2", 400, 1600},
      {1000, 2000, 1000, "0.3333", 333, 667},
      {3000, 0, 1000, "1", 1000, 2000},       // not over 1
      {3000, 0, 0, "<none>", 0, 3000},        // no value and no distributions: no ratio
      {1000, 1000, 0, "1", 0, 1000},
  };
  for (const auto& c : cases) {
    ResetReturnState();
    SetNumber(k8606, 21, c.basis);
    if (c.value != 0) SetNumber(k8606, 32, c.value);
    if (c.distributions != 0) SetNumber(k8606, 34, c.distributions);
    ComputeOnly(k8606);
    SCOPED_TRACE(c.basis + c.value + c.distributions);
    EXPECT_EQ(Number(k8606, 30), c.basis);
    EXPECT_EQ(Number(k8606, 35), c.value + c.distributions);
    EXPECT_EQ(Shown(k8606, 36), c.ratio);
    EXPECT_EQ(Number(k8606, 38), c.nontaxable);
    EXPECT_EQ(Number(k8606, 39), c.remaining);
    EXPECT_EQ(NumberDecimals, 0);
  }
}

TEST(Form8606, BasisFromContributionsAndEarlierYears) {
  SetNumber(k8606, 12, 1000);
  SetNumber(k8606, 14, 500);
  SetNumber(k8606, 16, 250);
  SetNumber(k8606, 19, 1750);
  SetNumber(k8606, 21, 4000);
  SetNumber(k8606, 23, 300);
  SetNumber(k8606, 26, 500);
  SetNumber(k8606, 28, 100);
  ComputeOnly(k8606);
  EXPECT_EQ(Number(k8606, 17), 1750);
  EXPECT_EQ(Number(k8606, 24), 6050);
  EXPECT_EQ(Number(k8606, 27), 5550);
  EXPECT_EQ(Number(k8606, 30), 5650);
  EXPECT_FALSE(Has(k8606, 36));
  EXPECT_EQ(Number(k8606, 39), 5650);
}

TEST(Form8606, EachCopyTakesItsOwnersName) {
  SetText(1, 201, "John");
  SetText(1, 202, "Smith");
  SetText(1, 204, "Mary");
  SetText(1, 205, "Jones");
  SetText(1, 10, "987-65-4321");
  SetNumber(k8606, 21, 100, 2);  // only the second copy: the taxpayer's
  ComputeOnly(k8606);
  EXPECT_EQ(Shown(k8606, 3, 2), "John Smith");
  EXPECT_FALSE(Has(k8606, 4, 2));  // no number on Form 1040 for the taxpayer
  SetNumber(k8606, 21, 100);
  ComputeOnly(k8606);
  EXPECT_EQ(Shown(k8606, 3), "John Smith");
  EXPECT_EQ(Shown(k8606, 3, 2), "Mary Jones");
  EXPECT_EQ(Shown(k8606, 4, 2), "987-65-4321");
  SetText(k8606, 41, "T", 'o', 2);
  ComputeOnly(k8606);
  EXPECT_EQ(Shown(k8606, 3, 2), "John Smith");  // coded for the taxpayer
  EXPECT_EQ(Number(k8606, 30, 2), 100);
}

}  // namespace
