#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "compute/carry_support.h"
#include "compute/compute_support.h"
#include "compute/framework.h"
#include "model/entrylist.h"
#include "support/return_state.h"
#include "menu/compute_command.h"

using namespace compute_test;

namespace {

constexpr int k6252 = 30;
constexpr int kScheduleD = 5;
constexpr int k4797 = 22;

using Items = std::vector<std::pair<int, double>>;

void Enter(const Items& items, int copy = 1) {
  for (const auto& [item, value] : items) SetNumber(k6252, item, value, copy);
}

// Schedule D items 27 and 54, Form 4797 items 17 and 47.
void ExpectTotals(double shortTerm, double longTerm, double business, double ordinary, const char* label) {
  EXPECT_EQ(Number(kScheduleD, 27), shortTerm) << label;
  EXPECT_EQ(Number(kScheduleD, 54), longTerm) << label;
  EXPECT_EQ(Number(k4797, 17), business) << label;
  EXPECT_EQ(Number(k4797, 47), ordinary) << label;
  EXPECT_EQ(Has(kScheduleD, 27), shortTerm != 0) << label;
  EXPECT_EQ(Has(kScheduleD, 54), longTerm != 0) << label;
  EXPECT_EQ(Has(k4797, 17), business != 0) << label;
  EXPECT_EQ(Has(k4797, 47), ordinary != 0) << label;
}

TEST(Form6252, YearOfSale) {
  struct Case {
    const char* label;
    Items entered;
    int box;  // 66 short term, 68 business, 0 long term
    Items expected;
    const char* percentage;  // the text of item 31
    double totals[4];
  };
  const Case cases[] = {
      {"gross profit percentage of a sale with a mortgage",
       {{14, 100000}, {16, 30000}, {18, 60000}, {19, 10000}, {21, 5000}, {33, 20000}},
       0,
       {{17, 70000}, {20, 50000}, {23, 55000}, {24, 45000}, {27, 45000}, {28, 0}, {29, 70000}, {32, 0},
        {34, 20000}, {37, 12857}, {39, 12857}},
       "64.2857",
       {0, 12857, 0, 0}},
      {"mortgage above the basis, recapture, business property",
       {{14, 100000}, {16, 70000}, {18, 50000}, {33, 10000}, {38, 5000}},
       68,
       {{17, 30000}, {23, 50000}, {24, 50000}, {27, 50000}, {28, 20000}, {29, 50000}, {32, 20000}, {34, 30000},
        {37, 30000}, {39, 25000}},
       "100",
       {0, 0, 25000, 5000}},
      {"excluded gain of a home, short term",
       {{14, 80000}, {18, 40000}, {26, 10000}, {33, 8000}},
       66,
       {{24, 40000}, {27, 30000}, {29, 80000}, {34, 8000}, {37, 3000}, {39, 3000}},
       "37.5",
       {3000, 0, 0, 0}},
      {"a loss is not an installment sale",
       {{14, 50000}, {18, 60000}, {33, 5000}, {38, 500}},
       0,
       {{17, 50000}, {23, 60000}, {24, -10000}, {27, -10000}, {29, 0}, {32, 0}, {34, 0}, {37, 0}, {39, 0}},
       "<none>",
       {0, 0, 0, 0}},
      {"the excluded gain takes all the profit",
       {{14, 50000}, {18, 30000}, {26, 20000}, {33, 5000}},
       0,
       {{24, 20000}, {27, 0}, {29, 0}, {34, 0}, {39, 0}},
       "<none>",
       {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    ResetReturnState();
    SetNumber(kScheduleD, 54, 999);
    SetNumber(k4797, 47, 999);
    Enter(c.entered);
    if (c.box != 0) Check(k6252, c.box);
    ComputeThisForm(k6252);
    for (const auto& [item, value] : c.expected) {
      EXPECT_EQ(Number(k6252, item), value) << c.label << ", item " << item;
      EXPECT_EQ(Has(k6252, item), value != 0) << c.label << ", item " << item;
    }
    EXPECT_EQ(Text(k6252, 31), c.percentage) << c.label;
    ExpectTotals(c.totals[0], c.totals[1], c.totals[2], c.totals[3], c.label);
  }
}

TEST(Form6252, LaterYearTakesThePercentageAsTypedOrAsADecimal) {
  Enter({{31, 40}, {33, 10000}, {36, 5000}}, 1);
  Check(k6252, 66, 1);
  Enter({{31, 0.25}, {33, 8000}, {38, 500}}, 2);
  ComputeThisForm(k6252);
  EXPECT_EQ(Text(k6252, 31, 1), "40");  // not rewritten
  EXPECT_EQ(Number(k6252, 34, 1), 10000);
  EXPECT_EQ(Number(k6252, 37, 1), 4000);
  EXPECT_EQ(Number(k6252, 39, 1), 4000);
  EXPECT_EQ(Number(k6252, 37, 2), 2000);
  EXPECT_EQ(Number(k6252, 39, 2), 1500);
  EXPECT_FALSE(Has(k6252, 17, 1));
  ExpectTotals(4000, 1500, 0, 500, "two later years");
}

TEST(Form6252, RelatedPartyResaleAddsTheDeemedPayment) {
  Enter({{31, 50}, {33, 10000}, {36, 20000}, {56, 80000}, {57, 60000}, {62, 1000}});
  ComputeThisForm(k6252);
  const Items expected = {{34, 10000}, {37, 5000}, {39, 5000}, {58, 60000},
                          {59, 30000}, {60, 30000}, {61, 15000}, {63, 14000}};
  for (const auto& [item, value] : expected) EXPECT_EQ(Number(k6252, item), value) << item;
  ExpectTotals(0, 19000, 0, 1000, "with the resale");

  // No resale any more: lines 28 to 33 are emptied.
  At(k6252, 1, 56);
  DeleteValue();
  ComputeThisForm(k6252);
  for (int item : {58, 59, 60, 61, 63}) EXPECT_FALSE(Has(k6252, item)) << item;
  ExpectTotals(0, 5000, 0, 0, "without the resale");
}

TEST(Form6252, SalesOfAllCopiesAreAddedUp) {
  Enter({{31, 50}, {33, 4000}}, 1);
  Enter({{31, 20}, {33, 5000}}, 4);
  Check(k6252, 68, 4);
  Enter({{31, 10}, {33, 3000}}, 5);
  // The Compute command, which puts the position back.
  CurrentPosition = {k6252, 4, 1, 1};
  FindCurrentCell();
  Compute(0);
  ExpectTotals(0, 2000 + 300, 1000, 0, "three copies");
  EXPECT_EQ(CurrentPosition.mult, 4);
  bool ordered = false;
  ListImage(&ordered);
  EXPECT_TRUE(ordered);
}

}  // namespace
