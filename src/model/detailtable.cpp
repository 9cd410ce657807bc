/*
 * Defines the writable table that drives the detail schedules, and the routine that puts its
 * window state back to the start. A record ties a range of cells on one form to a set of columns,
 * to one item that keeps the lines and to the items that take the column totals, all on the same
 * form. The layout fields are fixed by the initialisers, while the three saved fields at the end
 * of a record change during the run, which is why the table is not constant. Records are told
 * apart by position, so their order carries meaning.
 */
#include "model/detailtable.h"

// Initialisers are positional and must follow the field order of DetailSchedule. Keep records
// ascending by form and then by first item, with item ranges that do not overlap, so that a form
// and item lead to one schedule at most. The length of columnKinds must equal columnCount, and
// unlisted array elements become 0, which for targetItems means no total. Every non-zero target
// stands under an n column. Storage items differ within a form and lie clear of its fed cells and
// targets. In record 1 the gaps and widths start the columns at 0, 41, 43, 52 and 62, ending at
// 71.
DetailSchedule DetailScheduleTable[kDetailScheduleCount + 2] = {
    {},
    // 1
    {1, 81, 81, "1040, Line 7 - Wages                  Code    Wages  Withheld     FICA",
     "Description                         t or s",
     nullptr, "tonnn", {0, 1, 1, 0, 0}, {40, 1, 9, 10, 9},
     {0, 0, 81, 165, 0}, 0, 5, 301, 0, 1, 0},
    // 2
    {1, 100, 101, "Form 1040, Line 22 - Other income",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 101}, 1, 2, 306, 0, 1, 0},
    // 3
    {2, 5, 8, "Schedule A, Line 1(b) - Other medical expense",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 8}, 2, 2, 100, 0, 1, 0},
    // 4
    {2, 15, 16, "Schedule A, Line 7 - Other taxes you paid",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 16}, 1, 2, 102, 0, 1, 0},
    // 5
    {2, 27, 27, "Schedule A, Line 11 - Deductible investment interest",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 27}, 0, 2, 104, 0, 1, 0},
    // 6
    {2, 28, 28, "Schedule A, Line 12a - Personal interest you paid",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 28}, 0, 2, 106, 0, 1, 0},
    // 7
    {2, 33, 34, "Schedule A, Line 14 - Cash contributions",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 34}, 1, 2, 108, 0, 1, 0},
    // 8
    {2, 35, 35, "Schedule A, Line 15 - Other than cash contributions",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 35}, 0, 2, 112, 0, 1, 0},
    // 9
    {2, 36, 36, "Schedule A, Line 16 - Contribution carryover from prior year",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 36}, 0, 2, 114, 0, 1, 0},
    // 10
    {2, 44, 45, "Schedule A, Line 20 - Unreimbursed employee expenses",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 45}, 1, 2, 116, 0, 1, 0},
    // 11
    {2, 47, 50, "Schedule A, Line 21 - Other expenses subject to 2% AGI limit",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 50}, 2, 2, 118, 0, 1, 0},
    // 12
    {2, 56, 58, "Schedule A, Line 25 - Other miscellaneous deductions",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 58}, 2, 2, 120, 0, 1, 0},
    // 13
    {3, 4, 5, "Interest Income From seller financed mortgages",
     "Description                                      Amount",
     "Schedule B, Part I, Line 1", "tn", {0, 1}, {40, 14},
     {0, 5}, 1, 2, 100, 0, 1, 0},
    // 14
    {3, 7, 8, "Schedule B, Part I, Line 2 - Other interest income",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 8}, 12, 2, 102, 0, 1, 0},
    // 15
    {3, 13, 14, "Dividend description                     Ordinary  Capital     Non     Total",
     "                                         Dividend     Gain Taxable  Dividend",
     "Schedule B, Part II, Line 4 - Dividend income", "tnnnn", {0, 1, 0, 0, 0}, {36, 12, 9, 8, 10},
     {0, 0, 16, 17, 14}, 13, 5, 105, 0, 1, 0},
    // 16
    {4, 40, 40, "Schedule C, Part I, Line 4 - Other income",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 40}, 0, 2, 200, 0, 1, 0},
    // 17
    {4, 75, 86, "Schedule C, Line 29 - Other expense",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 86}, 6, 2, 202, 0, 1, 0},
    // 18
    {4, 103, 103, "Schedule C, Part III, Line 5 - Other costs",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 103}, 0, 2, 204, 0, 1, 0},
    // 19
    {5, 9, 15, "Short term  Date     Date         Sales     Cost     Loss         Gain",
     "Description Acquired Sold         Price",
     "Schedule D, Part I, Line 2a - Short-term capital gains and losses", "tddnnnn", {0, 1, 1, 1, 1, 1, 1}, {12, 8, 8, 9, 8, 9, 10},
     {0, 0, 0, 12, 13, 14, 15}, 9, 7, 200, 0, 1, 0},
    // 20
    {5, 19, 25, "Short term  Date     Date         Sales     Cost     Loss         Gain",
     "Description Acquired Sold         Price",
     "Schedule D, Part I, Line 2c - Other short-term transactions", "tddnnnn", {0, 1, 1, 1, 1, 1, 2}, {12, 8, 8, 9, 8, 9, 10},
     {0, 0, 0, 22, 23, 24, 25}, 3, 7, 210, 0, 1, 0},
    // 21
    {5, 36, 42, "Long term   Date     Date         Sales     Cost     Loss         Gain",
     "Description Acquired Sold         Price",
     "Schedule D, Part II, Line 9a - Long-term capital gains and losses", "tddnnnn", {0, 1, 1, 1, 1, 1, 2}, {12, 8, 8, 9, 8, 9, 10},
     {0, 0, 0, 39, 40, 41, 42}, 9, 7, 220, 0, 1, 0},
    // 22
    {5, 46, 52, "Long term   Date     Date         Sales     Cost     Loss         Gain",
     "Description Acquired Sold         Price",
     "Schedule D, Part II, Line 9c - Other long-term transactions", "tddnnnn", {0, 1, 1, 1, 1, 1, 2}, {12, 8, 8, 9, 8, 9, 10},
     {0, 0, 0, 49, 50, 51, 52}, 3, 7, 230, 0, 1, 0},
    // 23
    {6, 85, 88, "Schedule E, Part I, Line 19 - other expenses",
     "   Description               Amount     Amount     Amount",
     nullptr, "tnnn", {3, 1, 1, 1}, {22, 9, 10, 10},
     {0, 86, 87, 88}, 4, 4, 290, 0, 1, 0},
    // 24
    {6, 147, 152, "a. Name                            |b. Code |c.pship|d. EID #    |e.Not at risk?",
     "                                   |   P/S  |foreign|            |Yes|No |",
     "Schedule E, Part II, Line 30  - Partnership and S Corporation income", "ttbeyy", {2, 3, 3, 1, 2, 3}, {33, 6, 5, 12, 1, 1},
     {0, 0, 0, 0, 0, 0}, 5, 6, 300, 0, 1, 0},
    // 25
    {6, 157, 161, "g.  Passive loss |h.Passive  |i.Nonpassive  |j.Section 179  |k.Nonpassive",
     "    Form 8582    |  Income   |  loss - K-1  |  Deduction    |  income - K-1",
     "Schedule E, Part II, Line 30  - Partnership and S Corporation income", "nnnnn", {2, 3, 3, 3, 3}, {13, 9, 12, 13, 9},
     {157, 158, 159, 160, 161}, 5, 5, 310, 0, 1, 0},
    // 26
    {6, 174, 175, "Schedule E, Part III, Line 34 - Income or (Loss) from Estates and Trusts",
     "    a.Name                                                |b.Employer ID",
     nullptr, "te", {2, 1}, {56, 14},
     {0, 0}, 3, 2, 320, 0, 1, 0},
    // 27
    {6, 179, 182, "c.Passive loss from |d.Passive income  |e.Loss from     |f.Income from",
     "  Form 8582         |  Schedule K-1    |  Schedlue K-1  |  Schedule K-1",
     "Schedule E, Part III, Line 34 - Income or (Loss) from Estates and Trusts", "nnnn", {2, 3, 3, 4}, {18, 16, 13, 11},
     {179, 180, 181, 182}, 3, 4, 330, 0, 1, 0},
    // 28
    {7, 45, 45, "Schedule F, Part I, Line 11 - Other income",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 45}, 1, 2, 200, 0, 1, 0},
    // 29
    {7, 72, 80, "Schedule F, Part II, Line 35 - Other expense",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 80}, 5, 2, 202, 0, 1, 0},
    // 30
    {7, 108, 108, "Schedule F, Part III, Line 45 - Other income",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 108}, 1, 2, 204, 0, 1, 0},
    // 31
    {13, 135, 136, "Estimated tax payments and withholding allocated",
     "Date                    Amount",
     nullptr, "vnt", {0, 1, 1}, {15, 15, 38},
     {0, 136, 0}, 0, 3, 380, 0, 1, 0},
    // 32
    {20, 8, 11, "Section A - Election To Expense Depreciable Assets Placed in Service This Year",
     " (a) Description of property  | (b) Date   | (c) Cost       | (d) Expense",
     "Form 4562, Part I, Depreciation", "tdnn", {3, 1, 1, 1}, {27, 12, 16, 12},
     {0, 0, 10, 11}, 2, 4, 300, 0, 1, 0},
    // 33
    {20, 92, 97, " (a) Description of |(b) Date |(c) Cost or |(d) Code |(e)   |(f)",
     "     Property       |acquired |other Basis | Section |Period|Amortization",
     "Form 4562, Part II - Amortization", "tdnttn", {0, 1, 1, 1, 1, 1}, {20, 9, 12, 9, 6, 12},
     {0, 0, 94, 0, 0, 97}, 2, 6, 370, 0, 1, 0},
    // 34
    {20, 116, 123, " (a) Type |Date in |(c) % |(d) Cost |(e) Basis |(f)Meth|(g)Deduct|(h) 179",
     " property |service |Busin.|or Basis |Depreciat.| /Life |Depreciat|Expense",
     "Form 4562, Part III - Listed Property - Automobiles, Computers, etc.", "tdtnntnn", {0, 1, 1, 1, 1, 1, 1, 1}, {10, 8, 6, 9, 10, 7, 9, 7},
     {0, 0, 0, 119, 120, 0, 122, 123}, 9, 8, 380, 0, 1, 0},
    // 35
    {22, 8, 15, "(a)Desc.  |(b)Date |(c)Date |(d)Gross|(e)Depr.|(f)Cost |(g)Loss |(h)Gain",
     "  of prop.|acquired|  sold  |   sales| allowed|or basis|        |",
     "Form 4797, Part I, Sales or Exchanges of Property Used in a Trade or Business", "tdtnnnnn", {0, 1, 1, 1, 1, 1, 1, 1}, {10, 8, 8, 8, 8, 8, 8, 8},
     {0, 0, 0, 11, 12, 13, 14, 15}, 7, 8, 200, 0, 1, 0},
    // 36
    {22, 34, 41, "(a)Desc.  |(b)Date |(c)Date |(d)Gross|(e)Depr.|(f)Cost |(g)Loss |(h)Gain",
     "  of prop.|acquired|  sold  |   sales| allowed|or basis|        |",
     "Form 4797, Part II, Ordinary Gains and Losses", "tdtnnnnn", {0, 1, 1, 1, 1, 1, 1, 1}, {10, 8, 8, 8, 8, 8, 8, 8},
     {0, 0, 0, 37, 38, 39, 40, 41}, 7, 8, 220, 0, 1, 0},
    // 37
    {24, 6, 6, "Form 4952, Line 1 - Investment interest expense",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 6}, 0, 2, 100, 0, 1, 0},
    // 38
    {24, 8, 8, "Form 4952, Line 2 - Investment income and (expense)",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 8}, 0, 2, 110, 0, 1, 0},
    // 39
    {24, 10, 10, "Form 4952, Line 3 - Phase in adjustment from passive activities",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 10}, 0, 2, 120, 0, 1, 0},
    // 40
    {24, 40, 40, "Form 4952 - Adjustments to investment interest for line 6",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 40}, 0, 2, 130, 0, 1, 0},
    // 41
    {24, 41, 41, "Form 4952 - Adjustments to investment income for line 7",
     "Description                                      Amount",
     nullptr, "tn", {0, 1}, {40, 14},
     {0, 41}, 0, 2, 140, 0, 1, 0},
    // 42
    {40, 11, 11, "Optional text schedule",
     "Description",
     "  ", "t", {0}, {76},
     {0}, 0, 1, 100, 0, 1, 0},
    // 43
    {40, 20, 21, "Optional one column schedule",
     "Description                                                          Amount",
     "  ", "tn", {0, 1}, {63, 12},
     {0, 21}, 0, 2, 110, 0, 1, 0},
    // 44
    {40, 30, 32, "Optional two column schedule",
     "Description                                             Amount       Amount",
     "  ", "tnn", {0, 1, 1}, {50, 12, 12},
     {0, 31, 32}, 0, 3, 120, 0, 1, 0},
    {kDetailTableEndForm, 0, 0, nullptr, nullptr, nullptr, "", {}, {}, {}, 0, 0, 0, 0, 1, 0},
};

// Only the window state is touched: headings, column layout and item numbers stay as initialised,
// so the function can be called at any moment without rebuilding the table. The values written are
// those the initialisers of records 1 to 45 carry, so after the call these records equal their
// state at program start. Detail lines already entered live in the entry list and are not
// affected. A new saved field in DetailSchedule needs a line here as well, or its value would
// survive the reset.
void ResetDetailTableState() {
  for (DetailSchedule& schedule : DetailScheduleTable) {
    // Columns count from 0, as in the column arrays of the record, so 0 is the first column and is
    // valid for every schedule, even one with a single column such as record 42.
    schedule.savedColumn = 0;
    // Lines count from 1, unlike columns: a line number is the sub part of an entry key, and
    // IsValidEntry accepts no sub below 1. Clearing the three fields together to 0 would therefore
    // leave a line number that names no entry.
    schedule.savedLine = 1;
    schedule.savedTop = 0;
  }
}
