/*
 * Checks the menu's tables against a written-out tree, then drives MenuLoop with queued keys and
 * looks at the screen, the menu's state and the settings it changed. RunUntilKeysRunOut is true
 * when the loop was still waiting for a key, meaning the menu is open, and false when the loop
 * ended by itself. Each group keeps its current item from one MenuLoop call to the next, so cases
 * that count steps from the first item call ResetMenuState beforehand. Travel and computing hand
 * their work to the caller through requests such as RedrawRequest and MenuReopenGroup.
 */
#include "menu/menu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "compute/compute_support.h"
#include "entry/detail.h"
#include "files/session.h"
#include "help/help.h"
#include "menu/settings.h"
#include "menu_support.h"
#include "support/dos_temp.h"
#include "model/entrylist.h"
#include "platform/farheap.h"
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

// In a text attribute the high digit is the background and the low digit the letter colour. Bar
// text and hot letters share background 2, and the current label and its hot letter share
// background 4, so a hot letter differs from its label in the low digit alone.
constexpr uint8_t kMain = 0x2E, kWord = 0x46, kKey = 0x2C, kWordKey = 0x41, kSecond = 0x21;

// Checks row 1 against a group's labels: each label with its hot letter, two blanks after it,
// and the current one highlighted.
void ExpectBar(const std::vector<std::string>& labels, const std::vector<int>& hot, int current) {
  std::string row;
  for (const std::string& label : labels) row += label + "  ";
  EXPECT_EQ(ScreenRow(1), Padded(row));
  int column = 0;
  // Compares cell by cell; hot[i] is the position of the hot letter in its label counted from 0,
  // so 1 means the o of Sort.
  for (size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(labels[i]);
    const bool isCurrent = static_cast<int>(i) == current;
    for (size_t c = 0; c < labels[i].size(); ++c) {
      const bool isHot = static_cast<int>(c) == hot[i];
      uint8_t expected = isCurrent ? (isHot ? kWordKey : kWord) : (isHot ? kKey : kMain);
      EXPECT_EQ(ScreenAttr(column + static_cast<int>(c), 1), expected) << c;
    }
    column += static_cast<int>(labels[i].size());
    // The two blanks keep the bar's colour even after the current label: the highlight ends with
    // the word.
    EXPECT_EQ(ScreenAttr(column, 1), kMain);
    EXPECT_EQ(ScreenAttr(column + 1, 1), kMain);
    column += 2;
  }
  // The last cell of the row shows that the bar's colour runs on past the last label.
  EXPECT_EQ(ScreenAttr(79, 1), kMain);
}

void ExpectSecondLine(const std::string& text) {
  EXPECT_EQ(ScreenRow(2), Padded(text));
  EXPECT_EQ(ScreenAttr(0, 2), kSecond);
  EXPECT_EQ(ScreenAttr(79, 2), kSecond);
}

TEST(MenuTable, TreeShapeAndTexts) {
  // Every group's items are consecutive and every item lies in exactly one group.
  int expectedFirst = 1;
  // Groups and items are numbered from 1. Each group must start right after the one before it
  // ends, so with group 1 holding items 1 to 8, group 2 has to start at 9; a gap or an overlap
  // breaks the chain.
  for (int g = 1; g <= kMenuGroupCount; ++g) {
    EXPECT_EQ(MenuGroups[g].first, expectedFirst) << g;
    EXPECT_EQ(MenuGroups[g].current, MenuGroups[g].first) << g;
    expectedFirst = MenuGroups[g].last + 1;
  }
  // The chain must also end exactly at the last item, or some items would belong to no group.
  EXPECT_EQ(expectedFirst, kMenuItemCount + 1);

  struct Case {
    int item;
    const char* label;
    const char* help;
    int submenu, hot, context;
  };
  const Case cases[] = {
      {1, "File", nullptr, 2, 0, 11},
      {8, "Quit", "End this session.  Have you saved your tax file ?", 26, 0, 0},
      {15, "Operating", "Go to the operating system to perform DOS commands", 0, 0, 11},
      {17, "Status", "Display memory useage and current settings.", 0, 0, 14},
      {21, "Travel", "Select F7 and F8 manner of form travel", 11, 0, 14},
      {23, "Sort", "Sort the current detail schedule", 0, 1, 14},
      {38, "No", "Do not erase this taxpayer worksheet.", 6, 0, 0},
      {39, "Yes", "Erase this taxpayer worksheet. Have you saved the file ?", 0, 0, 0},
      {51, "Carry", "Point to carry position", 0, 0, 23},
      {58, "Return", "Print entire tax return.", 0, 0, 19},
      {76, "Fill_in_IRS", "Fill in the blanks on the standard IRS form", 0, 0, 21},
      {83, "1st page", nullptr, 22, 0, 22},
      {89, "Quit", "Return to main print menu", 15, 0, 22},
      {91, "2nd Horiz.", "Enter horizontal partial space tab for Laser overlay mode (0 to 30)", 0, 0, 22},
      {98, "4th Vert.", "Enter vertical partial line tab for Laser overlay mode (0 to 50)", 0, 0, 22},
      {101, "Yes", "Hewlet Packard LaserJet II in use -  Overlay tabbing", 0, 0, 22},
      {105, "Yes", "Quit this tax session - Have you saved your tax file?", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const MenuItem& item = MenuItems[c.item];
    EXPECT_STREQ(item.label, c.label);
    // An item may have no help text when it opens a group; row 2 then lists that group's labels,
    // as the bar test sees for File.
    if (c.help == nullptr) {
      EXPECT_EQ(item.help, nullptr);
    } else {
      EXPECT_STREQ(item.help, c.help);
    }
    EXPECT_EQ(item.submenu, c.submenu);
    EXPECT_EQ(item.hot, c.hot);
    EXPECT_EQ(item.helpContext, c.context);
  }
  // Indexed by group number, with a filler at 0. The bar has parent 0, and the groups directly
  // below it, 2, 3, 12, 15 and 26, have parent 1.
  const int parents[kMenuGroupCount + 1] = {0, 0, 1, 1, 3, 4, 3, 6, 6, 6, 3, 3, 1, 12, 12,
                                            1, 15, 15, 17, 17, 17, 17, 21, 21, 21, 15, 1};
  for (int g = 1; g <= kMenuGroupCount; ++g) EXPECT_EQ(MenuGroups[g].parent, parents[g]) << g;
}

TEST(MenuTable, GroupsComputedFromTheRowsMatchTheTree) {
  // The tree below describes a menu nobody has moved in, where the current item of each group is
  // its first.
  ResetMenuState();
  // first, last, current, parent of groups 1 to 26 as the tree has them.
  const MenuGroup tree[kMenuGroupCount + 1] = {
      {0, 0, 0, 0},        {1, 8, 1, 0},        {9, 16, 9, 1},       {17, 23, 17, 1},
      {24, 31, 24, 3},     {32, 33, 32, 4},     {34, 37, 34, 3},     {38, 39, 38, 6},
      {40, 41, 40, 6},     {42, 43, 42, 6},     {44, 46, 44, 3},     {47, 48, 47, 3},
      {49, 53, 49, 1},     {54, 55, 54, 12},    {56, 57, 56, 12},    {58, 66, 58, 1},
      {67, 69, 67, 15},    {70, 75, 70, 15},    {76, 78, 76, 17},    {79, 80, 79, 17},
      {81, 82, 81, 17},    {83, 89, 83, 17},    {90, 94, 90, 21},    {95, 99, 95, 21},
      {100, 101, 100, 21}, {102, 103, 102, 15}, {104, 105, 104, 1},
  };
  for (int g = 1; g <= kMenuGroupCount; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(MenuGroups[g].first, tree[g].first);
    EXPECT_EQ(MenuGroups[g].last, tree[g].last);
    EXPECT_EQ(MenuGroups[g].current, tree[g].current);
    EXPECT_EQ(MenuGroups[g].parent, tree[g].parent);
  }

  // Notes which groups some earlier item has opened, because the first opener decides a group's
  // parent. Print (group 15) is opened from the bar by item 7 and again by item 89, Quit in group
  // 21; its parent stays the bar.
  bool opened[kMenuGroupCount + 1] = {};
  for (int item = 1; item <= kMenuItemCount; ++item) {
    SCOPED_TRACE(item);
    const MenuItem& row = MenuItems[item];
    // The row lies in the range of the group it names, and the group that names it.
    ASSERT_GE(row.group, 1);
    // The range checks are ASSERTs because the lines below use the group number as an index.
    ASSERT_LE(row.group, kMenuGroupCount);
    EXPECT_GE(item, MenuGroups[row.group].first);
    EXPECT_LE(item, MenuGroups[row.group].last);
    EXPECT_EQ(MenuGroupOfItem(item), row.group);
    // Every row does something: it opens a group that has rows, or it follows a command.
    EXPECT_NE(row.then, MenuThen::None);
    // Opening and having a submenu must go together: a row with one but not the other fails.
    EXPECT_EQ(row.then == MenuThen::Open, row.submenu != 0);
    if (row.submenu != 0) {
      ASSERT_LE(row.submenu, kMenuGroupCount);
      EXPECT_LE(MenuGroups[row.submenu].first, MenuGroups[row.submenu].last);
      EXPECT_NE(MenuGroups[row.submenu].first, 0);
      // Esc from a group returns to the group of the first item that opens it.
      if (!opened[row.submenu]) {
        EXPECT_EQ(MenuGroups[row.submenu].parent, row.group);
      }
      opened[row.submenu] = true;
    } else {
      // A row that opens nothing needs a command to run, unless all it does is leave the menu or
      // stay in it.
      EXPECT_TRUE(row.run != nullptr || row.then == MenuThen::Leave || row.then == MenuThen::Stay);
    }
  }
  // Each group below the bar can be reached through some item, except Menu::NoYes, which no row
  // names as its submenu.
  for (int g = 2; g <= kMenuGroupCount; ++g) EXPECT_EQ(opened[g], g != Menu::NoYes) << g;

  // The Color items and the slots and column block of their dialogs.
  const ColorRange colors[] = {{0, 9, 0},   {14, 21, 1}, {27, 33, 2}, {37, 41, 3},
                               {45, 52, 4}, {56, 60, 5}, {64, 78, 6}};
  for (int item = 1; item <= kMenuItemCount; ++item) {
    // Items 24 to 30 have a dialog each. Item 31, the last of the same group, has none.
    const bool colorItem = item >= 24 && item <= 30;
    EXPECT_EQ(OpensColorDialog(item), colorItem) << item;
    if (!colorItem) continue;
    EXPECT_EQ(MenuItems[item].colors.first, colors[item - 24].first) << item;
    EXPECT_EQ(MenuItems[item].colors.last, colors[item - 24].last) << item;
    EXPECT_EQ(MenuItems[item].colors.block, colors[item - 24].block) << item;
  }
  // Numbers just outside the table, at both ends, must give false.
  EXPECT_FALSE(OpensColorDialog(0));
  EXPECT_FALSE(OpensColorDialog(kMenuItemCount + 1));
}

TEST(MenuBar, BarAndSubmenuLabelsInTheirColours) {
  // With no key queued the loop draws the bar, with File current, and stops at its first wait.
  EXPECT_TRUE(RunUntilKeysRunOut(MenuLoop));
  ExpectBar({"File", "Edit", "Schedule", "Multiple", "Worksheet", "Compute", "Print", "Quit"},
            {0, 0, 0, 0, 0, 0, 0, 0}, 0);
  ExpectSecondLine("Retrieve, Save, List, Directory, Name, Memory, Operating, Quit");
  EXPECT_EQ(ScreenText(0, 24, 18), "ESC  F1 Help ENTER");

  // The Worksheet group, with the o of Sort as its hot letter and Status' help line.
  PushText("w");
  // The hot letter opens the group at once, without Enter, and its first item becomes current.
  EXPECT_TRUE(RunUntilKeysRunOut(MenuLoop));
  ExpectBar({"Status", "Color", "Erase", "Defaults", "Travel", "View", "Sort"}, {0, 0, 0, 0, 0, 0, 1},
            0);
  ExpectSecondLine("Display memory useage and current settings.");

  // Moved onto View: its help line, and the highlight follows.
  PushText("w");
  PushScan(Scan::End);
  // End goes to Sort, the seventh label, and Left from there to View, position 5 counted from 0.
  PushScan(Scan::Left);
  EXPECT_TRUE(RunUntilKeysRunOut(MenuLoop));
  ExpectBar({"Status", "Color", "Erase", "Defaults", "Travel", "View", "Sort"}, {0, 0, 0, 0, 0, 0, 1},
            5);
  ExpectSecondLine("Tax summary window - accurate to last full computation");
}

TEST(MenuBar, F1ShowsTheCurrentItemsHelpContext) {
  PushText("p");
  // Right moves from Return to Form, so that F1 has to ask for the current item's help and not for
  // that of the group's first.
  PushScan(Scan::Right);
  PushScan(Scan::F1);
  PushEsc();  // closes the help viewer, or acknowledges its message
  EXPECT_TRUE(RunUntilKeysRunOut(MenuLoop));
  EXPECT_EQ(LastHelpContext(), 18);  // Print > Form
  EXPECT_EQ(MenuCurrentGroup, Menu::Print);   // the menu went on
}

struct MoveCase {
  const char* name;
  std::vector<uint8_t> scans;
  int expected;  // current item of the bar afterwards
};

TEST(MenuLoop, MovingAlongTheBarWraps) {
  // The bar has eight items, so eight steps right come round to item 1, and one step left of File
  // lands on item 8, Quit.
  const MoveCase cases[] = {
      {"right eight times", {Scan::Right, Scan::Right, Scan::Right, Scan::Right, Scan::Right,
                             Scan::Right, Scan::Right, Scan::Right},
       1},
      {"left on File", {Scan::Left}, 8},
      {"end", {Scan::End}, 8},
      {"end then home", {Scan::End, Scan::Home}, 1},
      {"right three times", {Scan::Right, Scan::Right, Scan::Right}, 4},
      {"unhandled keys", {Scan::Up, Scan::PgDn, Scan::F2}, 1},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed for each case, since the bar would otherwise start on the item where the last case
    // left it.
    ResetMenuState();
    for (uint8_t scan : c.scans) PushScan(scan);
    // Esc on the bar ends the loop. That no key is left over shows the loop took every key, even
    // those it does not handle.
    PushEsc();
    MenuLoop();
    EXPECT_EQ(MenuGroups[1].current, c.expected);
    EXPECT_EQ(Headless().PendingKeys(), 0);
  }
}

TEST(MenuLoop, EscClimbsToTheParentAndLeavesFromTheBar) {
  PushText("f");
  PushEsc();
  EXPECT_TRUE(RunUntilKeysRunOut(MenuLoop));
  // One Esc goes up one level: from File to the bar, with the menu still open.
  EXPECT_EQ(MenuCurrentGroup, Menu::Bar);

  ResetMenuState();
  PushText("wcr");  // Worksheet > Color > Reset
  PushEsc();
  EXPECT_TRUE(RunUntilKeysRunOut(MenuLoop));
  // Reset leads to a group whose parent is Color, so one Esc from three levels down returns to
  // Color and not to Worksheet or the bar.
  EXPECT_EQ(MenuCurrentGroup, Menu::Color);

  // Leaving: row 2 cleared in the prompt colour, the worksheet's hints back.
  KeyHintList = HintsWorksheet;
  PushText("f");
  // The first Esc climbs from File to the bar, the second leaves the menu.
  PushEsc();
  PushEsc();
  MenuLoop();
  EXPECT_EQ(ScreenRow(2), Padded(""));
  EXPECT_EQ(ScreenAttr(0, 2), ColorSlots[0]);
  EXPECT_EQ(ScreenAttr(79, 2), ColorSlots[0]);
  EXPECT_EQ(KeyHintList, HintsWorksheet);
  EXPECT_EQ(ScreenText(0, 24, 7), "/ Menu ");
}

TEST(MenuLoop, GroupsKeepTheirLastItemBetweenOpenings) {
  // Two steps right make Schedule, item 3, current. The menu is then left and opened again without
  // ResetMenuState, which is the point of the test.
  PushScan(Scan::Right);
  PushScan(Scan::Right);
  PushEsc();
  MenuLoop();
  EXPECT_TRUE(RunUntilKeysRunOut(MenuLoop));
  EXPECT_EQ(MenuCurrentItem, 3);
  EXPECT_EQ(ScreenAttr(MenuItemColumn(3), 1), kWordKey);

  Headless().Reset();
  PushScan(Scan::Home);
  PushText("f");
  // End makes item 16, the last of File, current; the two Escs then leave, and the next "f" must
  // find it current again.
  PushScan(Scan::End);
  PushEsc();
  PushEsc();
  MenuLoop();
  PushText("f");
  EXPECT_TRUE(RunUntilKeysRunOut(MenuLoop));
  EXPECT_EQ(MenuCurrentGroup, Menu::File);
  EXPECT_EQ(MenuCurrentItem, 16);
  EXPECT_EQ(ScreenAttr(MenuItemColumn(16), 1), kWordKey);
  ExpectSecondLine("Return to Edit mode");
}

struct HotCase {
  const char* keys;
  int group;  // current group afterwards (0: the loop was left)
};

TEST(MenuLoop, HotLettersRunTheirItemsAndFollowTheTable) {
  // Each letter picks an item in the group that the letter before it opened. The number tells
  // where the menu stands when the letters are used up.
  const HotCase cases[] = {
      {"wtd", 3},   // Travel > Data: back to Worksheet
      {"WTF", 3},   // upper case is the same
      {"pofo", 17}, // Options > Form > Overlay: back to Options
      {"pomp", 17},
      {"popn", 17},
      {"pothn", 21},
      {"csf", 0},   // Compute > Switch > Form leaves
      {"cay", 0},
      {"wefn", 6},  // Erase > Form > No: Erase again
      {"wern", 6},
      {"wesn", 6},
      {"qn", 0},
      {"e", 0},     // Edit leaves
      {"fq", 0},
      {"pq", 0},
      {"potq", 15}, // Tab > Quit opens Print
      {"pot1q", 15},
      {"pot2q", 15},
      {"zzz", 1},   // no such hot letter
  };
  for (const HotCase& c : cases) {
    SCOPED_TRACE(c.keys);
    ResetMenuState();
    TravelMode = 1;
    PrintMode = 3;
    PauseBetweenForms = 1;
    PrintDestination = 1;
    HpActive = 1;
    ComputeKeyScope = 1;
    AutoCompute = 0;
    PushText(c.keys);
    const bool waiting = RunUntilKeysRunOut(MenuLoop);
    // A menu that still waits has a group to compare; for group 0 the loop must have ended by
    // itself.
    EXPECT_EQ(waiting, c.group != 0);
    if (c.group != 0) {
      EXPECT_EQ(MenuCurrentGroup, c.group);
    }
  }
  struct Setting {
    const char* keys;
    int16_t* setting;
    int16_t value;
  };
  // Some commands change two settings, so "pofo" is listed once for PrintMode and once for
  // PauseBetweenForms.
  const Setting settings[] = {
      {"wtd", &TravelMode, 0},        {"pofo", &PrintMode, 1},      {"pofo", &PauseBetweenForms, 0},
      {"pofs", &PrintMode, 3},        {"poff", &PrintMode, 0},      {"pofs", &PauseBetweenForms, 1},
      {"poms", &PrintDestination, 0}, {"popn", &PauseBetweenForms, 0},
      {"pothn", &HpActive, 0},        {"csf", &ComputeKeyScope, 0}, {"cay", &AutoCompute, 1},
  };
  // All settings are put back for every case. PrintMode starts at 2, which is none of the values
  // expected of it, so each of its cases needs a real change.
  for (const Setting& s : settings) {
    SCOPED_TRACE(s.keys);
    ResetMenuState();
    TravelMode = 1;
    PrintMode = 2;
    PauseBetweenForms = 1;
    PrintDestination = 1;
    HpActive = 1;
    ComputeKeyScope = 1;
    AutoCompute = 0;
    PushText(s.keys);
    RunUntilKeysRunOut(MenuLoop);
    EXPECT_EQ(*s.setting, s.value);
  }
}

TEST(MenuLoop, EnterRunsTheItemOrOpensItsGroup) {
  // End reaches Quit, whose group opens with No current; Right moves to Yes, item 105.
  PushScan(Scan::End);
  PushEnter();  // Quit opens group 26
  PushScan(Scan::Right);
  PushEnter();  // Yes
  MenuLoop();
  EXPECT_EQ(SessionDone, 1);
}

TEST(MenuLoop, F7AndF8TravelAndReopenTheSameGroup) {
  // From form 4, F7 goes to form 3 and F8 to form 5, both times to copy 1 although copy 2 was
  // current.
  for (uint8_t scan : {Scan::F7, Scan::F8}) {
    ResetMenuState();
    CurrentPosition = {4, 2, 5, 1};
    TravelMode = 1;
    PushText("p");
    PushScan(scan);
    MenuLoop();
    // Travel leaves the loop so that the worksheet can be redrawn on the new form. The group is
    // remembered here, and the next MenuLoop opens straight in Print and clears the request.
    EXPECT_EQ(MenuReopenGroup, Menu::Print);
    EXPECT_EQ(CurrentPosition.form, scan == Scan::F8 ? 5 : 3);
    EXPECT_EQ(CurrentPosition.mult, 1);
    EXPECT_EQ(RedrawRequest, 2);
    EXPECT_EQ(DetailCloseRequest, 1);
    Headless().Reset();
    EXPECT_TRUE(RunUntilKeysRunOut(MenuLoop));
    EXPECT_EQ(MenuReopenGroup, 0);
    EXPECT_EQ(MenuCurrentGroup, Menu::Print);
    EXPECT_EQ(ScreenText(0, 1, 25), "Return  Form  Schedules  ");
  }
}

TEST(MenuLoop, ReopenGroupOutOfRangeOpensTheBar) {
  // There are 26 groups, so 99 names none of them. The request must be cleared all the same, or it
  // would come back with the next opening.
  MenuReopenGroup = 99;
  EXPECT_TRUE(RunUntilKeysRunOut(MenuLoop));
  EXPECT_EQ(MenuCurrentGroup, Menu::Bar);
  EXPECT_EQ(MenuReopenGroup, 0);
}

TEST(RunMenuAction, ItemWithoutCommandGivesMessage48WithItsNumber) {
  // Items run from 1 to 105; the three numbers lie just below, just above and well below that
  // range.
  for (int item : {0, 106, -3}) {
    SCOPED_TRACE(item);
    // Cleared first, so that the 1 found afterwards was set by this call.
    MenuLeave = 0;
    MenuCurrentItem = static_cast<int16_t>(item);
    PushText(" ");
    RunMenuAction();
    EXPECT_EQ(ScreenRow(1), Padded("Bad menuitem field encountered.  " + std::to_string(item)));
    EXPECT_EQ(MenuLeave, 1);
  }
}

TEST(MenuLoop, ComputeAndDetailCommandsLeaveTheMenu) {
  struct Case {
    const char* keys;
    const char* message;  // reported, or null
  };
  const Case cases[] = {
      {"cr", nullptr},
      {"cf", nullptr},
      {"cc", nullptr},
      {"wv", nullptr},
      {"wo", "Can only erase current schedule within subitem screen"},  // no window open
      {"wesy", "Can only erase current schedule within subitem screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Takes away the message and requests of the case before, so that CurrentMessage belongs to
    // this command.
    ResetProgramState();
    Headless().Reset();
    PushText(c.keys);
    // Three blanks are more than a command needs. Those left over do no harm, as the queue is
    // emptied before the next case.
    PushText("   ");  // for a message or the tax summary window
    EXPECT_FALSE(RunUntilKeysRunOut(MenuLoop));
    EXPECT_EQ(WaitFlag, 0);
    if (c.message != nullptr) {
      EXPECT_EQ(CurrentMessage, std::string(c.message));
      // The message has 53 characters and the "  Current " after it 10, which makes 63.
      EXPECT_EQ(ScreenText(0, 1, 63), std::string(c.message) + "  Current ");
    }
  }
  // The computations ask for the worksheet to be repainted in place.
  ResetProgramState();
  PushText("cr");
  MenuLoop();
  // Travel asks for redraw 2, a computation for redraw 3.
  EXPECT_EQ(RedrawRequest, 3);
}

// Compute > Return reports a business without Schedule SE; Compute > Form does not.
TEST(MenuLoop, ComputeReturnReportsAForgottenScheduleSE) {
  for (const char* keys : {"cr", "cf"}) {
    SCOPED_TRACE(keys);
    ResetProgramState();
    Headless().Reset();
    // The amount of 5000 is well above the 400 from which Schedule SE is needed.
    compute_test::SetNumber(4, 35, 5000);
    CurrentPosition = {1, 1, 1, 1};
    FindForward(EntryList.head);
    PushText(keys);
    const bool whole = keys[1] == 'r';
    // No key is queued for the message. Compute > Return therefore stops at it and the keys run
    // out, while Compute > Form shows none and leaves the menu.
    EXPECT_EQ(RunUntilKeysRunOut(MenuLoop), whole) << "the message waits for its key";
    EXPECT_EQ(CurrentMessage == std::string("Schedule SE needed: self-employment earnings of 400 or more"), whole)
        << CurrentMessage;
  }
}

TEST(MenuLoop, EraseCellInTheDetailWindowLeavesTheWorksheetCells) {
  // A schedule index other than 0 makes the command act as inside the detail window.
  OpenScheduleIndex = 1;
  StoreText(1, 1, 5, 1, "abc");
  EnterCopy(1, 1, 5, 1);
  PushText("wec");
  MenuLoop();
  // The key lists form, copy, item and sub: the worksheet cell under the cursor is still there
  // after Erase > Cell.
  EXPECT_EQ(ListKeys(), "1.1.5.1");
}

TEST(MenuLoop, TabResetAndAlternateCopyTheirTables) {
  struct Case {
    const char* keys;
    const uint8_t* table;
  };
  const Case cases[] = {{"potr", DefaultTabTable}, {"pota", AlternateTabTable}, {"potr", DefaultTabTable}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ResetMenuState();
    // The filler makes the comparison depend on the copy: bytes the command did not write would
    // still be 0x55.
    std::memset(TabTable, 0x55, sizeof TabTable);
    PushText(c.keys);
    EXPECT_TRUE(RunUntilKeysRunOut(MenuLoop));
    EXPECT_EQ(std::memcmp(TabTable, c.table, kTabTableUsedBytes), 0);
    EXPECT_EQ(TabTable[kTabTableUsedBytes], 0x55);  // the unused rest is left alone
    EXPECT_EQ(MenuCurrentGroup, Menu::OptionsTab);
  }
}

TEST(MenuLoop, QuitFreesTheReturnAndEndsTheSession) {
  DosTempDir start;  // where the unsaved return is rescued
  std::snprintf(CurrentSession.startDirectory, sizeof CurrentSession.startDirectory, "%s", start.dos().c_str());
  // Read before the two entries are stored, so that getting the same number back shows that both,
  // with the three column texts, were freed.
  const uint32_t freeBefore = FarFreeBytes();
  StoreText(1, 1, 5, 1, "abc");
  StoreDetailLine(1, 1, 7, 2, 3);
  // Set to a value other than 0, so that the 0 found below shows that quitting drops a pending
  // redraw.
  RedrawRequest = 3;
  PushText("qy");
  MenuLoop();
  EXPECT_EQ(SessionDone, 1);
  // 27 is the code of Esc.
  EXPECT_EQ(KeyChar, 27);
  EXPECT_EQ(RedrawRequest, 0);
  EXPECT_EQ(DetailCloseRequest, 1);
  EXPECT_EQ(EntryList.head, nullptr);
  EXPECT_EQ(FarFreeBytes(), freeBefore);
  EXPECT_TRUE(start.exists("RESCUE.TAX"));

  // The session must be marked as running again before No is tried, because Yes has just set
  // SessionDone.
  ResetProgramState();
  PushText("qn");
  MenuLoop();
  EXPECT_EQ(SessionDone, 0);
}

}  // namespace
