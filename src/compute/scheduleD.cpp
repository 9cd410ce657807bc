#include "compute/scheduleD.h"

#include "compute/framework.h"
#include "compute/schedules.h"
#include "entry/detailtable.h"
#include "model/entrylist.h"
#include "startup/state.h"

namespace {

constexpr int kForm1040 = 1;
constexpr int kMarriedSeparately = 2;
constexpr double kLossLimit = 3000;
constexpr double kLossLimitSeparate = 1500;

// Transaction line columns.
constexpr int kSalesColumn = 3;
constexpr int kCostColumn = 4;
constexpr int kLossColumn = 5;
constexpr int kGainColumn = 6;

constexpr int16_t kSums[] = {
    16,  12, 0,                          //
    43,  39, 0,                          //
    31,  14, 24, 28, 30, 0,              //
    32,  15, 25, 26, 27, 29, 0,          //
    33,  32, -31, 0,                     //
    60,  41, 51, 55, 59, 0,              //
    61,  42, 52, 53, 54, 56, 57, 58, 0,  //
    62,  61, -60, 0,                     //
    65,  33, 62, 0,                      //
    100, 90, 91, 92, 93, 94, 99, 0,      //
    0};
constexpr int16_t kStores[] = {12, 13, 14, 15, 16, 22, 23, 24, 25, 31, 32, 33, 39, 40, 41, 42, 43, 49, 50,
                               51, 52, 60, 61, 62, 65, 68, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 100, 0};

void ClearItems(int first, int last) {
  for (int item = first; item <= last; ++item) ItemValues[item] = 0.0;
}

}  // namespace

void TotalGainLossSchedules(int first, int count) {
  for (int s = first, handled = 0; handled < count && s >= 1 && s <= kDetailScheduleCount; ++s, ++handled) {
    const DetailSchedule& schedule = DetailScheduleTable[s];
    if (schedule.form != CurrentPosition.form) break;
    if (schedule.columnCount <= kGainColumn) continue;

    double sales = 0.0, cost = 0.0, loss = 0.0, gain = 0.0;
    for (EntryNode* line = FirstScheduleLine(schedule); IsScheduleLine(line, schedule);) {
      EntryNode* next = line->next;  // the line may be remade or removed below
      if (IsDetailLine(*line)) {
        const int sub = line->sub;
        const double lineSales = LineNumber(line, kSalesColumn);
        const double lineCost = LineNumber(line, kCostColumn);
        sales += lineSales;
        cost += lineCost;
        const double difference = lineSales - lineCost;
        const double lineLoss = difference < 0 ? -difference : 0.0;
        const double lineGain = difference > 0 ? difference : 0.0;
        loss += lineLoss;
        gain += lineGain;
        CurrentNode = line;
        StoreLineNumber(schedule, sub, kLossColumn, lineLoss);
        StoreLineNumber(schedule, sub, kGainColumn, lineGain);
      }
      line = next;
    }

    CurrentPosition.sub = kTotalsLine;
    FindCurrentCell();
    const double totals[] = {sales, cost, loss, gain};
    for (int c = kSalesColumn; c <= kGainColumn; ++c) {
      StoreLineNumber(schedule, kTotalsLine, c, totals[c - kSalesColumn]);
      if (schedule.targetItems[c] != 0) ItemValues[schedule.targetItems[c]] = totals[c - kSalesColumn];
    }
  }
  CurrentPosition.sub = 1;
}

void ComputeScheduleD() {
  LoadItems(26, 30);
  LoadItems(53, 59);
  LoadItems(90, 99);
  TotalGainLossSchedules(19, 99);
  ApplySumList(kSums);

  double* item = ItemValues;
  bool limited = false;
  if (item[65] >= 0) {
    item[68] = 0;
  } else {
    const double limit = FilingStatusIndex == kMarriedSeparately ? kLossLimitSeparate : kLossLimit;
    item[68] = item[65];
    if (item[68] < -limit) {
      item[68] = -limit;
      limited = true;
    }
  }

  ClearItems(71, 80);
  if (limited) {
    if (item[33] < 0) {
      item[71] = -item[33];
      item[72] = item[62] > 0 ? item[62] : 0;
      item[73] = item[71] - item[72];
      item[74] = item[73] < -item[68] ? item[73] : -item[68];
      item[75] = item[73] - item[74];
    }
    if (item[62] < 0) {
      item[76] = -item[62];
      item[77] = item[33] > 0 ? item[33] : 0;
      item[78] = item[76] - item[77];
      item[79] = -item[68] - item[74];
      item[80] = item[78] - item[79];
    }
  }

  StoreItems(kStores);
  const bool loss = item[65] < 0;
  CopyCellTo(kForm1040, 88, FindCell(loss ? 68 : 65));
}
