#include <gtest/gtest.h>

#include <string>

#include "compute/compute_support.h"
#include "compute/framework.h"
#include "compute/scheduleSE.h"
#include "model/entrylist.h"
#include "support/return_state.h"

using namespace compute_test;

namespace {

constexpr int kScheduleC = 4;
constexpr int kScheduleF = 7;
constexpr int kScheduleSE = 9;

// The inputs as the earlier computations leave them: wages split on Form 1040,
// business and farm profits on copy 1 of Schedules C and F.
struct Inputs {
  double wages = 0, business = 0, farm = 0;
  double spouseWages = 0, spouseBusiness = 0, spouseFarm = 0;
};

class ScheduleSE : public testing::Test {
 protected:
  void Give(const Inputs& in) {
    const double values[][3] = {{1, 206, in.wages},       {1, 207, in.spouseWages},
                                {kScheduleC, 109, in.business}, {kScheduleC, 110, in.spouseBusiness},
                                {kScheduleF, 123, in.farm},     {kScheduleF, 124, in.spouseFarm}};
    for (const auto& v : values)
      if (v[2] != 0) SetNumber(static_cast<int>(v[0]), static_cast<int>(v[1]), v[2]);
  }
  // Schedule SE exists when any of its cells does; item 77 (owner code) marks a copy.
  void Copy(int copy, const char* code = nullptr) {
    if (code != nullptr) SetText(kScheduleSE, 77, code, 'T', copy);
    else SetText(kScheduleSE, 1, "SE", 'T', copy);
  }
  void Run() {
    CurrentPosition = {kScheduleSE, 1, 1, 1};
    FindCurrentCell();
    ComputeScheduleSE();
  }
  double SE(int item, int copy = 1) { return Number(kScheduleSE, item, copy); }
};

struct TaxCase {
  const char* name;
  Inputs in;
  double earnings;  // item 40
  double room;      // item 50
  double subject;   // item 56
  double tax;       // item 60
};

TEST_F(ScheduleSE, RateWageBaseAndMinimum) {
  const TaxCase cases[] = {
      {"business, no wages", {0, 30000}, 30000, 45000, 30000, 3906},
      {"business and wages", {20000, 30000}, 30000, 25000, 25000, 3255},
      {"above the wage base", {0, 60000}, 60000, 45000, 45000, 5859},
      {"wages above the base", {50000, 10000}, 10000, 0, 0, 0},
      {"farm and business", {0, 1000, 2000}, 3000, 45000, 3000, 391},  // 390.60
      {"exactly 400", {0, 400}, 400, 45000, 400, 52},                // 52.08
      {"399", {0, 399}, 0, 0, 0, 0},
      {"a loss", {10000, -5000}, 0, 0, 0, 0},
  };
  for (const TaxCase& c : cases) {
    ResetReturnState();
    Give(c.in);
    Copy(1);
    Run();
    EXPECT_EQ(SE(40), c.earnings) << c.name;
    EXPECT_EQ(SE(50), c.room) << c.name;
    EXPECT_EQ(SE(56), c.subject) << c.name;
    EXPECT_EQ(SE(60), c.tax) << c.name;
    EXPECT_EQ(Number(1, 156), c.tax) << c.name;
    // Nothing beyond the basic lines: the short section repeats the long one.
    const int pairs[][2] = {{8, 37}, {10, 38}, {12, 40}, {16, 49}, {18, 50}, {19, 56}, {24, 60}};
    for (const auto& p : pairs) EXPECT_EQ(SE(p[0]), SE(p[1])) << c.name << " item " << p[0];
  }
}

TEST_F(ScheduleSE, NoTaxRemovesTheResultsOfAnEarlierComputation) {
  Give({0, 30000});
  Copy(1);
  Run();
  ASSERT_EQ(SE(60), 3906);
  ASSERT_EQ(SE(50), 45000);
  SetNumber(kScheduleC, 109, 399);
  Run();
  for (int item : {12, 18, 19, 24, 40, 50, 55, 56, 60}) EXPECT_FALSE(Has(kScheduleSE, item)) << item;
  EXPECT_EQ(SE(37), 0);
  EXPECT_EQ(SE(38), 399);
  EXPECT_FALSE(Has(1, 156));
}

TEST_F(ScheduleSE, OptionalMethodsAreLimited) {
  Give({0, 300, 100});
  Copy(1);
  SetNumber(kScheduleSE, 70, 2000);  // optional farm amount
  SetNumber(kScheduleSE, 74, 900);   // optional nonfarm amount
  Run();
  EXPECT_EQ(SE(37), 1600);  // the optional farm amount, cut to 1,600
  EXPECT_FALSE(Has(kScheduleSE, 71));
  EXPECT_EQ(SE(38), 300);   // the nonfarm amount cut to 0 leaves the profit
  EXPECT_EQ(SE(40), 1900);
  EXPECT_EQ(SE(60), 247);   // 247.38
  EXPECT_EQ(SE(70), 2000);  // typed amounts are kept as typed
  EXPECT_EQ(SE(74), 900);
  EXPECT_FALSE(Has(kScheduleSE, 12));  // the long section is used

  SetNumber(kScheduleSE, 70, 1000);
  Run();
  EXPECT_EQ(SE(71), 600);
  EXPECT_EQ(SE(37), 1000);
  EXPECT_EQ(SE(38), 600);  // 900 cut to 600, above the profit of 300
  EXPECT_EQ(SE(40), 1600);
}

TEST_F(ScheduleSE, TaxpayerAndSpouseCopies) {
  Give({.wages = 40000, .business = 10000, .spouseWages = 5000, .spouseBusiness = 20000});
  SetText(1, 7, "111-11-1111", 'S');
  SetText(1, 10, "222-22-2222", 'S');
  SetText(1, 201, "John");
  SetText(1, 202, "Smith");
  SetText(1, 204, "Mary");
  SetText(1, 205, "Jones");
  Copy(1);
  Copy(2);
  Run();
  EXPECT_EQ(SE(36, 1), 10000);
  EXPECT_EQ(SE(46, 1), 40000);
  EXPECT_EQ(SE(56, 1), 5000);
  EXPECT_EQ(SE(60, 1), 651);
  EXPECT_EQ(Text(kScheduleSE, 3, 1), "John Smith");
  EXPECT_EQ(Text(kScheduleSE, 4, 1), "111-11-1111");
  EXPECT_EQ(SE(36, 2), 20000);
  EXPECT_EQ(SE(46, 2), 5000);
  EXPECT_EQ(SE(56, 2), 20000);
  EXPECT_EQ(SE(60, 2), 2604);
  EXPECT_EQ(Text(kScheduleSE, 3, 2), "Mary Jones");
  EXPECT_EQ(Text(kScheduleSE, 4, 2), "222-22-2222");
  EXPECT_EQ(Number(1, 156), 651 + 2604);

  // Owner codes decide; a code other than T or S counts as none.
  ResetReturnState();
  Give({.business = 1000, .spouseBusiness = 2000});
  Copy(1, "s");
  Copy(2, "x");
  Run();
  EXPECT_EQ(SE(36, 1), 2000);
  EXPECT_EQ(SE(36, 2), 1000);  // after a spouse's copy: the taxpayer's

  ResetReturnState();
  Give({.business = 1000, .spouseBusiness = 2000});
  Copy(2);  // the only copy
  Run();
  EXPECT_EQ(SE(36, 2), 1000);
}

TEST_F(ScheduleSE, EnteredAmountsOnlyWithBox78) {
  Give({20000, 30000, 5000});
  Copy(1);
  Check(kScheduleSE, 78);
  SetNumber(kScheduleSE, 75, 1000);
  SetNumber(kScheduleSE, 76, 2000);
  SetNumber(kScheduleSE, 46, 44000);  // stays: wages as entered
  Run();
  EXPECT_EQ(SE(34), 1000);
  EXPECT_EQ(SE(36), 2000);
  EXPECT_EQ(SE(40), 3000);
  EXPECT_EQ(SE(46), 44000);
  EXPECT_EQ(SE(50), 1000);
  EXPECT_EQ(SE(56), 1000);
  EXPECT_EQ(SE(60), 130);  // 130.20

  // Without the box the further profits are added to the schedules' profits.
  At(kScheduleSE, 1, 78);
  DeleteValue();
  Run();
  EXPECT_EQ(SE(34), 6000);
  EXPECT_EQ(SE(36), 32000);
  EXPECT_EQ(SE(46), 20000);
}

TEST_F(ScheduleSE, TwoPartRateAndLongSection) {
  Give({40000, 10000});
  Copy(1);
  SetNumber(kScheduleSE, 52, 2000);
  Run();
  EXPECT_EQ(SE(46), 38000);
  EXPECT_EQ(SE(49), 38000);
  EXPECT_EQ(SE(50), 7000);
  EXPECT_FALSE(Has(kScheduleSE, 56));
  EXPECT_EQ(SE(60), 861);  // 7,000 x 10.51% + 5,000 x 2.51% = 861.20
  for (int item : {61, 62, 63, 64}) EXPECT_FALSE(Has(kScheduleSE, item)) << item;
  for (int item : {8, 10, 12, 16, 18, 19, 24}) EXPECT_FALSE(Has(kScheduleSE, item)) << item;

  // Box 27 alone selects the long section.
  ResetReturnState();
  Give({0, 30000});
  Copy(1);
  Check(kScheduleSE, 27);
  Run();
  EXPECT_EQ(SE(60), 3906);
  EXPECT_FALSE(Has(kScheduleSE, 24));
}

// Amounts entered below zero cannot make the tax negative.
TEST_F(ScheduleSE, NoNegativeTax) {
  Give({10000, -5000});
  Copy(1);
  SetNumber(kScheduleSE, 54, -100);
  Run();
  EXPECT_FALSE(Has(kScheduleSE, 56));
  EXPECT_FALSE(Has(kScheduleSE, 60));
  EXPECT_FALSE(Has(1, 156));

  SetNumber(1, 206, 50000);
  SetNumber(kScheduleSE, 52, 100);
  SetNumber(kScheduleSE, 54, -1000);
  Run();  // the two-part computation on a negative amount
  EXPECT_FALSE(Has(kScheduleSE, 60));
  EXPECT_FALSE(Has(1, 156));
}

}  // namespace
