// Texts of computed numbers.
#pragma once
#include <cstddef>

// Room for any text the two formatters write.
constexpr size_t kNumberTextRoom = 32;

// The general decimal form with up to 15 significant digits (fixed or exponent form,
// no trailing zeros); -0 is written as 0. Returns the text length.
int FormatGeneral(char* buffer, size_t size, double value);

// The shown text of a number: the general form, with the digits after the decimal
// point cut (not rounded) to `decimals`, and no point when none are kept; 0 gives the
// empty text. A value below 1e-4 written in exponent form is cut the same way in its
// fixed form; one of 1e15 or more keeps its exponent form (it has no decimals to cut).
// Returns the text length.
int FormatNumber(char* buffer, size_t size, double value, int decimals);
