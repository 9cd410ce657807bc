#include "print/schedules.h"

#include <algorithm>
#include <string>

#include "model/entrylist.h"
#include "model/formtypes.h"
#include "model/position.h"
#include "model/settings.h"
#include "print/layout.h"
#include "print/print.h"
#include "print/printhost.h"

namespace {

constexpr int kScheduleForm = 40;
constexpr int kLinesFreeAtStart = 14;  // a schedule starts on a new page unless this many lines stay free
constexpr int kLinesFreeInside = 7;    // fewer left inside a schedule: a new page
constexpr int kRuleWidth = 73;
constexpr int kTitleWidth = 78;

// Forms whose schedules Print > Schedules > Entire covers, in order.
constexpr uint8_t kScheduleForms[] = {1, 2, 3, 4, 5, 6, 7, 20, 22, 40};

// The three title cells of each schedule of the Schedule form, by storage item.
struct TitleCells {
  int16_t storageItem;
  int16_t cells[3];
};
constexpr TitleCells kScheduleFormTitles[] = {
    {100, {5, 7, 9}},
    {110, {14, 16, 18}},
    {120, {24, 26, 28}},
};

bool ToPrinter() { return PrintDestination != 0; }

// A heading line that the printer underlines in place: no line feed on paper.
int OverprintLineFeeds() { return ToPrinter() ? 0 : 1; }

void EmptyLine() { PrintLine("", 1, 1); }

void Rule(int indent, int width) {
  std::string line(static_cast<size_t>(indent), ' ');
  line.append(static_cast<size_t>(width), '_');
  PrintLine(line.c_str(), 1, 1);
}

void TitleLine(const char* text, int lineFeeds) {
  char line[kTitleWidth + 1];
  FormatField(line, text, kTitleWidth, 't');
  PrintLine(line, 1, lineFeeds);
}

bool Numeric(char kind) { return kind == 'n' || kind == 'p' || kind == 'N' || kind == 'P'; }

// The text of a cell of the current form copy, or null.
const char* CellText(int item) {
  const EntryNode* node = SeekFormEntry(item, 1);
  return IsFormEntry(node, item, 1) ? DisplayText(node->value) : nullptr;
}

// A line over the columns: each column's gap in blanks and its width in `mark`
// for numeric columns, blanks for the others.
void ColumnRule(char mark) {
  std::string line;
  for (int k = 0; k < ColumnLayout.count; ++k) {
    const LayoutColumn& c = ColumnLayout.columns[k];
    line.append(static_cast<size_t>(std::max<int>(c.gap, 0)), ' ');
    line.append(static_cast<size_t>(std::max<int>(c.width, 0)), Numeric(c.kind) ? mark : ' ');
  }
  if (line.size() > static_cast<size_t>(kPrintLineBufferBytes)) line.resize(kPrintLineBufferBytes);
  PrintLine(line.c_str(), 1, 1);
}

void PrintScheduleCopy() {
  const int kind = CurrentPosition.form;
  const int first = FormTypeOf(kind).firstDetailSchedule;
  if (first == 0) return;
  for (int s = first; s <= kDetailScheduleCount && DetailScheduleTable[s].form == kind; ++s) {
    UseSchedule(&DetailScheduleTable[s]);
    if (CountDetailLines() > PrintSchedule.linesOnForm) PrintSupportingSchedule();
  }
}

}  // namespace

void PrintSchedulesOfReturn() {
  PrintingSchedules = 1;
  LineCounter = 0;
  for (uint8_t kind : kScheduleForms) {
    if (!FormHasEntries(kind)) continue;
    const int copies = FormTypeOf(kind).maxMultiples;
    if (copies == 0) {
      SelectFormCopy(kind, 1);
      PrintSchedulesOfForm();
    } else {
      for (int mult = 1; mult <= copies; ++mult)
        if (SelectFormCopy(kind, mult)) PrintSchedulesOfForm();
    }
  }
  if (LineCounter != 0) FormFeed();
}

void PrintSchedulesOfForm() {
  PrintAborted = 0;
  PrintScheduleCopy();
}

void PrintSupportingSchedule() {
  PrintHost& host = CurrentPrintHost();
  PrintAborted = 0;
  PrintingSchedules = 1;
  DetailRowCounter = 1;
  host.ScheduleBegins();
  if (PagePrologue(1) == 1) {
    host.ScheduleEnds();
    return;
  }
  host.LinesStart(!ToPrinter());

  const int lines = CountDetailLines();
  if (LineCounter != 0 && PageLength - kLinesFreeAtStart - LineCounter < lines) FormFeed();
  if (LineCounter == 0) SchedulePageHeading();
  Rule(0, kRuleWidth);
  EmptyLine();
  ScheduleTitle();
  for (int k = 0; k < ColumnLayout.count; ++k) ColumnLayout.columns[k].label = nullptr;

  DetailRowCounter = 1;
  CountDetailLines();  // the entry cursor back on line 1
  for (int line = 1; line <= lines; ++line) {
    ComposeRow(0);
    PrintLine(PrintLineBuffer, 1, 1);
    if (PrintAborted) break;
    if (line < lines && PageLength - LineCounter < kLinesFreeInside) {
      FormFeed();
      SchedulePageHeading();
      Rule(5, kRuleWidth - 5);
      EmptyLine();
    }
  }
  ScheduleTotals();
  host.ScheduleEnds();
}

void SchedulePageHeading() {
  for (int i = 0; i < 4; ++i) EmptyLine();
  if (PrintAborted) return;
  const Position saved = CurrentPosition;
  PrintNameHeader(0, 58, 4, 11, 1, 1);
  CurrentPosition = saved;
  char heading[80];
  FormatField(heading, "Form 1040", 69, 't');
  FormatField(heading + 69, "1988", 4, 't');
  PrintLine(heading, 1, OverprintLineFeeds());
  Rule(0, kRuleWidth);
  EmptyLine();
  EmptyLine();
}

void ScheduleTitle() {
  const DetailSchedule* schedule = PrintSchedule.record;
  if (schedule == nullptr) return;
  if (CurrentPosition.form == kScheduleForm) {
    for (const TitleCells& titles : kScheduleFormTitles) {
      if (titles.storageItem != PrintSchedule.storageItem) continue;
      TitleLine(CellText(titles.cells[0]), 1);
      TitleLine(CellText(titles.cells[1]), 1);
      const char* third = CellText(titles.cells[2]);
      TitleLine(third ? third : schedule->heading2, OverprintLineFeeds());
      Rule(0, kRuleWidth + 4);
      return;
    }
  }
  TitleLine(schedule->printTitle, 1);
  TitleLine(schedule->heading1, 1);
  TitleLine(schedule->heading2, OverprintLineFeeds());
  Rule(0, kRuleWidth);
}

void ScheduleTotals() {
  ColumnRule('-');
  int numericColumns = 0;
  for (int k = 0; k < ColumnLayout.count; ++k)
    if (Numeric(ColumnLayout.columns[k].kind)) ++numericColumns;

  const int storage = PrintSchedule.storageItem;
  const EntryNode* totals = PrintSchedule.record ? SeekFormEntry(storage, kTotalsLine) : nullptr;
  if (!IsFormEntry(totals, storage, kTotalsLine)) totals = nullptr;
  std::string row;
  for (int k = 0; k < ColumnLayout.count; ++k) {
    const LayoutColumn& c = ColumnLayout.columns[k];
    row.append(static_cast<size_t>(std::max<int>(c.gap, 0)), ' ');
    const char* text = nullptr;
    if (totals != nullptr) {
      const CellValue* value = nullptr;
      if (IsDetailLine(*totals) && k < DetailColumnCount(*totals)) value = DetailColumn(*totals, k);
      if (k == 0 && !Numeric(c.kind) && numericColumns > 0 && (c.kind == 't' || c.kind == 'T'))
        text = "Total";
      else if (value != nullptr)
        text = DisplayText(*value);
    }
    const int width = std::clamp<int>(c.width, 0, kPrintLineBufferBytes);
    std::string field(static_cast<size_t>(width) + 1, ' ');
    FormatField(field.data(), text, width, c.kind);
    row.append(field.data(), static_cast<size_t>(width));
  }
  if (row.size() > static_cast<size_t>(kPrintLineBufferBytes)) row.resize(kPrintLineBufferBytes);
  PrintLine(row.c_str(), 1, 1);
  ColumnRule('=');
}
