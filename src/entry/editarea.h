// The line editor's one shared work area.
#pragma once
#include <cstdint>

#include "model/entrylist.h"

struct EditAreaData {
  int16_t width;    // the most characters the text may hold
  int16_t column;   // screen column of the first character
  int16_t row;      // screen row of the edit line
  CellValue value;  // the record being edited or last accepted
  int16_t length;   // current text length
  int16_t cursor;   // cursor index into the text
  double result;    // value found by the last check of a number or date
};

extern EditAreaData EditArea;

void ResetEditAreaState();
