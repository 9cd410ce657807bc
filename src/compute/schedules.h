// Pieces shared by the schedule computations: walking the copies of a form,
// the owner's name and number from Form 1040, and writing detail-line columns.
#pragma once
#include <cstdint>
#include <string>

struct EntryNode;
struct DetailSchedule;

// ---------------------------------------------------------------------------
// Copies

enum class CopySearch {
  Present,  // the copy has entries; FormAnchor and CurrentNode name its first one
  Missing,  // no entries in this copy, but in a later copy of the kind
  End,      // no entries of the kind in this copy or after it
};

// Positions on (kind, copy) item 1 sub 1 and tells whether that copy has entries.
CopySearch FindFormCopy(int kind, int copy);

// The copy number of the form being computed, to the running computation's progress.
void ReportCopyNumber(int copy);

// Runs body(copy) for every copy of the kind that has entries, from copy 1 up to
// maxCopies; each call starts positioned on the copy's first entry, with the copy
// number reported to the running computation's progress.
template <typename Body>
void ForEachFormCopy(int kind, int maxCopies, Body body) {
  for (int copy = 1; copy <= maxCopies; ++copy) {
    const CopySearch found = FindFormCopy(kind, copy);
    if (found == CopySearch::End) return;
    if (found == CopySearch::Missing) continue;
    ReportCopyNumber(copy);
    body(copy);
  }
}

// ---------------------------------------------------------------------------
// Owner

// The identification texts of Form 1040 (empty when the cell is absent).
struct ReturnIdentity {
  std::string yourNumber;    // item 7
  std::string spouseNumber;  // item 10
  std::string yourFirst;     // item 201
  std::string yourLast;      // item 202
  std::string spouseFirst;   // item 204
  std::string spouseLast;    // item 205
};

// Reads Form 1040 copy 1; the position is left on Form 1040.
void ReadReturnIdentity(ReturnIdentity* identity);

// The owner code of the current form copy: the first letter of the cell at `item`
// in upper case, 'T' when the cell is absent.
char OwnerCode(int item);

// The owner code of the current copy of a taxpayer-and-spouse form: the first
// letter of the cell at `item` in upper case. Anything but T or S: T for copy 1,
// and for a later copy S after a copy coded T, else T.
char OwnerCodeOfCopy(int item, int copy, char previous);

// Writes the owner's name into item 3 and number into item 4 of the current form
// copy: the spouse's for code 'S', the taxpayer's otherwise. An empty or overlong
// name and an absent number leave their cells as they are.
void WriteOwnerIdentity(const ReturnIdentity& identity, char code);

// Stores a text cell (kind t) at `item` of the current form copy; a null or empty
// text deletes the cell.
void StoreTextItem(int item, const char* text);

// ---------------------------------------------------------------------------
// Detail lines

// The first detail-line node at the schedule's storage item in the current form
// copy (any sub below the totals line), or null; position item set, sub 1.
EntryNode* FirstScheduleLine(const DetailSchedule& schedule);
// The first line node of the schedule whose sub is above `sub` (found by its key, so that
// a loop that remakes or removes lines holds no node across them), or null.
EntryNode* ScheduleLineAfter(const DetailSchedule& schedule, int sub);
// True while `node` is a line of the schedule in the current form copy.
bool IsScheduleLine(const EntryNode* node, const DetailSchedule& schedule);

// Column `column` of `line`: the number, 0 when absent, not a number or no line.
double LineNumber(const EntryNode* line, int column);

// Stores `value` in column `column` of the schedule's line `sub`, the totals line
// too (0 removes the column, and the line with its last column). Sub is left at 1.
void StoreLineNumber(const DetailSchedule& schedule, int sub, int column, double value);

// The index of the schedule's first numeric column, or its column count when none.
int FirstNumericColumn(const DetailSchedule& schedule);
