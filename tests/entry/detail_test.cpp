#include "entry/detail.h"
#include "startup/detailloop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "entry/entry_forms.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "platform/farheap.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "console/keyboard.h"
#include "console/messages.h"
#include "startup/startup.h"
#include "console/state.h"
#include "support/entries.h"
#include "support/keys.h"
#include "worksheet/movement.h"
#include "worksheet/view.h"
#include "startup/reset.h"

namespace {

constexpr int kWagesItem = 81;
constexpr int kWagesStorage = 301;

// Runs the worksheet's F6 with the keys pushed so far. When the keys run out
// inside the window, the window is left as it stands for the test to look at.
bool RunF6() { return !RunUntilKeysRunOut(OpenDetailWindowFromWorksheet); }

// Opens the window state for (form, item) without its key loop.
void OpenWindowFor(int form, int item, int line = 1, int top = 0, int column = 0) {
  CurrentPosition = {static_cast<int16_t>(form), 1, static_cast<int16_t>(item), 1};
  const int schedule = FindDetailSchedule();
  ASSERT_NE(schedule, 0);
  OpenScheduleIndex = static_cast<int16_t>(schedule);
  DetailWindow.openingItem = static_cast<int16_t>(item);
  BeginDetailWindow(HintsDetail, line, top, column);
}

// Stores a text in column `column` of line `line` of the open window.
void PutColumnText(int line, int column, const char* text, uint8_t kind = 'T') {
  CurrentPosition.sub = static_cast<int16_t>(line);
  DetailWindow.column = static_cast<int16_t>(column);
  CellValue record;
  MakeTextValue(&record, kind, text);
  ASSERT_EQ(StoreColumnRecord(record), 0);
}

void PutColumnNumber(int line, int column, double number, const char* text) {
  CurrentPosition.sub = static_cast<int16_t>(line);
  DetailWindow.column = static_cast<int16_t>(column);
  CellValue record;
  MakeNumberValue(&record, number, text);
  ASSERT_EQ(StoreColumnRecord(record), 0);
}

// The node is the one with the current key or lies right beside where it would be.
bool NextToPlace(const EntryNode* node) {
  if (node == nullptr) return false;
  const int order = CompareKeys(KeyOf(*node), CurrentKey());
  if (order == 0) return true;
  if (order < 0) return node->next == nullptr || CompareKeys(KeyOf(*node->next), CurrentKey()) > 0;
  return node->prev == nullptr || CompareKeys(KeyOf(*node->prev), CurrentKey()) < 0;
}

uint32_t FarHeapUsed() { return FarHeapBudget() - FarFreeBytes(); }

// Puts the far-heap budget back however the test ends.
struct BudgetGuard {
  ~BudgetGuard() { SetFarHeapBudget(kDefaultFarHeapBudget); }
};

std::string ColumnText(const EntryNode* line, int column) {
  const CellValue* value = line != nullptr ? DetailColumn(*line, column) : nullptr;
  return value != nullptr ? CellShownText(*value) : "";
}

}  // namespace

TEST(DetailWindow, F6OnTheWagesCellOpensTheWagesScheduleWithFiveColumns) {
  WorksheetAt(kWagesItem);
  // Four steps right reach the last column; the fifth beeps.
  for (int i = 0; i < 5; ++i) PushScan(Scan::Right);
  EXPECT_FALSE(RunF6());

  EXPECT_EQ(OpenScheduleIndex, 1);
  EXPECT_EQ(DetailWindowOpen, 1);
  EXPECT_EQ(DetailWindow.columnCount, 5);
  EXPECT_STREQ(DetailWindow.columnKinds, "tonnn");
  EXPECT_EQ(DetailWindow.column, 4);
  EXPECT_EQ(Headless().bells(), 1);
  EXPECT_EQ(CurrentPosition.item, kWagesStorage);
  EXPECT_EQ(CurrentPosition.sub, 1);

  std::string heading = "   1040, Line 7 - Wages                  Code    Wages  Withheld     FICA";
  EXPECT_EQ(ScreenRow(2), heading + std::string(80 - heading.size(), ' '));
  EXPECT_EQ(ScreenText(0, 3, 45), "   Description                         t or s");
  EXPECT_EQ(ScreenAttr(3, 2), ColorSlots[14]);
  EXPECT_EQ(ScreenAttr(3, 3), ColorSlots[15]);
  EXPECT_EQ(ScreenText(0, 4, 3), "1  ");
  EXPECT_EQ(ScreenText(0, 23, 3), "20 ");
  EXPECT_EQ(ScreenAttr(0, 4), ColorSlots[18]);
  // Columns t 40/0, o 1/1, n 9/1, n 10/0, n 9/0: 71 columns, separator at 74.
  EXPECT_EQ(DetailScreenColumn(2), 46);
  EXPECT_EQ(DetailScreenColumn(4), 65);
  for (int row = 4; row <= 23; ++row) EXPECT_EQ(ScreenChar(74, row), 0xB3) << row;
  EXPECT_EQ(ScreenAttr(74, 4), ColorSlots[19]);
  EXPECT_EQ(ScreenText(42, 0, 4), "301 ");
  EXPECT_EQ(ScreenText(50, 0, 3), "1  ");
  // The current cell (line 1, FICA) is highlighted.
  EXPECT_EQ(ScreenAttr(65, 4), ColorSlots[17]);
  EXPECT_EQ(ScreenAttr(3, 4), ColorSlots[16]);
}

TEST(DetailWindow, TheWagesScheduleOfTheBuiltForm1040) {
  ASSERT_TRUE(entry_forms::LoadBuiltForms());
  ShowFirstForm();
  for (int guard = 0; CurrentPosition.item < kWagesItem && guard < 300; ++guard) MoveRight();
  ASSERT_EQ(CurrentPosition.item, kWagesItem);
  PushScan(Scan::Right);
  PushScan(Scan::Right);
  PushScan(Scan::Down);
  PushScan(Scan::Down);
  PushText("31500");
  PushEnter();
  PushScan(Scan::F6);
  ASSERT_TRUE(RunF6());
  EXPECT_EQ(ScreenText(3, 2, 20), "1040, Line 7 - Wages");
  EXPECT_EQ(ScreenText(46, 6, 9), "  31,500 ");
  const EntryNode* line = NodeAt(1, 1, kWagesStorage, 3);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(DetailColumnCount(*line), 5);
  EXPECT_EQ(ColumnText(line, 2), "31500");
  // Back on the wages cell of the worksheet.
  EXPECT_EQ(CurrentPosition.item, kWagesItem);
  EXPECT_EQ(CurrentPosition.sub, 1);
  EXPECT_EQ(CurrentDescription->cellKind, 'N');
}

TEST(DetailWindow, RefusesCellsWithoutASchedule) {
  WorksheetAt(1);  // a lower-case cell
  PushSpace();
  EXPECT_TRUE(RunF6());
  EXPECT_STREQ(CurrentMessage, "A supporting detail schedule is not available for this field");
  EXPECT_EQ(OpenScheduleIndex, 0);

  MoveRight();
  for (int guard = 0; CurrentPosition.item < 82 && guard < 10; ++guard) MoveRight();
  ASSERT_EQ(CurrentPosition.item, 82);  // upper case, but no schedule serves item 82
  PushSpace();
  EXPECT_TRUE(RunF6());
  EXPECT_STREQ(CurrentMessage, "Can't find paramaters for this supporting schedule");
  EXPECT_EQ(OpenScheduleIndex, 0);
  EXPECT_EQ(CurrentPosition.item, 82);
}

TEST(DetailWindow, AValueInTheWagesColumnOfLine3MakesThatDetailLine) {
  WorksheetAt(kWagesItem);
  PushScan(Scan::Right);
  PushScan(Scan::Right);
  PushScan(Scan::Down);
  PushScan(Scan::Down);
  PushText("5000");
  PushEnter();
  EXPECT_FALSE(RunF6());

  const EntryNode* line = NodeAt(1, 1, kWagesStorage, 3);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(EntryCount(), 1);
  ASSERT_TRUE(IsDetailLine(*line));
  ASSERT_EQ(DetailColumnCount(*line), 5);
  for (int c = 0; c < 5; ++c) EXPECT_EQ(DetailColumn(*line, c) != nullptr, c == 2) << c;
  EXPECT_DOUBLE_EQ(CellNumber(*DetailColumn(*line, 2)), 5000.0);
  EXPECT_EQ(CurrentNode, line);
  // Shown as an amount on row 6 (line 3), highlighted, and as typed on row 1.
  EXPECT_EQ(ScreenText(46, 6, 9), "   5,000 ");
  EXPECT_EQ(ScreenAttr(50, 6), ColorSlots[17]);
  EXPECT_EQ(ScreenText(0, 1, 8), "3  5000 ");
}

TEST(DetailWindow, F10OnTheOnlyValueOfALineRemovesTheLine) {
  WorksheetAt(kWagesItem);
  const uint32_t before = FarHeapUsed();
  PushText("Acme");  // line 1, description
  PushEnter();
  PushScan(Scan::Down);
  PushScan(Scan::Right);
  PushScan(Scan::Right);
  PushText("300");
  PushEnter();
  PushScan(Scan::F10);
  PushScan(Scan::F6);
  EXPECT_TRUE(RunF6());
  EXPECT_EQ(NodeAt(1, 1, kWagesStorage, 2), nullptr);
  ASSERT_NE(NodeAt(1, 1, kWagesStorage, 1), nullptr);
  EXPECT_EQ(EntryCount(), 1);
  EXPECT_EQ(EntryList.head, EntryList.tail);
  EXPECT_EQ(ScreenText(46, 5, 9), "         ");

  // Removing the last line leaves the list empty and every block freed.
  RepaintWorksheet();
  PushScan(Scan::Up);
  PushScan(Scan::Left);
  PushScan(Scan::Left);
  PushScan(Scan::F10);
  PushScan(Scan::F10);  // nothing left to remove
  PushScan(Scan::F6);
  EXPECT_TRUE(RunF6());
  EXPECT_EQ(EntryList.head, nullptr);
  EXPECT_EQ(EntryList.tail, nullptr);
  EXPECT_EQ(FarHeapUsed(), before);
}

TEST(DetailWindow, AnEditEndedByACursorKeyStoresAndMoves) {
  WorksheetAt(kWagesItem);
  PushText("Acme");
  PushScan(Scan::Down);
  PushText("Bolt");
  PushEnter();
  PushScan(Scan::F6);
  EXPECT_TRUE(RunF6());
  EXPECT_EQ(ColumnText(NodeAt(1, 1, kWagesStorage, 1), 0), "Acme");
  EXPECT_EQ(ColumnText(NodeAt(1, 1, kWagesStorage, 2), 0), "Bolt");

  // F2 edits the stored text from its end.
  PushScan(Scan::F2);
  PushText("s");
  PushEnter();
  PushScan(Scan::F6);
  EXPECT_TRUE(RunF6());
  EXPECT_EQ(ColumnText(NodeAt(1, 1, kWagesStorage, 2), 0), "Bolts");
}

TEST(DetailWindow, ClosingAndReopeningKeepsLineColumnAndScroll) {
  WorksheetAt(kWagesItem);
  PushScan(Scan::PgDn);  // line 21, top 20
  PushScan(Scan::Down);
  PushScan(Scan::Down);
  PushScan(Scan::Right);
  PushScan(Scan::F6);
  EXPECT_TRUE(RunF6());
  EXPECT_EQ(OpenScheduleIndex, 0);
  EXPECT_EQ(DetailWindowOpen, 0);
  EXPECT_EQ(RedrawRequest, 3);
  // The worksheet position is back.
  EXPECT_EQ(CurrentPosition.item, kWagesItem);
  EXPECT_EQ(CurrentPosition.sub, 1);
  EXPECT_EQ(KeyHintList, HintsWorksheet);
  EXPECT_EQ(ScreenRow(3), std::string(80, ' '));

  RepaintWorksheet();
  EXPECT_FALSE(RunF6());
  EXPECT_EQ(CurrentPosition.sub, 23);
  EXPECT_EQ(DetailWindow.top, 20);
  EXPECT_EQ(DetailWindow.column, 1);
  EXPECT_EQ(ScreenText(0, 4, 3), "21 ");
  EXPECT_EQ(ScreenAttr(DetailScreenColumn(1), 6), ColorSlots[17]);
}

TEST(DetailWindow, CursorKeys) {
  struct Case {
    const char* name;
    int line, top, column;
    std::vector<uint8_t> keys;
    int wantLine, wantTop, wantColumn, wantBells;
  };
  const std::vector<Case> cases = {
      {"down scrolls by one", 20, 0, 0, {Scan::Down}, 21, 1, 0, 0},
      {"up scrolls by one", 21, 20, 0, {Scan::Up}, 20, 19, 0, 0},
      {"up at line 1 beeps", 1, 0, 0, {Scan::Up}, 1, 0, 0, 1},
      {"down at line 100 beeps", 100, 80, 0, {Scan::Down}, 100, 80, 0, 1},
      {"left at column 0 beeps", 5, 0, 0, {Scan::Left}, 5, 0, 0, 1},
      {"right at the last column beeps", 5, 0, 4, {Scan::Right}, 5, 0, 4, 1},
      {"pgdn from 95 reaches 100", 95, 80, 0, {Scan::PgDn}, 100, 80, 0, 0},
      {"pgdn", 3, 0, 0, {Scan::PgDn}, 23, 20, 0, 0},
      {"pgup", 30, 25, 0, {Scan::PgUp}, 10, 5, 0, 0},
      {"pgup at line 1 beeps", 1, 0, 0, {Scan::PgUp}, 1, 0, 0, 1},
      {"end right", 5, 0, 1, {Scan::End, Scan::Right}, 5, 0, 4, 0},
      {"end left", 5, 0, 3, {Scan::End, Scan::Left}, 5, 0, 0, 0},
      {"end up", 37, 30, 2, {Scan::End, Scan::Up}, 31, 30, 2, 0},
      {"end down", 37, 30, 2, {Scan::End, Scan::Down}, 50, 30, 2, 0},
      {"end twice is off", 5, 0, 1, {Scan::End, Scan::End, Scan::Right}, 5, 0, 2, 0},
      {"home", 37, 30, 3, {Scan::Home}, 31, 30, 0, 0},
      {"ctrl home", 37, 30, 3, {Scan::CtrlHome}, 1, 0, 0, 0},
      {"ctrl end", 7, 0, 1, {Scan::CtrlEnd}, 100, 80, 4, 0},
      {"ctrl end at line 100 beeps", 100, 80, 0, {Scan::CtrlEnd}, 100, 80, 4, 1},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    Headless().Reset();
    OpenWindowFor(1, kWagesItem, c.line, c.top, c.column);
    for (uint8_t key : c.keys) EXPECT_TRUE(DetailCursorKey(key)) << c.name;
    EXPECT_EQ(CurrentPosition.sub, c.wantLine) << c.name;
    EXPECT_EQ(DetailWindow.top, c.wantTop) << c.name;
    EXPECT_EQ(DetailWindow.column, c.wantColumn) << c.name;
    EXPECT_EQ(DetailWindow.screenColumn, DetailScreenColumn(c.wantColumn)) << c.name;
    EXPECT_EQ(EndMode, 0) << c.name;
    EXPECT_EQ(Headless().bells(), c.wantBells) << c.name;
    EXPECT_EQ(ScreenText(0, 4, 3).substr(0, std::to_string(c.wantTop + 1).size()), std::to_string(c.wantTop + 1))
        << c.name;
  }
  EXPECT_FALSE(DetailCursorKey(Scan::F3));
}

TEST(DetailWindow, EndModeIndicator) {
  OpenWindowFor(1, kWagesItem);
  DetailCursorKey(Scan::End);
  EXPECT_EQ(EndMode, 1);
  EXPECT_EQ(ScreenText(58, 0, 3), "End");
  EXPECT_EQ(ScreenAttr(58, 0), ColorSlots[28]);
  DetailCursorKey(Scan::End);
  EXPECT_EQ(EndMode, 0);
  EXPECT_EQ(ScreenText(58, 0, 3), "   ");
  EXPECT_EQ(ScreenAttr(58, 0), ColorSlots[27]);
}

TEST(DetailWindow, CursorFollowsTheLinesInTheList) {
  OpenWindowFor(1, kWagesItem);
  PutColumnText(2, 0, "two");
  PutColumnText(40, 0, "forty");
  PutColumnText(99, 0, "ninety-nine");
  // A cell before the schedule and a node after it in the list.
  CurrentPosition.item = 5;
  CurrentPosition.sub = 1;
  CurrentNode = FindForward(EntryList.head);
  CellValue cell;
  MakeNumberValue(&cell, 1, "1");
  ASSERT_EQ(StoreCellValue(cell), 0);
  CurrentPosition = {2, 1, 1, 1};
  CurrentNode = FindForward(EntryList.head);
  ASSERT_EQ(StoreCellValue(cell), 0);

  CurrentPosition = {1, 1, kWagesStorage, 1};
  CurrentNode = EntryList.head;
  const std::vector<std::pair<uint8_t, int>> moves = {
      {Scan::Down, 2}, {Scan::PgDn, 22}, {Scan::CtrlEnd, 100}, {Scan::Up, 99}, {Scan::CtrlHome, 1}, {Scan::PgDn, 21}};
  for (auto [key, line] : moves) {
    DetailCursorKey(key);
    ASSERT_EQ(CurrentPosition.sub, line);
    const bool stored = line == 2 || line == 40 || line == 99;
    EXPECT_EQ(IsCurrentKey(CurrentNode), stored) << line;
    EXPECT_TRUE(NextToPlace(CurrentNode)) << line;
  }
  DrawDetailLines();
  EXPECT_EQ(ScreenText(3, 23, 5), "forty");
}

TEST(DetailWindow, ColumnDisplayByKind) {
  // Schedule E, Part II: t t b e y y.
  OpenWindowFor(6, 150);
  PutColumnText(1, 0, "Partners", 'T');
  PutColumnText(1, 2, "no", 'B');
  PutColumnText(1, 3, "123456789", 'E');
  PutColumnText(1, 4, "?", 'Y');
  DrawDetailLines();
  const int b = DetailScreenColumn(2), e = DetailScreenColumn(3), y = DetailScreenColumn(4);
  EXPECT_EQ(ScreenText(b, 4, 5), "X    ");
  EXPECT_EQ(ScreenText(e, 4, 12), "12-3456789  ");
  EXPECT_EQ(ScreenText(y, 4, 1), "X");
  EXPECT_EQ(ScreenText(DetailScreenColumn(5), 4, 1), " ");

  // Number columns: amounts, negatives, formulas and texts.
  ResetProgramState();
  OpenWindowFor(1, 100);  // Form 1040 other income: t 40, n 14 / 1
  PutColumnNumber(1, 1, 1234, "1234");
  PutColumnNumber(2, 1, -20, "-20");
  PutColumnText(3, 1, "none", 'N');
  CurrentPosition.sub = 4;
  CellValue formula;
  MakeFormulaValue(&formula, 30, "10*3", "30");
  ASSERT_EQ(StoreColumnRecord(formula), 0);
  CurrentPosition.sub = 10;
  DrawDetailLines();
  const int n = DetailScreenColumn(1);
  EXPECT_EQ(ScreenText(n, 4, 14), "        1,234 ");
  EXPECT_EQ(ScreenAttr(n, 4), ColorSlots[16]);
  EXPECT_EQ(ScreenText(n, 5, 14), "          <20>");
  EXPECT_EQ(ScreenAttr(n, 5), ColorSlots[21]);
  EXPECT_EQ(ScreenText(n, 6, 14), "none          ");
  EXPECT_EQ(ScreenText(n, 7, 14), "           30 ");
  EXPECT_EQ(ScreenAttr(n, 7), ColorSlots[20]);
  // Row 1 shows the formula as typed.
  CurrentPosition.sub = 4;
  DetailWindow.column = 1;
  FindDetailLine();
  DrawDetailStatus();
  EXPECT_EQ(ScreenText(0, 1, 8), "4  10*3 ");
}

TEST(DetailWindow, StoreColumnValueRefusals) {
  BudgetGuard guard;
  OpenWindowFor(1, kWagesItem);
  PutColumnText(1, 0, "Acme");
  const uint32_t used = FarHeapUsed();

  // An empty record is refused and the line keeps its value.
  CurrentPosition.sub = 1;
  CellValue empty;
  MakeTextValue(&empty, 'T', "");
  PushSpace();
  EXPECT_EQ(StoreColumnRecord(empty), 1);
  EXPECT_STREQ(CurrentMessage, "Error in length");
  EXPECT_EQ(ColumnText(NodeAt(1, 1, kWagesStorage, 1), 0), "Acme");

  // No room for a new line: nothing is stored and nothing is left behind.
  SetFarHeapBudget(used + 8);
  CurrentPosition.sub = 2;
  CellValue text;
  MakeTextValue(&text, 'T', "Bolt");
  PushSpace();
  EXPECT_EQ(StoreColumnRecord(text), 1);
  EXPECT_STREQ(CurrentMessage, "Insufficient memory for this operation.");
  EXPECT_NE(ScreenRow(1).find("Sub base"), std::string::npos);
  EXPECT_EQ(NodeAt(1, 1, kWagesStorage, 2), nullptr);
  EXPECT_EQ(FarHeapUsed(), used);

  // Room for the line but not for the column: the line is not left empty.
  SetFarHeapBudget(used + 16 + 4 * 5);
  PushSpace();
  EXPECT_EQ(StoreColumnRecord(text), 1);
  EXPECT_NE(ScreenRow(1).find("Data input"), std::string::npos);
  EXPECT_EQ(NodeAt(1, 1, kWagesStorage, 2), nullptr);
  EXPECT_EQ(FarHeapUsed(), used);

  // A longer value for an existing column that cannot get a block keeps the old one.
  SetFarHeapBudget(used);
  CurrentPosition.sub = 1;
  MakeTextValue(&text, 'T', "Acme Corporation");
  PushSpace();
  EXPECT_EQ(StoreColumnRecord(text), 1);
  EXPECT_EQ(ColumnText(NodeAt(1, 1, kWagesStorage, 1), 0), "Acme");
}

TEST(DetailWindow, ValuesReplaceInPlaceOnlyWhenTheBlockHasRoom) {
  OpenWindowFor(1, 100);
  PutColumnText(1, 0, "a long description");
  const CellValue* block = DetailColumn(*NodeAt(1, 1, 306, 1), 0);
  PutColumnText(1, 0, "short");
  EXPECT_EQ(DetailColumn(*NodeAt(1, 1, 306, 1), 0), block);
  EXPECT_EQ(ColumnText(NodeAt(1, 1, 306, 1), 0), "short");
  PutColumnText(1, 0, "a much longer description");
  EXPECT_EQ(ColumnText(NodeAt(1, 1, 306, 1), 0), "a much longer description");
  EXPECT_EQ(EntryCount(), 1);
}

TEST(DetailWindow, LinesWithFewerColumnsThanTheScheduleAreReadOnlyAsFarAsTheyGo) {
  // A line as a damaged or older file may bring it: two columns where the wages
  // schedule has five, and a plain cell sitting at a line's key.
  CurrentPosition = {1, 1, kWagesStorage, 1};
  EntryNode* shortLine = NewDetailLineNode(2);
  ASSERT_NE(shortLine, nullptr);
  shortLine->form = 1;
  shortLine->mult = 1;
  shortLine->item = kWagesStorage;
  shortLine->sub = 1;
  CellValue name;
  MakeTextValue(&name, 'T', "Acme");
  CellValue* block = NewColumnBlock(name.length);
  CopyCellValue(block, name);
  SetDetailColumn(shortLine, 0, block);
  LinkAtCurrentNode(shortLine);
  CurrentPosition.sub = 2;
  CurrentNode = FindForward(EntryList.head);
  CellValue stray;
  MakeTextValue(&stray, 't', "stray");
  ASSERT_EQ(StoreCellValue(stray), 0);

  OpenWindowFor(1, kWagesItem, 1, 0, 4);
  EXPECT_EQ(ScreenText(3, 4, 4), "Acme");
  EXPECT_EQ(ScreenText(DetailScreenColumn(4), 4, 9), std::string(9, ' '));
  EXPECT_EQ(ScreenText(3, 5, 5), "     ");
  DrawDetailStatus();  // current column 4 is past the line's two
  EXPECT_EQ(ScreenText(3, 1, 10), std::string(10, ' '));
  EraseDetailColumn();
  ASSERT_NE(NodeAt(1, 1, kWagesStorage, 1), nullptr);

  // Storing past its count grows the line and keeps its values.
  PutColumnNumber(1, 4, 75, "75");
  const EntryNode* grown = NodeAt(1, 1, kWagesStorage, 1);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(DetailColumnCount(*grown), 5);
  EXPECT_EQ(ColumnText(grown, 0), "Acme");
  EXPECT_EQ(ColumnText(grown, 4), "75");
  // Storing at the plain cell's key makes a detail line in its place.
  PutColumnText(2, 0, "Bolt");
  const EntryNode* made = NodeAt(1, 1, kWagesStorage, 2);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(IsDetailLine(*made));
  EXPECT_EQ(ColumnText(made, 0), "Bolt");
  EXPECT_EQ(EntryCount(), 2);
  EXPECT_EQ(EntryList.head, grown);
  EXPECT_EQ(EntryList.tail, made);
}

TEST(DetailWindow, SortOrdersTheLinesByTheirFirstColumn) {
  using Lines = std::vector<std::pair<int, const char*>>;  // line, first column ("" = empty)
  struct Case {
    const char* name;
    int form, item;
    uint8_t kind;
    Lines lines;
    Lines want;
  };
  const std::vector<Case> cases = {
      {"texts", 2, 33, 'T', {{4, "Red Cross"}, {9, "Church"}}, {{1, "Church"}, {2, "Red Cross"}}},
      {"equal texts keep their order", 2, 33, 'T', {{1, "b"}, {2, "a"}, {3, "b"}, {5, "a"}},
       {{1, "a"}, {2, "a"}, {3, "b"}, {4, "b"}}},
      {"numbers by value", 6, 157, 'n', {{1, "100"}, {2, "25"}, {3, "3"}}, {{1, "3"}, {2, "25"}, {3, "100"}}},
      {"dates by day number", 13, 135, 'v', {{1, "9/15/88"}, {2, "1/15/88"}, {3, "6/15/88"}},
       {{1, "1/15/88"}, {2, "6/15/88"}, {3, "9/15/88"}}},
      {"an empty first column counts as ordered", 2, 33, 'T', {{2, "b"}, {5, ""}, {7, "a"}},
       {{2, "b"}, {5, ""}, {7, "a"}}},
      {"sorted lines keep their numbers", 2, 33, 'T', {{3, "a"}, {8, "b"}}, {{3, "a"}, {8, "b"}}},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    OpenWindowFor(c.form, c.item);
    for (auto [line, text] : c.lines) {
      CurrentPosition.sub = static_cast<int16_t>(line);
      CellValue record;
      DetailWindow.column = 0;
      if (*text == '\0') {
        MakeTextValue(&record, 'T', "x");  // the line exists by its second column
        DetailWindow.column = 1;
      } else if (c.kind == 'n') {
        MakeNumberValue(&record, std::atof(text), text);
      } else if (c.kind == 'v') {
        MakeDateValue(&record, static_cast<int16_t>(std::atoi(text) * 31), text);  // months in order
      } else {
        MakeTextValue(&record, c.kind, text);
      }
      ASSERT_EQ(StoreColumnRecord(record), 0) << c.name;
    }
    // A totals line stays where it is.
    CurrentPosition.sub = kTotalsLine;
    DetailWindow.column = 1;
    CellValue total;
    MakeNumberValue(&total, 1, "1");
    ASSERT_EQ(StoreColumnRecord(total), 0);

    const int storage = DetailWindow.storageItem;
    CurrentPosition.sub = 2;
    SortDetailSchedule();
    EXPECT_EQ(RedrawRequest, 3) << c.name;
    EXPECT_EQ(CurrentPosition.sub, 2) << c.name;
    EXPECT_EQ(IsCurrentKey(CurrentNode), NodeAt(c.form, 1, storage, 2) != nullptr) << c.name;
    // The list stays in key order with head and tail right.
    int count = 0;
    for (const EntryNode* p = EntryList.head; p != nullptr; p = p->next, ++count) {
      if (p->next != nullptr) EXPECT_LT(CompareKeys(KeyOf(*p), KeyOf(*p->next)), 0) << c.name;
      else EXPECT_EQ(p, EntryList.tail) << c.name;
      if (p->prev == nullptr) EXPECT_EQ(p, EntryList.head) << c.name;
      else EXPECT_EQ(p->prev->next, p) << c.name;
    }
    EXPECT_EQ(count, static_cast<int>(c.want.size()) + 1) << c.name;
    for (auto [line, text] : c.want) {
      const EntryNode* node = NodeAt(c.form, 1, storage, line);
      ASSERT_NE(node, nullptr) << c.name << " line " << line;
      EXPECT_EQ(ColumnText(node, 0), text) << c.name << " line " << line;
    }
    EXPECT_NE(NodeAt(c.form, 1, storage, kTotalsLine), nullptr) << c.name;
  }
}

TEST(DetailWindow, SortShowsTheNewOrder) {
  OpenWindowFor(2, 33);
  PutColumnText(4, 0, "Red Cross");
  PutColumnText(9, 0, "Church");
  SortDetailSchedule();
  ASSERT_EQ(RedrawRequest, 3);
  DrawDetailWindow();
  EXPECT_EQ(ScreenText(0, 4, 12), "1  Church   ");
  EXPECT_EQ(ScreenText(0, 5, 12), "2  Red Cross");
  EXPECT_EQ(ScreenText(0, 7, 12), "4           ");
}

TEST(DetailWindow, SortAndEraseNeedAnOpenWindow) {
  PushSpace();
  SortDetailSchedule();
  EXPECT_STREQ(CurrentMessage, "Can only erase current schedule within subitem screen");
  EXPECT_NE(ScreenRow(1).find("Current "), std::string::npos);
  CurrentMessage = "";
  PushSpace();
  EraseDetailSchedule();
  EXPECT_STREQ(CurrentMessage, "Can only erase current schedule within subitem screen");
}

TEST(DetailWindow, EraseScheduleRemovesOnlyThatScheduleOfThatCopy) {
  // Schedule C copies 1 and 2, schedule 17 (items 75 to 86, lines under 202).
  OpenWindowFor(4, 80);
  PutColumnText(1, 0, "rent");
  PutColumnText(5, 0, "phone");
  PutColumnText(100, 1, "5");
  CurrentPosition.item = 200;  // schedule 16's lines
  CurrentPosition.sub = 1;
  PutColumnText(1, 0, "other");
  CurrentPosition = {4, 2, 80, 1};
  ASSERT_NE(FindDetailSchedule(), 0);
  BeginDetailWindow(HintsDetail, 1, 0, 0);
  PutColumnText(1, 0, "copy two");

  CurrentPosition = {4, 1, 80, 1};
  FindDetailSchedule();
  BeginDetailWindow(HintsDetail, 5, 0, 1);
  EraseDetailSchedule();
  EXPECT_EQ(NodeAt(4, 1, 202, 1), nullptr);
  EXPECT_EQ(NodeAt(4, 1, 202, 5), nullptr);
  EXPECT_EQ(NodeAt(4, 1, 202, 100), nullptr);
  EXPECT_NE(NodeAt(4, 1, 200, 1), nullptr);
  EXPECT_NE(NodeAt(4, 2, 202, 1), nullptr);
  EXPECT_EQ(EntryCount(), 2);
  EXPECT_EQ(CurrentPosition.sub, 1);
  EXPECT_EQ(DetailWindow.column, 0);
  EXPECT_EQ(DetailWindow.top, 0);
  EXPECT_EQ(RedrawRequest, 3);
  EXPECT_EQ(ScreenText(3, 4, 8), "        ");
}

TEST(DetailWindow, FindDetailScheduleWalksTheFormsRecords) {
  struct Case {
    int form, item, want;
  };
  const std::vector<Case> cases = {
      {1, 81, 1},  {1, 80, 0},  {1, 100, 2}, {1, 101, 2}, {1, 102, 0}, {2, 5, 3},   {2, 58, 12},
      {2, 59, 0},  {6, 150, 24}, {8, 1, 0},  {40, 11, 42}, {40, 32, 44}, {40, 33, 0}, {24, 41, 41},
  };
  for (const Case& c : cases) {
    CurrentPosition = {static_cast<int16_t>(c.form), 1, static_cast<int16_t>(c.item), 1};
    EXPECT_EQ(FindDetailSchedule(), c.want) << c.form << "/" << c.item;
  }
  CurrentPosition = {5, 1, 20, 1};
  ASSERT_EQ(FindDetailSchedule(), 20);
  EXPECT_EQ(DetailWindow.storageItem, 210);
  EXPECT_EQ(DetailWindow.columnCount, 7);
  EXPECT_EQ(DetailWindow.totalWidth, 12 + 9 + 9 + 10 + 9 + 10 + 12);
  EXPECT_EQ(DetailWindow.linesOnForm, 3);
  EXPECT_STREQ(DetailWindow.printTitle, "Schedule D, Part I, Line 2c - Other short-term transactions");
}

TEST(DetailWindow, F6InTheMainLoopReturnsToTheRepaintedWorksheet) {
  WorksheetAt(kWagesItem);
  PushScan(Scan::F6);
  PushText("Acme");
  PushEnter();
  PushScan(Scan::F6);
  RunUntilKeysRunOut(MainLoop);
  EXPECT_NE(NodeAt(1, 1, kWagesStorage, 1), nullptr);
  EXPECT_EQ(OpenScheduleIndex, 0);
  EXPECT_EQ(RedrawRequest, 0);
  EXPECT_EQ(CurrentPosition.item, kWagesItem);
  EXPECT_EQ(CurrentPosition.sub, 1);
  EXPECT_EQ(KeyHintList, HintsWorksheet);
  // Row 2 has the worksheet's prompt again and the cell is highlighted.
  EXPECT_EQ(ScreenText(0, 2, 14), "   Press F6 fo");
  EXPECT_EQ(ScreenAttr(CursorColumn, CursorRow), ColorSlots[5]);
}

TEST(DetailWindow, F8ClosesTheWindowAndTravels) {
  WorksheetAt(kWagesItem);
  PushScan(Scan::F6);
  PushScan(Scan::F8);
  RunUntilKeysRunOut(MainLoop);
  EXPECT_EQ(OpenScheduleIndex, 0);
  EXPECT_EQ(CurrentPosition.form, 2);
  EXPECT_EQ(CurrentPosition.item, 1);
  EXPECT_EQ(CurrentPosition.sub, 1);
  EXPECT_EQ(DetailCloseRequest, 1);
  EXPECT_EQ(ScreenText(0, 0, 25), "client       Schedule A  ");
  EXPECT_EQ(KeyHintList, HintsWorksheet);
}

TEST(DetailWindow, ARepaintUnderADialogKeepsTheTopLineNumbers) {
  WorksheetAt(kWagesItem);
  PushScan(Scan::F6);
  PushScan(Scan::Down);
  PushText("/WCW");  // Worksheet > Color > Worksheet over the open window
  PushEnter();       // the chart for the first slot
  PushEnter();       // its colour stays: the window and the menu bar are redrawn
  RunUntilKeysRunOut(MainLoop);
  ASSERT_EQ(OpenScheduleIndex, 1);
  // Still inside the colour dialog: the top line shows the window's position.
  EXPECT_EQ(ScreenText(0, 0, 53), "client       Form 1040   1  Mult 1   Item 301 Sub 2  ");
  char lineAndColumn[16];
  std::snprintf(lineAndColumn, sizeof lineAndColumn, "L%-3dT %-3d", CursorLine, CursorColumn);
  EXPECT_EQ(ScreenText(53, 0, 9), lineAndColumn);
}

TEST(DetailWindow, TheKeyThatAcknowledgesAMessageOnlyEndsTheMessage) {
  WorksheetAt(kWagesItem);
  // F2 and Enter on an empty column give an empty value, refused with a message;
  // the arrow that acknowledges it leaves the window's cursor where it was.
  PushScan(Scan::F2);
  PushEnter();
  PushScan(Scan::Down);
  EXPECT_FALSE(RunF6());
  EXPECT_EQ(Headless().bells(), 1) << "the message's beep only";
  EXPECT_EQ(CurrentPosition.sub, 1);
  EXPECT_EQ(DetailWindow.column, 0);
}

TEST(DetailWindow, TheTotalsLineRefusesTypingEditingAndDeleting) {
  WorksheetAt(kWagesItem);
  PushScan(Scan::Right);
  PushScan(Scan::Right);
  PushText("5000");
  PushEnter();
  PushScan(Scan::F9);  // the totals line gets the wages total
  PushScan(Scan::CtrlEnd);
  PushScan(Scan::Left);
  PushScan(Scan::Left);  // line 100, the wages column
  for (const uint8_t scan : {Scan::F2, Scan::F10}) {
    PushScan(scan);
    PushSpace();
  }
  PushText("7");
  PushSpace();
  EXPECT_FALSE(RunF6());

  EXPECT_EQ(CurrentPosition.sub, 100) << "the cursor may stand there";
  EXPECT_EQ(Headless().bells(), 3) << "one message for each key";
  EXPECT_STREQ(CurrentMessage, MessageText(100));
  const EntryNode* totals = NodeAt(1, 1, kWagesStorage, 100);
  ASSERT_NE(totals, nullptr);
  EXPECT_EQ(ColumnText(totals, 2), "5000");
  for (int c : {0, 1, 3, 4}) EXPECT_EQ(DetailColumn(*totals, c), nullptr) << c;
  int lines = 0;
  for (const EntryNode* p = EntryList.head; p != nullptr; p = p->next) lines += p->item == kWagesStorage;
  EXPECT_EQ(lines, 2) << "line 1 and the totals line";
}

TEST(DetailWindow, TheEndIndicatorStaysWholeInTheWindowLoop) {
  WorksheetAt(kWagesItem);
  PushScan(Scan::Right);
  PushScan(Scan::End);
  EXPECT_FALSE(RunF6());
  EXPECT_EQ(EndMode, 1);
  EXPECT_EQ(ScreenText(58, 0, 3), "End");
  for (int c = 58; c < 61; ++c) EXPECT_EQ(ScreenAttr(c, 0), ColorSlots[28]) << c;
}
