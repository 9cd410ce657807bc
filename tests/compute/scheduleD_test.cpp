#include <gtest/gtest.h>

#include "compute/compute_support.h"
#include "compute/framework.h"
#include "compute/scheduleD.h"
#include "model/entrylist.h"
#include "support/return_state.h"

using namespace compute_test;

namespace {

constexpr int kScheduleD = 5;
constexpr int kShortTerm = 200;  // storage items of schedules 19 and 21
constexpr int kLongTerm = 220;
constexpr int kSingle = 0, kJoint = 1, kSeparate = 2;

class ScheduleD : public testing::Test {
 protected:
  void Sale(int storage, int line, double sales, double cost) {
    SetColumnText(kScheduleD, storage, line, 0, 7, "Stock");
    if (sales != 0) SetColumnNumber(kScheduleD, storage, line, 3, 7, sales);
    if (cost != 0) SetColumnNumber(kScheduleD, storage, line, 4, 7, cost);
  }
  void Run(int status = kSingle) {
    CurrentPosition = {kScheduleD, 1, 1, 1};
    FindCurrentCell();
    FilingStatusIndex = static_cast<int16_t>(status);
    ComputeScheduleD();
  }
  static double ColumnValue(int item, int line, int column) {
    const CellValue* value = Column(kScheduleD, item, line, column);
    return value != nullptr ? CellNumber(*value) : 0.0;
  }
};

TEST_F(ScheduleD, EachTransactionGetsItsLossOrGain) {
  Sale(kShortTerm, 1, 1000, 1400);
  Sale(kShortTerm, 2, 2500, 1000);
  Sale(kShortTerm, 3, 700, 700);
  SetColumnNumber(kScheduleD, kShortTerm, 3, 5, 7, 99);  // old loss and gain of a line now even
  SetColumnNumber(kScheduleD, kShortTerm, 3, 6, 7, 99);
  Sale(kLongTerm, 1, 0, 300);  // worthless: no sales price
  Run();

  EXPECT_EQ(ColumnValue(kShortTerm, 1, 5), 400);
  EXPECT_EQ(Column(kScheduleD, kShortTerm, 1, 6), nullptr);
  EXPECT_EQ(Column(kScheduleD, kShortTerm, 2, 5), nullptr);
  EXPECT_EQ(ColumnValue(kShortTerm, 2, 6), 1500);
  EXPECT_EQ(Column(kScheduleD, kShortTerm, 3, 5), nullptr);
  EXPECT_EQ(Column(kScheduleD, kShortTerm, 3, 6), nullptr);
  EXPECT_EQ(ColumnValue(kLongTerm, 1, 5), 300);
  // Totals lines: sales price, cost, loss, gain.
  EXPECT_EQ(ColumnValue(kShortTerm, 100, 3), 4200);
  EXPECT_EQ(ColumnValue(kShortTerm, 100, 4), 3100);
  EXPECT_EQ(ColumnValue(kShortTerm, 100, 5), 400);
  EXPECT_EQ(ColumnValue(kShortTerm, 100, 6), 1500);
  EXPECT_EQ(Column(kScheduleD, kLongTerm, 100, 3), nullptr);

  const double expected[][2] = {{12, 4200}, {13, 3100}, {14, 400}, {15, 1500}, {16, 4200}, {31, 400},
                                {32, 1500}, {33, 1100}, {40, 300},  {41, 300},  {60, 300},  {62, -300},
                                {65, 800}};
  for (const auto& e : expected) EXPECT_EQ(Number(kScheduleD, static_cast<int>(e[0])), e[1]) << e[0];
  EXPECT_FALSE(Has(kScheduleD, 39));
  EXPECT_FALSE(Has(kScheduleD, 68));
  EXPECT_EQ(Number(1, 88), 800);  // the cell of item 65
}

// Net short-term and long-term amounts through the entered lines, the loss limit
// and the carryover worksheet.
struct LimitCase {
  int status;
  double shortGain, shortLoss, longGain, longLoss;
  double allowed;           // item 68
  double carryover[10];     // items 71 to 80
  double form1040;          // item 88
};

TEST_F(ScheduleD, CapitalLossLimitAndCarryovers) {
  const LimitCase cases[] = {
      // Loss within the limit: no carryover.
      {kSingle, 0, 2000, 0, 0, -2000, {}, -2000},
      {kJoint, 0, 1000, 0, 2000, -3000, {}, -3000},
      // Short-term loss of 5,000.
      {kSingle, 0, 5000, 0, 0, -3000, {5000, 0, 5000, 3000, 2000}, -3000},
      // Married filing separately: 1,500.
      {kSeparate, 0, 1600, 0, 0, -1500, {1600, 0, 1600, 1500, 100}, -1500},
      // Short-term loss against a long-term gain.
      {kSingle, 0, 8000, 2000, 0, -3000, {8000, 2000, 6000, 3000, 3000}, -3000},
      // Long-term loss against a short-term gain.
      {kSingle, 4000, 0, 0, 10000, -3000, {0, 0, 0, 0, 0, 10000, 4000, 6000, 3000, 3000}, -3000},
      // Both losses: the short-term loss is used first.
      {kSingle, 0, 1000, 0, 5000, -3000, {1000, 0, 1000, 1000, 0, 5000, 0, 5000, 2000, 3000}, -3000},
      {kSeparate, 0, 2000, 0, 2000, -1500, {2000, 0, 2000, 1500, 500, 2000, 0, 2000, 0, 2000}, -1500},
      // A net gain: nothing allowed, item 65 carried.
      {kSingle, 500, 0, 1000, 0, 0, {}, 1500},
  };
  for (const LimitCase& c : cases) {
    ResetReturnState();
    if (c.shortGain != 0) SetNumber(kScheduleD, 26, c.shortGain);
    if (c.shortLoss != 0) SetNumber(kScheduleD, 28, c.shortLoss);
    if (c.longGain != 0) SetNumber(kScheduleD, 53, c.longGain);
    if (c.longLoss != 0) SetNumber(kScheduleD, 55, c.longLoss);
    Run(c.status);
    const std::string label = "status " + std::to_string(c.status) + " short " + std::to_string(c.shortGain - c.shortLoss) +
                              " long " + std::to_string(c.longGain - c.longLoss);
    EXPECT_EQ(Number(kScheduleD, 68), c.allowed) << label;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Number(kScheduleD, 71 + i), c.carryover[i]) << label << " item " << 71 + i;
    EXPECT_EQ(Number(1, 88), c.form1040) << label;
  }
}

// Only the part of the loss that reduced taxable income is used up: the loss taken
// (line E) is the smaller of the allowed loss and Form 1040 line 35 less line 36
// plus the allowed loss plus line 36, not below 0.
TEST_F(ScheduleD, CarryoverKeepsTheLossTaxableIncomeDidNotTake) {
  const struct {
    double shortLoss, longLoss, lineThirtyFive, exemptions;
    double worksheet[5];   // items 103 to 107
    double carryover[10];  // items 71 to 80
  } cases[] = {
      // Taxable income takes all of the 3,000: 2,000 carried, as without the limit.
      {5000, 0, 500, 1950, {-1450, 3000, 1950, 3500, 3000}, {5000, 0, 5000, 3000, 2000}},
      // Line 35 of -2,000: -3,950 + 3,000 + 1,950 = 1,000 used, 4,000 carried.
      {5000, 0, -2000, 1950, {-3950, 3000, 1950, 1000, 1000}, {5000, 0, 5000, 1000, 4000}},
      // A loss within the limit on a return without taxable income: all carried.
      {2000, 0, -4000, 1950, {-5950, 2000, 1950, 0, 0}, {2000, 0, 2000, 0, 2000}},
      // Within the limit and taken in full: no worksheet.
      {2000, 0, 10000, 1950, {}, {}},
      // Long-term only: 1,000 used, 4,000 carried.
      {0, 5000, -2000, 1950, {-3950, 3000, 1950, 1000, 1000}, {0, 0, 0, 0, 0, 5000, 0, 5000, 1000, 4000}},
      // Both: the 500 used comes off the short-term loss first.
      {1000, 5000, -2500, 1950, {-4450, 3000, 1950, 500, 500}, {1000, 0, 1000, 500, 500, 5000, 0, 5000, 0, 5000}},
  };
  for (const auto& c : cases) {
    ResetReturnState();
    if (c.shortLoss != 0) SetNumber(kScheduleD, 28, c.shortLoss);
    if (c.longLoss != 0) SetNumber(kScheduleD, 55, c.longLoss);
    SetNumber(1, 131, c.lineThirtyFive);
    SetNumber(1, 132, c.exemptions);
    Run();
    SCOPED_TRACE(c.lineThirtyFive);
    SCOPED_TRACE(c.shortLoss);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Number(kScheduleD, 103 + i), c.worksheet[i]) << "item " << 103 + i;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Number(kScheduleD, 71 + i), c.carryover[i]) << "item " << 71 + i;
    EXPECT_EQ(Number(1, 88), -(c.shortLoss + c.longLoss > 3000 ? 3000 : c.shortLoss + c.longLoss));
  }
}

TEST_F(ScheduleD, DistributionsAndFurtherAmounts) {
  SetNumber(kScheduleD, 57, 120);  // from Schedule B
  SetNumber(kScheduleD, 54, 30);
  SetNumber(kScheduleD, 59, 50);
  for (int item : {90, 91, 92, 93, 94, 99}) SetNumber(kScheduleD, item, item);
  Run();
  EXPECT_EQ(Number(kScheduleD, 61), 150);
  EXPECT_EQ(Number(kScheduleD, 60), 50);
  EXPECT_EQ(Number(kScheduleD, 62), 100);
  EXPECT_EQ(Number(kScheduleD, 100), 90 + 91 + 92 + 93 + 94 + 99);
  EXPECT_EQ(Number(1, 88), 100);
}

TEST_F(ScheduleD, LossTurnedGainRemovesTheWorksheet) {
  SetNumber(kScheduleD, 28, 5000);
  Run();
  ASSERT_EQ(Number(kScheduleD, 75), 2000);
  SetNumber(kScheduleD, 26, 6000);
  Run();
  for (int item = 68; item <= 80; ++item) EXPECT_FALSE(Has(kScheduleD, item)) << item;
  EXPECT_EQ(Number(1, 88), 1000);
  SetNumber(kScheduleD, 26, 5000);  // even
  Run();
  EXPECT_FALSE(Has(kScheduleD, 65));
  EXPECT_FALSE(Has(1, 88));
}

}  // namespace
