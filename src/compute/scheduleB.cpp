#include "compute/scheduleB.h"

#include "compute/framework.h"
#include "compute/schedules.h"
#include "form_items/f1040.h"
#include "form_items/schedB.h"
#include "form_items/schedD.h"
#include "model/detailtable.h"
#include "model/entrylist.h"
#include "model/position.h"

using namespace form_items::schedB;

namespace {

// Each sum: the item, the items that make it (a minus sign subtracts one), 0; a last 0 ends the list.
constexpr int16_t kSums[] = {
    kTotalInterest,    kSellerFinancedInterest,   kOtherInterest,           0,  //
    kTotalDividends,   kDividends,                0,                            //
    kNotDividends,     kCapitalGainDistributions, kNontaxableDistributions, 0,  //
    kTaxableDividends, kTotalDividends,           -kNotDividends,           0,  //
    0};
constexpr int16_t kStores[] = {kSellerFinancedInterest, kOtherInterest,           kTotalInterest,
                               kDividends,              kTotalDividends,          kCapitalGainDistributions,
                               kNontaxableDistributions, kNotDividends,            kTaxableDividends,
                               0};

}  // namespace

void TotalRowSchedules(int first, int count) {
  for (int s = first, handled = 0; handled < count && s >= 1 && s <= kDetailScheduleCount; ++s, ++handled) {
    const DetailSchedule& schedule = DetailScheduleTable[s];
    if (schedule.form != CurrentPosition.form) break;
    const int columns = schedule.columnCount;
    const int firstNumeric = FirstNumericColumn(schedule);
    if (firstNumeric >= columns) continue;
    const int last = columns - 1;

    double totals[kMaxDetailColumns] = {};
    for (EntryNode* line = FirstScheduleLine(schedule); IsScheduleLine(line, schedule);) {
      // The store below may remake or remove this line or, in a file that holds a key
      // twice, the one after it: the next line is found by its key afterwards.
      const int sub = line->sub;
      if (IsDetailLine(*line)) {
        double lineTotal = 0.0;
        for (int c = firstNumeric; c < last; ++c) {
          if (schedule.columnKinds[c] != 'n') continue;
          const double amount = LineNumber(line, c);
          lineTotal += amount;
          totals[c] += amount;
        }
        totals[last] += lineTotal;
        CurrentNode = line;
        StoreLineNumber(schedule, sub, last, lineTotal);
      }
      line = ScheduleLineAfter(schedule, sub);
    }

    CurrentPosition.sub = kTotalsLine;
    FindCurrentCell();
    for (int c = firstNumeric; c <= last; ++c) {
      if (schedule.columnKinds[c] != 'n') continue;
      StoreLineNumber(schedule, kTotalsLine, c, totals[c]);
      if (schedule.targetItems[c] != 0) ItemValues[schedule.targetItems[c]] = totals[c];
    }
  }
  CurrentPosition.sub = 1;
}

void ComputeScheduleB() {
  TotalDetailSchedules(13, 2);
  TotalRowSchedules(15, 1);
  ApplySumList(kSums);
  StoreItems(kStores);
  namespace f1040 = form_items::f1040;
  namespace schedD = form_items::schedD;
  CopyCellTo(f1040::kForm, f1040::kTaxableInterest, FindCell(kTotalInterest));
  CopyCellTo(f1040::kForm, f1040::kDividends, FindCell(kTaxableDividends));
  CopyCellTo(schedD::kForm, schedD::kCapitalGainDistributions, FindCell(kCapitalGainDistributions));
}
