// The position of the current cell: form copy, item and detail line.
#pragma once
#include <cstdint>

struct Position {
  int16_t form;
  int16_t mult;
  int16_t item;
  int16_t sub;
};

extern Position CurrentPosition;
