#include "entry/carrycode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "entry/detail.h"
#include "entry/entry_forms.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "console/keyboard.h"
#include "console/messages.h"
#include "startup/startup.h"
#include "console/state.h"
#include "support/keys.h"
#include "worksheet/movement.h"
#include "worksheet/view.h"
#include "startup/reset.h"

namespace {

constexpr int kCarryItem = 5;
constexpr int kWagesItem = 81;
const char kPrompt[] = "Use cursor and function keys to go to destination cell, then press enter";

// F2 on the current cell as the worksheet hands it over. False when the keys ran
// out while pointing (the screen then shows the pointing as it stands).
bool RunF2() {
  return !RunUntilKeysRunOut([] { EnterCarryCode(CurrentCellHasValue() ? CurrentNode : nullptr); });
}

// The carry code stored at the current cell, or null.
const CellValue* StoredCode() { return CurrentCellHasValue() ? &CurrentNode->value : nullptr; }

CarryDestination StoredDestination() {
  CarryDestination d{};
  const CellValue* code = StoredCode();
  EXPECT_NE(code, nullptr);
  if (code != nullptr) {
    EXPECT_TRUE(ReadCarryDestination(*code, &d));
  }
  return d;
}

void ExpectBackOnTheCarryCell() {
  EXPECT_EQ(CurrentPosition.form, 1);
  EXPECT_EQ(CurrentPosition.mult, 1);
  EXPECT_EQ(CurrentPosition.item, kCarryItem);
  EXPECT_EQ(CurrentPosition.sub, 1);
  ASSERT_NE(CurrentDescription, nullptr);
  EXPECT_EQ(CurrentDescription->cellKind, 'a');
  EXPECT_EQ(PointMode, 0);
  EXPECT_EQ(OpenScheduleIndex, 0);
  EXPECT_EQ(KeyHintList, HintsWorksheet);
}

void StoreCode(const CarryDestination& d) {
  CellValue record;
  MakeCarryCodeValue(&record, d);
  CurrentNode = FindForward(FormAnchor != nullptr ? FormAnchor : EntryList.head);
  ASSERT_EQ(StoreCellValue(record), 0);
}

}  // namespace

TEST(CarryCode, ValueHoldsTheDestinationAndItsText) {
  CarryDestination d{};
  d.form = 1;
  d.mult = 1;
  d.item = 12;
  d.sub = 1;
  d.schedule = 0;
  CellValue value;
  MakeCarryCodeValue(&value, d);
  EXPECT_EQ(value.kind, 'a');
  EXPECT_EQ(value.length, 27 + 8);
  EXPECT_STREQ(CellShownText(value), "1,1,12,1");
  EXPECT_EQ(value.payload[value.length], 0);

  d = CarryDestination{6, 12, 310, 99, 0, 0, 0, 25, 157, 80, 4, 5, 1, 60};
  MakeCarryCodeValue(&value, d);
  EXPECT_STREQ(CellShownText(value), "6,12,310,99");
  CarryDestination back{};
  ASSERT_TRUE(ReadCarryDestination(value, &back));
  EXPECT_EQ(std::memcmp(&back, &d, sizeof d), 0);

  // Other kinds, and records too short for a destination, are no carry codes.
  CellValue other;
  MakeNumberValue(&other, 1, "1");
  EXPECT_FALSE(ReadCarryDestination(other, &back));
  MakeTextValue(&other, 'a', "1,1,12,1");
  EXPECT_FALSE(ReadCarryDestination(other, &back));
}

TEST(CarryCode, PointingShowsThePromptAndIndicator) {
  WorksheetAt(kCarryItem);
  PushScan(Scan::F8);
  EXPECT_FALSE(RunF2());
  EXPECT_EQ(PointMode, 1);
  EXPECT_EQ(CurrentPosition.form, 2);
  EXPECT_EQ(KeyHintList, HintsCarryPoint);
  EXPECT_EQ(ScreenText(0, 0, 25), "client       Schedule A  ");
  EXPECT_EQ(ScreenText(75, 0, 5), "POINT");
  EXPECT_EQ(ScreenAttr(75, 0), ColorSlots[27]);
  EXPECT_EQ(ScreenRow(1), std::string(kPrompt) + std::string(80 - std::strlen(kPrompt), ' '));
  EXPECT_EQ(ScreenAttr(79, 1), ColorSlots[37]);
  // Row 2 shows only the kind word of the cell pointed at.
  EXPECT_EQ(ScreenText(0, 2, 5), "Text ");
}

TEST(CarryCode, F8ToAnotherFormAndEnterOnAValueCellStoresTheCode) {
  WorksheetAt(kCarryItem);
  PushScan(Scan::F8);  // Schedule A, on its text cell
  PushEnter();         // not a value cell
  PushSpace();
  PushScan(Scan::Right);
  PushEnter();
  EXPECT_TRUE(RunF2());

  EXPECT_STREQ(CurrentMessage, "Carry code target must be a numeric field");
  ExpectBackOnTheCarryCell();
  EXPECT_EQ(RedrawRequest, 3);
  ASSERT_NE(StoredCode(), nullptr);
  EXPECT_STREQ(CellShownText(*StoredCode()), "2,1,2,1");
  const CarryDestination d = StoredDestination();
  EXPECT_EQ(d.form, 2);
  EXPECT_EQ(d.item, 2);
  EXPECT_EQ(d.schedule, 0);
  EXPECT_EQ(d.screenColumn, 40);
  EXPECT_EQ(d.screenLine, 1);
  EXPECT_EQ(d.top, 0);
  EXPECT_EQ(ScreenText(75, 0, 5), "     ");

  RepaintWorksheet();
  EXPECT_EQ(ScreenText(20, 6, 12), "2,1,2,1     ");
  EXPECT_EQ(ScreenText(0, 0, 25), "client       Form 1040   ");
}

TEST(CarryCode, EscCancelsWithoutChangingTheStoredCode) {
  WorksheetAt(kCarryItem);
  CarryDestination old{};
  old.form = 2;
  old.mult = 1;
  old.item = 2;
  old.sub = 1;
  StoreCode(old);
  const EntryNode* node = CurrentNode;

  PushEsc();
  EXPECT_TRUE(RunF2());
  ExpectBackOnTheCarryCell();
  EXPECT_EQ(CurrentNode, node);
  EXPECT_STREQ(CellShownText(*StoredCode()), "2,1,2,1");
}

TEST(CarryCode, AnExistingCodeStartsOnItsDestination) {
  WorksheetAt(kCarryItem);
  CarryDestination old{};
  old.form = 2;
  old.mult = 1;
  old.item = 2;
  old.sub = 1;
  StoreCode(old);
  EXPECT_FALSE(RunF2());
  EXPECT_EQ(CurrentPosition.form, 2);
  EXPECT_EQ(CurrentPosition.item, 2);
  EXPECT_EQ(CursorColumn, 40);
  EXPECT_EQ(ScreenText(0, 0, 25), "client       Schedule A  ");
  EXPECT_EQ(ScreenAttr(40, 4), ColorSlots[5]);
}

TEST(CarryCode, DamagedCodesStartOnTheCarryCell) {
  struct Case {
    const char* name;
    CarryDestination d;
  };
  const std::vector<Case> cases = {
      {"form 0", {0, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"form 41", {41, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a second copy of Form 1040", {1, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"no such item", {2, 1, 900, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a cell with a line number", {2, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"no such schedule", {1, 1, 301, 3, 0, 0, 0, 45, 81, 0, 2, 5, 0, 46}},
      {"a schedule of another form", {1, 1, 301, 3, 0, 0, 0, 3, 81, 0, 2, 5, 0, 46}},
      {"a column past the schedule's", {1, 1, 301, 3, 0, 0, 0, 1, 81, 0, 5, 5, 0, 46}},
      {"line 101", {1, 1, 301, 101, 0, 0, 0, 1, 81, 0, 2, 5, 0, 46}},
      {"an opening item the schedule does not serve", {1, 1, 301, 3, 0, 0, 0, 1, 82, 0, 2, 5, 0, 46}},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    Headless().Reset();
    WorksheetAt(kCarryItem);
    StoreCode(c.d);
    EXPECT_FALSE(RunF2()) << c.name;
    EXPECT_EQ(CurrentPosition.form, 1) << c.name;
    EXPECT_EQ(CurrentPosition.item, kCarryItem) << c.name;
    EXPECT_EQ(OpenScheduleIndex, 0) << c.name;
    EXPECT_EQ(PointMode, 1) << c.name;
  }
}

TEST(CarryCode, PointingIntoADetailScheduleColumn) {
  WorksheetAt(kCarryItem);
  PushScan(Scan::Right);  // the wages cell
  PushScan(Scan::F6);
  PushEnter();  // the description column is text
  PushSpace();
  PushScan(Scan::Right);
  PushScan(Scan::Right);
  PushScan(Scan::Down);
  PushScan(Scan::Down);
  PushEnter();
  EXPECT_TRUE(RunF2());

  EXPECT_STREQ(CurrentMessage, "Carry code target must be a numeric field");
  ExpectBackOnTheCarryCell();
  ASSERT_NE(StoredCode(), nullptr);
  EXPECT_STREQ(CellShownText(*StoredCode()), "1,1,301,3");
  const CarryDestination d = StoredDestination();
  EXPECT_EQ(d.schedule, 1);
  EXPECT_EQ(d.openingItem, kWagesItem);
  EXPECT_EQ(d.column, 2);
  EXPECT_EQ(d.columnCount, 5);
  EXPECT_EQ(d.scheduleTop, 0);
  EXPECT_EQ(d.scheduleScreenColumn, 46);
  EXPECT_EQ(d.endMode, 0);
  EXPECT_EQ(d.screenLine, 5);
  EXPECT_EQ(d.screenColumn, 20);
  // Only the carry code was stored; the schedule line was not made.
  EXPECT_EQ(EntryList.head, EntryList.tail);

  // F2 on it again opens the schedule in point mode at line 3, column 3.
  EXPECT_FALSE(RunF2());
  EXPECT_EQ(OpenScheduleIndex, 1);
  EXPECT_EQ(PointMode, 1);
  EXPECT_EQ(CurrentPosition.item, 301);
  EXPECT_EQ(CurrentPosition.sub, 3);
  EXPECT_EQ(DetailWindow.column, 2);
  EXPECT_EQ(DetailWindow.openingItem, kWagesItem);
  EXPECT_EQ(KeyHintList, HintsCarryPointDetail);
  EXPECT_EQ(ScreenText(75, 0, 5), "POINT");
  EXPECT_EQ(ScreenRow(1).substr(0, std::strlen(kPrompt)), kPrompt);
  EXPECT_EQ(ScreenAttr(46, 6), ColorSlots[17]);
  EXPECT_EQ(ScreenText(3, 2, 20), "1040, Line 7 - Wages");
}

TEST(CarryCode, EscInTheDetailPointWindowCancelsTheWholeEntry) {
  WorksheetAt(kCarryItem);
  PushScan(Scan::Right);
  PushScan(Scan::F6);
  PushScan(Scan::Right);
  PushEsc();
  EXPECT_TRUE(RunF2());
  ExpectBackOnTheCarryCell();
  EXPECT_EQ(StoredCode(), nullptr);
  EXPECT_EQ(EntryList.head, nullptr);
  EXPECT_EQ(DetailWindowOpen, 0);
  EXPECT_EQ(EndMode, 0);
}

TEST(CarryCode, F6InTheDetailPointWindowGoesBackToTheWorksheet) {
  WorksheetAt(kCarryItem);
  PushScan(Scan::Right);
  PushScan(Scan::F6);
  PushScan(Scan::F6);
  EXPECT_FALSE(RunF2());
  EXPECT_EQ(OpenScheduleIndex, 0);
  EXPECT_EQ(CurrentPosition.item, kWagesItem);
  EXPECT_EQ(CurrentPosition.sub, 1);
  EXPECT_EQ(KeyHintList, HintsCarryPoint);
  EXPECT_EQ(ScreenText(75, 0, 5), "POINT");
  // The worksheet was repainted behind the window.
  EXPECT_EQ(ScreenAttr(20, 8), ColorSlots[5]);

  ResetProgramState();
  Headless().Reset();
  WorksheetAt(kCarryItem);
  PushScan(Scan::Right);
  PushScan(Scan::F6);
  PushScan(Scan::F6);
  PushScan(Scan::Left);  // the carry cell
  PushScan(Scan::Up);    // item 3
  PushEnter();
  EXPECT_TRUE(RunF2());
  ExpectBackOnTheCarryCell();
  EXPECT_STREQ(CellShownText(*StoredCode()), "1,1,3,1");
}

TEST(CarryCode, RefusedOffACarryCellAndWhileADetailWindowIsOpen) {
  WorksheetAt(1);
  PushSpace();
  EXPECT_TRUE(RunF2());
  EXPECT_STREQ(CurrentMessage, "A carry code is not supported for this field ");
  EXPECT_EQ(PointMode, 0);
  EXPECT_EQ(RedrawRequest, 0);

  for (int guard = 0; CurrentPosition.item < kCarryItem && guard < 10; ++guard) MoveRight();
  OpenScheduleIndex = 1;
  CurrentMessage = "";
  PushSpace();
  EXPECT_TRUE(RunF2());
  EXPECT_STREQ(CurrentMessage, "A carry code is not supported for this field ");
  EXPECT_EQ(PointMode, 0);
  EXPECT_EQ(StoredCode(), nullptr);
}

TEST(CarryCode, F2OnACarryCellInTheMainLoop) {
  WorksheetAt(kCarryItem);
  PushScan(Scan::F2);
  PushScan(Scan::F8);
  PushScan(Scan::Right);
  PushEnter();
  RunUntilKeysRunOut(MainLoop);
  ExpectBackOnTheCarryCell();
  EXPECT_EQ(StoredCode() != nullptr ? std::string(CellShownText(*StoredCode())) : "", "2,1,2,1");
  // The worksheet has been repainted with the new text in the highlighted cell.
  EXPECT_EQ(ScreenText(20, 6, 12), "2,1,2,1     ");
  EXPECT_EQ(ScreenAttr(20, 6), ColorSlots[5]);
  // Typing on the cell is refused.
  ResetProgramState();
  Headless().Reset();
  WorksheetAt(kCarryItem);
  PushText("1");
  PushSpace();
  RunUntilKeysRunOut(MainLoop);
  EXPECT_STREQ(CurrentMessage, "Carry code field is entered with the command compute carry");
  EXPECT_EQ(EntryList.head, nullptr);
}

TEST(CarryCode, F8InTheDetailPointWindowTravelsOnWithThePointing) {
  WorksheetAt(kCarryItem);
  PushScan(Scan::Right);
  PushScan(Scan::F6);
  PushScan(Scan::F8);  // Schedule A from its top
  PushScan(Scan::Right);
  PushEnter();
  EXPECT_TRUE(RunF2());
  ExpectBackOnTheCarryCell();
  EXPECT_STREQ(CellShownText(*StoredCode()), "2,1,2,1");
  EXPECT_EQ(DetailCloseRequest, 0);
}
