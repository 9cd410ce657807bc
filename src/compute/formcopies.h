// Pieces shared by the computations of the forms after the schedules: walking
// the copies of a form kind, the owner's name and number from Form 1040, and
// reading or writing single cells of other forms.
#pragma once
#include <cstdint>
#include <string>

struct EntryNode;

// ---------------------------------------------------------------------------
// Copies

enum class CopyFound {
  Present,  // the copy has entries; FormAnchor and CurrentNode name its first one
  Gap,      // no entries in this copy, but in a later copy of the kind
  End,      // no entries of the kind in this copy or after it
};

// Positions on (kind, copy) item 1 sub 1 and tells whether that copy has entries.
CopyFound LocateFormCopy(int kind, int copy);

// The copy number at column 24 of screen line 3, behind the "computing" text.
void ShowComputingCopy(int copy);

// Runs body(copy) for every copy of the kind that has entries, from copy 1 up to
// the kind's highest copy number (copy 1 only for a kind without copies); each
// call starts positioned on the copy's first entry.
template <typename Body>
void ForEachFormCopy(int kind, int maxCopies, Body body) {
  for (int copy = 1; copy <= maxCopies; ++copy) {
    const CopyFound found = LocateFormCopy(kind, copy);
    if (found == CopyFound::End) return;
    if (found == CopyFound::Gap) continue;
    ShowComputingCopy(copy);
    body(copy);
  }
}

// ---------------------------------------------------------------------------
// Owner

// The identification texts of Form 1040 copy 1 (empty when the cell is absent).
struct OwnerNames {
  std::string yourNumber;    // item 7
  std::string spouseNumber;  // item 10
  std::string yourFirst;     // item 201
  std::string yourLast;      // item 202
  std::string spouseFirst;   // item 204
  std::string spouseLast;    // item 205
};

// Reads the six texts; CurrentPosition is put back.
void ReadOwnerNames(OwnerNames* names);

// The owner code of the current form copy: the first letter of the cell at `item`
// in upper case. Anything but T or S: T for copy 1, and for a later copy S after a
// copy coded T, else T.
char OwnerCodeOfCopy(int item, int copy, char previous);

// The owner's name into item 3 and number into item 4 of the current form copy:
// the spouse's for code S (the taxpayer's last name when the spouse has none), the
// taxpayer's otherwise. An empty or overlong name and an absent number leave their
// cells as they are.
void WriteOwnerName(const OwnerNames& names, char code);

// Stores a text cell (kind t) at `item` of the current form copy.
void StoreTextCell(int item, const char* text);

// ---------------------------------------------------------------------------
// Cells of other forms (copy 1); CurrentPosition is put back afterwards.

double NumberOf(int form, int item);
// The cell, or null when absent (a detail line counts as absent).
const EntryNode* CellOf(int form, int item);
bool CellExistsOn(int form, int item);
// Stores the value as a number cell (0 deletes).
void StoreNumberOn(int form, int item, double value);
// Stores the text as a text cell (kind t), or deletes the cell for null.
void StoreTextOn(int form, int item, const char* text);

// RoundToDollar of a value.
double RoundedDollars(double value);
// The smaller and larger of two amounts.
inline double Smaller(double a, double b) { return b < a ? b : a; }
inline double Larger(double a, double b) { return b > a ? b : a; }
inline double NotBelowZero(double value) { return value < 0 ? 0.0 : value; }

// Stores the list with NumberDecimals set to `decimals`, then back to 0.
void StoreItemsWithDecimals(const int16_t* list, int decimals);

// ---------------------------------------------------------------------------
// Detail lines of a schedule in the current form copy

// The line numbers (subs below the totals line) of the schedule's lines in order,
// at most `room` of them; returns how many.
int ScheduleLineSubs(int schedule, int16_t* subs, int room);
// The detail line at the line number, or null.
EntryNode* ScheduleLine(int schedule, int sub);
// Column `column` of a line: its number, 0 when absent.
double LineColumnNumber(const EntryNode* line, int column);
// Stores the value in a column of line `sub` (the totals line too); 0 erases the
// column, and the line with its last column. Sub is left at 1.
void StoreScheduleColumn(int schedule, int sub, int column, double value);
