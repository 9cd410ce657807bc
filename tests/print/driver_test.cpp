// The print driver: line output, printer status, LaserJet sequences, page framing.
#include "print/print.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "menu/printcommands.h"
#include "menu/settings.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "print_support.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/messages.h"
#include "console/state.h"

using namespace printtest;

namespace {

// Form 1040's tabs start at byte 0, the Schedule form's at byte 220.
constexpr int kScheduleFormTabs = 220;

class LineOutput : public PrinterTest {};

TEST_F(LineOutput, LeftOffsetIncrementAndLineEnds) {
  struct Case {
    const char* name;
    int16_t mode, pageOne, schedules, hp;
    const char* text;
    // Returns and feeds go out in pairs as long as both remain: 2 and 2 give "\r\n\r\n", 1 and 3
    // give "\r\n\n\n". Only the feeds move the line counter, so an overprinted line leaves it
    // alone.
    int cr, lf;
    const char* bytes;
    int lineFeeds;
  };
  // Form 1040: page 1 offset 1 (byte 0), page 2 offset 2 (byte 4); the Schedule
  // form's offset is 4. HP increments: byte 1 = 5, byte 5 = 31 (beyond the limit).
  const Case cases[] = {
      {"page one", 3, 1, 0, 0, "AB", 2, 2, " AB\r\n\r\n", 2},
      {"page two", 3, 0, 0, 0, "AB", 1, 1, "  AB\r\n", 1},
      {"overprint", 1, 1, 0, 0, "AB", 1, 0, " AB\r", 0},
      {"more feeds than returns", 1, 1, 0, 0, "AB", 1, 3, " AB\r\n\n\n", 3},
      {"no text, no offset", 1, 1, 0, 0, nullptr, 1, 1, "\r\n", 1},
      {"empty text, no offset", 1, 1, 0, 0, "", 0, 1, "\n", 1},
      {"laser forms have no offset", 2, 1, 0, 0, "AB", 1, 1, "AB\r\n", 1},
      {"but its schedules have", 2, 1, 1, 0, "AB", 1, 1, "    AB\r\n", 1},
      {"schedules take the Schedule form's offset", 3, 1, 1, 0, "AB", 0, 0, "    AB", 0},
      {"HP increment page 1", 3, 1, 0, 1, "AB", 0, 0, " \x1b*p+5XAB", 0},
      {"HP increment beyond 30 is not sent", 3, 0, 0, 1, "AB", 0, 0, "  AB", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The distance from the start of the array is the number of the case, which gives each its own
    // output.
    NewOutput(static_cast<int>(&c - cases));
    CurrentPosition = {1, 1, 1, 1};
    PrintMode = c.mode;
    PrintingPageOne = c.pageOne;
    PrintingSchedules = c.schedules;
    HpActive = c.hp;
    // The increment of 5 becomes the dot move "\x1b*p+5X" after the blanks. 31 is over the limit
    // of 30, so page 2 gets its blanks without a dot move.
    TabTable[1] = 5;
    TabTable[5] = 31;
    TabTable[kScheduleFormTabs] = 4;
    LineCounter = 0;
    PrintLine(c.text, c.cr, c.lf);
    EXPECT_EQ(Printed(), c.bytes);
    EXPECT_EQ(LineCounter, c.lineFeeds);
  }
}

TEST_F(LineOutput, OnePageFormTakesItsOwnTabsOutsidePageOne) {
  CurrentPosition = {2, 1, 1, 1};  // Schedule A: bytes 8 to 11; Schedule B follows at 12
  TabTable[8] = 2;
  TabTable[12] = 6;
  // Page 1 is not being printed, so a two-page form would take the byte four further on. For this
  // form that is byte 12, and six blanks would show that the neighbour's tab was used.
  PrintLine("X", 0, 0);
  EXPECT_EQ(Printed(), "  X");
}

TEST_F(LineOutput, LineCounterWrapsAtThePageLengthWithoutAFormFeed) {
  PageLength = 5;
  LineCounter = 3;
  // 3 and 4 make 7, and less the page length of 5 that leaves 2. The four feeds are all that is
  // sent, as the paper moves on by itself.
  PrintLine(nullptr, 0, 4);
  EXPECT_EQ(LineCounter, 2);
  EXPECT_EQ(Printed(), "\n\n\n\n");
}

TEST_F(LineOutput, FormFeedOnThePrinterAndOnTheScreen) {
  CurrentPosition = {1, 1, 1, 1};
  PrintingPageOne = 1;
  LineCounter = 10;
  FormFeed();
  EXPECT_EQ(Printed(), " \f") << "a form feed is a print line with the left offset";
  EXPECT_EQ(LineCounter, 0);

  PrintDestination = 0;
  PageLength = 30;
  // 26 of 30 lines are used, so four are missing. The screen has no form feed and gets them as
  // empty lines, which takes the cursor from row 3 to row 7.
  LineCounter = 26;
  GotoXY(0, 3);
  FormFeed();
  EXPECT_EQ(LineCounter, 0);
  EXPECT_EQ(HardwareCursorRow(), 7) << "four empty lines finish the page";
}

TEST_F(LineOutput, AbortedOutputSendsNothing) {
  PrintAborted = 1;
  PrintLine("AB", 1, 1);
  // The result is 0 as for a byte that was taken, so a caller has to look at PrintAborted to learn
  // that nothing went out.
  EXPECT_EQ(PrintChar('x'), 0);
  EXPECT_EQ(Printed(), "");
  EXPECT_EQ(PrinterSendCount(), 0);
}

TEST_F(LineOutput, PrintDelayOutOfRangeIsUsedAs13) {
  // The values just outside 0 to 100. The replacement is written back to the setting itself, not
  // just used for this wait, while both ends of the range stay as they are.
  for (int16_t stored : {-1, 101}) {
    PrintDelay = stored;
    PrintDelayWait();
    EXPECT_EQ(PrintDelay, 13);
  }
  PrintDelay = 100;
  PrintDelayWait();
  EXPECT_EQ(PrintDelay, 100);
  PrintDelay = 0;
  PrintDelayWait();
  EXPECT_EQ(PrintDelay, 0);
}

// ---------------------------------------------------------------------------
// The print window.

TEST(ScreenOutput, LinesGoIntoTheWindowAndScrollItAtTheBottom) {
  PrintDestination = 0;
  PrintDelay = 0;
  // 21 rows from row 3 make the window rows 3 to 23; row 24 below it holds the key hints.
  FillRect(0, 3, 80, 21, ColorSlots[69]);
  GotoXY(0, 3);
  for (int i = 0; i < 25; ++i) PrintLine(("line " + std::to_string(i)).c_str(), 1, 1);
  // 25 lines in 21 rows: the first four scrolled away, the cursor on the blank bottom row.
  EXPECT_EQ(ScreenText(0, 3, 7), "line 5 ");
  EXPECT_EQ(ScreenText(0, 22, 7), "line 24");
  EXPECT_EQ(ScreenText(0, 23, 7), "       ");
  EXPECT_EQ(ScreenAttr(0, 22), ColorSlots[69]);
  EXPECT_EQ(ScreenAttr(0, 23), ColorSlots[69]);
  EXPECT_EQ(HardwareCursorRow(), 23);
  // The counter follows the lines printed and takes no notice of the scrolling.
  EXPECT_EQ(LineCounter, 25);
}

TEST(ScreenOutput, FullWidthLineKeepsItsRowAndOpenLinesContinue) {
  PrintDestination = 0;
  PrintDelay = 0;
  FillRect(0, 3, 80, 21, ColorSlots[69]);
  GotoXY(0, 3);
  // A row filled to its last column must not move the cursor down by itself, or the line feed
  // after it would leave an empty row before the b's.
  PrintLine(std::string(80, 'a').c_str(), 1, 1);
  PrintLine(std::string(90, 'b').c_str(), 1, 1);  // cut at the end of the row
  // With no return and no feed the cursor stays behind the text, and the next call goes on in the
  // same row.
  PrintLine("one", 0, 0);
  PrintLine(" two", 1, 1);
  EXPECT_EQ(ScreenRow(3), std::string(80, 'a'));
  EXPECT_EQ(ScreenRow(4), std::string(80, 'b'));
  EXPECT_EQ(ScreenText(0, 5, 8), "one two ");
  EXPECT_EQ(HardwareCursorRow(), 6);
  EXPECT_EQ(HardwareCursorColumn(), 0);
}

TEST(ScreenOutput, SpacePausesAndEscStops) {
  PrintDestination = 0;
  PrintDelay = 0;
  FillRect(0, 3, 80, 21, ColorSlots[69]);
  GotoXY(0, 3);
  PushText(" ");
  PushText("x");  // ends the pause
  PrintLine("first", 1, 1);
  EXPECT_FALSE(PrintAborted);
  // Both the space and the key that ended the pause are used up, so neither reaches whatever reads
  // keys next.
  EXPECT_EQ(Headless().PendingKeys(), 0);

  // The pause shows its hints while it waits.
  PushText(" ");
  bool waited = false;
  try {
    // The exception comes out of PrintLine while it is paused, which leaves the hint row on screen
    // for the check below.
    PrintLine("second", 1, 1);
  } catch (const HeadlessKeysExhausted&) {
    waited = true;
  }
  EXPECT_TRUE(waited);
  EXPECT_EQ(ScreenText(0, 24, 24), "Any key to print  ESC to");

  // The interrupted line never finished, so the cursor is put at a known row before the next one.
  GotoXY(0, 5);
  PushEsc();
  PrintLine("third", 1, 1);
  EXPECT_TRUE(PrintAborted);
  // "third" took row 5 and moved the cursor to row 6. That row must stay empty, as the abort flag
  // now stops all output.
  PrintLine("fourth", 1, 1);
  EXPECT_EQ(ScreenText(0, 6, 6), "      ") << "nothing after Esc";
}

// ---------------------------------------------------------------------------
// Printer status.

class PrinterStatusTest : public PrinterTest {};

TEST_F(PrinterStatusTest, ErrorsReportTheirMessageAndAbort) {
  struct Case {
    const char* name;
    std::vector<uint8_t> answers;  // queued statuses, then the printer behaves
    uint8_t fault;                 // every answer after the queue
    int result;
    // Null means that no message is expected; then no key is pushed either.
    const char* message;
    long sends;
  };
  const uint8_t T = PrinterStatus::TimeOut, E = PrinterStatus::IoError, P = PrinterStatus::PaperOut;
  // The first send and eleven retries make 12 at most. Eleven queued time-outs use up the first
  // send and ten retries, and the twelfth send is taken; a lasting time-out fails there as well. A
  // paper out met during the retries still counts as a time-out, with result 1. Outside them each
  // error has its own result and stops at once.
  const Case cases[] = {
      {"time-out, then taken", {T}, 0, 0, nullptr, 2},
      {"ten time-outs in the retries are still retried", std::vector<uint8_t>(11, T), 0, 0, nullptr, 12},
      {"the eleventh gives up", {}, T, 1, "Printer time out error - please check printer", 12},
      {"an error during the retries", {T, T, P}, 0, 1, "Printer time out error - please check printer", 3},
      {"output error", {E}, 0, 8, "Printer output error - please check printer", 1},
      {"paper out", {P}, 0, 20, "Printer paper out - please replenish before continuing", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops statuses and counts left by the case before, so the number of sends starts at zero.
    ResetPrinterState();
    NewOutput(static_cast<int>(&c - cases));
    for (uint8_t a : c.answers) QueuePrinterStatus(a);
    SetPrinterFault(c.fault);
    PrintAborted = 0;
    MessageCode = 0;
    CurrentMessage = "";
    // A message without this key would throw at its wait. A key pushed without a message would
    // stay pending and fail the last check of the loop.
    if (c.message) PushText("k");  // acknowledges the message
    EXPECT_EQ(PrintChar('x'), c.result);
    EXPECT_EQ(PrinterSendCount(), c.sends);
    if (c.message) {
      EXPECT_TRUE(PrintAborted);
      EXPECT_EQ(CurrentMessage, std::string(c.message));
      EXPECT_EQ(Printed(), "");
    } else {
      EXPECT_FALSE(PrintAborted);
      EXPECT_EQ(Printed(), "x") << "the byte goes out once";
    }
    EXPECT_EQ(Headless().PendingKeys(), 0);
  }
}

TEST_F(PrinterStatusTest, AFailureEndsTheLineAndTheRestOfTheCommand) {
  CurrentPosition = {1, 1, 1, 1};
  PrintMode = 3;
  QueuePrinterStatus(PrinterStatus::Ready);
  QueuePrinterStatus(PrinterStatus::Ready);
  QueuePrinterStatus(PrinterStatus::PaperOut);
  // One key for one message: "DEF" has to be dropped silently, since a second message would find
  // no key and throw.
  PushText("k");
  PrintingPageOne = 1;
  PrintLine("ABC", 1, 1);  // offset blank, A, then paper out on B
  PrintLine("DEF", 1, 1);
  EXPECT_EQ(Printed(), " A");
  // The line broke off before its feed, so it does not count as printed.
  EXPECT_EQ(LineCounter, 0);
}

TEST_F(PrinterStatusTest, AnUnreachablePrinterIsAnOutputError) {
  // No status is queued and no fault is set, so the error comes from opening the path itself and
  // takes the same way to the user as a scripted one.
  SetPrinterOutput(dir_.hostPath("no-such-dir/printer").c_str());
  PushText("k");
  EXPECT_EQ(PrintChar('x'), 8);
  EXPECT_EQ(CurrentMessage, std::string("Printer output error - please check printer"));
}

// ---------------------------------------------------------------------------
// LaserJet II.

class Laser : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    CurrentPosition = {1, 1, 1, 1};
    PrintingPageOne = 1;
  }
};

TEST_F(Laser, PageStartSendsSetupLinesAndOffsets) {
  // Form 1040 page 1 by default: offset 1, increment 0, 3 lines, 4 dots.
  struct Case {
    int16_t mode, hp, destination;
    const char* bytes;
  };
  // Each sequence is sent as a print line of its own, so it starts with the offset blank and ends
  // with a return. Then come the 3 lines as one return and three feeds, without a blank because
  // they have no text. The 4 dots follow only in Overlay mode with HP on; without HP just the
  // lines remain.
  const Case cases[] = {
      {1, 1, 1, " \x1b&l66p0e66F\r \x1b&l8C\r \x1b&a0c0r0L\r\r\n\n\n \x1b*p+4Y\r"},
      {3, 1, 1, " \x1b&l66p0e66F\r \x1b&l8C\r \x1b&a0c0r0L\r\r\n\n\n"},  // no dot move outside Overlay
      {1, 0, 1, "\r\n\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    NewOutput(static_cast<int>(&c - cases));
    PrintMode = c.mode;
    HpActive = c.hp;
    LaserPageStart(1);
    EXPECT_EQ(Printed(), c.bytes);
  }
}

TEST_F(Laser, ResetWaitsUntilThePrinterIsNotBusy) {
  PrintMode = 1;
  HpActive = 1;
  const uint8_t busy = PrinterStatus::Selected;
  QueuePrinterStatus(PrinterStatus::Ready);  // the reset's bytes: offset, ESC, E, CR
  QueuePrinterStatus(PrinterStatus::Ready);
  QueuePrinterStatus(PrinterStatus::Ready);
  QueuePrinterStatus(PrinterStatus::Ready);
  // Three busy answers, then the queue is empty and the printer reports ready: that makes the four
  // polls counted below.
  for (int i = 0; i < 3; ++i) QueuePrinterStatus(busy);
  LaserReset();
  EXPECT_EQ(Printed(), " \x1b" "E\r");
  EXPECT_EQ(PrinterStatusCount(), 4);
  EXPECT_FALSE(PrintAborted);
  EXPECT_EQ(ScreenText(0, 24, 21), "Wait for laser reset ");
}

TEST_F(Laser, ResetFailures) {
  struct Case {
    const char* name;
    uint8_t fault;
    // Error and paper out end the wait at the first poll. Ten time-outs and a thousand busy
    // answers are tolerated, and the next one gives up, hence 11 and 1001.
    long polls;
  };
  const uint8_t busy = PrinterStatus::Selected;
  const Case cases[] = {
      {"error bit", PrinterStatus::IoError, 1},
      {"paper out", PrinterStatus::PaperOut, 1},
      {"time-out beyond ten polls", PrinterStatus::TimeOut, 11},
      {"busy beyond a thousand polls", busy, 1001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPrinterState();
    NewOutput(static_cast<int>(&c - cases));
    PrintMode = 2;
    PrintAborted = 0;
    // Mode 2 prints forms without an offset, so the reset is three bytes here and not four as in
    // Overlay mode.
    for (int i = 0; i < 3; ++i) QueuePrinterStatus(PrinterStatus::Ready);  // ESC, E, CR
    // The fault applies once the queue is empty. The reset itself is therefore taken, and it is
    // the polling after it that fails.
    SetPrinterFault(c.fault);
    PushText("kk");  // the reset line's keyboard check takes the first
    LaserReset();
    EXPECT_TRUE(PrintAborted);
    // Whatever the cause, a failed reset is reported as an output error, even for paper out or a
    // time-out.
    EXPECT_EQ(CurrentMessage, std::string("Printer output error - please check printer"));
    EXPECT_EQ(PrinterStatusCount(), c.polls);
  }
}

TEST_F(Laser, ResetOnlyForLaserFormsOrOverlayWithHp) {
  struct Case {
    int16_t mode, hp, destination;
    bool sent;
  };
  // Mode 2 sends the reset with or without HP, mode 1 only with it, and modes 0 and 3 not even
  // then. Screen output rules it out in the last case although the mode would allow it.
  const Case cases[] = {{2, 0, 1, true}, {1, 1, 1, true}, {1, 0, 1, false}, {3, 1, 1, false},
                        {0, 1, 1, false}, {2, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    NewOutput(static_cast<int>(&c - cases));
    PrintMode = c.mode;
    HpActive = c.hp;
    PrintDestination = c.destination;
    LaserReset();
    EXPECT_EQ(Printed().find("\x1b" "E") != std::string::npos, c.sent);
  }
}

// ---------------------------------------------------------------------------
// Menu commands.

TEST_F(LineOutput, TestLineFeedPageAndAlign) {
  CurrentPosition = {1, 1, 1, 1};
  PrintAborted = 1;  // left from an earlier command
  // The flag set above would silence all output, so the bytes found below also show that the
  // command clears it at its start.
  PrintTestCommand();
  EXPECT_EQ(ScreenRow(1), Padded("Printed to " + path_, 80)) << "over the prompt of the test line";
  EXPECT_EQ(ScreenText(0, 2, 54), "Note - first space on the line, not first print space.");
  PrintLineFeedCommand();
  // A value other than zero, so that the check after the form feed can tell a reset counter from
  // an untouched one.
  LineCounter = 7;
  PrintFormFeedCommand();
  EXPECT_EQ(LineCounter, 0);
  // Outside page 1 a two-page form takes its page-2 offset (2 for Form 1040).
  EXPECT_EQ(Printed(), "  \x1b" "8_\r\r\r\n  \f");

  LineCounter = 9;
  // Tells the driver that the paper stands at the top of a page, so counting starts again from
  // zero.
  PrintAlignCommand();
  EXPECT_EQ(LineCounter, 0);

  // Line and Page go to the printer only.
  PrintDestination = 0;
  // Taken after the printer commands above, so the comparison covers only the two calls made with
  // the screen as destination. The counter keeps its 3 as well, because no paper has moved.
  const std::string before = Printed();
  LineCounter = 3;
  PrintLineFeedCommand();
  PrintFormFeedCommand();
  EXPECT_EQ(Printed(), before);
  EXPECT_EQ(LineCounter, 3);
}

}  // namespace
