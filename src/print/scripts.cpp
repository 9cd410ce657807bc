// The layout script of every form page: which item ranges, name lines, inline
// schedules and tables print, in which order.
#include <iterator>

#include "form_items/f1040.h"
#include "model/settings.h"
#include "model/descriptions.h"
#include "print/layout.h"
#include "print/print.h"

namespace {

constexpr int kModeOverlay = 1;
constexpr int kModeSimulated = 3;

bool Simulated() { return PrintMode == kModeSimulated; }

// The first item of a range that starts after the form's title items: item 1 in
// Simulated mode, where the titles print too.
int From(int first) { return Simulated() ? 1 : first; }

int Items(int first, int last) { return PrintItems(first, last, 0, 1); }
int ItemsOpen(int first, int last) { return PrintItems(first, last, 0, 0); }

void Header(int column, int nameWidth, int gap, int ssnWidth, int lineFeeds) {
  PrintNameHeader(column, nameWidth, gap, ssnWidth, 1, lineFeeds);
}

int Inline(int item) { return PrintInlineSchedule(item, 0, 1); }

// The column where an item's fields end, for a range that continues its line.
int After(int item) {
  const DescriptionNode* description = FindFormDescription(item);
  if (description == nullptr) return 0;
  return (description->textWidth > 0 ? description->textWidth : 0) +
         (description->cellWidth > 0 ? description->cellWidth : 0);
}

// A schedule of two rows on the form: its first line inline at item i, its second
// at item j, whose line goes on from item e to k; more lines than two leave j to k
// as form cells.
void Pair(int i, int j, int k, int e, bool open) {
  if (Inline(i) > 2) {
    PrintItems(j, k, 0, open ? 0 : 1);
  } else {
    int column = PrintNextRow(j, 0, 0);
    PrintItems(e, k, column, open ? 0 : 1);
  }
}

// A one-row schedule at item i, the rest of its line and the lines to k.
void Follow(int i, int j, int k) {
  PrintInlineSchedule(i, 0, 0);
  PrintItems(j, k, After(i), 1);
}

void Table(int item, int further) {
  const int lines = BeginTable(item);
  PrintTableFirstRow(item, lines, 0);
  for (int r = 0; r < further; ++r) PrintTableRow(item, lines, 0);
}

// Rows below the first that Simulated mode letters B, C, D, ... in column 0.
char g_letter[3] = "B|";
void LetteredTable(int item, int further) {
  const int lines = BeginTable(item);
  PrintTableFirstRow(item, lines, 0);
  for (int r = 0; r < further; ++r) {
    g_letter[0] = static_cast<char>('B' + r);
    if (ColumnLayout.count > 0) ColumnLayout.columns[0].label = g_letter;
    PrintTableRow(item, lines, 0);
  }
}

void SetLabel(int column, const char* label) {
  if (column < ColumnLayout.count) ColumnLayout.columns[column].label = label;
}

// ---------------------------------------------------------------------------
// Page 1.

int Form1040Page1() {
  namespace f1040 = form_items::f1040;
  Items(From(f1040::kTaxYearBegins), f1040::kTaxableSocialSecurity);
  PrintInlineSchedule(f1040::kOtherIncomeList, 0, 0);
  PrintItems(f1040::kOtherIncome, f1040::kAdjustedGrossIncome, After(f1040::kOtherIncomeList), 0);
  return 0;
}

int ScheduleAPage1() {
  Header(1, 54, 4, 11, 1);
  Items(From(2), 5);
  Pair(6, 7, 14, 8, false);
  Follow(15, 16, 32);
  Follow(33, 34, 43);
  Follow(44, 45, 47);
  Pair(48, 49, 55, 50, false);
  Pair(56, 57, 61, 58, true);
  return 0;
}

int ScheduleBPage1() {
  Header(1, 54, 4, 13, 1);
  Items(1, 3);
  Table(4, 0);
  Items(6, 6);

  // Other interest: the rows below the first show the amount field as a blank box.
  int lines = BeginTable(7);
  SetLabel(0, " ");
  PrintTableFirstRow(7, lines, 0);
  SetLabel(1, "|  |");
  for (int r = 0; r < 11; ++r) PrintTableRow(7, lines, 0);

  Items(9, 12);

  // Dividends: the payer and the total dividend of each line, in the place of the
  // form's two cells.
  lines = BeginTable(13);
  SetLabel(0, " ");
  constexpr int kTotal = 4;
  if (ColumnLayout.count > kTotal) {
    LayoutColumn& total = ColumnLayout.columns[kTotal];
    const LayoutColumn& cell = ColumnLayout.columns[1];
    total.label = cell.label;
    total.gap = cell.gap;
    total.width = cell.width;
    total.item = cell.item;
    for (int k = 1; k < ColumnLayout.count - 1; ++k) {
      ColumnLayout.columns[k].gap = 0;
      ColumnLayout.columns[k].width = 0;
      ColumnLayout.columns[k].label = " ";
    }
  }
  PrintTableFirstRow(13, lines, 0);
  SetLabel(kTotal, "|  |");
  for (int r = 0; r < kDividendTableRows - 1; ++r) PrintTableRow(13, lines, 0);

  ItemsOpen(15, 31);
  return 0;
}

int ScheduleCPage1() {
  int column = Items(From(3), 74);
  const int lines = PrintInlineSchedule(75, column, 1);
  if (lines < 7) {
    for (int k : {76, 78, 80, 82}) PrintNextRow(k + 1, Items(k, k), 1);
    column = Items(84, 84);
    if (ColumnLayout.count > 0 && ColumnLayout.columns[0].width >= 2) ColumnLayout.columns[0].width -= 2;
    column = PrintNextRow(85, column, 0);
    PrintItems(86, 94, column, 0);
  } else {
    ItemsOpen(76, 94);
  }
  return 0;
}

int ScheduleDPage1() {
  Header(1, 56, 3, 14, 1);
  Items(From(2), 8);
  Table(9, 8);
  Items(16, 18);
  Table(19, 2);
  Items(26, 35);
  Table(36, 8);
  Items(43, 45);
  Table(46, 2);
  ItemsOpen(53, 62);
  return 0;
}

int ScheduleEPage1() {
  Header(1, 57, 3, 12, 1);
  Items(From(2), 84);
  Table(85, 3);
  Items(89, 116);
  ItemsOpen(132, 141);
  return 0;
}

int ScheduleFPage1() {
  const int column = Items(From(3), 71);
  const int lines = PrintInlineSchedule(72, column, 1);
  if (lines < 6) {
    for (int k : {73, 75, 77, 79}) PrintNextRow(k + 1, Items(k, k), 1);
    ItemsOpen(81, 90);
  } else {
    ItemsOpen(73, 90);
  }
  return 0;
}

int ScheduleSEPage1() {
  Items(From(3), 24);
  return 0;
}

int Form2106Page1() {
  Items(From(3), 50);
  return 0;
}

int Form2119Page1() {
  ItemsOpen(From(3), 62);
  return 0;
}

int Form2210Page1() {
  Header(1, 55, 3, 12, 4);
  ItemsOpen(From(3), 66);
  return 0;
}

int Form2441Page1() {
  Header(1, 56, 3, 12, 1);
  Items(From(2), 23);
  return 0;
}

int Form2688Page1() {
  ItemsOpen(From(4), 38);
  return 0;
}

int Form3800Page1() {
  Header(1, 55, 3, 12, 2);
  ItemsOpen(From(2), 37);
  return 0;
}

int Form3903Page1() {
  Header(1, 55, 3, 12, 1);
  Items(From(2), 45);
  return 0;
}

int Form4255Page1() {
  Header(1, 51, 3, 12, 1);
  Items(From(2), 72);
  return 0;
}

int Form4562Page1() {
  Header(1, 58, 3, 12, 1);
  Items(From(2), 7);
  const int lines = BeginTable(8);
  PrintTableFirstRow(8, lines, 0);
  SetLabel(0, nullptr);
  PrintTableRow(8, lines, 0);
  Items(12, 91);
  Table(92, 1);
  ItemsOpen(98, 99);
  return 0;
}

int Form4684Page1() {
  Header(1, 57, 3, 12, 1);
  ItemsOpen(From(2), 67);
  return 0;
}

int Form4797Page1() {
  Header(1, 53, 2, 12, 1);
  Items(From(2), 7);
  Table(8, 6);
  Items(16, 33);
  Table(34, 6);
  ItemsOpen(42, 57);
  return 0;
}

int Form4868Page1() {
  ItemsOpen(From(4), 30);
  return 0;
}

int Form4952Page1() {
  Header(1, 44, 5, 13, 2);
  ItemsOpen(From(2), 38);
  return 0;
}

int Form6198Page1() {
  Header(1, 54, 3, 15, 1);
  ItemsOpen(From(3), 56);
  return 0;
}

int Form6251Page1() {
  Header(1, 55, 3, 15, 1);
  ItemsOpen(From(2), 53);
  return 0;
}

int Form6252Page1() {
  Header(1, 56, 3, 15, 1);
  ItemsOpen(From(2), 63);
  return 0;
}

int Form8082Page1() {
  Header(1, 51, 3, 15, 1);
  ItemsOpen(From(2), 129);
  return 0;
}

int Form8271Page1() {
  ItemsOpen(From(3), 52);
  return 0;
}

int Form8275Page1() {
  Header(1, 55, 2, 12, 1);
  ItemsOpen(1, 71);
  return 0;
}

int Form8283Page1() {
  Header(1, 59, 2, 12, 1);
  ItemsOpen(1, 87);
  return 0;
}

int Form8582Page1() {
  Header(1, 52, 3, 15, 1);
  ItemsOpen(1, 50);
  return 0;
}

int Form8598Page1() {
  Header(1, 56, 3, 13, 1);
  ItemsOpen(1, 25);
  return 0;
}

int Form8606Page1() {
  ItemsOpen(From(3), 39);
  return 0;
}

// The parent's exemptions (item 56) have no place on the printed form's lines;
// Simulated printing shows them below line 19, as the screen does.
int Form8615Page1() {
  Header(1, 55, 3, 15, 1);
  ItemsOpen(From(3), Simulated() ? 56 : 55);
  return 0;
}

int Form1040XPage1() {
  ItemsOpen(From(2), 121);
  return 0;
}

// ---------------------------------------------------------------------------
// Page 2.

int Form1040Page2() {
  namespace f1040 = form_items::f1040;
  Header(8, 45, 3, 11, 1);
  ItemsOpen(f1040::kPageTwoAgi, f1040::kClosingRule);
  return 0;
}

int ScheduleCPage2() {
  Header(14, 40, 2, 13, 1);
  ItemsOpen(98, 106);
  return 0;
}

int ScheduleDPage2() {
  Header(1, 57, 3, 14, 2);
  ItemsOpen(63, 100);
  return 0;
}

int ScheduleEPage2() {
  Header(1, 55, 3, 12, 1);
  Items(142, 146);
  LetteredTable(147, 4);
  Items(154, 156);
  LetteredTable(157, 4);
  Items(162, 173);
  LetteredTable(174, 2);
  Items(176, 178);
  LetteredTable(179, 2);
  ItemsOpen(183, 208);
  return 0;
}

int ScheduleFPage2() {
  Header(13, 40, 2, 13, 1);
  ItemsOpen(91, 120);
  return 0;
}

int ScheduleSEPage2() {
  Items(Simulated() ? 2 : 3, 4);
  ItemsOpen(25, 74);
  return 0;
}

int Form2106Page2() {
  Items(Simulated() ? 2 : 3, 4);
  PrintLine(PrintLineBuffer, 1, 1);
  ItemsOpen(51, 134);
  return 0;
}

int Form2210Page2() {
  Header(9, 45, 3, 12, 2);
  ItemsOpen(68, 129);
  return 0;
}

int Form4562Page2() {
  Header(9, 45, 2, 12, 1);
  Items(100, 115);
  Table(116, 8);
  ItemsOpen(124, 220);
  return 0;
}

int Form4684Page2() {
  Header(1, 57, 3, 12, 1);
  ItemsOpen(68, 156);
  return 0;
}

int Form4797Page2() {
  Header(9, 45, 3, 12, 1);
  ItemsOpen(58, 191);
  return 0;
}

int Form8283Page2() {
  Header(1, 59, 2, 12, 1);
  ItemsOpen(88, 157);
  return 0;
}

int Form8598Page2() {
  Header(10, 43, 3, 13, HpActive && PrintMode == kModeOverlay ? 1 : 2);
  ItemsOpen(26, 102);
  return 0;
}

int Form1040XPage2() {
  Header(11, 44, 2, 13, 1);
  ItemsOpen(122, 218);
  return 0;
}

struct PageHandlers {
  PrintLayoutHandler page1;
  PrintLayoutHandler page2;
};

// By form kind 0 to 40; kinds 8, 10, 18, 25, 26, 27 and 40 have no layout.
constexpr PageHandlers kHandlers[] = {
    {nullptr, nullptr},                   // 0
    {Form1040Page1, Form1040Page2},       // 1 Form 1040
    {ScheduleAPage1, nullptr},            // 2 Schedule A
    {ScheduleBPage1, nullptr},            // 3 Schedule B
    {ScheduleCPage1, ScheduleCPage2},     // 4 Schedule C
    {ScheduleDPage1, ScheduleDPage2},     // 5 Schedule D
    {ScheduleEPage1, ScheduleEPage2},     // 6 Schedule E
    {ScheduleFPage1, ScheduleFPage2},     // 7 Schedule F
    {nullptr, nullptr},                   // 8 Schedule R
    {ScheduleSEPage1, ScheduleSEPage2},   // 9 Schedule SE
    {nullptr, nullptr},                   // 10 Form 1116
    {Form2106Page1, Form2106Page2},       // 11 Form 2106
    {Form2119Page1, nullptr},             // 12 Form 2119
    {Form2210Page1, Form2210Page2},       // 13 Form 2210
    {Form2441Page1, nullptr},             // 14 Form 2441
    {Form2688Page1, nullptr},             // 15 Form 2688
    {Form3800Page1, nullptr},             // 16 Form 3800
    {Form3903Page1, nullptr},             // 17 Form 3903
    {nullptr, nullptr},                   // 18 Form 4136
    {Form4255Page1, nullptr},             // 19 Form 4255
    {Form4562Page1, Form4562Page2},       // 20 Form 4562
    {Form4684Page1, Form4684Page2},       // 21 Form 4684
    {Form4797Page1, Form4797Page2},       // 22 Form 4797
    {Form4868Page1, nullptr},             // 23 Form 4868
    {Form4952Page1, nullptr},             // 24 Form 4952
    {nullptr, nullptr},                   // 25 Form 4972
    {nullptr, nullptr},                   // 26 Form 5695
    {nullptr, nullptr},                   // 27 Form 5884
    {Form6198Page1, nullptr},             // 28 Form 6198
    {Form6251Page1, nullptr},             // 29 Form 6251
    {Form6252Page1, nullptr},             // 30 Form 6252
    {Form8082Page1, nullptr},             // 31 Form 8082
    {Form8271Page1, nullptr},             // 32 Form 8271
    {Form8275Page1, nullptr},             // 33 Form 8275
    {Form8283Page1, Form8283Page2},       // 34 Form 8283
    {Form8582Page1, nullptr},             // 35 Form 8582
    {Form8598Page1, Form8598Page2},       // 36 Form 8598
    {Form8606Page1, nullptr},             // 37 Form 8606
    {Form8615Page1, nullptr},             // 38 Form 8615
    {Form1040XPage1, Form1040XPage2},     // 39 Form 1040X
    {nullptr, nullptr},                   // 40 Schedule
};
static_assert(std::size(kHandlers) == 41);

}  // namespace

PrintLayoutHandler PrintLayoutHandlerOf(int kind, int page) {
  if (kind < 0 || kind >= static_cast<int>(std::size(kHandlers))) return nullptr;
  return page == 2 ? kHandlers[kind].page2 : kHandlers[kind].page1;
}
