#include "compute/form4684.h"

#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/schedules.h"
#include "form_items/f1040.h"
#include "form_items/f4684.h"
#include "form_items/f4797.h"
#include "form_items/schedA.h"
#include "model/formtypes.h"

namespace {

constexpr int kForm4684 = form_items::f4684::kForm;
constexpr int kForm1040 = form_items::f1040::kForm;
constexpr int kScheduleA = form_items::schedA::kForm;
constexpr int kForm4797 = form_items::f4797::kForm;
constexpr int kColumns = 4;  // properties A to D
constexpr double kCasualtyFloor = 100;
constexpr double kIncomeShare = 0.1;

constexpr int16_t kCopyStores[] = {23,  24,  25,  26,  38,  39,  40,  41,  43,  44,  45,  46,  48,
                                   49,  50,  51,  53,  55,  57,  92,  93,  94,  95,  104, 105, 106,
                                   107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 0};
constexpr int16_t kSummarySums[] = {
    130, 123, 127, 0,       //
    131, 124, 128, 0,       //
    132, 125, 129, 0,       //
    134, 132, -130, 0,      //
    136, 131, 0,            //
    147, 140, 144, 0,       //
    148, 141, 145, 0,       //
    149, 138, 142, 146, 0,  //
    150, 147, 148, 0,       //
    0};
constexpr int16_t kSummaryStores[] = {58,  59,  62,  63,  64,  67,  130, 131, 132,
                                      134, 136, 147, 148, 149, 150, 153, 154, 156, 0};

// One block of four properties: basis, reimbursement, value before and after, and
// the results gain, decline, smaller of basis and decline, loss. Returns the sum of
// the losses; `gains` gets the sum of the gains. A loss is never below zero, so a
// reimbursement above the decline of one property does not cut another's loss.
double FigureProperties(int basis, int reimbursed, int before, int after, int gain, int decline, int smaller, int loss,
                        double* gains) {
  double* item = ItemValues;
  double total = 0;
  for (int k = 0; k < kColumns; ++k) {
    const double excess = item[reimbursed + k] - item[basis + k];
    if (excess > 0) {
      item[gain + k] = excess;
      *gains += excess;
      item[decline + k] = item[smaller + k] = item[loss + k] = 0;
    } else {
      item[gain + k] = 0;
      item[decline + k] = item[before + k] - item[after + k];
      item[smaller + k] = Smaller(item[decline + k], item[basis + k]);
      item[loss + k] = NotBelowZero(item[smaller + k] - item[reimbursed + k]);
    }
    total += item[loss + k];
  }
  return total;
}

}  // namespace

void ComputeForm4684() {
  double* item = ItemValues;
  const double agi = NumberOf(kForm1040, 114);
  double losses = 0;  // line 13: line 12 of every copy
  double gains = 0;   // line 14: line 4 of every copy

  ForEachFormCopy(kForm4684, FormTypeOf(kForm4684).maxMultiples, [&](int) {
    LoadItems(12, 36);
    item[53] = FigureProperties(12, 16, 28, 33, 23, 38, 43, 48, &gains);
    item[55] = Smaller(item[53], kCasualtyFloor);
    item[57] = item[53] - item[55];
    losses += item[57];

    LoadItems(80, 103);
    double businessGains = 0;  // shown on each column's line 22 only
    item[116] = FigureProperties(80, 84, 96, 100, 92, 104, 108, 112, &businessGains);
    StoreItems(kCopyStores);
  });

  // Lines 13 to 18 and the summary of Section B are figured on copy 1.
  FindFormCopy(kForm4684, 1);
  LoadItems(123, 129);
  LoadItems(138, 146);
  item[58] = losses;
  item[59] = gains;
  const double net = item[58] - item[59];
  if (net > 0) {
    item[62] = 0;
    item[63] = net;
    item[64] = agi > 0 ? RoundedDollars(agi * kIncomeShare) : 0;
    item[67] = NotBelowZero(item[63] - item[64]);
  } else {
    item[62] = -net;
    item[63] = item[64] = item[67] = 0;
  }

  ApplySumList(kSummarySums);
  if (item[150] > item[149]) {
    item[153] = item[149] - item[147];
    item[154] = item[148];
    item[156] = 0;
  } else {
    item[153] = item[154] = 0;
    item[156] = item[149] - item[150];
  }
  StoreItems(kSummaryStores);

  StoreNumberOn(kForm4797, 16, item[156]);
  double loss = item[134] < 0 ? -item[134] : 0;
  double gain = item[134] >= 0 ? item[134] : 0;
  if (item[153] < 0) loss += -item[153];
  else gain += item[153];
  StoreNumberOn(kForm4797, 45, loss);
  StoreNumberOn(kForm4797, 46, gain);
  StoreNumberOn(kScheduleA, 39, item[67]);

  FindFormCopy(kForm4684, 1);
  ApplyCarryCode(62, 158);
  ApplyCarryCode(136, 159);
  ApplyCarryCode(154, 160);
}
