// Every form's layout script over the built form descriptions: with every cell and
// every detail schedule filled, each page prints lines no wider than a form line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/detailtable.h"
#include "menu/settings.h"
#include "model/descriptions.h"
#include "model/formtypes.h"
#include "print/layout.h"
#include "print/print.h"
#include "print_support.h"
#include "console/state.h"

using namespace printtest;

namespace {

// A value of the cell kind's sort.
void FillCell(int form, int item, char kind) {
  switch (kind | 0x20) {
    case 'n':
    case 'p': StoreNumber(form, 1, item, "123456"); break;
    case 'r': StoreNumber(form, 1, item, "50"); break;
    case 's': StoreText(form, 1, item, "123456789", 'S'); break;
    case 'e': StoreText(form, 1, item, "987654321", 'E'); break;
    case 'b':
    case 'y': StoreText(form, 1, item, "X", 'B'); break;
    case 'q': break;
    default: StoreText(form, 1, item, "TEXT OF THE CELL THAT IS LONGER THAN MOST", 'T'); break;
  }
}

void FillForm(int form, int lines) {
  for (const DescriptionNode* p = FormDescriptionIndex[form]; p != nullptr && p->form == form; p = p->next)
    if (p->cellWidth > 0) FillCell(form, p->item, static_cast<char>(p->cellKind));
  const int first = FormTypeOf(form).firstDetailSchedule;
  for (int s = first; first != 0 && s <= kDetailScheduleCount && DetailScheduleTable[s].form == form; ++s) {
    const DetailSchedule& schedule = DetailScheduleTable[s];
    for (int line = 1; line <= lines; ++line) {
      std::vector<std::optional<std::string>> columns;
      for (int c = 0; c < schedule.columnCount; ++c)
        columns.push_back(schedule.columnKinds[c] == 'n' ? std::optional<std::string>("98765")
                                                         : std::optional<std::string>("DETAIL TEXT OF SOME LENGTH"));
      StoreLine(form, 1, schedule.storageItem, line, columns);
    }
  }
}

class AllForms : public PrinterTest {};

TEST_F(AllForms, EveryPagePrintsLinesOfAFormLineAtMost) {
  ASSERT_TRUE(LoadBuiltDescriptions());
  for (int lines : {2, 14}) {  // schedules on the form, and attached
    for (int form = 1; form <= 39; ++form) {
      if (PrintLayoutHandlerOf(form, 1) == nullptr) continue;
      if (FormDescriptionIndex[form] == nullptr || FormDescriptionIndex[form]->form != form) continue;
      ResetEntryListState();
      FillForm(form, lines);
      for (int16_t mode : {0, 1, 3}) {
        SCOPED_TRACE(std::string(FormTypeOf(form).name) + " mode " + std::to_string(mode) + " lines " +
                     std::to_string(lines));
        NewOutput(form * 100 + mode * 10 + (lines > 2));
        PrintMode = mode;
        CurrentPosition = {static_cast<int16_t>(form), 1, 1, 1};
        PrintForm(0);
        EXPECT_FALSE(PrintAborted);
        int printedLines = 0;
        for (const std::string& line : PrintedLines()) {
          // Each stretch between carriage returns (or a form feed, which starts a new
          // sheet) is one pass of the head: at most a form line and the left offset.
          // Trailing blanks (the form feed's own offset) do not count.
          size_t widest = 0, run = 0;
          for (char c : line) {
            if (c == '\r' || c == '\n' || c == '\f') {
              run = 0;
            } else {
              ++run;
              if (c != ' ') widest = std::max(widest, run);
            }
          }
          EXPECT_LE(widest, 84u) << line;
          ++printedLines;
        }
        EXPECT_GT(printedLines, 10);
      }
    }
  }
}

// Form 8615's parent's exemptions print only in Simulated mode, below line 19.
TEST_F(AllForms, Form8615ParentsExemptionsPrintInSimulatedModeOnly) {
  ASSERT_TRUE(LoadBuiltDescriptions());
  for (int16_t mode : {0, 1, 3}) {
    SCOPED_TRACE(mode);
    ResetEntryListState();
    StoreNumber(38, 1, 55, "737");
    StoreNumber(38, 1, 56, "4");
    NewOutput(3800 + mode);
    PrintMode = mode;
    CurrentPosition = {38, 1, 1, 1};
    PrintForm(0);
    const std::vector<std::string> lines = PrintedLines();
    int line19 = -1, exemptions = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find("737") != std::string::npos) line19 = static_cast<int>(i);
      if (lines[i].find(" 4") != std::string::npos && lines[i].find("exemptions") != std::string::npos)
        exemptions = static_cast<int>(i);
    }
    ASSERT_GE(line19, 0);
    if (mode == 3) {
      EXPECT_GT(exemptions, line19);
    } else {
      EXPECT_EQ(exemptions, -1);
      for (size_t i = static_cast<size_t>(line19) + 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].find('4'), std::string::npos) << lines[i];
    }
  }
}

}  // namespace
