#include <gtest/gtest.h>

#include "compute/forms_support.h"
#include "entry/dates.h"
#include "support/return_state.h"

using namespace forms_test;

namespace {

constexpr int k2210 = 13;
constexpr int kPaymentsItem = 380;  // lines of "Estimated tax payments and withholding allocated"

void Payment(int line, int month, int day, int year, double amount) {
  if (month != 0) {
    CellValue date;
    const std::string text = std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year);
    MakeDateValue(&date, static_cast<int16_t>(DayNumber(month, day, year)), text.c_str());
    SetColumn(k2210, kPaymentsItem, line, 0, 3, date);
  }
  SetColumnNumber(k2210, kPaymentsItem, line, 1, 3, amount);
}

// The required installments typed, with box 22.
void Installments(double a, double b, double c, double d) {
  Check(k2210, 22);
  const double amounts[4] = {a, b, c, d};
  for (int k = 0; k < 4; ++k)
    if (amounts[k] != 0) SetNumber(k2210, 24 + k, amounts[k]);
}

TEST(Form2210, NoPenaltyBelowFiveHundred) {
  SetNumber(1, 155, 5000);
  SetNumber(1, 165, 4501);
  SetNumber(k2210, 16, 100);
  SetNumber(k2210, 31, 77);   // left from an earlier computation
  SetNumber(k2210, 129, 55);
  SetText(1, 178, "X");
  SetNumber(1, 179, 55);
  ComputeOnly(k2210);
  EXPECT_EQ(Number(k2210, 10), 5000);
  EXPECT_EQ(Number(k2210, 11), 4500);
  EXPECT_EQ(Number(k2210, 13), 4501);
  EXPECT_EQ(Number(k2210, 15), 499);
  EXPECT_FALSE(Has(k2210, 17));
  for (int item = 24; item <= 129; ++item) EXPECT_FALSE(Has(k2210, item)) << item;
  EXPECT_FALSE(Has(1, 178));
  EXPECT_FALSE(Has(1, 179));
}

TEST(Form2210, TaxLessCreditsAndWithholding) {
  SetNumber(1, 155, 9000);
  SetNumber(1, 156, 500);   // self-employment tax
  SetNumber(1, 157, 300);   // minimum tax
  SetNumber(1, 158, 200);   // recapture
  SetNumber(1, 167, 100);
  SetNumber(1, 170, 50);
  SetNumber(1, 165, 3000);
  SetNumber(1, 169, 200);
  SetNumber(k2210, 131, 50);
  SetNumber(k2210, 132, 10);
  ComputeOnly(k2210);
  EXPECT_EQ(Number(k2210, 4), 9000);
  EXPECT_EQ(Number(k2210, 5), 1050);
  EXPECT_EQ(Number(k2210, 6), 10050);
  EXPECT_EQ(Number(k2210, 9), 150);
  EXPECT_EQ(Number(k2210, 10), 9900);
  EXPECT_EQ(Number(k2210, 11), 8910);
  EXPECT_EQ(Number(k2210, 13), 3210);
  EXPECT_EQ(Number(k2210, 15), 6690);
  EXPECT_EQ(Number(k2210, 17), 8910);
  EXPECT_EQ(Number(k2210, 24), 2228);  // 2,227.50 rounded
  EXPECT_EQ(Number(k2210, 27), 2226);

  SetNumber(k2210, 16, 5001);  // the smaller prior-year amount
  ComputeOnly(k2210);
  EXPECT_EQ(Number(k2210, 17), 5001);
  EXPECT_EQ(Number(k2210, 26), 1250);
  EXPECT_EQ(Number(k2210, 27), 1251);
  SetNumber(k2210, 16, 9000);  // larger: 90 percent of the tax
  ComputeOnly(k2210);
  EXPECT_EQ(Number(k2210, 17), 8910);
}

TEST(Form2210, WithholdingIsSpreadOverTheDueDates) {
  SetNumber(1, 155, 10000);
  SetNumber(1, 165, 4002);
  Payment(1, 7, 1, 88, 100);  // after due date 2: shares 1 and 2 come before it
  Payment(2, 0, 0, 0, 40);    // undated: in the total, for no installment
  ComputeOnly(k2210);
  EXPECT_EQ(Number(k2210, 31), 1001);
  EXPECT_EQ(Number(k2210, 32), 1001);
  EXPECT_EQ(Number(k2210, 33), 1101);
  EXPECT_EQ(Number(k2210, 34), 999);
  EXPECT_EQ(Number(k2210, 136), 140);
  const CellValue* total = Column(k2210, kPaymentsItem, 100, 1);
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(CellNumber(*total), 140);

  Check(k2210, 138);  // withholding listed with its own dates
  ComputeOnly(k2210);
  EXPECT_FALSE(Has(k2210, 31));
  EXPECT_FALSE(Has(k2210, 32));
  EXPECT_EQ(Number(k2210, 33), 100);
  EXPECT_FALSE(Has(k2210, 34));
}

TEST(Form2210, OneInstallmentUnpaidUntilTheEnd) {
  SetNumber(1, 155, 1000);
  Installments(1000, 0, 0, 0);
  ComputeOnly(k2210);
  EXPECT_EQ(Number(k2210, 58), 1000);
  EXPECT_EQ(Number(k2210, 73), 1000);
  EXPECT_FALSE(Has(k2210, 59));
  EXPECT_FALSE(Has(k2210, 60));
  EXPECT_FALSE(Has(k2210, 61));
  EXPECT_EQ(Number(k2210, 84), 168);
  EXPECT_EQ(Number(k2210, 100), 92);
  EXPECT_EQ(Number(k2210, 116), 105);
  EXPECT_EQ(Number(k2210, 90), 46);  // 45.90
  EXPECT_EQ(Number(k2210, 106), 28);  // 27.65
  EXPECT_EQ(Number(k2210, 122), 32);  // 27.12 for 90 days at 11%, 4.93 for 15 at 12%
  EXPECT_EQ(Number(k2210, 129), 106);
  EXPECT_EQ(Shown(1, 178), "X");
  EXPECT_EQ(Number(1, 179), 106);
}

TEST(Form2210, PaymentOnTheDueDateCountsForItAndIsPassedOver) {
  SetNumber(1, 155, 2000);
  Installments(1000, 1000, 0, 0);
  Payment(1, 6, 15, 88, 1500);
  ComputeOnly(k2210);
  EXPECT_FALSE(Has(k2210, 31));
  EXPECT_EQ(Number(k2210, 32), 1500);
  EXPECT_EQ(Number(k2210, 58), 1000);
  EXPECT_EQ(Number(k2210, 48), 500);
  EXPECT_EQ(Number(k2210, 59), 500);
  // Installment 1 until June 15: 61 days.
  EXPECT_EQ(Number(k2210, 84), 61);
  EXPECT_EQ(Number(k2210, 90), 17);  // 16.67
  EXPECT_FALSE(Has(k2210, 100));
  // Installment 2: the rest of that payment lies on its due date; to April 15, 1989.
  EXPECT_EQ(Number(k2210, 85), 107);
  EXPECT_EQ(Number(k2210, 91), 15);  // 14.62
  EXPECT_EQ(Number(k2210, 101), 92);
  EXPECT_EQ(Number(k2210, 107), 14);  // 13.83
  EXPECT_EQ(Number(k2210, 117), 105);
  EXPECT_EQ(Number(k2210, 123), 16);  // 13.56 at 11% and 2.47 at 12%
  EXPECT_EQ(Number(k2210, 129), 62);
}

TEST(Form2210, LatePaymentCoversPartOfTheUnderpayment) {
  SetNumber(1, 155, 1000);
  Installments(0, 1000, 0, 0);
  Payment(1, 7, 15, 88, 500);  // 30 days after June 15
  ComputeOnly(k2210);
  EXPECT_EQ(Number(k2210, 33), 500);
  EXPECT_EQ(Number(k2210, 59), 1000);
  EXPECT_FALSE(Has(k2210, 60));
  EXPECT_EQ(Number(k2210, 85), 30);   // the first days counted stay
  EXPECT_EQ(Number(k2210, 91), 19);   // 4.10 for 500 over 30 days, 14.62 for 500 over 107
  EXPECT_EQ(Number(k2210, 107), 14);
  EXPECT_EQ(Number(k2210, 123), 16);
  EXPECT_EQ(Number(k2210, 129), 49);
}

TEST(Form2210, PaymentsTypedOutOfDateOrderAreTakenByDate) {
  SetNumber(1, 155, 1000);
  Installments(1000, 0, 0, 0);
  Payment(1, 9, 1, 88, 500);
  Payment(2, 5, 1, 88, 500);
  ComputeOnly(k2210);
  EXPECT_EQ(Number(k2210, 32), 500);
  EXPECT_EQ(Number(k2210, 33), 500);
  EXPECT_EQ(Number(k2210, 84), 16);  // the May payment first
  EXPECT_EQ(Number(k2210, 90), 21);  // 2.19 for 16 days and 18.99 for 139 days
  EXPECT_FALSE(Has(k2210, 100));
  EXPECT_EQ(Number(k2210, 129), 21);
}

TEST(Form2210, FourthInstallmentOnlyInTheLastPeriod) {
  SetNumber(1, 155, 1000);
  Installments(0, 0, 0, 1000);
  Payment(1, 2, 14, 89, 1000);  // 30 days late, after the last due date: for no installment
  ComputeOnly(k2210);
  EXPECT_FALSE(Has(k2210, 34));
  EXPECT_EQ(Number(k2210, 61), 1000);
  EXPECT_EQ(Number(k2210, 119), 30);
  EXPECT_EQ(Number(k2210, 125), 9);  // 1,000 x 30 / 365 x 0.11 = 9.04
  EXPECT_EQ(Number(k2210, 129), 9);
}

// The rate was 11% through March 31, 1989 and 12% from April 1, 1989 (Rev. Rul.
// 89-36): the third period is charged by its days at each rate, on a 365-day year.
TEST(Form2210, LastPeriodAtElevenThenTwelvePercent) {
  const struct {
    int installment;         // 1 or 4
    int month, day;          // 1989 payment date of the whole underpayment; 0: none
    double days, penalty;
  } cases[] = {
      // 10,000 from January 1 to April 15: 90 days at 11% (271.23) and 15 at 12%
      // (49.32): 320.55.
      {1, 0, 0, 105, 321},
      // Paid March 31: 90 days, all at 11%.
      {1, 3, 31, 90, 271},
      // Paid April 10: 271.23 and 10 days at 12% (32.88): 304.11.
      {1, 4, 10, 100, 304},
      // Column (d) from January 15: 75 days at 11% (226.03) and 15 at 12% (49.32).
      {4, 0, 0, 90, 275},
      // Column (d) paid February 14: 30 days at 11%.
      {4, 2, 14, 30, 90},
  };
  for (const auto& c : cases) {
    ResetReturnState();
    SetNumber(1, 155, 10000);
    if (c.installment == 1) Installments(10000, 0, 0, 0);
    else Installments(0, 0, 0, 10000);
    if (c.month != 0) Payment(1, c.month, c.day, 89, 10000);
    ComputeOnly(k2210);
    SCOPED_TRACE(c.installment);
    SCOPED_TRACE(c.month * 100 + c.day);
    const int daysItem = c.installment == 1 ? 116 : 119;
    const int penaltyItem = c.installment == 1 ? 122 : 125;
    EXPECT_EQ(Number(k2210, daysItem), c.days);
    EXPECT_EQ(Number(k2210, penaltyItem), c.penalty);
  }
}

TEST(Form2210, NegativeOrEmptyPaymentsDoNotStopThePenalty) {
  SetNumber(1, 155, 1000);
  Installments(1000, 0, 0, 0);
  Payment(1, 5, 1, 88, -300);
  SetColumnText(k2210, kPaymentsItem, 2, 2, 3, "note only");
  ComputeOnly(k2210);
  EXPECT_EQ(Number(k2210, 136), -300);
  EXPECT_EQ(Number(k2210, 129), 106);
}

// Computed last in the entire return, from the final tax.
TEST(Form2210, ThroughTheEntireReturn) {
  Check(1, 19);
  Check(1, 30);
  SetNumber(1, 85, 40000);
  SetNumber(1, 166, 1000);  // estimated payments as typed on Form 1040
  Payment(1, 9, 1, 88, 1000);
  ComputeReturn();
  EXPECT_EQ(Number(k2210, 4), Number(1, 155));
  EXPECT_GT(Number(k2210, 129), 0);
  EXPECT_EQ(Shown(1, 178), "X");
  EXPECT_EQ(Number(1, 179), Number(k2210, 129));
  EXPECT_EQ(Number(1, 177), Number(1, 163) - 1000);  // the penalty is not part of the amount owed
}

}  // namespace
