// Forms 4684 and 6252 in a whole return: their gains and losses reach Schedule A,
// Schedule D, Form 4797 and Form 1040 through the order of the entire return.
#include <gtest/gtest.h>

#include "compute/compute_support.h"
#include "compute/framework.h"
#include "model/entrylist.h"
#include "model/position.h"

using namespace compute_test;

namespace {

TEST(CasualtyAndInstallmentInTheReturn, ResultsReachTheFormsTheyFeed) {
  Check(1, 19);  // single
  SetColumnText(1, 301, 1, 1, 5, "t");
  SetColumnNumber(1, 301, 1, 2, 5, 40000);  // wages
  // Form 4684: a personal loss of 23,900 after the floor, and a long-term business
  // casualty gain of 3,000 against 1,000 of losses (line 38: 2,000).
  SetNumber(21, 12, 25000);
  SetNumber(21, 16, 1000);
  SetNumber(21, 28, 30000);
  SetNumber(21, 138, 3000);
  SetNumber(21, 140, 1000);
  // Form 6252, a later year: half of the 4,000 received is a long-term gain.
  SetNumber(30, 31, 50);
  SetNumber(30, 33, 4000);

  CurrentPosition = {1, 1, 1, 1};
  RunComputation(1);
  EXPECT_EQ(Number(5, 54), 2000);
  EXPECT_EQ(Number(21, 57), 23900);
  EXPECT_EQ(Number(1, 114), 42000);
  EXPECT_EQ(Number(21, 64), 4200);
  EXPECT_EQ(Number(2, 39), 19700);
  EXPECT_EQ(Number(22, 16), 2000);
  // Form 4797 comes before Form 4684 in the order: the casualty gain reaches it,
  // and through it Schedule D and income, on the next computation.
  EXPECT_FALSE(Has(5, 58));

  for (int pass = 2; pass <= 3; ++pass) {
    CurrentPosition = {1, 1, 1, 1};
    RunComputation(1);
    EXPECT_EQ(Number(22, 27), 2000) << pass;
    EXPECT_EQ(Number(5, 58), 2000) << pass;
    EXPECT_EQ(Number(1, 88), 4000) << pass;
    EXPECT_EQ(Number(1, 114), 44000) << pass;
    EXPECT_EQ(Number(21, 64), 4400) << pass;
    EXPECT_EQ(Number(2, 39), 19500) << pass;
  }
  bool ordered = false;
  ListImage(&ordered);
  EXPECT_TRUE(ordered);
}

}  // namespace
