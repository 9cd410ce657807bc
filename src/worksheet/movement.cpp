/*
 * Moves the worksheet cursor from cell to cell, line to line and page to page within a form copy,
 * and travels between forms. Cursor moves walk the linked records, counting line ends, and write
 * the shared cursor state only once a target is found, so a refused move changes nothing. SetCell
 * then stores the record, item, line and column, the matching entry node is looked up, and TopLine
 * is adjusted where the move can scroll. TopLine is the line just above the first visible one, so
 * lines TopLine + 1 to TopLine + kFormRows are on screen. Travel only stores a destination and
 * raises requests.
 */
#include "worksheet/movement.h"

#include "model/settings.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "console/state.h"
#include "worksheet/view.h"

namespace {

// A walk over the records of the current form that counts item numbers alongside
// and refuses to leave the list or the item extents of the copy.
struct Walk {
  // The count starts at the current item, so a walk has to begin at CurrentDescription for the
  // extent checks to hold.
  DescriptionNode* record;
  int count;

  explicit Walk(DescriptionNode* start) : record(start), count(CurrentPosition.item) {}
  bool Forward() {
    DescriptionNode* next = NextRecord(record);
    if (next == nullptr || count + 1 > LastItem) return false;
    record = next;
    ++count;
    return true;
  }
  bool Back() {
    DescriptionNode* prev = PrevRecord(record);
    if (prev == nullptr || count - 1 < FirstItem) return false;
    record = prev;
    --count;
    return true;
  }
};

// Call this before looking up CurrentNode: the lookup is handed only a starting node, while the
// new item is stored here.
void SetCell(DescriptionNode* record, int line, int column) {
  CurrentDescription = record;
  CurrentPosition.item = record->item;
  CursorLine = static_cast<int16_t>(line);
  CursorColumn = static_cast<int16_t>(column);
}

void ScrollDownwardMove(int lineEnds, DescriptionNode* startRecord, EntryNode* startEntry) {
  int g = CursorLine - TopLine - kFormRows;
  if (g > 0) {
    TopLine = static_cast<int16_t>(CursorLine - kFormRows);
    ScrollInBelow(g, lineEnds, startRecord, startEntry);
  }
}

void ScrollUpwardMove() {
  int g = TopLine + 1 - CursorLine;
  if (g > 0) {
    TopLine = static_cast<int16_t>(CursorLine - 1);
    ScrollInAbove(g);
  }
}

// Keeps the cursor line inside the twenty rows below `top`.
int TopShowingCursor(int top) {
  if (CursorLine > top + kFormRows) top = CursorLine - kFormRows;
  if (CursorLine <= top) top = CursorLine - 1;
  return top;
}

}  // namespace

void MoveRight() {
  if (CurrentDescription == nullptr || CurrentPosition.item >= LastItem) return;
  DescriptionNode* start = CurrentDescription;
  EntryNode* startEntry = CurrentNode;
  int lineEnds = 0;
  int column;
  if (start->endOfLine) {
    column = 0;
    lineEnds = 1;
  } else {
    // A record's text comes before its cell, so the next cell starts after this cell and the texts
    // between. From column 10 with width 8 and a following text of 5, it starts at 23.
    column = CursorColumn + start->cellWidth;
  }
  Walk walk(start);
  for (;;) {
    if (!walk.Forward()) return;
    column += walk.record->textWidth;
    // The cell test comes before the line-end test: a line end on the target record itself must
    // not be counted, since the cursor stays on that line.
    if (walk.record->cellWidth != 0) break;
    if (walk.record->endOfLine) {
      ++lineEnds;
      column = 0;
    }
  }
  SetCell(walk.record, CursorLine + lineEnds, column);
  CurrentNode = FindForward(CurrentNode);
  ScrollDownwardMove(lineEnds, start, startEntry);
}

void MoveLeft() {
  if (CurrentDescription == nullptr || CurrentPosition.item <= FirstItem) return;
  int lineEnds = 0;
  Walk walk(CurrentDescription);
  for (;;) {
    if (!walk.Back()) return;
    // Stepping back onto a record that ends a line means entering the line above, so it counts
    // even when that record holds the target cell.
    if (walk.record->endOfLine) ++lineEnds;
    if (walk.record->cellWidth != 0) break;
  }
  SetCell(walk.record, CursorLine - lineEnds, CellColumnOf(walk.record));
  CurrentNode = FindBackward(CurrentNode);
  ScrollUpwardMove();
}

void MoveDown() {
  if (CurrentDescription == nullptr || CurrentPosition.item >= LastItem) return;
  DescriptionNode* start = CurrentDescription;
  EntryNode* startEntry = CurrentNode;
  Walk walk(start);
  // Runs to the last record of the current line; the next step then lands on the first record of
  // the line below.
  while (!walk.record->endOfLine) {
    if (!walk.Forward()) return;
  }
  int lineEnds = 1;
  if (!walk.Forward()) return;
  // Lines without a cell are passed over, each adding to the distance the cursor moves down.
  while (walk.record->cellWidth == 0) {
    if (walk.record->endOfLine) ++lineEnds;
    if (!walk.Forward()) return;
  }
  DescriptionNode* chosen = walk.record;
  int chosenColumn = CellColumnOf(chosen);
  if (chosenColumn < CursorColumn) {
    // Along that line, the cell nearest the cursor column; a tie keeps the left one.
    int column = chosenColumn + chosen->cellWidth;
    // Works on a copy, because running out of records here only ends the search and keeps the cell
    // chosen so far.
    Walk along = walk;
    while (!along.record->endOfLine && along.Forward()) {
      column += along.record->textWidth;
      if (along.record->cellWidth != 0) {
        if (column == CursorColumn) {
          chosen = along.record;
          chosenColumn = column;
          break;
        }
        if (column < CursorColumn) {
          chosen = along.record;
          chosenColumn = column;
        } else {
          // The first cell right of the cursor column competes with the last one left of it. For
          // cursor column 20 and cells at 12 and 26, the distances are 8 and 6, so 26 wins; at 28
          // both are 8 and 12 stays.
          if (column - CursorColumn < CursorColumn - chosenColumn) {
            chosen = along.record;
            chosenColumn = column;
          }
          break;
        }
      }
      column += along.record->cellWidth;
    }
  }
  SetCell(chosen, CursorLine + lineEnds, chosenColumn);
  CurrentNode = FindForward(CurrentNode);
  ScrollDownwardMove(lineEnds, start, startEntry);
}

void MoveUp() {
  if (CurrentDescription == nullptr || CursorLine <= FirstLine) return;
  Walk walk(CurrentDescription);
  // Stops on the last record of the line above, so the search for a cell runs from right to left,
  // the reverse of MoveDown.
  do {
    if (!walk.Back()) return;
  } while (!walk.record->endOfLine);
  int lineEnds = 1;
  while (walk.record->cellWidth == 0) {
    if (!walk.Back()) return;
    if (walk.record->endOfLine) ++lineEnds;
  }
  DescriptionNode* chosen = walk.record;
  int chosenColumn = CellColumnOf(chosen);
  if (CursorColumn < chosenColumn) {
    // Along the same line to the left; a tie keeps the right cell.
    Walk along = walk;
    int column = chosenColumn;
    for (;;) {
      DescriptionNode* right = along.record;
      DescriptionNode* prev = PrevRecord(right);
      // Looks at the previous record before stepping, since one that ends a line belongs to the
      // line above and must not be considered.
      if (prev == nullptr || prev->endOfLine || !along.Back()) break;
      // Goes from one cell start to the one on its left by taking off the right record's text and
      // the left record's cell. From 30, with a text of 6 and a cell of 10, it gives 14. A record
      // without a cell takes off nothing for itself now, and its text on the next pass.
      column -= right->textWidth + along.record->cellWidth;
      if (along.record->cellWidth == 0) continue;
      if (column == CursorColumn) {
        chosen = along.record;
        chosenColumn = column;
        break;
      }
      if (column > CursorColumn) {
        chosen = along.record;
        chosenColumn = column;
      } else {
        // For cursor column 20 and cells at 14 and 26 both distances are 6, and the strict
        // comparison keeps 26.
        if (CursorColumn - column < chosenColumn - CursorColumn) {
          chosen = along.record;
          chosenColumn = column;
        }
        break;
      }
    }
  }
  SetCell(chosen, CursorLine - lineEnds, chosenColumn);
  CurrentNode = FindBackward(CurrentNode);
  ScrollUpwardMove();
}

namespace {

// Walks from the form's first record to the first record of line `stopLine`, or to
// the record at position `stopPosition` in the form, then on to the first record
// with a cell, and makes it the current cell. False when the records run out.
bool MoveFromFormStart(int stopLine, int stopPosition) {
  DescriptionNode* p = FormStart;
  if (p == nullptr) return false;
  int line = 1;
  int position = 1;
  int column = 0;
  for (;;) {
    // A stopPosition above 0 decides alone; otherwise stopLine does. With stopLine 21 the walk
    // passes twenty line ends and stops on the record after the last of them.
    if (stopPosition > 0 ? position >= stopPosition : line >= stopLine) break;
    if (p->endOfLine) {
      ++line;
      column = 0;
    } else {
      column += p->textWidth + p->cellWidth;
    }
    p = NextRecord(p);
    ++position;
    if (p == nullptr) return false;
  }
  column = CellColumnOf(p);
  while (p->cellWidth == 0) {
    if (p->endOfLine) ++line;
    p = NextRecord(p);
    if (p == nullptr) return false;
    column = CellColumnOf(p);
  }
  SetCell(p, line, column);
  // The target may lie before the current cell, so the search starts at the form's anchor rather
  // than at CurrentNode.
  CurrentNode = FindForward(FormAnchor);
  return true;
}

// From a record, the last record with a cell at or before it; `line` follows the walk.
DescriptionNode* BackToCell(DescriptionNode* record, int& line) {
  while (record != nullptr && record->cellWidth == 0) {
    record = PrevRecord(record);
    // The line changes on arrival at a record that ends a line, whereas ForwardToCell changes it
    // on leaving one.
    if (record != nullptr && record->endOfLine) --line;
  }
  return record;
}

// From a record, the first record with a cell at or after it.
DescriptionNode* ForwardToCell(DescriptionNode* record, int& line) {
  while (record != nullptr && record->cellWidth == 0) {
    if (record->endOfLine) ++line;
    record = NextRecord(record);
  }
  return record;
}

}  // namespace

void MoveScreenTop() {
  if (CurrentDescription == nullptr) return;
  // TopLine stays as it is; only the cursor goes to the first visible line.
  MoveFromFormStart(TopLine + 1, 0);
}

void MoveFormTop() {
  if (CurrentDescription == nullptr) return;
  if (!MoveFromFormStart(0, FirstItem)) return;
  // Rows are redrawn only if the form was scrolled away from its first line.
  if (TopLine != FirstLine - 1) {
    TopLine = static_cast<int16_t>(FirstLine - 1);
    DrawFormRows();
  }
}

void MoveScreenEnd() {
  DescriptionNode* current = CurrentDescription;
  if (current == nullptr || CurrentPosition.item >= LastItem || CursorLine > LastLine) return;
  int bottom = TopLine + kFormRows;
  if (CursorLine == LastLine && current->endOfLine) return;
  if (CursorLine > bottom) return;
  if (CursorLine == bottom && current->endOfLine) return;
  Walk walk(current);
  int line = CursorLine;
  while (line < bottom && walk.record->item != LastItem) {
    // Read before the step, because the line number grows only once the record that ends the line
    // has been left.
    bool ends = walk.record->endOfLine != 0;
    if (!walk.Forward()) return;
    if (ends) ++line;
  }
  // From the start of the bottom line, runs on to its end so that BackToCell finds its rightmost
  // cell, or one further up if the line has none.
  while (!walk.record->endOfLine && walk.record->item != LastItem) {
    if (!walk.Forward()) break;
  }
  DescriptionNode* target = BackToCell(walk.record, line);
  if (target == nullptr) return;
  SetCell(target, line, CellColumnOf(target));
  CurrentNode = FindForward(CurrentNode);
}

void MoveFormEnd() {
  if (CurrentDescription == nullptr || CurrentPosition.item >= LastItem) return;
  Walk walk(CurrentDescription);
  int line = CursorLine;
  while (walk.count < LastItem) {
    bool ends = walk.record->endOfLine != 0;
    if (!walk.Forward()) return;
    if (ends) ++line;
  }
  DescriptionNode* target = BackToCell(walk.record, line);
  if (target == nullptr) return;
  SetCell(target, line, CellColumnOf(target));
  CurrentNode = FindForward(CurrentNode);
  if (CursorLine > TopLine + kFormRows) {
    int top = CursorLine - kFormRows;
    // The cap keeps the window from reaching past LastLine: with LastLine 50 and 20 rows, TopLine
    // goes no higher than 30.
    if (top > LastLine - kFormRows) top = LastLine - kFormRows;
    TopLine = static_cast<int16_t>(top);
    DrawFormRows();
  }
}

void PageDown() {
  if (CurrentDescription == nullptr || CursorLine >= LastLine) return;
  int target = CursorLine + kFormRows;
  if (target > LastLine) target = LastLine;
  int top = TopLine + kFormRows;
  if (top > LastLine - kFormRows) top = LastLine - kFormRows;
  // A copy shorter than the window gives a small or negative top, which is brought back to the
  // line above FirstLine.
  if (top < FirstLine) top = FirstLine - 1;
  DescriptionNode* p = CurrentDescription;
  int line = CursorLine;
  // Ends on the first record of the target line. With TopLine 20, the cursor on 35, LastLine 50
  // and 20 rows, target is cut from 55 to 50 and top from 40 to 30.
  while (line < target) {
    if (p->endOfLine) ++line;
    p = NextRecord(p);
    if (p == nullptr) return;
  }
  // The search for a cell heads towards the middle of the new window: forward from its upper half,
  // back from its lower half. Target 50 with top 30 is 20 lines down, more than 10, so it goes
  // back.
  p = (target - top <= kFormRows / 2) ? ForwardToCell(p, line) : BackToCell(p, line);
  if (p == nullptr) return;
  SetCell(p, line, CellColumnOf(p));
  CurrentNode = FindForward(CurrentNode);
  // The search may have left the planned window by crossing lines without cells, so top is
  // corrected before it is compared and drawn.
  top = TopShowingCursor(top);
  if (top != TopLine) {
    TopLine = static_cast<int16_t>(top);
    DrawFormRows();
  }
}

void PageUp() {
  if (CurrentDescription == nullptr || CursorLine <= FirstLine) return;
  int target = CursorLine - kFormRows;
  if (target < FirstLine) target = FirstLine;
  int top = TopLine - kFormRows;
  if (top < FirstLine) top = FirstLine - 1;
  DescriptionNode* p = CurrentDescription;
  int line = CursorLine;
  // Walking backwards ends on the last record of the target line, not on its first as in PageDown.
  while (line > target) {
    p = PrevRecord(p);
    if (p == nullptr) return;
    if (p->endOfLine) --line;
  }
  p = (target - top <= kFormRows / 2) ? ForwardToCell(p, line) : BackToCell(p, line);
  if (p == nullptr) return;
  SetCell(p, line, CellColumnOf(p));
  // The new cell usually lies before the old one, so the forward search has to start from the
  // form's anchor.
  CurrentNode = FindForward(FormAnchor);
  top = TopShowingCursor(top);
  if (top != TopLine) {
    TopLine = static_cast<int16_t>(top);
    DrawFormRows();
  }
}

namespace {

// True when the node lies after the current form copy.
bool AfterCurrentCopy(const EntryNode* node) {
  int form = CurrentPosition.form;
  // For a form type with maxMultiples 0 the copy number is ignored and the form number alone
  // decides.
  if (FormTypeOf(form).maxMultiples == 0) return node->form > form;
  return node->form > form || (node->form == form && node->mult > CurrentPosition.mult);
}

bool BeforeCurrentCopy(const EntryNode* node) {
  int form = CurrentPosition.form;
  if (FormTypeOf(form).maxMultiples == 0) return node->form < form;
  return node->form < form || (node->form == form && node->mult < CurrentPosition.mult);
}

// Draws nothing itself: the new form appears when the requests raised here are handled. The item
// in CurrentPosition is left unchanged.
void TravelTo(int form, int mult) {
  CurrentPosition.form = static_cast<int16_t>(form);
  CurrentPosition.mult = static_cast<int16_t>(mult);
  RedrawRequest = 2;
  DetailCloseRequest = 1;
}

}  // namespace

void TravelForward() {
  // With TravelMode set, travel steps through the form list whether or not a form has entries, and
  // arrives at copy 1. Otherwise it goes to the next copy that has an entry.
  if (TravelMode != 0) {
    if (CurrentPosition.form >= 40) return;
    TravelTo(FormKindAtPosition(FormListPositionOf(CurrentPosition.form) + 1), 1);
    return;
  }
  EntryNode* p = CurrentNode;
  while (p != nullptr && !AfterCurrentCopy(p)) p = p->next;
  // Running off the list, or stopping at a node that is not a valid entry, leaves the position
  // unchanged.
  if (p == nullptr || !IsValidEntry(p)) return;
  TravelTo(p->form, p->mult);
}

void TravelBack() {
  if (TravelMode != 0) {
    if (CurrentPosition.form <= 1) return;
    TravelTo(FormKindAtPosition(FormListPositionOf(CurrentPosition.form) - 1), 1);
    return;
  }
  EntryNode* p = CurrentNode;
  while (p != nullptr && !BeforeCurrentCopy(p)) p = p->prev;
  if (p == nullptr || !IsValidEntry(p)) return;
  // Only the form and copy of the entry found are used, not its item.
  TravelTo(p->form, p->mult);
}
