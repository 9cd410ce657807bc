#include <gtest/gtest.h>

#include "compute/compute_support.h"
#include "compute/framework.h"
#include "compute/scheduleF.h"
#include "model/entrylist.h"
#include "model/position.h"

using namespace compute_test;

namespace {

constexpr int kScheduleF = 7;
constexpr int kCashOther = 200;  // storage items of schedules 28, 29 and 30
constexpr int kOtherExpense = 202;
constexpr int kAccrualOther = 204;

class ScheduleF : public testing::Test {
 protected:
  void Line(int storage, int line, double amount, int copy = 1) {
    SetColumnText(kScheduleF, storage, line, 0, 2, "Item", copy);
    SetColumnNumber(kScheduleF, storage, line, 1, 2, amount, copy);
  }
  void Run() {
    CurrentPosition = {kScheduleF, 1, 1, 1};
    FindCurrentCell();
    ComputeScheduleF();
  }
  void ExpectItems(std::initializer_list<std::pair<int, double>> expected, int copy = 1) {
    for (const auto& [item, value] : expected) EXPECT_EQ(Number(kScheduleF, item, copy), value) << "item " << item;
  }
};

TEST_F(ScheduleF, CashMethodNetFarmProfit) {
  SetNumber(kScheduleF, 28, 10000);  // livestock sold
  SetNumber(kScheduleF, 29, 4000);   // their cost
  SetNumber(kScheduleF, 31, 2000);
  SetNumber(kScheduleF, 32, 1000);
  SetNumber(kScheduleF, 33, 1500);   // above item 32
  SetNumber(kScheduleF, 36, 500);
  Line(kCashOther, 1, 300);
  SetNumber(kScheduleF, 49, 1000);
  SetNumber(kScheduleF, 50, 2000);
  SetNumber(kScheduleF, 52, 500);
  SetNumber(kScheduleF, 60, 700);
  Line(kOtherExpense, 1, 150);
  Line(kOtherExpense, 2, 50);
  SetNumber(kScheduleF, 82, 400);
  SetText(1, 201, "Jim");
  SetText(1, 202, "Farmer");
  Run();
  ExpectItems({{30, 6000}, {34, 0}, {45, 300}, {47, 8800}, {53, 1500}, {80, 200}, {81, 3400}, {83, 3000},
               {85, 5800}, {123, 5800}, {124, 0}});
  EXPECT_EQ(Number(1, 96), 5800);
  EXPECT_EQ(Text(kScheduleF, 3), "Jim Farmer");

  SetNumber(kScheduleF, 29, 12000);  // cost above the sales: a loss on line 1
  Run();
  ExpectItems({{30, -2000}, {47, 800}, {85, -2200}});
  EXPECT_EQ(Number(1, 96), -2200);
}

TEST_F(ScheduleF, AccrualMethodWhenPartOneIsEmpty) {
  SetNumber(kScheduleF, 95, 20000);
  SetNumber(kScheduleF, 97, 3000);
  SetNumber(kScheduleF, 98, 1000);
  SetNumber(kScheduleF, 101, 500);
  Line(kAccrualOther, 1, 250);
  SetNumber(kScheduleF, 111, 4000);  // inventory at the beginning
  SetNumber(kScheduleF, 113, 6000);  // cost of items bought
  SetNumber(kScheduleF, 116, 7000);  // inventory at the end
  SetNumber(kScheduleF, 49, 750);
  Run();
  ExpectItems({{99, 2000}, {108, 250}, {109, 22750}, {114, 10000}, {118, 3000}, {120, 19750}, {47, 19750},
               {81, 750}, {85, 19000}});
  EXPECT_EQ(Number(1, 96), 19000);

  // Ending inventory above the costs: nothing comes off.
  SetNumber(kScheduleF, 116, 12000);
  Run();
  ExpectItems({{118, 0}, {120, 22750}, {85, 22000}});
}

// With Part I filled the cash method decides, and the Part III results still follow
// their entries instead of keeping an earlier computation's figures.
TEST_F(ScheduleF, BothPartsFollowTheirEntries) {
  SetNumber(kScheduleF, 95, 5000);
  Run();
  ASSERT_EQ(Number(kScheduleF, 47), 5000);
  SetNumber(kScheduleF, 31, 800);
  SetNumber(kScheduleF, 95, 6000);
  Run();
  EXPECT_EQ(Number(kScheduleF, 47), 800);
  EXPECT_EQ(Number(kScheduleF, 109), 6000);
  EXPECT_EQ(Number(kScheduleF, 120), 6000);
  EXPECT_EQ(Number(1, 96), 800);

  // Part I's other income schedule emptied: its total goes with it.
  Line(kCashOther, 1, 100);
  Run();
  ASSERT_EQ(Number(kScheduleF, 45), 100);
  At(kScheduleF, 1, kCashOther, 1);
  FreeDetailColumns(CurrentNode);
  DeleteValue();
  At(kScheduleF, 1, 31);
  DeleteValue();
  Run();
  EXPECT_FALSE(Has(kScheduleF, 45));
  EXPECT_EQ(Number(kScheduleF, 47), 6000);  // Part I empty again: accrual
}

TEST_F(ScheduleF, SpouseFarmAddsToItsShare) {
  SetNumber(kScheduleF, 31, 3000, 1);
  SetNumber(kScheduleF, 31, 1200, 2);
  SetText(kScheduleF, 121, "S", 'T', 2);
  SetText(1, 201, "Jim");
  SetText(1, 202, "Farmer");
  SetText(1, 204, "Ann");
  Run();
  EXPECT_EQ(Number(kScheduleF, 123), 3000);
  EXPECT_EQ(Number(kScheduleF, 124), 1200);
  EXPECT_FALSE(Has(kScheduleF, 124, 2));
  EXPECT_EQ(Number(1, 96), 4200);
  EXPECT_EQ(Text(kScheduleF, 3, 2), "Ann Farmer");
}

}  // namespace
