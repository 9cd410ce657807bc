// The figures of the tax summary window: the main totals of Form 1040 as the last
// computation left them.
#pragma once
#include <cstdint>
#include <string>

struct SummaryLine {
  int16_t item;
  const char* label;
};

constexpr int kSummaryLineCount = 11;
extern const SummaryLine SummaryLineTable[kSummaryLineCount];
extern const int16_t SummaryOtherTaxItems[];       // ends with 0
extern const char* const FilingStatusWords[4];

// A line of the window: the cell's shown text (" " without a cell) and whether it
// holds a formula.
struct SummaryCell {
  std::string text;
  bool formula = false;
};

struct TaxSummary {
  int16_t filingStatus = 0;  // FilingStatusIndex
  SummaryCell lines[kSummaryLineCount];
  double otherTaxes = 0;  // the sum of SummaryOtherTaxItems
  double balanceDue = 0;  // total tax less total payments; a refund below 0
};

// Reads Form 1040 copy 1 (the position is left there) and determines the filing
// status. Computes nothing.
TaxSummary ReadTaxSummary();
