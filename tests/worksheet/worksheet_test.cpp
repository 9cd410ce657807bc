/*
 * Checks what the worksheet draws into display memory and where the cursor keys and form travel
 * lead. Apart from the two travel tests, each test builds small forms, loads them with
 * LoadTestForms, opens one with ShowForm or ShowFirstForm and then reads the screen and the shared
 * cursor globals. Loading has to come before showing, and a value is stored by first setting
 * CurrentPosition and looking up CurrentNode. Screen rows 4 to 23 hold the form, so row 4 shows
 * line TopLine + 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "entry/detail.h"
#include "menu/settings.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "platform/headless.h"
#include "platform/video.h"
#include "screen/colors.h"
#include "console/state.h"
#include "support/forms.h"
#include "worksheet/movement.h"
#include "worksheet/view.h"

namespace {

constexpr int kScheduleB = 3;  // 31 items on 24 lines

// The first number of a record is the distance from the end of the cell before it, or from the
// left margin, and the second is the cell's width. Records {10, 5}, {35, 5}, {15, 5} put cells at
// columns 10, 10 + 5 + 35 = 50 and 50 + 5 + 15 = 70.
TestLine Line(std::initializer_list<TestRecord> records) { return TestLine(records); }

// A line with one labelled cell.
TestLine Cell(const std::string& label, int cellWidth = 8, char kind = 'n') {
  // The cell starts right behind its label: "Wages " has six characters, so its cell is at column
  // 6.
  return Line({{static_cast<int>(label.size()), cellWidth, kind, label}});
}

void ShowForm(int form, int mult = 1) {
  // Item 1 is just a starting point; ShowFormTop settles on the first cell of the copy, which for
  // copy 2 of form 22 is item 58.
  CurrentPosition = {static_cast<int16_t>(form), static_cast<int16_t>(mult), 1, 1};
  ShowFormTop();
}

void StoreNumberAt(int form, int mult, int item, double number, const char* text) {
  CurrentPosition = {static_cast<int16_t>(form), static_cast<int16_t>(mult),
                     static_cast<int16_t>(item), 1};
  // The lookup goes by CurrentPosition, so it has to follow the assignment above. Both stay
  // changed afterwards, which callers use or must undo.
  CurrentNode = FindForward(EntryList.head);
  CellValue value;
  MakeNumberValue(&value, number, text);
  ASSERT_EQ(StoreCellValue(value), 0);
}

// Lines "L01", "L02", ..., each with a cell at column 4; the last line holds
// further cells up to `lastItem`.
TestForm NumberedLines(int form, int lines, int lastItem) {
  TestForm f{form, {}};
  for (int i = 1; i <= lines; ++i) {
    char label[16];
    std::snprintf(label, sizeof label, "L%02d ", i);
    f.lines.push_back(Cell(label));
  }
  // With 24 lines and lastItem 31 the last line gets seven more cells, at columns 14, 20 and so on
  // up to 50.
  for (int item = lines + 1; item <= lastItem; ++item) f.lines.back().push_back({2, 4, 'n', "xx"});
  return f;
}

}  // namespace

TEST(WorksheetView, Form1040ShowsStatusLineFormRowsAndKeyHints) {
  TestForm f1040{1, {Cell("Wages ", 12), Cell("Interest ", 12)}};
  ASSERT_TRUE(LoadTestForms({f1040}));
  ShowFirstForm();
  std::string status = ScreenRow(0);
  EXPECT_EQ(status.substr(0, 62), "client       Form 1040   1  Mult 1   Item 1   Sub 1  L1  T 6  ");
  EXPECT_EQ(ScreenAttr(0, 0), ColorSlots[27]);
  EXPECT_EQ(ScreenText(0, 4, 18), "Wages             ");
  EXPECT_EQ(ScreenAttr(6, 4), ColorSlots[5]);  // the first cell is highlighted
  EXPECT_EQ(ScreenAttr(0, 4), ColorSlots[6]);
  EXPECT_EQ(ScreenText(0, 2, 15), "   Enter Value ");
  EXPECT_EQ(ScreenRow(24).substr(0, 70),
            "/ Menu F1 Help F2 Edit F7 Form Back F8 Form Forward F9 Compute F10 Del");
  // Two lines fill rows 4 and 5, so row 6 is the first one past the end of the form.
  EXPECT_EQ(ScreenRow(6), std::string(80, ' '));  // beyond the last line: empty rows
}

TEST(WorksheetView, ValuesFollowTheDisplayRulesOfTheirCellKind) {
  // One cell a line, so items 1 to 6 stand on rows 4 to 9, and the two-character labels put them
  // all at column 2.
  TestForm b{kScheduleB,
             {Cell("a ", 10), Cell("b ", 10), Cell("c ", 3, 'b'), Cell("d ", 10), Cell("e ", 11, 's'), Cell("f ", 10)}};
  ASSERT_TRUE(LoadTestForms({b}));
  StoreNumberAt(kScheduleB, 1, 1, 1234, "1234");
  StoreNumberAt(kScheduleB, 1, 2, -1234, "-1234");
  // Form and copy are still those that StoreNumberAt set; only the item has to change.
  CurrentPosition.item = 3;
  CurrentNode = FindForward(EntryList.head);
  CellValue box;
  MakeTextValue(&box, 'B', "yes");
  ASSERT_EQ(StoreCellValue(box), 0);
  CurrentPosition.item = 4;
  CurrentNode = FindForward(EntryList.head);
  CellValue formula;
  MakeFormulaValue(&formula, 3.333, "10/3", "3");
  ASSERT_EQ(StoreCellValue(formula), 0);
  CurrentPosition.item = 5;
  CurrentNode = FindForward(EntryList.head);
  CellValue ssn;
  MakeTextValue(&ssn, 'S', "123456789");
  ASSERT_EQ(StoreCellValue(ssn), 0);
  CurrentPosition.item = 6;
  CurrentNode = FindForward(EntryList.head);
  CellValue word;
  MakeTextValue(&word, 'N', "none");
  ASSERT_EQ(StoreCellValue(word), 0);

  ShowForm(kScheduleB);
  // A negative amount gets angle brackets. A positive one leaves the place of the closing bracket
  // blank, so the digits of both line up.
  EXPECT_EQ(ScreenText(2, 5, 10), "   <1,234>");
  EXPECT_EQ(ScreenAttr(5, 5), ColorSlots[8]);
  EXPECT_EQ(ScreenText(2, 6, 3), "X  ");
  EXPECT_EQ(ScreenText(2, 7, 10), "        3 ");
  EXPECT_EQ(ScreenAttr(10, 7), ColorSlots[7]);
  EXPECT_EQ(ScreenText(2, 8, 11), "123-45-6789");
  // A word in an amount cell, as the detail window and the summary show it.
  EXPECT_EQ(ScreenText(2, 9, 10), "none      ");
  // The cursor cell is highlighted and line 2 shows the typed number.
  EXPECT_EQ(ScreenText(2, 4, 10), "    1,234 ");
  EXPECT_EQ(ScreenAttr(2, 4), ColorSlots[5]);
  EXPECT_EQ(ScreenText(0, 1, 8), "1  1234 ");
  // On the formula cell line 2 shows the formula.
  ShowCurrentCell(false);
  // Three steps from item 1 to item 4, the cell with the formula.
  MoveDown();
  MoveDown();
  MoveDown();
  DrawStatusValues();
  EXPECT_EQ(ScreenText(0, 1, 8), "4  10/3 ");
}

TEST(WorksheetMovement, UpAndDownTakeTheNearestCellAndSettleTiesAsTheyShould) {
  TestForm b{kScheduleB,
             {Line({{40, 5, 'n', "one"}}),
              Line({{10, 5, 'n', "two"}, {35, 5, 'n', ""}, {15, 5, 'n', ""}}),
              Line({{30, 5, 'n', "three"}}),
              Line({{20, 5, 'n', "four"}, {15, 5, 'n', ""}}),
              Line({{30, 5, 'n', "five"}})}};
  ASSERT_TRUE(LoadTestForms({b}));
  ShowForm(kScheduleB);
  ASSERT_EQ(CursorColumn, 40);
  MoveDown();  // cells at 10, 50 and 70: 50 is nearer than 10
  EXPECT_EQ(CurrentPosition.item, 3);
  EXPECT_EQ(CursorColumn, 50);
  EXPECT_EQ(CursorLine, 2);
  MoveDown();  // a line with a single cell left of the column
  EXPECT_EQ(CurrentPosition.item, 5);
  EXPECT_EQ(CursorColumn, 30);
  MoveDown();  // cells at 20 and 40 from 30: the tie keeps the left cell
  EXPECT_EQ(CurrentPosition.item, 6);
  EXPECT_EQ(CursorColumn, 20);
  MoveDown();
  EXPECT_EQ(CurrentPosition.item, 8);
  MoveUp();  // the same tie going up keeps the right cell
  EXPECT_EQ(CurrentPosition.item, 7);
  EXPECT_EQ(CursorColumn, 40);
  EXPECT_EQ(CursorLine, 4);
}

TEST(WorksheetMovement, RightAndLeftCrossLinesAndStopAtTheItemExtents) {
  TestForm b{kScheduleB,
             {Line({{2, 4, 'n', "a"}, {2, 4, 'n', "b"}}), Line({{10, 0, 't', "no cells"}}),
              Line({{3, 4, 'n', "c"}})}};
  ASSERT_TRUE(LoadTestForms({b}));
  ShowForm(kScheduleB);
  MoveRight();
  EXPECT_EQ(CurrentPosition.item, 2);
  EXPECT_EQ(CursorColumn, 8);
  MoveRight();  // past the line without cells
  EXPECT_EQ(CurrentPosition.item, 4);
  EXPECT_EQ(CursorLine, 3);
  EXPECT_EQ(CursorColumn, 3);
  MoveLeft();
  EXPECT_EQ(CurrentPosition.item, 2);
  EXPECT_EQ(CursorLine, 1);
  EXPECT_EQ(CursorColumn, 8);
  MoveLeft();
  MoveLeft();  // on the first item: nothing
  EXPECT_EQ(CurrentPosition.item, 1);
  EXPECT_EQ(CursorColumn, 2);
}

TEST(WorksheetMovement, DownFromTheBottomRowScrollsAndDrawsOnlyTheNewLine) {
  ASSERT_TRUE(LoadTestForms({NumberedLines(kScheduleB, 24, 31)}));
  ShowForm(kScheduleB);
  for (int i = 0; i < 19; ++i) MoveDown();
  ASSERT_EQ(CursorLine, 20);
  ASSERT_EQ(TopLine, 0);
  DisplayMemory()[(10 * 80 + 79) * 2] = 'Z';  // survives a scroll, not a full redraw
  MoveDown();
  EXPECT_EQ(TopLine, 1);
  EXPECT_EQ(CursorLine, 21);
  EXPECT_EQ(ScreenText(0, 4, 3), "L02");
  EXPECT_EQ(ScreenText(0, 23, 3), "L21");
  // The marker was on row 10 and moved up one row with the text.
  EXPECT_EQ(ScreenChar(79, 9), 'Z');
  for (int i = 0; i < 3; ++i) MoveDown();
  EXPECT_EQ(ScreenText(0, 23, 3), "L24");
  MoveDown();  // the last line: nothing more
  EXPECT_EQ(CursorLine, 24);
  MoveUp();
  for (int i = 0; i < 20; ++i) MoveUp();
  EXPECT_EQ(CursorLine, 3);
  EXPECT_EQ(TopLine, 2);
  EXPECT_EQ(ScreenText(0, 4, 3), "L03");
}

TEST(WorksheetMovement, PageDownLandsOnTheLastLinesAndPageUpReturns) {
  TestForm b = NumberedLines(kScheduleB, 24, 31);
  ASSERT_TRUE(LoadTestForms({b}));
  ShowForm(kScheduleB);
  for (int i = 0; i < 4; ++i) MoveDown();
  ASSERT_EQ(CursorLine, 5);
  PageDown();
  EXPECT_EQ(CursorLine, 24);
  EXPECT_EQ(TopLine, 4);
  EXPECT_EQ(ScreenText(0, 4, 3), "L05");
  PageDown();  // on the last line: nothing
  EXPECT_EQ(CursorLine, 24);
  PageUp();
  EXPECT_EQ(CursorLine, 4);
  EXPECT_EQ(TopLine, 0);

  // A last line without a cell: the nearest cell before it.
  b.lines.back() = Line({{6, 0, 't', "ending"}});
  ASSERT_TRUE(LoadTestForms({b}));
  ShowForm(kScheduleB);
  for (int i = 0; i < 4; ++i) MoveDown();
  PageDown();
  EXPECT_EQ(CursorLine, 23);
  EXPECT_EQ(CurrentPosition.item, 23);
}

TEST(WorksheetMovement, HomeEndAndTheirCtrlFormsReachTheEndsOfScreenAndForm) {
  TestForm b = NumberedLines(kScheduleB, 24, 31);
  ASSERT_TRUE(LoadTestForms({b}));
  ShowForm(kScheduleB);
  MoveScreenEnd();
  EXPECT_EQ(CursorLine, 20);
  MoveFormEnd();
  EXPECT_EQ(CurrentPosition.item, 31);
  EXPECT_EQ(TopLine, 4);
  EXPECT_EQ(ScreenText(0, 23, 3), "L24");
  MoveRight();  // nothing beyond the last cell
  EXPECT_EQ(CurrentPosition.item, 31);
  MoveScreenTop();
  EXPECT_EQ(CursorLine, 5);
  EXPECT_EQ(CurrentPosition.item, 5);
  MoveFormTop();
  EXPECT_EQ(CurrentPosition.item, 1);
  EXPECT_EQ(TopLine, 0);
  EXPECT_EQ(ScreenText(0, 4, 3), "L01");
}

TEST(WorksheetView, LaterCopiesOfForm4797OpenOnLine41AtItem58) {
  TestForm f{22, {UniformLine(18, 2, 2)}};
  for (int line = 2; line <= 101; ++line) {
    char label[16];
    std::snprintf(label, sizeof label, "M%03d", line);
    f.lines.push_back(Cell(label, 6));
  }
  ASSERT_TRUE(LoadTestForms({f}));
  ShowForm(22, 2);
  EXPECT_EQ(TopLine, 40);
  EXPECT_EQ(CursorLine, 41);
  EXPECT_EQ(CurrentPosition.item, 58);
  EXPECT_EQ(ScreenText(0, 4, 4), "M041");
  MoveUp();  // the first line of the copy
  EXPECT_EQ(CurrentPosition.item, 58);
  MoveLeft();
  EXPECT_EQ(CurrentPosition.item, 58);
}

TEST(WorksheetView, AFormWithoutRecordsShowsAnEmptyWorksheet) {
  ASSERT_TRUE(LoadTestForms({NumberedLines(kScheduleB, 24, 31)}));
  ShowForm(kScheduleB);
  // Makes sure that a prompt was there, as otherwise the empty row checked below would prove
  // nothing.
  ASSERT_NE(ScreenText(0, 2, 9), "         ");
  ShowForm(2);  // Schedule A has no records here
  EXPECT_EQ(CurrentDescription, nullptr);
  EXPECT_EQ(ScreenRow(2), std::string(80, ' ')) << "no prompt left from the form before";
  EXPECT_EQ(ScreenRow(4), std::string(80, ' '));
  // CurrentDescription is null now, so the movement functions must cope with having no current
  // cell.
  MoveDown();
  PageDown();
  MoveFormEnd();
  EXPECT_EQ(CurrentPosition.form, 2);
  ShowForm(kScheduleB);
  EXPECT_EQ(ScreenText(0, 4, 3), "L01");
}

TEST(WorksheetTravel, ByFormFollowsTheListOrder) {
  TravelMode = 1;
  struct Case {
    int from;
    bool forward;
    int to;
  } cases[] = {{38, true, 39}, {40, true, 40}, {2, false, 1}, {1, false, 1}, {7, true, 9}, {9, false, 7}};
  for (const auto& c : cases) {
    CurrentPosition = {static_cast<int16_t>(c.from), 1, 1, 1};
    // Cleared before each case so that the value checked below comes from this one call: 2 after a
    // change of form, 0 when the travel stays where it is.
    RedrawRequest = 0;
    c.forward ? TravelForward() : TravelBack();
    EXPECT_EQ(CurrentPosition.form, c.to) << c.from;
    EXPECT_EQ(RedrawRequest, c.from == c.to ? 0 : 2) << c.from;
  }
}

TEST(WorksheetTravel, ByDataSkipsToTheNextCopyWithEntries) {
  TravelMode = 0;
  // Copies 1 and 3 get an entry and copy 2 stays empty, so travel by data has to pass over it.
  StoreNumberAt(4, 1, 5, 10, "10");
  StoreNumberAt(4, 3, 5, 30, "30");
  // The second store left the position on copy 3; both the position and its node go back to copy
  // 1.
  CurrentPosition = {4, 1, 5, 1};
  CurrentNode = FindForward(EntryList.head);
  TravelForward();
  EXPECT_EQ(CurrentPosition.form, 4);
  EXPECT_EQ(CurrentPosition.mult, 3);
  EXPECT_EQ(DetailCloseRequest, 1);
  RedrawRequest = 0;
  // Looked up again for the new position, so that the travel starts from the entry of copy 3.
  CurrentNode = FindForward(EntryList.head);
  TravelForward();  // no later entries
  EXPECT_EQ(CurrentPosition.mult, 3);
  EXPECT_EQ(RedrawRequest, 0);
  TravelBack();
  EXPECT_EQ(CurrentPosition.mult, 1);
}

TEST(WorksheetView, FullWidthLinesLeaveTheRowsBelowThemAlone) {
  TestForm b{kScheduleB, {}};
  for (int i = 1; i <= 24; ++i) {
    char label[16];
    std::snprintf(label, sizeof label, "W%02d", i);
    // 72 + 8 = 80, so the cell ends in the last column, and drawing it must not run over into the
    // next row.
    b.lines.push_back(Line({{72, 8, 'n', label}}));
  }
  ASSERT_TRUE(LoadTestForms({b}));
  ShowForm(kScheduleB);
  EXPECT_EQ(ScreenRow(24).substr(0, 6), "/ Menu");
  for (int i = 0; i < 23; ++i) MoveDown();
  ASSERT_EQ(TopLine, 4);
  for (int i = 0; i < 20; ++i) MoveUp();  // the last one scrolls a line in above
  EXPECT_EQ(TopLine, 3);
  EXPECT_EQ(ScreenText(0, 4, 3), "W04");
  EXPECT_EQ(ScreenText(0, 5, 3), "W05");
  EXPECT_EQ(ScreenRow(24).substr(0, 6), "/ Menu");
}
