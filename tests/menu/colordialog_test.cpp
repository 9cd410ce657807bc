/*
 * Checks the colour settings from the inside out: the list of slots in a group, the chart in which
 * an attribute is picked, and the menu that joins them. A menu item opens ColorDialog on its range
 * of slots, Enter there opens ColorPalette on the current slot, and the attribute it returns goes
 * into ColorSlots, after which the worksheet is redrawn. Many tests let the keys run out, which
 * stops the code with its window still open so that the screen can be examined.
 */
#include "menu/colordialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/detail.h"
#include "files/session.h"
#include "menu/menu.h"
#include "menu_support.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/state.h"
#include "startup/reset.h"

using namespace menutest;

namespace {

// One Color menu item with the frame it should draw: column is the left edge and rows the number
// of slots listed, so the frame is rows + 2 high.
struct FrameCase {
  int item;
  int column;
  int rows;
  const char* firstName;
};

TEST(ColorDialog, FramesTheGroupsSlotsWithNamesAndSamples) {
  const FrameCase cases[] = {
      {24, 0, 10, "line 3 - Data prompt"},
      {25, 4, 8, "First title line"},
      {26, 8, 7, "Top line data and file references"},
      {27, 12, 5, "Menubar main color"},
      {28, 16, 8, "Directory title"},
      {29, 20, 5, "text"},
      {30, 24, 15, "Schedule/Form listing text"},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.item);
    ClearScreen(0x07);
    const ColorRange& range = MenuItems[c.item].colors;
    // Both ends of a range belong to it: slots 27 to 33 give 33 - 27 + 1 = 7 rows. They fill
    // screen rows 5 to 11, with the bottom border in row 12.
    EXPECT_EQ(range.last - range.first + 1, c.rows);
    EXPECT_TRUE(RunUntilKeysRunOut([&] { ColorDialog(range.first, range.last, range.block); }));
    EXPECT_EQ(ScreenChar(c.column, 4), 0xDA);
    EXPECT_EQ(ScreenChar(c.column + 49, 4), 0xBF);
    EXPECT_EQ(ScreenChar(c.column, 5 + c.rows), 0xC0);
    EXPECT_EQ(ScreenChar(c.column + 49, 5 + c.rows), 0xD9);
    EXPECT_EQ(ScreenAttr(c.column, 4), ColorSlots[58]);
    EXPECT_EQ(ScreenText(c.column + 1, 5, 40), Padded(c.firstName, 40));
    EXPECT_EQ(ScreenAttr(c.column + 1, 5), ColorSlots[57]);  // the current slot
    EXPECT_EQ(ScreenAttr(c.column + 1, 6), ColorSlots[56]);
    for (int slot = range.first; slot <= range.last; ++slot) {
      const int row = 5 + slot - range.first;
      EXPECT_EQ(ScreenText(c.column + 41, row, 8), " Sample ");
      // Slot 29 is sampled with its top bit flipped, so a value of 0x1F would show as 0x9F. The
      // other samples carry the slot's attribute as it is.
      uint8_t sample = slot == 29 ? static_cast<uint8_t>(ColorSlots[29] ^ 0x80) : ColorSlots[slot];
      EXPECT_EQ(ScreenAttr(c.column + 42, row), sample) << slot;
    }
    EXPECT_EQ(ScreenText(0, 24, 11), "ESC  F1 Hel");
  }
}

TEST(ColorDialog, UpDownHomeEndMoveAndWrap) {
  // Headings: slots 27 to 33, frame at column 8.
  struct Case {
    std::vector<uint8_t> scans;
    int row;  // of the highlighted name
  };
  // The list wraps: Up from the first row lands on row 11, and Down from there returns to row 5.
  // Ins is ignored without a beep, whereas F2 at the end of the test beeps once.
  const Case cases[] = {
      {{Scan::Up}, 11},
      {{Scan::Up, Scan::Down}, 5},
      {{Scan::Down, Scan::Down}, 7},
      {{Scan::End}, 11},
      {{Scan::End, Scan::Home}, 5},
      {{Scan::Ins}, 5},
  };
  for (const Case& c : cases) {
    // Clears the bell count as well as the keys, so the count checked after each case is its own.
    Headless().Reset();
    for (uint8_t scan : c.scans) PushScan(scan);
    EXPECT_TRUE(RunUntilKeysRunOut([] { ColorDialog(27, 33, 2); }));
    // All seven rows are looked at, so a highlight left behind on the old row fails as well as a
    // missing one.
    for (int row = 5; row <= 11; ++row) {
      EXPECT_EQ(ScreenAttr(9, row), row == c.row ? ColorSlots[57] : ColorSlots[56]) << row;
    }
    EXPECT_EQ(Headless().bells(), 0);
  }
  Headless().Reset();
  PushScan(Scan::F2);
  EXPECT_TRUE(RunUntilKeysRunOut([] { ColorDialog(27, 33, 2); }));
  EXPECT_EQ(Headless().bells(), 1);
}

TEST(ColorPalette, ChartCursorFrameAndSampleLine) {
  ClearScreen(0x07);
  EXPECT_TRUE(RunUntilKeysRunOut([] { ColorPalette(79); }));
  EXPECT_EQ(ScreenChar(0, 4), 0xDA);
  EXPECT_EQ(ScreenChar(27, 4), 0xBF);
  EXPECT_EQ(ScreenChar(0, 23), 0xC0);
  EXPECT_EQ(ScreenAttr(0, 4), ColorSlots[59]);
  EXPECT_EQ(ScreenAttr(1, 5), ColorSlots[56]);
  EXPECT_EQ(ScreenText(2, 6, 24), "0  16 32 48 64 80 96 112");
  EXPECT_EQ(ScreenText(2, 21, 11), "15 31 47 63");
  // An attribute is 16 * background + foreground, shown at column 2 + 3 * background and row 6 +
  // foreground. Row 9 is therefore foreground 3, with 3, 19, 35 and so on up to 115.
  for (int b = 0; b < 8; ++b) EXPECT_EQ(ScreenAttr(2 + 3 * b, 9), 3 + 16 * b);
  // The cursor frame around 79 (background 4, foreground 15).
  EXPECT_EQ(ScreenChar(13, 20), 0xDA);
  // 79 stands at column 2 + 3 * 4 = 14 and row 6 + 15 = 21. The frame lies one cell around a
  // three-character field: columns 13 to 17, rows 20 to 22.
  EXPECT_EQ(ScreenChar(17, 20), 0xBF);
  EXPECT_EQ(ScreenChar(13, 21), 0xB3);
  EXPECT_EQ(ScreenChar(17, 21), 0xB3);
  EXPECT_EQ(ScreenChar(13, 22), 0xC0);
  EXPECT_EQ(ScreenAttr(13, 20), ColorSlots[60]);
  EXPECT_EQ(ScreenText(14, 21, 2), "79");
  EXPECT_EQ(ScreenAttr(14, 21), 79);
  EXPECT_EQ(ScreenRow(1), Padded("This is a sample of the boxed color  "));
  EXPECT_EQ(ScreenAttr(0, 1), 79);
  EXPECT_EQ(ScreenAttr(79, 1), 79);
}

TEST(ColorPalette, KeysMoveOverTheChart) {
  struct Case {
    int start;
    std::vector<uint8_t> scans;
    int chosen;
  };
  // Up and Down step by 1 and wrap between 0 and 127. Left and Right step by 16 and wrap within
  // the same foreground: 115 is background 7, foreground 3, so Right gives 3. The chart has no top
  // bit, so 0xC5 starts at 0x45, and 0x8F starts at 0x0F and moves Down to 0x10.
  const Case cases[] = {
      {127, {Scan::Down}, 0},    {0, {Scan::Up}, 127},      {115, {Scan::Right}, 3},
      {3, {Scan::Left}, 115},    {20, {Scan::Right}, 36},   {20, {Scan::Left}, 4},
      {50, {Scan::Home}, 0},     {50, {Scan::End}, 127},    {50, {Scan::Ins}, 50},
      {79, {}, 79},              {0xC5, {}, 0x45},          {0x8F, {Scan::Down}, 0x10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Headless().Reset();
    for (uint8_t scan : c.scans) PushScan(scan);
    PushEnter();
    EXPECT_EQ(ColorPalette(static_cast<uint8_t>(c.start)), c.chosen);
    EXPECT_EQ(Headless().bells(), 0);
  }
  // Esc gives back the attribute it was given; other keys beep.
  Headless().Reset();
  PushScan(Scan::Down);
  PushText("x");
  PushEsc();
  // Esc returns the argument itself, top bit included, although the chart worked on 0x0F. Enter
  // would have returned a value without that bit. The one beep is for the x.
  EXPECT_EQ(ColorPalette(0x8F), 0x8F);
  EXPECT_EQ(Headless().bells(), 1);
}

TEST(ColorPalette, TheScreenUnderTheCursorFrameComesBack) {
  Headless().Reset();
  // The old frame covers rows 5 to 7 and the new one rows 6 to 8, so row 5 is where a frame that
  // was not erased would still show.
  PushScan(Scan::Down);
  EXPECT_TRUE(RunUntilKeysRunOut([] { ColorPalette(0); }));
  // The frame moved from 0 to 1: the top row of the old frame is blank again.
  for (int column = 1; column <= 5; ++column) {
    EXPECT_EQ(ScreenChar(column, 5), ' ') << column;
    EXPECT_EQ(ScreenAttr(column, 5), ColorSlots[56]) << column;
  }
  EXPECT_EQ(ScreenChar(1, 6), 0xDA);  // the new frame around 1
  EXPECT_EQ(ScreenText(2, 7, 3), "1  ");
}

TEST(ColorMenu, ChangedSlotAppliesAndRepaintIsRequested) {
  // Worksheet > Color > Worksheet, Enter on slot 0 (0x60), Down to 0x61.
  PushText("wcw");
  // The first Enter opens the chart and the second takes 0x61. The four Esc then back out from the
  // dialog through the menu until MenuLoop returns.
  PushEnter();
  PushScan(Scan::Down);
  PushEnter();
  PushEsc();
  PushEsc();
  PushEsc();
  PushEsc();
  // Changed in memory alone, so the Q can reach the top line only through a redraw of the
  // worksheet.
  CurrentSession.clientName[0] = 'Q';
  MenuLoop();
  EXPECT_EQ(ColorSlots[0], 0x61);
  EXPECT_EQ(ScreenText(0, 0, 6), "Qlient");  // the worksheet was redrawn
  // Back at 0 because the menu loop has already carried out the repaint.
  EXPECT_EQ(RedrawRequest, 0);
  EXPECT_EQ(Headless().PendingKeys(), 0);

  // Esc in the chart keeps the slot.
  ResetProgramState();
  Headless().Reset();
  PushText("wcm");
  PushScan(Scan::Down);  // slot 38
  PushEnter();
  // End moves the chart to 127, so a slot changed by the move alone, without Enter, would be
  // noticed. The first Esc leaves the chart and the second the dialog.
  PushScan(Scan::End);
  PushEsc();
  PushEsc();
  EXPECT_TRUE(RunUntilKeysRunOut(MenuLoop));
  EXPECT_EQ(ColorSlots[38], 0x46);
}

TEST(ColorMenu, LeftAndRightOpenTheNeighbouringGroupsDialog) {
  PushText("wcw");
  PushScan(Scan::Right);
  EXPECT_TRUE(RunUntilKeysRunOut(MenuLoop));
  EXPECT_EQ(MenuGroups[Menu::Color].current, 25);
  // The frame's left edge at column 4 belongs to item 25, so the dialog itself was reopened for
  // the neighbour, not just the menu choice moved.
  EXPECT_EQ(ScreenChar(4, 4), 0xDA);
  EXPECT_EQ(ScreenText(5, 5, 16), "First title line");
  EXPECT_EQ(ScreenAttr(5, 5), ColorSlots[57]);

  Headless().Reset();
  // The loop was cut off inside a dialog, so the menu has to start from its initial state before
  // the next keys.
  ResetMenuState();
  PushText("wcd");
  PushScan(Scan::Left);
  EXPECT_TRUE(RunUntilKeysRunOut(MenuLoop));
  EXPECT_EQ(MenuGroups[Menu::Color].current, 24);
  EXPECT_EQ(ScreenText(1, 5, 20), "line 3 - Data prompt");

  // Left in Worksheet and Right in Other do nothing, not even beep.
  for (const char* keys : {"wcw", "wco"}) {
    SCOPED_TRACE(keys);
    ResetMenuState();
    Headless().Reset();
    PushText(keys);
    PushScan(keys[2] == 'w' ? Scan::Left : Scan::Right);
    EXPECT_TRUE(RunUntilKeysRunOut(MenuLoop));
    EXPECT_EQ(MenuAutoRun, 0);
    // Items 24 and 30 are the two ends of the group, and the dialogs do not wrap from one to the
    // other.
    EXPECT_EQ(MenuGroups[Menu::Color].current, keys[2] == 'w' ? 24 : 30);
    EXPECT_EQ(Headless().bells(), 0);
  }
}

TEST(ColorMenu, ResetLoadsTheDefaultsAndGoesBack) {
  PushText("wcrm");
  EXPECT_TRUE(RunUntilKeysRunOut(MenuLoop));
  for (int slot = 0; slot < kNamedColorSlots; ++slot) EXPECT_EQ(ColorSlots[slot], ColorDefaults[slot].mono);
  EXPECT_EQ(MenuCurrentGroup, Menu::Color);
  EXPECT_EQ(ScreenText(0, 0, 6), "client");  // the worksheet redrawn in the new colours
  EXPECT_EQ(ScreenAttr(0, 0), ColorDefaults[27].mono);
  EXPECT_EQ(RedrawRequest, 0);

  Headless().Reset();
  // A value planted in one slot, to show that the colour reset writes over it.
  ColorSlots[5] = 0x11;
  PushText("wcrc");
  EXPECT_TRUE(RunUntilKeysRunOut(MenuLoop));
  EXPECT_EQ(ColorSlots[5], ColorDefaults[5].color);
}

}  // namespace
