// Storing into and erasing the columns of the detail line at CurrentPosition.
#pragma once

#include "model/notice.h"

struct CellValue;

// Stores the record in column `column` of the detail line at CurrentPosition,
// making the line (with `columnCount` columns, at least column + 1) when it does
// not exist or has no room for the column. Returns no notice, or message 69 with
// " insert " (length outside 1 to 110, or no such column) or message 51 (far heap)
// with "Sub base" (no line) or "Data input" (no column block); nothing changes then.
Notice StoreDetailColumn(int column, int columnCount, const CellValue& record);
// Removes column `column` of the detail line at CurrentPosition; the line goes
// with its last value.
void EraseDetailColumnAt(int column);
