// What the review of a computed return finds missing.
#include <gtest/gtest.h>

#include <functional>

#include "compute/compute_support.h"
#include "compute/review.h"
#include "support/return_state.h"

using namespace compute_test;

namespace {

TEST(ReviewReturn, FormsTheComputationCouldNotFigureWithoutEntries) {
  const struct {
    const char* what;
    std::function<void()> build;
    bool selfEmployment, childTax;
  } cases[] = {
      {"nothing", [] {}, false, false},
      {"business 400", [] { SetNumber(4, 109, 400); }, true, false},
      {"business 399", [] { SetNumber(4, 109, 399); }, false, false},
      {"spouse's business 400", [] { SetNumber(4, 110, 400); }, true, false},
      {"farm 250 and business 150", [] { SetNumber(7, 123, 250); SetNumber(4, 109, 150); }, true, false},
      {"each spouse 300", [] { SetNumber(4, 109, 300); SetNumber(7, 124, 300); }, false, false},
      {"spouse's farm 500", [] { SetNumber(7, 124, 500); }, true, false},
      {"with Schedule SE", [] { SetNumber(4, 109, 5000); SetText(9, 77, "T"); }, false, false},
      {"with a second copy of Schedule SE only",
       [] { SetNumber(4, 110, 800); SetText(9, 77, "S", 'T', 2); }, false, false},
      {"the spouse's 400 beside the taxpayer's Schedule SE",
       [] { SetNumber(4, 109, 5000); SetNumber(4, 110, 400); SetText(9, 77, "T"); }, true, false},
      {"the taxpayer's 400 beside the spouse's Schedule SE",
       [] { SetNumber(7, 123, 400); SetNumber(4, 110, 800); SetText(9, 77, "S"); }, true, false},
      {"a Schedule SE for each spouse",
       [] { SetNumber(4, 109, 5000); SetNumber(7, 124, 600); SetText(9, 77, "T"); SetText(9, 77, "S", 'T', 2); },
       false, false},
      {"a second copy without owner is the spouse's",
       [] { SetNumber(4, 109, 500); SetNumber(4, 110, 500); SetNumber(9, 75, 1); SetNumber(9, 75, 1, 2); },
       false, false},
      {"child, interest 1,001", [] { Check(1, 134); SetNumber(1, 82, 1001); }, false, true},
      {"child, interest 1,000", [] { Check(1, 134); SetNumber(1, 82, 1000); }, false, false},
      {"child, dividends and distributions",
       [] { Check(1, 134); SetNumber(1, 84, 700); SetNumber(1, 89, 400); }, false, true},
      {"child, interest and a gain", [] { Check(1, 134); SetNumber(1, 82, 600); SetNumber(1, 88, 500); }, false, true},
      {"child, a capital loss does not count",
       [] { Check(1, 134); SetNumber(1, 82, 1200); SetNumber(1, 88, -3000); }, false, true},
      {"no box", [] { SetNumber(1, 82, 5000); }, false, false},
      {"with Form 8615", [] { Check(1, 134); SetNumber(1, 82, 5000); SetNumber(38, 16, 5000); }, false, false},
      {"both", [] { Check(1, 134); SetNumber(1, 82, 5000); SetNumber(4, 109, 400); }, true, true},
  };
  for (const auto& c : cases) {
    ResetReturnState();
    c.build();
    At(1, 1, 82);
    const Position before = CurrentPosition;
    EntryNode* const node = CurrentNode;
    const ReturnFindings findings = ReviewReturn();
    SCOPED_TRACE(c.what);
    EXPECT_EQ(findings.selfEmploymentScheduleMissing, c.selfEmployment);
    EXPECT_EQ(findings.childTaxFormMissing, c.childTax);
    EXPECT_EQ(CurrentPosition.form, before.form);
    EXPECT_EQ(CurrentPosition.item, before.item);
    EXPECT_EQ(CurrentNode, node);
  }
}

}  // namespace
