#include <gtest/gtest.h>

#include "compute/compute_support.h"
#include "compute/framework.h"
#include "compute/scheduleB.h"
#include "model/entrylist.h"
#include "support/return_state.h"

using namespace compute_test;

namespace {

constexpr int kScheduleB = 3;
constexpr int kScheduleD = 5;
constexpr int kSellerMortgages = 100;  // storage items of schedules 13, 14 and 15
constexpr int kOtherInterest = 102;
constexpr int kDividends = 105;

class ScheduleB : public testing::Test {
 protected:
  void Interest(int storage, int line, double amount) {
    SetColumnText(kScheduleB, storage, line, 0, 2, "Payer");
    SetColumnNumber(kScheduleB, storage, line, 1, 2, amount);
  }
  // A dividend line: ordinary, capital gain, nontaxable (0 leaves the column empty).
  void Dividend(int line, double ordinary, double gain, double nontaxable) {
    SetColumnText(kScheduleB, kDividends, line, 0, 5, "Payer");
    const double amounts[] = {ordinary, gain, nontaxable};
    for (int c = 0; c < 3; ++c)
      if (amounts[c] != 0) SetColumnNumber(kScheduleB, kDividends, line, c + 1, 5, amounts[c]);
  }
  void Run() {
    CurrentPosition = {kScheduleB, 1, 1, 1};
    FindCurrentCell();
    ComputeScheduleB();
  }
  static double ColumnValue(int item, int line, int column) {
    const CellValue* value = Column(kScheduleB, item, line, column);
    return value != nullptr ? CellNumber(*value) : 0.0;
  }
};

TEST_F(ScheduleB, DividendLinesGetTheirTotalColumn) {
  Dividend(1, 100, 20, 5);
  Dividend(2, 300, 0, 0);
  Dividend(3, 0, 0, 0);                                     // description only, with an old total
  SetColumnNumber(kScheduleB, kDividends, 3, 4, 5, 999);
  SetColumnNumber(kScheduleB, kDividends, 4, 4, 5, 50);     // nothing but an old total
  SetColumnNumber(kScheduleB, kDividends, 5, 1, 3, 75);     // a short line from an older file
  Run();

  EXPECT_EQ(ColumnValue(kDividends, 1, 4), 125);
  EXPECT_EQ(ColumnValue(kDividends, 2, 4), 300);
  EXPECT_EQ(Column(kScheduleB, kDividends, 3, 4), nullptr);
  EXPECT_NE(Column(kScheduleB, kDividends, 3, 0), nullptr);  // the line keeps its description
  EXPECT_EQ(Node(kScheduleB, kDividends, 1, 4), nullptr);   // an emptied line goes
  EXPECT_EQ(ColumnValue(kDividends, 5, 4), 75);             // remade with room for its total
  EXPECT_EQ(ColumnValue(kDividends, 5, 1), 75);
  // Totals line: ordinary, capital gain, nontaxable, total.
  EXPECT_EQ(ColumnValue(kDividends, 100, 1), 475);
  EXPECT_EQ(ColumnValue(kDividends, 100, 2), 20);
  EXPECT_EQ(ColumnValue(kDividends, 100, 3), 5);
  EXPECT_EQ(ColumnValue(kDividends, 100, 4), 500);

  EXPECT_EQ(Number(kScheduleB, 14), 500);
  EXPECT_EQ(Number(kScheduleB, 15), 500);
  EXPECT_EQ(Number(kScheduleB, 16), 20);
  EXPECT_EQ(Number(kScheduleB, 17), 5);
  EXPECT_EQ(Number(kScheduleB, 18), 25);
  EXPECT_EQ(Number(kScheduleB, 19), 475);
  EXPECT_EQ(Number(1, 84), 475);
  EXPECT_EQ(Number(kScheduleD, 57), 20);
  bool ordered = false;
  ListImage(&ordered);
  EXPECT_TRUE(ordered);
}

TEST_F(ScheduleB, InterestTotalsCarryTheWholeCell) {
  Interest(kOtherInterest, 1, 250.75);
  Interest(kOtherInterest, 2, 100);
  Run();
  EXPECT_FALSE(Has(kScheduleB, 5));
  EXPECT_DOUBLE_EQ(Number(kScheduleB, 8), 350.75);
  EXPECT_DOUBLE_EQ(Number(kScheduleB, 9), 350.75);
  EXPECT_DOUBLE_EQ(Number(1, 82), 350.75);  // cents kept, whole dollars shown
  EXPECT_EQ(Text(1, 82), "350");
  EXPECT_EQ(ColumnValue(kOtherInterest, 100, 1), 350.75);

  Interest(kSellerMortgages, 1, 1200);
  Run();
  EXPECT_EQ(Number(kScheduleB, 5), 1200);
  EXPECT_DOUBLE_EQ(Number(kScheduleB, 9), 1550.75);
  EXPECT_DOUBLE_EQ(Number(1, 82), 1550.75);
}

// The $400 lines of the form only tell the preparer when Parts I and II must be
// filled in; amounts on either side of them are totalled and carried alike.
TEST_F(ScheduleB, AmountsAroundFourHundredDollarsCarryAlike) {
  const double cases[][2] = {{399, 399}, {400, 400}, {400.01, 401}, {5, 0}};
  for (const auto& c : cases) {
    ResetReturnState();
    Interest(kOtherInterest, 1, c[0]);
    if (c[1] != 0) Dividend(1, c[1], 0, 0);
    Run();
    EXPECT_DOUBLE_EQ(Number(1, 82), c[0]) << c[0];
    EXPECT_DOUBLE_EQ(Number(1, 84), c[1]) << c[1];
    EXPECT_EQ(Has(kScheduleB, 19), c[1] != 0);
  }
}

TEST_F(ScheduleB, EmptiedSchedulesRemoveEveryResultAndCarry) {
  Interest(kOtherInterest, 1, 500);
  Dividend(1, 100, 20, 5);
  Run();
  ASSERT_EQ(Number(kScheduleD, 57), 20);
  ASSERT_EQ(Number(1, 84), 100);

  // The preparer erases the dividend and interest lines.
  for (int item : {kOtherInterest, kDividends}) {
    At(kScheduleB, 1, item, 1);
    FreeDetailColumns(CurrentNode);
    DeleteValue();
  }
  Run();
  for (int item : {8, 9, 14, 15, 16, 17, 18, 19}) EXPECT_FALSE(Has(kScheduleB, item)) << item;
  EXPECT_EQ(Node(kScheduleB, kDividends, 1, 100), nullptr);
  EXPECT_EQ(Node(kScheduleB, kOtherInterest, 1, 100), nullptr);
  EXPECT_FALSE(Has(1, 82));
  EXPECT_FALSE(Has(1, 84));
  EXPECT_FALSE(Has(kScheduleD, 57));
}

// Capital gain and nontaxable distributions are part of the total and come out of
// the taxable dividends again.
TEST_F(ScheduleB, DistributionsWithoutOrdinaryDividends) {
  Dividend(1, 0, 300, 200);
  Run();
  EXPECT_EQ(Number(kScheduleB, 15), 500);
  EXPECT_FALSE(Has(kScheduleB, 19));  // 500 - 500
  EXPECT_FALSE(Has(1, 84));
  EXPECT_EQ(Number(kScheduleD, 57), 300);
}

}  // namespace
