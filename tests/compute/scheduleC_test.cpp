#include <gtest/gtest.h>

#include <string>

#include "compute/compute_support.h"
#include "compute/framework.h"
#include "compute/scheduleC.h"
#include "model/entrylist.h"
#include "platform/headless.h"
#include "console/state.h"
#include "menu/compute_command.h"
#include "startup/reset.h"

using namespace compute_test;

namespace {

constexpr int kScheduleC = 4;
constexpr int kOtherIncome = 200;  // storage items of schedules 16, 17 and 18
constexpr int kOtherExpense = 202;
constexpr int kOtherCosts = 204;

class ScheduleC : public testing::Test {
 protected:
  void SetUp() override {
    SetText(1, 7, "123-45-6789", 'S');
    SetText(1, 10, "987-65-4321", 'S');
    SetText(1, 201, "John");
    SetText(1, 202, "Smith");
    SetText(1, 204, "Mary");
  }
  void Line(int storage, int line, double amount, int copy = 1) {
    SetColumnText(kScheduleC, storage, line, 0, 2, "Item", copy);
    SetColumnNumber(kScheduleC, storage, line, 1, 2, amount, copy);
  }
  // A business with gross receipts and one expense.
  void Business(int copy, double receipts, double expenses, const char* owner = nullptr) {
    SetNumber(kScheduleC, 35, receipts, copy);
    if (expenses != 0) SetNumber(kScheduleC, 43, expenses, copy);
    if (owner != nullptr) SetText(kScheduleC, 107, owner, 'T', copy);
  }
  void Run() {
    CurrentPosition = {kScheduleC, 1, 1, 1};
    FindCurrentCell();
    ComputeScheduleC();
  }
};

TEST_F(ScheduleC, GrossProfitExpensesAndNetProfit) {
  SetNumber(kScheduleC, 35, 50000);  // gross receipts
  SetNumber(kScheduleC, 36, 1000);   // returns and allowances
  SetNumber(kScheduleC, 99, 5000);   // cost of goods sold: inventory at the beginning
  SetNumber(kScheduleC, 100, 20000);
  SetNumber(kScheduleC, 101, 3000);
  SetNumber(kScheduleC, 102, 1000);
  Line(kOtherCosts, 1, 500);
  SetNumber(kScheduleC, 105, 6000);  // inventory at the end
  Line(kOtherIncome, 1, 300);
  SetNumber(kScheduleC, 43, 1000);   // advertising
  SetNumber(kScheduleC, 55, 1000);   // meals and entertainment
  SetNumber(kScheduleC, 61, 200);    // less 20 percent
  SetNumber(kScheduleC, 67, 5000);   // wages
  SetNumber(kScheduleC, 69, 500);    // less jobs credit
  Line(kOtherExpense, 1, 400);
  Line(kOtherExpense, 2, 300);
  SetNumber(kScheduleC, 95, 100);
  SetNumber(kScheduleC, 96, 50);
  Run();

  const double expected[][2] = {
      {103, 500},   {104, 29500}, {106, 23500}, {37, 49000}, {38, 23500}, {39, 25500}, {40, 300},
      {41, 25800},  {63, 800},    {71, 4500},   {86, 700},   {87, 7000},  {89, 18800}, {97, 18650},
      {109, 18650},
  };
  for (const auto& e : expected) EXPECT_EQ(Number(kScheduleC, static_cast<int>(e[0])), e[1]) << e[0];
  EXPECT_FALSE(Has(kScheduleC, 110));
  EXPECT_EQ(Number(1, 87), 18650);
  EXPECT_EQ(Text(kScheduleC, 3), "John Smith");
  EXPECT_EQ(Text(kScheduleC, 4), "123-45-6789");
}

TEST_F(ScheduleC, ReductionsAboveTheirAmountGiveNothing) {
  SetNumber(kScheduleC, 55, 1000);
  SetNumber(kScheduleC, 61, 1200);
  SetNumber(kScheduleC, 67, 300);
  SetNumber(kScheduleC, 69, 400);
  SetNumber(kScheduleC, 35, 2000);
  Run();
  EXPECT_FALSE(Has(kScheduleC, 63));
  EXPECT_FALSE(Has(kScheduleC, 71));
  EXPECT_FALSE(Has(kScheduleC, 87));
  EXPECT_EQ(Number(kScheduleC, 97), 2000);
}

TEST_F(ScheduleC, TaxpayerAndSpouseBusinesses) {
  Business(1, 30000, 10000);
  Business(2, 5000, 8000, "s");  // a loss, the spouse's
  Run();
  EXPECT_EQ(Number(kScheduleC, 97, 1), 20000);
  EXPECT_EQ(Number(kScheduleC, 97, 2), -3000);
  EXPECT_EQ(Text(kScheduleC, 97, 2), "-3000");
  EXPECT_EQ(Number(kScheduleC, 109), 20000);
  EXPECT_EQ(Number(kScheduleC, 110), -3000);
  EXPECT_FALSE(Has(kScheduleC, 109, 2));
  EXPECT_EQ(Number(1, 87), 17000);
  // The spouse has no last name of her own: the taxpayer's is used.
  EXPECT_EQ(Text(kScheduleC, 3, 2), "Mary Smith");
  EXPECT_EQ(Text(kScheduleC, 4, 2), "987-65-4321");
  EXPECT_EQ(Text(kScheduleC, 3, 1), "John Smith");

  SetText(1, 205, "Jones");
  Run();
  EXPECT_EQ(Text(kScheduleC, 3, 2), "Mary Jones");
}

TEST_F(ScheduleC, CopiesWithAGapAreAllComputed) {
  Business(1, 1000, 0);
  Business(3, 2500, 500, "T");
  ScreenProgress screen;
  const ProgressScope running(screen);
  Run();
  EXPECT_EQ(Number(kScheduleC, 97, 3), 2000);
  EXPECT_EQ(Number(kScheduleC, 109), 3000);
  EXPECT_EQ(Number(1, 87), 3000);
  EXPECT_FALSE(Has(kScheduleC, 3, 2));  // the missing copy stays empty
  EXPECT_EQ(ScreenText(24, 2, 1), "3");   // the copy computed last
}

TEST_F(ScheduleC, OnlyCopyTwoStillWritesCopyOne) {
  Business(2, 4000, 1000);
  CurrentPosition = {kScheduleC, 2, 35, 1};
  Compute(0);  // this form, from its second copy
  EXPECT_EQ(Number(kScheduleC, 97, 2), 3000);
  EXPECT_EQ(Number(kScheduleC, 109, 1), 3000);
  EXPECT_EQ(Number(1, 87), 3000);
  EXPECT_EQ(CurrentPosition.mult, 2);  // the worksheet position is put back
}

TEST_F(ScheduleC, NameAndNumberOnlyWhenThereAreAny) {
  ResetProgramState();  // no identification on Form 1040
  SetText(kScheduleC, 3, "Typed Name", 't');
  Business(1, 1000, 0);
  Run();
  EXPECT_EQ(Text(kScheduleC, 3), "Typed Name");
  EXPECT_FALSE(Has(kScheduleC, 4));

  SetText(1, 201, std::string(40, 'A').c_str());
  SetText(1, 202, std::string(38, 'B').c_str());  // 79 characters with the blank
  Run();
  EXPECT_EQ(Text(kScheduleC, 3), "Typed Name");
  SetText(1, 202, std::string(37, 'B').c_str());
  Run();
  EXPECT_EQ(Text(kScheduleC, 3), std::string(40, 'A') + " " + std::string(37, 'B'));
}

TEST_F(ScheduleC, ResultsThatBecomeZeroAreRemoved) {
  Business(1, 3000, 1000);
  Run();
  ASSERT_EQ(Number(1, 87), 2000);
  SetNumber(kScheduleC, 43, 3000);
  Run();
  EXPECT_EQ(Number(kScheduleC, 87), 3000);
  for (int item : {89, 97, 109}) EXPECT_FALSE(Has(kScheduleC, item)) << item;
  EXPECT_FALSE(Has(1, 87));
}

}  // namespace
