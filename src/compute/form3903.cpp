// Form 3903: moving expenses with the distance test and the dollar limits; the
// deduction goes to Schedule A item 41.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"

namespace {

constexpr double kMealsPart = 0.8;
constexpr double kMinimumDistance = 35;
constexpr double kHouseHuntingLimit = 1500;  // house hunting and temporary quarters
constexpr double kTotalLimit = 3000;         // with the residence expenses
constexpr double kSeparateHouseHuntingLimit = 750;
constexpr double kSeparateTotalLimit = 1500;

constexpr int16_t kStores[] = {4, 11, 12, 16, 17, 21, 22, 33, 36, 38, 41, 45, 0};

}  // namespace

void ComputeForm3903() {
  LoadItems(2, 31);
  ItemValues[11] = RoundedDollars(ItemValues[10] * kMealsPart);
  ItemValues[16] = RoundedDollars(ItemValues[15] * kMealsPart);
  ItemValues[21] = RoundedDollars(ItemValues[20] * kMealsPart);
  const bool separate = FilingStatusIndex == 2;
  const double firstLimit = separate ? kSeparateHouseHuntingLimit : kHouseHuntingLimit;
  const double secondLimit = separate ? kSeparateTotalLimit : kTotalLimit;

  ItemValues[4] = ItemValues[2] - ItemValues[3];
  ItemValues[12] = ItemValues[9] + ItemValues[11];
  ItemValues[17] = ItemValues[14] + ItemValues[16];
  ItemValues[22] = ItemValues[19] + ItemValues[21];
  ItemValues[33] = ItemValues[17] + ItemValues[22];
  ItemValues[36] = Smaller(ItemValues[33], firstLimit);
  ItemValues[38] = ItemValues[27] + ItemValues[31] + ItemValues[36];
  ItemValues[41] = Smaller(ItemValues[38], secondLimit);
  ItemValues[45] = ItemValues[7] + ItemValues[12] + ItemValues[41];
  ItemValues[4] = NotBelowZero(ItemValues[4]);
  if (ItemValues[4] < kMinimumDistance) ItemValues[45] = 0;
  StoreItems(kStores);
  StoreNumberOn(2, 41, ItemValues[45]);
}
