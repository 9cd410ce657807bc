// The tax summary window: the main totals of Form 1040 as the last computation left them.
#pragma once
#include <cstdint>

struct SummaryLine {
  int16_t item;
  const char* label;
};

constexpr int kSummaryLineCount = 11;
extern const SummaryLine SummaryLineTable[kSummaryLineCount];
extern const int16_t SummaryOtherTaxItems[];       // ends with 0
extern const char* const FilingStatusWords[4];

// Draws the window over the worksheet and waits for a key. Computes nothing.
void TaxSummaryWindow();
