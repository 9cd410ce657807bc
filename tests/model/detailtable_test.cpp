/*
 * Checks the static detail schedule table against the form table and against its own rules: order,
 * ranges, column data and end marker. The loops count records from 1. One test also changes the
 * window state saved in the table and has it reset.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/detailtable.h"
#include "model/formtypes.h"

// The form table's first schedule of each kind must name the first record of
// that kind, and the records of one kind follow each other by first item.
TEST(DetailScheduleTable, AgreesWithTheFormTable) {
  for (int kind = 1; kind <= 40; ++kind) {
    // Stays 0 for a kind without schedules, the value the form table must hold too.
    int first = 0;
    for (int s = 1; s <= kDetailScheduleCount; ++s)
      if (DetailScheduleTable[s].form == kind) {
        first = s;
        break;
      }
    EXPECT_EQ(FormTypeTable[kind].firstDetailSchedule, first) << "kind " << kind;
  }
  for (int s = 2; s <= kDetailScheduleCount; ++s) {
    const DetailSchedule& before = DetailScheduleTable[s - 1];
    const DetailSchedule& here = DetailScheduleTable[s];
    ASSERT_LE(before.form, here.form) << "record " << s;
    if (before.form == here.form) {
      // Ranges within a form must not overlap, so an item is fed by at most one schedule.
      EXPECT_LT(before.lastItem, here.firstItem) << "record " << s;
    }
  }
  // The record after the last one carries the end form, which gives a walk over the table a place
  // to stop.
  EXPECT_EQ(DetailScheduleTable[kDetailScheduleCount + 1].form, kDetailTableEndForm);
}

TEST(DetailScheduleTable, ColumnsAreConsistent) {
  for (int s = 1; s <= kDetailScheduleCount; ++s) {
    const DetailSchedule& schedule = DetailScheduleTable[s];
    ASSERT_GE(schedule.columnCount, 1);
    ASSERT_LE(schedule.columnCount, kMaxDetailColumns);
    // There is one kind letter per column, so the string length must equal the count.
    EXPECT_EQ(std::strlen(schedule.columnKinds), schedule.columnCount) << "record " << s;
    EXPECT_LE(schedule.firstItem, schedule.lastItem);
    for (int c = 0; c < schedule.columnCount; ++c) {
      EXPECT_GE(schedule.widths[c], 1) << "record " << s << " column " << c;
      // Only number columns are totalled into an item.
      if (schedule.targetItems[c] != 0) {
        EXPECT_EQ(schedule.columnKinds[c], 'n') << "record " << s;
      }
    }
  }
}

TEST(DetailScheduleTable, WagesSchedule) {
  const DetailSchedule& wages = DetailScheduleTable[1];
  EXPECT_STREQ(wages.columnKinds, "tonnn");
  EXPECT_EQ(wages.storageItem, 301);
  // Columns count from 0: the third is totalled into item 81 and the fourth into item 165, while
  // the fifth has no target.
  EXPECT_EQ(wages.targetItems[2], 81);
  EXPECT_EQ(wages.targetItems[3], 165);
  EXPECT_EQ(wages.targetItems[4], 0);
  EXPECT_STREQ(wages.heading2, "Description                         t or s");
}

TEST(DetailScheduleTable, ResetRestoresTheSavedWindowState) {
  // All three values differ from the reset ones, so a field left out of the reset would show.
  DetailScheduleTable[7].savedColumn = 1;
  DetailScheduleTable[7].savedLine = 40;
  DetailScheduleTable[7].savedTop = 20;
  ResetDetailTableState();
  EXPECT_EQ(DetailScheduleTable[7].savedColumn, 0);
  EXPECT_EQ(DetailScheduleTable[7].savedLine, 1);
  EXPECT_EQ(DetailScheduleTable[7].savedTop, 0);
}
