// Form 8082: the differences between the amounts as reported by the entity and
// as the preparer treats them, on every copy.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "model/formtypes.h"

namespace {

constexpr int kForm = 31;
constexpr int kFirstDifference = 38;
constexpr int kLastDifference = 104;
constexpr int kLineStep = 6;
constexpr int16_t kStores[] = {38, 44, 50, 56, 62, 68, 74, 80, 86, 92, 98, 104, 0};

}  // namespace

void ComputeForm8082() {
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [](int) {
    LoadItems(36, 103);
    for (int item = kFirstDifference; item <= kLastDifference; item += kLineStep)
      ItemValues[item] = ItemValues[item - 2] - ItemValues[item - 1];
    StoreItems(kStores);
  });
}
