// Whole returns for the 1988 rules of the minimum tax, the child care credit, the
// tax of a child at the parent's rate, the capital loss carryover, the
// underpayment penalty and the earned income credit: each computed, saved as a
// client file, retrieved into an empty list and computed again, with the figures
// checked after every step.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "compute/compute_support.h"
#include "compute/framework.h"
#include "compute/review.h"
#include "files/clientfile.h"
#include "menu/clientcommands.h"
#include "model/entrylist.h"
#include "platform/dos.h"
#include "console/state.h"
#include "support/dos_temp.h"
#include "menu/compute_command.h"

using namespace compute_test;

namespace {

// A wages line: code, wages, withheld.
void Wages(int line, const char* code, double wages, double withheld = 0) {
  SetColumnText(1, 301, line, 1, 5, code);
  SetColumnNumber(1, 301, line, 2, 5, wages);
  if (withheld != 0) SetColumnNumber(1, 301, line, 3, 5, withheld);
}

// A cell's figure: its number, or with `shown` its text as shown (kNoCell: no cell).
struct Figure {
  int form, item;
  double number;
  const char* shown = nullptr;
};
constexpr const char* kNoCell = "<none>";

void ExpectFigures(const std::vector<Figure>& figures) {
  for (const Figure& figure : figures) {
    if (figure.shown != nullptr)
      EXPECT_EQ(Text(figure.form, figure.item), figure.shown) << figure.form << "/" << figure.item;
    else
      EXPECT_EQ(Number(figure.form, figure.item), figure.number) << figure.form << "/" << figure.item;
  }
}

class SavedReturn : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.ok());
    ASSERT_EQ(DosChangeDirectory(tmp_.dos().c_str()), 0);
  }

  static void ComputeWholeReturn() {
    CurrentPosition = {1, 1, 1, 1};
    FindCurrentCell();
    Compute(1);
  }

  // Computes, saves, retrieves and computes again; `check` runs after each step.
  void ComputeSaveAndRetrieve(const std::function<void()>& check) {
    ComputeWholeReturn();
    {
      SCOPED_TRACE("computed");
      check();
    }
    ASSERT_EQ(WriteClientData("RETURN.TAX"), 0);
    ResetEntryListState();
    ASSERT_EQ(EntryList.head, nullptr);
    ASSERT_EQ(ReadClientData("RETURN.TAX"), 0);
    {
      SCOPED_TRACE("retrieved");
      check();
    }
    ComputeWholeReturn();
    {
      SCOPED_TRACE("computed again");
      check();
    }
  }

  // The same with the figures checked after each step.
  void ComputeSaveAndRetrieve(const std::vector<Figure>& figures) {
    ComputeSaveAndRetrieve([&figures] { ExpectFigures(figures); });
  }

  DosTempDir tmp_;
};

// One point of the law: the return's entries and the figures it gives.
struct LawCase {
  const char* name;
  void (*enter)();
  std::vector<Figure> figures;
  friend void PrintTo(const LawCase& c, std::ostream* os) { *os << c.name; }
};

const LawCase kLawCases[] = {
    // Single, wages 40,000, medical expenses 9,000 and taxes 4,000 itemized, a
    // preference of 60,000. Regular medical deduction 9,000 - 3,000 = 6,000; the
    // minimum tax allows 9,000 - 4,000 = 5,000, so 1,000 is added back.
    {"MinimumTaxAddsBackTheMedicalDeductionBetweenTheFloors",
     [] {
       Check(1, 19);
       Check(1, 30);
       Wages(1, "t", 40000);
       SetNumber(2, 3, 9000);
       SetNumber(2, 12, 4000);
       SetNumber(29, 28, 60000);
     },
     {{2, 11, 6000},
      {1, 133, 28050},  // 40,000 - 10,000 - 1,950
      {1, 140, 5541},   // 2,677.50 + 0.28 x 10,225 at the midpoint 28,075
      {29, 8, 1000},
      // 28,050 + 1,950 + 1,000 + 4,000 + 60,000 = 95,000; less 30,000 at 21%.
      {29, 39, 95000},
      {29, 49, 13650},
      {1, 157, 13650 - 5541}}},
    // A qualifying widow(er) with one child: own wages 15,000, care expenses 3,000.
    // The credit is 2,400 at 27%, with the joint rates for the tax.
    {"WidowGetsTheChildCareCreditOnOwnEarnedIncome",
     [] {
       Check(1, 27);
       Check(1, 30);
       SetNumber(1, 43, 1);
       Wages(1, "t", 15000);
       SetNumber(14, 4, 1);
       SetNumber(14, 7, 3000);
     },
     {{1, 133, 15000 - 5000 - 3900},
      {1, 140, 919},  // 6,125 at 15%: the joint column
      {14, 14, 2400},
      {14, 18, 648},
      {1, 145, 648},
      {1, 155, 919 - 648}}},
    // A child claimed by a single parent with taxable income 100,000 and two
    // exemptions; 3,000 of interest. Line 9 on 102,000: 28,560 + the phase-out 622;
    // line 10 on 100,000: 28,000 + 522; the difference 660 on 2,000, and 77 on the
    // other 500 at the child's rate.
    {"ChildsTaxAtTheParentsRateWithTheParentsExemptions",
     [] {
       Check(1, 19);
       Check(1, 122);
       Check(1, 134);
       SetNumber(1, 85, 3000);
       Check(38, 6);
       SetNumber(38, 16, 3000);
       SetNumber(38, 18, 1000);
       SetNumber(38, 25, 100000);
       SetNumber(38, 56, 2);
     },
     {{1, 133, 2500}, {38, 32, 29182}, {38, 36, 28522}, {38, 41, 660}, {38, 55, 737}, {1, 140, 737}}},
    // Single, wages 4,000 and a short-term loss of 5,000 carried from 1987: 3,000
    // allowed, AGI 1,000, line 35 -2,000, exemption 1,950. Taxable income without its
    // floor plus the loss plus the exemption is 1,000: only that much is used, and
    // 4,000 carries to 1989.
    {"CapitalLossCarryoverKeepsWhatTaxableIncomeDidNotTake",
     [] {
       Check(1, 19);
       Check(1, 30);
       Wages(1, "t", 4000);
       SetNumber(5, 28, 5000);
     },
     {{1, 88, -3000},
      {1, 114, 1000},
      {1, 131, -2000},
      {1, 133, 0, kNoCell},
      {5, 103, -3950},
      {5, 107, 1000},
      {5, 74, 1000},
      {5, 75, 4000}}},
    // Single, wages 40,000 with 2,000 withheld: tax 7,501. The fourth installment typed
    // at 5,501 with nothing paid against it (withholding listed by its dates, none
    // given) runs from January 15 to April 15, 1989: 75 days at 11% (124.34) and 15
    // at 12% (27.13).
    {"UnderpaymentPenaltyAtTwelvePercentFromApril1989",
     [] {
       Check(1, 19);
       Check(1, 30);
       Wages(1, "t", 40000, 2000);
       SetNumber(13, 16, 9000);
       Check(13, 22);
       SetNumber(13, 27, 5501);
       Check(13, 138);
     },
     {{1, 155, 7501},
      {13, 15, 5501},
      {13, 61, 5501},
      {13, 119, 90},
      {13, 125, 151},
      {13, 129, 151},
      {1, 178, 0, "X"},
      {1, 179, 151}}},
};

class SavedLawCase : public SavedReturn, public testing::WithParamInterface<LawCase> {};

TEST_P(SavedLawCase, FiguresOfTheLawOutlastSaveAndRetrieve) {
  GetParam().enter();
  ComputeSaveAndRetrieve(GetParam().figures);
}

INSTANTIATE_TEST_SUITE_P(Points, SavedLawCase, testing::ValuesIn(kLawCases),
                         [](const testing::TestParamInfo<LawCase>& info) { return std::string(info.param.name); });

// Head of household with a child at home, wages 12,000 with 300 withheld. The
// table's row 12,000-12,050 gives 873.60 - 10% of 2,185 = 655; tax on 3,700
// (12,000 - 4,400 - 3,900) is 559 at the midpoint 3,725. The computed credit is
// replaced by the next computation after retrieval; a credit typed in its place
// stays.
TEST_F(SavedReturn, EarnedIncomeCreditComputedUntilOneIsTyped) {
  Check(1, 25);
  Check(1, 30);
  SetNumber(1, 43, 1);
  Wages(1, "t", 12000, 300);
  ComputeSaveAndRetrieve({{1, 133, 3700}, {1, 163, 559}, {1, 167, 655}, {1, 172, 955}, {1, 174, 396}});
  SetColumnNumber(1, 301, 1, 2, 5, 15000);  // 873.60 - 518.50: 355
  ComputeWholeReturn();
  EXPECT_EQ(Number(1, 167), 355);

  SetNumber(1, 167, 600);
  ComputeSaveAndRetrieve({{1, 167, 600}, {1, 172, 900}});
}

// A business of 5,000 without Schedule SE: the review finds it before and after
// the file is saved and retrieved; with Schedule SE the tax is there (13.02% of
// 5,000 = 651) and nothing is found.
TEST_F(SavedReturn, BusinessWithoutScheduleSEIsFound) {
  Check(1, 19);
  Check(1, 30);
  SetNumber(4, 35, 5000);
  ComputeSaveAndRetrieve([] {
    EXPECT_EQ(Number(1, 87), 5000);
    EXPECT_FALSE(Has(1, 156));
    EXPECT_TRUE(ReviewReturn().selfEmploymentScheduleMissing);
    EXPECT_FALSE(ReviewReturn().childTaxFormMissing);
  });
  SetText(9, 77, "T");
  ComputeSaveAndRetrieve([] {
    EXPECT_EQ(Number(1, 156), 651);
    EXPECT_FALSE(ReviewReturn().selfEmploymentScheduleMissing);
  });
}

// A return saved by an earlier version: the Schedule D box of line 38 checked
// (now a place without a cell), itemized deductions typed on Form 1040 without
// Schedule A, and an earned income credit typed on line 56. Single with a child
// at home, wages 15,000 with 1,000 withheld: deduction 4,000, exemptions 3,900,
// tax on 7,100 at the midpoint 7,125: 1,069; the typed credit 300 stays.
TEST_F(SavedReturn, EarlierReturnRetrievesAndComputesAsBefore) {
  Check(1, 19);
  Check(1, 30);
  SetNumber(1, 43, 1);
  Check(1, 136);
  SetNumber(1, 129, 4000);
  SetNumber(1, 167, 300);
  Wages(1, "t", 15000, 1000);
  ASSERT_EQ(WriteClientData("EARLIER.TAX"), 0);
  ResetEntryListState();
  ASSERT_EQ(ReadClientData("EARLIER.TAX"), 0);
  ComputeSaveAndRetrieve({{1, 128, 4000},
                          {1, 129, 4000},
                          {1, 133, 7100},
                          {1, 140, 1069},
                          {1, 167, 300},
                          {1, 208, 0, kNoCell},
                          {1, 172, 1300},
                          {1, 174, 231},
                          {1, 136, 0, "X"}});
}

}  // namespace
