#include <gtest/gtest.h>

#include "compute/forms_support.h"

using namespace forms_test;

namespace {

constexpr int k4952 = 24;
constexpr int kInterestLines = 100;  // schedule 37, to item 6
constexpr int kIncomeLines = 110;    // schedule 38, to item 8
constexpr int kPhaseInLines = 120;   // schedule 39, to item 10
constexpr int kInterestAdjustments = 130;
constexpr int kIncomeAdjustments = 140;

void Line(int item, double amount, int line = 1) { SetColumnNumber(k4952, item, line, 1, 2, amount); }

TEST(Form4952, PhaseInOfTheLimitation) {
  const struct {
    int status;  // Form 1040 box
    double interest, income, phaseIn;
    double netIncome, excess, beyond, within, disallowed, deduction;
  } cases[] = {
      {19, 3000, 0, 0, 0, 3000, 0, 3000, 1800, 1200},         // no investment income: 12 = 6
      {19, 20000, 5000, 0, 5000, 15000, 5000, 10000, 11000, 9000},
      {19, 20000, 5000, 1000, 4000, 16000, 5000, 11000, 11600, 8400},
      {23, 20000, 5000, 0, 5000, 15000, 10000, 5000, 13000, 7000},  // separately: 5,000
  };
  for (const auto& c : cases) {
    ResetProgramState();
    Check(1, c.status);
    Line(kInterestLines, c.interest / 2);
    Line(kInterestLines, c.interest / 2, 2);
    if (c.income != 0) Line(kIncomeLines, c.income);
    if (c.phaseIn != 0) Line(kPhaseInLines, c.phaseIn);
    ComputeOnly(k4952);
    SCOPED_TRACE(c.interest + c.phaseIn);
    EXPECT_EQ(Number(k4952, 6), c.interest);
    EXPECT_EQ(Number(k4952, 11), c.netIncome);
    EXPECT_EQ(Number(k4952, 12), c.excess);
    EXPECT_EQ(Number(k4952, 17), c.status == 23 ? 5000 : 10000);
    EXPECT_EQ(Number(k4952, 21), c.beyond);
    EXPECT_EQ(Number(k4952, 22), c.within);
    EXPECT_EQ(Number(k4952, 26), c.disallowed);
    EXPECT_EQ(Number(k4952, 27), c.deduction);
    EXPECT_EQ(Number(k4952, 37), c.disallowed);
    EXPECT_EQ(Number(k4952, 38), c.deduction);
  }
}

TEST(Form4952, AdjustedAmountsForTheComparison) {
  Check(1, 19);
  Line(kInterestLines, 30000);
  Line(kIncomeLines, 2000);
  Line(kInterestAdjustments, 4000);
  Line(kIncomeAdjustments, 500);
  ComputeOnly(k4952);
  EXPECT_EQ(Number(k4952, 14), 26000);
  EXPECT_EQ(Number(k4952, 15), 1500);
  EXPECT_EQ(Number(k4952, 20), 11500);
  EXPECT_EQ(Number(k4952, 21), 14500);
  EXPECT_EQ(Number(k4952, 12), 28000);
  EXPECT_EQ(Number(k4952, 22), 13500);
  EXPECT_EQ(Number(k4952, 23), 8100);
  EXPECT_EQ(Number(k4952, 24), 22600);
  EXPECT_EQ(Number(k4952, 27), 7400);
  EXPECT_EQ(Number(k4952, 40), 4000);
  EXPECT_EQ(Number(k4952, 41), 500);
}

TEST(Form4952, CarryforwardFromLastYear) {
  Check(1, 19);
  Line(kInterestLines, 2000);
  Line(kIncomeLines, 5000);
  SetNumber(k4952, 29, 4000);
  ComputeOnly(k4952);
  for (int item = 12; item <= 24; ++item) EXPECT_FALSE(Has(k4952, item)) << item;
  EXPECT_FALSE(Has(k4952, 26));
  EXPECT_EQ(Number(k4952, 27), 2000);
  EXPECT_EQ(Number(k4952, 31), 5000);
  EXPECT_EQ(Number(k4952, 32), 2000);
  EXPECT_EQ(Number(k4952, 34), 3000);
  EXPECT_EQ(Number(k4952, 35), 3000);
  EXPECT_EQ(Number(k4952, 36), 1000);
  EXPECT_EQ(Number(k4952, 37), 1000);
  EXPECT_EQ(Number(k4952, 38), 5000);

  At(k4952, 1, kIncomeLines, 1);
  FreeDetailColumns(CurrentNode);
  DeleteValue();  // no income left: nothing of the carryforward is allowed
  ComputeOnly(k4952);
  EXPECT_FALSE(Has(k4952, 8));
  EXPECT_FALSE(Has(k4952, 31));
  EXPECT_FALSE(Has(k4952, 35));
  EXPECT_EQ(Number(k4952, 36), 4000);
  EXPECT_EQ(Number(k4952, 37), 4000 + 1200);
}

// Computed before Schedule A, which the carry code feeds.
TEST(Form4952, ThroughTheEntireReturn) {
  Check(1, 19);
  SetNumber(1, 85, 50000);
  Line(kInterestLines, 6000);
  SetCarry(k4952, 42, 2, 1, 21);  // Schedule A, mortgage interest line
  ComputeReturn();
  EXPECT_EQ(Number(k4952, 38), 2400);
  EXPECT_EQ(Number(2, 21), 2400);
  EXPECT_EQ(Number(2, 30), 2400);

  Line(kInterestLines, 0);
  ComputeReturn();
  EXPECT_FALSE(Has(k4952, 38));
  EXPECT_FALSE(Has(2, 21));
}

}  // namespace
