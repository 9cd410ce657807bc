#include "compute/scheduleD.h"

#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/schedules.h"
#include "model/detailtable.h"
#include "model/entrylist.h"
#include "model/position.h"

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
constexpr int16_t kStores[] = {12, 13, 14, 15, 16, 22, 23, 24, 25, 31, 32, 33, 39, 40, 41, 42, 43,
                               49, 50, 51, 52, 60, 61, 62, 65, 68, 71, 72, 73, 74, 75, 76, 77, 78,
                               79, 80, 100, 103, 104, 105, 106, 107, 0};
constexpr int16_t kWorksheetStores[] = {71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 103, 104, 105, 106, 107, 0};

void ClearItems(int first, int last) {
  for (int item = first; item <= last; ++item) ItemValues[item] = 0.0;
}

// Items 71 to 80 and 103 to 107 from the net results (33, 62, 65) and the allowed
// loss (68). Only the part of the loss that reduced taxable income is used up
// (IRC 1212(b)(2)): the loss taken this year (107) is the smaller of the allowed
// loss and taxable income without its zero floor plus the allowed loss plus the
// exemption amount, not below 0. The worksheet is kept only when some loss carries
// over: the net loss was limited, or taxable income could not take all of it.
void CarryoverWorksheet(bool limited) {
  double* item = ItemValues;
  ClearItems(71, 80);
  ClearItems(103, 107);
  if (!(item[65] < 0)) return;
  const double lineThirtyFive = NumberOf(kForm1040, 131);
  const double exemptions = NumberOf(kForm1040, 132);
  item[103] = lineThirtyFive - exemptions;
  item[104] = -item[68];
  item[105] = exemptions;
  item[106] = item[103] + item[104] + item[105];
  if (item[106] < 0) item[106] = 0;
  item[107] = item[106] < item[104] ? item[106] : item[104];
  if (!limited && !(item[107] < item[104])) {
    ClearItems(103, 107);
    return;
  }
  if (item[33] < 0) {
    item[71] = -item[33];
    item[72] = item[62] > 0 ? item[62] : 0;
    item[73] = item[71] - item[72];
    item[74] = item[73] < item[107] ? item[73] : item[107];
    item[75] = item[73] - item[74];
  }
  if (item[62] < 0) {
    item[76] = -item[62];
    item[77] = item[33] > 0 ? item[33] : 0;
    item[78] = item[76] - item[77];
    item[79] = item[107] - item[74];
    if (item[79] < 0) item[79] = 0;
    item[80] = item[78] - item[79];
  }
}

}  // namespace

void TotalGainLossSchedules(int first, int count) {
  for (int s = first, handled = 0; handled < count && s >= 1 && s <= kDetailScheduleCount; ++s, ++handled) {
    const DetailSchedule& schedule = DetailScheduleTable[s];
    if (schedule.form != CurrentPosition.form) break;
    if (schedule.columnCount <= kGainColumn) continue;

    double sales = 0.0, cost = 0.0, loss = 0.0, gain = 0.0;
    for (EntryNode* line = FirstScheduleLine(schedule); IsScheduleLine(line, schedule);) {
      // The stores below may remake or remove this line or, in a file that holds a key
      // twice, the one after it: the next line is found by its key afterwards.
      const int sub = line->sub;
      if (IsDetailLine(*line)) {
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
      line = ScheduleLineAfter(schedule, sub);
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

  CarryoverWorksheet(limited);

  StoreItems(kStores);
  const bool loss = item[65] < 0;
  CopyCellTo(kForm1040, 88, FindCell(loss ? 68 : 65));
}

void ComputeCapitalLossCarryover() {
  PositionOnFormCopy(5, 1);
  if (CurrentNode == nullptr || CurrentNode->form != 5) return;
  LoadItems(33, 107);
  const double limit = FilingStatusIndex == kMarriedSeparately ? kLossLimitSeparate : kLossLimit;
  CarryoverWorksheet(ItemValues[65] < -limit);
  StoreItems(kWorksheetStores);
}
