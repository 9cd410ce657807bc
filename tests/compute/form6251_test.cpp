#include <gtest/gtest.h>

#include "compute/forms_support.h"
#include "support/return_state.h"

using namespace forms_test;

namespace {

constexpr int k6251 = 29;

// Filing status boxes of Form 1040 by FilingStatusIndex.
void Status(int index) {
  static const int kBoxes[4] = {19, 21, 23, 25};
  Check(1, kBoxes[index]);
}

TEST(Form6251, ExemptionPhaseOutAndTentativeTax) {
  const struct {
    int status;
    double income;
    double exemption, phaseOut, exemptionLeft, base, tentative;
  } cases[] = {
      {0, 100000, 30000, 0, 30000, 70000, 14700},
      {0, 152500, 30000, 10000, 20000, 132500, 27825},
      {3, 112500, 30000, 0, 30000, 82500, 17325},
      {1, 400000, 40000, 62500, 0, 400000, 84000},
      {1, 150000, 40000, 0, 40000, 110000, 23100},
      {2, 100000, 20000, 6250, 13750, 86250, 18113},
      // Separately: a quarter of the income above 155,000 is added, at most 20,000.
      {2, 195000, 20000, 32500, 0, 205000, 43050},
      {2, 300000, 20000, 61250, 0, 320000, 67200},
      {0, 20000, 30000, 0, 30000, 0, 0},
  };
  for (const auto& c : cases) {
    ResetReturnState();
    Status(c.status);
    SetNumber(1, 133, c.income - 1000);
    SetNumber(k6251, 28, 1000);  // a preference
    ComputeOnly(k6251);
    SCOPED_TRACE(c.income);
    EXPECT_EQ(Number(k6251, 2), c.income - 1000);
    EXPECT_EQ(Number(k6251, 39), c.income);
    EXPECT_EQ(Number(k6251, 42), c.exemption);
    EXPECT_EQ(Number(k6251, 46), c.phaseOut);
    EXPECT_EQ(Number(k6251, 47), c.exemptionLeft);
    EXPECT_EQ(Number(k6251, 48), c.base);
    EXPECT_EQ(Number(k6251, 49), c.tentative);
    EXPECT_EQ(Number(k6251, 53), c.tentative);
    EXPECT_EQ(Number(1, 157), c.tentative);
  }
}

TEST(Form6251, RegularTaxAboveTheMinimumTaxDeletesTheCarry) {
  Status(0);
  SetNumber(1, 133, 100000);
  SetNumber(1, 140, 10000);
  SetNumber(1, 141, 1000);
  SetNumber(1, 147, 500);
  SetNumber(k6251, 3, 0.25);
  ComputeOnly(k6251);
  EXPECT_EQ(Number(k6251, 52), 10500);
  EXPECT_EQ(Number(k6251, 53), 4200);
  EXPECT_EQ(Number(1, 157), 4200);

  SetNumber(1, 140, 20000);
  ComputeOnly(k6251);
  EXPECT_EQ(Number(k6251, 51), 14700);
  EXPECT_FALSE(Has(k6251, 53));
  EXPECT_FALSE(Has(1, 157));
}

TEST(Form6251, AdjustmentsFromTheDeductions) {
  Status(0);
  SetNumber(1, 114, 40000);
  SetNumber(1, 128, 3000);
  SetNumber(1, 132, 1950);
  SetNumber(1, 133, 35050);
  SetNumber(2, 11, 2000);
  SetNumber(2, 54, 500);
  SetNumber(2, 17, 3000);
  SetNumber(2, 29, 400);
  // Standard deduction: it is added back, the Schedule A amounts are not.
  SetNumber(k6251, 3, 0.25);
  ComputeOnly(k6251);
  EXPECT_EQ(Number(k6251, 6), 3000);
  EXPECT_EQ(Number(k6251, 7), 1950);
  EXPECT_FALSE(Has(k6251, 8));
  EXPECT_FALSE(Has(k6251, 9));
  EXPECT_FALSE(Has(k6251, 10));
  EXPECT_FALSE(Has(k6251, 12));
  EXPECT_EQ(Number(k6251, 14), 4950);
  EXPECT_EQ(Number(k6251, 39), 40000.25);

  // Itemized: the medical deduction between the 7.5% and 10% floors, taxes, interest.
  SetNumber(1, 128, 12000);
  SetNumber(1, 129, 12000);
  SetNumber(1, 133, 26050);
  SetNumber(k6251, 3, 100);
  SetNumber(k6251, 11, 10);
  SetNumber(k6251, 13, 20);
  SetNumber(k6251, 15, 1);
  SetNumber(k6251, 25, 2);
  SetNumber(k6251, 28, 30);
  SetNumber(k6251, 30, 40);
  SetNumber(k6251, 32, 50);
  SetNumber(k6251, 37, 60);
  ComputeOnly(k6251);
  EXPECT_EQ(Number(k6251, 4), 26150);
  EXPECT_FALSE(Has(k6251, 6));
  EXPECT_EQ(Number(k6251, 8), 1000);
  EXPECT_EQ(Number(k6251, 9), 500);
  EXPECT_EQ(Number(k6251, 10), 3000);
  EXPECT_EQ(Number(k6251, 12), 400);
  EXPECT_EQ(Number(k6251, 14), 1950 + 1000 + 500 + 3000 + 10 + 400 + 20);
  EXPECT_EQ(Number(k6251, 26), 3);
  EXPECT_EQ(Number(k6251, 31), 70);
  EXPECT_EQ(Number(k6251, 38), 110);
  EXPECT_EQ(Number(k6251, 39), 26150 + 6880 + 3 + 70 + 110);
}

// The minimum tax allows medical expenses only above 10% of adjusted gross
// income; the regular deduction (Schedule A item 11) is what lies above 7.5%. The
// adjustment adds back the part between: the smaller of item 11 and 2.5% of AGI.
TEST(Form6251, MedicalAdjustmentIsTheDeductionBetweenTheTwoFloors) {
  const struct {
    double income, deduction;
    double adjustment;
  } cases[] = {
      // Expenses 5,000, AGI 40,000: regular 5,000 - 3,000 = 2,000; minimum tax
      // 5,000 - 4,000 = 1,000; 1,000 added back.
      {40000, 2000, 1000},
      // Expenses 3,700: regular 700, none above 4,000: all 700 added back.
      {40000, 700, 700},
      // Expenses 7,500 on AGI 60,000: regular 3,000; 10% floor 6,000 leaves 1,500.
      {60000, 3000, 1500},
      // 2.5% of 40,020 is 1,000.50, rounded 1,001.
      {40020, 2000, 1001},
      // Without income both floors are 0: nothing is added back.
      {-5000, 700, 0},
      {0, 700, 0},
  };
  for (const auto& c : cases) {
    ResetReturnState();
    Status(0);
    SetNumber(1, 114, c.income);
    SetNumber(1, 128, 12000);
    SetNumber(1, 129, 12000);
    SetNumber(2, 11, c.deduction);
    SetNumber(k6251, 3, 0.25);  // the form has an entry, so it is computed
    ComputeOnly(k6251);
    SCOPED_TRACE(c.income);
    SCOPED_TRACE(c.deduction);
    EXPECT_EQ(Number(k6251, 8), c.adjustment);
    EXPECT_EQ(Number(k6251, 14), c.adjustment);
  }
}

TEST(Form6251, NetOperatingLossAtMostNinetyPercent) {
  Status(0);
  SetNumber(1, 133, 100000);
  SetNumber(k6251, 55, 95000);
  ComputeOnly(k6251);
  EXPECT_EQ(Number(k6251, 40), 90000);
  EXPECT_EQ(Number(k6251, 41), 10000);
  EXPECT_FALSE(Has(k6251, 49));

  SetNumber(k6251, 55, 20000);
  ComputeOnly(k6251);
  EXPECT_EQ(Number(k6251, 40), 20000);
  EXPECT_EQ(Number(k6251, 41), 80000);

  SetNumber(1, 133, -10000);  // a loss: no deduction, not a negative one
  ComputeOnly(k6251);
  EXPECT_FALSE(Has(k6251, 40));
  EXPECT_EQ(Number(k6251, 41), -10000);
}

TEST(Form6251, ForeignTaxCreditLimit) {
  const struct {
    double income, loss, credit;
    double allowed, minimumTax;
  } cases[] = {
      {100000, 0, 5000, 5000, 9700},        // tentative 14,700; limit 13,230
      {100000, 0, 20000, 13230, 1470},
      // With a loss deduction the limit's 10 percent is of the tax before it.
      {100000, 50000, 5000, 2730, 1470},    // tentative 4,200; before the loss 14,700
      {100000, 50000, 1000, 1000, 3200},
  };
  for (const auto& c : cases) {
    ResetReturnState();
    Status(0);
    SetNumber(1, 133, c.income);
    if (c.loss != 0) SetNumber(k6251, 55, c.loss);
    SetNumber(k6251, 56, c.credit);
    ComputeOnly(k6251);
    SCOPED_TRACE(c.credit);
    EXPECT_EQ(Number(k6251, 50), c.allowed);
    EXPECT_EQ(Number(k6251, 51), c.minimumTax);
    EXPECT_EQ(Number(1, 157), c.minimumTax);
  }
}

// In the entire return the minimum tax is figured from taxable income and tax,
// and reaches total tax.
TEST(Form6251, ThroughTheEntireReturn) {
  Status(0);
  Check(1, 30);
  SetNumber(1, 85, 90000);
  SetNumber(k6251, 28, 60000);  // a preference
  ComputeReturn();
  const double taxable = Number(1, 133);
  EXPECT_EQ(taxable, 90000 - 3000 - 1950);
  EXPECT_EQ(Number(k6251, 39), 90000 + 60000);
  const double tentative = Number(k6251, 49);
  EXPECT_EQ(tentative, 27169);  // (150,000 - (30,000 - 9,375)) x 0.21, rounded
  EXPECT_EQ(Number(1, 157), tentative - Number(1, 140));
  EXPECT_EQ(Number(1, 163), Number(1, 155) + Number(1, 157));
}

}  // namespace
