// The tax summary of the return in memory, as the summary window shows it.
#pragma once
#include <string>
#include <vector>

namespace report {

// One amount of the summary: the text of its cell (or of the computed amount) and
// the number it holds. `numeric` is false for a word typed into an amount cell.
struct SummaryAmount {
  std::string text;
  double value = 0;
  bool numeric = true;
  bool formula = false;
};

// The rows of the window in their order: the eleven cells of its line table (total
// income to total payments), the other taxes and the balance due (negative: refund).
struct ReturnSummary {
  std::string filingStatus;  // SINGLE, JOINT, SEPARATE or HOH
  std::vector<SummaryAmount> lines;  // as the window's line table
  SummaryAmount otherTaxes;
  SummaryAmount balanceDue;

  const SummaryAmount& Line(int item) const;
};

// The summary of the return in memory as the last computation left it (nothing is
// computed; the worksheet position is left on Form 1040).
ReturnSummary TakeSummary();

// An amount in `width` columns as the window draws it: an amount with thousands
// separators and "<...>" for a negative one, a word left-justified.
std::string AmountField(const SummaryAmount& amount, int width);
// The same without the blanks around it.
std::string AmountShown(const SummaryAmount& amount);

}  // namespace report
