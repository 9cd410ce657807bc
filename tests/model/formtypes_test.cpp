/*
 * Checks the static form tables and the functions that read them against each other. Type records,
 * screen extents and list positions are all looked up by form kind, so a change to one table has
 * to be matched in the others. Lookups outside the known range must give a fixed fallback entry.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "model/formtypes.h"

TEST(FormTypes, KindsWithoutPositionAreExactlyThoseWithoutScreenForm) {
  for (int kind = 0; kind < kFormKindCount; ++kind) {
    const FormExtent& one = FormExtentTable[kind][0];
    const bool noScreen = one.lastItem == 0 && one.firstItem == 0 && one.lastLine == 0 && one.firstLine == 0;
    EXPECT_EQ(noScreen, FormListPosition[kind] == 0) << "kind " << kind;
  }
}

TEST(FormTypes, RecordFieldsStayInTheirDomains) {
  EXPECT_STREQ(FormTypeTable[0].name, "filler");
  EXPECT_STREQ(FormTypeTable[40].name, "Schedule");
  int lastSchedule = 0;
  for (int kind = 0; kind < kFormKindCount; ++kind) {
    const FormType& type = FormTypeTable[kind];
    EXPECT_LE(std::strlen(type.name), 11u) << kind;
    EXPECT_TRUE(type.maxMultiples == 0 || type.maxMultiples == 2 || type.maxMultiples == 5 ||
                type.maxMultiples == 99) << kind;
    EXPECT_TRUE(type.pages == 0 || type.pages == 2) << kind;
    if (type.firstDetailSchedule != 0) {
      // Zero means that a form has none. The others must rise strictly, so the last one seen is
      // also the largest.
      EXPECT_GT(type.firstDetailSchedule, lastSchedule) << kind;  // schedules follow kind order
      lastSchedule = type.firstDetailSchedule;
    }
  }
  EXPECT_EQ(lastSchedule, 42);
  EXPECT_STREQ(FormTypeOf(41).name, "filler");
  EXPECT_STREQ(FormTypeOf(-1).name, "filler");
}

TEST(FormTypes, LaterCopiesUseTheirOwnExtents) {
  // Kind 6 has one extent for copy 1 and another shared by copies 2 and 99. Kind 22 starts its
  // second copy at item 58. Mult 0 reads as the first copy.
  struct Case {
    int kind, mult;
    FormExtent want;
  } cases[] = {
      {6, 1, {208, 1, 96, 1}},  {6, 2, {134, 1, 45, 1}},  {6, 99, {134, 1, 45, 1}},
      {22, 1, {193, 1, 101, 1}}, {22, 2, {193, 58, 101, 41}}, {4, 2, {108, 1, 65, 1}},
      {7, 3, {122, 1, 85, 1}},  {19, 2, {63, 1, 30, 1}},  {1, 1, {208, 1, 121, 1}},
      {1, 0, {208, 1, 121, 1}}, {8, 1, {0, 0, 0, 0}},     {41, 1, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const FormExtent& got = FormExtentOf(c.kind, c.mult);
    EXPECT_EQ(got.lastItem, c.want.lastItem) << c.kind << "/" << c.mult;
    EXPECT_EQ(got.firstItem, c.want.firstItem) << c.kind << "/" << c.mult;
    EXPECT_EQ(got.lastLine, c.want.lastLine) << c.kind << "/" << c.mult;
    EXPECT_EQ(got.firstLine, c.want.firstLine) << c.kind << "/" << c.mult;
  }
}

TEST(FormTypes, ListPositionsNumberScreenFormsInKindOrder) {
  std::set<int> seen;
  int previous = 0;
  for (int kind = 1; kind < kFormKindCount; ++kind) {
    if (FormListPosition[kind] == 0) continue;
    // Kinds without a position are skipped without touching `previous`, so the numbering may have
    // no gaps.
    EXPECT_EQ(FormListPosition[kind], previous + 1) << kind;
    previous = FormListPosition[kind];
    EXPECT_EQ(FormKindAtPosition(previous), kind);
    EXPECT_EQ(FormListPositionOf(kind), previous);
    seen.insert(previous);
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kFormListCount));
  EXPECT_EQ(FormKindAtPosition(30), 40);
  // Kind 8 has no position, so from here on the number trails the kind.
  EXPECT_EQ(FormListPositionOf(9), 8);  // Schedule SE follows Schedule F
}

TEST(FormTypes, OutOfRangeMapsToForm1040) {
  for (int position : {0, 31, -1, 255}) EXPECT_EQ(FormKindAtPosition(position), 1) << position;
  // Unlisted kinds inside the table also give 1, so this result alone cannot tell whether a kind
  // is listed.
  for (int kind : {0, 8, 10, 18, 25, 26, 27, 33, 34, 35, 36, 41, -1})
    EXPECT_EQ(FormListPositionOf(kind), 1) << kind;
}
