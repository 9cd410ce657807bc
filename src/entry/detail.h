// The detail (supporting) schedule window: up to 100 numbered lines of up to ten
// columns behind a form cell. Each line is a detail line node of the entry list
// with key (form, mult, storage item, line) and one column block per column.
#pragma once
#include <cstdint>

#include "model/detailtable.h"

struct CellValue;
struct DescriptionNode;
struct EntryNode;

constexpr int kDetailFirstRow = 4;
constexpr int kDetailRows = 20;
constexpr int kDetailMaxTop = kTotalsLine - kDetailRows;  // 80
constexpr int kDetailHelpContext = 4;

// The schedule found last (copied from its record) and the window's cursor.
// The current line is the sub of CurrentPosition.
struct DetailWindowState {
  char columnKinds[kMaxDetailColumns + 1];
  uint8_t gaps[kMaxDetailColumns];
  uint8_t widths[kMaxDetailColumns];
  int16_t columnCount;
  int16_t storageItem;
  int16_t linesOnForm;
  const char* heading1;
  const char* heading2;
  const char* printTitle;
  int16_t totalWidth;    // sum of gap + width over the columns
  int16_t column;        // current column, 0 to columnCount - 1
  int16_t top;           // lines scrolled off above the window, 0 to 80
  int16_t screenColumn;  // screen column of the current column
  int16_t openingItem;   // worksheet item from which the window was opened
};

extern DetailWindowState DetailWindow;
extern int16_t OpenScheduleIndex;   // 0: no detail window open

// For the current form kind and item: the schedule number or 0. On success the
// record's column data and texts are copied into DetailWindow.
int FindDetailSchedule();
// CurrentNode and FormAnchor searched again after other code changed the list.
void RelocateWindowNodes();
// The column block of a node that is a detail line; null for anything else and for a
// column past the line's own count.
CellValue* DetailLineColumn(const EntryNode* node, int column);

// Stores the record of EditArea (StoreColumnRecord: any record) in the current
// column of the current line, making the line when it does not exist. Returns 0,
// or 1 after reporting message 69 (length outside 1 to 110) or 51 (far heap).
int StoreColumnValue();
int StoreColumnRecord(const CellValue& record);
// Removes the current column of the current line; the line goes with its last value.
void EraseDetailColumn();
// Erase > Schedule: every line of the open schedule. Message 50 without a window.
void EraseDetailSchedule();
// Worksheet > Sort: orders lines 1 to 99 by their first column and renumbers them.
// Message 50 without a window.
void SortDetailSchedule();

// Window pieces, also used by carry-code pointing.
int DetailScreenColumn(int column);
void DrawDetailWindow();    // top line, headings, lines
void DrawDetailHeadings();  // rows 2 and 3
void DrawDetailLines();     // rows 4 to 23 and the separator
void ShowDetailCell(bool highlighted);
void DrawDetailStatus();    // row 0 and, outside point mode, row 1
// The cursor keys of the window (the cell is drawn plain first). False for any
// other key, which is left alone.
bool DetailCursorKey(uint8_t scan);
// The node for CurrentPosition searched from `from` in the direction the keys
// require (forward when from lies at or before the target); from the start of the
// target copy when from is null or in another copy (FindNear).
EntryNode* FindNearNode(EntryNode* from);
// CurrentNode := FindNearNode(CurrentNode).
void FindDetailLine();
// Opening and closing steps shared with pointing: the schedule found last is shown
// at the given line, top and column with the given hints; returns the hints to put back.
const uint8_t* BeginDetailWindow(const uint8_t* hints, int line, int top, int column);
void EndDetailWindow(const uint8_t* savedHints);

// "End" at row 0, column 58; switching off writes three blanks there.

// The worksheet position kept around a detail window.
struct WorksheetPlace {
  int16_t form, mult, item, sub;
  DescriptionNode* formStart;
  DescriptionNode* description;
};
WorksheetPlace SaveWorksheetPlace();
void RestoreWorksheetPlace(const WorksheetPlace& place);

void ResetDetailState();
