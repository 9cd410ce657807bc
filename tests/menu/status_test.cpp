/*
 * Runs StatusScreen and DelayPrompt on the headless backend and compares the text, colours and
 * globals they leave behind. Each test sets the globals the screen reads, queues the keys it will
 * consume, makes the call, then inspects the result. Where the queued keys end the screen, it is
 * called directly and must return by itself. Where they do not, RunUntilKeysRunOut stops it at its
 * next wait for a key, so the rows can be read while it is still up.
 */
#include "menu/status.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/session.h"
#include "menu/menu.h"
#include "menu/settings.h"
#include "menu_support.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "platform/headless.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/state.h"

using namespace menutest;

namespace {

// The label is filled to 30 columns first, so the value starts at column 30 whatever the label's
// length.
std::string Row(const std::string& label, const std::string& value) {
  return Padded(Padded(label, 30) + value);
}

// The cases fill this by position, and the fields follow the order of screen rows 6 to 14, so
// reordering them would silently shift every case.
struct StatusSettings {
  int16_t travel, scope, automatic, mode, destination, printers, pause, length, hp;
};

void Apply(const StatusSettings& s) {
  TravelMode = s.travel;
  ComputeKeyScope = s.scope;
  AutoCompute = s.automatic;
  PrintMode = s.mode;
  PrintDestination = s.destination;
  PrinterCount = s.printers;
  PauseBetweenForms = s.pause;
  PageLength = s.length;
  HpActive = s.hp;
}

TEST(StatusScreen, ShowsMemoryDirectoryAndSettings) {
  struct Case {
    StatusSettings settings;
    std::vector<std::string> values;  // rows 6 to 14
  };
  // The fourth number runs through print modes 0 to 3 across the cases; mode 1, for example, must
  // show "Overlay" on row 9.
  const Case cases[] = {
      {{1, 1, 0, 1, 1, 0, 1, 66, 0},
       {"To next form", "Entire Return", "Off", "Overlay", "Printer", "0", "ON", "66", "Not active"}},
      {{0, 0, 1, 0, 0, 2, 0, 60, 1},
       {"To next filled in form or multiple", "Current Form", "On", "Fill-in IRS Forms", "Screen", "2",
        "Off", "60", "Active"}},
      {{1, 1, 0, 2, 1, 3, 1, 66, 0},
       {"To next form", "Entire Return", "Off", "Laser generated substitute forms", "Printer", "3", "ON",
        "66", "Not active"}},
      {{1, 1, 0, 3, 1, 1, 1, 66, 0},
       {"To next form", "Entire Return", "Off", "Non-apporved Simulated Forms", "Printer", "1", "ON", "66",
        "Not active"}},
  };
  const char* labels[] = {"F7 & F8 Motion setting :",      "F9 Calculation setting :",
                          "Auto Calculation each entry :", "Type of Form to Print :",
                          "Printing mode :",               "Number of Printers :",
                          "Printer Pause between Forms :", "Current page length :",
                          "Laser Printer :"};
  for (const Case& c : cases) {
    // The form type text differs in every case, so it identifies the failing one.
    SCOPED_TRACE(c.values[3]);
    Headless().Reset();
    Apply(c.settings);
    // Set 1000 above what is free now, so start minus remaining gives the 1000 expected on row 4.
    CurrentSession.memoryAtStart = FarFreeBytes() + 1000;
    // Cleared for each case, so the 3 and 1 checked below come from this call and not from the
    // previous one.
    RedrawRequest = 0;
    MenuLeave = 0;
    PushText(" ");
    StatusScreen();
    EXPECT_EQ(ScreenRow(3), Row("Memory available :", std::to_string(CurrentSession.memoryAtStart)));
    EXPECT_EQ(ScreenRow(4), Row("Memory remaining :", std::to_string(FarFreeBytes()) + "   memory used 1000"));
    char path[80];
    DosCurrentPath(path, sizeof path);
    EXPECT_EQ(ScreenRow(5), Row("Current Directory", path));
    EXPECT_STREQ(WorkingDirectory, path);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(ScreenRow(6 + i), Row(labels[i], c.values[i])) << i;
    EXPECT_EQ(ScreenAttr(0, 3), ColorSlots[71]);
    // Row 23 holds no text but must still be coloured up to its last column.
    EXPECT_EQ(ScreenAttr(79, 23), ColorSlots[71]);
    EXPECT_EQ(ScreenRow(23), Padded(""));
    EXPECT_EQ(RedrawRequest, 3);
    EXPECT_EQ(MenuLeave, 1);
    EXPECT_EQ(Headless().PendingKeys(), 0);
    EXPECT_EQ(KeyHintList, HintsWorksheet);
  }
}

TEST(StatusScreen, TabRowsOfTheCurrentForm) {
  std::memcpy(TabTable, DefaultTabTable, kTabTableUsedBytes);
  // Four values make a page, so offset 7 is the last one of page 2. Read as a signed byte, 200
  // would show as -56.
  TabTable[TabOffset[1] + 7] = 200;  // a byte each, shown unsigned
  struct Case {
    int form;
    const char* page1;
    const char* page2;  // null: one page
  };
  const Case cases[] = {
      {1, "1           0           3           4           ",
       "2           0           1           200         "},
      {2, "3           0           8           0           ", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    Headless().Reset();
    CurrentPosition.form = static_cast<int16_t>(c.form);
    // No key is queued, so the screen is still waiting and its bottom line can be checked.
    EXPECT_TRUE(RunUntilKeysRunOut(StatusScreen));
    EXPECT_EQ(ScreenRow(15), Padded("        Horizontal   Horizontal  Vertical    Vertical "));
    EXPECT_EQ(ScreenRow(16), Padded("            Tab      Increment      Tab     Increment"));
    EXPECT_EQ(ScreenRow(17), Padded(std::string("Page 1      ") + c.page1));
    EXPECT_EQ(ScreenRow(18), Padded(c.page2 ? std::string("Page 2      ") + c.page2 : ""));
    EXPECT_EQ(ScreenText(0, 24, 27), "Press any key to continue..");
  }
}

// With 250 bytes more free than at the start, start minus free is -250, which must not wrap to a
// large positive number.
TEST(StatusScreen, MoreFreeMemoryThanAtTheStartShowsANegativeUse) {
  CurrentSession.memoryAtStart = FarFreeBytes() - 250;
  EXPECT_TRUE(RunUntilKeysRunOut(StatusScreen));
  EXPECT_EQ(ScreenRow(4), Row("Memory remaining :", std::to_string(FarFreeBytes()) + "   memory used -250"));
}

TEST(StatusScreen, WorksheetStatusFromTheMenu) {
  // The two letters choose the menu entries and the space ends the status screen, after which
  // MenuLoop must return.
  PushText("ws ");
  MenuLoop();
  EXPECT_EQ(ScreenText(0, 3, 18), "Memory available :");
  EXPECT_EQ(Headless().PendingKeys(), 0);
}

struct DelayCase {
  const char* name;
  std::vector<uint16_t> keys;
  int delay;
  int bells;
};

// The casts keep characters above 127 from being sign-extended into the key word.
uint16_t Char(char ch) { return KeyWord(static_cast<uint8_t>(ch), ScanCodeForChar(static_cast<uint8_t>(ch))); }
const uint16_t kEnterKey = KeyWord(13, Scan::Enter);
const uint16_t kEscKey = KeyWord(27, Scan::Esc);

TEST(DelayPrompt, KeysSetOrKeepTheDelay) {
  // A second digit finishes the entry, so 4 and 2 need no Enter. Esc after a typed digit brings
  // back 13, while Esc on the untouched number blanks it and a second Esc leaves.
  const DelayCase cases[] = {
      {"enter keeps it", {kEnterKey}, 13, 0},
      {"two digits", {Char('4'), Char('2')}, 42, 0},
      {"one digit and enter", {Char('0'), kEnterKey}, 0, 0},
      {"7 after an esc that blanked the number", {kEscKey, Char('7'), kEnterKey}, 7, 0},
      {"esc in the number keeps the old value", {Char('5'), kEscKey, kEnterKey}, 13, 0},
      {"two escs end", {kEscKey, kEscKey}, 13, 0},
      {"other keys beep", {Char('x'), KeyWord(0, Scan::Up), kEnterKey}, 13, 2},
  };
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(c.name);
    Headless().Reset();
    // Earlier cases leave other values such as 42, so each one starts again from 13.
    PrintDelay = 13;
    for (uint16_t key : c.keys) Headless().PushKey(key);
    DelayPrompt();
    EXPECT_EQ(PrintDelay, c.delay);
    EXPECT_EQ(Headless().bells(), c.bells);
    EXPECT_EQ(Headless().PendingKeys(), 0);
    EXPECT_EQ(KeyHintList, HintsWorksheet);
    EXPECT_EQ(ScreenText(0, 24, 7), "/ Menu ");
  }
}

TEST(DelayPrompt, ShowsTheValueAndTheHelpLine) {
  PrintDelay = 13;
  EXPECT_TRUE(RunUntilKeysRunOut(DelayPrompt));
  EXPECT_EQ(ScreenRow(1), Padded("13"));
  EXPECT_EQ(ScreenAttr(0, 1), ColorSlots[31]);
  EXPECT_EQ(ScreenAttr(19, 1), ColorSlots[31]);
  // The entry field covers columns 0 to 19; column 20 is the first with the other colour.
  EXPECT_EQ(ScreenAttr(20, 1), ColorSlots[37]);
  EXPECT_EQ(ScreenRow(2), Padded("Slow down print to screen (0 .. 99)"));
  EXPECT_EQ(ScreenAttr(79, 2), ColorSlots[41]);
  EXPECT_EQ(ScreenText(0, 24, 10), "ESC  ENTER");

  Headless().Reset();
  // A single Esc only blanks the number, so the prompt is still waiting when the keys run out.
  Headless().PushKey(kEscKey);
  EXPECT_TRUE(RunUntilKeysRunOut(DelayPrompt));
  EXPECT_EQ(ScreenRow(1), Padded(""));

  // From the menu: Print > Options > Delay stays in Options.
  Headless().Reset();
  KeyHintList = HintsWorksheet;
  // The digits complete the delay without Enter, and MenuLoop then waits for another key instead
  // of returning.
  PushText("pod25");
  EXPECT_TRUE(RunUntilKeysRunOut(MenuLoop));
  EXPECT_EQ(PrintDelay, 25);
  EXPECT_EQ(MenuCurrentGroup, Menu::PrintOptions);
}

}  // namespace
