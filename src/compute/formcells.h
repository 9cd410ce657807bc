// Cells of other forms and the small pieces the shorter form computations share.
#pragma once
#include <cstdint>

struct EntryNode;

// The number of (kind, copy 1, item), 0 when absent or not a number. The position
// is put back afterwards.
double NumberOnForm(int kind, int item);
// True when any cell exists at (kind, copy 1, item); the position is put back.
bool CellOnForm(int kind, int item);
// Stores the value as a number cell at (kind, copy 1, item) (0 deletes); the
// position is put back.
void StoreOnForm(int kind, int item, double value);

// Copies Form 1040 items 6, 7, 9, 10 and 12 (the first `count` of them) cell by
// cell into the given items of the current form copy; an absent Form 1040 cell
// deletes its destination.
void CopyReturnIdentification(const int16_t* destinations, int count);

// The value rounded half away from zero to whole dollars.
double WholeDollars(double value);
inline double LesserOf(double a, double b) { return b < a ? b : a; }
inline double GreaterOf(double a, double b) { return b > a ? b : a; }
inline double AtLeastZero(double value) { return value < 0 ? 0.0 : value; }

// StoreItems with NumberDecimals set to `decimals`, and back to 0 afterwards.
void StoreItemsWithDecimals(const int16_t* list, int decimals);
