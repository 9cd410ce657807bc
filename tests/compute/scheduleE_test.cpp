#include <gtest/gtest.h>

#include "compute/compute_support.h"
#include "compute/framework.h"
#include "compute/scheduleE.h"
#include "model/entrylist.h"
#include "model/position.h"

using namespace compute_test;

namespace {

constexpr int kScheduleE = 6;
constexpr int kOtherExpenses = 290;  // storage items of schedules 23, 25 and 27
constexpr int kPartnerships = 310;
constexpr int kEstates = 330;

class ScheduleE : public testing::Test {
 protected:
  void Run() {
    CurrentPosition = {kScheduleE, 1, 1, 1};
    FindCurrentCell();
    ComputeScheduleE();
  }
  void Amounts(int storage, int line, int count, std::initializer_list<double> amounts) {
    int column = 0;
    for (double amount : amounts) {
      if (amount != 0) SetColumnNumber(kScheduleE, storage, line, column, count, amount);
      ++column;
    }
  }
};

TEST_F(ScheduleE, PropertiesSideBySide) {
  // A: rents 10,000 against 12,000 of expenses and depreciation.
  SetNumber(kScheduleE, 27, 10000);
  SetNumber(kScheduleE, 36, 2000);   // advertising
  SetNumber(kScheduleE, 57, 5000);   // mortgage interest
  SetNumber(kScheduleE, 101, 4000);  // depreciation
  SetNumber(kScheduleE, 117, 300);   // added to the loss
  // B: royalties 3,000 with expenses of 500 and other expenses of 250.
  SetNumber(kScheduleE, 32, 3000);
  SetNumber(kScheduleE, 40, 500);
  SetNumber(kScheduleE, 118, 999);   // not used for a profit
  // C: rents 1,000, mortgage interest 1,000, other expenses 400.
  SetNumber(kScheduleE, 29, 1000);
  SetNumber(kScheduleE, 59, 1000);
  SetColumnText(kScheduleE, kOtherExpenses, 1, 0, 4, "Cleaning");
  Amounts(kOtherExpenses, 1, 4, {0, 1000, 250, 400});
  Run();

  const double expected[][2] = {
      {86, 1000},   {87, 250},   {88, 400},   {93, 8000},  {94, 750},    {95, 1400},   {105, 12000},
      {106, 750},   {107, 1400}, {114, -2000}, {115, 2250}, {116, -400},  {132, -1700}, {134, -400},
      {30, 11000},  {34, 3000},  {60, 6000},  {96, 10150}, {104, 4000},  {135, 2250},  {136, -2100},
      {137, 150},   {141, 150},  {206, 150},
  };
  for (const auto& e : expected) EXPECT_EQ(Number(kScheduleE, static_cast<int>(e[0])), e[1]) << e[0];
  EXPECT_FALSE(Has(kScheduleE, 133));
  EXPECT_EQ(Number(1, 95), 150);
}

TEST_F(ScheduleE, ProfitsLossesAndTotalsOfEveryCopy) {
  SetNumber(kScheduleE, 27, 6000, 1);
  SetNumber(kScheduleE, 36, 1000, 1);
  SetNumber(kScheduleE, 28, 4000, 2);
  SetNumber(kScheduleE, 37, 500, 2);
  SetNumber(kScheduleE, 102, 500, 2);
  SetNumber(kScheduleE, 29, 100, 4);  // copy 3 is missing
  SetNumber(kScheduleE, 38, 900, 4);
  Run();
  EXPECT_EQ(Number(kScheduleE, 114, 1), 5000);
  EXPECT_EQ(Number(kScheduleE, 115, 2), 3000);
  EXPECT_EQ(Number(kScheduleE, 134, 4), -800);
  EXPECT_EQ(Number(kScheduleE, 135), 8000);
  EXPECT_EQ(Number(kScheduleE, 136), -800);
  EXPECT_EQ(Number(kScheduleE, 206), 7200);
  EXPECT_EQ(Number(1, 95), 7200);
  // The totals column of copy 1 covers all properties.
  EXPECT_EQ(Number(kScheduleE, 30), 10100);
  EXPECT_EQ(Number(kScheduleE, 96), 2400);
  EXPECT_EQ(Number(kScheduleE, 104), 500);
  for (int copy : {2, 4}) {
    for (int item : {30, 96, 135, 206}) EXPECT_FALSE(Has(kScheduleE, item, copy)) << copy << " " << item;
  }
}

TEST_F(ScheduleE, PartnershipsEstatesAndFurtherParts) {
  // g passive loss, h passive income, i nonpassive loss, j section 179, k nonpassive income.
  Amounts(kPartnerships, 1, 5, {1000, 3000, 200, 100, 50});
  Amounts(kPartnerships, 2, 5, {0, 500, 0, 0, 0});
  // c passive loss, d passive income, e loss, f income.
  Amounts(kEstates, 1, 4, {0, 100, 0, 50});
  Amounts(kEstates, 2, 4, {40, 0, 10, 0});
  SetNumber(kScheduleE, 138, -75);
  SetNumber(kScheduleE, 197, 600);
  SetNumber(kScheduleE, 198, 400);
  SetNumber(kScheduleE, 201, 300);
  SetNumber(kScheduleE, 202, 100);
  Run();
  const double expected[][2] = {
      {157, 1000}, {158, 3500}, {159, 200}, {160, 100}, {161, 50},  {162, 3500}, {163, 50},  {164, 1000},
      {165, 200},  {166, 100},  {167, 3550}, {168, 1300}, {170, 2250}, {179, 40},  {180, 100}, {181, 10},
      {182, 50},   {183, 100},  {184, 50},  {185, 40},  {186, 10},  {187, 150},  {188, 50},  {190, 100},
      {141, -75},  {199, 1000}, {203, 200}, {206, 3475},
  };
  for (const auto& e : expected) EXPECT_EQ(Number(kScheduleE, static_cast<int>(e[0])), e[1]) << e[0];
  EXPECT_EQ(Number(1, 95), 3475);
}

TEST_F(ScheduleE, OnlyALaterCopyStillWritesCopyOne) {
  SetNumber(kScheduleE, 27, 2000, 2);
  Run();
  EXPECT_EQ(Number(kScheduleE, 114, 2), 2000);
  EXPECT_EQ(Number(kScheduleE, 135, 1), 2000);
  EXPECT_EQ(Number(kScheduleE, 30, 1), 2000);
  EXPECT_EQ(Number(kScheduleE, 206, 1), 2000);
  EXPECT_EQ(Number(1, 95), 2000);

  // The last property removed: every result and the carry go.
  At(kScheduleE, 2, 27);
  DeleteValue();
  Run();
  for (int item : {30, 135, 137, 141, 206}) EXPECT_FALSE(Has(kScheduleE, item)) << item;
  EXPECT_FALSE(Has(1, 95));
}

}  // namespace
