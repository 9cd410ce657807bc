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

constexpr int k6198 = 28;
constexpr int kScheduleE = 6;

using Items = std::vector<std::pair<int, double>>;

TEST(Form6198, ProfitOrLossAmountAtRiskAndDeductibleLoss) {
  struct Case {
    const char* label;
    Items entered;
    Items expected;  // 0: no cell
  };
  const Case cases[] = {
      {"loss above the simplified amount at risk",
       {{6, -10000}, {13, 500}, {20, 4000}, {21, 2000}, {23, 1000}},
       {{17, -10500}, {22, 6000}, {24, 5000}, {27, 5000}, {53, 5000}, {56, 5000}}},
      {"loss within the amount at risk, other income and a Schedule D loss",
       {{6, -3000}, {9, -500}, {15, 1000}, {20, 5000}},
       {{17, -2500}, {22, 5000}, {24, 5000}, {27, 5000}, {53, 5000}, {56, 2500}}},
      {"a profit has no deductible loss", {{6, 2000}, {10, 500}, {20, 5000}}, {{17, 2500}, {53, 5000}, {56, 0}}},
      {"detailed computation",
       {{6, -20000}, {29, 8000}, {30, 2000}, {32, 1000}, {39, 500}, {41, 700}, {45, 300}},
       {{17, -20000}, {27, 0}, {31, 10000}, {35, 9000}, {40, 1200}, {43, 10200}, {46, 300}, {49, 9900},
        {51, 9900}, {53, 9900}, {56, 9900}}},
      {"the 1987 amount replaces line 13 less line 14",
       {{6, -8000}, {29, 8000}, {36, 6000}, {40, 1500}, {46, 200}},
       {{31, 8000}, {35, 6000}, {40, 1500}, {43, 7500}, {46, 200}, {49, 7300}, {51, 7300}, {56, 7300}}},
      {"larger of the two computations",
       {{6, -8000}, {20, 3000}, {29, 4000}},
       {{27, 3000}, {35, 4000}, {51, 4000}, {53, 4000}, {56, 4000}}},
      {"nothing at risk",
       {{6, -8000}, {20, 1000}, {23, 2000}, {29, 1000}, {32, 3000}, {46, 500}},
       {{24, -1000}, {27, 0}, {31, 1000}, {35, 0}, {43, 0}, {49, -500}, {51, 0}, {53, 0}, {56, 0}}},
  };
  for (const Case& c : cases) {
    ResetReturnState();
    for (const auto& [item, value] : c.entered) SetNumber(k6198, item, value);
    SetCarryCode(k6198, 58, kScheduleE, 160);
    SetNumber(kScheduleE, 160, 999);
    ComputeThisForm(k6198);
    for (const auto& [item, value] : c.expected) {
      EXPECT_EQ(Number(k6198, item), value) << c.label << ", item " << item;
      EXPECT_EQ(Has(k6198, item), value != 0) << c.label << ", item " << item;
    }
    EXPECT_EQ(Number(kScheduleE, 160), Number(k6198, 56)) << c.label;
    EXPECT_EQ(Has(kScheduleE, 160), Has(k6198, 56)) << c.label;
  }
}

TEST(Form6198, AnEnteredZeroFor1987MeansNothingAtRisk) {
  SetNumber(k6198, 6, -5000);
  SetNumber(k6198, 29, 4000);
  ComputeThisForm(k6198);
  ASSERT_EQ(Number(k6198, 56), 4000);
  At(k6198, 1, 36);
  CellValue zero;
  MakeNumberValue(&zero, 0, "0");
  StoreCellValue(zero);
  ComputeThisForm(k6198);
  EXPECT_FALSE(Has(k6198, 35));
  EXPECT_FALSE(Has(k6198, 56));
}

TEST(Form6198, EveryActivityHasItsOwnCarry) {
  SetNumber(k6198, 6, -3000, 1);
  SetNumber(k6198, 20, 1000, 1);
  SetCarryCode(k6198, 58, kScheduleE, 160, 1);
  SetNumber(k6198, 6, -2000, 3);
  SetNumber(k6198, 20, 5000, 3);
  SetCarryCode(k6198, 58, kScheduleE, 161, 3);
  // The Compute command, which puts the position back.
  CurrentPosition = {k6198, 3, 1, 1};
  FindCurrentCell();
  Compute(0);
  EXPECT_EQ(Number(k6198, 56, 1), 1000);
  EXPECT_EQ(Number(k6198, 56, 3), 2000);
  EXPECT_EQ(Number(kScheduleE, 160), 1000);
  EXPECT_EQ(Number(kScheduleE, 161), 2000);
  EXPECT_FALSE(Has(k6198, 17, 2));
  EXPECT_EQ(CurrentPosition.mult, 3);
  bool ordered = false;
  ListImage(&ordered);
  EXPECT_TRUE(ordered);
}

}  // namespace
