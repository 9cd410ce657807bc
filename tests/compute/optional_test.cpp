#include <gtest/gtest.h>

#include "compute/carry_support.h"
#include "compute/compute_support.h"
#include "compute/framework.h"
#include "model/entrylist.h"

using namespace compute_test;

namespace {

constexpr int kOptional = 40;
constexpr int kOneColumn = 110;  // storage items of schedules 43 and 44
constexpr int kTwoColumns = 120;

void OneColumnLine(int line, double amount, int copy = 1) {
  SetColumnText(kOptional, kOneColumn, line, 0, 2, "Item", copy);
  SetColumnNumber(kOptional, kOneColumn, line, 1, 2, amount, copy);
}

void TwoColumnLine(int line, double first, double second, int copy = 1) {
  SetColumnText(kOptional, kTwoColumns, line, 0, 3, "Item", copy);
  if (first != 0) SetColumnNumber(kOptional, kTwoColumns, line, 1, 3, first, copy);
  if (second != 0) SetColumnNumber(kOptional, kTwoColumns, line, 2, 3, second, copy);
}

TEST(OptionalSchedules, TotalsAreStoredAndCarried) {
  OneColumnLine(1, 120);
  OneColumnLine(2, 80);
  TwoColumnLine(1, 1000, 0);
  TwoColumnLine(2, 500, 40);
  SetCarryCode(kOptional, 35, 1, 101);  // Form 1040 other income
  SetCarryCode(kOptional, 36, 6, 160);
  SetCarryCode(kOptional, 37, 6, 161);
  ComputeThisForm(kOptional);
  EXPECT_EQ(Number(kOptional, 21), 200);
  EXPECT_EQ(Number(kOptional, 31), 1500);
  EXPECT_EQ(Number(kOptional, 32), 40);
  EXPECT_EQ(CellNumber(*Column(kOptional, kTwoColumns, 100, 1)), 1500);
  EXPECT_EQ(Number(1, 101), 200);
  EXPECT_EQ(Number(6, 160), 1500);
  EXPECT_EQ(Number(6, 161), 40);

  // The two-column lines removed: both totals and their carried cells go.
  for (int line : {1, 2}) {
    At(kOptional, 1, kTwoColumns, line);
    FreeDetailColumns(CurrentNode);
    DeleteValue();
  }
  ComputeThisForm(kOptional);
  EXPECT_EQ(Number(kOptional, 21), 200);
  EXPECT_FALSE(Has(kOptional, 31));
  EXPECT_FALSE(Has(kOptional, 32));
  EXPECT_EQ(Node(kOptional, kTwoColumns, 1, 100), nullptr);
  EXPECT_EQ(Number(1, 101), 200);
  EXPECT_FALSE(Has(6, 160));
  EXPECT_FALSE(Has(6, 161));
}

TEST(OptionalSchedules, EveryCopyCarriesItsOwnTotal) {
  OneColumnLine(1, 300, 1);
  SetCarryCode(kOptional, 35, 6, 160, 1);
  OneColumnLine(1, 75, 3);
  SetCarryCode(kOptional, 35, 6, 161, 3);
  SetCarryCode(kOptional, 36, 6, 162, 3);  // no two-column lines: the destination goes
  SetNumber(6, 162, 999);
  ComputeThisForm(kOptional);
  EXPECT_EQ(Number(kOptional, 21, 1), 300);
  EXPECT_EQ(Number(kOptional, 21, 3), 75);
  EXPECT_EQ(Number(6, 160), 300);
  EXPECT_EQ(Number(6, 161), 75);
  EXPECT_FALSE(Has(6, 162));
  bool ordered = false;
  ListImage(&ordered);
  EXPECT_TRUE(ordered);
}

}  // namespace
