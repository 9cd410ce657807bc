#include <gtest/gtest.h>

#include "compute/forms_support.h"
#include "support/return_state.h"

using namespace forms_test;

namespace {

constexpr int k8615 = 38;

// A single child with taxable income and investment income (1,000 subtracted).
void Child(double taxable, double investment) {
  Check(1, 19);
  SetNumber(1, 133, taxable);
  SetNumber(k8615, 16, investment);
  SetNumber(k8615, 18, 1000);
}

TEST(Form8615, NoComputationAtOrBelowOneThousand) {
  Child(1500, 1000);
  SetNumber(k8615, 25, 40000);
  SetNumber(1, 139, 55);  // left from an earlier computation
  ComputeOnly(k8615);
  EXPECT_FALSE(Has(k8615, 20));
  for (int item : {21, 22, 28, 30, 31, 32, 34, 35, 36, 38, 39, 40, 41, 44, 46, 47, 48, 49, 50, 52, 53, 55})
    EXPECT_FALSE(Has(k8615, item)) << item;
  EXPECT_FALSE(Has(1, 139));

  // A computed return whose child income later drops: every result goes.
  SetNumber(k8615, 16, 2500);
  ComputeOnly(k8615);
  EXPECT_TRUE(Has(k8615, 32));
  EXPECT_TRUE(Has(1, 139));
  SetNumber(1, 133, 0);
  ComputeOnly(k8615);
  EXPECT_EQ(Number(k8615, 20), 1500);
  EXPECT_FALSE(Has(k8615, 30));
  EXPECT_FALSE(Has(k8615, 32));
  EXPECT_FALSE(Has(k8615, 34));
  EXPECT_FALSE(Has(k8615, 55));
  EXPECT_FALSE(Has(1, 139));
}

TEST(Form8615, AllOfTheIncomeAtTheParentsRate) {
  Child(1500, 2500);
  SetNumber(k8615, 25, 40000);  // no box: the parents file jointly
  ComputeOnly(k8615);
  EXPECT_EQ(Number(k8615, 20), 1500);
  EXPECT_EQ(Number(k8615, 21), 1500);
  EXPECT_EQ(Number(k8615, 22), 1500);
  EXPECT_EQ(Number(k8615, 28), 41500);
  EXPECT_EQ(Number(k8615, 30), 7760);  // 4,462.50 + 0.28 x 11,775, the table's midpoint
  EXPECT_FALSE(Has(k8615, 31));
  EXPECT_EQ(Number(k8615, 32), 7760);
  EXPECT_EQ(Number(k8615, 36), 7340);
  EXPECT_EQ(Number(k8615, 38), 420);
  EXPECT_EQ(Shown(k8615, 40), "1");
  EXPECT_EQ(Number(k8615, 41), 420);
  EXPECT_FALSE(Has(k8615, 44));
  EXPECT_FALSE(Has(k8615, 48));
  EXPECT_EQ(Number(k8615, 49), 420);
  EXPECT_EQ(Number(k8615, 50), 227);   // 1,512.50 x 0.15 at the child's rates
  EXPECT_EQ(Number(k8615, 53), 227);
  EXPECT_EQ(Number(k8615, 55), 420);
  EXPECT_EQ(Number(1, 139), 420);
}

TEST(Form8615, ParentsFilingStatusSetsTheirRates) {
  const struct {
    int box;  // 0: none
    double parentTax, withChild;
  } cases[] = {
      {0, 7340, 7760},  // joint
      {6, 8887, 9307},  // single
      {8, 9477, 9972},  // separately
      {9, 8100, 8520},  // head of household
  };
  for (const auto& c : cases) {
    ResetReturnState();
    Child(1500, 2500);
    SetNumber(k8615, 25, 40000);
    if (c.box != 0) Check(k8615, c.box);
    ComputeOnly(k8615);
    SCOPED_TRACE(c.box);
    EXPECT_EQ(Number(k8615, 36), c.parentTax);
    EXPECT_EQ(Number(k8615, 32), c.withChild);
    EXPECT_EQ(FilingStatusIndex, 0);  // the child's own status is back
  }
}

TEST(Form8615, ShareWithOtherChildrenAndTheRestAtTheChildsRate) {
  Child(2000, 1600);                // net investment income 600 of 2,000
  SetNumber(k8615, 25, 60000);
  SetNumber(k8615, 27, 1400);       // the other children's
  ComputeOnly(k8615);
  EXPECT_EQ(Number(k8615, 22), 600);
  EXPECT_EQ(Number(k8615, 28), 62000);
  EXPECT_FALSE(Has(k8615, 30));
  EXPECT_EQ(Number(k8615, 31), 13493);  // rate schedule: 4,462.50 + 0.28 x 32,250
  EXPECT_EQ(Number(k8615, 32), 13493);
  EXPECT_FALSE(Has(k8615, 34));
  EXPECT_EQ(Number(k8615, 35), 12933);
  EXPECT_EQ(Number(k8615, 39), 2000);
  EXPECT_EQ(Shown(k8615, 40), "0.3");
  EXPECT_EQ(Number(k8615, 41), 168);  // 560 x 0.3
  EXPECT_EQ(Number(k8615, 44), 1400);
  EXPECT_EQ(Number(k8615, 46), 212);    // 1,412.50 x 0.15
  EXPECT_EQ(Number(k8615, 48), 212);
  EXPECT_EQ(Number(k8615, 49), 380);
  EXPECT_EQ(Number(k8615, 53), 302);    // 2,012.50 x 0.15
  EXPECT_EQ(Number(k8615, 55), 380);
  EXPECT_EQ(Number(1, 139), 380);
  EXPECT_EQ(NumberDecimals, 0);
}

TEST(Form8615, ShareIsCutNotRounded) {
  Child(700, 1700);  // 700 of 700 + 1,400: one third
  SetNumber(k8615, 25, 40000);
  SetNumber(k8615, 27, 1400);
  ComputeOnly(k8615);
  EXPECT_EQ(Shown(k8615, 40), "0.33");
  EXPECT_EQ(Number(k8615, 40), 0.33);

  SetNumber(k8615, 27, 200);  // 700 of 900: 0.7777 gives 0.77
  ComputeOnly(k8615);
  EXPECT_EQ(Number(k8615, 40), 0.77);
}

TEST(Form8615, ParentsTaxDoesNotRise) {
  Child(510, 1010);  // 10 of investment income: the same table bracket for the parents
  SetNumber(k8615, 25, 40000);
  ComputeOnly(k8615);
  EXPECT_EQ(Number(k8615, 22), 10);
  EXPECT_EQ(Number(k8615, 32), Number(k8615, 36));
  EXPECT_FALSE(Has(k8615, 38));
  EXPECT_FALSE(Has(k8615, 39));
  EXPECT_FALSE(Has(k8615, 40));
  EXPECT_FALSE(Has(k8615, 41));
  EXPECT_EQ(Number(k8615, 44), 500);
  EXPECT_EQ(Number(k8615, 48), 77);  // the tax on the rest, 512.50 x 0.15
  EXPECT_EQ(Number(k8615, 49), 77);
  EXPECT_EQ(Number(k8615, 53), 77);
  EXPECT_EQ(Number(1, 139), 77);
}

// The parent's taxes on lines 9 and 10 phase out the parent's exemptions in the
// top bracket, capped at 546 for each exemption on the parent's return (item 56).
TEST(Form8615, ParentsExemptionsCapTheirPhaseOut) {
  const struct {
    int box;  // 6 single, 0 joint
    double parentIncome, exemptions;
    double withChild, withoutChild, childTax;
  } cases[] = {
      // Single, 100,000 + 2,000: 25,076.80 + 0.28 x 12,440 = 28,560, phase-out 622;
      // 100,000: 28,000, phase-out 522. Two exemptions cap at 1,092: 660.
      {6, 100000, 2, 29182, 28522, 660},
      // One exemption caps line 9 at 546 while line 10 keeps 522: 584.
      {6, 100000, 1, 29106, 28522, 584},
      // No exemptions on the parent's return: no phase-out.
      {6, 100000, 0, 28560, 28000, 560},
      // Joint, 160,000 + 2,000: 41,790 + 0.28 x 12,750 = 45,360 + 637.50; 160,000:
      // 44,800 + 537.50. Four exemptions (cap 2,184): 660; one (cap 546): 568.
      {0, 160000, 4, 45998, 45338, 660},
      {0, 160000, 1, 45906, 45338, 568},
      // Below the top bracket the exemptions change nothing: 9,761.50 + 0.33 x
      // 18,850 and 9,761.50 + 0.33 x 16,850, 2,000 at 33%.
      {6, 60000, 3, 15982, 15322, 660},
  };
  for (const auto& c : cases) {
    ResetReturnState();
    Child(2000, 3000);
    if (c.box != 0) Check(k8615, c.box);
    SetNumber(k8615, 25, c.parentIncome);
    if (c.exemptions != 0) SetNumber(k8615, 56, c.exemptions);
    ComputeOnly(k8615);
    SCOPED_TRACE(c.parentIncome);
    SCOPED_TRACE(c.exemptions);
    EXPECT_EQ(Number(k8615, 32), c.withChild);
    EXPECT_EQ(Number(k8615, 36), c.withoutChild);
    EXPECT_EQ(Number(k8615, 41), c.childTax);
    EXPECT_EQ(Number(k8615, 53), 302);  // 2,012.50 x 0.15 at the child's rates
    EXPECT_EQ(Number(k8615, 55), c.childTax);
    EXPECT_EQ(Number(1, 139), c.childTax);
    EXPECT_EQ(Number(k8615, 56), c.exemptions);  // typed, never stored over
  }
}

// In the entire return the tax sub-part takes the larger Form 8615 tax.
TEST(Form8615, ThroughTheEntireReturn) {
  Check(1, 19);
  Check(1, 122);                 // claimed as a dependent
  SetNumber(1, 85, 3000);        // interest typed on the line
  SetNumber(k8615, 16, 3000);
  SetNumber(k8615, 18, 1000);
  SetNumber(k8615, 25, 80000);
  ComputeReturn();
  EXPECT_EQ(Number(1, 128), 500);  // a dependent's standard deduction
  EXPECT_EQ(Number(1, 133), 2500);
  EXPECT_EQ(Number(k8615, 22), 2000);
  EXPECT_EQ(Number(k8615, 44), 500);
  const double tax = Number(k8615, 55);
  EXPECT_EQ(tax, 660 + 77);  // 2,000 at 33 percent; 512.50 at 15 percent
  EXPECT_EQ(Number(1, 139), tax);
  EXPECT_EQ(Number(1, 140), tax);
  EXPECT_FALSE(Has(1, 137));
}

}  // namespace
