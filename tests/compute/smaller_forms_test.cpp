#include <gtest/gtest.h>

#include "compute/forms_support.h"
#include "support/return_state.h"

using namespace forms_test;

namespace {

constexpr int k2119 = 12;
constexpr int k2688 = 15;
constexpr int k3800 = 16;
constexpr int k3903 = 17;
constexpr int k4255 = 19;
constexpr int k4868 = 23;
constexpr int k8082 = 31;
constexpr int k8271 = 32;
constexpr int k1040X = 39;

void Identification() {
  SetText(1, 6, "John & Mary Smith");
  SetText(1, 7, "123-45-6789", 'S');
  SetText(1, 9, "12 Elm Street");
  SetText(1, 10, "987-65-4321", 'S');
  SetText(1, 12, "Springfield");
}

// ---------------------------------------------------------------------------
// Form 2119

// Selling price 150,000 less 10,000 expenses, basis 90,000: gain 50,000 unless changed.
void Sale(double price = 150000, double basis = 90000) {
  SetNumber(k2119, 37, price);
  SetNumber(k2119, 38, 10000);
  SetNumber(k2119, 40, basis);
}

TEST(Form2119, ExclusionCarriedByTheCarryCode) {
  Sale(310000);  // gain 210,000
  SetNumber(k2119, 40, 100000);
  Check(k2119, 28);
  SetCarry(k2119, 64, 5, 1, 53);  // Schedule D, a further long-term gain
  ComputeOnly(k2119);           // no filing status box: joint
  EXPECT_EQ(Number(k2119, 39), 300000);
  EXPECT_EQ(Number(k2119, 43), 200000);
  EXPECT_EQ(Number(k2119, 49), 125000);
  EXPECT_EQ(Number(k2119, 51), 75000);
  EXPECT_EQ(Number(5, 53), 75000);

  Check(1, 23);  // married filing separately
  ComputeOnly(k2119);
  EXPECT_EQ(Number(k2119, 49), 62500);
  EXPECT_EQ(Number(5, 53), 137500);

  SetNumber(k2119, 40, 200000);  // gain 100,000: the exclusion is cut to it
  At(1, 1, 23);
  DeleteValue();
  ComputeOnly(k2119);
  EXPECT_EQ(Number(k2119, 49), 100000);
  EXPECT_FALSE(Has(k2119, 51));
  EXPECT_FALSE(Has(5, 53));
}

TEST(Form2119, GainPostponedIntoTheNewResidence) {
  Sale();
  Check(k2119, 15);
  SetNumber(k2119, 53, 5000);    // fixing-up expenses
  SetNumber(k2119, 55, 120000);  // cost of the new residence
  SetCarry(k2119, 64, 5, 1, 53);
  ComputeOnly(k2119);
  EXPECT_EQ(Number(k2119, 43), 50000);
  EXPECT_EQ(Number(k2119, 54), 135000);
  EXPECT_EQ(Number(k2119, 59), 15000);
  EXPECT_EQ(Number(k2119, 61), 35000);
  EXPECT_EQ(Number(k2119, 62), 85000);
  EXPECT_EQ(Number(5, 53), 15000);

  SetNumber(k2119, 55, 200000);  // all of it postponed
  ComputeOnly(k2119);
  EXPECT_FALSE(Has(k2119, 59));
  EXPECT_EQ(Number(k2119, 61), 50000);
  EXPECT_EQ(Number(k2119, 62), 150000);
  EXPECT_FALSE(Has(5, 53));
}

TEST(Form2119, LossOrNoComputation) {
  Sale(90000);  // amount realized 80,000 below the basis
  Check(k2119, 15);
  Check(k2119, 28);
  SetNumber(k2119, 55, 120000);
  SetCarry(k2119, 64, 5, 1, 53);
  SetNumber(5, 53, 99);
  ComputeOnly(k2119);
  EXPECT_EQ(Number(k2119, 39), 80000);
  EXPECT_FALSE(Has(k2119, 43));  // not -10,000
  for (int item : {49, 51, 54, 59, 61, 62}) EXPECT_FALSE(Has(k2119, item)) << item;
  EXPECT_FALSE(Has(5, 53));

  Sale();
  Check(k2119, 44);  // no computation beyond the gain
  ComputeOnly(k2119);
  EXPECT_EQ(Number(k2119, 43), 50000);
  EXPECT_FALSE(Has(k2119, 49));
  EXPECT_FALSE(Has(k2119, 59));
  EXPECT_EQ(Number(5, 53), 50000);
}

TEST(Form2119, IdentificationFromForm1040) {
  Identification();
  Sale();
  SetText(k2119, 9, "old city");
  ComputeOnly(k2119);
  EXPECT_EQ(Shown(k2119, 3), "John & Mary Smith");
  EXPECT_EQ(Shown(k2119, 4), "123-45-6789");
  EXPECT_EQ(Shown(k2119, 6), "12 Elm Street");
  EXPECT_EQ(Shown(k2119, 7), "987-65-4321");
  EXPECT_EQ(Shown(k2119, 9), "Springfield");
  At(1, 1, 12);
  DeleteValue();
  ComputeOnly(k2119);
  EXPECT_FALSE(Has(k2119, 9));  // an absent Form 1040 cell deletes its copy
}

// ---------------------------------------------------------------------------
// Forms 2688, 8271

TEST(Form2688, OnlyTheIdentification) {
  Identification();
  SetText(k2688, 17, "travelling");
  ComputeOnly(k2688);
  EXPECT_EQ(Shown(k2688, 4), "John & Mary Smith");
  EXPECT_EQ(Shown(k2688, 5), "123-45-6789");
  EXPECT_EQ(Shown(k2688, 7), "12 Elm Street");
  EXPECT_EQ(Shown(k2688, 8), "987-65-4321");
  EXPECT_EQ(Shown(k2688, 10), "Springfield");
  EXPECT_EQ(Shown(k2688, 17), "travelling");
}

TEST(Form8271, EveryCopyTakesTheNameAndNumber) {
  Identification();
  SetText(k8271, 10, "Shelter one");
  SetText(k8271, 10, "Shelter three", 'T', 3);
  ComputeOnly(k8271);
  for (int copy : {1, 3}) {
    EXPECT_EQ(Shown(k8271, 3, copy), "John & Mary Smith");
    EXPECT_EQ(Shown(k8271, 4, copy), "123-45-6789");
  }
  EXPECT_FALSE(Has(k8271, 3, 2));
  EXPECT_FALSE(Has(k8271, 6, 1));  // only the first two items
}

// ---------------------------------------------------------------------------
// Form 3800

TEST(Form3800, CreditLimitedByTheNetIncomeTax) {
  const struct {
    double tax, tentativeMinimum, minimum, credits;
    double netTax, quarter, limit, allowed;
  } cases[] = {
      {40000, 0, 0, 10000, 35000, 2500, 32500, 10000},
      {40000, 0, 0, 50000, 35000, 2500, 32500, 32500},
      {40000, 34000, 0, 10000, 35000, 2500, 1000, 1000},
      {40000, 36000, 1000, 10000, 35000, 2500, 0, 0},   // the minimum tax above the net income tax
      {20000, 0, 0, 50000, 15000, 0, 15000, 15000},
      {3000, 0, 0, 500, 0, 0, 0, 0},                    // credits above the tax
  };
  for (const auto& c : cases) {
    ResetReturnState();
    SetNumber(1, 144, c.tax);
    SetNumber(1, 145, 2000);
    SetNumber(1, 146, 1000);
    SetNumber(1, 147, 1500);
    SetNumber(k3800, 39, 500);
    if (c.tentativeMinimum != 0) SetNumber(29, 51, c.tentativeMinimum);
    if (c.minimum != 0) SetNumber(29, 53, c.minimum);
    SetNumber(k3800, 3, c.credits - 600);
    SetNumber(k3800, 7, 100);
    SetNumber(k3800, 10, 300);
    SetNumber(k3800, 11, 200);
    ComputeOnly(k3800);
    SCOPED_TRACE(c.credits);
    EXPECT_EQ(Number(k3800, 8), c.credits - 500);
    EXPECT_EQ(Number(k3800, 12), c.credits);
    EXPECT_EQ(Number(k3800, 17), c.tax);
    EXPECT_EQ(Number(k3800, 22), 5000);
    EXPECT_EQ(Number(k3800, 23), c.netTax);
    EXPECT_EQ(Number(k3800, 31), c.netTax + c.minimum);
    EXPECT_EQ(Number(k3800, 33), c.quarter);
    EXPECT_EQ(Number(k3800, 34), c.limit);
    EXPECT_EQ(Number(k3800, 37), c.allowed);
    EXPECT_EQ(Number(1, 149), c.allowed);
  }
}

// ---------------------------------------------------------------------------
// Form 3903

TEST(Form3903, DistanceTestAndLimits) {
  const struct {
    double newDistance, oldDistance;
    int status;  // Form 1040 box, 0 for none
    double distance, deduction;
  } cases[] = {
      {100, 10, 0, 90, 5580},
      {100, 10, 23, 90, 4080},  // married filing separately
      {50, 15, 0, 35, 5580},
      {50, 16, 0, 34, 0},       // less than 35 miles
      {10, 50, 0, 0, 0},
  };
  for (const auto& c : cases) {
    ResetReturnState();
    if (c.status != 0) Check(1, c.status);
    SetNumber(k3903, 2, c.newDistance);
    SetNumber(k3903, 3, c.oldDistance);
    SetNumber(k3903, 7, 2000);
    SetNumber(k3903, 9, 500);
    SetNumber(k3903, 10, 100);
    SetNumber(k3903, 14, 800);
    SetNumber(k3903, 15, 300);
    SetNumber(k3903, 19, 600);
    SetNumber(k3903, 20, 200);
    SetNumber(k3903, 27, 1000);
    SetNumber(k3903, 31, 800);
    SetNumber(2, 41, 77);
    ComputeOnly(k3903);
    SCOPED_TRACE(c.oldDistance);
    EXPECT_EQ(Number(k3903, 4), c.distance);
    EXPECT_EQ(Number(k3903, 11), 80);
    EXPECT_EQ(Number(k3903, 12), 580);
    EXPECT_EQ(Number(k3903, 16), 240);
    EXPECT_EQ(Number(k3903, 17), 1040);
    EXPECT_EQ(Number(k3903, 21), 160);
    EXPECT_EQ(Number(k3903, 22), 760);
    EXPECT_EQ(Number(k3903, 33), 1800);
    EXPECT_EQ(Number(k3903, 36), c.status == 23 ? 750 : 1500);
    EXPECT_EQ(Number(k3903, 41), c.status == 23 ? 1500 : 3000);
    EXPECT_EQ(Number(k3903, 45), c.deduction);
    EXPECT_EQ(Number(2, 41), c.deduction);
  }
}

// ---------------------------------------------------------------------------
// Form 4255

TEST(Form4255, RecaptureOfEveryPropertyOnEveryCopy) {
  // Copy 1, property A: credit 10 percent of 10,000, 40 percent no longer allowed, all recaptured.
  SetNumber(k4255, 22, 10000);
  SetNumber(k4255, 31, 10);
  SetNumber(k4255, 14, 40);
  SetNumber(k4255, 55, 100);
  // Copy 2, property D: 8 percent of 5,000, 60 percent, half recaptured.
  SetNumber(k4255, 25, 5000, 2);
  SetNumber(k4255, 34, 8, 2);
  SetNumber(k4255, 17, 60, 2);
  SetNumber(k4255, 58, 50, 2);
  SetNumber(k4255, 66, 30);
  SetNumber(k4255, 70, 50);
  ComputeOnly(k4255);
  EXPECT_EQ(Number(k4255, 36), 1000);
  EXPECT_EQ(Number(k4255, 41), 400);
  EXPECT_EQ(Number(k4255, 60), 400);
  EXPECT_EQ(Number(k4255, 39, 2), 400);
  EXPECT_EQ(Number(k4255, 44, 2), 240);
  EXPECT_EQ(Number(k4255, 63, 2), 120);
  EXPECT_FALSE(Has(k4255, 64, 2));
  EXPECT_EQ(Number(k4255, 64), 520);
  EXPECT_EQ(Number(k4255, 67), 550);
  EXPECT_EQ(Number(k4255, 72), 500);
  EXPECT_EQ(Number(1, 158), 500);

  SetNumber(k4255, 70, 550);  // nothing left: Form 1040 loses the recapture
  ComputeOnly(k4255);
  EXPECT_FALSE(Has(k4255, 72));
  EXPECT_FALSE(Has(1, 158));
}

TEST(Form4255, RoundingOfEachStep) {
  SetNumber(k4255, 23, 3333);  // property B
  SetNumber(k4255, 32, 10);    // 333.30 -> 333
  SetNumber(k4255, 15, 33);    // 109.89 -> 110
  SetNumber(k4255, 56, 50);    // 55
  ComputeOnly(k4255);
  EXPECT_EQ(Number(k4255, 37), 333);
  EXPECT_EQ(Number(k4255, 42), 110);
  EXPECT_EQ(Number(k4255, 61), 55);
  EXPECT_EQ(Number(k4255, 64), 55);
}

// ---------------------------------------------------------------------------
// Form 4868

TEST(Form4868, TaxAndPaymentsFromForm1040UnlessBoxThirtyTwo) {
  Identification();
  SetNumber(1, 163, 5000);
  SetNumber(1, 165, 3000);
  SetNumber(1, 169, 200);
  SetNumber(1, 166, 500);
  SetNumber(k4868, 23, 100);
  ComputeOnly(k4868);
  EXPECT_EQ(Shown(k4868, 4), "John & Mary Smith");
  EXPECT_EQ(Shown(k4868, 10), "Springfield");
  EXPECT_EQ(Number(k4868, 20), 5000);
  EXPECT_EQ(Number(k4868, 21), 3200);
  EXPECT_EQ(Number(k4868, 22), 500);
  EXPECT_EQ(Number(k4868, 24), 3800);
  EXPECT_EQ(Number(k4868, 25), 1200);

  Check(k4868, 32);
  SetText(k4868, 4, "Typed Name");
  SetNumber(k4868, 20, 4000);
  SetNumber(k4868, 21, 1000);
  At(k4868, 1, 22);
  DeleteValue();
  ComputeOnly(k4868);
  EXPECT_EQ(Shown(k4868, 4), "Typed Name");
  EXPECT_EQ(Number(k4868, 20), 4000);
  EXPECT_EQ(Number(k4868, 21), 1000);
  EXPECT_FALSE(Has(k4868, 22));
  EXPECT_EQ(Number(k4868, 24), 1100);
  EXPECT_EQ(Number(k4868, 25), 2900);

  SetNumber(k4868, 23, 5000);  // payments above the tax
  ComputeOnly(k4868);
  EXPECT_FALSE(Has(k4868, 25));
}

// ---------------------------------------------------------------------------
// Form 8082

TEST(Form8082, DifferencesOnEveryCopy) {
  SetNumber(k8082, 36, 1000);
  SetNumber(k8082, 37, 800);
  SetNumber(k8082, 102, 5);
  SetNumber(k8082, 103, 9);
  SetNumber(k8082, 42, 70, 2);
  ComputeOnly(k8082);
  EXPECT_EQ(Number(k8082, 38), 200);
  EXPECT_EQ(Number(k8082, 104), -4);
  EXPECT_FALSE(Has(k8082, 44));
  EXPECT_EQ(Number(k8082, 44, 2), 70);
}

// ---------------------------------------------------------------------------
// Form 1040X

TEST(Form1040X, ColumnsAndTheAmountOwedOrRefunded) {
  Identification();
  const double entered[][2] = {{48, 30000}, {49, 2000}, {51, 1000}, {57, 5000}, {63, 3900}, {70, 3000},
                               {71, 300},   {79, 100},  {85, 3000}, {98, 200},  {126, 1},   {127, 1},
                               {139, 2},    {147, 4},   {148, -1}};
  for (const auto& e : entered) SetNumber(k1040X, static_cast<int>(e[0]), e[1]);
  ComputeOnly(k1040X);
  EXPECT_EQ(Shown(k1040X, 6), "John & Mary Smith");
  EXPECT_EQ(Shown(k1040X, 12), "Springfield");
  const double expected[][2] = {{50, 32000}, {53, 1000}, {54, 29000}, {55, 2000},  {56, 31000},
                                {60, 24000}, {61, 2000}, {62, 26000}, {66, 20100}, {67, 2000},
                                {68, 22100}, {72, 3300}, {76, 3000},  {77, 300},   {78, 3300},
                                {82, 3100},  {83, 300},  {84, 3400},  {87, 3000},  {100, 3200},
                                {103, 3200}, {104, 200}, {105, 0},    {128, 2},    {142, 3},
                                {143, 1},    {144, 4},   {141, 2},    {149, 3}};
  for (const auto& e : expected) EXPECT_EQ(Number(k1040X, static_cast<int>(e[0])), e[1]) << e[0];

  SetNumber(k1040X, 86, 500);  // more paid: a refund
  SetNumber(k1040X, 102, 100);
  ComputeOnly(k1040X);
  EXPECT_EQ(Number(k1040X, 103), 3600);
  EXPECT_FALSE(Has(k1040X, 104));
  EXPECT_EQ(Number(k1040X, 105), 200);
}

// Forms 2688, 4868 and 1040X are computed only on their own.
TEST(SmallerForms, EntireReturnComputesTheReturnsForms) {
  Identification();
  Check(1, 19);
  SetNumber(1, 85, 60000);
  SetNumber(k3903, 2, 100);
  SetNumber(k3903, 7, 4000);
  SetNumber(k3800, 3, 500);
  SetNumber(k4255, 22, 10000);
  SetNumber(k4255, 31, 10);
  SetNumber(k4255, 14, 20);
  SetNumber(k4255, 55, 100);
  Sale();
  SetCarry(k2119, 64, 5, 1, 53);
  SetNumber(k4868, 23, 1);
  SetNumber(k1040X, 48, 1);
  ComputeReturn();
  EXPECT_EQ(Number(2, 41), 4000);   // moving expenses on Schedule A
  EXPECT_EQ(Number(1, 129), 4000);  // itemized above the standard deduction
  EXPECT_EQ(Number(1, 149), 500);
  EXPECT_EQ(Number(1, 158), 200);
  EXPECT_EQ(Number(5, 53), 50000);
  EXPECT_EQ(Number(1, 88), Number(5, 65));
  EXPECT_EQ(Shown(k2119, 3), "John & Mary Smith");
  EXPECT_FALSE(Has(k4868, 20));
  EXPECT_FALSE(Has(k4868, 4));
  EXPECT_FALSE(Has(k1040X, 50));
}

}  // namespace
