#include <gtest/gtest.h>

#include "compute/forms_support.h"
#include "support/return_state.h"

using namespace forms_test;

namespace {

constexpr int k2441 = 14;

TEST(Form2441, PercentageByAdjustedGrossIncome) {
  const struct {
    double income;
    const char* percentage;
    double credit;  // on 2,400
  } cases[] = {
      {-100, "<none>", 0},  {1, "0.3", 720},        {10000, "0.3", 720},      {10001, "0.29", 696},
      {15000, "0.27", 648}, {26000, "0.22", 528},   {28000, "0.21", 504},     {28001, "0.2", 480},
      {90000, "0.2", 480},
  };
  for (const auto& c : cases) {
    ResetReturnState();
    Check(1, 19);
    SetNumber(1, 114, c.income);
    SetNumber(1, 206, 15000);
    SetNumber(k2441, 4, 1);
    SetNumber(k2441, 7, 3000);
    ComputeOnly(k2441);
    SCOPED_TRACE(c.income);
    EXPECT_EQ(Shown(k2441, 17), c.percentage);
    EXPECT_EQ(Number(k2441, 14), 2400);
    EXPECT_EQ(Number(k2441, 18), c.credit);
    EXPECT_EQ(Number(k2441, 23), c.credit);
    EXPECT_EQ(Number(1, 145), c.credit);
    EXPECT_EQ(Number(k2441, 7), 3000);  // the typed expenses stay
    EXPECT_EQ(NumberDecimals, 0);
  }
}

TEST(Form2441, ExpenseLimitAndEarnedIncome) {
  const struct {
    double persons, expenses, yourWages, business, farm;
    double limited;
  } cases[] = {
      {1, 3000, 15000, 0, 0, 2400},
      {2, 6000, 15000, 0, 0, 4800},
      {3, 4000, 15000, 0, 0, 4000},
      {2, 6000, 1000, 1500, 500, 3000},  // wages, business and farm profits
      {1, 3000, 2000, -5000, 0, 0},      // a business loss leaves no earned income
  };
  for (const auto& c : cases) {
    ResetReturnState();
    Check(1, 19);
    SetNumber(1, 114, 40000);
    SetNumber(1, 206, c.yourWages);
    SetNumber(1, 207, 9999);  // the spouse's wages do not count for a single return
    if (c.business != 0) SetNumber(4, 109, c.business);
    if (c.farm != 0) SetNumber(7, 123, c.farm);
    SetNumber(k2441, 4, c.persons);
    SetNumber(k2441, 7, c.expenses);
    ComputeOnly(k2441);
    SCOPED_TRACE(c.expenses);
    EXPECT_EQ(Number(k2441, 8), c.yourWages + c.business + c.farm);
    EXPECT_FALSE(Has(k2441, 10));
    EXPECT_FALSE(Has(k2441, 12));
    EXPECT_EQ(Number(k2441, 14), c.limited);
    EXPECT_EQ(Number(1, 145), RoundedDollars(c.limited * 0.2));
  }
}

TEST(Form2441, JointReturnTakesTheSmallerEarnedIncome) {
  SetNumber(1, 114, 16000);
  SetNumber(1, 206, 15000);
  SetNumber(1, 207, 600);
  SetNumber(4, 110, 400);  // the spouse's business
  SetNumber(k2441, 4, 1);
  SetNumber(k2441, 7, 3000);
  SetNumber(k2441, 21, 15);
  ComputeOnly(k2441);  // no filing status box: joint
  EXPECT_EQ(Number(k2441, 8), 15000);
  EXPECT_EQ(Number(k2441, 10), 1000);
  EXPECT_EQ(Number(k2441, 12), 1000);
  EXPECT_EQ(Number(k2441, 14), 1000);
  EXPECT_EQ(Number(k2441, 18), 270);
  EXPECT_EQ(Number(k2441, 23), 285);
  EXPECT_EQ(Number(1, 145), 285);

  SetNumber(1, 207, 16000);  // the taxpayer's is now the smaller
  ComputeOnly(k2441);
  EXPECT_EQ(Number(k2441, 12), 15000);
  EXPECT_EQ(Number(k2441, 14), 2400);
}

// The earned-income limit follows the filing status box: both spouses' incomes
// only on a joint return (or with no box, the joint default); a qualifying
// widow(er) has the joint rates but her or his own earned income.
TEST(Form2441, EarnedIncomeRuleByTheFilingStatusBox) {
  const struct {
    int box;  // 0: none
    double spouseWages;
    double earned, credit;
  } cases[] = {
      // One child, expenses 3,000, own wages 15,000, AGI 15,000: 2,400 at 27% is 648.
      {27, 0, 2400, 648},
      {27, 1000, 2400, 648},  // a widow(er)'s spouse's entry does not count
      {19, 0, 2400, 648},
      {25, 0, 2400, 648},
      {23, 0, 2400, 648},
      // Joint: the smaller earned income, here the spouse's 1,000 at 27%: 270.
      {21, 1000, 1000, 270},
      {0, 1000, 1000, 270},
      {21, 0, 0, 0},
  };
  for (const auto& c : cases) {
    ResetReturnState();
    if (c.box != 0) Check(1, c.box);
    SetNumber(1, 114, 15000);
    SetNumber(1, 206, 15000);
    if (c.spouseWages != 0) SetNumber(1, 207, c.spouseWages);
    SetNumber(k2441, 4, 1);
    SetNumber(k2441, 7, 3000);
    ComputeOnly(k2441);
    SCOPED_TRACE(c.box);
    SCOPED_TRACE(c.spouseWages);
    EXPECT_EQ(Number(k2441, 14), c.earned);
    EXPECT_EQ(Number(k2441, 18), c.credit);
    EXPECT_EQ(Number(1, 145), c.credit);
  }
}

TEST(Form2441, BoxTwentySixKeepsOnlyTheEnteredEarnedIncomes) {
  Check(1, 19);
  SetNumber(1, 114, 20000);
  SetNumber(1, 206, 20000);
  SetNumber(k2441, 4, 1);
  SetNumber(k2441, 7, 2000);
  SetNumber(k2441, 24, 800);
  ComputeOnly(k2441);
  EXPECT_EQ(Number(k2441, 8), 20800);
  EXPECT_EQ(Number(k2441, 24), 800);  // not stored back
  Check(k2441, 26);
  ComputeOnly(k2441);
  EXPECT_EQ(Number(k2441, 8), 800);
  EXPECT_EQ(Number(k2441, 14), 800);
  EXPECT_EQ(Number(1, 145), 200);

  At(k2441, 1, 7);
  DeleteValue();
  ComputeOnly(k2441);
  EXPECT_FALSE(Has(k2441, 18));
  EXPECT_FALSE(Has(1, 145));  // no credit removes it from Form 1040
}

// The credit reduces the tax in the entire return.
TEST(Form2441, ThroughTheEntireReturn) {
  Check(1, 19);
  SetNumber(1, 85, 15000);
  SetNumber(k2441, 4, 1);
  SetNumber(k2441, 7, 1000);
  SetNumber(k2441, 24, 15000);  // no wages schedule: the earned income typed here
  ComputeReturn();
  EXPECT_EQ(Number(1, 114), 15000);
  EXPECT_EQ(Number(k2441, 14), 1000);
  EXPECT_EQ(Number(1, 145), 270);
  EXPECT_EQ(Number(1, 154), 270);
  EXPECT_EQ(Number(1, 155), Number(1, 144) - 270);
}

}  // namespace
