#include <gtest/gtest.h>

#include "compute/forms_support.h"

using namespace forms_test;

namespace {

constexpr int k6252 = 30;

// A sale in this year: price 100,000, basis 60,000 less 10,000 depreciation,
// 5,000 commissions: gross profit 45,000.
void SaleThisYear(double assumed, int copy = 1) {
  SetNumber(k6252, 14, 100000, copy);
  if (assumed != 0) SetNumber(k6252, 16, assumed, copy);
  SetNumber(k6252, 18, 60000, copy);
  SetNumber(k6252, 19, 10000, copy);
  SetNumber(k6252, 21, 5000, copy);
}

TEST(Form6252, YearOfSale) {
  SaleThisYear(30000);
  SetNumber(k6252, 33, 20000);
  ComputeOnly(k6252);
  EXPECT_EQ(Number(k6252, 17), 70000);
  EXPECT_EQ(Number(k6252, 20), 50000);
  EXPECT_EQ(Number(k6252, 23), 55000);
  EXPECT_EQ(Number(k6252, 24), 45000);
  EXPECT_EQ(Number(k6252, 27), 45000);
  EXPECT_FALSE(Has(k6252, 28));
  EXPECT_EQ(Number(k6252, 29), 70000);
  EXPECT_EQ(Shown(k6252, 31), "64.2857");
  EXPECT_FALSE(Has(k6252, 32));
  EXPECT_EQ(Number(k6252, 34), 20000);
  EXPECT_EQ(Number(k6252, 37), 12857);
  EXPECT_EQ(Number(k6252, 39), 12857);
  EXPECT_EQ(Number(5, 54), 12857);  // long-term
  EXPECT_EQ(NumberDecimals, 0);

  // Computed again, the stored percentage is figured anew, not read.
  ComputeOnly(k6252);
  EXPECT_EQ(Number(k6252, 37), 12857);
}

TEST(Form6252, MortgageAboveTheBasis) {
  SaleThisYear(60000);
  SetNumber(k6252, 33, 10000);
  Check(k6252, 66);  // short-term
  ComputeOnly(k6252);
  EXPECT_EQ(Number(k6252, 28), 5000);
  EXPECT_EQ(Number(k6252, 29), 45000);
  EXPECT_EQ(Shown(k6252, 31), "100");
  EXPECT_EQ(Number(k6252, 32), 5000);
  EXPECT_EQ(Number(k6252, 34), 15000);
  EXPECT_EQ(Number(k6252, 39), 15000);
  EXPECT_EQ(Number(5, 27), 15000);
  EXPECT_FALSE(Has(5, 54));
}

TEST(Form6252, NoGrossProfit) {
  SaleThisYear(0);
  SetNumber(k6252, 18, 120000);
  SetNumber(k6252, 33, 20000);
  SetNumber(k6252, 37, 999);  // left from before
  SetNumber(5, 54, 999);
  ComputeOnly(k6252);
  EXPECT_EQ(Number(k6252, 24), -15000);
  for (int item : {28, 29, 31, 32, 34, 37, 39, 58, 59, 60, 61, 63}) EXPECT_FALSE(Has(k6252, item)) << item;
  EXPECT_EQ(Number(k6252, 33), 20000);
  EXPECT_FALSE(Has(5, 54));
}

TEST(Form6252, LaterYearsAndWhereTheGainGoes) {
  const struct {
    double percentage;
    int box;  // 0, 66 or 68
    double shortTerm, longTerm, business;
  } cases[] = {
      {40, 0, 0, 3000, 0},
      {0.4, 0, 0, 3000, 0},   // typed as a fraction
      {40, 66, 3000, 0, 0},
      {40, 68, 0, 0, 3000},
  };
  for (const auto& c : cases) {
    ResetProgramState();
    SetNumber(k6252, 31, c.percentage);
    SetNumber(k6252, 33, 10000);
    SetNumber(k6252, 38, 1000);
    if (c.box != 0) Check(k6252, c.box);
    ComputeOnly(k6252);
    SCOPED_TRACE(c.box);
    EXPECT_EQ(Number(k6252, 31), c.percentage);  // the typed percentage stays
    EXPECT_FALSE(Has(k6252, 32));
    EXPECT_EQ(Number(k6252, 37), 4000);
    EXPECT_EQ(Number(k6252, 39), 3000);
    EXPECT_EQ(Number(5, 27), c.shortTerm);
    EXPECT_EQ(Number(5, 54), c.longTerm);
    EXPECT_EQ(Number(22, 17), c.business);
    EXPECT_EQ(Number(22, 47), 1000);
  }
}

TEST(Form6252, RelatedPartyResale) {
  SetNumber(k6252, 31, 50);
  SetNumber(k6252, 33, 10000);
  SetNumber(k6252, 36, 20000);
  SetNumber(k6252, 56, 80000);
  SetNumber(k6252, 57, 60000);
  SetNumber(k6252, 62, 2000);
  ComputeOnly(k6252);
  EXPECT_EQ(Number(k6252, 39), 5000);
  EXPECT_EQ(Number(k6252, 58), 60000);
  EXPECT_EQ(Number(k6252, 59), 30000);
  EXPECT_EQ(Number(k6252, 60), 30000);
  EXPECT_EQ(Number(k6252, 61), 15000);
  EXPECT_EQ(Number(k6252, 63), 13000);
  EXPECT_EQ(Number(5, 54), 13000);
  EXPECT_EQ(Number(22, 47), 2000);

  At(k6252, 1, 56);
  DeleteValue();  // no resale any more: its lines go
  ComputeOnly(k6252);
  for (int item : {58, 59, 60, 61, 63}) EXPECT_FALSE(Has(k6252, item)) << item;
  EXPECT_EQ(Number(5, 54), 5000);
  EXPECT_FALSE(Has(22, 47));
}

TEST(Form6252, SalesOfAllCopiesAddUp) {
  SaleThisYear(30000);
  SetNumber(k6252, 33, 20000);
  SetNumber(k6252, 31, 25, 4);
  SetNumber(k6252, 33, 4000, 4);
  ComputeOnly(k6252);
  EXPECT_EQ(Number(k6252, 39, 4), 1000);
  EXPECT_EQ(Number(5, 54), 12857 + 1000);
}

// Computed before Form 4797 and Schedule D, which take its gains.
TEST(Form6252, ThroughTheEntireReturn) {
  Check(1, 19);
  SetNumber(k6252, 31, 40);
  SetNumber(k6252, 33, 10000);
  Check(k6252, 68);
  SetNumber(k6252, 31, 50, 2);
  SetNumber(k6252, 33, 2000, 2);
  ComputeReturn();
  EXPECT_EQ(Number(22, 17), 4000);
  EXPECT_EQ(Number(22, 27), 4000);  // Part I gain of Form 4797
  EXPECT_EQ(Number(5, 58), 4000);
  EXPECT_EQ(Number(5, 54), 1000);
  EXPECT_EQ(Number(5, 65), 5000);
  EXPECT_EQ(Number(1, 88), 5000);
}

}  // namespace
