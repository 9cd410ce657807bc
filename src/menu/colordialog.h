// The colour dialog of Worksheet > Color: a framed list of slots and the attribute chart.
#pragma once
#include <cstdint>

// Edits slots first to last (inclusive), framed at column block * 4. Left and Right move the
// Color menu to the neighbouring group and set MenuAutoRun so that its dialog opens next.
void ColorDialog(int first, int last, int block);
// The chart of attributes 0 to 127; returns the chosen one (the given one after Esc).
uint8_t ColorPalette(uint8_t attr);
