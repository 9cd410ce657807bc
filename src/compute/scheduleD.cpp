#include "compute/scheduleD.h"

#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/schedules.h"
#include "form_items/f1040.h"
#include "form_items/schedD.h"
#include "model/detailtable.h"
#include "model/entrylist.h"
#include "model/position.h"

using namespace form_items::schedD;
namespace f1040 = form_items::f1040;

namespace {

constexpr int kMarriedSeparately = 2;
constexpr double kLossLimit = 3000;
constexpr double kLossLimitSeparate = 1500;

// Transaction line columns.
constexpr int kSalesColumn = 3;
constexpr int kCostColumn = 4;
constexpr int kLossColumn = 5;
constexpr int kGainColumn = 6;

// Each sum: the item, the items that make it (a minus sign subtracts one), 0; a last 0 ends the list.
constexpr int16_t kSums[] = {
    kShortBrokerTotalSales, kShortBrokerSales, 0,                                                     //
    kLongBrokerTotalSales, kLongBrokerSales, 0,                                                       //
    kShortLosses, kShortBrokerLoss, kShortOtherLoss, kShortPartnershipLoss, kShortLossCarryover, 0,  //
    kShortGains, kShortBrokerGain, kShortOtherGain, kShortResidenceGain, kShortInstallmentGain,
    kShortPartnershipGain, 0,                                                                         //
    kNetShortTerm, kShortGains, -kShortLosses, 0,                                                     //
    kLongLosses, kLongBrokerLoss, kLongOtherLoss, kLongPartnershipLoss, kLongLossCarryover, 0,        //
    kLongGains, kLongBrokerGain, kLongOtherGain, kLongResidenceGain, kLongInstallmentGain,
    kLongPartnershipGain, kCapitalGainDistributions, kForm4797Gain, 0,                               //
    kNetLongTerm, kLongGains, -kLongLosses, 0,                                                        //
    kNetGain, kNetShortTerm, kNetLongTerm, 0,                                                         //
    kBarterTotal, kBarterForm1040, kBarterScheduleC, kBarterScheduleD, kBarterScheduleE, kBarterScheduleF,
    kBarterOther, 0,  //
    0};
constexpr int16_t kStores[] = {
    kShortBrokerSales, kShortBrokerCost, kShortBrokerLoss, kShortBrokerGain, kShortBrokerTotalSales,
    kShortOtherSales, kShortOtherCost, kShortOtherLoss, kShortOtherGain, kShortLosses, kShortGains, kNetShortTerm,
    kLongBrokerSales, kLongBrokerCost, kLongBrokerLoss, kLongBrokerGain, kLongBrokerTotalSales,
    kLongOtherSales, kLongOtherCost, kLongOtherLoss, kLongOtherGain, kLongLosses, kLongGains, kNetLongTerm,
    kNetGain, kAllowedLoss, kShortLoss, kLongGain, kReducedShortLoss, kShortLossUsed, kShortCarryover,
    kLongLoss, kShortGain, kReducedLongLoss, kLongLossUsed, kLongCarryover, kBarterTotal,
    kIncomeLessExemptions, kLossAsPositive, kExemptions, kLossLimitByIncome, kLossTaken, 0};
constexpr int16_t kWorksheetStores[] = {
    kShortLoss, kLongGain, kReducedShortLoss, kShortLossUsed, kShortCarryover, kLongLoss, kShortGain, kReducedLongLoss,
    kLongLossUsed, kLongCarryover, kIncomeLessExemptions, kLossAsPositive, kExemptions, kLossLimitByIncome, kLossTaken,
    0};

void ClearItems(int first, int last) {
  for (int item = first; item <= last; ++item) ItemValues[item] = 0.0;
}

// Part IV (kShortLoss to kLongCarryover) and the worksheet below it (kIncomeLessExemptions to
// kLossTaken) from the net results and the allowed loss. Only the part of the loss that reduced
// taxable income is used up (IRC 1212(b)(2)): the loss taken this year is the smaller of the
// allowed loss and taxable income without its zero floor plus the allowed loss plus the
// exemption amount, not below 0. The worksheet is kept only when some loss carries over: the
// net loss was limited, or taxable income could not take all of it.
void CarryoverWorksheet(bool limited) {
  double* item = ItemValues;
  ClearItems(kShortLoss, kLongCarryover);
  ClearItems(kIncomeLessExemptions, kLossTaken);
  if (!(item[kNetGain] < 0)) return;
  const double lineThirtyFive = NumberOf(f1040::kForm, f1040::kAgiLessDeduction);
  const double exemptions = NumberOf(f1040::kForm, f1040::kExemptionAmount);
  item[kIncomeLessExemptions] = lineThirtyFive - exemptions;
  item[kLossAsPositive] = -item[kAllowedLoss];
  item[kExemptions] = exemptions;
  item[kLossLimitByIncome] = item[kIncomeLessExemptions] + item[kLossAsPositive] + item[kExemptions];
  if (item[kLossLimitByIncome] < 0) item[kLossLimitByIncome] = 0;
  item[kLossTaken] =
      item[kLossLimitByIncome] < item[kLossAsPositive] ? item[kLossLimitByIncome] : item[kLossAsPositive];
  if (!limited && !(item[kLossTaken] < item[kLossAsPositive])) {
    ClearItems(kIncomeLessExemptions, kLossTaken);
    return;
  }
  if (item[kNetShortTerm] < 0) {
    item[kShortLoss] = -item[kNetShortTerm];
    item[kLongGain] = item[kNetLongTerm] > 0 ? item[kNetLongTerm] : 0;
    item[kReducedShortLoss] = item[kShortLoss] - item[kLongGain];
    item[kShortLossUsed] = item[kReducedShortLoss] < item[kLossTaken] ? item[kReducedShortLoss] : item[kLossTaken];
    item[kShortCarryover] = item[kReducedShortLoss] - item[kShortLossUsed];
  }
  if (item[kNetLongTerm] < 0) {
    item[kLongLoss] = -item[kNetLongTerm];
    item[kShortGain] = item[kNetShortTerm] > 0 ? item[kNetShortTerm] : 0;
    item[kReducedLongLoss] = item[kLongLoss] - item[kShortGain];
    item[kLongLossUsed] = item[kLossTaken] - item[kShortLossUsed];
    if (item[kLongLossUsed] < 0) item[kLongLossUsed] = 0;
    item[kLongCarryover] = item[kReducedLongLoss] - item[kLongLossUsed];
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
  LoadItems(kShortResidenceGain, kShortLossCarryover);
  LoadItems(kLongResidenceGain, kLongLossCarryover);
  LoadItems(kBarterForm1040, kBarterOther);
  TotalGainLossSchedules(19, 99);
  ApplySumList(kSums);

  double* item = ItemValues;
  bool limited = false;
  if (item[kNetGain] >= 0) {
    item[kAllowedLoss] = 0;
  } else {
    const double limit = FilingStatusIndex == kMarriedSeparately ? kLossLimitSeparate : kLossLimit;
    item[kAllowedLoss] = item[kNetGain];
    if (item[kAllowedLoss] < -limit) {
      item[kAllowedLoss] = -limit;
      limited = true;
    }
  }

  CarryoverWorksheet(limited);

  StoreItems(kStores);
  const bool loss = item[kNetGain] < 0;
  CopyCellTo(f1040::kForm, f1040::kCapitalGain, FindCell(loss ? kAllowedLoss : kNetGain));
}

void ComputeCapitalLossCarryover() {
  PositionOnFormCopy(kForm, 1);
  if (CurrentNode == nullptr || CurrentNode->form != kForm) return;
  LoadItems(kNetShortTerm, kLossTaken);
  const double limit = FilingStatusIndex == kMarriedSeparately ? kLossLimitSeparate : kLossLimit;
  CarryoverWorksheet(ItemValues[kNetGain] < -limit);
  StoreItems(kWorksheetStores);
}
