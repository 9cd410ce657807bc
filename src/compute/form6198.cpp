// Form 6198: the at-risk limitation of every activity (one copy each); the
// deductible loss goes by a carry code.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "model/formtypes.h"
#include "startup/state.h"

namespace {

constexpr int kForm = 28;
constexpr int kIncreases = 100;  // scratch: the two increases of line 16
constexpr int kDecreases = 101;  // scratch: the two decreases of line 18

constexpr int16_t kSums[] = {17,  6,  9,  10, 11, 13, -15, 0,  //
                             22,  20, 21, 0,  24, 22, -23, 0,  //
                             27,  24, 0,  31, 29, 30, 0,       //
                             100, 39, 41, 0, 101, 45, 47, 0,   //
                             0};
constexpr int16_t kStores[] = {17, 22, 24, 27, 31, 35, 40, 43, 46, 49, 51, 53, 56, 0};

}  // namespace

void ComputeForm6198() {
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [](int) {
    LoadItems(6, 47);
    ApplySumList(kSums);
    ItemValues[27] = NotBelowZero(ItemValues[27]);
    // Line 15: last year's amount when entered, else the amount at the effective date.
    if (CellExists(36)) {
      if (ItemValues[36] != 0) ItemValues[35] = ItemValues[36];
    } else {
      ItemValues[35] = ItemValues[31] - ItemValues[32];
    }
    if (ItemValues[kIncreases] != 0) ItemValues[40] = ItemValues[kIncreases];
    if (ItemValues[kDecreases] != 0) ItemValues[46] = ItemValues[kDecreases];
    ItemValues[35] = NotBelowZero(ItemValues[35]);
    ItemValues[43] = ItemValues[35] + ItemValues[40];
    ItemValues[49] = ItemValues[43] - ItemValues[46];
    ItemValues[51] = NotBelowZero(ItemValues[49]);
    ItemValues[53] = NotBelowZero(Larger(ItemValues[27], ItemValues[51]));
    // A loss is deductible up to the amount at risk; a profit is not limited.
    const double result = ItemValues[17];
    ItemValues[56] = result < 0 ? -Smaller(-result, ItemValues[53]) : result;
    StoreItems(kStores);
    ApplyCarryCode(56, 58);
  });
}
