// Form print layouts: the primitives that compose one print line at a time in
// PrintLineBuffer from the form descriptions and the entries of the current form
// copy, and the layout script of every form page.
//
// A layout works on the form and mult of CurrentPosition. It keeps its own cursors
// into the entry list and the descriptions (StartFormCursors), so printing leaves
// CurrentNode and FormAnchor alone.
#pragma once
#include <cstdint>

#include "model/detailtable.h"

struct CellValue;
struct DescriptionNode;
struct EntryNode;

// One column of a row: the gap before it (where Simulated mode prints its label),
// the field, and the cell kind letter that formats it. `item` is the form cell a
// table's first row shows in the column when the schedule has no lines there.
struct LayoutColumn {
  int16_t gap;
  int16_t width;
  char kind;
  const char* label;  // null: none
  int16_t item;
};

struct ColumnLayoutState {
  LayoutColumn columns[kMaxDetailColumns];
  int16_t count;
};

// The detail schedule whose lines a row prints.
struct PrintScheduleState {
  const DetailSchedule* record;  // null when the item has no schedule
  int16_t storageItem;
  int16_t columnCount;
  int16_t linesOnForm;  // lines that print on the form itself (LinesPrintedOnForm)
};

extern ColumnLayoutState ColumnLayout;
extern PrintScheduleState PrintSchedule;
extern int16_t DetailRowCounter;  // number of the next detail line to print

// The text a value prints: the value text of a formula, the typed text of a number,
// the text after the day number of a date, the text of every text kind.
const char* DisplayText(const CellValue& value);

// Writes exactly width characters of text (blanks for a null text) and a zero,
// laid out by the cell kind letter taken in upper case. A width of 0 writes nothing.
void FormatField(char* dest, const char* text, int width, char kind);

// Print cursors on the first entry and the first description of the current form copy.
void StartFormCursors();
// The first entry at or after (form, mult of CurrentPosition, item, sub), searched
// from the first entry of the form copy; null when the list ends first.
EntryNode* SeekFormEntry(int item, int sub);
// True when node is the entry (form, mult of CurrentPosition, item, sub).
bool IsFormEntry(const EntryNode* node, int item, int sub);
// True when node belongs to the current form copy.
bool IsEntryOfCopy(const EntryNode* node);
// True when any copy of a form kind holds an entry.
bool FormHasEntries(int kind);
// CurrentPosition := (kind, mult, 1, 1); true when that copy holds an entry.
bool SelectFormCopy(int kind, int mult);
// The description of an item of the current form, or null.
const DescriptionNode* FindFormDescription(int item);

// Looks up the detail schedule of an item of a form kind; null when there is none.
const DetailSchedule* FindPrintSchedule(int form, int item);
// Lines of a schedule that print on its form: the rows the form reserves, or fewer
// where the form's table prints fewer rows (the Schedule B dividend table).
int LinesPrintedOnForm(const DetailSchedule& schedule);
// Makes a schedule current (null: none) with its own column layout, labels cleared.
void UseSchedule(const DetailSchedule* schedule);
// Puts the entry cursor on line 1 of the current schedule and counts its lines:
// the largest line number below the totals line among the lines of the form copy.
int CountDetailLines();

// Layout primitives.
int PrintItems(int first, int last, int startColumn, int endLine);
int PrintNameHeader(int column, int nameWidth, int gap, int ssnWidth, int crCount, int lfCount);
int PrintInlineSchedule(int item, int column, int printLine);
int PrintNextRow(int item, int column, int printLine);
int BeginTable(int item);
void PrintTableFirstRow(int item, int lineCount, int column);
void PrintTableRow(int item, int lineCount, int column);
int PrintFormCells(int item, int column, int markAttached);
int ComposeRow(int column);

// Rows the Schedule B dividend table prints (a first row and eleven more).
constexpr int kDividendTableRows = 12;

// The layout script of a form page; null for a form kind and page without one.
using PrintLayoutHandler = int (*)();
PrintLayoutHandler PrintLayoutHandlerOf(int kind, int page);

void ResetLayoutState();
