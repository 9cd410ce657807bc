// Whole returns built cell by cell and computed as one, with the key results
// figured by hand from the 1988 rules and rate schedules, and the tax summary
// window they show.
#include <gtest/gtest.h>

#include <string>

#include "compute/compute_support.h"
#include "compute/framework.h"
#include "platform/headless.h"
#include "console/state.h"
#include "menu/compute_command.h"

using namespace compute_test;

namespace {

void ComputeWholeReturn() {
  CurrentPosition = {1, 1, 1, 1};
  FindCurrentCell();
  Compute(1);
}

// A summary window row inside the box: label in 25 columns, amount in 10.
std::string SummaryRow(const char* label, const char* amount) {
  std::string text(label);
  text.resize(25, ' ');
  const std::string right(amount);
  return text + std::string(10 - right.size(), ' ') + right;
}

// Married filing jointly with one dependent; wages for both, interest and
// dividends, his business with self-employment tax, a capital loss carryover, a
// rental, and itemized deductions above the standard deduction.
void BuildMarriedCouple() {
  Check(1, 21);  // married filing jointly
  Check(1, 30);
  Check(1, 34);
  SetNumber(1, 43, 1);  // one child
  SetText(1, 201, "John");
  SetText(1, 202, "Smith");
  SetText(1, 204, "Mary");
  SetText(1, 7, "111-22-3333", 'S');
  SetText(1, 10, "444-55-6666", 'S');
  // Wages: code, wages, withheld.
  SetColumnText(1, 301, 1, 1, 5, "t");
  SetColumnNumber(1, 301, 1, 2, 5, 38000);
  SetColumnNumber(1, 301, 1, 3, 5, 4500);
  SetColumnText(1, 301, 2, 1, 5, "s");
  SetColumnNumber(1, 301, 2, 2, 5, 22000);
  SetColumnNumber(1, 301, 2, 3, 5, 2400);
  // Schedule B: interest 1,200 and dividends 900.
  SetColumnNumber(3, 102, 1, 1, 2, 1200);
  SetColumnNumber(3, 105, 1, 1, 5, 900);
  // Schedule C, his: receipts 40,000, expenses 12,000.
  SetNumber(4, 35, 40000);
  SetNumber(4, 43, 12000);
  SetText(4, 107, "T");
  // Schedule D: 7,000 short-term loss carried from 1987, a long-term gain of 2,000.
  SetNumber(5, 28, 7000);
  SetColumnNumber(5, 220, 1, 3, 7, 5000);
  SetColumnNumber(5, 220, 1, 4, 7, 3000);
  // Schedule E: rents 9,600 against 4,100 of expenses.
  SetNumber(6, 27, 9600);
  SetNumber(6, 36, 4100);
  // Schedule SE for him.
  SetText(9, 77, "T");
  // Schedule A: medical 5,000 (under the floor), taxes 4,200 and 2,300, mortgage
  // interest 9,800, personal interest 2,500.
  SetNumber(2, 3, 5000);
  SetNumber(2, 12, 4200);
  SetNumber(2, 13, 2300);
  SetNumber(2, 21, 9800);
  SetColumnNumber(2, 106, 1, 1, 2, 2500);
}

TEST(WholeReturn, MarriedCoupleWithBusinessRentalAndItemizedDeductions) {
  BuildMarriedCouple();
  for (int pass = 1; pass <= 2; ++pass) {  // a second computation changes nothing
    ComputeWholeReturn();
    EXPECT_EQ(Text(1, 6), "John & Mary Smith") << pass;
    EXPECT_EQ(Number(1, 79), 3) << pass;
    EXPECT_EQ(Number(1, 81), 60000) << pass;
    EXPECT_EQ(Number(1, 206), 38000) << pass;
    EXPECT_EQ(Number(1, 207), 22000) << pass;
    EXPECT_EQ(Number(1, 82), 1200) << pass;
    EXPECT_EQ(Number(1, 84), 900) << pass;
    EXPECT_EQ(Number(1, 87), 28000) << pass;
    // Short-term -7,000 and long-term +2,000: net loss 5,000, 3,000 allowed;
    // 2,000 of the short-term loss carried to 1989.
    EXPECT_EQ(Number(5, 65), -5000) << pass;
    EXPECT_EQ(Number(1, 88), -3000) << pass;
    EXPECT_EQ(Number(5, 75), 2000) << pass;
    EXPECT_EQ(Number(5, 80), 0) << pass;
    EXPECT_EQ(Number(1, 95), 5500) << pass;
    // 60,000 + 1,200 + 900 + 28,000 - 3,000 + 5,500.
    EXPECT_EQ(Number(1, 102), 92600) << pass;
    EXPECT_EQ(Number(1, 114), 92600) << pass;
    // Medical 5,000 under 7.5% of 92,600 (6,945); taxes 6,500; interest 9,800 +
    // 40% of 2,500.
    EXPECT_FALSE(Has(2, 11)) << pass;
    EXPECT_EQ(Number(2, 29), 1000) << pass;
    EXPECT_EQ(Number(2, 61), 17300) << pass;
    EXPECT_EQ(Number(1, 128), 17300) << pass;
    EXPECT_EQ(Number(1, 132), 5850) << pass;
    EXPECT_EQ(Number(1, 133), 69450) << pass;
    // Joint schedule: 4,462.50 + 28% of (69,450 - 29,750) = 15,578.50.
    EXPECT_EQ(Number(1, 140), 15579) << pass;
    EXPECT_EQ(Text(1, 138), "X") << pass;
    EXPECT_FALSE(Has(1, 137)) << pass;
    // His wages 38,000 leave 7,000 under the 45,000 base: 13.02% is 911.40.
    EXPECT_EQ(Number(9, 56), 7000) << pass;
    EXPECT_EQ(Number(1, 156), 911) << pass;
    EXPECT_EQ(Number(1, 163), 16490) << pass;
    EXPECT_EQ(Number(1, 165), 6900) << pass;
    EXPECT_EQ(Number(1, 172), 6900) << pass;
    EXPECT_EQ(Number(1, 177), 9590) << pass;
    EXPECT_FALSE(Has(1, 174)) << pass;
    EXPECT_EQ(Text(4, 3), "John Smith") << pass;
    EXPECT_EQ(Text(9, 4), "111-22-3333") << pass;
  }

  PushKey(' ', 0x39);
  Compute(2);
  EXPECT_EQ(ScreenText(1, 5, 35), "Filing status            JOINT     ");
  EXPECT_EQ(ScreenText(1, 6, 35), SummaryRow("Total income", "92,600 "));
  EXPECT_EQ(ScreenText(1, 7, 35), SummaryRow("Adjustments", ""));
  EXPECT_EQ(ScreenText(1, 8, 35), SummaryRow("Adjusted gross income", "92,600 "));
  EXPECT_EQ(ScreenText(1, 9, 35), SummaryRow("Itemized/Standard deduct", "17,300 "));
  EXPECT_EQ(ScreenText(1, 10, 35), SummaryRow("Exemptions", "5,850 "));
  EXPECT_EQ(ScreenText(1, 11, 35), SummaryRow("Taxable income", "69,450 "));
  EXPECT_EQ(ScreenText(1, 12, 35), SummaryRow("Tax", "15,579 "));
  EXPECT_EQ(ScreenText(1, 13, 35), SummaryRow("Additional taxes", ""));
  EXPECT_EQ(ScreenText(1, 14, 35), SummaryRow("Credits", ""));
  EXPECT_EQ(ScreenText(1, 15, 35), SummaryRow("Other taxes", "911 "));
  EXPECT_EQ(ScreenText(1, 16, 35), SummaryRow("Total tax", "16,490 "));
  EXPECT_EQ(ScreenText(1, 17, 35), SummaryRow("Total payments", "6,900 "));
  EXPECT_EQ(ScreenText(1, 18, 35), SummaryRow("Balance due/<Refund>", "9,590 "));
}

// A child under 14, claimed by the parents, with 3,000 of interest: Form 8615
// taxes the net investment income above 1,000 at the parents' rate.
TEST(WholeReturn, ChildWithInvestmentIncomeTaxedAtTheParentsRate) {
  Check(1, 19);   // single
  Check(1, 122);  // claimed as a dependent: no exemption, a dependent's deduction
  SetText(1, 201, "Amy");
  SetText(1, 202, "Smith");
  SetColumnNumber(3, 102, 1, 1, 2, 3000);  // interest, Schedule B
  SetNumber(38, 16, 3000);
  SetNumber(38, 18, 1000);
  SetNumber(38, 25, 60000);  // parents' taxable income, joint
  for (int pass = 1; pass <= 2; ++pass) {
    ComputeWholeReturn();
    EXPECT_EQ(Number(1, 114), 3000) << pass;
    EXPECT_EQ(Number(1, 128), 500) << pass;  // no earned income: 500
    EXPECT_FALSE(Has(1, 132)) << pass;
    EXPECT_EQ(Number(1, 133), 2500) << pass;
    EXPECT_EQ(Number(38, 21), 2500) << pass;
    EXPECT_EQ(Number(38, 22), 2000) << pass;
    EXPECT_EQ(Number(38, 28), 62000) << pass;
    // Joint schedule: 4,462.50 + 28% of 32,250 = 13,492.50, and of 30,250
    // 12,932.50, each rounded.
    EXPECT_EQ(Number(38, 32), 13493) << pass;
    EXPECT_EQ(Number(38, 36), 12933) << pass;
    EXPECT_EQ(Number(38, 41), 560) << pass;
    // The other 500 at the child's rate: table midpoint 512.50 at 15%.
    EXPECT_EQ(Number(38, 48), 77) << pass;
    EXPECT_EQ(Number(38, 49), 637) << pass;
    // All 2,500 at the child's rate: midpoint 2,512.50, 376.88.
    EXPECT_EQ(Number(38, 53), 377) << pass;
    EXPECT_EQ(Number(1, 139), 637) << pass;
    EXPECT_EQ(Number(1, 140), 637) << pass;
    EXPECT_FALSE(Has(1, 137)) << pass;
    EXPECT_FALSE(Has(1, 138)) << pass;
    EXPECT_EQ(Number(1, 163), 637) << pass;
    EXPECT_EQ(Number(1, 177), 637) << pass;
  }

  PushKey(' ', 0x39);
  Compute(2);
  EXPECT_EQ(ScreenText(1, 5, 35), "Filing status            SINGLE    ");
  EXPECT_EQ(ScreenText(1, 6, 35), SummaryRow("Total income", "3,000 "));
  EXPECT_EQ(ScreenText(1, 9, 35), SummaryRow("Itemized/Standard deduct", "500 "));
  EXPECT_EQ(ScreenText(1, 10, 35), SummaryRow("Exemptions", ""));
  EXPECT_EQ(ScreenText(1, 11, 35), SummaryRow("Taxable income", "2,500 "));
  EXPECT_EQ(ScreenText(1, 12, 35), SummaryRow("Tax", "637 "));
  EXPECT_EQ(ScreenText(1, 15, 35), SummaryRow("Other taxes", ""));
  EXPECT_EQ(ScreenText(1, 16, 35), SummaryRow("Total tax", "637 "));
  EXPECT_EQ(ScreenText(1, 17, 35), SummaryRow("Total payments", ""));
  EXPECT_EQ(ScreenText(1, 18, 35), SummaryRow("Balance due/<Refund>", "637 "));
}

}  // namespace
