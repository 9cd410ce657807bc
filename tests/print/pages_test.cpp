// Pages and forms: the prompts around a page, re-printing, LaserJet resets and
// the order of Print > Return.
#include <gtest/gtest.h>

#include <string>

#include "menu/printcommands.h"
#include "menu/settings.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "print/print.h"
#include "print_support.h"
#include "console/keyboard.h"
#include "console/state.h"

using namespace printtest;

namespace {

constexpr int kScheduleR = 8;  // two pages, no layout: a page is its framing only

class Pages : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    PrintMode = 1;
    CurrentPosition = {kScheduleR, 1, 1, 1};
  }
};

TEST_F(Pages, AFormWithoutLayoutPrintsItsFramingOnly) {
  // Schedule R: page 1 offset 4, 2 lines down; page 2 offset 0, 2 lines down.
  PrintForm(0);
  EXPECT_EQ(Printed(), "\r\n\n    \f" "\r\n\n\f");
  EXPECT_EQ(LineCounter, 0);
}

TEST_F(Pages, EscAtThePositioningPromptSkipsOnlyThatPage) {
  PauseBetweenForms = 1;
  PushEsc();    // page 1: skipped
  PushEnter();  // page 2: positioned
  EXPECT_TRUE(RunUntilKeysRunOut([] { PrintForm(0); }));
  EXPECT_EQ(Printed(), "\r\n\n\f") << "page 2 only";
  EXPECT_EQ(ScreenRow(1), Padded("Do you wish to re-print this form ? y/n", 80));
  EXPECT_EQ(ScreenRow(2), Padded("Print the current tax form.", 80));
  EXPECT_EQ(ScreenText(0, 24, 26), "y to reprint n to continue");
}

TEST_F(Pages, ThePositioningPromptNamesThePageAndCanPrintTheTestLine) {
  PauseBetweenForms = 1;
  CurrentPosition = {4, 3, 1, 1};  // Schedule C, third copy
  PushText("t");
  EXPECT_TRUE(RunUntilKeysRunOut([] { PagePrologue(2); }));
  EXPECT_EQ(ScreenRow(1), Padded("Schedule C page 2 mult 3 Positioned ? Press any key (T to align, Esc to quit)", 80));
  EXPECT_EQ(Printed(), " \x1b" "8_\r\r") << "the test line at Schedule C's page-2 offset";
  EXPECT_EQ(ScreenText(0, 24, 28), "Any key to print  ESC to qui");

  PushText("x");
  EXPECT_EQ(PagePrologue(2), 0);
  EXPECT_EQ(ScreenRow(1), Padded("Printing Schedule C page 2 mult 3", 80));
}

TEST_F(Pages, EscWhileLinesGoOutStopsThePageAndYPrintsItAgain) {
  PauseBetweenForms = 1;
  PushEnter();   // positioned
  PushEsc();     // taken by the keyboard check after the first line
  PushText("y");  // print it again
  PushEnter();   // positioned again
  EXPECT_TRUE(RunUntilKeysRunOut([] { PrintPage(1, 0); }));
  // The first pass stopped after its first line; the second printed the whole page
  // and asks again.
  EXPECT_EQ(Printed(), "\r\n\n" "\r\n\n    \f");
  EXPECT_EQ(ScreenRow(1), Padded("Do you wish to re-print this form ? y/n", 80));
}

TEST_F(Pages, ATwoPageFormGetsOneResetAfterItsSecondPage) {
  HpActive = 1;
  PrintForm(0);
  const std::string out = Printed();
  EXPECT_EQ(Count(out, "\x1b" "E"), 1);
  EXPECT_GT(out.find("\x1b" "E"), out.rfind("\x1b&l66p0e66F")) << "after page 2's set-up";
  EXPECT_LT(out.find("\x1b" "E"), out.rfind("\f")) << "before page 2's form feed";

  NewOutput(1);
  PrintForm(1);
  EXPECT_EQ(Count(Printed(), "\x1b" "E"), 0) << "noReset";
}

// Print > Return: forms in their order, every copy with data, nothing else.
TEST_F(Pages, ReturnPrintsEveryFormAndCopyWithData) {
  ASSERT_TRUE(LoadBuiltDescriptions());
  PrintMode = 3;
  HpActive = 1;
  StoreNumber(1, 1, 82, "1234");
  StoreNumber(4, 5, 1, "1");  // Schedule C copies 1 and 5
  StoreNumber(4, 1, 1, "1");
  StoreNumber(33, 1, 1, "1");  // Form 8275 prints only through Print > Form
  CurrentPosition = {kScheduleR, 1, 1, 1};
  PrintCommand(kPrintEntireReturn);
  const std::string out = Printed();
  EXPECT_EQ(Count(out, "\f"), 6) << "Form 1040 and two Schedule C copies, two pages each";
  EXPECT_EQ(Count(out, "       1,234 "), 1);
  EXPECT_EQ(Count(out, "\x1b" "E"), 0) << "Simulated forms get no reset";
  EXPECT_EQ(ScreenRow(1), Padded("Printed to " + path_, 80));
  EXPECT_EQ(LineCounter, 0);
  EXPECT_EQ(CurrentPosition.form, kScheduleR) << "the position comes back";

  // In Overlay with the LaserJet, one reset ends the return.
  NewOutput(1);
  PrintMode = 1;
  PrintCommand(kPrintEntireReturn);
  EXPECT_EQ(Count(Printed(), "\x1b" "E"), 1);
  EXPECT_EQ(Printed().substr(Printed().size() - 3), "\x1b" "E\r");

  // On the screen the last page shown says how far the return has come.
  PrintDestination = 0;
  PrintCommand(kPrintEntireReturn);
  EXPECT_EQ(ScreenRow(1), Padded("Printing Schedule C page 2 mult 5  (form 3 of 3)", 80));
}

TEST_F(Pages, ReturnStopsAtAnAbortWithoutPause) {
  StoreNumber(1, 1, 82, "1234");
  StoreNumber(2, 1, 1, "1");
  PrintMode = 0;
  PushEsc();  // taken after the first line of Form 1040
  PrintCommand(kPrintEntireReturn);
  EXPECT_EQ(Count(Printed(), "\f"), 0);
  EXPECT_EQ(Count(Printed(), "\n"), 0) << "Esc after the first line; Schedule A never started";
}

TEST_F(Pages, TheScheduleFormPrintsNoForm) {
  CurrentPosition = {40, 1, 1, 1};
  PrintCommand(kPrintCurrentForm);
  EXPECT_EQ(Printed(), "");
  EXPECT_EQ(ScreenRow(1), Padded("Nothing was printed.", 80));
}

}  // namespace
