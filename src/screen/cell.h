// The one drawing of a cell's text, shared by the worksheet, the detail window and
// the tax summary.
#pragma once
#include <cstdint>

// Draws `text` in `width` columns at the cursor in `attr` by the display rule of
// the cell kind letter (either case): B and Y an "X"; E, S and W the Employer ID,
// Social Security and spaced layouts; N and P an amount when the text is a number
// (or `formula` marks it as a formula's value), any other text left-justified in
// width - 1 and a blank; R right-justified in width - 1 and a blank; every other
// kind left-justified.
void DrawCellText(uint8_t kind, const char* text, bool formula, int width, uint8_t attr);
