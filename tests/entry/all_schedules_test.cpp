// Every detail schedule of the table on the built forms, through the keys: F6 on a
// cell it feeds, one line with a value in every column, F6, F9 for the whole
// return, and F6 again. The totals must reach the form's items and the line must
// come back on the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "compute/compute_support.h"
#include "entry/detail.h"
#include "model/detailtable.h"
#include "model/descriptions.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "startup/loading.h"
#include "startup/startup.h"
#include "console/state.h"
#include "support/keys.h"
#include "worksheet/movement.h"
#include "worksheet/view.h"

namespace {

struct Typed {
  std::string keys;   // what is typed into the column
  std::string shown;  // what the window shows of it, trimmed; "" for nothing
  double amount = 0;  // the column's number after the computation (0: none)
  bool numeric = false;
};

std::string Trim(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Amount(double value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.0f", value);
  std::string text = digits, grouped;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i > 0 && (text.size() - i) % 3 == 0) grouped += ',';
    grouped += text[i];
  }
  return grouped;
}

// One value per column by its kind; amounts fall from column to column so that
// computed gains come out positive. Columns the form's computation figures get
// their computed amount.
std::vector<Typed> LineFor(int number) {
  const DetailSchedule& s = DetailScheduleTable[number];
  std::vector<Typed> line(s.columnCount);
  for (int c = 0; c < s.columnCount; ++c) {
    Typed& t = line[c];
    switch (s.columnKinds[c]) {
      case 'n': {
        const double value = 1000.0 * (s.columnCount - c) + number;
        t.keys = std::to_string(static_cast<int>(value));
        t.amount = value;
        t.numeric = true;
        break;
      }
      case 't':
        t.keys = "S" + std::to_string(number) + "C" + std::to_string(c);
        t.shown = t.keys;
        break;
      case 'd':
        t.keys = t.shown = "1/15/88";
        break;
      case 'v':
        t.keys = t.shown = "4/15/88";
        break;
      case 'o':
        t.keys = t.shown = "t";
        break;
      case 'b':
      case 'y':
        t.keys = "X";
        t.shown = "X";
        break;
      case 'e':
        t.keys = "123456789";
        t.shown = "12-3456789";
        break;
      default:
        ADD_FAILURE() << "schedule " << number << " column " << c << " kind " << s.columnKinds[c];
    }
  }
  // Dividends: the total column is the sum of the three amounts before it.
  if (number == 15) line[4].amount = line[1].amount + line[2].amount + line[3].amount;
  // Capital gains: loss or gain = sales price - cost.
  if (number >= 19 && number <= 22) {
    line[5].amount = 0;
    line[6].amount = line[3].amount - line[4].amount;
  }
  // Business property: loss or gain = gross sales + depreciation - cost.
  if (number == 35 || number == 36) {
    line[6].amount = 0;
    line[7].amount = line[3].amount + line[4].amount - line[5].amount;
  }
  for (Typed& t : line)
    if (t.numeric) t.shown = t.amount != 0 ? Amount(t.amount) : "";
  return line;
}

class AllSchedules : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(PARVEL_BUILD_DIR), 0);
    ASSERT_EQ(LoadDescriptions(), 0);
    BuildFormIndex();
    ASSERT_EQ(chdir(cwd), 0);
  }
  void TearDown() override { ResetDescriptionState(); }
};

}  // namespace

TEST_P(AllSchedules, OneLineThroughTheWindowReachesTheFormAndComesBack) {
  const int number = GetParam() % 100;
  const int mult = GetParam() % 1000 / 100 + 1;
  const bool inWindow = GetParam() >= 1000;  // F9 inside the window, not on the worksheet
  const DetailSchedule& s = DetailScheduleTable[number];
  SCOPED_TRACE("schedule " + std::to_string(number) + " copy " + std::to_string(mult));

  // The cell F6 opens from: the first target item in the range, else the first
  // cell of the range.
  const DescriptionNode* cell = nullptr;
  for (int c = 0; c < s.columnCount && cell == nullptr; ++c)
    for (const DescriptionNode* p = DescriptionList; p != nullptr; p = p->next)
      if (p->form == s.form && p->item == s.targetItems[c] && p->item >= s.firstItem &&
          p->item <= s.lastItem && p->cellWidth > 0)
        cell = p;
  for (const DescriptionNode* p = DescriptionList; p != nullptr && cell == nullptr; p = p->next)
    if (p->form == s.form && p->item >= s.firstItem && p->item <= s.lastItem && p->cellWidth > 0) cell = p;
  ASSERT_NE(cell, nullptr) << "no cell of form " << int{s.form} << " in items " << s.firstItem << " to "
                           << s.lastItem;
  EXPECT_TRUE(cell->cellKind >= 'A' && cell->cellKind <= 'Z')
      << "item " << cell->item << " kind " << static_cast<char>(cell->cellKind);

  CurrentPosition = {static_cast<int16_t>(s.form), static_cast<int16_t>(mult), 1, 1};
  ShowFormTop();
  for (int guard = 0; CurrentPosition.item != cell->item && guard < 3000; ++guard) MoveRight();
  ASSERT_EQ(CurrentPosition.item, cell->item);
  RepaintWorksheet();

  // A Schedule SE, so that F9 on the whole return finds no business earnings
  // without one and reads no key for a message.
  compute_test::SetText(9, 77, "T");
  CurrentPosition = {static_cast<int16_t>(s.form), static_cast<int16_t>(mult), cell->item, 1};

  const std::vector<Typed> line = LineFor(number);
  PushScan(Scan::F6);
  for (int c = 0; c < s.columnCount; ++c) {
    PushText(line[c].keys);
    if (c + 1 < s.columnCount)
      PushScan(Scan::Right);
    else
      PushKey(13, Scan::Enter);
  }
  if (inWindow) {
    PushScan(Scan::F9);
    PushScan(Scan::F6);
  } else {
    PushScan(Scan::F6);
    PushScan(Scan::F9);
  }
  PushScan(Scan::F6);
  RunUntilKeysRunOut(MainLoop);
  ASSERT_EQ(OpenScheduleIndex, number) << "the reopened window";
  // Back where the line was left: line 1, the last column.
  EXPECT_EQ(CurrentPosition.form, s.form);
  EXPECT_EQ(CurrentPosition.mult, mult);
  EXPECT_EQ(CurrentPosition.item, s.storageItem);
  EXPECT_EQ(CurrentPosition.sub, 1);
  EXPECT_EQ(DetailWindow.column, s.columnCount - 1);
  EXPECT_EQ(DetailWindow.openingItem, cell->item);

  // Three blanks and the heading in 77 columns.
  auto headingRow = [](const char* heading) {
    std::string row = "   " + std::string(heading);
    row.resize(80, ' ');
    return row;
  };
  EXPECT_EQ(ScreenRow(2), headingRow(s.heading1));
  EXPECT_EQ(ScreenRow(3), headingRow(s.heading2));

  using namespace compute_test;
  for (int c = 0; c < s.columnCount; ++c) {
    SCOPED_TRACE("column " + std::to_string(c));
    const Typed& t = line[c];
    // The stored line and its picture on row 4.
    const CellValue* stored = Column(s.form, s.storageItem, 1, c, mult);
    if (t.numeric && t.amount == 0) {
      EXPECT_EQ(stored, nullptr);
    } else {
      ASSERT_NE(stored, nullptr);
      if (t.numeric) {
        EXPECT_DOUBLE_EQ(CellNumber(*stored), t.amount);
      }
    }
    EXPECT_EQ(Trim(ScreenText(DetailScreenColumn(c), 4, s.widths[c])), t.shown);
    if (!t.numeric) continue;
    // The totals line and the target item.
    const CellValue* total = Column(s.form, s.storageItem, kTotalsLine, c, mult);
    if (t.amount == 0) {
      EXPECT_EQ(total, nullptr);
    } else {
      ASSERT_NE(total, nullptr);
      EXPECT_DOUBLE_EQ(CellNumber(*total), t.amount);
    }
    if (s.targetItems[c] != 0) {
      EXPECT_DOUBLE_EQ(Number(s.form, s.targetItems[c], mult), t.amount) << "item " << s.targetItems[c];
    }
  }

  // Where the form's computation carries the total on to another form.
  struct Carried {
    int schedule, form, item, column;
  };
  static const Carried kCarried[] = {
      {1, 1, 206, 2},  // wages coded "t" are the taxpayer's
      {13, 1, 82, 1},  // taxable interest
      {14, 1, 82, 1},
      {15, 1, 84, 1},  // ordinary dividends: total less capital gain and nontaxable
      {15, 5, 57, 2},  // capital gain distributions
      {19, 1, 88, 6},  // a gain on Schedule D reaches Form 1040
      {20, 1, 88, 6},
      {21, 1, 88, 6},
      {22, 1, 88, 6},
  };
  for (const Carried& carried : kCarried)
    if (carried.schedule == number && mult == 1) {
      EXPECT_DOUBLE_EQ(Number(carried.form, carried.item), line[carried.column].amount)
          << "form " << carried.form << " item " << carried.item;
    }
}

std::string ScheduleName(const testing::TestParamInfo<int>& info) {
  return "Schedule" + std::to_string(info.param % 100) + "Copy" + std::to_string(info.param % 1000 / 100 + 1) +
         (info.param >= 1000 ? "ComputedInTheWindow" : "");
}

INSTANTIATE_TEST_SUITE_P(EverySchedule, AllSchedules, testing::Range(1, kDetailScheduleCount + 1), ScheduleName);
// The schedules of the forms whose computation walks every copy, on copy 2
// (parameter 100 + schedule).
INSTANTIATE_TEST_SUITE_P(SecondCopies, AllSchedules,
                         testing::Values(116, 117, 118, 123, 128, 129, 130, 132, 133, 134, 142, 143, 144),
                         ScheduleName);
// F9 pressed inside the window (parameter 1000 + schedule).
INSTANTIATE_TEST_SUITE_P(ComputedInTheWindow, AllSchedules, testing::Range(1001, 1001 + kDetailScheduleCount),
                         ScheduleName);

// F6 on any upper-case cell of the built forms finds a schedule.
TEST_F(AllSchedules, EveryScheduleCellOfTheFormsHasASchedule) {
  for (const DescriptionNode* p = DescriptionList; p != nullptr; p = p->next) {
    if (p->cellWidth == 0 || p->cellKind < 'A' || p->cellKind > 'Z') continue;
    CurrentPosition = {p->form, 1, p->item, 1};
    EXPECT_NE(FindDetailSchedule(), 0) << "form " << int{p->form} << " item " << p->item;
  }
}
