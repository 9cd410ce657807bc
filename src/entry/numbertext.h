// Texts of numbers found by the line editor.
#pragma once
#include <cstddef>

// Room for any text the two formatters write.
constexpr size_t kNumberTextRoom = 32;

// The general decimal form with up to 15 significant digits (fixed or exponent form,
// no trailing zeros), as F9 leaves it in the line; -0 is written as 0. Returns the
// text length.
int FormatGeneral(char* buffer, size_t size, double value);

// The value text of a formula during data entry: the general form cut (not rounded)
// before the decimal point; 0 gives the empty text, a value between -1 and 1 the text
// 0, and one of 1e15 or more keeps its exponent form. Returns the text length.
int FormatValueText(char* buffer, size_t size, double value);
