#include <gtest/gtest.h>

#include <string>

#include "compute/compute_support.h"
#include "compute/form1040.h"
#include "compute/framework.h"
#include "model/entrylist.h"
#include "support/return_state.h"

using namespace compute_test;

namespace {

constexpr int kSingle = 0, kJoint = 1, kSeparate = 2, kHead = 3;

// Tax of a taxable income for a filing status, with item 79 (exemptions) on Form 1040.
double TableTax(int status, double income, double exemptions = 0) {
  if (exemptions != 0) SetNumber(1, 79, exemptions);
  CurrentPosition = {1, 1, 1, 1};
  FilingStatusIndex = static_cast<int16_t>(status);
  Accumulator = income;
  TaxFromTable();
  return Accumulator;
}

struct TaxCase {
  int status;
  double income;
  double exemptions;
  double tax;
};

TEST(TaxFromTable, EdgeCases) {
  const TaxCase cases[] = {
      {kSingle, 0, 0, 0},              // midpoint 2.5: 0.375 rounds to 0
      {kSingle, 10010, 0, 1504},       // midpoint 10,025: 1,503.75
      {kSingle, 100000, 2, 28522},     // 28,000 plus a phase-out of 522
      {kSingle, 100000, 0, 28000},     // no exemptions: nothing to phase out
      {kSingle, 90000, 2, 25222},      // 25,076.80 + 123.20 + 22
      {kSingle, 200000, 2, 57092},     // phase-out capped at 546 x 2
      {kSeparate, 20000, 0, 3673},     // midpoint 20,025: 3,673.25
      {kSingle, 50000, 0, 12022},      // the rate schedule itself
      {kJoint, 50000, 0, 10133},       // 4,462.50 + 0.28 x 20,250
      {kHead, 50000, 0, 10893},        // 3,585 + 0.28 x 26,100
  };
  for (const TaxCase& c : cases) {
    ResetReturnState();
    EXPECT_EQ(TableTax(c.status, c.income, c.exemptions), c.tax)
        << "status " << c.status << " income " << c.income << " exemptions " << c.exemptions;
  }
}

TEST(TaxFromTable, BracketMidpoints) {
  // Single: below 17,850 the tax is 15 percent of the midpoint, rounded.
  const double cases[][2] = {
      {4.99, 0},          // 2.5
      {5, 2},             // 10 -> 1.50
      {14.99, 2},         // 10
      {15, 3},            // 20 -> 3.00
      {24.99, 3},         // 20
      {25, 6},            // 37.5 -> 5.625
      {49.99, 6},         // 37.5
      {50, 9},            // 62.5 -> 9.375
      {2999.99, 448},     // 2,987.5 -> 448.125
      {3000, 454},        // 3,025 -> 453.75
      {3049.99, 454},     // 3,025
      {3050, 461},        // 3,075 -> 461.25
      {49999.99, 12014},  // 49,975 in the 33 percent row: 12,013.75
  };
  for (const auto& c : cases) EXPECT_EQ(TableTax(kSingle, c[0]), c[1]) << c[0];
}

TEST(TaxByRateSchedule, EachStatusChangesRowAboveItsThresholds) {
  for (int status = 0; status < 4; ++status) {
    const RateScheduleRow* rows = RateScheduleTable[status];
    for (int row = 1; row < 4; ++row) {
      const RateScheduleRow& below = rows[row - 1];
      const RateScheduleRow& here = rows[row];
      // The rows join: the base tax of a row is the tax of the row below at its threshold.
      EXPECT_NEAR((here.threshold - below.threshold) * below.rate + below.baseTax, here.baseTax, 1e-6);
      FilingStatusIndex = static_cast<int16_t>(status);
      // At the threshold the row below applies, 1,000 above it this row's rate.
      Accumulator = here.threshold;
      TaxByRateSchedule(0);
      const double atThreshold = Accumulator;
      Accumulator = here.baseTax;
      RoundToDollar();
      EXPECT_EQ(atThreshold, Accumulator) << "status " << status << " row " << row;
      Accumulator = here.threshold + 1000;
      TaxByRateSchedule(0);
      const double above = Accumulator;
      Accumulator = here.baseTax + 1000 * here.rate;
      RoundToDollar();
      EXPECT_EQ(above, Accumulator) << "status " << status << " row " << row;
    }
  }
}

// Form 1040 built through the entry list, then one full computation of it.
class Return1040 : public testing::Test {
 protected:
  void Run() {
    CurrentPosition = {1, 1, 1, 1};
    RunComputation(1);
  }
  void Wages(int line, const char* code, double wages, double withheld) {
    if (code != nullptr) SetColumnText(1, 301, line, 1, 5, code);
    SetColumnNumber(1, 301, line, 2, 5, wages);
    if (withheld != 0) SetColumnNumber(1, 301, line, 3, 5, withheld);
  }
};

TEST_F(Return1040, WagesScheduleFlowsToWagesWithholdingAndTheSpouseSplit) {
  Check(1, 21);
  Wages(1, "t", 30000, 4000);
  Wages(2, "s", 20000.50, 2500);
  Wages(3, nullptr, 1000, 0);
  SetNumber(1, 81, 5);  // a typed amount is replaced by the schedule's total
  Run();
  EXPECT_DOUBLE_EQ(Number(1, 81), 51000.50);
  EXPECT_EQ(Text(1, 81), "51000");
  EXPECT_EQ(Number(1, 165), 6500);
  EXPECT_EQ(Number(1, 206), 31000);
  EXPECT_DOUBLE_EQ(Number(1, 207), 20000.50);
  EXPECT_DOUBLE_EQ(Number(1, 102), 51000.50);
  EXPECT_DOUBLE_EQ(Number(1, 114), 51000.50);
  EXPECT_DOUBLE_EQ(Number(1, 115), 51000.50);
  EXPECT_DOUBLE_EQ(Number(1, 133), 51000.50 - 5000);
  EXPECT_EQ(Number(1, 140), 9020);  // joint, midpoint 46,025
  EXPECT_EQ(Text(1, 137), "X");
  EXPECT_FALSE(Has(1, 138));
  EXPECT_EQ(Number(1, 172), 6500);
  EXPECT_EQ(Number(1, 177), 2520);
}

TEST_F(Return1040, ExemptionsNameLineAndIncomeSums) {
  Check(1, 30);
  Check(1, 34);
  SetNumber(1, 43, 2);
  SetNumber(1, 69, 1);
  SetText(1, 201, "John");
  SetText(1, 202, "Smith");
  SetText(1, 204, "Mary");
  SetNumber(1, 82, 1000);
  SetNumber(1, 88, -3000);
  SetColumnNumber(1, 306, 1, 1, 2, 700);
  SetNumber(1, 104, 2000);
  Run();
  EXPECT_EQ(Number(1, 32), 2);
  EXPECT_EQ(Number(1, 79), 5);
  EXPECT_EQ(Number(1, 132), 9750);
  EXPECT_EQ(Text(1, 6), "John & Mary Smith");
  EXPECT_EQ(Number(1, 101), 700);
  EXPECT_EQ(Number(1, 102), -1300);
  EXPECT_EQ(Number(1, 112), 2000);
  EXPECT_EQ(Number(1, 114), -3300);
  EXPECT_FALSE(Has(1, 133));  // held at 0
  EXPECT_FALSE(Has(1, 140));
}

TEST_F(Return1040, NameLineWithTheSpouseLastNameAndTooLong) {
  SetText(1, 201, "John");
  SetText(1, 202, "Smith");
  SetText(1, 204, "Mary");
  SetText(1, 205, "Jones");
  Run();
  EXPECT_EQ(Text(1, 6), "John Smith & Mary Jones");

  const std::string longName(70, 'a');
  SetText(1, 205, longName.c_str());  // 19 + 70 = 89 characters
  Run();
  EXPECT_EQ(Text(1, 6), "John Smith & Mary Jones");
}

TEST_F(Return1040, NoFilingStatusBoxUsesJointRatesAndDeduction) {
  SetNumber(1, 82, 40000);
  Run();
  EXPECT_EQ(FilingStatusIndex, kJoint);
  EXPECT_EQ(Number(1, 128), 5000);
  EXPECT_EQ(Number(1, 133), 35000);
  EXPECT_EQ(Number(1, 140), 5940);  // midpoint 35,025: 4,462.50 + 0.28 x 5,275
}

struct DependentCase {
  double wages;
  int boxes;
  double deduction;
};

TEST_F(Return1040, DependentStandardDeduction) {
  const DependentCase cases[] = {{300, 0, 500}, {300, 1, 1250}, {2800, 1, 3550}, {4000, 1, 3750}, {0, 2, 2000}};
  for (const DependentCase& c : cases) {
    ResetReturnState();
    Check(1, 19);
    Check(1, 122);
    for (int box = 0; box < c.boxes; ++box) Check(1, 116 + box);
    if (c.wages != 0) Wages(1, nullptr, c.wages, 0);
    SetNumber(1, 85, 5000);  // unearned income does not count
    Run();
    EXPECT_EQ(Number(1, 121), c.boxes);
    EXPECT_EQ(Number(1, 128), c.deduction) << "wages " << c.wages << " boxes " << c.boxes;
  }
  // The married extra amount per box is 600.
  ResetReturnState();
  Check(1, 23);
  Check(1, 122);
  Check(1, 116);
  Run();
  EXPECT_EQ(Number(1, 128), 1100);
}

TEST_F(Return1040, StandardDeductionByStatusAndBoxes) {
  const int cases[][3] = {{19, 2, 4500}, {19, 3, 3000}, {21, 4, 7400}, {23, 1, 3100}, {25, 2, 5900}, {25, 4, 4400}};
  for (const auto& c : cases) {
    ResetReturnState();
    Check(1, c[0]);
    for (int box = 0; box < c[1]; ++box) Check(1, 116 + box);
    SetNumber(1, 82, 90000);
    Run();
    EXPECT_EQ(Number(1, 128), c[2]) << "box " << c[0] << " boxes " << c[1];
  }
  ResetReturnState();
  Check(1, 19);
  Check(1, 125);  // no standard deduction
  SetNumber(1, 82, 90000);
  Run();
  EXPECT_FALSE(Has(1, 128));
}

TEST_F(Return1040, ItemizedDeductionsAgainstTheStandardDeduction) {
  Check(1, 19);
  SetNumber(1, 82, 30000);
  SetNumber(1, 129, 3000);  // equal: the standard deduction wins
  Run();
  EXPECT_EQ(Number(1, 128), 3000);
  EXPECT_FALSE(Has(1, 129));

  SetNumber(1, 129, 3000.01);
  Run();
  EXPECT_DOUBLE_EQ(Number(1, 128), 3000.01);
  EXPECT_DOUBLE_EQ(Number(1, 129), 3000.01);
  EXPECT_DOUBLE_EQ(Number(1, 131), 30000 - 3000.01);
}

TEST_F(Return1040, TaxBoxesAndForm8615Tax) {
  Check(1, 19);
  SetNumber(1, 82, 53000);  // taxable exactly 50,000: no midpoint, the rate schedule box
  Run();
  EXPECT_EQ(Number(1, 133), 50000);
  EXPECT_FALSE(Has(1, 137));
  EXPECT_EQ(Text(1, 138), "X");
  EXPECT_EQ(Number(1, 140), 12022);

  // A smaller Form 8615 tax is removed, a larger one replaces the tax.
  ResetReturnState();
  Check(1, 19);
  SetNumber(1, 82, 4000);  // taxable 1,000: midpoint 1,012.50, tax 152
  SetNumber(1, 139, 100);
  Run();
  EXPECT_EQ(Number(1, 140), 152);
  EXPECT_FALSE(Has(1, 139));
  EXPECT_EQ(Text(1, 137), "X");

  SetNumber(1, 139, 200);
  Run();
  EXPECT_EQ(Number(1, 140), 200);
  EXPECT_EQ(Number(1, 139), 200);
  EXPECT_FALSE(Has(1, 137));
  EXPECT_FALSE(Has(1, 138));
}

TEST_F(Return1040, CreditsAndOtherTaxes) {
  Check(1, 19);
  SetNumber(1, 82, 20000);  // taxable 17,000: midpoint 17,025, tax 2,554
  SetNumber(1, 141, 10);
  SetNumber(1, 145, 300);
  SetNumber(1, 149, 40);
  SetNumber(1, 150, 60);
  SetNumber(1, 156, 1000);
  SetNumber(1, 158, 5);
  SetNumber(1, 159, 7);
  SetNumber(1, 167, 3000);
  Run();
  EXPECT_EQ(Number(1, 140), 2554);
  EXPECT_EQ(Number(1, 143), 10);
  EXPECT_EQ(Number(1, 144), 2564);
  EXPECT_EQ(Number(1, 152), 100);
  EXPECT_EQ(Number(1, 154), 400);
  EXPECT_EQ(Number(1, 155), 2164);
  EXPECT_EQ(Number(1, 160), 12);
  EXPECT_EQ(Number(1, 163), 3176);
  EXPECT_EQ(Number(1, 172), 3000);
  EXPECT_EQ(Number(1, 177), 176);
  EXPECT_FALSE(Has(1, 173));

  // Credits above the tax leave no negative tax.
  SetNumber(1, 146, 5000);
  Run();
  EXPECT_FALSE(Has(1, 155));
}

TEST_F(Return1040, RefundWithAnAmountAppliedToNextYear) {
  Check(1, 19);
  SetNumber(1, 82, 20000);  // tax 2,554
  SetNumber(1, 166, 2854);  // 300 overpaid
  SetNumber(1, 175, 100);
  Run();
  EXPECT_EQ(Number(1, 173), 300);
  EXPECT_EQ(Number(1, 174), 200);
  EXPECT_EQ(Number(1, 175), 100);
  EXPECT_FALSE(Has(1, 177));

  SetNumber(1, 175, 500);  // more than the overpayment
  Run();
  EXPECT_EQ(Number(1, 173), 300);
  EXPECT_FALSE(Has(1, 174));
  EXPECT_EQ(Number(1, 175), 300);

  // Once the tax is not covered, the amount entered in 175 goes.
  SetNumber(1, 166, 2000);
  Run();
  EXPECT_EQ(Number(1, 177), 554);
  EXPECT_FALSE(Has(1, 173));
  EXPECT_FALSE(Has(1, 175));
}

TEST_F(Return1040, TaxExactlyPaidShowsNone) {
  Check(1, 19);
  SetNumber(1, 82, 20000);
  SetNumber(1, 166, 2554);
  SetNumber(1, 175, 50);
  Run();
  EXPECT_FALSE(Has(1, 173));
  EXPECT_FALSE(Has(1, 174));
  EXPECT_FALSE(Has(1, 175));
  const EntryNode* owed = Node(1, 177);
  ASSERT_NE(owed, nullptr);
  EXPECT_EQ(owed->value.kind, 'n');
  EXPECT_EQ(CellNumber(owed->value), 0);
  EXPECT_STREQ(CellShownText(owed->value), "None");
}

TEST(DetermineFilingStatus, FirstBoxDecidesAndPositionStays) {
  Check(1, 25);
  Check(1, 23);
  SetNumber(2, 10, 1);
  CurrentPosition = {2, 1, 10, 1};
  EntryNode* node = const_cast<EntryNode*>(Node(2, 10));
  CurrentNode = node;
  DetermineFilingStatus();
  EXPECT_EQ(FilingStatusIndex, kSeparate);
  EXPECT_EQ(CurrentPosition.form, 2);
  EXPECT_EQ(CurrentPosition.item, 10);
  EXPECT_EQ(CurrentNode, node);
}

}  // namespace
