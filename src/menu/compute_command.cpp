#include "menu/compute_command.h"

#include "compute/framework.h"
#include "compute/summary.h"
#include "entry/detail.h"
#include "menu/menu.h"
#include "model/entrylist.h"
#include "model/position.h"
#include "screen/cell.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/messages.h"
#include "console/state.h"
#include "worksheet/view.h"

namespace {

constexpr uint8_t kSlotMenuMain = 37;    // "Menubar main color"
constexpr uint8_t kSlotMenuSecond = 41;  // "Menubar second line"
constexpr uint8_t kSlotText = 73;        // "Worksheet view text"
constexpr uint8_t kSlotBox = 74;         // "Worksheet view box line"
constexpr int kCommandRow = 1;
constexpr int kProgressRow = 2;
constexpr int kCopyColumn = 24;
constexpr int kLabelWidth = 25;
constexpr int kAmountWidth = 10;

void ClearProgress() {
  GotoXY(0, kProgressRow);
  ClearToEol(ColorSlots[kSlotMenuSecond]);
}

void Label(int row, const char* text) {
  GotoXY(1, row);
  PutLeft(text, ColorSlots[kSlotText], kLabelWidth);
}

void SummaryRow(int row, const SummaryCell& cell, const SummaryLine& line) {
  Label(row, line.label);
  DrawCellText('N', cell.text.c_str(), cell.formula, kAmountWidth, ColorSlots[kSlotText]);
}

void AmountRow(int row, const char* label, double amount) {
  Label(row, label);
  PutAmount(FormatNumber(amount), ColorSlots[kSlotText], kAmountWidth);
}

}  // namespace

void ScreenProgress::Computing(const char* first, const char* second) {
  GotoXY(0, kProgressRow);
  PutString(first, ColorSlots[kSlotMenuSecond]);
  PutString(second, ColorSlots[kSlotMenuSecond]);
  ClearToEol(ColorSlots[kSlotMenuSecond]);
}

void ScreenProgress::CopyNumber(int copy) {
  // Copies are 1 to 99: at most two digits, without a formatter on every copy.
  char text[4] = {};
  if (copy >= 10 && copy <= 99) {
    text[0] = static_cast<char>('0' + copy / 10);
    text[1] = static_cast<char>('0' + copy % 10);
  } else {
    text[0] = static_cast<char>('0' + (copy >= 0 && copy <= 9 ? copy : 0));
  }
  GotoXY(kCopyColumn, kProgressRow);
  PutString(text, ColorSlots[kSlotMenuSecond]);
}

void ScreenProgress::Done() { ClearProgress(); }

void ScreenProgress::Report(const Notice& notice) {
  MessageCode = notice.code;
  ReportMessage(notice.extra.c_str());
}

void TaxSummaryWindow() {
  const TaxSummary summary = ReadTaxSummary();
  DrawBox(0, 4, 35, 14, ColorSlots[kSlotBox]);

  Label(5, "Filing status");
  const int status = summary.filingStatus;
  const char* word = status >= 0 && status <= 3 ? FilingStatusWords[status] : "JOINT";
  PutLeft(word, ColorSlots[kSlotText], 9);
  PutBlanks(1, ColorSlots[kSlotText]);

  for (int i = 0; i <= 8; ++i) SummaryRow(6 + i, summary.lines[i], SummaryLineTable[i]);
  AmountRow(15, "Other taxes", summary.otherTaxes);
  SummaryRow(16, summary.lines[9], SummaryLineTable[9]);
  SummaryRow(17, summary.lines[10], SummaryLineTable[10]);
  AmountRow(18, "Balance due/<Refund>", summary.balanceDue);

  const uint8_t* savedHints = KeyHintList;
  KeyHintList = HintsPressKey;
  DrawKeyHints();
  ClearWait();
  ReadKeyNoHelp();
  KeyHintList = savedHints;
  DrawKeyHints();
}

void Compute(int scope) {
  ShowWait();
  const Position saved = CurrentPosition;
  DescriptionNode* const savedDescription = CurrentDescription;
  DescriptionNode* const savedFormStart = FormStart;
  const bool detailOpen = OpenScheduleIndex != 0;
  const int16_t savedColumn = DetailWindow.column;
  const int16_t savedColumnCount = DetailWindow.columnCount;
  const int16_t savedOpeningItem = DetailWindow.openingItem;
  CurrentPosition.item = 1;
  CurrentPosition.sub = 1;

  GotoXY(0, kCommandRow);
  const char* name = scope == 2   ? "Tax summary window - accurate to last full computation"
                     : scope == 1 ? "Compute entire return"
                                  : "Compute this form";
  PutString(name, ColorSlots[kSlotMenuMain]);
  ClearToEol(ColorSlots[kSlotMenuMain]);
  ClearProgress();

  if (scope == 2) {
    TaxSummaryWindow();
  } else {
    ScreenProgress progress;
    RunComputation(scope, progress);
  }

  CurrentPosition.form = saved.form;
  CurrentPosition.mult = saved.mult;
  CurrentPosition.item = detailOpen ? saved.item : 1;
  CurrentPosition.sub = 1;
  FormAnchor = CurrentNode = FindFromAnchor();
  CurrentPosition.item = saved.item;
  CurrentPosition.sub = saved.sub;
  FindCurrentCell();
  CurrentDescription = savedDescription;
  FormStart = savedFormStart;
  DetailWindow.column = savedColumn;
  DetailWindow.columnCount = savedColumnCount;
  DetailWindow.openingItem = savedOpeningItem;

  RedrawRequest = 3;
  ClearWait();
  MenuLeave = 1;
}
