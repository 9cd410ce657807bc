/*
 * Runs the form list, the copy prompt and the copy count on a headless screen and keyboard. A test
 * sets CurrentPosition, stores entries where copies matter, queues keys and calls the selector,
 * then reads the outcome from screen cells, the bell count and the globals MenuLeave,
 * RedrawRequest and DetailCloseRequest. Drawing tests let the keys run out inside the selector so
 * its screen can be read, while the key tables end with a key that finishes it. State outlives a
 * call, so the tables reset it before each row.
 */
#include "menu/select.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/detail.h"
#include "menu/menu.h"
#include "menu_support.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/messages.h"
#include "console/state.h"
#include "startup/reset.h"

using namespace menutest;

namespace {

// Text attributes hold the background in the high digit and the foreground in the low one, so 0x0E
// and 0x6E differ in the background alone.
constexpr uint8_t kListText = 0x0E, kListHigh = 0x6E, kListBox = 0x2A, kEntry = 0x53;

TEST(SelectForm, DrawsTheTwoColumnListInItsBox) {
  EXPECT_TRUE(RunUntilKeysRunOut(SelectForm));
  // The box corners leave 15 rows of 34 columns inside. Entry n of the left half is on row n + 3
  // and its neighbour is entry n + 15: row 11 shows 8 and 23.
  EXPECT_EQ(ScreenChar(0, 3), 0xDA);
  EXPECT_EQ(ScreenChar(35, 3), 0xBF);
  EXPECT_EQ(ScreenChar(0, 19), 0xC0);
  EXPECT_EQ(ScreenChar(35, 19), 0xD9);
  EXPECT_EQ(ScreenAttr(0, 3), kListBox);
  EXPECT_EQ(ScreenText(1, 4, 34), " 1 Form 1040     16 Form 4255     ");
  EXPECT_EQ(ScreenText(1, 11, 34), " 8 Schedule SE   23 Form 6251     ");
  EXPECT_EQ(ScreenText(1, 18, 34), "15 Form 3903     30 Schedule      ");
  EXPECT_EQ(ScreenAttr(1, 5), kListText);
  // The current form's entry highlighted, its number on row 1 and the cursor there.
  EXPECT_EQ(ScreenAttr(4, 4), kListHigh);
  // The highlight fills the name field to its end at column 17, blanks included; column 18 already
  // belongs to the number of entry 16.
  EXPECT_EQ(ScreenAttr(17, 4), kListHigh);
  EXPECT_EQ(ScreenAttr(18, 4), kListText);
  EXPECT_EQ(ScreenText(0, 1, 4), "1   ");
  EXPECT_EQ(ScreenAttr(0, 1), kEntry);
  EXPECT_EQ(ScreenAttr(4, 1), ColorSlots[37]);
  EXPECT_EQ(ScreenRow(2), Padded("Enter form selection"));
  EXPECT_EQ(ScreenAttr(79, 2), ColorSlots[41]);
  EXPECT_EQ(HardwareCursorRow(), 1);
  EXPECT_EQ(HardwareCursorColumn(), 0);
  EXPECT_EQ(ScreenText(0, 24, 14), "F1 Help 0 .. 9");
}

// startForm and form are form kinds, not list numbers: place 20 in the list is kind 23, place 29
// is kind 39 and place 30 is kind 40.
struct FormKeysCase {
  const char* name;
  int startForm;
  std::vector<uint16_t> keys;  // BIOS key words
  int form;                    // chosen form kind; 0: left with Esc
  int bells;
};

// A key without a character, as its scan code with character 0. Scan(Scan::Up) compiles because
// C++ ignores functions when it looks up a name before the double colon.
uint16_t Scan(uint8_t scan) { return KeyWord(0, scan); }
const uint16_t kEnterKey = KeyWord(13, Scan::Enter);
const uint16_t kEscKey = KeyWord(27, Scan::Esc);

// Row names speak of list numbers, the fields of kinds. Right from 5 adds 15 and lands on place
// 20, kind 23. A second digit closes the number without Enter, so 2 and 9 choose at once; 3 and 5
// make 35, past the 30 places, which rings once and lets 4 and Enter choose kind 4.
TEST(SelectForm, KeysMoveAndChoose) {
  const FormKeysCase cases[] = {
      {"enter on the start entry", 5, {kEnterKey}, 5, 0},
      {"up from 1 wraps to Schedule", 1, {Scan(Scan::Up), kEnterKey}, 40, 0},
      {"down from 30 wraps to 1040", 40, {Scan(Scan::Down), kEnterKey}, 1, 0},
      {"right from 5 goes to 20", 5, {Scan(Scan::Right), kEnterKey}, 23, 0},
      {"right on the right side beeps", 23, {Scan(Scan::Right), kEnterKey}, 23, 1},
      {"left from 20 goes to 5", 23, {Scan(Scan::Left), kEnterKey}, 5, 0},
      {"left on the left side beeps", 1, {Scan(Scan::Left), kEnterKey}, 1, 1},
      {"home, and again", 6, {Scan(Scan::Home), Scan(Scan::Home), kEnterKey}, 1, 1},
      {"end, and again", 6, {Scan(Scan::End), Scan(Scan::End), kEnterKey}, 40, 1},
      {"other keys beep", 1, {Scan(Scan::PgDn), CharKey('x'), Scan(Scan::Down), kEnterKey}, 2, 2},
      {"29 selects Form 1040X", 1, {CharKey('2'), CharKey('9')}, 39, 0},
      {"35 beeps and asks again", 1, {CharKey('3'), CharKey('5'), CharKey('4'), kEnterKey}, 4, 1},
      {"a single digit and Enter", 1, {CharKey('7'), kEnterKey}, 7, 0},
      {"Esc in the number goes back to the list", 1, {CharKey('2'), kEscKey, Scan(Scan::Down), kEnterKey}, 2, 0},
      {"a form without a list place starts at 1", 8, {kEnterKey}, 1, 0},
      {"esc", 22, {Scan(Scan::Down), kEscKey}, 0, 0},
  };
  for (const FormKeysCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProgramState();
    DetailCloseRequest = 0;
    Headless().Reset();
    // Starting in copy 3 tells the two outcomes apart: a choice goes to copy 1 of the form, Esc
    // has to leave copy 3.
    CurrentPosition = {static_cast<int16_t>(c.startForm), 3, 17, 2};
    for (uint16_t key : c.keys) Headless().PushKey(key);
    SelectForm();
    // No key may be left over and none may be missing, which also proves that 29 needed no Enter.
    EXPECT_EQ(Headless().PendingKeys(), 0);
    EXPECT_EQ(Headless().bells(), c.bells);
    EXPECT_EQ(MenuLeave, 1);
    EXPECT_EQ(KeyHintList, HintsWorksheet);
    // The Esc row presses Down first, so it also checks that moving the highlight leaves
    // CurrentPosition alone until a choice is made.
    if (c.form == 0) {
      EXPECT_EQ(CurrentPosition.form, c.startForm);
      EXPECT_EQ(CurrentPosition.mult, 3);
      EXPECT_EQ(RedrawRequest, 3);
      EXPECT_EQ(DetailCloseRequest, 0);
    } else {
      EXPECT_EQ(CurrentPosition.form, c.form);
      EXPECT_EQ(CurrentPosition.mult, 1);
      EXPECT_EQ(RedrawRequest, 2);
      EXPECT_EQ(DetailCloseRequest, 1);
    }
  }
}

// Down goes from entry 1 to 2, and Right from 2 to 17 on the same row. Both entries left behind
// must be plain again, or the list would show more than one highlight.
TEST(SelectForm, MovingRedrawsTheOldEntryPlain) {
  PushScan(Scan::Down);
  PushScan(Scan::Right);
  EXPECT_TRUE(RunUntilKeysRunOut(SelectForm));
  EXPECT_EQ(ScreenAttr(4, 4), kListText);
  EXPECT_EQ(ScreenAttr(4, 5), kListText);
  EXPECT_EQ(ScreenAttr(21, 5), kListHigh);  // entry 17
  EXPECT_EQ(ScreenText(0, 1, 4), "17  ");
}

// The queued space answers the message. The refusal still leaves the menu, but it asks for no
// redraw because the position has not changed.
TEST(SelectMultiple, FormWithoutCopiesGivesMessage97WithItsName) {
  CurrentPosition = {1, 1, 4, 1};
  PushText(" ");
  SelectMultiple();
  EXPECT_EQ(ScreenRow(1), Padded("A multiple of this form is not allowed.  Form 1040"));
  EXPECT_EQ(MenuLeave, 1);
  EXPECT_EQ(CurrentPosition.mult, 1);
  EXPECT_EQ(RedrawRequest, 0);
}

// Kind 4 has two entries in copy 1 and one in copy 3, which makes two copies; the entries of kinds
// 1 and 5 around them must not count. Row 1 is split at column 57 between prompt and count, and
// the cursor at column 30 stands on the current copy number.
TEST(SelectMultiple, ShowsTheRangeAndTheCountOfCopies) {
  StoreText(1, 1, 5, 1, "x");
  StoreText(4, 1, 3, 1, "a");
  StoreText(4, 1, 8, 1, "a");
  StoreText(4, 3, 2, 1, "b");
  StoreText(5, 1, 2, 1, "d");
  EnterCopy(4, 3, 2, 1);
  EXPECT_TRUE(RunUntilKeysRunOut(SelectMultiple));
  EXPECT_EQ(ScreenText(0, 1, 57), Padded("Enter multiple form selection 3", 57));
  EXPECT_EQ(ScreenAttr(0, 1), ColorSlots[37]);
  EXPECT_EQ(ScreenText(57, 1, 23), Padded("2 forms now exist", 23));
  EXPECT_EQ(ScreenAttr(57, 1), ColorSlots[5]);
  EXPECT_EQ(ScreenAttr(79, 1), ColorSlots[37]);
  EXPECT_EQ(ScreenRow(2), Padded("Select a multiple of the current form (1 to 5)"));
  EXPECT_EQ(ScreenAttr(0, 2), ColorSlots[41]);
  EXPECT_EQ(HardwareCursorColumn(), 30);
  EXPECT_EQ(HardwareCursorRow(), 1);
  EXPECT_EQ(ScreenText(0, 24, 5), "ESC  ");
}

struct MultipleCase {
  const char* name;
  std::vector<uint16_t> keys;
  int mult;  // 0: nothing changed
  int bells;
};

// The start is copy 2 of kind 4, whose range ends at 5. The range is checked once the number is
// complete: 7 and Enter ring once, then 5 is taken. Esc after a digit drops that digit, so the
// Enter that follows finds no number and leaves in copy 2.
TEST(SelectMultiple, KeysChooseACopyOrLeave) {
  const MultipleCase cases[] = {
      {"0 selects copy 1", {CharKey('0'), kEnterKey}, 1, 0},
      {"two digits end the number", {CharKey('0'), CharKey('4')}, 4, 0},
      {"above the range beeps", {CharKey('7'), kEnterKey, CharKey('5'), kEnterKey}, 5, 1},
      {"enter leaves", {kEnterKey}, 0, 0},
      {"esc blanks, a second esc leaves", {kEscKey, kEscKey}, 0, 0},
      {"a digit after the first esc", {kEscKey, CharKey('3'), kEnterKey}, 3, 0},
      {"esc in the number keeps the copy", {CharKey('3'), kEscKey, kEnterKey}, 0, 0},
      {"other keys beep", {CharKey('x'), Scan(Scan::Up), kEnterKey}, 0, 2},
  };
  for (const MultipleCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProgramState();
    DetailCloseRequest = 0;
    // Without this the entries stored for the previous row would still be in the list.
    ResetEntryListState();
    Headless().Reset();
    StoreText(4, 1, 3, 1, "a");
    StoreText(4, 2, 7, 1, "b");
    EnterCopy(4, 2, 7, 1);
    // Kept to compare by address: leaving without a choice must end on the same node, not just at
    // an equal position.
    EntryNode* node = CurrentNode;
    for (uint16_t key : c.keys) Headless().PushKey(key);
    SelectMultiple();
    EXPECT_EQ(Headless().PendingKeys(), 0);
    EXPECT_EQ(Headless().bells(), c.bells);
    EXPECT_EQ(MenuLeave, 1);
    EXPECT_EQ(KeyHintList, HintsWorksheet);
    EXPECT_EQ(CurrentPosition.form, 4);
    if (c.mult == 0) {
      EXPECT_EQ(CurrentPosition.mult, 2);
      EXPECT_EQ(CurrentPosition.item, 7);
      EXPECT_EQ(CurrentPosition.sub, 1);
      EXPECT_EQ(CurrentNode, node);
      EXPECT_EQ(RedrawRequest, 0);
      EXPECT_EQ(DetailCloseRequest, 0);
    } else {
      // The copies 3, 4 and 5 chosen in the table hold no entries, so a choice may open an empty
      // copy.
      EXPECT_EQ(CurrentPosition.mult, c.mult);
      EXPECT_EQ(RedrawRequest, 2);
      EXPECT_EQ(DetailCloseRequest, 1);
    }
  }
}

// The current copy, 12, is shown until the first Esc, which removes the number but keeps the
// prompt open. Kind 6 has the range up to 99, unlike kind 4 with 5.
TEST(SelectMultiple, FirstEscBlanksTheCopyNumber) {
  StoreText(6, 12, 3, 1, "a");
  EnterCopy(6, 12);
  PushEsc();
  EXPECT_TRUE(RunUntilKeysRunOut(SelectMultiple));
  EXPECT_EQ(ScreenText(0, 1, 57), Padded("Enter multiple form selection", 57));
  EXPECT_EQ(ScreenRow(2), Padded("Select a multiple of the current form (1 to 99)"));
}

struct CountCase {
  const char* name;
  std::vector<std::vector<int>> entries;  // form, mult, item
  int form, mult;
  int count;
};

// Distinct copy numbers are counted, not entries, and the copy the cursor is in makes no
// difference. Gaps do not end the count: copies 1, 2, 9, 10 and 99 of kind 6 give 5, although the
// cursor is in copy 9.
TEST(CountCopies, CountsTheCopyNumbersThatHoldEntries) {
  const CountCase cases[] = {
      {"empty list", {}, 4, 1, 0},
      {"copies 1 and 3", {{1, 1, 2}, {4, 1, 3}, {4, 1, 9}, {4, 3, 2}, {5, 1, 1}}, 4, 3, 2},
      {"counted from copy 2", {{4, 1, 3}, {4, 3, 2}}, 4, 2, 2},
      {"only copy 2", {{4, 2, 1}, {4, 2, 5}}, 4, 2, 1},
      {"only copy 4, list ends there", {{1, 1, 1}, {4, 4, 1}}, 4, 1, 1},
      {"no entries of the kind", {{1, 1, 1}, {5, 1, 1}}, 4, 1, 0},
      {"nothing after earlier forms", {{1, 1, 1}, {2, 1, 1}}, 4, 2, 0},
      {"five copies", {{6, 1, 1}, {6, 2, 1}, {6, 9, 1}, {6, 10, 4}, {6, 99, 7}, {7, 1, 1}}, 6, 9, 5},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetEntryListState();
    for (const std::vector<int>& e : c.entries) StoreText(e[0], e[1], e[2], 1, "v");
    // Item 6 is empty in the rows below, so the cursor is not on an entry. Position and node must
    // still come back unchanged after the count.
    EnterCopy(c.form, c.mult, 6, 1);
    EntryNode* node = CurrentNode;
    EXPECT_EQ(CountCopies(), c.count);
    EXPECT_EQ(CurrentPosition.form, c.form);
    EXPECT_EQ(CurrentPosition.mult, c.mult);
    EXPECT_EQ(CurrentPosition.item, 6);
    EXPECT_EQ(CurrentPosition.sub, 1);
    EXPECT_EQ(CurrentNode, node);
  }
}

TEST(SelectMenu, ScheduleAndMultipleFromTheBar) {
  CurrentPosition = {1, 1, 1, 1};
  PushText("s29");
  MenuLoop();
  EXPECT_EQ(CurrentPosition.form, 39);

  // The first choice made kind 39 the current form, so Form 1040 is set again before m asks for a
  // copy. The space answers the refusal.
  CurrentPosition = {1, 1, 1, 1};
  PushText("m ");
  MenuLoop();
  EXPECT_EQ(CurrentMessage, std::string("A multiple of this form is not allowed."));
  EXPECT_EQ(Headless().PendingKeys(), 0);
}

}  // namespace
