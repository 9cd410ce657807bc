// Form print layouts: Form 1040 from the built description file, tables and
// inline schedules on small hand-made forms.
#include "print/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/detail.h"
#include "menu/printcommands.h"
#include "menu/settings.h"
#include "print/print.h"
#include "print_support.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/state.h"

using namespace printtest;

namespace {

const std::string kLine82 = "         8a  Taxable interest income (Sch. B if over $400)  .   8a ";
const std::string kLine83 = "Please   8b  Tax-exempt interest (not on 8a)   8b ";
const std::string kLine100 = "         22  Other income (F6 for the list) ";
const std::string kLine114 = "AGI      31  Line 23 less line 30: adjusted gross income  . .   31 ";

class Form1040Page : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    ASSERT_TRUE(LoadBuiltDescriptions());
    StoreText(1, 1, 6, "JOHN Q PUBLIC");
    StoreText(1, 1, 7, "123456789", 'S');
    StoreNumber(1, 1, 82, "1234");
    StoreNumber(1, 1, 83, "N/A");  // a number cell holding a text
    StoreNumber(1, 1, 101, "1500");
    StoreNumber(1, 1, 114, "-250");
    CurrentPosition = {1, 1, 1, 1};
  }
  void OtherIncome(int lines) {
    for (int line = 1; line <= lines; ++line) StoreLine(1, 1, 306, line, {"Consulting fee", "1500"});
  }
  void PrintPageOne() {
    PrintingPageOne = 1;
    StartFormCursors();
    if (PrintMode == 1 || PrintMode == 3) LaserPageStart(1);
    PrintLayoutHandlerOf(1, 1)();
    PrintingPageOne = 0;
  }
};

TEST_F(Form1040Page, SimulatedPrintsLabelsAndValuesInTheirColumns) {
  PrintMode = 3;
  OtherIncome(1);
  PrintPageOne();
  const std::string out = Printed();
  EXPECT_EQ(out.substr(0, 6), "\r\n\n\n\r ") << "three lines down, then the head to the left";
  EXPECT_EQ(LineWith("U.S. Individual"),
            "\r Form 1040   U.S. Individual Income Tax Return  1988   Department of the Treasury\r\n");
  EXPECT_EQ(LineWith("Taxable interest"), " " + kLine82 + "       1,234 \r\n");
  EXPECT_EQ(LineWith("Tax-exempt"), " " + kLine83 + "        N/A \r\n") << "a text in a number cell";
  EXPECT_EQ(LineWith("Other income"), " " + kLine100 + "Consulting  1,500 " + "  22 " + "       1,500 \r\n")
      << "the one line of the schedule in the cell";
  EXPECT_EQ(LineWith("Name"), " Name     JOHN Q PUBLIC" + std::string(35, ' ') + " Your SSN   123-45-6789\r\n");
  // The page ends open: the last line is sent without its line end.
  EXPECT_EQ(out.substr(out.size() - 81), " " + kLine114 + "        <250>");
}

TEST_F(Form1040Page, AScheduleThatDoesNotFitSaysScheduleAttached) {
  PrintMode = 3;
  OtherIncome(2);
  PrintPageOne();
  EXPECT_EQ(LineWith("Other income"), " " + kLine100 + "Schedule attached " + "  22 " + "       1,500 \r\n");

  // Print > Schedules > Form then prints the schedule on a page of its own.
  NewOutput(1);
  PrintCommand(kPrintFormSchedules);
  EXPECT_EQ(Count(Printed(), "Consulting fee"), 2);
  EXPECT_EQ(LineWith("Line 22"), "    " + Padded("Form 1040, Line 22 - Other income", 78) + "\r\n");
}

TEST_F(Form1040Page, EveryModeHasItsValuesInTheSameColumns) {
  OtherIncome(1);
  // The text lines of page 1 in a mode: the page start's line feeds dropped, and the
  // carriage return that brings the head back before the first line.
  auto textLines = [&](int16_t mode) {
    NewOutput(mode);
    PrintMode = mode;
    PrintPageOne();
    std::string out = Printed();
    const std::string pageStart = "\r\n\n\n";
    if (mode != 0) {
      EXPECT_EQ(out.substr(0, pageStart.size()), pageStart);
      out = out.substr(pageStart.size());
    }
    std::vector<std::string> lines = SplitLines(out);
    if (!lines.empty() && lines[0][0] == '\r') lines[0] = lines[0].substr(1);
    return lines;
  };
  const std::vector<std::string> fillIn = textLines(0), overlay = textLines(1), simulated = textLines(3);
  EXPECT_EQ(fillIn, overlay) << "Overlay and Fill-in differ only in the page start";
  ASSERT_EQ(fillIn.size() + 1, simulated.size()) << "only Simulated mode prints the title line";
  EXPECT_NE(simulated[0].find("U.S. Individual Income Tax Return"), std::string::npos);
  for (size_t i = 0; i < fillIn.size(); ++i) {
    const std::string& line = fillIn[i];
    const std::string& full = simulated[i + 1];
    ASSERT_EQ(line.size(), full.size()) << i;
    for (size_t c = 0; c < line.size(); ++c) {
      if (line[c] != ' ') {
        EXPECT_EQ(line[c], full[c]) << "line " << i << " column " << c;
      }
    }
  }
  auto lineWith = [](const std::vector<std::string>& lines, const char* text) {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return line;
    return std::string();
  };
  EXPECT_EQ(lineWith(overlay, "1,234"), " " + std::string(kLine82.size(), ' ') + "       1,234 \r\n")
      << "labels blank";
  EXPECT_EQ(lineWith(overlay, "Consulting"),
            " " + std::string(kLine100.size(), ' ') + "Consulting  1,500 " + "     " + "       1,500 \r\n");
}

TEST_F(Form1040Page, TabOffsetsShiftEveryLine) {
  PrintMode = 0;
  TabTable[0] = 5;
  PrintPageOne();
  EXPECT_EQ(LineWith("1,234"), "     " + std::string(kLine82.size(), ' ') + "       1,234 \r\n");
  // Page 2 takes byte 4: the name line of its header.
  NewOutput(2);
  TabTable[4] = 3;
  StartFormCursors();
  PrintLayoutHandlerOf(1, 2)();
  EXPECT_EQ(PrintedLines()[0], "   " + std::string(8, ' ') + Padded("JOHN Q PUBLIC", 45) + "   " + "123-45-6789\r\n");
}

TEST_F(Form1040Page, PrintedToTheScreenThroughThePrintCommand) {
  PrintMode = 3;
  PrintDestination = 0;
  StoreText(1, 1, 195, "1 MAIN ST", 'T');
  CurrentPosition = {1, 1, 82, 1};
  PrintCommand(kPrintCurrentForm);
  // The window holds the end of page 2 and the empty line after it.
  EXPECT_EQ(ScreenRow(21), Padded("Use Only Addr 1 MAIN ST", 50) + Padded("  ZIP code", 30));
  EXPECT_EQ(ScreenRow(22), std::string(80, '-'));
  EXPECT_EQ(ScreenRow(23), std::string(80, ' '));
  EXPECT_EQ(ScreenAttr(0, 22), ColorSlots[69]);
  EXPECT_EQ(ScreenText(0, 1, 33), "Printing Form 1040 page 2 mult 1 ");
  EXPECT_EQ(RedrawRequest, 3);
  EXPECT_EQ(Printed(), "") << "nothing went to the printer";
  EXPECT_EQ(CurrentPosition.item, 82) << "the position comes back";
}

TEST_F(Form1040Page, PageOneOnTheScreenShowsItsLastLines) {
  PrintMode = 3;
  PrintDestination = 0;
  OtherIncome(1);
  FillRect(0, 3, 80, 21, ColorSlots[69]);
  GotoXY(0, 3);
  PrintPageOne();
  PrintLine("", 1, 1);
  EXPECT_EQ(ScreenRow(22), kLine114 + "        <250>");
  EXPECT_EQ(ScreenRow(9), kLine100 + "Consulting  1,500 " + "  22 " + "       1,500 ") << "below it, 23 and the blank lines of the line advances";
  EXPECT_EQ(ScreenRow(23), std::string(80, ' '));
}

// ---------------------------------------------------------------------------
// Field layout.

TEST(FormatField, LaysOutEveryKind) {
  struct Case {
    const char* text;
    int width;
    char kind;
    const char* field;
  };
  const Case cases[] = {
      {"1234567", 12, 'n', "  1,234,567 "}, {"-50", 8, 'N', "    <50>"},     {"N/A", 6, 'p', "  N/A "},
      {"12.5", 6, 'r', " 12.5 "},          {"x", 3, 'b', "X  "},           {"", 3, 'Y', "X  "},
      {"123456789", 11, 's', "123-45-6789"}, {"123456789", 10, 'E', "12-3456789"}, {"ab", 5, 'w', "a b  "},
      {"text", 6, 't', "text  "},          {"toolong", 4, 'd', "tool"},     {nullptr, 4, 'n', "    "},
  };
  for (const Case& c : cases) {
    char field[32];
    FormatField(field, c.text, c.width, c.kind);
    EXPECT_EQ(std::string(field), c.field) << c.text << " " << c.kind;
  }
  char untouched[4] = "abc";
  FormatField(untouched, "x", 0, 't');
  EXPECT_EQ(std::string(untouched), "abc");
}

// ---------------------------------------------------------------------------
// Hand-made forms.

// Schedule D, kind 5: the title, items 2 to 8 on lines of their own, the table
// line of items 9 to 15 (schedule 19: nine rows on the form).
std::vector<Record> ScheduleDRecords() {
  std::vector<Record> r = {{5, 1, 10, 0, 1, 't', "SCHEDULE D"}};
  for (int item = 2; item <= 8; ++item) r.push_back({5, item, 4, 6, 1, 'n', "L" + std::to_string(item)});
  const int widths[] = {12, 8, 8, 9, 8, 9, 10};
  const char kinds[] = "TDDNNNN";
  for (int k = 0; k < 7; ++k)
    r.push_back({5, 9 + k, 1, widths[k], k == 6 ? 1 : 0, kinds[k], std::string(1, static_cast<char>('a' + k))});
  return r;
}

class Tables : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    PrintMode = 0;
    CurrentPosition = {5, 1, 1, 1};
    TabTable[28] = 0;  // no left offset on Schedule D's page 2
  }
  // Table 9 of Schedule D: its first row and eight more.
  std::vector<std::string> TableRows() {
    StartFormCursors();
    int lines = BeginTable(9);
    PrintTableFirstRow(9, lines, 0);
    for (int r = 0; r < 8; ++r) PrintTableRow(9, lines, 0);
    return PrintedLines();
  }
};

TEST_F(Tables, LinesThatFitPrintInTheReservedRows) {
  ASSERT_TRUE(LoadRecords(ScheduleDRecords()));
  StoreLine(5, 1, 200, 1, {"100 sh XYZ", "1/2/87", "3/4/88", "5000", "4000", std::nullopt, "1000"});
  StoreLine(5, 1, 200, 3, {"Land", std::nullopt, std::nullopt, "900"});  // line 2 left empty
  const std::vector<std::string> rows = TableRows();
  ASSERT_EQ(rows.size(), 9u);
  // Each column: the description's label width as its gap, then its cell.
  EXPECT_EQ(rows[0], " 100 sh XYZ  " " 1/2/87  " " 3/4/88  " "    5,000 " "   4,000 " "          " "     1,000 \r\n");
  EXPECT_EQ(rows[1], std::string(71, ' ') + "\r\n");
  EXPECT_EQ(rows[2], " Land        " "         " "         " "      900 " "         " "          " "           \r\n");
  for (int r = 3; r < 9; ++r) EXPECT_EQ(rows[r], std::string(71, ' ') + "\r\n") << r;
}

// A line stored with fewer columns than its schedule has (an older file) prints
// its own columns and blanks for the rest.
TEST_F(Tables, AShortLinePrintsOnlyItsOwnColumns) {
  ASSERT_TRUE(LoadRecords(ScheduleDRecords()));
  StoreLine(5, 1, 200, 1, {"Bonds", "1/1/88"});
  const std::vector<std::string> rows = TableRows();
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0], " Bonds       " " 1/1/88  " + std::string(49, ' ') + "\r\n");
}

TEST_F(Tables, TooManyLinesShowTheFormCellsAndScheduleAttached) {
  ASSERT_TRUE(LoadRecords(ScheduleDRecords()));
  for (int line = 1; line <= 10; ++line) StoreLine(5, 1, 200, line, {"Stock", std::nullopt, std::nullopt, "10"});
  StoreNumber(5, 1, 12, "100");  // the totals carried into the form's cells
  StoreText(5, 1, 10, "text");   // only numbers print in the first row
  PrintMode = 3;
  const std::vector<std::string> rows = TableRows();
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0], "aSchedule att" "b        " "c        " "d     100 " "e        " "f         " "g          \r\n");
  EXPECT_EQ(rows[1], "a            " "b        " "c        " "d         " "e        " "f         " "g          \r\n")
      << "the rows below show the labels and blank fields";
}

// Schedule A, kind 2: a two-row schedule (items 5 to 8, schedule 3) whose first
// row is item 6's cell and whose second is item 7's, with item 8 after it.
TEST_F(Tables, PairPrintsTheSecondLineInTheNextRow) {
  ASSERT_TRUE(LoadRecords({{2, 1, 4, 0, 1, 't', "SCHA"},
                           {2, 6, 6, 20, 1, 'T', "line6 "},
                           {2, 7, 6, 20, 0, 'T', "line7 "},
                           {2, 8, 4, 10, 1, 'N', " 8  "},
                           {2, 9, 4, 10, 1, 'n', " 9  "}}));
  CurrentPosition = {2, 1, 1, 1};
  TabTable[8] = 0;  // no left offset
  StoreText(1, 1, 6, "JOHN Q PUBLIC");
  StoreLine(2, 1, 100, 2, {"Glasses", "250"});  // line 1 empty
  StoreNumber(2, 1, 8, "250");
  StoreNumber(2, 1, 9, "7");
  StartFormCursors();
  PrintLayoutHandlerOf(2, 1)();
  const std::vector<std::string> lines = PrintedLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], " " + Padded("JOHN Q PUBLIC", 54) + std::string(15, ' ') + "\r\n");
  EXPECT_EQ(lines[1], "\r" + std::string(26, ' ') + "\r\n") << "line 1 of the schedule is empty";
  EXPECT_EQ(lines[2], std::string(6, ' ') + "Glasses     " + "    250 " + "    " + "      250 \r\n")
      << "line 2 in item 7's row, item 8 after it";
  EXPECT_EQ(lines[3], std::string(4, ' ') + "        7 \r\n");

  // With three lines the second row is the form's own cells.
  NewOutput(1);
  StoreLine(2, 1, 100, 3, {"Dentist", "90"});
  StartFormCursors();
  PrintLayoutHandlerOf(2, 1)();
  EXPECT_EQ(PrintedLines()[1], "\r" + std::string(6, ' ') + "Schedule attached   \r\n");
  EXPECT_EQ(PrintedLines()[2], "\r" + std::string(26, ' ') + "    " + "      250 \r\n");
}

}  // namespace
