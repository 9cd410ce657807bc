/*
 * Puts values into worksheet cells, draws the tax summary window with Compute(2) and compares the
 * headless screen with it row by row. The first test runs Compute(1) beforehand, so its rows show
 * computed results; the others leave that out and show what was put into the cells. The window
 * takes one key before it closes, so a key has to be queued before each Compute(2).
 */
#include <gtest/gtest.h>

#include <string>

#include "compute/compute_support.h"
#include "compute/framework.h"
#include "compute/summary.h"
#include "model/entrylist.h"
#include "platform/headless.h"
#include "screen/colors.h"
#include "console/keyboard.h"
#include "console/state.h"
#include "menu/compute_command.h"

using namespace compute_test;

namespace {

// Column 1 to 35 of a window row. A positive amount keeps the last cell for ">".
std::string Inside(int row) { return ScreenText(1, row, 35); }

// The amount may have at most 10 characters, because the unsigned subtraction would wrap on a
// longer one. "30,000 " has 7, so 3 blanks go before it.
std::string Row(const char* label, const char* amount) {
  std::string text(label);
  text.resize(25, ' ');
  std::string right(amount);
  return text + std::string(10 - right.size(), ' ') + right;
}

TEST(TaxSummary, ShowsTheComputedReturnAndTheRefund) {
  Check(1, 19);
  SetColumnNumber(1, 301, 1, 2, 5, 30000);
  SetColumnNumber(1, 301, 1, 3, 5, 5500);
  SetNumber(1, 104, 1000);
  SetNumber(1, 156, 250);
  CurrentPosition = {1, 1, 1, 1};
  Compute(1);
  // Taxable 26,000 (midpoint 26,025): tax 4,967; total tax 5,217; refund 283.
  const uint8_t* hints = KeyHintList;
  // Differs from the position used for the computation, so the checks at the end prove that the
  // summary puts back its caller's position.
  CurrentPosition = {2, 1, 7, 1};
  PushKey(' ', 0x39);
  Compute(2);
  EXPECT_EQ(ScreenText(0, 1, 54), "Tax summary window - accurate to last full computation");
  // Line-drawing corners of a box over columns 0 to 36 and rows 4 to 19, which leaves rows 5 to 18
  // for the 14 lines.
  EXPECT_EQ(ScreenChar(0, 4), 0xDA);
  EXPECT_EQ(ScreenChar(36, 19), 0xD9);
  EXPECT_EQ(ScreenAttr(0, 10), ColorSlots[74]);
  EXPECT_EQ(ScreenAttr(1, 10), ColorSlots[73]);
  EXPECT_EQ(Inside(5), std::string("Filing status            SINGLE    "));
  EXPECT_EQ(Inside(6), Row("Total income", "30,000 "));
  EXPECT_EQ(Inside(7), Row("Adjustments", "1,000 "));
  EXPECT_EQ(Inside(8), Row("Adjusted gross income", "29,000 "));
  EXPECT_EQ(Inside(9), Row("Itemized/Standard deduct", "3,000 "));
  // A line without an amount keeps its label and leaves the amount blank, with no 0.
  EXPECT_EQ(Inside(10), Row("Exemptions", ""));
  EXPECT_EQ(Inside(11), Row("Taxable income", "26,000 "));
  EXPECT_EQ(Inside(12), Row("Tax", "4,967 "));
  EXPECT_EQ(Inside(13), Row("Additional taxes", ""));
  EXPECT_EQ(Inside(14), Row("Credits", ""));
  EXPECT_EQ(Inside(15), Row("Other taxes", "250 "));
  EXPECT_EQ(Inside(16), Row("Total tax", "5,217 "));
  EXPECT_EQ(Inside(17), Row("Total payments", "5,500 "));
  EXPECT_EQ(Inside(18), Row("Balance due/<Refund>", "<283>"));
  // The key list is back and the position restored.
  EXPECT_EQ(KeyHintList, hints);
  EXPECT_EQ(CurrentPosition.form, 2);
  EXPECT_EQ(CurrentPosition.item, 7);
  EXPECT_EQ(RedrawRequest, 3);
  EXPECT_EQ(Headless().PendingKeys(), 0);
}

TEST(TaxSummary, NeverComputedShowsTypedValuesAndJoint) {
  SetNumber(1, 102, 1234567);
  SetNumber(1, 172, 800.75);
  SetFormula(1, 163, 500.25, "500.25");
  PushKey('\r', 0x1C);
  Compute(2);
  EXPECT_EQ(Inside(5), std::string("Filing status            JOINT     "));
  EXPECT_EQ(Inside(6), Row("Total income", "1,234,567 "));
  EXPECT_EQ(Inside(7), Row("Adjustments", ""));
  EXPECT_EQ(Inside(15), Row("Other taxes", ""));
  // The formula cell counts by its value, 500.25, shown without the cents.
  EXPECT_EQ(Inside(16), Row("Total tax", "500 "));
  // 500.25 - 800.75: the whole-dollar part of the difference, as a negative amount.
  EXPECT_EQ(Inside(18), Row("Balance due/<Refund>", "<300>"));
  EXPECT_FALSE(Has(1, 114));  // nothing was computed
}

TEST(TaxSummary, NoBalanceWhenPaidExactly) {
  SetNumber(1, 163, 700);
  SetNumber(1, 172, 700);
  PushKey('\r', 0x1C);
  Compute(2);
  EXPECT_EQ(Inside(18), Row("Balance due/<Refund>", ""));
}

TEST(TaxSummary, AWordInAnAmountCellShowsAsTheWorksheetShowsIt) {
  // The word starts at the left of the 10 columns, so six blanks follow it.
  SetText(1, 112, "none", 'N');
  PushKey('\r', 0x1C);
  Compute(2);
  EXPECT_EQ(Inside(7), Row("Adjustments", "none      "));
}

}  // namespace
