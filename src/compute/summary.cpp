#include "compute/summary.h"

#include "compute/form1040.h"
#include "compute/framework.h"
#include "model/entrylist.h"
#include "screen/cell.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "startup/keyboard.h"
#include "startup/state.h"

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

constexpr uint8_t kSlotText = 73;  // "Worksheet view text"
constexpr uint8_t kSlotBox = 74;   // "Worksheet view box line"
constexpr int kLabelWidth = 25;
constexpr int kAmountWidth = 10;

void Label(int row, const char* text) {
  GotoXY(1, row);
  PutLeft(text, ColorSlots[kSlotText], kLabelWidth);
}

void SummaryRow(int row, const SummaryLine& line) {
  Label(row, line.label);
  const EntryNode* node = FindCell(line.item);
  const bool shown = node != nullptr && !IsDetailLine(*node);
  DrawCellText('N', shown ? CellShownText(node->value) : " ", shown && node->value.kind == 'f', kAmountWidth,
               ColorSlots[kSlotText]);
}

void AmountRow(int row, const char* label, double amount) {
  Label(row, label);
  PutAmount(FormatNumber(amount), ColorSlots[kSlotText], kAmountWidth);
}

}  // namespace

void TaxSummaryWindow() {
  CurrentPosition = {1, 1, 1, 1};
  DrawBox(0, 4, 35, 14, ColorSlots[kSlotBox]);

  Label(5, "Filing status");
  DetermineFilingStatus();
  const char* word = FilingStatusIndex >= 0 && FilingStatusIndex <= 3 ? FilingStatusWords[FilingStatusIndex] : "JOINT";
  PutLeft(word, ColorSlots[kSlotText], 9);
  PutBlanks(1, ColorSlots[kSlotText]);

  for (int i = 0; i <= 8; ++i) SummaryRow(6 + i, SummaryLineTable[i]);
  double otherTaxes = 0;
  for (const int16_t* item = SummaryOtherTaxItems; *item != 0; ++item) otherTaxes += GetValue(*item);
  AmountRow(15, "Other taxes", otherTaxes);
  SummaryRow(16, SummaryLineTable[9]);
  SummaryRow(17, SummaryLineTable[10]);
  AmountRow(18, "Balance due/<Refund>", GetValue(163) - GetValue(172));

  const uint8_t* savedHints = KeyHintList;
  KeyHintList = HintsPressKey;
  DrawKeyHints();
  ClearWait();
  ReadKeyNoHelp();
  KeyHintList = savedHints;
  DrawKeyHints();
}
