// The tab report, the tab entries and the Print menu's commands.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "menu/menu.h"
#include "menu/printcommands.h"
#include "menu/settings.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "print/layout.h"
#include "print/print.h"
#include "print_support.h"
#include "screen/colors.h"
#include "console/keyboard.h"
#include "console/messages.h"
#include "console/state.h"
#include "startup/reset.h"

using namespace printtest;

namespace {

// Checks the tab report, the entry of single tab bytes and the Print menu by pushing keys ahead
// and comparing screen, printed bytes and global state. Expected amounts are built with
// FormatField, so a change in its number format moves the expectation as well. Code that waits for
// a key when none is left throws, and UntilKeysRunOut turns that into an answer; the endless menu
// loop is left in this way. All forms share one tab table, and CurrentPosition decides whose bytes
// are read or stored, so it is set before each call.
std::string Amount(const char* digits, int width) {
  char field[32];
  FormatField(field, digits, width, 'n');
  return field;
}

// A name takes 11 columns and each value 8, so a two-page form's row is 11 + 8 * 8 = 75 wide and a
// one-page form's, with four values, 43.
std::string TabRow(const char* name, std::vector<const char*> values) {
  std::string row = Padded(name, 11);
  for (const char* v : values) row += Amount(v, 8);
  return row;
}

// A normal return gives false, so a caller that expects a wait fails when the code ends without
// one. Other exceptions pass through.
template <typename F>
bool UntilKeysRunOut(F run) {
  try {
    run();
  } catch (const HeadlessKeysExhausted&) {
    return true;
  }
  return false;
}

const char* const kTabHeadings[] = {
    "          ---------- Page 1 -------------   ------------ Page 2 ----------",
    "            Horiz.  Horiz.   Vert.   Vert.  Horiz.  Horiz.   Vert.   Vert.",
    "             Whole    Inc.   Whole    Inc.   Whole    Inc.   Whole    Inc.",
    "             Space            Line           Space            Line",
    "               Tab             Tab             Tab             Tab",
    "               [0]     [1]     [2]     [3]     [4]     [5]     [6]     [7]",
};

class TabReportTest : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    CurrentPosition = {1, 1, 1, 1};
  }
};

TEST_F(TabReportTest, PrintsTheTabsOfEveryFormInListOrder) {
  // A value other than the default shows that the report reads the table as it stands; it comes
  // back as the first value of Schedule A's row.
  TabTable[8] = 17;  // Schedule A, page 1 "1st Horiz."
  TabReport();
  EXPECT_FALSE(PrinterJobOpen()) << "the report is a job of its own, complete";
  const std::vector<std::string> lines = PrintedLines();
  ASSERT_EQ(lines.size(), 37u) << "the stamp, six headings and thirty forms";
  // Every line carries Form 1040's page-2 offset of 2.
  EXPECT_TRUE(std::regex_match(lines[0], std::regex("  ([1-9]|1[0-2])/([1-9]|[12][0-9]|3[01])/[0-9]{4} "
                                                    "([0-9]|1[0-9]|2[0-3]):([0-9]|[1-5][0-9])\r\n")))
      << lines[0];
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lines[1 + i], std::string("  ") + kTabHeadings[i] + "\r\n");
  EXPECT_EQ(lines[7], "  " + TabRow("Form 1040", {"1", "0", "3", "4", "2", "0", "1", "13"}) + "\r\n");
  EXPECT_EQ(lines[8], "  " + TabRow("Schedule A", {"17", "0", "8", "0"}) + "\r\n");
  EXPECT_EQ(lines[14], "  " + TabRow("Schedule SE", {"2", "0", "8", "0", "1", "0", "5", "0"}) + "\r\n")
      << "position 8 is Schedule SE";
  EXPECT_EQ(lines[36], "  " + TabRow("Schedule", {"4", "0", "0", "0"}) + "\r\n");
  EXPECT_EQ(KeyHintList, HintsWorksheet) << "no wait on the printer";
}

TEST_F(TabReportTest, OnTheScreenItWaitsForAKey) {
  PrintDestination = 0;
  // With no key pushed the report stops at its final wait, so the checks below see the screen as
  // the user would at that moment.
  EXPECT_TRUE(UntilKeysRunOut(TabReport));
  // The report is longer than the window and has scrolled, so its last row stands just above the
  // empty row the cursor is on.
  EXPECT_EQ(ScreenRow(22), Padded(TabRow("Schedule", {"4", "0", "0", "0"}), 80));
  EXPECT_EQ(ScreenRow(23), std::string(80, ' '));
  EXPECT_EQ(ScreenAttr(79, 0), ColorSlots[71]) << "the screen was cleared";
  EXPECT_EQ(ScreenAttr(0, 22), ColorSlots[69]);
  EXPECT_EQ(ScreenText(0, 24, 27), "Press any key to continue..");
  EXPECT_EQ(RedrawRequest, 3);
  EXPECT_EQ(Printed(), "");

  // Each of the 37 lines checks the keyboard and takes a key typed ahead.
  KeyHintList = HintsWorksheet;
  // One key for each line, then Enter for the final wait. That none is left at the end proves that
  // exactly 38 were taken.
  PushText(std::string(37, 'x'));
  PushEnter();
  TabReport();
  EXPECT_EQ(KeyHintList, HintsWorksheet) << "the hints come back";
  EXPECT_EQ(Headless().PendingKeys(), 0);
}

TEST_F(TabReportTest, EscStopsIt) {
  PushEsc();  // taken after the stamp
  TabReport();
  EXPECT_EQ(PrintedLines().size(), 1u);
  // The flag is cleared when the report ends, so a stopped report does not silence the next print
  // command.
  EXPECT_FALSE(PrintAborted);
  EXPECT_EQ(Headless().PendingKeys(), 0);
}

// ---------------------------------------------------------------------------
// Tab entries.

struct TabCase {
  const char* name;
  int form;
  int index;
  const char* keys;
  int stored;   // the byte afterwards
  int result;
};

TEST(EnterTab, ReadsAndStoresOneTabByte) {
  // In "259" the 25 is over the limit and dropped, and the 9 then counts alone. The cases that
  // keep a value end at the form's default, 3 for the first tab and 8 for the third. "45" needs no
  // Enter because a second digit completes the number.
  const TabCase cases[] = {
      {"digits", 2, 0, "7\r", 7, 0},
      {"above the limit beeps", 2, 0, "259\r", 9, 0},
      {"Enter keeps", 2, 0, "\r", 3, 0},
      {"Esc blanks, Esc again keeps", 2, 0, "\x1b\x1b", 3, 0},
      {"Esc in the number keeps", 2, 2, "4\x1b\r", 8, 0},
      {"two digits end the number", 1, 3, "45", 45, 0},
      {"page 2 of a two-page form", 1, 7, "12", 12, 0},
  };
  for (const TabCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a reset per case, "Enter keeps" would find the 9 stored by the case before it and
    // not the default 3.
    ResetProgramState();
    Headless().Reset();
    CurrentPosition = {static_cast<int16_t>(c.form), 1, 1, 1};
    for (const char* k = c.keys; *k; ++k) {
      if (*k == '\r')
        PushEnter();
      else if (*k == '\x1b')
        PushEsc();
      else
        PushText(std::string(1, *k));
    }
    EXPECT_EQ(EnterTab(c.index), c.result);
    // A form's tabs start at its offset in the shared table: indexes 0 to 3 are page 1, and 4 to 7
    // are page 2 where the form has one.
    EXPECT_EQ(TabTable[TabOffset[c.form] + c.index], c.stored);
    EXPECT_EQ(Headless().PendingKeys(), 0);
  }
}

TEST(EnterTab, ShowsTheValueAndItsHelpAndBeepsAtOtherKeys) {
  CurrentPosition = {2, 1, 1, 1};
  PushText("x");
  // The x is refused with the one bell counted below, and the entry then waits for another key
  // with its value and help still on screen.
  EXPECT_TRUE(UntilKeysRunOut([] { EnterTab(1); }));
  EXPECT_EQ(ScreenText(0, 1, 5), "0    ");
  EXPECT_EQ(ScreenAttr(0, 1), ColorSlots[31]);
  EXPECT_EQ(ScreenRow(2), Padded("Enter horizontal partial space tab for Laser overlay mode (0 to 30)", 80));
  EXPECT_EQ(Headless().bells(), 1);
}

TEST(EnterTab, PageTwoOfAOnePageFormIsRefused) {
  CurrentPosition = {2, 1, 1, 1};
  const uint8_t before = TabTable[12];
  // Acknowledges the message; without this key the wait would throw before EnterTab could return
  // its refusal.
  PushText("k");
  EXPECT_EQ(EnterTab(4), 1);
  EXPECT_EQ(CurrentMessage, std::string("Only tabs for page 1 allowed for this form"));
  EXPECT_EQ(TabTable[12], before) << "Schedule B's byte, which follows Schedule A's, is left alone";
}

// ---------------------------------------------------------------------------
// The Print menu reaches every command.

class PrintMenu : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    ResetMenuState();
    CurrentPosition = {1, 1, 1, 1};
  }
  // A fresh menu run with these keys, until it waits for more.
  void Keys(const char* keys) {
    // The exception leaves the menu loop in the middle of a group, so the menu state is set back
    // before each new run.
    ResetMenuState();
    PushText(keys);
    EXPECT_TRUE(UntilKeysRunOut(MenuLoop));
  }
};

TEST_F(PrintMenu, LineTestPageAndAlign) {
  LineCounter = 5;
  Keys("pl");
  // The line feed goes out as a return and a feed, and moves the counter from 5 to 6.
  EXPECT_EQ(Printed(), "\r\n");
  EXPECT_EQ(LineCounter, 6);
  Keys("pa");
  EXPECT_EQ(LineCounter, 0);
  Keys("pt");
  Keys("pp");
  // Align has added nothing between the first line end and the test line. The two blanks before
  // the test line and before the form feed are Form 1040's offset outside page 1.
  EXPECT_EQ(Printed(), "\r\n  \x1b" "8_\r\r  \f");
}

TEST_F(PrintMenu, FormReturnAndSchedules) {
  StoreNumber(40, 1, 1, "1");
  // This text stands in the schedule line alone, so counting it tells whether and how often the
  // schedule was printed.
  StoreLine(40, 1, 100, 1, {"A note"});
  CurrentPosition = {1, 1, 1, 1};
  Keys("pf");
  EXPECT_EQ(Count(Printed(), "\f"), 2) << "Form 1040's two pages";
  NewOutput(1);
  Keys("pse");
  EXPECT_EQ(Count(Printed(), "A note"), 1);
  NewOutput(2);
  Keys("psf");
  EXPECT_EQ(Printed(), "") << "Form 1040 has no schedule";
  NewOutput(3);
  Keys("pr");
  EXPECT_EQ(Count(Printed(), "A note"), 1) << "the Schedule form's schedule after the forms";
}

TEST_F(PrintMenu, CurrentScheduleOutsideTheWindow) {
  PushText("psc");
  // Acknowledges the refusal; the menu then goes on until it finds no more keys.
  PushText("k");
  EXPECT_TRUE(UntilKeysRunOut(MenuLoop));
  EXPECT_EQ(CurrentMessage, std::string("Can only print current sub option within subitem screen"));
}

TEST_F(PrintMenu, TabEntriesTabReportAndTheirRefusal) {
  // After the letters, 1 and 1 choose page 1 and its first tab, and the 6 with Enter is the value,
  // which lands in byte 0.
  Keys("pot116\r");
  EXPECT_EQ(TabTable[0], 6);

  Keys("potp");
  EXPECT_EQ(PrintedLines().size(), 37u);

  // A page-2 tab on Schedule A: message 70, and the menu back in the Tab group.
  ResetMenuState();
  CurrentPosition = {2, 1, 1, 1};
  PushText("pot24");
  PushText("k");
  EXPECT_TRUE(UntilKeysRunOut(MenuLoop));
  EXPECT_EQ(CurrentMessage, std::string("Only tabs for page 1 allowed for this form"));
  EXPECT_EQ(MenuCurrentGroup, 21);
}

}  // namespace
