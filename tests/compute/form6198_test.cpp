#include <gtest/gtest.h>

#include "compute/forms_support.h"

using namespace forms_test;

namespace {

constexpr int k6198 = 28;

TEST(Form6198, LossLimitedToTheAmountAtRisk) {
  const struct {
    double income, basis;
    double atRisk, deductible;
  } cases[] = {
      {-10000, 3000, 3000, -3000},
      {-2000, 3000, 3000, -2000},
      {5000, 3000, 3000, 5000},    // a profit is not limited
      {-1000, -500, 0, 0},         // nothing at risk
  };
  for (const auto& c : cases) {
    ResetProgramState();
    SetNumber(k6198, 6, c.income);
    SetNumber(k6198, 20, c.basis);
    SetCarry(k6198, 58, 1, 1, 99);
    ComputeOnly(k6198);
    SCOPED_TRACE(c.income);
    EXPECT_EQ(Number(k6198, 17), c.income);
    EXPECT_EQ(Number(k6198, 27), c.atRisk);
    EXPECT_EQ(Number(k6198, 53), c.atRisk);
    EXPECT_EQ(Number(k6198, 56), c.deductible);
    EXPECT_EQ(Number(1, 99), c.deductible);
  }
}

TEST(Form6198, ProfitOrLossFromItsParts) {
  SetNumber(k6198, 6, -8000);
  SetNumber(k6198, 9, 1000);
  SetNumber(k6198, 10, -500);
  SetNumber(k6198, 11, 200);
  SetNumber(k6198, 13, 300);   // other income and gains
  SetNumber(k6198, 15, 2000);  // other deductions and losses
  SetNumber(k6198, 20, 4000);
  SetNumber(k6198, 21, 1000);
  SetNumber(k6198, 23, 1500);
  ComputeOnly(k6198);
  EXPECT_EQ(Number(k6198, 17), -9000);
  EXPECT_EQ(Number(k6198, 22), 5000);
  EXPECT_EQ(Number(k6198, 24), 3500);
  EXPECT_EQ(Number(k6198, 27), 3500);
  EXPECT_EQ(Number(k6198, 56), -3500);
}

TEST(Form6198, DetailedComputationOfTheAmountAtRisk) {
  SetNumber(k6198, 6, -20000);
  SetNumber(k6198, 20, 1000);  // the simplified amount is smaller
  SetNumber(k6198, 29, 8000);
  SetNumber(k6198, 30, 2000);
  SetNumber(k6198, 32, 1000);
  SetNumber(k6198, 39, 500);
  SetNumber(k6198, 41, 500);
  SetNumber(k6198, 45, 1200);
  SetNumber(k6198, 47, 800);
  ComputeOnly(k6198);
  EXPECT_EQ(Number(k6198, 31), 10000);
  EXPECT_EQ(Number(k6198, 35), 9000);
  EXPECT_EQ(Number(k6198, 40), 1000);
  EXPECT_EQ(Number(k6198, 43), 10000);
  EXPECT_EQ(Number(k6198, 46), 2000);
  EXPECT_EQ(Number(k6198, 49), 8000);
  EXPECT_EQ(Number(k6198, 51), 8000);
  EXPECT_EQ(Number(k6198, 53), 8000);
  EXPECT_EQ(Number(k6198, 56), -8000);
  EXPECT_FALSE(Has(k6198, 100));  // scratch items are not stored

  // Last year's amount replaces the one at the effective date.
  SetNumber(k6198, 36, 7000);
  ComputeOnly(k6198);
  EXPECT_EQ(Number(k6198, 35), 7000);
  EXPECT_EQ(Number(k6198, 53), 6000);
  // Entered as 0, the typed line 15 stays.
  SetNumber(k6198, 36, 0);
  SetNumber(k6198, 35, 4000);
  ComputeOnly(k6198);
  EXPECT_EQ(Number(k6198, 35), 4000);
  EXPECT_EQ(Number(k6198, 53), 3000);
  // Totals typed on lines 16 and 18 stay when their parts are empty.
  for (int item : {39, 41, 45, 47}) {
    At(k6198, 1, item);
    DeleteValue();
  }
  SetNumber(k6198, 40, 300);
  SetNumber(k6198, 46, 100);
  ComputeOnly(k6198);
  EXPECT_EQ(Number(k6198, 43), 4300);
  EXPECT_EQ(Number(k6198, 49), 4200);
}

TEST(Form6198, EveryActivityCarriesItsOwnLoss) {
  SetNumber(k6198, 6, -5000);
  SetNumber(k6198, 20, 2000);
  SetCarry(k6198, 58, 6, 1, 122);
  SetNumber(k6198, 6, -700, 3);
  SetNumber(k6198, 20, 2000, 3);
  SetCarry(k6198, 58, 6, 2, 122, 1, 3);
  ComputeOnly(k6198);
  EXPECT_EQ(Number(6, 122), -2000);
  EXPECT_EQ(Number(6, 122, 2), -700);
}

}  // namespace
