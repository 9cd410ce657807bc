// Pieces shared by the computations of the forms after the schedules, on top of
// those of compute/schedules.h: cells of other forms, amounts, the lines of a detail
// schedule by its number, and identification.
#pragma once
#include <cstdint>

#include "compute/schedules.h"

struct EntryNode;

// ---------------------------------------------------------------------------
// Cells of other forms (copy 1); CurrentPosition is put back afterwards.

double NumberOf(int form, int item);
bool CellExistsOn(int form, int item);
// Stores the value as a number cell (0 deletes).
void StoreNumberOn(int form, int item, double value);
// StoreTextItem on another form.
void StoreTextOn(int form, int item, const char* text);

// ---------------------------------------------------------------------------
// Amounts

// RoundToDollar of a value.
double RoundedDollars(double value);
inline double Smaller(double a, double b) { return b < a ? b : a; }
inline double Larger(double a, double b) { return b > a ? b : a; }
inline double NotBelowZero(double value) { return value < 0 ? 0.0 : value; }

// Stores the list with NumberDecimals set to `decimals`, then back to 0.
void StoreItemsWithDecimals(const int16_t* list, int decimals);

// ---------------------------------------------------------------------------
// Detail lines of a schedule (by its number) in the current form copy

// The line numbers (subs below the totals line) of the schedule's lines in order,
// at most `room` of them; returns how many. Lines may be remade while they are
// written, so a walk that writes goes by these numbers.
int ScheduleLineSubs(int schedule, int16_t* subs, int room);
// The detail line at the line number, or null.
EntryNode* ScheduleLine(int schedule, int sub);

// ---------------------------------------------------------------------------
// Identification

// Copies Form 1040 items 6 (name line), 7, 9, 10 and 12, in this order, or the
// first `count` of them, cell by cell to the destination items of the current
// form copy; an absent Form 1040 cell deletes its destination.
void CopyIdentification(const int16_t* destinations, int count);
