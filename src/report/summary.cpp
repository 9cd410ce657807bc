#include "report/summary.h"

#include <vector>

#include "compute/framework.h"
#include "compute/summary.h"
#include "model/entrylist.h"
#include "screen/video.h"

namespace report {

namespace {

// The window's text of a line, with the number and kind of its cell.
SummaryAmount LineAmount(const SummaryCell& cell, int item) {
  SummaryAmount amount;
  amount.text = cell.text == " " ? std::string() : cell.text;
  amount.formula = cell.formula;
  const EntryNode* node = FindCell(item);
  if (node != nullptr && !IsDetailLine(*node)) {
    amount.numeric = node->value.kind == 'n' || node->value.kind == 'f';
    amount.value = CellNumber(node->value);
  }
  return amount;
}

SummaryAmount ComputedAmount(double value) {
  SummaryAmount amount;
  amount.value = value;
  amount.text = FormatNumber(value);
  return amount;
}

}  // namespace

const SummaryAmount& ReturnSummary::Line(int item) const {
  for (int i = 0; i < kSummaryLineCount; ++i)
    if (SummaryLineTable[i].item == item) return lines[i];
  static const SummaryAmount kNone;
  return kNone;
}

ReturnSummary TakeSummary() {
  const TaxSummary window = ReadTaxSummary();
  ReturnSummary summary;
  summary.filingStatus =
      window.filingStatus >= 0 && window.filingStatus <= 3 ? FilingStatusWords[window.filingStatus] : "JOINT";
  for (int i = 0; i < kSummaryLineCount; ++i) summary.lines.push_back(LineAmount(window.lines[i], SummaryLineTable[i].item));
  summary.otherTaxes = ComputedAmount(window.otherTaxes);
  summary.balanceDue = ComputedAmount(window.balanceDue);
  return summary;
}

std::string AmountField(const SummaryAmount& amount, int width) {
  if (width <= 0) return {};
  std::vector<char> buffer(static_cast<size_t>(width) + 1);
  const char* text = amount.text.c_str();
  if (amount.formula || (text[0] >= '0' && text[0] <= '9') || text[0] == '-') {
    FormatAmount(buffer.data(), text, width);
    return buffer.data();
  }
  FormatLeft(buffer.data(), text, width - 1);
  return std::string(buffer.data()) + " ";
}

std::string AmountShown(const SummaryAmount& amount) {
  // Wide enough that no amount is cut.
  std::string field = AmountField(amount, static_cast<int>(amount.text.size()) * 2 + 4);
  const size_t first = field.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const size_t last = field.find_last_not_of(' ');
  return field.substr(first, last - first + 1);
}

}  // namespace report
