#include <gtest/gtest.h>

#include "compute/forms_support.h"

using namespace forms_test;

namespace {

constexpr int k4797 = 22;
constexpr int kPartOneLines = 200;  // schedule 35
constexpr int kPartTwoLines = 220;  // schedule 36

// A transaction line: gross sales, depreciation allowed, cost (columns 3 to 5 of 8).
void Sale(int item, int line, double sales, double depreciation, double cost) {
  SetColumnText(k4797, item, line, 0, 8, "property");
  if (sales != 0) SetColumnNumber(k4797, item, line, 3, 8, sales);
  if (depreciation != 0) SetColumnNumber(k4797, item, line, 4, 8, depreciation);
  if (cost != 0) SetColumnNumber(k4797, item, line, 5, 8, cost);
}

double LineColumn(int item, int line, int column) {
  const CellValue* value = Column(k4797, item, line, column);
  return value != nullptr ? CellNumber(*value) : 0;
}

TEST(Form4797, OrdinaryPartOfAPropertysGain) {
  SetNumber(k4797, 76, 10000);  // property A
  SetNumber(k4797, 80, 8000);
  SetNumber(k4797, 84, 3000);
  SetNumber(k4797, 97, 3000);
  SetNumber(k4797, 143, 9000);  // a further limit above the gain
  ComputeOnly(k4797);
  EXPECT_EQ(Number(k4797, 88), 5000);
  EXPECT_EQ(Number(k4797, 92), 5000);
  EXPECT_EQ(Number(k4797, 101), 3000);
  EXPECT_EQ(Number(k4797, 147), 5000);
  EXPECT_EQ(Number(k4797, 117), 5000);
  EXPECT_EQ(Number(k4797, 172), 5000);
  EXPECT_EQ(Number(k4797, 174), 8000);
  EXPECT_FALSE(Has(k4797, 176));  // not -3,000

  At(k4797, 1, 143);
  DeleteValue();
  SetNumber(k4797, 193, 500);
  ComputeOnly(k4797);
  EXPECT_EQ(Number(k4797, 174), 3000);
  EXPECT_EQ(Number(k4797, 176), 2000);
  EXPECT_EQ(Number(k4797, 18), 1500);
  EXPECT_EQ(Number(k4797, 22), 1500);
  EXPECT_EQ(Number(k4797, 27), 1500);
  EXPECT_EQ(Number(5, 58), 1500);
  EXPECT_EQ(Number(k4797, 44), 3000);
  EXPECT_EQ(Number(k4797, 51), 3000);
  EXPECT_EQ(Number(k4797, 56), 3000);
  EXPECT_EQ(Number(1, 90), 3000);
}

TEST(Form4797, ALossHasNoOrdinaryPart) {
  SetNumber(k4797, 77, 1000);  // property B
  SetNumber(k4797, 81, 5000);
  SetNumber(k4797, 98, 500);
  SetNumber(k4797, 144, 500);
  SetNumber(k4797, 154, 500);
  SetNumber(k4797, 164, 500);
  SetNumber(k4797, 113, 40);   // further amounts are added whatever the gain
  SetNumber(k4797, 127, 2);
  ComputeOnly(k4797);
  EXPECT_EQ(Number(k4797, 93), -4000);
  EXPECT_FALSE(Has(k4797, 102));
  EXPECT_FALSE(Has(k4797, 148));
  EXPECT_FALSE(Has(k4797, 158));
  EXPECT_FALSE(Has(k4797, 168));
  EXPECT_EQ(Number(k4797, 135), 42);
  EXPECT_EQ(Number(k4797, 174), 42);
  EXPECT_FALSE(Has(k4797, 176));
  EXPECT_FALSE(Has(k4797, 18));
}

TEST(Form4797, TransactionLinesAndTheNetPartOneResult) {
  Sale(kPartOneLines, 1, 1000, 0, 3000);   // loss 2,000
  Sale(kPartOneLines, 2, 9000, 1000, 3000);  // gain 7,000
  Sale(kPartTwoLines, 1, 500, 0, 200);     // ordinary gain 300
  ComputeOnly(k4797);
  EXPECT_EQ(LineColumn(kPartOneLines, 1, 6), 2000);
  EXPECT_EQ(Column(k4797, kPartOneLines, 1, 7), nullptr);
  EXPECT_EQ(Column(k4797, kPartOneLines, 2, 6), nullptr);
  EXPECT_EQ(LineColumn(kPartOneLines, 2, 7), 7000);
  EXPECT_EQ(LineColumn(kPartOneLines, 100, 3), 10000);
  EXPECT_EQ(LineColumn(kPartOneLines, 100, 4), 1000);
  EXPECT_EQ(LineColumn(kPartOneLines, 100, 6), 2000);
  EXPECT_EQ(Number(k4797, 11), 10000);
  EXPECT_EQ(Number(k4797, 12), 1000);
  EXPECT_EQ(Number(k4797, 13), 6000);
  EXPECT_EQ(Number(k4797, 14), 2000);
  EXPECT_EQ(Number(k4797, 15), 7000);
  EXPECT_EQ(Number(k4797, 19), 2000);
  EXPECT_EQ(Number(k4797, 20), 7000);
  EXPECT_EQ(Number(k4797, 22), 5000);
  EXPECT_EQ(Number(k4797, 27), 5000);
  EXPECT_EQ(Number(k4797, 37), 500);
  EXPECT_EQ(Number(k4797, 41), 300);
  EXPECT_EQ(Number(1, 90), 300);

  // Part of the gain treated as ordinary.
  SetNumber(k4797, 26, 2000);
  ComputeOnly(k4797);
  EXPECT_EQ(Number(k4797, 27), 3000);
  EXPECT_EQ(Number(k4797, 43), 2000);
  EXPECT_EQ(Number(5, 58), 3000);
  EXPECT_EQ(Number(1, 90), 2300);
  SetNumber(k4797, 26, 6000);  // more than the gain: all of it
  ComputeOnly(k4797);
  EXPECT_FALSE(Has(k4797, 27));
  EXPECT_EQ(Number(k4797, 43), 5000);
  EXPECT_FALSE(Has(5, 58));

  // A net loss: the ordinary losses take it and Schedule D gets nothing.
  Sale(kPartOneLines, 2, 100, 1000, 4000);
  ComputeOnly(k4797);
  EXPECT_EQ(LineColumn(kPartOneLines, 2, 6), 2900);
  EXPECT_EQ(Column(k4797, kPartOneLines, 2, 7), nullptr);
  EXPECT_EQ(Number(k4797, 22), -4900);
  EXPECT_EQ(Number(k4797, 42), 4900);
  EXPECT_FALSE(Has(k4797, 43));
  EXPECT_EQ(Number(k4797, 50), 4900);
  EXPECT_EQ(Number(k4797, 52), -4600);
  EXPECT_EQ(Number(1, 90), -4600);
  EXPECT_FALSE(Has(5, 58));
}

TEST(Form4797, ALineThatBreaksEvenLosesBothResults) {
  Sale(kPartOneLines, 1, 1000, 0, 1500);
  ComputeOnly(k4797);
  EXPECT_EQ(LineColumn(kPartOneLines, 1, 6), 500);
  Sale(kPartOneLines, 1, 1000, 500, 1500);
  ComputeOnly(k4797);
  EXPECT_EQ(Column(k4797, kPartOneLines, 1, 6), nullptr);
  EXPECT_EQ(Column(k4797, kPartOneLines, 1, 7), nullptr);
  EXPECT_NE(Node(k4797, kPartOneLines, 1, 1), nullptr);
  EXPECT_EQ(Column(k4797, kPartOneLines, 100, 6), nullptr);
  EXPECT_FALSE(Has(k4797, 14));
  bool ordered = false;
  ListImage(&ordered);
  EXPECT_TRUE(ordered);
}

TEST(Form4797, CopiesAreGatheredOnCopyOne) {
  // Copies 2 and 4 only: gains of 1,000 and 3,000, ordinary parts 400 and 0.
  SetNumber(k4797, 76, 1000, 2);
  SetNumber(k4797, 97, 400, 2);
  SetNumber(k4797, 79, 3000, 4);
  ComputeOnly(k4797);
  EXPECT_EQ(Number(k4797, 176, 2), 600);
  EXPECT_EQ(Number(k4797, 176, 4), 3000);
  EXPECT_EQ(Number(k4797, 18), 3600);
  EXPECT_EQ(Number(k4797, 44), 400);
  EXPECT_EQ(Number(5, 58), 3600);
  EXPECT_EQ(Number(1, 90), 400);
}

// In the entire return the gains reach Form 1040 and Schedule D before Schedule D is computed.
TEST(Form4797, ThroughTheEntireReturn) {
  Check(1, 19);
  SetNumber(k4797, 76, 10000);
  SetNumber(k4797, 80, 4000);
  SetNumber(k4797, 97, 2500);
  ComputeReturn();
  EXPECT_EQ(Number(1, 90), 2500);
  EXPECT_EQ(Number(5, 58), 3500);
  EXPECT_EQ(Number(1, 102), Number(1, 88) + 2500);
}

}  // namespace
