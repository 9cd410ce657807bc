// The 1988 earned income credit on Form 1040 line 56 (item 167).
#include <gtest/gtest.h>

#include "compute/form1040.h"
#include "compute/forms_support.h"
#include "support/return_state.h"

using namespace forms_test;

namespace {

// The table: each 50-dollar row figured at its midpoint, 14% up to 873.60, less
// 10% above 9,840; from 9,850 up the smaller of the earned income's and the
// adjusted gross income's rows.
TEST(EarnedIncomeCredit, TableRowsAtTheirMidpoints) {
  const struct {
    double earned, income, credit;
  } cases[] = {
      {10, 10, 4},            // row 0-50: 25 x 14% = 3.50
      {1000, 1000, 144},      // 1,025 x 14% = 143.50
      {6200, 6200, 872},      // 6,225 x 14% = 871.50
      {6250, 6250, 874},      // 6,275 x 14% = 878.50, at most 873.60
      {9800, 9800, 874},      // 9,825: below the phase-out
      {9849, 9849, 874},
      {9850, 9850, 870},      // 873.60 - 10% of 35 = 870.10
      {15000, 15000, 355},    // 873.60 - 518.50 = 355.10
      {18550, 18550, 0},      // 873.60 - 873.50 = 0.10
      {18575, 1000, 0},
      {18576, 1000, 0},       // at the limit: no credit
      {1000, 18576, 0},
      {5000, 12000, 655},     // earned 704 (5,025), AGI 655 (873.60 - 218.50): the smaller
      {3000, 9000, 424},      // AGI below 9,850 is not looked up: 3,025 x 14% = 423.50
      {3000, 17000, 155},     // the AGI row: 873.60 - 718.50 = 155.10
      {12000, 10000, 655},    // the larger amount is the earned income's
      {0, 5000, 0},
      {-500, 5000, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EarnedIncomeCredit(c.earned, c.income), c.credit) << c.earned << " " << c.income;
  }
}

// Head of household with a child at home and wages 12,000; the credit on line 56
// counts as a payment.
void Qualifying(double wages) {
  Check(1, 25);
  Check(1, 30);
  SetNumber(1, 43, 1);
  SetColumnText(1, 301, 1, 1, 5, "t");
  SetColumnNumber(1, 301, 1, 2, 5, wages);
}

TEST(EarnedIncomeCredit, OnlyAReturnWithAChildAtHomeNotFilingSeparately) {
  const struct {
    const char* what;
    int statusBox;
    double children, business;
    double credit;
  } cases[] = {
      {"head of household", 25, 1, 0, 655},
      {"single", 19, 1, 0, 655},
      {"joint", 21, 1, 0, 655},
      {"separately", 23, 1, 0, 0},
      {"no child at home", 25, 0, 0, 0},
      // Wages 12,000 and a business profit of 3,000: earned income 15,000.
      {"with a business", 25, 1, 3000, 355},
      // A business loss lowers earned income: 9,000 (9,025 x 14% is over 873.60).
      {"with a business loss", 25, 1, -3000, 874},
  };
  for (const auto& c : cases) {
    ResetReturnState();
    Check(1, c.statusBox);
    if (c.children != 0) SetNumber(1, 43, c.children);
    SetColumnText(1, 301, 1, 1, 5, "t");
    SetColumnNumber(1, 301, 1, 2, 5, 12000);
    if (c.business != 0) SetNumber(4, 109, c.business);
    if (c.business != 0) SetNumber(1, 87, c.business);
    ComputeOnly(1);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Number(1, 167), c.credit);
    EXPECT_EQ(Number(1, 172), c.credit);
  }
}

TEST(EarnedIncomeCredit, ATypedCreditWinsAndTheComputedOneFollowsTheReturn) {
  Qualifying(12000);
  ComputeOnly(1);
  EXPECT_EQ(Number(1, 167), 655);
  ComputeOnly(1);
  EXPECT_EQ(Number(1, 167), 655) << "a second computation keeps its own credit";

  // The computed credit follows the return.
  SetColumnNumber(1, 301, 1, 2, 5, 15000);
  ComputeOnly(1);
  EXPECT_EQ(Number(1, 167), 355);
  SetColumnNumber(1, 301, 1, 2, 5, 20000);
  ComputeOnly(1);
  EXPECT_FALSE(Has(1, 167)) << "above the limit the computed credit goes";

  // A value typed in its place stays, whatever the return.
  SetColumnNumber(1, 301, 1, 2, 5, 12000);
  ComputeOnly(1);
  EXPECT_EQ(Number(1, 167), 655);
  SetNumber(1, 167, 500);
  ComputeOnly(1);
  EXPECT_EQ(Number(1, 167), 500);
  EXPECT_EQ(Number(1, 172), 500);
  SetColumnNumber(1, 301, 1, 2, 5, 15000);
  ComputeOnly(1);
  EXPECT_EQ(Number(1, 167), 500);
  SetFormula(1, 167, 655, "600+55");  // a typed expression, even of the computed amount
  ComputeOnly(1);
  EXPECT_EQ(Shown(1, 167), "655");
  EXPECT_EQ(Number(1, 167), 655);
  SetColumnNumber(1, 301, 1, 2, 5, 20000);
  ComputeOnly(1);
  EXPECT_EQ(Number(1, 167), 655);

  // Deleting the typed value gives line 56 back to the computation.
  At(1, 1, 167);
  DeleteValue();
  SetColumnNumber(1, 301, 1, 2, 5, 12000);
  ComputeOnly(1);
  EXPECT_EQ(Number(1, 167), 655);

  // A typed 0 keeps the credit off the return.
  At(1, 1, 167);
  CellValue zero;
  MakeNumberValue(&zero, 0, "0");
  StoreCellValue(zero);
  ComputeOnly(1);
  EXPECT_TRUE(Has(1, 167));
  EXPECT_EQ(Number(1, 167), 0);
  EXPECT_FALSE(Has(1, 172)) << "no payments at all";
}

// A return saved before the credit was computed holds a typed credit or none.
TEST(EarnedIncomeCredit, AnEarlierReturnsTypedCreditStays) {
  Qualifying(12000);
  SetNumber(1, 167, 700);
  ComputeOnly(1);
  EXPECT_EQ(Number(1, 167), 700);
  EXPECT_FALSE(Has(1, 208));
}

}  // namespace
