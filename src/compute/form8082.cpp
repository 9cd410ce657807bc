// Form 8082: the differences between the amounts as reported by the entity and
// as the preparer treats them, on every copy.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "form_items/f8082.h"
#include "model/formtypes.h"

using namespace form_items::f8082;

namespace {

// The lines of Part II are kLineStep items apart; on each, the amounts (c) and (d)
// stand before the difference (e).
constexpr int kLineStep = kDifference2 - kDifference1;
constexpr int kAsShownBack = kDifference1 - kAsShown1;
constexpr int kReportingBack = kDifference1 - kReporting1;
constexpr int16_t kStores[] = {kDifference1, kDifference2, kDifference3, kDifference4, kDifference5, kDifference6,
                               kDifference7, kDifference8, kDifference9, kDifference10, kDifference11, kDifference12,
                               0};

}  // namespace

void ComputeForm8082() {
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [](int) {
    LoadItems(kAsShown1, kReporting12);
    for (int item = kDifference1; item <= kDifference12; item += kLineStep)
      ItemValues[item] = ItemValues[item - kAsShownBack] - ItemValues[item - kReportingBack];
    StoreItems(kStores);
  });
}
