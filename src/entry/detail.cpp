#include "entry/detail.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "compute/framework.h"
#include "entry/editarea.h"
#include "entry/lineeditor.h"
#include "model/settings.h"
#include "model/descriptions.h"
#include "model/detailline.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "platform/keyboard.h"
#include "screen/cell.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/messages.h"
#include "console/state.h"
#include "worksheet/movement.h"
#include "worksheet/view.h"

DetailWindowState DetailWindow;
int16_t OpenScheduleIndex = 0;

namespace {

// Colour slots of the window.
constexpr int kSlotFirstTitle = 14;
constexpr int kSlotSecondTitle = 15;
constexpr int kSlotData = 16;
constexpr int kSlotHighlighted = 17;
constexpr int kSlotLineNumbers = 18;
constexpr int kSlotSeparator = 19;
constexpr int kSlotFormula = 20;
constexpr int kSlotNegative = 21;
constexpr int kSlotRow3 = 2;
constexpr int kSlotTopLine = 27;
constexpr int kSlotLine2Number = 30;

constexpr int kHeadingWidth = 77;
constexpr int kScreenColumns = 80;
constexpr int kLastUserLine = kTotalsLine - 1;

uint8_t Slot(int slot) { return ColorSlots[slot]; }

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// The key of the current line, and whether a node belongs to the current form copy
// at the schedule's storage item.
bool OnScheduleItem(const EntryNode* node) {
  return node != nullptr && node->form == CurrentPosition.form && node->mult == CurrentPosition.mult &&
         node->item == CurrentPosition.item;
}

// The column block of a node that is a detail line; null for anything else and
// for a column past the line's own count.
CellValue* LineColumn(const EntryNode* node, int column) {
  if (node == nullptr || !IsDetailLine(*node)) return nullptr;
  return DetailColumn(*node, column);
}

void PutNumberLeft(int value, int column, int row, int width, uint8_t attr) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  GotoXY(column, row);
  PutLeft(text, attr, width);
}

// One column value in its width by the column kind.
void DrawColumnValue(char kind, const CellValue* value, int width, bool highlighted) {
  const uint8_t attr = highlighted ? Slot(kSlotHighlighted) : Slot(kSlotData);
  if (value == nullptr) {
    PutBlanks(width, attr);
    return;
  }
  const char* text = CellShownText(*value);
  const bool formula = value->kind == 'f';
  uint8_t shown = attr;
  if (kind == 'n' && !highlighted) {
    if (formula) shown = Slot(kSlotFormula);
    else if (text[0] == '-') shown = Slot(kSlotNegative);
  }
  DrawCellText(static_cast<uint8_t>(kind), text, formula, width, shown);
}

// The window cursor kept in range: a column of the schedule, a line 1 to 100 and
// a top that shows it.
void NormaliseCursor(int& line, int& top, int& column) {
  line = std::clamp(line, 1, static_cast<int>(kTotalsLine));
  top = std::clamp(top, 0, kDetailMaxTop);
  if (line <= top) top = line - 1;
  if (line > top + kDetailRows) top = line - kDetailRows;
  const int last = std::max(DetailWindow.columnCount - 1, 0);
  column = std::clamp(column, 0, last);
}

void SetColumn(int column) {
  DetailWindow.column = static_cast<int16_t>(column);
  DetailWindow.screenColumn = static_cast<int16_t>(DetailScreenColumn(column));
}

void SaveStateToRecord() {
  if (!InRange(OpenScheduleIndex, 1, kDetailScheduleCount)) return;
  DetailSchedule& record = DetailScheduleTable[OpenScheduleIndex];
  record.savedColumn = static_cast<uint16_t>(DetailWindow.column);
  record.savedLine = static_cast<uint16_t>(CurrentPosition.sub);
  record.savedTop = static_cast<uint16_t>(DetailWindow.top);
}


// The first node of the schedule's lines in the current form copy, or null.
EntryNode* FirstScheduleNode() {
  const int16_t line = CurrentPosition.sub;
  CurrentPosition.sub = 1;
  EntryNode* p = FindNearNode(FormAnchor != nullptr ? FormAnchor : CurrentNode);
  const EntryKey first = CurrentKey();
  CurrentPosition.sub = line;
  while (p != nullptr && CompareKeys(KeyOf(*p), first) < 0) p = p->next;
  while (p != nullptr && p->prev != nullptr && OnScheduleItem(p->prev)) p = p->prev;
  return OnScheduleItem(p) ? p : nullptr;
}

// Whether the later of two lines sorts before the earlier one by their first columns.
bool SortsBefore(const EntryNode* later, const EntryNode* earlier) {
  const CellValue* a = LineColumn(later, 0);
  const CellValue* b = LineColumn(earlier, 0);
  if (a == nullptr || b == nullptr) return false;
  switch (DetailWindow.columnKinds[0]) {
    case 'v':
      return CellDayNumber(*a) < CellDayNumber(*b);
    case 'n':
      return CellNumber(*a) < CellNumber(*b);
    default:
      return std::strcmp(CellShownText(*a), CellShownText(*b)) < 0;
  }
}

}  // namespace

// CurrentNode and FormAnchor searched again after other code changed the list.
void RelocateWindowNodes() {
  const int16_t line = CurrentPosition.sub;
  CurrentPosition.sub = 1;
  FormAnchor = FindNearNode(FormAnchor != nullptr ? FormAnchor : CurrentNode);
  CurrentPosition.sub = line;
  CurrentNode = FindNearNode(FormAnchor);
}

CellValue* DetailLineColumn(const EntryNode* node, int column) { return LineColumn(node, column); }

// ---------------------------------------------------------------------------
// Finding a schedule

int FindDetailSchedule() {
  const int first = FormTypeOf(CurrentPosition.form).firstDetailSchedule;
  if (first == 0) return 0;
  const int form = CurrentPosition.form;
  const int item = CurrentPosition.item;
  for (int s = first; s <= kDetailScheduleCount; ++s) {
    const DetailSchedule& record = DetailScheduleTable[s];
    if (record.form > form || (record.form == form && record.firstItem > item)) return 0;
    if (record.form != form || item > record.lastItem) continue;

    const int count = std::clamp(static_cast<int>(record.columnCount), 1, kMaxDetailColumns);
    std::memset(&DetailWindow.columnKinds, 0, sizeof DetailWindow.columnKinds);
    std::memcpy(DetailWindow.columnKinds, record.columnKinds, static_cast<size_t>(count));
    std::memcpy(DetailWindow.gaps, record.gaps, sizeof DetailWindow.gaps);
    std::memcpy(DetailWindow.widths, record.widths, sizeof DetailWindow.widths);
    DetailWindow.columnCount = static_cast<int16_t>(count);
    DetailWindow.storageItem = static_cast<int16_t>(record.storageItem);
    DetailWindow.linesOnForm = record.linesOnForm;
    DetailWindow.heading1 = record.heading1;
    DetailWindow.heading2 = record.heading2;
    DetailWindow.printTitle = record.printTitle;
    int total = 0;
    for (int c = 0; c < count; ++c) total += record.gaps[c] + record.widths[c];
    DetailWindow.totalWidth = static_cast<int16_t>(total);
    return s;
  }
  return 0;
}

int DetailScreenColumn(int column) {
  int at = 3;
  const int count = std::clamp(static_cast<int>(DetailWindow.columnCount), 0, kMaxDetailColumns);
  for (int c = 0; c < column && c < count; ++c) at += DetailWindow.gaps[c] + DetailWindow.widths[c];
  if (column >= 0 && column < count) at += DetailWindow.gaps[column];
  return at;
}

// ---------------------------------------------------------------------------
// List positions

EntryNode* FindNearNode(EntryNode* from) { return FindNear(from); }

void FindDetailLine() { CurrentNode = FindNearNode(CurrentNode); }

WorksheetPlace SaveWorksheetPlace() {
  return {CurrentPosition.form, CurrentPosition.mult, CurrentPosition.item, CurrentPosition.sub,
          FormStart, CurrentDescription};
}

void RestoreWorksheetPlace(const WorksheetPlace& place) {
  CurrentPosition.form = place.form;
  CurrentPosition.mult = place.mult;
  CurrentPosition.item = 1;
  CurrentPosition.sub = 1;
  FormAnchor = FindNearNode(FormAnchor != nullptr ? FormAnchor : CurrentNode);
  CurrentPosition.item = place.item;
  CurrentPosition.sub = place.sub;
  CurrentNode = FindNearNode(FormAnchor);
  FormStart = place.formStart;
  CurrentDescription = place.description;
}

// ---------------------------------------------------------------------------
// Drawing

void DrawDetailHeadings() {
  GotoXY(0, 2);
  PutBlanks(3, Slot(kSlotFirstTitle));
  PutLeft(DetailWindow.heading1 != nullptr ? DetailWindow.heading1 : "", Slot(kSlotFirstTitle), kHeadingWidth);
  GotoXY(0, 3);
  PutBlanks(3, Slot(kSlotSecondTitle));
  PutLeft(DetailWindow.heading2 != nullptr ? DetailWindow.heading2 : "", Slot(kSlotSecondTitle), kHeadingWidth);
}

void DrawDetailLines() {
  const int16_t line = CurrentPosition.sub;
  const int first = DetailWindow.top + 1;
  CurrentPosition.sub = static_cast<int16_t>(first);
  EntryNode* p = FindNearNode(FormAnchor != nullptr ? FormAnchor : CurrentNode);
  CurrentPosition.sub = line;
  // A node before the first shown line (the search may stop next to its place).
  while (p != nullptr && OnScheduleItem(p) && p->sub < first) p = p->next;

  const int count = DetailWindow.columnCount;
  const int separator = DetailWindow.totalWidth + 3;
  for (int row = 0; row < kDetailRows; ++row) {
    const int number = first + row;
    while (p != nullptr && OnScheduleItem(p) && p->sub < number) p = p->next;
    const EntryNode* node = (OnScheduleItem(p) && p->sub == number) ? p : nullptr;
    PutNumberLeft(number, 0, kDetailFirstRow + row, 3, Slot(kSlotLineNumbers));
    for (int c = 0; c < count; ++c) {
      PutBlanks(DetailWindow.gaps[c], Slot(kSlotSeparator));
      DrawColumnValue(DetailWindow.columnKinds[c], LineColumn(node, c), DetailWindow.widths[c], false);
    }
    if (separator < kScreenColumns) {
      GotoXY(separator + 1, kDetailFirstRow + row);
      if (separator + 1 < kScreenColumns) ClearToEol(Slot(kSlotSeparator));
    }
  }
  if (separator < kScreenColumns) DrawVLine(separator, kDetailFirstRow, kDetailRows, Slot(kSlotSeparator));
}

namespace {

// Row 0: the status line with the window's form, copy, storage item and line.
void DrawDetailTopLine() {
  DrawStatusLine();
  const uint8_t attr = Slot(kSlotTopLine);
  PutNumberLeft(CurrentPosition.form, 25, 0, 3, attr);
  PutNumberLeft(CurrentPosition.mult, 33, 0, 4, attr);
  PutNumberLeft(CurrentPosition.item, 42, 0, 4, attr);
  PutNumberLeft(CurrentPosition.sub, 50, 0, 3, attr);
  PutNumberLeft(CursorLine, 54, 0, 3, attr);
  PutNumberLeft(CursorColumn, 59, 0, 3, attr);
  // The indicator stands where the column number is drawn: it is put back whole.
  if (EndMode) ShowEndModeIndicator();
}

}  // namespace

void DrawDetailWindow() {
  DrawDetailTopLine();
  DrawDetailHeadings();
  DrawDetailLines();
}

void ShowDetailCell(bool highlighted) {
  const int column = DetailWindow.column;
  const int row = kDetailFirstRow + CurrentPosition.sub - DetailWindow.top - 1;
  if (InRange(row, kDetailFirstRow, kDetailFirstRow + kDetailRows - 1) && InRange(column, 0, DetailWindow.columnCount - 1)) {
    GotoXY(DetailWindow.screenColumn, row);
    const CellValue* value = IsCurrentKey(CurrentNode) ? LineColumn(CurrentNode, column) : nullptr;
    DrawColumnValue(DetailWindow.columnKinds[column], value, DetailWindow.widths[column], highlighted);
  }
  GotoXY(3, 1);
}

void DrawDetailStatus() {
  DrawDetailTopLine();
  if (!PointMode) {
    PutNumberLeft(CurrentPosition.sub, 0, 1, 3, Slot(kSlotLine2Number));
    const CellValue* value = IsCurrentKey(CurrentNode) ? LineColumn(CurrentNode, DetailWindow.column) : nullptr;
    if (value != nullptr) PutLeft(CellTypedText(*value), Slot(kSlotData), kHeadingWidth);
    else ClearToEol(Slot(kSlotData));
  }
  GotoXY(3, 1);
}

// ---------------------------------------------------------------------------
// Cursor keys

bool DetailCursorKey(uint8_t scan) {
  int line = CurrentPosition.sub;
  int top = DetailWindow.top;
  int column = DetailWindow.column;
  const int last = std::max(DetailWindow.columnCount - 1, 0);
  switch (scan) {
    case Scan::Up:
    case Scan::Down:
    case Scan::Left:
    case Scan::Right:
    case Scan::PgUp:
    case Scan::PgDn:
    case Scan::Home:
    case Scan::CtrlHome:
    case Scan::CtrlEnd:
    case Scan::End:
    case Scan::Ins:
      break;
    default:
      return false;
  }
  ShowDetailCell(false);
  switch (scan) {
    case Scan::Up:
      if (EndMode) {
        line = top + 1;
        SetEndMode(0);
      } else if (line <= 1) {
        Beep();
      } else {
        --line;
        if (line <= top) top = line - 1;
      }
      break;
    case Scan::Down:
      if (EndMode) {
        line = top + kDetailRows;
        SetEndMode(0);
      } else if (line >= kTotalsLine) {
        Beep();
      } else {
        ++line;
        if (line > top + kDetailRows) top = line - kDetailRows;
      }
      break;
    case Scan::Left:
      if (EndMode) {
        column = 0;
        SetEndMode(0);
      } else if (column <= 0) {
        Beep();
      } else {
        --column;
      }
      break;
    case Scan::Right:
      if (EndMode) {
        column = last;
        SetEndMode(0);
      } else if (column >= last) {
        Beep();
      } else {
        ++column;
      }
      break;
    case Scan::PgUp:
      if (line <= 1) {
        Beep();
        break;
      }
      line = std::max(line - kDetailRows, 1);
      top = std::max(top - kDetailRows, 0);
      break;
    case Scan::PgDn:
      if (line >= kTotalsLine) {
        Beep();
        break;
      }
      line = std::min(line + kDetailRows, static_cast<int>(kTotalsLine));
      top = std::min(top + kDetailRows, kDetailMaxTop);
      break;
    case Scan::Home:
      line = top + 1;
      column = 0;
      break;
    case Scan::CtrlHome:
      line = 1;
      column = 0;
      top = 0;
      break;
    case Scan::CtrlEnd:
      if (line >= kTotalsLine) Beep();
      line = kTotalsLine;
      column = last;
      top = kDetailMaxTop;
      break;
    case Scan::End:
      SetEndMode(!EndMode);
      break;
    default:
      break;
  }
  NormaliseCursor(line, top, column);
  SetColumn(column);
  if (line != CurrentPosition.sub) {
    CurrentPosition.sub = static_cast<int16_t>(line);
    FindDetailLine();
  }
  if (top != DetailWindow.top) {
    DetailWindow.top = static_cast<int16_t>(top);
    DrawDetailLines();
  }
  return true;
}

// ---------------------------------------------------------------------------
// The window

const uint8_t* BeginDetailWindow(const uint8_t* hints, int line, int top, int column) {
  ShowWait();
  const uint8_t* saved = KeyHintList;
  KeyHintList = hints;
  DetailWindowOpen = 1;
  CurrentPosition.item = DetailWindow.storageItem;
  CurrentPosition.sub = 1;
  FormAnchor = FindNearNode(CurrentNode);
  NormaliseCursor(line, top, column);
  DetailWindow.top = static_cast<int16_t>(top);
  SetColumn(column);
  DetailCloseRequest = 0;
  EndMode = 0;
  CurrentPosition.sub = static_cast<int16_t>(line);
  DrawDetailWindow();
  CurrentNode = FindNearNode(FormAnchor);
  ClearWait();
  return saved;
}

void EndDetailWindow(const uint8_t* savedHints) {
  SaveStateToRecord();
  OpenScheduleIndex = 0;
  DetailWindowOpen = 0;
  if (SessionDone) {
    EndMode = 0;
    return;
  }
  KeyHintList = savedHints;
  DrawKeyHints();
  if (RedrawRequest == 0) RedrawRequest = 3;
  SetEndMode(0);
  GotoXY(0, 3);
  ClearToEol(Slot(kSlotRow3));
}

// ---------------------------------------------------------------------------
// Storing and erasing

int StoreColumnValue() { return StoreColumnRecord(EditArea.value); }

int StoreColumnRecord(const CellValue& record) {
  const Notice notice = StoreDetailColumn(DetailWindow.column, DetailWindow.columnCount, record);
  if (!notice) return 0;
  MessageCode = notice.code;
  ReportMessage(notice.extra.c_str());
  return 1;
}

void EraseDetailColumn() { EraseDetailColumnAt(DetailWindow.column); }

void EraseDetailSchedule() {
  if (OpenScheduleIndex == 0) {
    MessageCode = Message::EraseCurrentInDetailOnly;
    ReportMessage("Current ");
    return;
  }
  ShowWait();
  EntryNode* p = FirstScheduleNode();
  while (OnScheduleItem(p)) {
    EntryNode* next = p->next;
    if (IsDetailLine(*p)) FreeDetailColumns(p);
    UnlinkEntryNode(p);
    FreeEntryNode(p);
    p = next;
  }
  if (RedrawRequest == 0) RedrawRequest = 3;
  CurrentPosition.sub = 1;
  DetailWindow.top = 0;
  SetColumn(0);
  RelocateWindowNodes();
  DrawDetailLines();
  ClearWait();
}

void SortDetailSchedule() {
  if (OpenScheduleIndex == 0) {
    MessageCode = Message::EraseCurrentInDetailOnly;
    ReportMessage("Current ");
    return;
  }
  ShowWait();
  const int16_t line = CurrentPosition.sub;

  std::vector<EntryNode*> lines;
  for (EntryNode* p = FirstScheduleNode(); OnScheduleItem(p) && p->sub <= kLastUserLine; p = p->next)
    lines.push_back(p);

  EntryNode* before = lines.empty() ? nullptr : lines.front()->prev;
  EntryNode* after = lines.empty() ? nullptr : lines.back()->next;

  // Insertion sort: a line smaller than the one before it moves back before the
  // earliest line of the run greater than it. Equal lines keep their order.
  bool moved = false;
  for (size_t j = 1; j < lines.size(); ++j) {
    size_t i = j;
    while (i > 0 && SortsBefore(lines[j], lines[i - 1])) --i;
    if (i == j) continue;
    std::rotate(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.begin() + static_cast<std::ptrdiff_t>(j),
                lines.begin() + static_cast<std::ptrdiff_t>(j) + 1);
    moved = true;
  }

  if (moved) {
    // The lines are one run of the list: relink them between its old neighbours.
    int16_t number = 1;
    for (EntryNode* p : lines) p->sub = number++;
    RelinkRun(before, after, lines.data(), lines.size());
  }

  CurrentPosition.sub = line;
  RelocateWindowNodes();
  if (RedrawRequest == 0) RedrawRequest = 3;
  ClearWait();
}

void ResetDetailState() {
  std::memset(static_cast<void*>(&DetailWindow), 0, sizeof DetailWindow);
  OpenScheduleIndex = 0;
  EndMode = 0;
  DetailCloseRequest = 0;
}
