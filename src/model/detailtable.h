// The detail (supporting) schedules: which form cells each one feeds, its
// columns, the items that receive the column totals, and its headings.
#pragma once
#include <cstdint>

constexpr int kDetailScheduleCount = 44;  // records 1 to 44
constexpr int kMaxDetailColumns = 10;
constexpr int kTotalsLine = 100;        // the line that holds the column totals
constexpr int kDetailTableEndForm = 41;  // form kind of the record after the last

struct DetailSchedule {
  uint8_t form;                      // form kind whose cells the schedule feeds
  uint16_t firstItem;                // the cells first to last item of that form
  uint16_t lastItem;
  const char* heading1;              // screen row 2
  const char* heading2;              // screen row 3
  const char* printTitle;            // supporting schedule title, or null
  char columnKinds[kMaxDetailColumns + 1];  // t n d v o b y e, one per column
  uint8_t gaps[kMaxDetailColumns];   // blanks before each column on screen
  uint8_t widths[kMaxDetailColumns];
  uint16_t targetItems[kMaxDetailColumns];  // item receiving each column's total; 0: none
  uint8_t linesOnForm;               // at most this many lines print on the form itself
  uint8_t columnCount;               // 1 to 10
  uint16_t storageItem;              // item under which the lines are stored
  // Window state kept while the program runs.
  uint16_t savedColumn;
  uint16_t savedLine;
  uint16_t savedTop;
};

// Record 0 is empty; record 45 (form kind 41) ends every search.
extern DetailSchedule DetailScheduleTable[kDetailScheduleCount + 2];

// Puts the saved window state of every schedule back to column 0, line 1, top 0.
void ResetDetailTableState();
