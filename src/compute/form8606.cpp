// Form 8606: nondeductible IRA contributions, the basis and the nontaxable part
// of the distributions, for the taxpayer's and the spouse's copy.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "model/formtypes.h"
#include "startup/state.h"

namespace {

constexpr int kForm = 37;
constexpr int kOwnerItem = 41;

constexpr int16_t kSums[] = {17, 12, 14, 16, 0, 24, 19, 21, 23, 0, 27, 24, -26, 0, 30, 27, 28, 0, 35, 32, 34, 0, 0};
constexpr int16_t kBasisStores[] = {17, 24, 27, 30, 35, 0};
constexpr int16_t kRatioStores[] = {36, 0};
constexpr int16_t kDistributionStores[] = {38, 39, 0};

}  // namespace

void ComputeForm8606() {
  ReturnIdentity names;
  ReadReturnIdentity(&names);
  char previous = 0;
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [&](int copy) {
    LoadItems(12, 34);
    const char code = OwnerCodeOfCopy(kOwnerItem, copy, previous);
    previous = code;
    WriteOwnerIdentity(names, code);
    ApplySumList(kSums);
    // Basis over value and distributions, at most 1; nothing to divide by without them.
    double ratio = ItemValues[35] > 0 ? ItemValues[30] / ItemValues[35] : 0;
    if (ratio > 1) ratio = 1;
    ItemValues[36] = NotBelowZero(ratio);
    ItemValues[38] = RoundedDollars(ItemValues[34] * ItemValues[36]);
    ItemValues[39] = ItemValues[30] - ItemValues[38];
    StoreItems(kBasisStores);
    StoreItemsWithDecimals(kRatioStores, 4);
    StoreItems(kDistributionStores);
  });
}
