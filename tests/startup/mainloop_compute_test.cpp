#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "compute/compute_support.h"
#include "menu/settings.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "platform/headless.h"
#include "support/forms.h"
#include "support/keys.h"
#include "platform/keyboard.h"
#include "startup/startup.h"
#include "console/state.h"
#include "worksheet/movement.h"
#include "worksheet/view.h"

namespace {

// Form 1040 from the built description file, the cursor on the interest cell.
class MainLoopCompute : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadBuiltDescriptions());
    ShowFirstForm();
    for (int i = 0; i < 200 && CurrentPosition.item < kInterest; ++i) MoveRight();
    ASSERT_EQ(CurrentPosition.item, kInterest);
  }
  // The stored number of a Form 1040 cell, or 0 when it has none.
  static double Item(int item) {
    Position saved = CurrentPosition;
    CurrentPosition = {1, 1, static_cast<int16_t>(item), 1};
    EntryNode* node = FindForward(EntryList.head);
    double value = IsCurrentKey(node) ? CellNumber(node->value) : 0;
    CurrentPosition = saved;
    return value;
  }
  static constexpr int kInterest = 82;
  static constexpr int kTotalIncome = 102;
  static constexpr int kAdjustedGrossIncome = 114;
};

}  // namespace

TEST_F(MainLoopCompute, F9ComputesTheReturnAndTheWorksheetShowsIt) {
  PushText("2500");
  PushKey(13, Scan::Enter);
  RunUntilKeysRunOut(MainLoop);
  EXPECT_EQ(Item(kInterest), 2500);
  EXPECT_EQ(Item(kTotalIncome), 0) << "nothing computes without F9";
  PushScan(Scan::F9);
  PushScan(Scan::PgDn);
  RunUntilKeysRunOut(MainLoop);
  EXPECT_EQ(Item(kTotalIncome), 2500);
  EXPECT_EQ(Item(kAdjustedGrossIncome), 2500);
  bool shown = false;
  for (int row = 4; row < 24; ++row) {
    std::string text = ScreenRow(row);
    if (text.find("total income") != std::string::npos) shown = text.find("2,500") != std::string::npos;
  }
  EXPECT_TRUE(shown);
}

TEST_F(MainLoopCompute, AutomaticComputationFollowsEveryAcceptedEntry) {
  AutoCompute = 1;
  PushText("1200");
  PushKey(13, Scan::Enter);
  RunUntilKeysRunOut(MainLoop);
  EXPECT_EQ(Item(kTotalIncome), 1200);
  PushScan(Scan::F10);  // deleting is no entry: the result stays until the next one
  PushText("300");
  PushKey(13, Scan::Enter);
  RunUntilKeysRunOut(MainLoop);
  EXPECT_EQ(Item(kTotalIncome), 300);
}

// After F9 on the whole return the preparer is told, once each, of a business
// without Schedule SE and of a child's investment income without Form 8615.
TEST_F(MainLoopCompute, F9OnTheWholeReturnReportsTheMissingForms) {
  compute_test::SetNumber(4, 35, 5000);  // Schedule C receipts
  compute_test::Check(1, 134);
  compute_test::SetNumber(1, 82, 1500);
  CurrentPosition = {1, 1, kInterest, 1};
  FindForward(EntryList.head);
  const std::string kSelfEmployment = "Schedule SE needed: self-employment earnings of 400 or more";
  const std::string kChildTax = "Form 8615 needed: child under 14 with investment income over 1,000";

  // Each run ends where the keys run out: in a message waiting for its key, or
  // back in the main loop.
  PushScan(Scan::F9);
  RunUntilKeysRunOut(MainLoop);
  EXPECT_EQ(ScreenRow(1).rfind(kSelfEmployment, 0), 0u) << ScreenRow(1);
  PushScan(Scan::F9);
  PushKey(' ', 0);
  RunUntilKeysRunOut(MainLoop);
  EXPECT_EQ(ScreenRow(1).rfind(kChildTax, 0), 0u) << ScreenRow(1);
  PushScan(Scan::F9);
  PushKey(' ', 0);
  PushKey(' ', 0);
  RunUntilKeysRunOut(MainLoop);  // no message is shown again
  EXPECT_EQ(ScreenRow(1).find("needed"), std::string::npos) << ScreenRow(1);
  EXPECT_EQ(Item(87), 5000);

  // The automatic computation after an entry shows nothing.
  AutoCompute = 1;
  PushText("1600");
  PushKey(13, Scan::Enter);
  RunUntilKeysRunOut(MainLoop);
  EXPECT_EQ(Item(kInterest), 1600);
  EXPECT_EQ(Item(kTotalIncome), 6600);
  EXPECT_EQ(ScreenRow(1).find("needed"), std::string::npos) << ScreenRow(1);

  // With Schedule SE and Form 8615 there is nothing to report.
  compute_test::SetText(9, 77, "T");
  compute_test::SetNumber(38, 16, 1600);
  CurrentPosition = {1, 1, kInterest, 1};
  FindForward(EntryList.head);
  PushScan(Scan::F9);
  RunUntilKeysRunOut(MainLoop);
  EXPECT_EQ(ScreenRow(1).find("needed"), std::string::npos) << ScreenRow(1);
  EXPECT_GT(Item(156), 0) << "self-employment tax";
}
