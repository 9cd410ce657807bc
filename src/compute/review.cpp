#include "compute/review.h"

#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/schedules.h"
#include "form_items/f1040.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "model/position.h"

namespace {

constexpr int kForm1040 = form_items::f1040::kForm;
constexpr int kScheduleC = 4;
constexpr int kScheduleF = 7;
constexpr int kScheduleSE = 9;
constexpr int kForm8615 = 38;
constexpr double kSelfEmploymentFloor = 400;
constexpr double kInvestmentFloor = 1000;

// Any copy of the form kind has entries (moves the list cursors).
bool FormHasEntries(int form) { return FindFormCopy(form, 1) != CopySearch::End; }

struct Owners {
  bool yours = false;
  bool spouse = false;
};

// Whose copies of Schedule SE there are, by the owner rule its computation uses
// (moves the list cursors).
Owners ScheduleSEOwners() {
  Owners owners;
  char previous = 0;
  for (int copy = 1; copy <= FormTypeOf(kScheduleSE).maxMultiples; ++copy) {
    const CopySearch found = FindFormCopy(kScheduleSE, copy);
    if (found == CopySearch::End) break;
    if (found == CopySearch::Missing) continue;
    previous = OwnerCodeOfCopy(77, copy, previous);
    (previous == 'S' ? owners.spouse : owners.yours) = true;
  }
  return owners;
}

}  // namespace

ReturnFindings ReviewReturn() {
  const Position saved = CurrentPosition;
  EntryNode* const savedNode = CurrentNode;
  EntryNode* const savedAnchor = FormAnchor;
  const double savedAccumulator = Accumulator;
  ReturnFindings findings;

  const double yours = NumberOf(kScheduleC, 109) + NumberOf(kScheduleF, 123);
  const double spouse = NumberOf(kScheduleC, 110) + NumberOf(kScheduleF, 124);
  // Each spouse's self-employment tax is figured on a copy of his or her own.
  const Owners owners = ScheduleSEOwners();
  findings.selfEmploymentScheduleMissing =
      (yours >= kSelfEmploymentFloor && !owners.yours) || (spouse >= kSelfEmploymentFloor && !owners.spouse);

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
