/*
 * Gathers the main figures of Form 1040 for display from the cells as they stand; apart from the
 * filing status, it derives only the sum of other taxes and the balance. Run it after the return
 * is computed, or it shows older results.
 */
#include "compute/summary.h"

#include "compute/form1040.h"
#include "compute/framework.h"
#include "form_items/f1040.h"
#include "model/entrylist.h"
#include "model/position.h"

using namespace form_items::f1040;

// ReadTaxSummary goes by index, so the order here is the order of summary.lines.
const SummaryLine SummaryLineTable[kSummaryLineCount] = {
    {kTotalIncome, "Total income"},
    {kTotalAdjustments, "Adjustments"},
    {kAdjustedGrossIncome, "Adjusted gross income"},
    {kDeduction, "Itemized/Standard deduct"},
    {kExemptionAmount, "Exemptions"},
    {kTaxableIncome, "Taxable income"},
    {kTax, "Tax"},
    {kAdditionalTaxes, "Additional taxes"},
    {kTotalCredits, "Credits"},
    {kTotalTax, "Total tax"},
    {kTotalPayments, "Total payments"},
};

const int16_t SummaryOtherTaxItems[] = {kSelfEmploymentTax,     kAlternativeMinimumTax, kRecaptureTaxes,
                                        kTipsSocialSecurityTax, kIraPlanTax,            0};

const char* const FilingStatusWords[4] = {"SINGLE", "JOINT", "SEPARATE", "HOH"};

namespace {

// An absent cell or a detail line shows as one space, not as zero.
SummaryCell ReadLine(const SummaryLine& line) {
  const EntryNode* node = FindCell(line.item);
  if (node == nullptr || IsDetailLine(*node)) return {" ", false};
  return {CellShownText(node->value), node->value.kind == 'f'};
}

}  // namespace

TaxSummary ReadTaxSummary() {
  TaxSummary summary;
  // The lookups below search the current form copy, so this must come first.
  CurrentPosition = {kForm, 1, 1, 1};
  DetermineFilingStatus();
  summary.filingStatus = FilingStatusIndex;
  for (int i = 0; i <= 8; ++i) summary.lines[i] = ReadLine(SummaryLineTable[i]);
  for (const int16_t* item = SummaryOtherTaxItems; *item != 0; ++item) summary.otherTaxes += GetValue(*item);
  summary.lines[9] = ReadLine(SummaryLineTable[9]);
  summary.lines[10] = ReadLine(SummaryLineTable[10]);
  // Negative when payments exceed the tax: 5000 less 5600 gives -600.
  summary.balanceDue = GetValue(kTotalTax) - GetValue(kTotalPayments);
  return summary;
}
