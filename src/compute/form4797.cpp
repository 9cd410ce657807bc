// Form 4797: sales of business property; the ordinary gain or loss to Form 1040
// item 90 and the Part I gain to Schedule D item 58.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "form_items/f1040.h"
#include "form_items/f4797.h"
#include "form_items/schedD.h"
#include "model/detailtable.h"
#include "model/formtypes.h"

using namespace form_items::f4797;
namespace f1040 = form_items::f1040;
namespace schedD = form_items::schedD;

namespace {

constexpr int kSchedules[2] = {35, 36};  // Part I and Part II transactions
constexpr int kSalesColumn = 3;
constexpr int kDepreciationColumn = 4;
constexpr int kCostColumn = 5;
constexpr int kLossColumn = 6;
constexpr int kGainColumn = 7;

// Per property A to D: basis, gain, gain less the subtracted amount, further amounts.
constexpr int16_t kPropertySums[] = {
    kAdjustedBasisA, kCostA, -kDepreciationA, 0,                                             //
    kAdjustedBasisB, kCostB, -kDepreciationB, 0,                                             //
    kAdjustedBasisC, kCostC, -kDepreciationC, 0,                                             //
    kAdjustedBasisD, kCostD, -kDepreciationD, 0,                                             //
    kTotalGainA, kSalesPriceA, -kAdjustedBasisA, 0,                                          //
    kTotalGainB, kSalesPriceB, -kAdjustedBasisB, 0,                                          //
    kTotalGainC, kSalesPriceC, -kAdjustedBasisC, 0,                                          //
    kTotalGainD, kSalesPriceD, -kAdjustedBasisD, 0,                                          //
    kTotalGains, kTotalGainA, kTotalGainB, kTotalGainC, kTotalGainD, 0,                      //
    kGainOverAdditionalA, kTotalGainA, -kAdditionalDepreciationA, 0,                         //
    kGainOverAdditionalB, kTotalGainB, -kAdditionalDepreciationB, 0,                         //
    kGainOverAdditionalC, kTotalGainC, -kAdditionalDepreciationC, 0,                         //
    kGainOverAdditionalD, kTotalGainD, -kAdditionalDepreciationD, 0,                         //
    kSection1250PartA, kSection1250AmountA, kSection1250Amount1970A, kSection291AmountA, 0,  //
    kSection1250PartB, kSection1250AmountB, kSection1250Amount1970B, kSection291AmountB, 0,  //
    kSection1250PartC, kSection1250AmountC, kSection1250Amount1970C, kSection291AmountC, 0,  //
    kSection1250PartD, kSection1250AmountD, kSection1250Amount1970D, kSection291AmountD, 0,  //
    0};
// The ordinary part of each gain: the smaller of the gain and each limiting amount.
constexpr int16_t kOrdinaryParts[] = {
    kSection1245PartA, kTotalGainA, kSection1245DepreciationA,  //
    kSection1245PartB, kTotalGainB, kSection1245DepreciationB,  //
    kSection1245PartC, kTotalGainC, kSection1245DepreciationC,  //
    kSection1245PartD, kTotalGainD, kSection1245DepreciationD,  //
    kSection1252PartA, kTotalGainA, kSection1252AmountA,        //
    kSection1252PartB, kTotalGainB, kSection1252AmountB,        //
    kSection1252PartC, kTotalGainC, kSection1252AmountC,        //
    kSection1252PartD, kTotalGainD, kSection1252AmountD,        //
    kSection1254PartA, kTotalGainA, kIntangibleDrillingA,       //
    kSection1254PartB, kTotalGainB, kIntangibleDrillingB,       //
    kSection1254PartC, kTotalGainC, kIntangibleDrillingC,       //
    kSection1254PartD, kTotalGainD, kIntangibleDrillingD,       //
    kSection1255PartA, kTotalGainA, kSection1255AmountA,        //
    kSection1255PartB, kTotalGainB, kSection1255AmountB,        //
    kSection1255PartC, kTotalGainC, kSection1255AmountC,        //
    kSection1255PartD, kTotalGainD, kSection1255AmountD,        //
    0};
constexpr int16_t kCopySums[] = {
    kTotalOrdinaryGain,                                                             //
    kSection1245PartA, kSection1245PartB, kSection1245PartC, kSection1245PartD,     //
    kSection1250PartA, kSection1250PartB, kSection1250PartC, kSection1250PartD,     //
    kSection1252PartA, kSection1252PartB, kSection1252PartC, kSection1252PartD,     //
    kSection1254PartA, kSection1254PartB, kSection1254PartC, kSection1254PartD,     //
    kSection1255PartA, kSection1255PartB, kSection1255PartC, kSection1255PartD, 0,  //
    kGainLessOrdinary, kTotalGains, -kTotalOrdinaryGain, 0,                         //
    kSection179Recapture, kSection179Prior, -kSection179Recomputed, 0,              //
    kSection280FRecapture, kSection280FPrior, -kSection280FRecomputed, 0,           //
    0};
constexpr int16_t kCopyStores[] = {kAdjustedBasisA, kAdjustedBasisB, kAdjustedBasisC, kAdjustedBasisD, kTotalGainA,
                                   kTotalGainB, kTotalGainC, kTotalGainD, kSection1245PartA, kSection1245PartB,
                                   kSection1245PartC, kSection1245PartD, kGainOverAdditionalA, kGainOverAdditionalB,
                                   kGainOverAdditionalC, kGainOverAdditionalD, kSection1250PartA, kSection1250PartB,
                                   kSection1250PartC, kSection1250PartD, kSection1252PartA, kSection1252PartB,
                                   kSection1252PartC, kSection1252PartD, kSection1254PartA, kSection1254PartB,
                                   kSection1254PartC, kSection1254PartD, kSection1255PartA, kSection1255PartB,
                                   kSection1255PartC, kSection1255PartD, kTotalGains, kTotalOrdinaryGain,
                                   kGainLessOrdinary, kSection179Recapture, kSection280FRecapture, 0};

constexpr int16_t kPartOneSums[] = {
    kLossOfLine5, kPartOneLoss, 0,                                                        //
    kGainOfLine5, kPartOneGain, kCasualtyGain, kInstallmentSaleGain, kGainFromLine34, 0,  //
    kSection1231Net, kGainOfLine5, -kLossOfLine5, 0,                                      //
    0};
constexpr int16_t kOrdinarySums[] = {
    kLossOfLine16, kPartTwoLoss, kLossFromLine6, kCasualtyNetLoss, 0,                                          //
    kGainOfLine16, kPartTwoGain, kGainUpToLine7, kGainFromLine33, kCasualtyNetGain, kInstallmentOrdinaryGain,  //
    kRecaptureFromPartFour, 0,                                                                                 //
    kOrdinaryGainOrLoss, kGainOfLine16, -kLossOfLine16, 0,                                                     //
    kOrdinaryToForm1040, kOrdinaryGainOrLoss, kCasualtyLossPart, 0,                                            //
    0};
constexpr int16_t kTotalStores[] = {kPartOneSales, kPartOneDepreciation, kPartOneCost, kPartOneLoss, kPartOneGain,
                                    kGainFromLine34, kLossOfLine5, kGainOfLine5, kSection1231Net, kGainToScheduleD,
                                    kPartTwoSales, kPartTwoDepreciation, kPartTwoCost, kPartTwoLoss, kPartTwoGain,
                                    kLossFromLine6, kGainUpToLine7, kGainFromLine33, kLossOfLine16, kGainOfLine16,
                                    kOrdinaryGainOrLoss, kOrdinaryToForm1040, 0};

// Each line's gain or loss from gross sales, depreciation allowed and cost into its
// loss or gain column; the column totals to the totals line and their items.
void TotalTransactionLines(int schedule) {
  const DetailSchedule& record = DetailScheduleTable[schedule];
  int16_t subs[kTotalsLine];
  const int count = ScheduleLineSubs(schedule, subs, kTotalsLine - 1);
  double totals[kMaxDetailColumns] = {};
  for (int i = 0; i < count; ++i) {
    const EntryNode* line = ScheduleLine(schedule, subs[i]);
    const double sales = LineNumber(line, kSalesColumn);
    const double depreciation = LineNumber(line, kDepreciationColumn);
    const double cost = LineNumber(line, kCostColumn);
    totals[kSalesColumn] += sales;
    totals[kDepreciationColumn] += depreciation;
    totals[kCostColumn] += cost;
    const double result = sales + depreciation - cost;
    const double loss = result < 0 ? -result : 0;
    const double gain = result > 0 ? result : 0;
    totals[kLossColumn] += loss;
    totals[kGainColumn] += gain;
    StoreLineNumber(record, subs[i], kLossColumn, loss);
    StoreLineNumber(record, subs[i], kGainColumn, gain);
  }
  for (int column = kSalesColumn; column <= kGainColumn; ++column) {
    StoreLineNumber(record, kTotalsLine, column, totals[column]);
    if (record.targetItems[column] != 0) ItemValues[record.targetItems[column]] = totals[column];
  }
}

}  // namespace

void ComputeForm4797() {
  double sumPartOne = 0;
  double sumOrdinary = 0;
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [&](int) {
    LoadItems(kSalesPriceA, kSection1255AmountD);
    LoadItems(kSection179Prior, kCasualtyPartOfLine34);
    ApplySumList(kPropertySums);
    ApplyMinList(kOrdinaryParts);
    ApplySumList(kCopySums);
    ItemValues[kGainLessOrdinary] = NotBelowZero(ItemValues[kGainLessOrdinary]);
    sumPartOne += NotBelowZero(ItemValues[kGainLessOrdinary] - ItemValues[kCasualtyPartOfLine34]);
    sumOrdinary += ItemValues[kTotalOrdinaryGain];
    StoreItems(kCopyStores);
  });

  // The totals of all copies on copy 1, which exists afterwards.
  PositionOnFormCopy(kForm, 1);
  LoadItems(kCasualtyGain, kCasualtyLossPart);
  for (int schedule : kSchedules) TotalTransactionLines(schedule);
  ItemValues[kGainFromLine34] = sumPartOne;
  ItemValues[kGainFromLine33] = sumOrdinary;
  ApplySumList(kPartOneSums);
  if (ItemValues[kSection1231Net] <= 0) {
    ItemValues[kGainToScheduleD] = ItemValues[kGainUpToLine7] = 0;
    ItemValues[kLossFromLine6] = -ItemValues[kSection1231Net];
  } else {
    ItemValues[kLossFromLine6] = 0;
    ItemValues[kGainToScheduleD] = ItemValues[kSection1231Net] - ItemValues[kPriorYearLosses];
    if (ItemValues[kGainToScheduleD] < 0) {
      ItemValues[kGainToScheduleD] = 0;
      ItemValues[kGainUpToLine7] = ItemValues[kSection1231Net];
    } else {
      ItemValues[kGainUpToLine7] = ItemValues[kPriorYearLosses];
    }
  }
  ApplySumList(kOrdinarySums);
  StoreItems(kTotalStores);
  StoreNumberOn(f1040::kForm, f1040::kOtherGains, ItemValues[kOrdinaryToForm1040]);
  StoreNumberOn(schedD::kForm, schedD::kForm4797Gain, ItemValues[kGainToScheduleD]);
}
