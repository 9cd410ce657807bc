#include <gtest/gtest.h>

#include "compute/compute_support.h"
#include "compute/framework.h"
#include "compute/scheduleA.h"
#include "model/entrylist.h"
#include "support/return_state.h"

using namespace compute_test;

namespace {

constexpr int kScheduleA = 2;

// Schedule A computed on its own, with adjusted gross income typed into Form 1040.
class ScheduleA : public testing::Test {
 protected:
  void Agi(double amount) { SetNumber(1, 114, amount); }
  // One line in the amount column of a schedule stored under `item`.
  void Line(int item, int line, double amount) { SetColumnNumber(kScheduleA, item, line, 1, 2, amount); }
  void Run() {
    CurrentPosition = {kScheduleA, 1, 1, 1};
    FindCurrentCell();
    ComputeScheduleA();
  }
};

TEST_F(ScheduleA, MedicalFloorOfSevenAndAHalfPercent) {
  Agi(40000);
  SetNumber(kScheduleA, 3, 2000);
  Run();
  EXPECT_EQ(Number(kScheduleA, 9), 2000);
  EXPECT_EQ(Number(kScheduleA, 10), 3000);
  EXPECT_FALSE(Has(kScheduleA, 11));  // not -1,000

  Line(100, 1, 1500.40);
  Line(100, 2, 99.60);
  Run();
  EXPECT_EQ(Number(kScheduleA, 8), 1600);
  EXPECT_EQ(Number(kScheduleA, 11), 600);
  EXPECT_EQ(Number(kScheduleA, 61), 600);
  EXPECT_EQ(Number(1, 129), 600);
}

TEST_F(ScheduleA, TwoPercentFloorOnJobAndOtherExpenses) {
  Agi(40000);
  Line(116, 1, 500);  // unreimbursed employee expenses
  Line(118, 1, 700);  // other expenses
  Run();
  EXPECT_EQ(Number(kScheduleA, 45), 500);
  EXPECT_EQ(Number(kScheduleA, 50), 700);
  EXPECT_EQ(Number(kScheduleA, 51), 1200);
  EXPECT_EQ(Number(kScheduleA, 53), 800);
  EXPECT_EQ(Number(kScheduleA, 54), 400);

  Agi(90000);  // floor 1,800 above the expenses
  Run();
  EXPECT_EQ(Number(kScheduleA, 53), 1800);
  EXPECT_FALSE(Has(kScheduleA, 54));
}

TEST_F(ScheduleA, NoFloorsWithoutPositiveIncome) {
  Agi(-5000);
  SetNumber(kScheduleA, 3, 2000);
  Line(116, 1, 500);
  Run();
  EXPECT_FALSE(Has(kScheduleA, 10));
  EXPECT_FALSE(Has(kScheduleA, 53));
  EXPECT_EQ(Number(kScheduleA, 11), 2000);
  EXPECT_EQ(Number(kScheduleA, 54), 500);
  EXPECT_EQ(Number(kScheduleA, 61), 2500);
}

TEST_F(ScheduleA, FortyPercentOfPersonalInterestRounded) {
  const double cases[][2] = {{1001, 400}, {1000, 400}, {1003.75, 402}, {1, 0}};
  for (const auto& c : cases) {
    ResetReturnState();
    Line(106, 1, c[0]);
    SetNumber(kScheduleA, 21, 3000);  // home mortgage interest
    Line(104, 1, 250);                // investment interest
    Run();
    EXPECT_EQ(Number(kScheduleA, 28), c[0]);
    EXPECT_EQ(Number(kScheduleA, 29), c[1]) << c[0];
    EXPECT_EQ(Number(kScheduleA, 30), 3250 + c[1]);
  }
}

TEST_F(ScheduleA, SectionTotalsAndTheCarryToForm1040) {
  Agi(50000);
  SetNumber(kScheduleA, 12, 1200);
  SetNumber(kScheduleA, 13, 800);
  Line(102, 1, 100);  // other taxes
  Line(108, 1, 400);  // cash contributions
  Line(108, 2, 100);
  Line(112, 1, 300);  // other than cash
  Line(114, 1, 50);   // carryover
  SetNumber(kScheduleA, 39, 20);
  SetNumber(kScheduleA, 41, 30);
  Line(120, 1, 75);   // other miscellaneous deductions, no floor
  Run();
  EXPECT_EQ(Number(kScheduleA, 16), 100);
  EXPECT_EQ(Number(kScheduleA, 17), 2100);
  EXPECT_EQ(Number(kScheduleA, 34), 500);
  EXPECT_EQ(Number(kScheduleA, 35), 300);
  EXPECT_EQ(Number(kScheduleA, 36), 50);
  EXPECT_EQ(Number(kScheduleA, 37), 850);
  EXPECT_EQ(Number(kScheduleA, 58), 75);
  EXPECT_EQ(Number(kScheduleA, 61), 3075);
  EXPECT_EQ(Number(1, 129), 3075);
  // The totals lines of the schedules hold the totals.
  const CellValue* total = Column(kScheduleA, 108, 100, 1);
  ASSERT_NE(total, nullptr);
  EXPECT_STREQ(CellShownText(*total), "500");
}

TEST_F(ScheduleA, ScheduleTotalsReplaceTypedAmountsAndOtherItemsAreNotRead) {
  Agi(40000);
  SetNumber(kScheduleA, 8, 5000);   // fed by a schedule without lines
  SetNumber(kScheduleA, 44, 900);   // not a total, not read
  SetNumber(kScheduleA, 57, 900);
  SetNumber(kScheduleA, 39, 10);
  SetNumber(1, 129, 1234);
  Run();
  EXPECT_FALSE(Has(kScheduleA, 8));
  EXPECT_EQ(Number(kScheduleA, 44), 900);
  EXPECT_EQ(Number(kScheduleA, 61), 10);
  EXPECT_EQ(Number(1, 129), 10);

  At(kScheduleA, 1, 39);
  DeleteValue();
  Run();
  EXPECT_FALSE(Has(kScheduleA, 61));
  EXPECT_FALSE(Has(1, 129));  // a total of 0 removes the itemized deductions
}

// Through the entire return: Schedule A feeds taxable income, and a total at the
// standard deduction loses to it.
TEST(ScheduleAReturn, ItemizedEqualToStandardTakesTheStandard) {
  Check(1, 19);
  SetNumber(1, 82, 30000);
  SetNumber(kScheduleA, 12, 2000);
  SetNumber(kScheduleA, 13, 1000);
  CurrentPosition = {1, 1, 1, 1};
  RunComputation(1);
  EXPECT_EQ(Number(kScheduleA, 61), 3000);
  EXPECT_EQ(Number(1, 128), 3000);
  EXPECT_FALSE(Has(1, 129));
  EXPECT_EQ(Number(1, 133), 27000);

  SetNumber(kScheduleA, 13, 1500);
  RunComputation(1);
  EXPECT_EQ(Number(1, 129), 3500);
  EXPECT_EQ(Number(1, 128), 3500);
  EXPECT_EQ(Number(1, 133), 26500);
}

TEST(ScheduleAReturn, FloorsUseTheIncomeOfTheSameComputation) {
  Check(1, 19);
  SetColumnNumber(1, 301, 1, 2, 5, 40000);
  SetNumber(kScheduleA, 3, 5000);
  CurrentPosition = {1, 1, 1, 1};
  RunComputation(1);
  EXPECT_EQ(Number(1, 114), 40000);
  EXPECT_EQ(Number(kScheduleA, 10), 3000);
  EXPECT_EQ(Number(kScheduleA, 11), 2000);
  EXPECT_FALSE(Has(1, 129));  // 2,000 is below the standard 3,000
  EXPECT_EQ(Number(1, 128), 3000);
}

}  // namespace
