// Tables the form description compiler checks sources against: the screen
// extents of every form kind and the item ranges that detail schedules feed.
// The program keeps its own copies; a test compares the two.
#pragma once

namespace formc {

struct Extent {
  int lastItem;
  int firstItem;
  int lastLine;
  int firstLine;
};

constexpr int kFormKinds = 41;

// [kind][0] copy 1, [kind][1] copies 2 and up; all zero: no screen form.
constexpr Extent kExtents[kFormKinds][2] = {
    {{0, 0, 0, 0}, {0, 0, 0, 0}},            // 0 filler
    {{208, 1, 121, 1}, {208, 1, 121, 1}},    // 1 Form 1040
    {{61, 1, 54, 1}, {61, 1, 54, 1}},        // 2 Schedule A
    {{31, 1, 24, 1}, {31, 1, 24, 1}},        // 3 Schedule B
    {{110, 1, 67, 1}, {108, 1, 65, 1}},      // 4 Schedule C
    {{107, 1, 77, 1}, {107, 1, 77, 1}},      // 5 Schedule D
    {{208, 1, 96, 1}, {134, 1, 45, 1}},      // 6 Schedule E
    {{124, 1, 87, 1}, {122, 1, 85, 1}},      // 7 Schedule F
    {{0, 0, 0, 0}, {0, 0, 0, 0}},            // 8 Schedule R
    {{80, 1, 76, 1}, {80, 1, 76, 1}},        // 9 Schedule SE
    {{0, 0, 0, 0}, {0, 0, 0, 0}},            // 10 Form 1116
    {{144, 1, 97, 1}, {144, 1, 97, 1}},      // 11 Form 2106
    {{64, 1, 50, 1}, {64, 1, 50, 1}},        // 12 Form 2119
    {{141, 1, 98, 1}, {141, 1, 98, 1}},      // 13 Form 2210
    {{27, 1, 26, 1}, {27, 1, 26, 1}},        // 14 Form 2441
    {{38, 1, 29, 1}, {38, 1, 29, 1}},        // 15 Form 2688
    {{39, 1, 39, 1}, {39, 1, 39, 1}},        // 16 Form 3800
    {{45, 1, 41, 1}, {45, 1, 41, 1}},        // 17 Form 3903
    {{0, 0, 0, 0}, {0, 0, 0, 0}},            // 18 Form 4136
    {{72, 1, 39, 1}, {63, 1, 30, 1}},        // 19 Form 4255
    {{224, 1, 109, 1}, {224, 1, 109, 1}},    // 20 Form 4562
    {{160, 1, 97, 1}, {160, 1, 97, 1}},      // 21 Form 4684
    {{193, 1, 101, 1}, {193, 58, 101, 41}},  // 22 Form 4797
    {{33, 1, 25, 1}, {33, 1, 25, 1}},        // 23 Form 4868
    {{42, 1, 39, 1}, {42, 1, 39, 1}},        // 24 Form 4952
    {{0, 0, 0, 0}, {0, 0, 0, 0}},            // 25 Form 4972
    {{0, 0, 0, 0}, {0, 0, 0, 0}},            // 26 Form 5695
    {{0, 0, 0, 0}, {0, 0, 0, 0}},            // 27 Form 5884
    {{58, 1, 52, 1}, {58, 1, 52, 1}},        // 28 Form 6198
    {{56, 1, 56, 1}, {56, 1, 56, 1}},        // 29 Form 6251
    {{69, 1, 56, 1}, {69, 1, 56, 1}},        // 30 Form 6252
    {{130, 1, 55, 1}, {130, 1, 55, 1}},      // 31 Form 8082
    {{52, 1, 20, 1}, {52, 1, 20, 1}},        // 32 Form 8271
    {{0, 0, 0, 0}, {0, 0, 0, 0}},            // 33 Form 8275
    {{0, 0, 0, 0}, {0, 0, 0, 0}},            // 34 Form 8283
    {{0, 0, 0, 0}, {0, 0, 0, 0}},            // 35 Form 8582
    {{0, 0, 0, 0}, {0, 0, 0, 0}},            // 36 Form 8598
    {{42, 1, 37, 1}, {42, 1, 37, 1}},        // 37 Form 8606
    {{56, 1, 42, 1}, {56, 1, 42, 1}},        // 38 Form 8615
    {{218, 1, 110, 1}, {218, 1, 110, 1}},    // 39 Form 1040X
    {{37, 1, 34, 1}, {37, 1, 34, 1}},        // 40 Schedule
};

// The cells each detail schedule feeds: form kind and item range, in schedule order (1 to 44).
struct ScheduleRange {
  int form;
  int firstItem;
  int lastItem;
};

constexpr int kScheduleCount = 44;

// Cells inside a schedule's item range that it does not feed: amounts typed on
// the form lines where the schedule's own lines print.
struct UnfedCell {
  int form;
  int item;
};
constexpr UnfedCell kUnfedCells[] = {{4, 76}, {4, 78}, {4, 80}, {4, 82}, {4, 84},
                                     {7, 73}, {7, 77}, {7, 79}};


constexpr ScheduleRange kScheduleRanges[kScheduleCount] = {
    {1, 81, 81},    {1, 100, 101},  {2, 5, 8},      {2, 15, 16},    {2, 27, 27},    {2, 28, 28},
    {2, 33, 34},    {2, 35, 35},    {2, 36, 36},    {2, 44, 45},    {2, 47, 50},    {2, 56, 58},
    {3, 4, 5},      {3, 7, 8},      {3, 13, 14},    {4, 40, 40},    {4, 75, 86},    {4, 103, 103},
    {5, 9, 15},     {5, 19, 25},    {5, 36, 42},    {5, 46, 52},    {6, 85, 88},    {6, 147, 152},
    {6, 157, 161},  {6, 174, 175},  {6, 179, 182},  {7, 45, 45},    {7, 72, 80},    {7, 108, 108},
    {13, 135, 136}, {20, 8, 11},    {20, 92, 97},   {20, 116, 123}, {22, 8, 15},    {22, 34, 41},
    {24, 6, 6},     {24, 8, 8},     {24, 10, 10},   {24, 40, 40},   {24, 41, 41},   {40, 11, 11},
    {40, 20, 21},   {40, 30, 32},
};

// The schedule (1-based number) that feeds a cell, or 0.
constexpr int FeedingScheduleNumber(int form, int item) {
  for (const UnfedCell& c : kUnfedCells)
    if (c.form == form && c.item == item) return 0;
  for (int s = 0; s < kScheduleCount; ++s) {
    const ScheduleRange& r = kScheduleRanges[s];
    if (r.form == form && item >= r.firstItem && item <= r.lastItem) return s + 1;
  }
  return 0;
}

}  // namespace formc
