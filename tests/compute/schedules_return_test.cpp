// A return with every one of Schedules B, C, D, E, F and SE, computed whole: each
// schedule's result reaches Form 1040 and the schedules that use it.
#include <gtest/gtest.h>

#include "compute/compute_support.h"
#include "compute/framework.h"
#include "model/entrylist.h"
#include "model/position.h"

using namespace compute_test;

namespace {

TEST(SchedulesInTheReturn, ResultsReachForm1040AndEachOther) {
  Check(1, 19);  // single
  SetText(1, 201, "Pat");
  SetText(1, 202, "Doe");
  SetText(1, 7, "555-55-5555", 'S');
  SetColumnText(1, 301, 1, 1, 5, "t");
  SetColumnNumber(1, 301, 1, 2, 5, 30000);  // wages
  // Schedule B: interest 500; dividends 1,000 of which 200 capital gain distributions.
  SetColumnNumber(3, 102, 1, 1, 2, 500);
  SetColumnNumber(3, 105, 1, 1, 5, 800);
  SetColumnNumber(3, 105, 1, 2, 5, 200);
  // Schedule C: receipts 25,000, expenses 5,000.
  SetNumber(4, 35, 25000);
  SetNumber(4, 43, 5000);
  // Schedule D: a long-term sale 5,000 bought for 4,000.
  SetColumnNumber(5, 220, 1, 3, 7, 5000);
  SetColumnNumber(5, 220, 1, 4, 7, 4000);
  // Schedule E: rents 6,000 against 2,000 of expenses.
  SetNumber(6, 27, 6000);
  SetNumber(6, 36, 2000);
  // Schedule F: 3,000 of income.
  SetNumber(7, 31, 3000);
  // Schedule SE for the taxpayer.
  SetText(9, 77, "T");

  for (int pass = 1; pass <= 2; ++pass) {  // a second pass changes nothing
    CurrentPosition = {1, 1, 1, 1};
    RunComputation(1);
    EXPECT_EQ(Number(1, 82), 500) << pass;
    EXPECT_EQ(Number(1, 84), 800) << pass;
    EXPECT_EQ(Number(5, 57), 200) << pass;
    EXPECT_EQ(Number(5, 61), 1200) << pass;
    EXPECT_EQ(Number(1, 87), 20000) << pass;
    EXPECT_EQ(Number(1, 88), 1200) << pass;
    EXPECT_EQ(Number(1, 95), 4000) << pass;
    EXPECT_EQ(Number(1, 96), 3000) << pass;
    EXPECT_EQ(Number(1, 102), 30000 + 500 + 800 + 20000 + 1200 + 4000 + 3000) << pass;
    EXPECT_EQ(Number(4, 109), 20000) << pass;
    EXPECT_EQ(Number(7, 123), 3000) << pass;
    // 23,000 of earnings with 15,000 of room under the wage base.
    EXPECT_EQ(Number(9, 40), 23000) << pass;
    EXPECT_EQ(Number(9, 56), 15000) << pass;
    EXPECT_EQ(Number(9, 60), 1953) << pass;
    EXPECT_EQ(Number(1, 156), 1953) << pass;
    EXPECT_EQ(Number(1, 163) - Number(1, 155), 1953) << pass;
    EXPECT_EQ(Text(4, 3), "Pat Doe") << pass;
    EXPECT_EQ(Text(9, 4), "555-55-5555") << pass;
  }
  bool ordered = false;
  ListImage(&ordered);
  EXPECT_TRUE(ordered);
}

}  // namespace
