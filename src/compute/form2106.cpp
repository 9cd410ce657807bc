// Form 2106: employee business expenses of the taxpayer's and the spouse's copy.
#include "compute/otherforms.h"

#include "compute/formcopies.h"
#include "compute/framework.h"
#include "form_items/f2106.h"
#include "model/formtypes.h"

namespace {

constexpr int kForm = form_items::f2106::kForm;
constexpr double kFullRateMiles = 15000;
constexpr double kFullRate = 0.24;
constexpr double kLowRate = 0.11;
constexpr double kMonthsInYear = 12;
constexpr double kPercent = 100;
constexpr double kMealsPart = 0.2;  // not deductible of meals and entertainment

constexpr int16_t kVehicleSums[] = {
    127, 125, 126, 0,           //
    134, 132, 133, 0,           //
    112, 127, 0,                //
    113, 134, 0,                //
    106, 99, 101, 104, 0,       //
    107, 100, 102, 105, 0,      //
    73, 57, -60, -70, 0,        //
    74, 58, -61, -71, 0,        //
    0};
constexpr int16_t kMileageSums[] = {91, 60, 61, 0, 115, 109, 112, 0, 116, 110, 113, 0, 0};
constexpr int16_t kExpenseSums[] = {
    19, 11, 13, 15, 17, 0,  //
    20, 18, 0,              //
    27, 24, -19, 0,         //
    28, 25, -20, 0,         //
    33, 19, -24, 0,         //
    34, 20, -25, 0,         //
    0};
constexpr int16_t kLimits[] = {39, 37, 33, 40, 38, 34, 0};
constexpr int16_t kTotalSums[] = {30, 27, 28, 0, 42, 39, 40, 0, 44, 33, -39, 0, 45, 34, -40, 0, 47, 44, 0, 0};

constexpr int16_t kExpenseStores[] = {11, 19, 20, 27, 28, 30, 33, 34, 39, 40, 42, 44, 45, 46, 47, 48, 50, 0};
constexpr int16_t kPercentStores[] = {63, 64, 0};
constexpr int16_t kVehicleStores[] = {73,  74,  91,  93,  95,  96,  97,  106, 107,
                                      109, 110, 112, 113, 115, 116, 127, 134, 0};

// Business miles over total miles, for part of the year when the months say so.
double BusinessFraction(int businessItem, int totalItem, int monthsItem) {
  const double business = ItemValues[businessItem];
  const double total = ItemValues[totalItem];
  if (!(business > 0) || !(total > 0)) return 0;
  double fraction = business / total;
  const double months = ItemValues[monthsItem];
  if (months > 0 && months < kMonthsInYear) fraction = fraction * months / kMonthsInYear;
  return fraction;
}

void FloorAtZero(std::initializer_list<int> items) {
  for (int item : items) ItemValues[item] = NotBelowZero(ItemValues[item]);
}

}  // namespace

void ComputeForm2106() {
  ReturnIdentity names;
  ReadReturnIdentity(&names);
  double total = 0;
  char previous = 0;
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [&](int copy) {
    LoadItems(13, 18);
    LoadItems(24, 25);
    LoadItems(37, 38);
    LoadItems(57, 71);
    LoadItems(99, 105);
    LoadItems(125, 133);
    LoadItems(139, 144);
    const char code = OwnerCodeOfCopy(137, copy, previous);
    previous = code;
    WriteOwnerIdentity(names, code);

    ApplySumList(kVehicleSums);
    ItemValues[63] = BusinessFraction(60, 57, 143);
    ItemValues[64] = BusinessFraction(61, 58, 144);
    ItemValues[109] = NotBelowZero(ItemValues[106] * ItemValues[63]);
    ItemValues[110] = NotBelowZero(ItemValues[107] * ItemValues[64]);

    ApplySumList(kMileageSums);
    if (ItemValues[91] > kFullRateMiles) {
      ItemValues[93] = ItemValues[91] - kFullRateMiles;
      ItemValues[91] = kFullRateMiles;
    } else {
      ItemValues[93] = 0;
    }
    const double low = ItemValues[139] + ItemValues[140];
    if (low > 0) ItemValues[95] = NotBelowZero(ItemValues[91] - low) * kFullRate + low * kLowRate;
    else ItemValues[95] = ItemValues[91] * kFullRate;
    ItemValues[95] = RoundedDollars(ItemValues[95]);
    ItemValues[96] = RoundedDollars(ItemValues[93] * kLowRate);
    ItemValues[97] = ItemValues[95] + ItemValues[96];
    const double actual = ItemValues[115] + ItemValues[116];
    ItemValues[11] = ItemValues[97] > actual ? ItemValues[97] : actual;

    ApplySumList(kExpenseSums);
    FloorAtZero({27, 28, 33, 34});
    ApplyMinList(kLimits);
    ApplySumList(kTotalSums);
    // Column B: 20 percent of the meals and entertainment is not deductible.
    ItemValues[46] = RoundedDollars(ItemValues[45] * kMealsPart);
    ItemValues[48] = ItemValues[45] - ItemValues[46];
    ItemValues[50] = ItemValues[47] + ItemValues[48];

    total += ItemValues[42];
    StoreItems(kExpenseStores);
    ItemValues[63] *= kPercent;
    ItemValues[64] *= kPercent;
    StoreItemsWithDecimals(kPercentStores, 4);
    StoreItems(kVehicleStores);
    ApplyCarryCode(30, 141);
    ApplyCarryCode(50, 142);
  });
  StoreNumberOn(1, 103, total);
}
