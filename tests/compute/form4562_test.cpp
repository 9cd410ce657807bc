/*
 * Checks the depreciation form on small returns: each test types a few items and column lines,
 * computes, and reads the results back. Depreciation adds up in item 85 and amortization in item
 * 99, and the carry codes in items 223 and 224 take these two totals to other forms. The tests
 * work on a shared return state, which the loop over cases must reset before each case.
 */
#include <gtest/gtest.h>

#include "compute/forms_support.h"
#include "support/return_state.h"

using namespace forms_test;

namespace {

constexpr int k4562 = 20;
constexpr int kExpenseLines = 300;       // cost column 2, expense column 3 of 4
constexpr int kAmortizationLines = 370;  // cost column 2, amortization column 5 of 6
constexpr int kListedLines = 380;        // columns 3, 4, 6, 7 of 8

TEST(Form4562, SectionOneSeventyNineLimit) {
  const struct {
    double expensed, listed, subtracted;
    double total, deductible;
  } cases[] = {
      {8000, 4000, 0, 10000, 10000},
      {3000, 2000, 0, 5000, 5000},
      {8000, 4000, 2500, 10000, 7500},
      {1000, 0, 2500, 1000, 0},
  };
  for (const auto& c : cases) {
    ResetReturnState();
    // The cost is twice the expense, so a total taken from the wrong column shows up in item 10 or
    // 11.
    SetColumnNumber(k4562, kExpenseLines, 1, 2, 4, c.expensed * 2);
    SetColumnNumber(k4562, kExpenseLines, 1, 3, 4, c.expensed);
    if (c.listed != 0) SetColumnNumber(k4562, kListedLines, 1, 7, 8, c.listed);
    if (c.subtracted != 0) SetNumber(k4562, 15, c.subtracted);
    ComputeOnly(k4562);
    SCOPED_TRACE(c.expensed + c.listed);
    EXPECT_EQ(Number(k4562, 10), c.expensed * 2);
    EXPECT_EQ(Number(k4562, 11), c.expensed);
    EXPECT_EQ(Number(k4562, 123), c.listed);
    EXPECT_EQ(Number(k4562, 125), c.listed);
    EXPECT_EQ(Number(k4562, 12), c.listed);
    // The cap of 10,000 applies to both amounts together and before item 15 comes off: 8,000 +
    // 4,000 becomes 10,000, less 2,500 is 7,500. The result stops at zero, as 1,000 less 2,500
    // shows.
    EXPECT_EQ(Number(k4562, 13), c.total);
    EXPECT_EQ(Number(k4562, 16), c.deductible);
    EXPECT_EQ(Number(k4562, 85), c.deductible);
  }
}

TEST(Form4562, TotalDepreciationAmortizationAndTheColumns) {
  // Each item holds its own number as its value, 814 in all, so a single line left out of item 85
  // can be told from the difference.
  for (int item : {27, 32, 37, 42, 47, 52, 57, 62, 67, 72, 77, 79, 81, 82}) SetNumber(k4562, item, item);
  SetColumnNumber(k4562, kListedLines, 1, 3, 8, 20000);
  SetColumnNumber(k4562, kListedLines, 1, 4, 8, 15000);
  SetColumnNumber(k4562, kListedLines, 1, 6, 8, 3000);
  SetColumnNumber(k4562, kListedLines, 2, 6, 8, 1000);
  SetColumnNumber(k4562, kAmortizationLines, 1, 2, 6, 9000);
  SetColumnNumber(k4562, kAmortizationLines, 1, 5, 6, 600);
  SetNumber(k4562, 98, 50);
  SetNumber(k4562, 135, 900);
  SetNumber(k4562, 142, 300);
  SetNumber(k4562, 149, 100);
  SetNumber(k4562, 147, 70);
  ComputeOnly(k4562);
  EXPECT_EQ(Number(k4562, 119), 20000);
  EXPECT_EQ(Number(k4562, 120), 15000);
  EXPECT_EQ(Number(k4562, 122), 4000);
  EXPECT_EQ(Number(k4562, 127), 4000);
  EXPECT_EQ(Number(k4562, 78), 4000);
  const double entered = 27 + 32 + 37 + 42 + 47 + 52 + 57 + 62 + 67 + 72 + 77 + 79 + 81 + 82;
  EXPECT_EQ(Number(k4562, 85), entered + 4000);
  EXPECT_EQ(Number(k4562, 94), 9000);
  EXPECT_EQ(Number(k4562, 97), 600);
  EXPECT_EQ(Number(k4562, 99), 650);
  // 900 less 300 less 100. Item 161 has only the 70 to subtract and keeps its minus sign.
  EXPECT_EQ(Number(k4562, 156), 500);
  EXPECT_EQ(Number(k4562, 161), -70);
  EXPECT_FALSE(Has(k4562, 157));
  const CellValue* total = Column(k4562, kListedLines, 100, 6);
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(CellNumber(*total), 4000);
}

TEST(Form4562, EveryCopyCarriesToItsOwnDestinations) {
  SetNumber(k4562, 27, 1200);
  SetNumber(k4562, 98, 300);
  SetCarry(k4562, 223, 4, 2, 60);  // Schedule C copy 2
  SetCarry(k4562, 224, 4, 2, 62);
  // The gap at copy 2 must not end the computation of later copies.
  SetNumber(k4562, 32, 700, 3);    // copy 3, copy 2 left out
  SetCarry(k4562, 223, 1, 1, 111, 1, 3);
  SetNumber(k4562, 27, 900, 5);    // copy 5 without carry codes
  ComputeOnly(k4562);
  EXPECT_EQ(Number(4, 60, 2), 1200);
  EXPECT_EQ(Number(4, 62, 2), 300);
  EXPECT_EQ(Number(1, 111), 700);
  EXPECT_EQ(Number(k4562, 85, 5), 900);

  At(k4562, 1, 27);
  DeleteValue();  // no depreciation any more: the destination goes
  ComputeOnly(k4562);
  EXPECT_FALSE(Has(k4562, 85));
  EXPECT_FALSE(Has(4, 60, 2));
  // Amortization has its own total and carry code, so deleting the depreciation leaves its
  // destination alone.
  EXPECT_EQ(Number(4, 62, 2), 300);
  bool ordered = false;
  ListImage(&ordered);
  EXPECT_TRUE(ordered);
}

// Computed before the forms its carry codes reach.
TEST(Form4562, ThroughTheEntireReturn) {
  Check(1, 19);
  SetNumber(1, 85, 30000);
  SetNumber(k4562, 27, 2000);
  SetCarry(k4562, 223, 1, 1, 111);
  ComputeReturn();
  EXPECT_EQ(Number(1, 111), 2000);
  // 30,000 less the carried 2,000: item 111 must be filled before this income is worked out.
  EXPECT_EQ(Number(1, 114), 28000);
}

}  // namespace
