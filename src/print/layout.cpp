/*
 * Composes form lines field by field in PrintLineBuffer and hands each finished line to PrintLine.
 * Cell text comes from the entry list; widths, cell kinds and line ends come from the form
 * descriptions or from a detail schedule's columns. Entries are looked up under the form and mult
 * of CurrentPosition, so those must be set first. PrintItems prints a run of ordinary items. For
 * schedules, PrintInlineSchedule or BeginTable sets up ColumnLayout, PrintSchedule,
 * DetailRowCounter and the entry cursor, and the row functions called afterwards consume that
 * shared state one row at a time.
 */
#include "print/layout.h"

#include <algorithm>
#include <cstring>

#include "form_items/f1040.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "model/position.h"
#include "model/settings.h"
#include "print/print.h"
#include "screen/video.h"

ColumnLayoutState ColumnLayout = {};
PrintScheduleState PrintSchedule = {};
// Reset to 1 by PrintInlineSchedule and BeginTable; ComposeRow and PrintFormCells each advance it
// by one, even when the row came out blank.
int16_t DetailRowCounter = 1;

namespace {

constexpr int kModeSimulated = 3;
constexpr int kScheduleBForm = 3;
constexpr int kDividendScheduleItem = 13;
// Together with the gap of 1 set in PrintInlineSchedule this makes up kSqueezeReserve (7 + 1 = 8),
// so the two constants have to change together.
constexpr int kSqueezedAmountWidth = 7;
constexpr int kSqueezeReserve = 8;  // the amount and its gap inside a squeezed cell
constexpr const char* kScheduleAttached = "Schedule attached";

// The entry cursor of the layouts.
EntryNode* g_entry = nullptr;
// Characters composed in PrintLineBuffer.
int g_length = 0;

bool Simulated() { return PrintMode == kModeSimulated; }

int CopyForm() { return CurrentPosition.form; }
// A form kind with maxMultiples 0 keeps its entries under mult 1, so the mult of CurrentPosition
// is ignored for it.
int CopyMult() { return FormTypeOf(CurrentPosition.form).maxMultiples == 0 ? 1 : CurrentPosition.mult; }

EntryKey CopyKey(int item, int sub) {
  return {static_cast<int16_t>(CopyForm()), static_cast<int16_t>(CopyMult()), static_cast<int16_t>(item),
          static_cast<int16_t>(sub)};
}

// Stops at the first key that is not smaller, which relies on the list being in ascending key
// order. The result may belong to a later item, copy or form, so callers check it before using the
// value.
EntryNode* SeekFrom(EntryNode* start, const EntryKey& key) {
  EntryNode* p = start;
  while (p != nullptr && CompareKeys(KeyOf(*p), key) < 0) p = p->next;
  return p;
}

// The first node at or after the key: from the start of its copy when the copy
// index knows it, else from the head.
EntryNode* Seek(const EntryKey& key) {
  EntryNode* start = CopyStartNode(key.form, key.mult);
  return SeekFrom(start != nullptr ? start : EntryList.head, key);
}

// The buffer holds exactly `column` characters: cut there, or blanks up to it.
void CutAt(int column) {
  // A column outside the buffer is clamped, so a layout wider than 255 characters loses its right
  // end instead of writing past the array.
  column = std::clamp(column, 0, kPrintLineBufferBytes);
  if (column > g_length) std::memset(PrintLineBuffer + g_length, ' ', static_cast<size_t>(column - g_length));
  g_length = column;
  PrintLineBuffer[g_length] = '\0';
}

// A field at the column; the buffer ends after it. Returns the column after the field.
int PutField(int column, const char* text, int width, char kind) {
  CutAt(column);
  if (width <= 0) return column;
  // Room for the widest field let through, 256 characters, plus the zero that FormatField adds.
  char field[kPrintLineBufferBytes + 2];
  const int shown = std::min(width, kPrintLineBufferBytes + 1);
  FormatField(field, text, shown, kind);
  const int room = kPrintLineBufferBytes - g_length;
  const int copied = std::min(shown, std::max(room, 0));
  std::memcpy(PrintLineBuffer + g_length, field, static_cast<size_t>(copied));
  g_length += copied;
  PrintLineBuffer[g_length] = '\0';
  // The full width counts even when the text was clipped at the buffer end, so later fields keep
  // their logical columns. A field of width 10 at column 250 copies 5 characters and returns 260;
  // the next one then finds no room and copies nothing.
  return column + width;
}

// Outside Simulated mode the null result makes PutField write blanks of the same width, so values
// stay in the same columns in either case.
const char* Label(const DescriptionNode* description) {
  return description != nullptr && Simulated() ? description->label : nullptr;
}

// The bounds check protects the index array. The list runs on past the form's own descriptions,
// hence the form test both in the loop and on the result.
const DescriptionNode* FirstDescriptionFrom(int item) {
  const int form = CopyForm();
  if (form < 1 || form >= kDescriptionFormKinds) return nullptr;
  const DescriptionNode* p = FormDescriptionIndex[form];
  while (p != nullptr && p->form == form && p->item < item) p = p->next;
  return p != nullptr && p->form == form ? p : nullptr;
}

int Width(int value) { return value > 0 ? value : 0; }

// The text of a Form 1040 cell of copy 1, or null.
const char* Form1040Text(int item) {
  const EntryKey key{form_items::f1040::kForm, 1, static_cast<int16_t>(item), 1};
  const EntryNode* node = Seek(key);
  if (node == nullptr || CompareKeys(KeyOf(*node), key) != 0) return nullptr;
  return CellShownText(node->value);
}

}  // namespace

const char* DisplayText(const CellValue& value) { return CellShownText(value); }

// The buffer needs width + 1 bytes because of the closing zero. With a width of 0 or less not even
// the zero is written, so dest keeps its old content.
void FormatField(char* dest, const char* text, int width, char kind) {
  if (width <= 0) return;
  if (text == nullptr) {
    FormatFill(dest, width, ' ');
    return;
  }
  const char letter = (kind >= 'a' && kind <= 'z') ? static_cast<char>(kind - 'a' + 'A') : kind;
  // Right-aligned in width - 1 characters with a blank behind, which keeps the value apart from
  // the next field.
  auto right = [&] {
    FormatRight(dest, text, width - 1);
    dest[width - 1] = ' ';
    dest[width] = '\0';
  };
  switch (letter) {
    case 'B':
    // The text itself is not looked at: any non-null text, even an empty one, prints as X.
    case 'Y': FormatLeft(dest, "X", width); break;
    case 'E': FormatEin(dest, text, width); break;
    case 'S': FormatSsn(dest, text, width); break;
    case 'N':
    case 'P':
      // Only text starting with a digit or a minus goes through the amount format; words typed in
      // an amount cell, and empty text, are right-aligned as they are.
      if ((text[0] >= '0' && text[0] <= '9') || text[0] == '-')
        FormatAmount(dest, text, width);
      else
        right();
      break;
    case 'R': right(); break;
    case 'W': FormatSpaced(dest, text, width); break;
    default: FormatLeft(dest, text, width); break;
  }
}

void StartFormCursors() {
  CurrentPosition.item = 1;
  CurrentPosition.sub = 1;
  g_entry = SeekFormEntry(1, 1);
  g_length = 0;
  PrintLineBuffer[0] = '\0';
}

EntryNode* SeekFormEntry(int item, int sub) { return Seek(CopyKey(item, sub)); }

bool IsFormEntry(const EntryNode* node, int item, int sub) {
  return node != nullptr && CompareKeys(KeyOf(*node), CopyKey(item, sub)) == 0;
}

bool IsEntryOfCopy(const EntryNode* node) {
  return node != nullptr && node->form == CopyForm() && node->mult == CopyMult();
}

bool FormHasEntries(int kind) {
  // The key sorts at the start of the kind's first copy, so if the kind has entries only in mult
  // 3, the search still lands on one of them.
  const EntryKey key{static_cast<int16_t>(kind), 1, 1, 1};
  const EntryNode* node = Seek(key);
  return node != nullptr && node->form == kind;
}

bool SelectFormCopy(int kind, int mult) {
  // The position has to be set before the search, since SeekFormEntry takes form and mult from it.
  CurrentPosition = {static_cast<int16_t>(kind), static_cast<int16_t>(mult), 1, 1};
  return IsEntryOfCopy(SeekFormEntry(1, 1));
}

const DescriptionNode* FindFormDescription(int item) {
  const DescriptionNode* p = FirstDescriptionFrom(item);
  return p != nullptr && p->item == item ? p : nullptr;
}

const DetailSchedule* FindPrintSchedule(int form, int item) {
  // Schedules are numbered from 1; 0 marks a form kind without any.
  const int first = FormTypeOf(form).firstDetailSchedule;
  if (first == 0) return nullptr;
  for (int s = first; s <= kDetailScheduleCount; ++s) {
    const DetailSchedule& record = DetailScheduleTable[s];
    // The table is ordered by form and then by first item, so once a record lies beyond the wanted
    // item no later one can match.
    if (record.form > form || (record.form == form && record.firstItem > item)) return nullptr;
    if (record.form == form && item <= record.lastItem) return &record;
  }
  return nullptr;
}

int LinesPrintedOnForm(const DetailSchedule& schedule) {
  if (schedule.form == kScheduleBForm && schedule.firstItem == kDividendScheduleItem)
    return std::min<int>(schedule.linesOnForm, kDividendTableRows);
  return schedule.linesOnForm;
}

void UseSchedule(const DetailSchedule* schedule) {
  // Clearing first means a null schedule leaves zero columns and zero lines on the form, and no
  // widths remain from the schedule before.
  PrintSchedule = {};
  ColumnLayout = {};
  PrintSchedule.record = schedule;
  if (schedule == nullptr) return;
  const int count = std::clamp<int>(schedule->columnCount, 0, kMaxDetailColumns);
  PrintSchedule.storageItem = static_cast<int16_t>(schedule->storageItem);
  PrintSchedule.columnCount = static_cast<int16_t>(count);
  PrintSchedule.linesOnForm = static_cast<int16_t>(LinesPrintedOnForm(*schedule));
  for (int k = 0; k < count; ++k) {
    LayoutColumn& column = ColumnLayout.columns[k];
    column.gap = schedule->gaps[k];
    column.width = schedule->widths[k];
    column.kind = schedule->columnKinds[k];
    column.label = nullptr;
    // Columns are taken to stand for consecutive items from firstItem on: with firstItem 13, the
    // third column gets item 15.
    column.item = static_cast<int16_t>(schedule->firstItem + k);
  }
  ColumnLayout.count = static_cast<int16_t>(count);
}

int CountDetailLines() {
  if (PrintSchedule.record == nullptr) {
    g_entry = nullptr;
    return 0;
  }
  const int storage = PrintSchedule.storageItem;
  g_entry = SeekFormEntry(storage, 1);
  int lines = 0;
  for (const EntryNode* p = g_entry; IsEntryOfCopy(p) && p->item == storage; p = p->next)
    if (p->sub < kTotalsLine && p->sub > lines) lines = p->sub;
  return lines;
}

// ---------------------------------------------------------------------------
// Primitives.

int PrintItems(int first, int last, int startColumn, int endLine) {
  if (PrintAborted) return 0;
  if (first > last) return startColumn;
  const int form = CopyForm();
  CurrentPosition.item = static_cast<int16_t>(first);
  CurrentPosition.sub = 1;
  const DescriptionNode* description = FirstDescriptionFrom(first);
  EntryNode* entry = SeekFormEntry(first, 1);
  // A carriage return without a line feed: the head goes to the left margin and stays on the same
  // line.
  if (startColumn == 0) PrintLine(nullptr, 1, 0);

  int column = startColumn;
  int item = first;
  for (;;) {
    CutAt(column);
    int advance = 0;
    bool lineDone = false;
    while (!lineDone) {
      if (description != nullptr && description->form == form && description->item == item) {
        column = PutField(column, Label(description), Width(description->textWidth), 't');
        if (description->endOfLine != 0) advance = description->endOfLine;
        // Entries of items without a description are passed over.
        while (IsEntryOfCopy(entry) && entry->item < item) entry = entry->next;
        const char* value = nullptr;
        if (IsFormEntry(entry, item, 1)) {
          value = DisplayText(entry->value);
          entry = entry->next;
        }
        column = PutField(column, value, Width(description->cellWidth), static_cast<char>(description->cellKind));
        description = description->next;
      }
      ++item;
      lineDone = advance != 0 || item > last;
    }
    const bool finished = item > last;
    if (advance != 0) {
      // With endLine 0 the last line's text is sent without its line end, leaving the paper on
      // that line for whatever prints next.
      const int count = finished && endLine == 0 ? 0 : advance;
      PrintLine(PrintLineBuffer, count, count);
      column = 0;
    }
    if (PrintAborted) return 0;
    if (finished) return column;
  }
}

int PrintNameHeader(int column, int nameWidth, int gap, int ssnWidth, int crCount, int lfCount) {
  int at = PutField(0, nullptr, column, 't');
  at = PutField(at, Form1040Text(form_items::f1040::kNameLine), nameWidth, 't');
  at = PutField(at, nullptr, gap, 't');
  at = PutField(at, Form1040Text(form_items::f1040::kYourSsn), ssnWidth, 'S');
  PrintLine(PrintLineBuffer, crCount, lfCount);
  return at;
}

// Shows a whole schedule in one cell: its line squeezed in if the lines fit on the form, a note if
// there are more, blanks if there are none. The squeezed ColumnLayout stays in force, and
// PrintNextRow uses it for the following lines.
int PrintInlineSchedule(int item, int column, int printLine) {
  if (PrintAborted) return 0;
  CurrentPosition.item = static_cast<int16_t>(item);
  CurrentPosition.sub = 1;
  DetailRowCounter = 1;
  const DescriptionNode* description = FindFormDescription(item);
  const int textWidth = description ? Width(description->textWidth) : 0;
  const int cellWidth = description ? Width(description->cellWidth) : 0;
  UseSchedule(FindPrintSchedule(CopyForm(), item));
  const int lines = CountDetailLines();

  const int cell = PutField(column, Label(description), textWidth, 't');
  // The schedule's row squeezed into the cell: the first column and the last.
  const int count = ColumnLayout.count;
  for (int k = 0; k < count; ++k) {
    LayoutColumn& c = ColumnLayout.columns[k];
    c.label = nullptr;
    // Zero widths make the columns in between vanish; the first column gets its width back below.
    if (k < count - 1) c.gap = c.width = 0;
  }
  if (count > 0) {
    // The parts add up to the cell: a cellWidth of 30 gives 22 for the first column, a gap of 1
    // and 7 for the last. With a single column the assignments below replace this width.
    ColumnLayout.columns[0].width = static_cast<int16_t>(std::max(cellWidth - kSqueezeReserve, 0));
    ColumnLayout.columns[count - 1].gap = 1;
    ColumnLayout.columns[count - 1].width = kSqueezedAmountWidth;
  }
  if (lines >= 1 && lines <= PrintSchedule.linesOnForm)
    ComposeRow(cell);
  else
    PutField(cell, lines > 0 ? kScheduleAttached : nullptr, cellWidth, 't');
  if (printLine) PrintLine(PrintLineBuffer, 1, 1);
  return lines;
}

// Does not look for its line: the schedule, columns, row number and entry cursor must still be as
// the preceding setup and row calls left them.
int PrintNextRow(int item, int column, int printLine) {
  const DescriptionNode* description = FindFormDescription(item);
  const int textWidth = description ? Width(description->textWidth) : 0;
  const int cell = PutField(column, Label(description), textWidth, 't');
  const int width = ComposeRow(cell);
  if (printLine) PrintLine(PrintLineBuffer, 1, 1);
  CurrentPosition.sub = 1;
  return column + textWidth + width;
}

// Starts from the schedule's own columns, then replaces them with the form's descriptions up to
// the first line end, so the table rows match the printed form.
int BeginTable(int item) {
  DetailRowCounter = 1;
  CurrentPosition.item = static_cast<int16_t>(item);
  CurrentPosition.sub = 1;
  UseSchedule(FindPrintSchedule(CopyForm(), item));
  const int lines = CountDetailLines();
  const int form = CopyForm();
  int k = 0;
  for (const DescriptionNode* p = FirstDescriptionFrom(item); p != nullptr && p->form == form && k < kMaxDetailColumns;
       p = p->next) {
    LayoutColumn& column = ColumnLayout.columns[k++];
    column.gap = static_cast<int16_t>(Width(p->textWidth));
    column.width = static_cast<int16_t>(Width(p->cellWidth));
    column.kind = static_cast<char>(p->cellKind);
    column.label = Label(p);
    column.item = p->item;
    if (p->endOfLine != 0) break;
  }
  // Schedule columns beyond the described ones keep the schedule's widths and kinds but need item
  // numbers counted from this table's first item.
  for (int rest = k; rest < ColumnLayout.count; ++rest) ColumnLayout.columns[rest].item = static_cast<int16_t>(item + rest);
  ColumnLayout.count = static_cast<int16_t>(std::max<int>(ColumnLayout.count, k));
  return lines;
}

void PrintTableFirstRow(int item, int lineCount, int column) {
  if (lineCount >= 1 && lineCount <= PrintSchedule.linesOnForm)
    ComposeRow(column);
  else
    PrintFormCells(item, column, lineCount);
  PrintLine(PrintLineBuffer, 1, 1);
}

void PrintTableRow(int item, int lineCount, int column) {
  if (lineCount <= PrintSchedule.linesOnForm && DetailRowCounter < kTotalsLine) {
    // Seeks afresh because ComposeRow can only walk forward; the row then depends on
    // DetailRowCounter alone, wherever the cursor was.
    g_entry = PrintSchedule.record ? SeekFormEntry(PrintSchedule.storageItem, DetailRowCounter) : nullptr;
    ComposeRow(column);
  } else {
    PrintFormCells(item, column, 0);
  }
  PrintLine(PrintLineBuffer, 1, 1);
  CurrentPosition.sub = 1;
}

// Takes its items from ColumnLayout, so BeginTable has to come first. Values appear only while
// DetailRowCounter is 1; later calls give blank rows of the same width.
int PrintFormCells(int, int column, int markAttached) {
  int at = column;
  CutAt(column);
  for (int k = 0; k < ColumnLayout.count; ++k) {
    const LayoutColumn& c = ColumnLayout.columns[k];
    at = PutField(at, Simulated() ? c.label : nullptr, c.gap, 't');
    const char* text = nullptr;
    if (DetailRowCounter == 1) {
      const EntryNode* cell = SeekFormEntry(c.item, 1);
      if (IsFormEntry(cell, c.item, 1) && (cell->value.kind == 'n' || cell->value.kind == 'f'))
        text = DisplayText(cell->value);
      // The note goes in the first column only, and gives way to a value of kind n or f found
      // there.
      if (k == 0 && markAttached != 0 && text == nullptr) text = kScheduleAttached;
    }
    at = PutField(at, text, c.width, c.kind);
  }
  ++DetailRowCounter;
  return at;
}

int ComposeRow(int column) {
  const EntryNode* line = nullptr;
  if (PrintSchedule.record != nullptr && DetailRowCounter < kTotalsLine) {
    const EntryKey wanted = CopyKey(PrintSchedule.storageItem, DetailRowCounter);
    while (g_entry != nullptr && CompareKeys(KeyOf(*g_entry), wanted) < 0) g_entry = g_entry->next;
    if (IsFormEntry(g_entry, PrintSchedule.storageItem, DetailRowCounter)) {
      line = g_entry;
      g_entry = g_entry->next;
    }
  }
  CutAt(column);
  int at = column;
  for (int k = 0; k < ColumnLayout.count; ++k) {
    const LayoutColumn& c = ColumnLayout.columns[k];
    at = PutField(at, Simulated() ? c.label : nullptr, c.gap, 't');
    const char* text = nullptr;
    // A line may hold fewer columns than the layout, as BeginTable can add described ones; the
    // surplus columns print blank.
    if (line != nullptr && IsDetailLine(*line) && k < DetailColumnCount(*line)) {
      if (const CellValue* value = DetailColumn(*line, k)) text = DisplayText(*value);
    }
    at = PutField(at, text, c.width, c.kind);
  }
  ++DetailRowCounter;
  return at - column;
}

void ResetLayoutState() {
  ColumnLayout = {};
  PrintSchedule = {};
  DetailRowCounter = 1;
  g_entry = nullptr;
  // The buffer's characters may stay, since with length 0 the next CutAt overwrites them with
  // blanks or ends the text at the start.
  g_length = 0;
}
