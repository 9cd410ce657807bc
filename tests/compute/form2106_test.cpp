#include <gtest/gtest.h>

#include "compute/forms_support.h"
#include "support/return_state.h"

using namespace forms_test;

namespace {

constexpr int k2106 = 11;

struct MileageCase {
  double total, business, lowRate, months;
  double fullRateMiles, lowRateMiles, fullAmount, lowAmount, mileage;
  const char* percent;
};

TEST(Form2106, StandardMileageRates) {
  const MileageCase cases[] = {
      // 20,000 business miles: 15,000 at 24 cents, 5,000 at 11 cents.
      {25000, 20000, 0, 0, 15000, 5000, 3600, 550, 4150, "80"},
      {10000, 10000, 0, 0, 10000, 0, 2400, 0, 2400, "100"},
      // 2,000 miles of a fully depreciated vehicle take the low rate.
      {12000, 10000, 2000, 0, 10000, 0, 2140, 0, 2140, "83.3333"},
      // Eight months in service.
      {10000, 8000, 0, 8, 8000, 0, 1920, 0, 1920, "53.3333"},
      // Months of 12 or more count as the full year.
      {10000, 8000, 0, 12, 8000, 0, 1920, 0, 1920, "80"},
  };
  for (const MileageCase& c : cases) {
    ResetReturnState();
    SetNumber(k2106, 57, c.total);
    SetNumber(k2106, 60, c.business);
    if (c.lowRate != 0) SetNumber(k2106, 139, c.lowRate);
    if (c.months != 0) SetNumber(k2106, 143, c.months);
    ComputeOnly(k2106);
    SCOPED_TRACE(c.business);
    EXPECT_EQ(Number(k2106, 91), c.fullRateMiles);
    EXPECT_EQ(Number(k2106, 93), c.lowRateMiles);
    EXPECT_EQ(Number(k2106, 95), c.fullAmount);
    EXPECT_EQ(Number(k2106, 96), c.lowAmount);
    EXPECT_EQ(Number(k2106, 97), c.mileage);
    EXPECT_EQ(Number(k2106, 11), c.mileage);
    EXPECT_EQ(Shown(k2106, 63), c.percent);
    EXPECT_EQ(Number(k2106, 73), c.total - c.business);
  }
}

TEST(Form2106, ActualExpensesWhenLarger) {
  SetNumber(k2106, 57, 10000);
  SetNumber(k2106, 60, 8000);
  SetNumber(k2106, 143, 6);     // six months: 0.8 x 6 / 12 = 0.4
  SetNumber(k2106, 99, 5000);
  SetNumber(k2106, 101, 1000);
  SetNumber(k2106, 125, 300);   // depreciation
  SetNumber(k2106, 126, 200);   // section 179
  // Vehicle 2: two business miles of three.
  SetNumber(k2106, 58, 3);
  SetNumber(k2106, 61, 2);
  SetNumber(k2106, 100, 300);
  ComputeOnly(k2106);
  EXPECT_NEAR(Number(k2106, 63), 40, 1e-9);
  EXPECT_EQ(Shown(k2106, 63), "40");
  EXPECT_EQ(Shown(k2106, 64), "66.6666");
  EXPECT_EQ(Number(k2106, 106), 6000);
  EXPECT_NEAR(Number(k2106, 109), 2400, 1e-6);
  EXPECT_EQ(Number(k2106, 127), 500);
  EXPECT_EQ(Number(k2106, 112), 500);
  EXPECT_NEAR(Number(k2106, 115), 2900, 1e-6);
  EXPECT_NEAR(Number(k2106, 110), 200, 1e-6);
  EXPECT_NEAR(Number(k2106, 116), 200, 1e-6);
  EXPECT_EQ(Number(k2106, 97), 1920);   // 8,002 miles x 0.24 rounded
  EXPECT_NEAR(Number(k2106, 11), 3100, 1e-6);
  EXPECT_EQ(NumberDecimals, 0);
}

TEST(Form2106, ReimbursementsAndTheMealsReduction) {
  SetNumber(k2106, 13, 1000);
  SetNumber(k2106, 15, 2000);
  SetNumber(k2106, 18, 500);   // meals and entertainment
  SetNumber(k2106, 24, 3500);  // more than column A's expenses
  SetNumber(k2106, 25, 200);
  SetNumber(k2106, 38, 100);   // reported in box 10
  ComputeOnly(k2106);
  EXPECT_EQ(Number(k2106, 19), 3000);
  EXPECT_EQ(Number(k2106, 20), 500);
  EXPECT_EQ(Number(k2106, 27), 500);
  EXPECT_FALSE(Has(k2106, 28));
  EXPECT_EQ(Number(k2106, 30), 500);
  EXPECT_FALSE(Has(k2106, 33));  // not -500
  EXPECT_EQ(Number(k2106, 34), 300);
  EXPECT_FALSE(Has(k2106, 39));
  EXPECT_EQ(Number(k2106, 40), 100);
  EXPECT_EQ(Number(k2106, 42), 100);
  EXPECT_EQ(Number(1, 103), 100);
  EXPECT_FALSE(Has(k2106, 44));
  EXPECT_EQ(Number(k2106, 45), 200);
  EXPECT_EQ(Number(k2106, 46), 40);   // 20 percent of column B
  EXPECT_FALSE(Has(k2106, 47));
  EXPECT_EQ(Number(k2106, 48), 160);
  EXPECT_EQ(Number(k2106, 50), 160);
}

TEST(Form2106, LimitOfTheBoxTenReimbursement) {
  SetNumber(k2106, 13, 1000);
  SetNumber(k2106, 37, 1500);  // larger than the unreimbursed expenses
  ComputeOnly(k2106);
  EXPECT_EQ(Number(k2106, 33), 1000);
  EXPECT_EQ(Number(k2106, 39), 1000);
  EXPECT_EQ(Number(1, 103), 1000);
  EXPECT_FALSE(Has(k2106, 44));
  EXPECT_FALSE(Has(k2106, 50));
}

TEST(Form2106, CarryCodesAndWithoutThem) {
  SetNumber(k2106, 24, 700);
  SetNumber(k2106, 13, 100);
  SetNumber(k2106, 18, 1000);
  ComputeOnly(k2106);
  EXPECT_EQ(Number(k2106, 30), 600);
  EXPECT_EQ(Number(k2106, 50), 800);
  EXPECT_FALSE(Has(1, 99));  // no carry code: nowhere

  SetCarry(k2106, 141, 1, 1, 99);
  SetCarry(k2106, 142, 2, 1, 116, 3, 1, 10, 1, 2);  // Schedule A line 20, line 3 of its schedule
  ComputeOnly(k2106);
  EXPECT_EQ(Number(1, 99), 600);
  const CellValue* column = Column(2, 116, 3, 1);
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(CellNumber(*column), 800);

  SetNumber(k2106, 24, 100);  // no excess any more: the destination goes
  ComputeOnly(k2106);
  EXPECT_FALSE(Has(1, 99));
}

TEST(Form2106, BothCopiesAddIntoForm1040AndTakeTheirOwnersNames) {
  SetText(1, 201, "John");
  SetText(1, 202, "Smith");
  SetText(1, 204, "Mary");
  SetText(1, 7, "123-45-6789");
  SetText(1, 10, "987-65-4321");
  SetNumber(k2106, 13, 400);
  SetNumber(k2106, 37, 400);
  SetNumber(k2106, 13, 250, 2);
  SetNumber(k2106, 37, 250, 2);
  ComputeOnly(k2106);
  EXPECT_EQ(Shown(k2106, 3), "John Smith");
  EXPECT_EQ(Shown(k2106, 4), "123-45-6789");
  EXPECT_EQ(Shown(k2106, 3, 2), "Mary Smith");  // the second copy is the spouse's
  EXPECT_EQ(Shown(k2106, 4, 2), "987-65-4321");
  EXPECT_EQ(Number(k2106, 42, 2), 250);
  EXPECT_EQ(Number(1, 103), 650);

  SetText(k2106, 137, "s");  // the first copy is the spouse's: the second becomes the taxpayer's
  ComputeOnly(k2106);
  EXPECT_EQ(Shown(k2106, 3), "Mary Smith");
  EXPECT_EQ(Shown(k2106, 3, 2), "John Smith");
}

// In the entire return the reimbursed expenses reduce adjusted gross income, and
// the unreimbursed part reaches Schedule A by its carry code.
TEST(Form2106, ThroughTheEntireReturn) {
  Check(1, 19);
  SetNumber(1, 85, 40000);
  SetNumber(k2106, 13, 1500);
  SetNumber(k2106, 18, 1000);
  SetNumber(k2106, 37, 500);
  SetCarry(k2106, 142, 2, 1, 116, 1, 1, 10, 1, 2);
  ComputeReturn();
  EXPECT_EQ(Number(1, 103), 500);
  EXPECT_EQ(Number(1, 112), 500);
  EXPECT_EQ(Number(1, 114), 39500);
  EXPECT_EQ(Number(k2106, 50), 1800);  // 1,000 + (1,000 less 20 percent)
  EXPECT_EQ(Number(2, 45), 1800);
  EXPECT_EQ(Number(2, 53), 790);       // 2 percent of 39,500
  EXPECT_EQ(Number(2, 54), 1010);
}

}  // namespace
