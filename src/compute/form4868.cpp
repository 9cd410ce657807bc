// Form 4868: the automatic extension request with the tax and payments of Form 1040.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"

namespace {
constexpr int16_t kIdentification[] = {4, 5, 7, 8, 10};
constexpr int16_t kStores[] = {20, 21, 22, 24, 25, 0};
}  // namespace

void ComputeForm4868() {
  LoadItems(20, 23);
  // Box 32 keeps the typed identification, tax and payments.
  if (!CellExists(32)) {
    CopyIdentification(kIdentification, 5);
    ItemValues[20] = NumberOf(1, 163);
    ItemValues[21] = NumberOf(1, 165) + NumberOf(1, 169);
    ItemValues[22] = NumberOf(1, 166);
  }
  ItemValues[24] = ItemValues[21] + ItemValues[22] + ItemValues[23];
  ItemValues[25] = NotBelowZero(ItemValues[20] - ItemValues[24]);
  StoreItems(kStores);
}
