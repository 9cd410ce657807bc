// The computations name items by number only: each number must be a cell of the
// right kind in the form description file the build makes.
#include "described_items.h"

namespace {

using DescribedItems = DescribedItemsTest;

TEST_F(DescribedItems, Form1040) {
  // Written by the computation.
  ExpectCells(1, {32,  79,  81,  101, 102, 112, 114, 115, 121, 128, 131, 132, 133, 140, 143,
                  144, 152, 154, 155, 160, 163, 165, 172, 173, 174, 175, 177, 206, 207},
              kAmounts);
  // Carried amounts the form shows as the boxes of lines 34 (itemized) and 38
  // (Form 8615); the computation reads their numbers.
  ExpectCells(1, {129, 139}, "b");
  // Read as amounts.
  ExpectCells(1, {43,  56,  69,  82,  84,  85,  86,  87,  88,  89,  90,  92,  94,  95,  96,  97,  99,  103,
                  104, 105, 106, 107, 108, 111, 141, 142, 145, 146, 147, 149, 150, 153, 156, 157, 158, 159,
                  161, 162, 166, 167, 168, 169, 170, 171},
              kAmounts);
  // Boxes: filing status, exemptions, age and blindness, dependent, no standard deduction, tax method.
  ExpectCells(1, {19, 21, 23, 25, 30, 34, 116, 117, 118, 119, 122, 125, 137, 138}, "byBY");
  // Names and the name line.
  ExpectCells(1, {6, 201, 202, 204, 205}, "tT");
}

TEST_F(DescribedItems, ScheduleA) {
  if (!Described(2)) GTEST_SKIP() << "Schedule A is not described yet";
  ExpectCells(2, {3, 8, 9, 10, 11, 12, 13, 16, 17, 21, 25, 26, 27, 28, 29, 30, 34, 35, 36, 37, 39, 41, 45, 50, 51, 53,
                  54, 58, 61},
              "nNpP");
}

}  // namespace
