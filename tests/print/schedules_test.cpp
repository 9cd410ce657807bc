// Supporting schedules: page heading, titles, rows and totals, page filling, and
// which schedules print.
#include "print/schedules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/detail.h"
#include "menu/printcommands.h"
#include "menu/settings.h"
#include "platform/headless.h"
#include "print/layout.h"
#include "print/print.h"
#include "print_support.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/messages.h"
#include "console/state.h"

using namespace printtest;

namespace {

// Enters detail lines, runs the schedule print commands and compares the captured printer bytes,
// or the screen, with the expected page. The store helpers move CurrentPosition, so it is set
// again after the entries and before printing. Within a test, NewOutput gives a further case its
// own file, so its counts start from nothing. The tests lead from the exact lines of one schedule
// through page sharing and page breaks to the choice of which schedules print, and end with a form
// table that hands its lines over to a schedule.
constexpr int kScheduleForm = 40;
const std::string kIndent = "    ";  // the Schedule form's left offset

std::string Underscores(int n) { return std::string(static_cast<size_t>(n), '_'); }

// An amount field as the layouts format it.
std::string Amount(const char* digits, int width) {
  // Formatting goes through the program's own FormatField, so these tests check where an amount
  // stands, not how its digits are written.
  char field[64];
  FormatField(field, digits, width, 'n');
  return field;
}

class Supporting : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    StoreText(1, 1, 6, "JOHN Q PUBLIC");
    // Stored as nine digits; kind 'S' makes the heading show 123-45-6789.
    StoreText(1, 1, 7, "123456789", 'S');
  }
  // Lines 1 to n of a Schedule form schedule, the description "line k" and, for the
  // schedules with amounts, k * 100.
  void Lines(int storage, int n, int amounts) {
    for (int k = 1; k <= n; ++k) {
      std::vector<std::optional<std::string>> columns = {"line " + std::to_string(k)};
      for (int a = 0; a < amounts; ++a) columns.push_back(std::to_string(k * 100));
      StoreLine(kScheduleForm, 1, storage, k, columns);
    }
  }
  std::vector<std::string> Heading() const {
    return {"\r\n", "\r\n", "\r\n", "\r\n",
            kIndent + Padded("JOHN Q PUBLIC", 58) + "    123-45-6789\r\n",
            kIndent + Padded("Form 1040", 69) + "1988\r" + kIndent + Underscores(73) + "\r\n",
            "\r\n", "\r\n"};
  }
};

TEST_F(Supporting, ScheduleOfTheScheduleFormWithItsTitleCellsAndTotals) {
  Lines(110, 2, 1);
  StoreLine(kScheduleForm, 1, 110, 100, {std::nullopt, "300"});
  StoreText(kScheduleForm, 1, 14, "Statement 1");
  StoreText(kScheduleForm, 1, 16, "Other deductions");  // cell 18 empty: heading 2 instead
  CurrentPosition = {kScheduleForm, 1, 1, 1};
  PrintCommand(kPrintFormSchedules);

  std::vector<std::string> expected = Heading();
  // A row is 63 columns of description, a blank and 12 of amount, so the dashes and the double
  // rule start after 64 blanks to stand under the amounts.
  const std::vector<std::string> rest = {
      kIndent + Underscores(73) + "\r\n",
      "\r\n",
      kIndent + Padded("Statement 1", 78) + "\r\n",
      kIndent + Padded("Other deductions", 78) + "\r\n",
      kIndent + Padded("Description                                                          Amount", 78) + "\r" + kIndent +
          Underscores(77) + "\r\n",
      kIndent + Padded("line 1", 63) + " " + Amount("100", 12) + "\r\n",
      kIndent + Padded("line 2", 63) + " " + Amount("200", 12) + "\r\n",
      kIndent + std::string(64, ' ') + std::string(12, '-') + "\r\n",
      kIndent + Padded("Total", 63) + " " + Amount("300", 12) + "\r\n",
      kIndent + std::string(64, ' ') + std::string(12, '=') + "\r\n",
  };
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(PrintedLines(), expected) << "and no form feed after Schedules > Form";
  EXPECT_EQ(PrintingSchedules, 0);
  EXPECT_EQ(ScreenRow(1), Padded("Printed to " + path_, 80));
}

TEST_F(Supporting, WithoutATotalsLineTheTotalsRowIsBlank) {
  Lines(110, 1, 1);
  CurrentPosition = {kScheduleForm, 1, 1, 1};
  PrintCommand(kPrintFormSchedules);
  const std::vector<std::string> lines = PrintedLines();
  // Keeps the unsigned subtractions below from wrapping when too little was printed.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], kIndent + std::string(64, ' ') + std::string(12, '-') + "\r\n");
  // The word "Total" goes as well as the amount: 63 + 1 + 12 = 76 blanks, while both rules still
  // print.
  EXPECT_EQ(lines[lines.size() - 2], kIndent + std::string(76, ' ') + "\r\n");
  EXPECT_EQ(lines[lines.size() - 1], kIndent + std::string(64, ' ') + std::string(12, '=') + "\r\n");
}

// Schedules share a page while 14 lines stay free below the next one.
TEST_F(Supporting, SchedulesShareAPageUntilTheNextDoesNotFit) {
  // 42 with 2 lines takes 18 lines from the top, 43 with 2 lines 10 more; 44 starts
  // on a new page when 66 - 14 - 28 = 24 lines are fewer than its lines.
  for (int lines : {24, 25}) {
    SCOPED_TRACE(lines);
    // Each case starts from an empty list, so the name from SetUp has to be entered again.
    ResetEntryListState();
    StoreText(1, 1, 6, "JOHN Q PUBLIC");
    NewOutput(lines);
    Lines(100, 2, 0);
    Lines(110, 2, 1);
    Lines(120, lines, 2);
    CurrentPosition = {1, 1, 1, 1};
    PrintCommand(kPrintReturnSchedules);
    const std::string out = Printed();
    const bool newPage = lines == 25;
    // "Form 1040" padded to 69 columns leaves 60 blanks before the year. This line occurs once in
    // each page heading, so its count is the number of pages.
    EXPECT_EQ(Count(out, "Form 1040" + std::string(60, ' ') + "1988"), newPage ? 2 : 1);
    EXPECT_EQ(Count(out, "\f"), newPage ? 2 : 1) << "the last page ends with a form feed";
    EXPECT_EQ(LineCounter, 0);
  }
}

TEST_F(Supporting, ALongScheduleGoesOnAfterThePageHeadingWithoutItsTitle) {
  PageLength = 30;
  Lines(100, 20, 0);
  CurrentPosition = {kScheduleForm, 1, 1, 1};
  PrintCommand(kPrintReturnSchedules);
  const std::vector<std::string> lines = PrintedLines();
  // 13 lines of heading and titles, then rows until fewer than 7 lines are left.
  auto at = [&](const std::string& text) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  // Row 11 is the last on the first page: 13 + 10 = 23 lines leave 7 of 30, enough for one more
  // row, and 13 + 11 = 24 leave 6.
  const int row11 = at("line 11 ");
  ASSERT_GT(row11, 0);
  // The form feed has no line feed of its own: it shares a line with the first
  // empty line of the heading.
  const std::vector<std::string> heading = Heading();
  std::vector<std::string> expected = {kIndent + Padded("line 11", 76) + "\r\n", kIndent + "\f" + heading[0]};
  // The first heading line is skipped because it is already joined to the form feed above.
  expected.insert(expected.end(), heading.begin() + 1, heading.end());
  // In place of the titles comes a shorter rule, set in by 5 columns; 5 + 68 = 73, so it ends
  // where the heading's rule ends.
  expected.push_back(kIndent + "     " + Underscores(68) + "\r\n");
  expected.push_back("\r\n");
  expected.push_back(kIndent + Padded("line 12", 76) + "\r\n");
  // Must come before the comparison, whose iterators would otherwise run past the end of the
  // lines.
  ASSERT_GE(lines.size(), row11 + expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin() + row11, lines.begin() + row11 + static_cast<int>(expected.size())),
            expected);
  EXPECT_EQ(Count(Printed(), "Description"), 1) << "the title lines are not repeated";
}

TEST_F(Supporting, OnlySchedulesThatDoNotFitPrintButCurrentPrintsAny) {
  StoreLine(1, 1, 306, 1, {"Prize", "500"});  // other income: one row on the form
  CurrentPosition = {1, 1, 1, 1};
  PrintCommand(kPrintFormSchedules);
  PrintCommand(kPrintReturnSchedules);
  EXPECT_EQ(Printed(), "");

  // Print > Schedules > Current outside the detail window.
  PushText("k");
  PrintCurrentScheduleCommand();
  EXPECT_EQ(ScreenRow(1), Padded("Can only print current sub option within subitem screen  Current ", 80));
  EXPECT_EQ(Printed(), "");

  OpenScheduleIndex = 2;
  CurrentPosition = {1, 1, 306, 4};
  PrintCurrentScheduleCommand();
  EXPECT_NE(LineWith("Form 1040, Line 22 - Other income").find(kIndent + "Form 1040, Line 22"), std::string::npos);
  EXPECT_EQ(LineWith("Prize"), kIndent + Padded("Prize", 40) + " " + Amount("500", 14) + "\r\n");
  EXPECT_EQ(Count(Printed(), "\f"), 0) << "the page stays open";
  EXPECT_FALSE(PrinterJobOpen()) << "but the command's job is complete";
  EXPECT_EQ(ScreenRow(1), Padded("Printed to " + path_, 80));
  EXPECT_EQ(PrintingSchedules, 0);
  EXPECT_EQ(CurrentPosition.item, 306);
  EXPECT_EQ(CurrentPosition.sub, 4);
}

TEST_F(Supporting, OnTheScreenHeadingsAreFollowedByTheirRules) {
  // The screen cannot print a rule over a line as paper does, so each rule takes the next row. The
  // name, fifth line of the heading, is on row 7 and the form line on row 8, which moves the rule
  // to row 9 and everything after it one row down. The left offset is not shown either.
  PrintDestination = 0;
  Lines(110, 1, 1);
  CurrentPosition = {kScheduleForm, 1, 1, 1};
  PrintCommand(kPrintFormSchedules);
  EXPECT_EQ(ScreenRow(7), Padded(Padded("JOHN Q PUBLIC", 58) + "    123-45-6789", 80));
  EXPECT_EQ(ScreenRow(8), Padded(Padded("Form 1040", 69) + "1988", 80));
  EXPECT_EQ(ScreenRow(9), Padded(Underscores(73), 80));
  EXPECT_EQ(ScreenRow(16), Padded("Description                                                          Amount", 80));
  EXPECT_EQ(ScreenRow(17), Padded(Underscores(77), 80));
  EXPECT_EQ(ScreenRow(18), Padded(Padded("line 1", 63) + " " + Amount("100", 12), 80));
}

// ---------------------------------------------------------------------------
// The Schedule B dividend table prints twelve rows: a thirteenth line goes to a
// supporting schedule.

class Dividends : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    PrintMode = 0;
    TabTable[12] = 0;  // Schedule B without left offset
    // Two cells on one printed line: the first has advance 0 and the second ends the line with
    // advance 1. The row is 4 + 40 + 4 + 13 columns, and in this print mode the labels come out as
    // blanks.
    ASSERT_TRUE(LoadRecords({{3, 13, 4, 40, 0, 'T', "div "}, {3, 14, 4, 13, 1, 'N', " 4  "}}));
    StoreNumber(3, 1, 14, "5000");
  }
  void Dividend(int lines) {
    // The third and fourth columns are left out, which StoreLine keeps as empty columns, so the
    // line's total stays in the fifth.
    for (int k = 1; k <= lines; ++k)
      StoreLine(3, 1, 105, k, {"Payer " + std::to_string(k), "10", std::nullopt, std::nullopt, "10"});
  }
  std::string Form() {
    CurrentPosition = {3, 1, 1, 1};
    // The cursors are set up before the handler is called, here directly and not through a print
    // command, so the form's rows can be checked without running the whole job.
    StartFormCursors();
    PrintLayoutHandlerOf(3, 1)();
    return Printed();
  }
};

TEST_F(Dividends, TwelveLinesPrintOnTheForm) {
  Dividend(12);
  const std::string form = Form();
  EXPECT_EQ(Count(form, "Payer "), 12);
  EXPECT_NE(form.find(std::string(4, ' ') + Padded("Payer 12", 40) + std::string(4, ' ') + Amount("10", 13) + "\r\n"),
            std::string::npos)
      << "the payer and the line's total dividend in the places of the form's two cells";
  NewOutput(1);
  PrintSchedulesOfForm();
  EXPECT_EQ(Printed(), "");
}

TEST_F(Dividends, ThirteenLinesAreAttached) {
  Dividend(13);
  const std::string form = Form();
  // It is all or nothing: with one line too many the form shows none of the payers, not the first
  // twelve. The row below carries the 5000 stored in item 14 instead of a line's 10.
  EXPECT_EQ(Count(form, "Payer "), 0);
  EXPECT_NE(form.find(std::string(4, ' ') + Padded("Schedule attached", 40) + std::string(4, ' ') + Amount("5000", 13) +
                      "\r\n"),
            std::string::npos);
  NewOutput(1);
  // Set by hand because PrintSchedulesOfForm is called without the print command around it.
  PrintingSchedules = 1;
  PrintSchedulesOfForm();
  // The schedule lists all thirteen lines, not only the one that did not fit.
  EXPECT_EQ(Count(Printed(), "Payer "), 13);
  EXPECT_NE(Printed().find("Schedule B, Part II, Line 4 - Dividend income"), std::string::npos);
}

}  // namespace
