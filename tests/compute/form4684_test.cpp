/*
 * Checks the casualty and theft form from the typed property figures to the amounts it places on
 * other forms. Personal losses are worked out per property, reduced by 100 on each copy, summed on
 * copy 1 and cut by a tenth of income before they reach Schedule A. Business properties and the
 * summary items follow separate paths, the summary ending on Form 4797 and at carry codes. Several
 * tests first plant an old value in a destination, because a computation must replace or remove
 * what an earlier one left there.
 */
#include <gtest/gtest.h>

#include "compute/carry_support.h"
#include "compute/compute_support.h"
#include "compute/framework.h"
#include "model/entrylist.h"
#include "support/return_state.h"

using namespace compute_test;

namespace {

constexpr int k4684 = 21;
constexpr int kScheduleA = 2;
constexpr int kScheduleD = 5;
constexpr int k4797 = 22;

// One personal property (column k) of a copy: basis, reimbursement, value before and after.
void Personal(int copy, int k, double basis, double reimbursed, double before, double after) {
  // Column k runs from 0 to 3, since 12 + 4 would already be item 16, the reimbursement of column
  // 0. A zero argument leaves its item absent rather than storing 0.
  if (basis != 0) SetNumber(k4684, 12 + k, basis, copy);
  if (reimbursed != 0) SetNumber(k4684, 16 + k, reimbursed, copy);
  if (before != 0) SetNumber(k4684, 28 + k, before, copy);
  if (after != 0) SetNumber(k4684, 33 + k, after, copy);
}

void ExpectItems(int form, std::initializer_list<std::pair<int, double>> expected, int copy = 1) {
  for (const auto& [item, value] : expected) {
    // An expected 0 means that the item must not exist at all; a stored zero fails.
    if (value == 0) EXPECT_FALSE(Has(form, item, copy)) << "item " << item << " copy " << copy;
    else EXPECT_EQ(Number(form, item, copy), value) << "item " << item << " copy " << copy;
  }
}

TEST(Form4684, PersonalLossLimitedByBasisFloorAndIncome) {
  struct Case {
    const char* label;
    double agi;
    double deduction;  // item 64, item 67 and Schedule A item 39
    double income;
  };
  const Case cases[] = {
      {"income 20,000", 20000, 1900, 2000},
      {"negative income takes nothing off", -5000, 3900, 0},
      {"income above the loss", 50000, 0, 5000},
  };
  for (const Case& c : cases) {
    ResetReturnState();
    SetNumber(1, 114, c.agi);
    SetNumber(kScheduleA, 39, 777);
    Personal(1, 0, 5000, 1000, 10000, 2000);
    ComputeThisForm(k4684);
    // The decline of 8,000 is limited to the basis of 5,000; less 1,000 reimbursed it is 4,000,
    // and less 100 it is 3,900. With income of 20,000 a tenth, 2,000, comes off and 1,900 remains.
    ExpectItems(k4684, {{38, 8000}, {43, 5000}, {48, 4000}, {23, 0}, {53, 4000}, {55, 100}, {57, 3900},
                        {58, 3900}, {59, 0}, {62, 0}, {63, 3900}, {64, c.income}, {67, c.deduction}});
    EXPECT_EQ(Number(kScheduleA, 39), c.deduction) << c.label;
    EXPECT_EQ(Has(kScheduleA, 39), c.deduction != 0) << c.label;
  }
}

TEST(Form4684, ReimbursementAboveBasisIsAGainCarriedWhenNotBelowTheLosses) {
  SetNumber(1, 114, 10000);
  SetNumber(kScheduleA, 39, 777);
  Personal(1, 0, 1000, 3000, 0, 0);     // gain 2,000
  Personal(1, 1, 2000, 0, 5000, 3000);  // loss 2,000, 1,900 after the floor
  SetCarryCode(k4684, 158, kScheduleD, 13);
  ComputeThisForm(k4684);
  // The gain of 2,000 is set against losses already reduced by 100, so 2,000 less 1,900 leaves 100
  // to carry and no deduction.
  ExpectItems(k4684, {{23, 2000}, {38, 0}, {43, 0}, {48, 0}, {39, 2000}, {44, 2000}, {49, 2000}, {53, 2000},
                      {57, 1900}, {58, 1900}, {59, 2000}, {62, 100}, {63, 0}, {64, 0}, {67, 0}});
  EXPECT_FALSE(Has(kScheduleA, 39));
  EXPECT_EQ(Number(kScheduleD, 13), 100);

  // The gain gone: the loss is deducted and the carried gain removed.
  At(k4684, 1, 16);
  // Item 16 is the reimbursement of column 0. Without it only the 1,900 loss is left, and a tenth
  // of 10,000 brings it to 900.
  DeleteValue();
  ComputeThisForm(k4684);
  EXPECT_FALSE(Has(k4684, 23));
  EXPECT_FALSE(Has(k4684, 62));
  EXPECT_FALSE(Has(kScheduleD, 13));
  EXPECT_EQ(Number(kScheduleA, 39), 900);
}

TEST(Form4684, AReimbursementAboveTheDeclineDoesNotCutAnotherLoss) {
  Personal(1, 0, 5000, 4000, 3000, 2000);  // decline 1,000, fully reimbursed
  Personal(1, 1, 3000, 0, 3000, 0);        // loss 3,000
  ComputeThisForm(k4684);
  // Item 48 stops at zero: 1,000 less 4,000 taken as -3,000 would wipe out the other property's
  // 3,000 in item 53. There is no gain either, as the reimbursement is below the basis.
  ExpectItems(k4684, {{38, 1000}, {43, 1000}, {48, 0}, {49, 3000}, {53, 3000}, {55, 100}, {57, 2900}});
}

TEST(Form4684, EveryCopyHasItsFloorAndCopyOneSumsThem) {
  SetNumber(1, 114, 5000);
  Personal(1, 0, 1000, 0, 1000, 0);  // loss 1,000
  Personal(3, 2, 500, 0, 600, 0);    // loss 500 in a later copy, after a gap
  SetNumber(k4684, 123, 300);        // Section B summary on copy 1 only
  SetNumber(k4684, 125, 1000);
  ComputeThisForm(k4684);
  // Copy 1 adds 900 and the 400 of copy 3 into item 58, then takes off 500 for income once. Item
  // 134 is the gain of 1,000 less the loss of 300.
  ExpectItems(k4684, {{57, 900}, {58, 1300}, {63, 1300}, {64, 500}, {67, 800}, {134, 700}});
  ExpectItems(k4684, {{45, 500}, {50, 500}, {53, 500}, {55, 100}, {57, 400}, {58, 0}, {63, 0}, {134, 0}}, 3);
  // The skipped copy must not gain computed items.
  EXPECT_FALSE(Has(k4684, 53, 2));
  EXPECT_EQ(Number(kScheduleA, 39), 800);
  EXPECT_EQ(Number(k4797, 46), 700);
}

TEST(Form4684, BusinessPropertiesOfACopy) {
  // Property A: a loss limited to its basis; property B: a gain.
  SetNumber(k4684, 80, 4000);
  SetNumber(k4684, 84, 1000);
  SetNumber(k4684, 96, 6000);
  SetNumber(k4684, 100, 1000);
  SetNumber(k4684, 81, 1000);
  SetNumber(k4684, 85, 3000);
  ComputeThisForm(k4684);
  // Property A loses the smaller of basis 4,000 and decline 5,000, less 1,000 reimbursed. Property
  // B's gain of 2,000 stays out of the loss total in item 116, and no 100 is taken off here.
  ExpectItems(k4684, {{92, 0}, {104, 5000}, {108, 4000}, {112, 3000}, {93, 2000}, {105, 0}, {113, 0}, {116, 3000}});
}

TEST(Form4684, SummaryGoesToForm4797AndCarryCodes) {
  struct Case {
    const char* label;
    double longTermGain;        // item 138
    double f4797[3];            // items 16, 45, 46
    double summary[4];          // items 150, 153, 154, 156
  };
  const Case cases[] = {
      {"losses above the long-term gains", 200, {0, 2500, 0}, {1400, -500, 400, 0}},
      {"gains cover the losses", 3000, {1900, 2000, 0}, {1400, 0, 0, 1900}},
  };
  for (const Case& c : cases) {
    ResetReturnState();
    SetNumber(k4797, 16, 999);
    SetNumber(k4797, 46, 999);
    SetNumber(k4684, 123, 3000);  // held one year or less: trade, income-producing, gain
    SetNumber(k4684, 124, 500);
    SetNumber(k4684, 125, 1000);
    SetNumber(k4684, 138, c.longTermGain);
    SetNumber(k4684, 140, 1000);  // held longer
    SetNumber(k4684, 141, 400);
    SetNumber(k4684, 142, 300);
    SetCarryCode(k4684, 159, kScheduleA, 47);
    SetCarryCode(k4684, 160, kScheduleA, 48);
    ComputeThisForm(k4684);
    // In the first case the losses of 1,400 exceed the gains of 500, so item 153 is 500 - 1,000 =
    // -500 and joins the short-term 2,000 as 2,500 in item 45 of Form 4797, while item 154 keeps
    // the 400 apart for Schedule A. In the second, gains of 3,300 less 1,400 leave 1,900 for item
    // 16.
    ExpectItems(k4684, {{130, 3000}, {131, 500}, {132, 1000}, {134, -2000}, {136, 500}, {147, 1000},
                        {148, 400}, {149, c.longTermGain + 300}, {150, c.summary[0]}, {153, c.summary[1]},
                        {154, c.summary[2]}, {156, c.summary[3]}});
    ExpectItems(k4797, {{16, c.f4797[0]}, {45, c.f4797[1]}, {46, c.f4797[2]}});
    EXPECT_EQ(Number(kScheduleA, 47), 500) << c.label;
    EXPECT_EQ(Number(kScheduleA, 48), c.summary[2]) << c.label;
    EXPECT_EQ(Has(kScheduleA, 48), c.summary[2] != 0) << c.label;
  }
}

TEST(Form4684, NetGainOfTheShortTermSummaryIsAGainOnForm4797) {
  SetNumber(k4684, 125, 700);
  ComputeThisForm(k4684);
  EXPECT_EQ(Number(k4684, 134), 700);
  // The sign of item 134 picks the destination: a net loss goes to item 45 as a positive amount, a
  // net gain to item 46.
  EXPECT_FALSE(Has(k4797, 45));
  EXPECT_EQ(Number(k4797, 46), 700);
  bool ordered = false;
  ListImage(&ordered);
  EXPECT_TRUE(ordered);
}

}  // namespace
