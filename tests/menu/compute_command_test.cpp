// The Compute command around the computation: the menu rows, message 17 on screen,
// the worksheet position and the detail window's state put back, the repaint.
#include <gtest/gtest.h>

#include <string>

#include "compute/compute_support.h"
#include "compute/framework.h"
#include "console/messages.h"
#include "console/state.h"
#include "entry/detail.h"
#include "menu/compute_command.h"
#include "menu/menu.h"
#include "model/entrylist.h"
#include "platform/headless.h"
#include "platform/keyboard.h"

using namespace compute_test;

namespace {

TEST(ComputeForm, KindWithoutComputationReportsMessage17) {
  SetNumber(8, 5, 100);  // Schedule R
  CurrentPosition = {8, 1, 1, 1};
  PushKey(' ', 0x39);
  Compute(0);
  EXPECT_NE(ScreenRow(1).find("Computations not updated or not required for   Schedule R"), std::string::npos)
      << ScreenRow(1);
  EXPECT_EQ(Number(8, 5), 100);
  EXPECT_EQ(MessageCode, 0);
}

TEST(ComputeForm, FormWithoutEntriesDoesNothing) {
  SetNumber(1, 82, 100);
  CurrentPosition = {2, 1, 1, 1};  // Schedule A, empty
  Compute(0);
  EXPECT_EQ(Headless().bells(), 0);
  EXPECT_FALSE(Has(1, 129));
  EXPECT_FALSE(Has(2, 61));
  EXPECT_FALSE(Has(1, 102));  // Form 1040 is not computed by scope 0 on Schedule A
}

TEST(Compute, PutsThePositionBackAndRequestsARepaint) {
  SetNumber(1, 82, 30000);
  SetNumber(2, 12, 4000);
  SetNumber(2, 39, 1);
  SetNumber(2, 40, 1);
  SetNumber(5, 3, 1);
  CurrentPosition = {2, 1, 39, 1};
  FormAnchor = const_cast<EntryNode*>(Node(2, 12));
  CurrentNode = const_cast<EntryNode*>(Node(2, 39));
  RedrawRequest = 0;
  MenuLeave = 0;
  Compute(1);
  EXPECT_EQ(CurrentPosition.form, 2);
  EXPECT_EQ(CurrentPosition.mult, 1);
  EXPECT_EQ(CurrentPosition.item, 39);
  EXPECT_EQ(CurrentPosition.sub, 1);
  ASSERT_NE(CurrentNode, nullptr);
  EXPECT_TRUE(IsCurrentKey(CurrentNode));
  ASSERT_NE(FormAnchor, nullptr);
  EXPECT_EQ(FormAnchor->form, 2);
  EXPECT_EQ(FormAnchor->prev->form, 1);  // the first entry of Schedule A
  EXPECT_EQ(RedrawRequest, 3);
  EXPECT_EQ(MenuLeave, 1);
  EXPECT_NE(ScreenRow(1).find("Compute entire return"), std::string::npos);
  EXPECT_TRUE(Has(2, 61));
}

// Inside a detail window the position is a line of the schedule and the window's
// column state must survive the totals the computation stores.
TEST(Compute, PutsTheDetailWindowStateBack) {
  SetColumnNumber(1, 301, 1, 2, 5, 25000);
  SetColumnText(2, 108, 1, 0, 2, "Church");
  SetColumnNumber(2, 108, 1, 1, 2, 300);
  SetColumnNumber(2, 108, 3, 1, 2, 200);
  OpenScheduleIndex = 7;
  DetailWindow.column = 0;
  DetailWindow.columnCount = 2;
  DetailWindow.openingItem = 34;
  CurrentPosition = {2, 1, 108, 3};
  At(2, 1, 108, 3);
  Compute(1);
  EXPECT_EQ(Number(2, 34), 500);
  EXPECT_EQ(CurrentPosition.item, 108);
  EXPECT_EQ(CurrentPosition.sub, 3);
  EXPECT_EQ(CurrentNode, Node(2, 108, 1, 3));
  EXPECT_EQ(FormAnchor, Node(2, 108, 1, 1));
  EXPECT_EQ(DetailWindow.column, 0);
  EXPECT_EQ(DetailWindow.columnCount, 2);
  EXPECT_EQ(DetailWindow.openingItem, 34);
}

}  // namespace
