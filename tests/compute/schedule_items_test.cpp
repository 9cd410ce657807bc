// The items Schedules B, C, D, E, F and SE read and write must be cells of a fitting
// kind in the built form description file (checked once a form is described).
#include "described_items.h"

namespace {

using ScheduleItems = DescribedItemsTest;

TEST_F(ScheduleItems, ScheduleB) {
  if (!Described(3)) GTEST_SKIP() << "Schedule B is not described yet";
  ExpectCells(3, {5, 8, 9, 14, 15, 16, 17, 18, 19}, kAmounts);
}

TEST_F(ScheduleItems, ScheduleC) {
  if (!Described(4)) GTEST_SKIP() << "Schedule C is not described yet";
  ExpectCells(4, {35, 36, 37, 38, 39, 40, 41, 43, 44, 45, 46, 47, 48, 50, 51, 52, 54, 55, 60, 61, 62, 63,
                  64, 65, 66, 67, 68, 69, 71, 72, 74, 76, 78, 80, 82, 84, 86, 87, 89, 95, 96, 97, 99, 100,
                  101, 102, 103, 104, 105, 106, 109, 110},
              kAmounts);
  ExpectCells(4, {3, 107}, kTexts);
  ExpectCells(4, {4}, kNumbers);
}

TEST_F(ScheduleItems, ScheduleD) {
  if (!Described(5)) GTEST_SKIP() << "Schedule D is not described yet";
  std::vector<int> items = {12, 13, 14, 15, 16, 39, 40, 41, 42, 43, 65, 68, 90, 91, 92, 93, 94, 99, 100};
  for (int item : Range(22, 33)) items.push_back(item);
  for (int item : Range(49, 62)) items.push_back(item);
  for (int item : Range(71, 80)) items.push_back(item);
  ExpectCells(5, items, kAmounts);
}

TEST_F(ScheduleItems, ScheduleE) {
  if (!Described(6)) GTEST_SKIP() << "Schedule E is not described yet";
  std::vector<int> items = {27, 28, 29, 30, 31, 32, 33, 34, 60, 86, 87, 88, 93, 94, 95, 96, 135, 136, 137, 138, 141};
  for (int first : {36, 39, 42, 45, 48, 51, 57, 61, 64, 67, 73, 76, 79})
    for (int item : Range(first, first + 2)) items.push_back(item);
  for (int item : Range(101, 107)) items.push_back(item);
  for (int item : Range(114, 122)) items.push_back(item);
  for (int item : Range(132, 134)) items.push_back(item);
  for (int item : Range(157, 168)) items.push_back(item);
  items.push_back(170);
  for (int item : Range(179, 188)) items.push_back(item);
  for (int item : {190, 197, 198, 199, 201, 202, 203, 206}) items.push_back(item);
  ExpectCells(6, items, kAmounts);
}

TEST_F(ScheduleItems, ScheduleF) {
  if (!Described(7)) GTEST_SKIP() << "Schedule F is not described yet";
  std::vector<int> items = {28, 29, 30, 31, 32, 33, 34, 36, 37, 39, 41, 43, 44, 45, 47};
  for (int item : Range(49, 69)) items.push_back(item);
  for (int item : {71, 73, 77, 79, 80, 81, 82, 83, 85, 95, 97, 98, 99, 101, 102, 104, 105, 106, 108, 109, 111,
                   113, 114, 116, 118, 120, 123, 124})
    items.push_back(item);
  ExpectCells(7, items, kAmounts);
  ExpectCells(7, {3, 121}, kTexts);
  ExpectCells(7, {4}, kNumbers);
}

TEST_F(ScheduleItems, ScheduleSE) {
  if (!Described(9)) GTEST_SKIP() << "Schedule SE is not described yet";
  ExpectCells(9, {8, 10, 12, 16, 18, 19, 24, 34, 36, 37, 38, 40, 46, 48, 49, 50, 52, 54, 55, 56, 60, 70, 71, 74,
                  75, 76},
              kAmounts);
  ExpectCells(9, {27, 78}, kBoxes);
  ExpectCells(9, {3, 77}, kTexts);
  ExpectCells(9, {4}, kNumbers);
}

}  // namespace
