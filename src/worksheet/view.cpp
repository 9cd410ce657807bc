#include "worksheet/view.h"

#include <cstdio>

#include "files/session.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "screen/cell.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/state.h"

DescriptionNode* FormStart = nullptr;
DescriptionNode* CurrentDescription = nullptr;
int16_t CursorLine = 1;
int16_t CursorColumn = 0;
int16_t TopLine = 0;
int16_t CursorRow = 4;
int16_t FirstItem = 1;
int16_t LastItem = 1;
int16_t FirstLine = 1;
int16_t LastLine = 1;
int16_t PointMode = 0;

void ResetWorksheetState() {
  FormStart = CurrentDescription = nullptr;
  CursorLine = 1;
  CursorColumn = 0;
  TopLine = 0;
  CursorRow = 4;
  FirstItem = LastItem = FirstLine = LastLine = 1;
  PointMode = 0;
}

namespace {

bool InCurrentForm(const DescriptionNode* record) {
  return record != nullptr && record->form == CurrentPosition.form;
}

uint8_t Slot(int slot) { return ColorSlots[slot]; }

uint8_t UpperKind(uint8_t kind) { return (kind >= 'a' && kind <= 'z') ? kind - 32 : kind; }

bool IsFormula(const CellValue& value) { return value.kind == 'f'; }

void PutNumberLeft(int value, int column, int row, int width, uint8_t attr) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  GotoXY(column, row);
  PutLeft(text, attr, width);
}

// Draws a stored value in a cell of `width` by the display rule of its kind letter.
void DrawValue(uint8_t cellKind, const CellValue& value, int width, uint8_t attr) {
  DrawCellText(cellKind, CellDisplayText(value), IsFormula(value), width, attr);
}

// The colour of a value drawn among the form lines.
uint8_t LineValueAttr(uint8_t cellKind, const CellValue& value) {
  uint8_t kind = UpperKind(cellKind);
  if (kind == 'P') return Slot(9);
  if (kind == 'N' && !IsFormula(value) && CellDisplayText(value)[0] == '-') return Slot(8);
  return IsFormula(value) ? Slot(7) : Slot(4);
}

bool KeyBefore(const EntryNode* node, int16_t item) {
  EntryKey key = KeyOf(*node);
  EntryKey target{CurrentPosition.form, CurrentPosition.mult, item, CurrentPosition.sub};
  if (FormTypeOf(CurrentPosition.form).maxMultiples == 0) key.mult = target.mult;
  return CompareKeys(key, target) < 0;
}

bool KeyIs(const EntryNode* node, int16_t item) {
  if (node == nullptr) return false;
  return node->form == CurrentPosition.form && node->item == item &&
         node->sub == CurrentPosition.sub &&
         (node->mult == CurrentPosition.mult || FormTypeOf(CurrentPosition.form).maxMultiples == 0);
}

void DrawRecord(const DescriptionNode* record, EntryNode*& entry) {
  if ((record->cellKind | 0x20) == 'q') {
    PutRepeat(0xC4, Slot(6), record->textWidth);
  } else {
    PutLeft(record->label, Slot(6), record->textWidth);
  }
  // Skip entries of earlier cells (detail lines and the like) that no record shows.
  while (entry != nullptr && KeyBefore(entry, record->item)) entry = entry->next;
  if (KeyIs(entry, record->item)) {
    DrawValue(record->cellKind, entry->value, record->cellWidth,
              LineValueAttr(record->cellKind, entry->value));
    entry = entry->next;
  } else {
    PutBlanks(record->cellWidth, UpperKind(record->cellKind) == 'P' ? Slot(9) : Slot(4));
  }
}

// First record of form line `line` (1-based), or null.
DescriptionNode* FirstRecordOfLine(int line) {
  DescriptionNode* p = InCurrentForm(FormStart) ? FormStart : nullptr;
  for (int n = 1; p != nullptr && n < line; p = NextRecord(p)) {
    if (p->endOfLine) ++n;
  }
  return p;
}

void ComputeCursorRow() { CursorRow = static_cast<int16_t>(CursorLine - TopLine + 3); }

}  // namespace

DescriptionNode* NextRecord(const DescriptionNode* record) {
  if (record == nullptr) return nullptr;
  DescriptionNode* next = record->next;
  return InCurrentForm(next) ? next : nullptr;
}

DescriptionNode* PrevRecord(const DescriptionNode* record) {
  if (record == nullptr) return nullptr;
  DescriptionNode* prev = record->prev;
  return InCurrentForm(prev) ? prev : nullptr;
}

int CellColumnOf(const DescriptionNode* record) {
  int column = record->textWidth;
  for (const DescriptionNode* p = PrevRecord(record); p != nullptr && !p->endOfLine; p = PrevRecord(p))
    column += p->textWidth + p->cellWidth;
  return column;
}

const char* CellDisplayText(const CellValue& value) { return CellShownText(value); }

const char* CellLine2Text(const CellValue& value, uint8_t /*cellKind*/) { return CellTypedText(value); }

void EnterFormCopy() {
  const FormExtent& extent = FormExtentOf(CurrentPosition.form, CurrentPosition.mult);
  LastItem = extent.lastItem;
  FirstItem = extent.firstItem;
  LastLine = extent.lastLine;
  FirstLine = extent.firstLine;

  DescriptionNode* first = (CurrentPosition.form >= 1 && CurrentPosition.form <= 40)
                               ? FormDescriptionIndex[CurrentPosition.form]
                               : nullptr;
  FormStart = CurrentDescription = InCurrentForm(first) ? first : nullptr;

  EntryNode* anchor = FormAnchor;
  EntryNode* found;
  int16_t form = CurrentPosition.form;
  int16_t mult = CurrentPosition.mult;
  if (EntryNode* start = CopyStartNode(form, mult)) {
    found = FindForward(start);
  } else if (anchor == nullptr) {
    found = FindForward(EntryList.head);
  } else if (anchor->form == form && anchor->mult == mult) {
    found = FindBackward(anchor);
  } else if (anchor->form < form || (anchor->form == form && mult >= anchor->mult)) {
    found = FindForward(anchor);
  } else if (anchor->form / 2 + 2 < form) {
    found = FindBackward(anchor);
  } else {
    found = FindForward(EntryList.head);
  }
  FormAnchor = CurrentNode = found;
}

namespace {

// Steps 2 to 6 of showing a form copy from its top.
void BuildFormTop() {
  CurrentPosition.item = 1;
  CurrentPosition.sub = 1;
  CursorLine = 1;
  RedrawRequest = 0;
  EnterFormCopy();

  CursorColumn = 0;
  DescriptionNode* p = FormStart;
  while (p != nullptr) {
    CursorColumn += p->textWidth;
    if (p->item >= FirstItem) break;
    if (p->endOfLine) {
      ++CursorLine;
      CursorColumn = 0;
    } else {
      CursorColumn += p->cellWidth;
    }
    p = NextRecord(p);
  }
  TopLine = static_cast<int16_t>(CursorLine - 1);
  while (p != nullptr && p->cellWidth == 0) {
    if (p->endOfLine) {
      ++CursorLine;
      CursorColumn = 0;
    }
    p = NextRecord(p);
    if (p != nullptr) CursorColumn += p->textWidth;
  }
  if (p != nullptr) {
    CurrentDescription = p;
    CurrentPosition.item = p->item;
  } else {
    // A form without a cell to stand on: an empty worksheet.
    CurrentDescription = nullptr;
    CursorLine = static_cast<int16_t>(TopLine + 1);
    CursorColumn = 0;
  }
  CurrentNode = FindForward(FormAnchor);

  GotoXY(0, 3);
  ClearToEol(Slot(2));
  ComputeCursorRow();
  DrawStatusLine();
  DrawStatusValues();
  DrawFormRows();
  ShowCurrentCell(true);
}

}  // namespace

void ShowFormTop() {
  ShowWait();
  BuildFormTop();
  ClearWait();
}

void ShowFirstForm() {
  CurrentPosition.form = 1;
  CurrentPosition.mult = 1;
  BuildFormTop();
  ClearWait();
}

void RepaintWorksheet() {
  DrawStatusLine();
  GotoXY(0, 3);
  ClearToEol(Slot(2));
  DrawFormRows();
  RedrawRequest = 0;
  ComputeCursorRow();
  DrawStatusValues();
  ShowCurrentCell(true);
}

void DrawStatusLine() {
  uint8_t attr = Slot(27);
  GotoXY(0, 0);
  PutLeft(CurrentSession.clientName, attr, 12);
  PutBlanks(1, attr);
  PutLeft(FormTypeOf(CurrentPosition.form).name, attr, 12);
  PutString("   Mult     Item     Sub    L   T", attr);
  ClearToEol(attr);
  RefreshIndicators();
  if (EndMode) ShowEndModeIndicator();
  if (WaitFlag) ShowWait();
  DrawKeyHints();
}

void DrawStatusValues() {
  uint8_t attr = Slot(27);
  PutNumberLeft(CurrentPosition.form, 25, 0, 3, attr);
  PutNumberLeft(CurrentPosition.mult, 33, 0, 4, attr);
  PutNumberLeft(CurrentPosition.item, 42, 0, 4, attr);
  PutNumberLeft(CurrentPosition.sub, 50, 0, 3, attr);
  PutNumberLeft(CursorLine, 54, 0, 3, attr);
  PutNumberLeft(CursorColumn, 59, 0, 3, attr);
  if (!PointMode) {
    PutNumberLeft(CurrentPosition.item, 0, 1, 3, Slot(30));
    if (CurrentCellHasValue()) {
      uint8_t kind = CurrentDescription ? CurrentDescription->cellKind : 0;
      PutLeft(CellLine2Text(CurrentNode->value, kind), Slot(31), 77);
    } else {
      ClearToEol(Slot(31));
    }
  }
  DrawPrompt();
  GotoXY(3, 1);
}

void DrawPrompt() {
  if (CurrentDescription == nullptr) {
    // No cell to prompt for: no prompt left over from the form before.
    GotoXY(0, 2);
    ClearToEol(Slot(0));
    return;
  }
  static const char kEnter[] = "   Enter ";
  static const char kBlank[] = "   ";
  static const char kMove[] = " for active cell or use cursor keys to move to another cell";
  static const char kOrMove[] = " or use cursor keys to move to another cell";
  const char* first = kEnter;
  const char* word = "Text";
  const char* third = kMove;
  uint8_t kind = CurrentDescription->cellKind;
  switch (kind) {
    case 'n': word = "Value"; break;
    case 'd': case 'v': word = "Date"; break;
    case 's': word = "Social Security #"; third = kOrMove; break;
    case 'e': word = "Employer ID #"; third = kOrMove; break;
    case 'r': word = "Ratio"; break;
    case 'c': case 'o': word = "Code"; break;
    case 'b': case 'y': first = kBlank; word = "Check box"; break;
    case 'z': word = "Zip Code"; break;
    case 'p': first = kBlank; word = "Protected cell"; third = " no entry allowed"; break;
    case 'a': word = "Carry code"; third = " using F2 or command compute carry { /cc }"; break;
    default:
      if (!(kind >= 'a' && kind <= 'z')) {
        first = "   Press ";
        word = "F6";
        third = " for detail data entry window";
      }
      break;
  }
  GotoXY(0, 2);
  if (PointMode) {
    PutString(word, Slot(1));
  } else {
    PutString(first, Slot(0));
    PutString(word, Slot(1));
    PutString(third, Slot(0));
  }
  ClearToEol(Slot(0));
}

void DrawFormRows() {
  DescriptionNode* record = FirstRecordOfLine(TopLine + 1);
  int item = record ? record->item : 1;
  DrawLines(kFirstFormRow, item, kFormRows, record, FindItemForward(FormAnchor, static_cast<int16_t>(item)));
}

void DrawLines(int firstRow, int item, int count, DescriptionNode* record, EntryNode* entry) {
  for (int i = 0; i < count; ++i) {
    int row = firstRow + i;
    GotoXY(0, row);
    int line = TopLine + 1 + (row - kFirstFormRow);
    if (line <= LastLine) {
      while (record != nullptr) {
        // Item numbers without a record draw nothing.
        if (record->item > item) item = record->item;
        DrawRecord(record, entry);
        bool ends = record->endOfLine != 0;
        record = NextRecord(record);
        ++item;
        if (ends) break;
      }
    }
    // A line of the full 80 columns leaves the cursor on the next row, which is not its to clear.
    if ((WhereXY() >> 8) == row) ClearToEol(Slot(6));
  }
}

void ScrollInBelow(int newLines, int lineEnds, DescriptionNode* startRecord, EntryNode* startEntry) {
  if (newLines <= 0) return;
  if (newLines >= kFormRows) {
    DrawFormRows();
    return;
  }
  ScrollUp(kFirstFormRow, kFirstFormRow + kFormRows - 1, newLines, Slot(6));
  int skip = lineEnds - newLines + 1;
  if (skip < 1) skip = 1;
  DescriptionNode* p = startRecord;
  while (p != nullptr && skip > 0) {
    if (p->endOfLine) --skip;
    p = NextRecord(p);
  }
  int item = p ? p->item : LastItem + 1;
  DrawLines(kFirstFormRow + kFormRows - newLines, item, newLines, p,
            FindItemForward(startEntry, static_cast<int16_t>(item)));
}

void ScrollInAbove(int newLines) {
  if (newLines <= 0) return;
  if (newLines >= kFormRows) {
    DrawFormRows();
    return;
  }
  ScrollDown(kFirstFormRow, kFirstFormRow + kFormRows - 1, newLines, Slot(6));
  DescriptionNode* p = CurrentDescription;
  while (p != nullptr && p->item != 1) {
    DescriptionNode* prev = PrevRecord(p);
    if (prev == nullptr || prev->endOfLine) break;
    p = prev;
  }
  int16_t savedItem = CurrentPosition.item;
  if (p != nullptr) CurrentPosition.item = p->item;
  EntryNode* entry = FindBackward(CurrentNode);
  CurrentPosition.item = savedItem;
  DrawLines(kFirstFormRow, p ? p->item : 1, newLines, p, entry);
}

void ShowCurrentCell(bool highlighted) {
  ComputeCursorRow();
  GotoXY(CursorColumn, CursorRow);
  if (CurrentDescription != nullptr) {
    uint8_t kind = CurrentDescription->cellKind;
    int width = CurrentDescription->cellWidth;
    uint8_t attr = highlighted ? Slot(5) : Slot(4);
    if (CurrentCellHasValue()) {
      const CellValue& value = CurrentNode->value;
      if (!highlighted) {
        const char* text = CellDisplayText(value);
        if (IsFormula(value)) attr = Slot(7);
        else if (text[0] == '-') attr = Slot(8);
        else if (UpperKind(kind) == 'P' && text[0] >= '0' && text[0] <= '9') attr = Slot(9);
      }
      DrawValue(kind, value, width, attr);
    } else {
      if (!highlighted && UpperKind(kind) == 'P') attr = Slot(9);
      PutBlanks(width, attr);
    }
  }
  GotoXY(3, 1);
}

void RepaintAsRequested() {
  switch (RedrawRequest) {
    case 1: ShowFirstForm(); break;
    case 2: ShowFormTop(); break;
    case 3: RepaintWorksheet(); break;
    default: break;
  }
}
