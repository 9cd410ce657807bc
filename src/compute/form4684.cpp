// Form 4684: casualties and thefts. The personal loss beyond the floors goes to
// Schedule A item 39, the business results to Form 4797, the rest by carry codes.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "model/formtypes.h"
#include "startup/state.h"

namespace {

constexpr int kForm = 21;
constexpr double kCasualtyFloor = 100;    // for each casualty or theft
constexpr double kIncomeFloor = 0.1;      // of adjusted gross income

constexpr int16_t kCopyStores[] = {23, 24, 25, 26, 38, 39, 40, 41, 43, 44, 45, 46, 48, 49, 50, 51, 53, 55,
                                   57, 92, 93, 94, 95, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113,
                                   114, 115, 116, 0};
constexpr int16_t kSummarySums[] = {130, 123, 127, 0, 131, 124, 128, 0, 132, 125, 129, 0, 134, 132, -130, 0,
                                    136, 131, 0,      147, 140, 144, 0, 148, 141, 145, 0, 149, 138, 142, 146, 0,
                                    150, 147, 148, 0, 0};
constexpr int16_t kTotalStores[] = {58,  59,  62,  63,  64,  67,  130, 131, 132, 134, 136,
                                    147, 148, 149, 150, 153, 154, 156, 0};

// One property column: the gain when the insurance is above the basis, else the
// loss (the decline in value up to the basis, less the insurance; not below 0).
// Returns the gain; the loss is left in lossItem.
double PropertyColumn(int basis, int insurance, int gainItem, int before, int after, int decline, int limited,
                      int lossItem) {
  const double gain = ItemValues[insurance] - ItemValues[basis];
  if (gain > 0) {
    ItemValues[gainItem] = gain;
    ItemValues[decline] = ItemValues[limited] = ItemValues[lossItem] = 0;
    return gain;
  }
  ItemValues[gainItem] = 0;
  ItemValues[decline] = ItemValues[before] - ItemValues[after];
  ItemValues[limited] = Smaller(ItemValues[decline], ItemValues[basis]);
  ItemValues[lossItem] = NotBelowZero(ItemValues[limited] - ItemValues[insurance]);
  return 0;
}

}  // namespace

void ComputeForm4684() {
  const double income = NumberOf(1, 114);
  double losses = 0;  // item 58
  double gains = 0;   // item 59
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [&](int) {
    // Section A: personal use property.
    LoadItems(12, 36);
    ItemValues[53] = 0;
    for (int k = 0; k < 4; ++k) {
      gains += PropertyColumn(12 + k, 16 + k, 23 + k, 28 + k, 33 + k, 38 + k, 43 + k, 48 + k);
      ItemValues[53] += ItemValues[48 + k];
    }
    ItemValues[55] = Smaller(ItemValues[53], kCasualtyFloor);
    ItemValues[57] = ItemValues[53] - ItemValues[55];
    losses += ItemValues[57];
    // Section B, Part I: business and income-producing property.
    LoadItems(80, 103);
    ItemValues[116] = 0;
    for (int k = 0; k < 4; ++k) {
      PropertyColumn(80 + k, 84 + k, 92 + k, 96 + k, 100 + k, 104 + k, 108 + k, 112 + k);
      ItemValues[116] += ItemValues[112 + k];
    }
    StoreItems(kCopyStores);
  });

  // The totals and the summary of Section B, Part II on copy 1.
  PositionOnFormCopy(kForm, 1);
  LoadItems(123, 129);
  LoadItems(138, 146);
  ItemValues[58] = losses;
  ItemValues[59] = gains;
  const double net = losses - gains;
  if (net > 0) {
    ItemValues[62] = 0;
    ItemValues[63] = net;
    ItemValues[64] = RoundedDollars(income * kIncomeFloor);
    ItemValues[67] = NotBelowZero(ItemValues[63] - ItemValues[64]);
  } else {
    ItemValues[62] = -net;
    ItemValues[63] = ItemValues[64] = ItemValues[67] = 0;
  }
  ApplySumList(kSummarySums);
  if (ItemValues[150] > ItemValues[149]) {
    ItemValues[153] = ItemValues[149] - ItemValues[147];
    ItemValues[154] = ItemValues[148];
    ItemValues[156] = 0;
  } else {
    ItemValues[153] = ItemValues[154] = 0;
    ItemValues[156] = ItemValues[149] - ItemValues[150];
  }
  StoreItems(kTotalStores);

  double businessLoss = ItemValues[134] < 0 ? -ItemValues[134] : 0;
  double businessGain = ItemValues[134] >= 0 ? ItemValues[134] : 0;
  if (ItemValues[153] < 0) businessLoss += -ItemValues[153];
  else businessGain += ItemValues[153];
  StoreNumberOn(22, 16, ItemValues[156]);
  StoreNumberOn(22, 45, businessLoss);
  StoreNumberOn(22, 46, businessGain);
  StoreNumberOn(2, 39, ItemValues[67]);
  ApplyCarryCode(62, 158);
  ApplyCarryCode(136, 159);
  ApplyCarryCode(154, 160);
}
