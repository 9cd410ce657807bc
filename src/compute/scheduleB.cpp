#include "compute/scheduleB.h"

#include "compute/framework.h"
#include "compute/schedules.h"
#include "entry/detailtable.h"
#include "model/entrylist.h"
#include "startup/state.h"

namespace {

constexpr int kForm1040 = 1;
constexpr int kScheduleD = 5;

constexpr int16_t kSums[] = {
    9,  5,  8,   0,  //
    15, 14, 0,       //
    18, 16, 17,  0,  //
    19, 15, -18, 0,  //
    0};
constexpr int16_t kStores[] = {5, 8, 9, 14, 15, 16, 17, 18, 19, 0};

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
      EntryNode* next = line->next;  // the line may be remade or removed below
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
        StoreLineNumber(schedule, line->sub, last, lineTotal);
      }
      line = next;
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
  CopyCellTo(kForm1040, 82, FindCell(9));
  CopyCellTo(kForm1040, 84, FindCell(19));
  CopyCellTo(kScheduleD, 57, FindCell(16));
}
