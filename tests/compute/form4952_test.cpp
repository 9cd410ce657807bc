#include <gtest/gtest.h>

#include "compute/carry_support.h"
#include "compute/compute_support.h"
#include "compute/framework.h"
#include "model/entrylist.h"
#include "support/return_state.h"

using namespace compute_test;

namespace {

constexpr int k4952 = 24;
constexpr int kScheduleA = 2;

// One line of the amount schedule stored under `storage` (description, amount).
void Line(int storage, int line, double amount) {
  SetColumnText(k4952, storage, line, 0, 2, "Item");
  SetColumnNumber(k4952, storage, line, 1, 2, amount);
}

constexpr int kInterest = 100;  // schedules 37 to 41: items 6, 8, 10, 40 and 41
constexpr int kIncome = 110;
constexpr int kPhaseIn = 120;
constexpr int kInterestAdjustment = 130;
constexpr int kIncomeAdjustment = 140;

TEST(Form4952, PhaseInOfTheLimitAndTheCarryforward) {
  struct Case {
    const char* label;
    bool separate;
    double interest, income, phaseIn, adjustInterest, adjustIncome, carried;  // lines 1, 2, 3, two adjustments, 18
    // items 11, 12, 14, 15, 17, 20, 21, 22, 23, 24, 26, 27, 31, 32, 34, 35, 36, 37, 38
    double expected[19];
  };
  const Case cases[] = {
      {"interest above income", false, 20000, 5000, 0, 0, 0, 3000,
       {5000, 15000, 20000, 5000, 10000, 15000, 5000, 10000, 6000, 11000, 11000, 9000, 5000, 20000, 0, 0, 3000,
        14000, 9000}},
      {"married filing separately", true, 20000, 5000, 0, 0, 0, 0,
       {5000, 15000, 20000, 5000, 5000, 10000, 10000, 5000, 3000, 13000, 13000, 7000, 0, 0, 0, 0, 0, 13000, 7000}},
      {"income above interest: no limit, carryforward used", false, 4000, 10000, 0, 0, 0, 3000,
       {10000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4000, 10000, 4000, 6000, 3000, 0, 0, 7000}},
      {"no investment income", false, 8000, 0, 0, 0, 0, 0,
       {0, 8000, 8000, 0, 10000, 10000, 0, 8000, 4800, 4800, 4800, 3200, 0, 0, 0, 0, 0, 4800, 3200}},
      {"phase-in amount and adjustments", false, 30000, 6000, 2000, 4000, 1000, 500,
       {4000, 26000, 26000, 5000, 10000, 15000, 11000, 15000, 9000, 20000, 20000, 10000, 4000, 30000, 0, 0, 500,
        20500, 10000}},
  };
  const int items[19] = {11, 12, 14, 15, 17, 20, 21, 22, 23, 24, 26, 27, 31, 32, 34, 35, 36, 37, 38};
  for (const Case& c : cases) {
    ResetReturnState();
    Check(1, c.separate ? 23 : 19);
    if (c.interest != 0) Line(kInterest, 1, c.interest);
    if (c.income != 0) Line(kIncome, 1, c.income);
    if (c.phaseIn != 0) Line(kPhaseIn, 1, c.phaseIn);
    if (c.adjustInterest != 0) Line(kInterestAdjustment, 1, c.adjustInterest);
    if (c.adjustIncome != 0) Line(kIncomeAdjustment, 1, c.adjustIncome);
    if (c.carried != 0) SetNumber(k4952, 29, c.carried);
    SetCarryCode(k4952, 42, kScheduleA, 27);
    ComputeThisForm(k4952);
    EXPECT_EQ(Number(k4952, 6), c.interest) << c.label;
    EXPECT_EQ(Number(k4952, 25), c.interest) << c.label;
    for (int i = 0; i < 19; ++i) {
      EXPECT_EQ(Number(k4952, items[i]), c.expected[i]) << c.label << ", item " << items[i];
      EXPECT_EQ(Has(k4952, items[i]), c.expected[i] != 0) << c.label << ", item " << items[i];
    }
    EXPECT_EQ(Number(kScheduleA, 27), c.expected[18]) << c.label;
  }
}

TEST(Form4952, TwoInterestLinesAndAnEmptiedSchedule) {
  Line(kInterest, 1, 1500);
  Line(kInterest, 2, 2500);
  SetCarryCode(k4952, 42, kScheduleA, 27);
  ComputeThisForm(k4952);
  EXPECT_EQ(Number(k4952, 6), 4000);
  EXPECT_EQ(CellNumber(*Column(k4952, kInterest, 100, 1)), 4000);
  EXPECT_EQ(Number(k4952, 12), 4000);  // no investment income: line 5 is line 1
  EXPECT_EQ(Number(kScheduleA, 27), 1600);

  // The lines removed: nothing is deductible and the carried amount goes.
  for (int line : {1, 2}) {
    At(k4952, 1, kInterest, line);
    FreeDetailColumns(CurrentNode);
    DeleteValue();
  }
  ComputeThisForm(k4952);
  EXPECT_FALSE(Has(k4952, 6));
  EXPECT_EQ(Node(k4952, kInterest, 1, 100), nullptr);
  EXPECT_FALSE(Has(k4952, 38));
  EXPECT_FALSE(Has(kScheduleA, 27));
}

}  // namespace
