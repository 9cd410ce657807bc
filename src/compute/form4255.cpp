// Form 4255: recapture of investment credit, four properties on every copy; the
// total recapture to Form 1040 item 158.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "model/formtypes.h"

namespace {

constexpr int kForm = 19;
constexpr double kPercent = 100;

constexpr int16_t kCopyStores[] = {36, 37, 38, 39, 41, 42, 43, 44, 60, 61, 62, 63, 0};
constexpr int16_t kTotalStores[] = {64, 67, 72, 0};

}  // namespace

void ComputeForm4255() {
  double total = 0;
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [&](int) {
    LoadItems(14, 58);
    for (int k = 0; k < 4; ++k) {
      // Original credit, the part no longer allowed, and the part recaptured.
      ItemValues[36 + k] = RoundedDollars(ItemValues[22 + k] * ItemValues[31 + k] / kPercent);
      ItemValues[41 + k] = RoundedDollars(ItemValues[14 + k] / kPercent * ItemValues[36 + k]);
      ItemValues[60 + k] = RoundedDollars(ItemValues[55 + k] / kPercent * ItemValues[41 + k]);
      total += ItemValues[60 + k];
    }
    StoreItems(kCopyStores);
  });

  // The total on copy 1, which exists afterwards.
  PositionOnFormCopy(kForm, 1);
  ItemValues[64] = total;
  LoadItems(66, 70);
  ItemValues[67] = ItemValues[64] + ItemValues[66];
  ItemValues[72] = ItemValues[67] - ItemValues[70];
  StoreItems(kTotalStores);
  CopyCellTo(1, 158, FindCell(72));
}
