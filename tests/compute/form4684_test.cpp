#include <gtest/gtest.h>

#include "compute/forms_support.h"

using namespace forms_test;

namespace {

constexpr int k4684 = 21;

// A personal property in column k of a copy: basis, insurance, value before and after.
void Personal(int k, double basis, double insurance, double before, double after, int copy = 1) {
  SetNumber(k4684, 12 + k, basis, copy);
  if (insurance != 0) SetNumber(k4684, 16 + k, insurance, copy);
  SetNumber(k4684, 28 + k, before, copy);
  if (after != 0) SetNumber(k4684, 33 + k, after, copy);
}

TEST(Form4684, PersonalLossAfterBothFloors) {
  SetNumber(1, 114, 20000);
  Personal(0, 5000, 1000, 10000, 2000);
  ComputeOnly(k4684);
  EXPECT_EQ(Number(k4684, 38), 8000);
  EXPECT_EQ(Number(k4684, 43), 5000);
  EXPECT_EQ(Number(k4684, 48), 4000);
  EXPECT_FALSE(Has(k4684, 23));
  EXPECT_EQ(Number(k4684, 53), 4000);
  EXPECT_EQ(Number(k4684, 55), 100);
  EXPECT_EQ(Number(k4684, 57), 3900);
  EXPECT_EQ(Number(k4684, 58), 3900);
  EXPECT_FALSE(Has(k4684, 62));
  EXPECT_EQ(Number(k4684, 63), 3900);
  EXPECT_EQ(Number(k4684, 64), 2000);
  EXPECT_EQ(Number(k4684, 67), 1900);
  EXPECT_EQ(Number(2, 39), 1900);

  SetNumber(1, 114, 50000);  // the 10 percent floor takes all of it
  ComputeOnly(k4684);
  EXPECT_FALSE(Has(k4684, 67));
  EXPECT_FALSE(Has(2, 39));
}

TEST(Form4684, SmallLossesAndTheFloorOfEachCasualty) {
  SetNumber(1, 114, 1000);
  Personal(0, 500, 0, 500, 420);  // 80: all under the 100 floor
  Personal(1, 300, 0, 600, 0, 2);  // a second casualty: 300
  Personal(2, 300, 0, 600, 0, 2);
  Personal(3, 5000, 4500, 5000, 4000, 2);  // insurance above the decline: no loss, not a negative one
  ComputeOnly(k4684);
  EXPECT_EQ(Number(k4684, 53), 80);
  EXPECT_EQ(Number(k4684, 55), 80);
  EXPECT_FALSE(Has(k4684, 57));
  EXPECT_FALSE(Has(k4684, 51, 2));
  EXPECT_EQ(Number(k4684, 53, 2), 600);
  EXPECT_EQ(Number(k4684, 57, 2), 500);
  EXPECT_EQ(Number(k4684, 58), 500);
  EXPECT_FALSE(Has(k4684, 58, 2));  // the totals stand on copy 1
  EXPECT_EQ(Number(k4684, 67), 400);
}

TEST(Form4684, InsuranceAboveBasisIsAGainCarriedByItsCode) {
  SetNumber(1, 114, 30000);
  Personal(0, 2000, 5000, 6000, 0);   // gain 3,000
  Personal(1, 4000, 0, 4000, 2000);   // loss 2,000
  SetCarry(k4684, 158, 5, 1, 29);     // Schedule D, a further short-term gain
  ComputeOnly(k4684);
  EXPECT_EQ(Number(k4684, 23), 3000);
  EXPECT_FALSE(Has(k4684, 38));
  EXPECT_FALSE(Has(k4684, 48));
  EXPECT_EQ(Number(k4684, 49), 2000);
  EXPECT_EQ(Number(k4684, 57), 1900);
  EXPECT_EQ(Number(k4684, 59), 3000);
  EXPECT_EQ(Number(k4684, 62), 1100);
  EXPECT_FALSE(Has(k4684, 63));
  EXPECT_FALSE(Has(k4684, 67));
  EXPECT_EQ(Number(5, 29), 1100);

  SetNumber(k4684, 16, 2500);  // gain 500, below the loss: nothing to carry
  ComputeOnly(k4684);
  EXPECT_FALSE(Has(k4684, 62));
  EXPECT_EQ(Number(k4684, 63), 1400);
  EXPECT_FALSE(Has(5, 29));
}

TEST(Form4684, BusinessPropertyAndTheSummary) {
  // Section B, Part I, property A: basis 8,000, value 10,000 to 1,000, insurance 3,000.
  SetNumber(k4684, 80, 8000);
  SetNumber(k4684, 84, 3000);
  SetNumber(k4684, 96, 10000);
  SetNumber(k4684, 100, 1000);
  // Property B: insurance above the basis.
  SetNumber(k4684, 81, 1000);
  SetNumber(k4684, 85, 1500);
  // Part II, held one year or less: losses (trade, income-producing) and gains.
  SetNumber(k4684, 123, 600);
  SetNumber(k4684, 124, 200);
  SetNumber(k4684, 125, 1000);
  SetNumber(k4684, 128, 50);
  // Held more than one year.
  SetNumber(k4684, 138, 100);
  SetNumber(k4684, 140, 900);
  SetNumber(k4684, 141, 300);
  SetNumber(k4684, 142, 400);
  SetCarry(k4684, 159, 2, 1, 56);   // Schedule A
  SetCarry(k4684, 160, 2, 1, 57);
  ComputeOnly(k4684);
  EXPECT_EQ(Number(k4684, 104), 9000);
  EXPECT_EQ(Number(k4684, 108), 8000);
  EXPECT_EQ(Number(k4684, 112), 5000);
  EXPECT_EQ(Number(k4684, 93), 500);
  EXPECT_FALSE(Has(k4684, 113));
  EXPECT_EQ(Number(k4684, 116), 5000);
  EXPECT_EQ(Number(k4684, 130), 600);
  EXPECT_EQ(Number(k4684, 131), 250);
  EXPECT_EQ(Number(k4684, 132), 1000);
  EXPECT_EQ(Number(k4684, 134), 400);
  EXPECT_EQ(Number(k4684, 136), 250);
  EXPECT_EQ(Number(k4684, 147), 900);
  EXPECT_EQ(Number(k4684, 148), 300);
  EXPECT_EQ(Number(k4684, 149), 500);
  EXPECT_EQ(Number(k4684, 150), 1200);
  // Losses above the gains: 37a and 37b.
  EXPECT_EQ(Number(k4684, 153), -400);
  EXPECT_EQ(Number(k4684, 154), 300);
  EXPECT_FALSE(Has(k4684, 156));
  EXPECT_FALSE(Has(22, 16));
  EXPECT_EQ(Number(22, 45), 400);  // 37a's loss
  EXPECT_EQ(Number(22, 46), 400);  // line 31's gain
  EXPECT_EQ(Number(2, 56), 250);
  EXPECT_EQ(Number(2, 57), 300);

  SetNumber(k4684, 142, 2000);  // gains above the losses: line 38
  SetNumber(k4684, 123, 2000);  // and a net loss on line 31
  ComputeOnly(k4684);
  EXPECT_EQ(Number(k4684, 134), -1000);
  EXPECT_FALSE(Has(k4684, 153));
  EXPECT_FALSE(Has(k4684, 154));
  EXPECT_EQ(Number(k4684, 156), 900);
  EXPECT_EQ(Number(22, 16), 900);
  EXPECT_EQ(Number(22, 45), 1000);
  EXPECT_FALSE(Has(22, 46));
  EXPECT_FALSE(Has(2, 57));
}

// Computed after the adjusted gross income, before Schedule A.
TEST(Form4684, ThroughTheEntireReturn) {
  Check(1, 19);
  SetNumber(1, 85, 20000);
  Personal(0, 5000, 1000, 10000, 2000);
  SetNumber(2, 12, 3000);  // state taxes
  ComputeReturn();
  EXPECT_EQ(Number(2, 39), 1900);
  EXPECT_EQ(Number(2, 61), 4900);
  EXPECT_EQ(Number(1, 129), 4900);
}

}  // namespace
