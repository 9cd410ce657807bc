// Carry codes: a cell of kind 'a' records a destination (a numeric cell of any
// form, or a numeric column of a detail line); the computation carries a value there.
#pragma once
#include <cstddef>
#include <cstdint>

#include "model/entrylist.h"

// The 26-byte destination record at the start of a carry code's payload.
struct CarryDestination {
  uint8_t form;
  uint8_t mult;
  int16_t item;          // for a detail column: the schedule's storage item
  int16_t sub;           // 1 for a cell; the line for a detail column
  int16_t screenColumn;  // worksheet cursor on the destination screen
  int16_t screenLine;
  int16_t top;
  int16_t schedule;      // detail schedule of the destination column; 0 for a cell
  int16_t openingItem;   // worksheet item from which that schedule is opened
  int16_t scheduleTop;
  int16_t column;        // 0-based column in the detail line
  int16_t columnCount;
  int16_t endMode;
  int16_t scheduleScreenColumn;
};
static_assert(sizeof(CarryDestination) == kCarryDestinationBytes);

// The text a carry code shows: form, mult, item and sub joined by ",".
void FormatCarryCodeText(char* buffer, size_t size, const CarryDestination& destination);
// The carry-code record (kind 'a'): the destination, then its text and a zero;
// L = 27 + text length.
void MakeCarryCodeValue(CellValue* out, const CarryDestination& destination);
// The destination of a carry-code record; false for any other record or one too
// short to hold it.
bool ReadCarryDestination(const CellValue& value, CarryDestination* out);
