#include <gtest/gtest.h>

#include "compute/forms_support.h"

using namespace forms_test;

namespace {

constexpr int kSchedule = 40;
constexpr int kOneColumnLines = 110;  // schedule 43, total to item 21
constexpr int kTwoColumnLines = 120;  // schedule 44, totals to items 31 and 32

TEST(OptionalSchedule, TotalsCarriedByTheirCodes) {
  SetColumnText(kSchedule, kOneColumnLines, 1, 0, 2, "first");
  SetColumnNumber(kSchedule, kOneColumnLines, 1, 1, 2, 100);
  SetColumnNumber(kSchedule, kOneColumnLines, 2, 1, 2, 250);
  SetColumnNumber(kSchedule, kTwoColumnLines, 1, 1, 3, 40);
  SetColumnNumber(kSchedule, kTwoColumnLines, 1, 2, 3, 60);
  SetColumnNumber(kSchedule, kTwoColumnLines, 2, 2, 3, 5);
  SetCarry(kSchedule, 35, 1, 1, 99);
  SetCarry(kSchedule, 36, 2, 1, 39);
  SetCarry(kSchedule, 37, 4, 2, 62);
  ComputeOnly(kSchedule);
  EXPECT_EQ(Number(kSchedule, 21), 350);
  EXPECT_EQ(Number(kSchedule, 31), 40);
  EXPECT_EQ(Number(kSchedule, 32), 65);
  EXPECT_EQ(Number(1, 99), 350);
  EXPECT_EQ(Number(2, 39), 40);
  EXPECT_EQ(Number(4, 62, 2), 65);
  const CellValue* total = Column(kSchedule, kTwoColumnLines, 100, 2);
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(CellNumber(*total), 65);
}

TEST(OptionalSchedule, ATwoColumnScheduleWithoutLinesDeletesItsTotals) {
  SetNumber(kSchedule, 31, 40);  // left from an earlier computation
  SetNumber(kSchedule, 32, 65);
  SetNumber(2, 39, 40);
  SetNumber(4, 62, 65, 2);
  SetCarry(kSchedule, 36, 2, 1, 39);
  SetCarry(kSchedule, 37, 4, 2, 62);
  ComputeOnly(kSchedule);
  EXPECT_FALSE(Has(kSchedule, 31));
  EXPECT_FALSE(Has(kSchedule, 32));
  EXPECT_FALSE(Has(2, 39));
  EXPECT_FALSE(Has(4, 62, 2));
}

TEST(OptionalSchedule, EveryCopyCarriesItsOwnTotal) {
  SetColumnNumber(kSchedule, kOneColumnLines, 1, 1, 2, 70);
  SetCarry(kSchedule, 35, 1, 1, 99);
  SetColumnNumber(kSchedule, kOneColumnLines, 1, 1, 2, 30, 5);
  SetCarry(kSchedule, 35, 1, 1, 97, 1, 5);
  ComputeOnly(kSchedule);
  EXPECT_EQ(Number(kSchedule, 21, 5), 30);
  EXPECT_EQ(Number(1, 99), 70);
  EXPECT_EQ(Number(1, 97), 30);
}

// The optional schedules come first in the entire return.
TEST(OptionalSchedule, ThroughTheEntireReturn) {
  Check(1, 19);
  SetNumber(1, 85, 10000);
  SetColumnNumber(kSchedule, kOneColumnLines, 1, 1, 2, 1500);
  SetCarry(kSchedule, 35, 1, 1, 99);
  ComputeReturn();
  EXPECT_EQ(Number(1, 99), 1500);
  EXPECT_EQ(Number(1, 114), 11500);
}

}  // namespace
