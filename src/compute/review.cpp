#include "compute/review.h"

#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/schedules.h"
#include "model/entrylist.h"
#include "startup/state.h"

namespace {

constexpr int kForm1040 = 1;
constexpr int kScheduleC = 4;
constexpr int kScheduleF = 7;
constexpr int kScheduleSE = 9;
constexpr int kForm8615 = 38;
constexpr double kSelfEmploymentFloor = 400;
constexpr double kInvestmentFloor = 1000;

// Any copy of the form kind has entries (moves the list cursors).
bool FormHasEntries(int form) { return FindFormCopy(form, 1) != CopySearch::End; }

}  // namespace

ReturnFindings ReviewReturn() {
  const Position saved = CurrentPosition;
  EntryNode* const savedNode = CurrentNode;
  EntryNode* const savedAnchor = FormAnchor;
  const double savedAccumulator = Accumulator;
  ReturnFindings findings;

  const double yours = NumberOf(kScheduleC, 109) + NumberOf(kScheduleF, 123);
  const double spouse = NumberOf(kScheduleC, 110) + NumberOf(kScheduleF, 124);
  findings.selfEmploymentScheduleMissing =
      (yours >= kSelfEmploymentFloor || spouse >= kSelfEmploymentFloor) && !FormHasEntries(kScheduleSE);

  // Taxable interest, dividends, a capital gain and capital gain distributions.
  if (CellExistsOn(kForm1040, 134) && !FormHasEntries(kForm8615)) {
    const double gain = NumberOf(kForm1040, 88);
    const double investment =
        NumberOf(kForm1040, 82) + NumberOf(kForm1040, 84) + (gain > 0 ? gain : 0) + NumberOf(kForm1040, 89);
    findings.childTaxFormMissing = investment > kInvestmentFloor;
  }

  CurrentPosition = saved;
  CurrentNode = savedNode;
  FormAnchor = savedAnchor;
  Accumulator = savedAccumulator;
  return findings;
}
