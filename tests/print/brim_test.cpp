// Printing through whole pages of the built forms: prompts, offsets and robustness.
#include <gtest/gtest.h>

#include <string>

#include "menu/printcommands.h"
#include "menu/settings.h"
#include "platform/headless.h"
#include "print/print.h"
#include "print_support.h"
#include "console/state.h"

using namespace printtest;

namespace {

using WholePages = PrinterTest;

TEST_F(WholePages, TheTestLineAtThePositioningPromptOfPageOneTakesThePageOneOffset) {
  PauseBetweenForms = 1;
  PrintMode = 1;
  CurrentPosition = {1, 1, 1, 1};
  // The t picks the test line at the prompt. The prompt then asks again, finds no key and ends the
  // run by exception, which is the expected way out here.
  PushText("t");
  EXPECT_TRUE(RunUntilKeysRunOut([] { PrintPage(1, 0); }));
  // One blank is the page 1 offset; page 2 would give two. The literal is split because 8 is a hex
  // digit and would join the escape.
  EXPECT_EQ(Printed(), " \x1b" "8_\r\r") << "Form 1040 page 1 offset 1";
}

}  // namespace

#include <optional>
#include <vector>

#include "model/detailtable.h"
#include "model/descriptions.h"
#include "model/formtypes.h"
#include "print/layout.h"
#include "print/schedules.h"

namespace {

const std::string kLongText(108, 'W');  // the longest record a cell takes

// A value of the cell kind's sort, the longest the record holds.
void FillCellLongest(int form, int mult, int item, char kind, int variant) {
  // Setting this bit folds capital ASCII letters to small ones, so 'N' and 'n' fill a cell in the
  // same way.
  switch (kind | 0x20) {
    case 'n':
    case 'p':
    case 'r':
      if (variant == 0) StoreNumber(form, mult, item, "-123456789012345.67");
      else if (variant == 1) StoreNumber(form, mult, item, std::string(98, '9').c_str());
      else StoreText(form, mult, item, "ABC DEF", 'n');  // a number record too short for its text offset
      break;
    case 's': StoreText(form, mult, item, variant ? "12345678901234567890" : "1", 'S'); break;
    case 'e': StoreText(form, mult, item, variant ? "98765432109876543210" : "9", 'E'); break;
    case 'b':
    case 'y': StoreText(form, mult, item, "X", 'B'); break;
    // Text cells get the same longest text in each variant; variant 2 changes only the kind it is
    // stored under.
    default: StoreText(form, mult, item, kLongText.c_str(), variant == 2 ? 'f' : 'T'); break;
  }
}

// Every cell of a form copy and every schedule of the form with `lines` lines, the
// odd ones damaged (fewer columns than the schedule), and a totals line.
void FillCopy(int form, int mult, int lines, int variant) {
  // The list can run on into the nodes of another form, so the walk ends at a change of form as
  // well as at null.
  for (const DescriptionNode* p = FormDescriptionIndex[form]; p != nullptr && p->form == form; p = p->next)
    if (p->cellWidth > 0) FillCellLongest(form, mult, p->item, static_cast<char>(p->cellKind), variant);
  const int first = FormTypeOf(form).firstDetailSchedule;
  // A first schedule of 0 means the form has none. The schedules of one form stand together in the
  // table, which is used from 1 up to and including the count.
  for (int s = first; first != 0 && s <= kDetailScheduleCount && DetailScheduleTable[s].form == form; ++s) {
    const DetailSchedule& schedule = DetailScheduleTable[s];
    for (int line = 1; line <= lines; ++line) {
      int count = schedule.columnCount;
      if (line % 2 == 1) count = line % 3 == 0 ? 1 : std::max(count - 1, 1);
      std::vector<std::optional<std::string>> columns;
      for (int c = 0; c < count; ++c)
        columns.push_back(schedule.columnKinds[c] == 'n' ? std::optional<std::string>("-987654321098765")
                                                         : std::optional<std::string>(kLongText));
      StoreLine(form, mult, schedule.storageItem, line, columns);
    }
    // The totals line gets a single column however many the schedule has, so it too can be shorter
    // than the table says.
    StoreLine(form, mult, schedule.storageItem, kTotalsLine,
              std::vector<std::optional<std::string>>(1, std::optional<std::string>("12345")));
  }
}

TEST_F(WholePages, EveryFormFilledToTheBrimPrintsInEveryModeWithoutFault) {
  ASSERT_TRUE(LoadBuiltDescriptions());
  int run = 0;
  for (int lines : {99, 1}) {
    for (int variant : {0, 1, 2}) {
      // With the limits further down this makes 68 runs: 8 with long schedules and 20 for each of
      // the three variants with a single line.
      if (lines == 99 && variant != 0) continue;  // the long schedules once
      // Clears the records of the round before, so that no longer value or extra line from it
      // remains under the new ones.
      ResetEntryListState();
      for (int form = 1; form <= 40; ++form) {
        // The index may be null or lead to a node of another form; both mean there is nothing to
        // fill.
        if (FormDescriptionIndex[form] == nullptr || FormDescriptionIndex[form]->form != form) continue;
        FillCopy(form, 1, lines, variant);
        // The highest copy number is filled as well as the first, so both ends of the range are
        // printed.
        if (FormTypeOf(form).maxMultiples > 0) FillCopy(form, FormTypeOf(form).maxMultiples, lines, variant);
      }
      for (int16_t mode : {0, 1, 2, 3}) {
        if (lines == 99 && (mode == 0 || mode == 2)) continue;
        for (int16_t hp : {0, 1}) {
          for (int16_t destination : {1, 0}) {
            for (int16_t pageLength : {66, 7, 0}) {
              SCOPED_TRACE("lines " + std::to_string(lines) + " variant " + std::to_string(variant) + " mode " +
                           std::to_string(mode) + " hp " + std::to_string(hp) + " screen " +
                           std::to_string(destination == 0) + " page " + std::to_string(pageLength));
              // Page lengths 7 and 0 run only in mode 3 with HP on and one-line schedules. Zero is
              // the edge case for the line counter's wrap.
              if (pageLength != 66 && (mode != 3 || hp == 0 || lines == 99)) continue;
              // A number of its own for every run keeps the bytes checked below apart from those
              // of earlier runs.
              NewOutput(++run);
              PushText("x");  // a key typed while printing, which goes unused
              PrintMode = mode;
              HpActive = hp;
              PrintDestination = destination;
              PageLength = pageLength;
              LineCounter = 0;
              for (int form : {33, 34, 35, 36}) {
                CurrentPosition = {static_cast<int16_t>(form), 1, 1, 1};
                PrintCommand(kPrintCurrentForm);
                EXPECT_FALSE(PrintAborted);
              }
              CurrentPosition = {1, 1, 1, 1};
              PrintCommand(kPrintEntireReturn);
              EXPECT_FALSE(PrintAborted);
              if (destination == 1 && lines == 99) {
                // The supporting schedules list their whole (even) lines with their amounts.
                const std::string bytes = Printed();
                // The text is the tail of 987,654,321,098,765, the amount stored in every 'n'
                // column, so the leading digits don't matter. 49 whole lines times 10 asks for
                // more than 490 such amounts.
                EXPECT_GT(Count(bytes, "4,321,098,765"), 49 * 10);
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace
