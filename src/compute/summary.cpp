#include "compute/summary.h"

#include "compute/form1040.h"
#include "compute/framework.h"
#include "model/entrylist.h"
#include "model/position.h"

const SummaryLine SummaryLineTable[kSummaryLineCount] = {
    {102, "Total income"},
    {112, "Adjustments"},
    {114, "Adjusted gross income"},
    {128, "Itemized/Standard deduct"},
    {132, "Exemptions"},
    {133, "Taxable income"},
    {140, "Tax"},
    {143, "Additional taxes"},
    {154, "Credits"},
    {163, "Total tax"},
    {172, "Total payments"},
};

const int16_t SummaryOtherTaxItems[] = {156, 157, 160, 161, 162, 0};

const char* const FilingStatusWords[4] = {"SINGLE", "JOINT", "SEPARATE", "HOH"};

namespace {

SummaryCell ReadLine(const SummaryLine& line) {
  const EntryNode* node = FindCell(line.item);
  if (node == nullptr || IsDetailLine(*node)) return {" ", false};
  return {CellShownText(node->value), node->value.kind == 'f'};
}

}  // namespace

TaxSummary ReadTaxSummary() {
  TaxSummary summary;
  CurrentPosition = {1, 1, 1, 1};
  DetermineFilingStatus();
  summary.filingStatus = FilingStatusIndex;
  for (int i = 0; i <= 8; ++i) summary.lines[i] = ReadLine(SummaryLineTable[i]);
  for (const int16_t* item = SummaryOtherTaxItems; *item != 0; ++item) summary.otherTaxes += GetValue(*item);
  summary.lines[9] = ReadLine(SummaryLineTable[9]);
  summary.lines[10] = ReadLine(SummaryLineTable[10]);
  summary.balanceDue = GetValue(163) - GetValue(172);
  return summary;
}
