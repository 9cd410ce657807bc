// Form 2119: gain on the sale of a principal residence, its exclusion and the part
// postponed into a new residence; the taxable gain goes by a carry code.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"

namespace {

constexpr double kExclusion = 125000;
constexpr double kSeparateExclusion = 62500;
constexpr int16_t kIdentification[] = {3, 4, 6, 7, 9};
constexpr int16_t kStores[] = {39, 43, 49, 51, 54, 59, 61, 62, 0};

// The item holding the gain that is carried on.
int Figure() {
  ItemValues[39] = ItemValues[37] - ItemValues[38];
  ItemValues[43] = ItemValues[39] - ItemValues[40];
  ItemValues[49] = ItemValues[51] = ItemValues[54] = ItemValues[59] = ItemValues[61] = ItemValues[62] = 0;
  if (ItemValues[43] <= 0 || CellExists(44)) {
    ItemValues[43] = NotBelowZero(ItemValues[43]);
    return 43;
  }
  int result = 43;
  if (CellExists(28)) {
    ItemValues[49] = Smaller(FilingStatusIndex == 2 ? kSeparateExclusion : kExclusion, ItemValues[43]);
    ItemValues[51] = ItemValues[43] - ItemValues[49];
    result = 51;
  }
  if (ItemValues[result] > 0 && CellExists(15)) {
    ItemValues[54] = ItemValues[39] - ItemValues[53];
    ItemValues[59] = Smaller(NotBelowZero(ItemValues[54] - ItemValues[49] - ItemValues[55]), ItemValues[result]);
    ItemValues[61] = ItemValues[result] - ItemValues[59];
    ItemValues[62] = ItemValues[55] - ItemValues[61];
    result = 59;
  }
  return result;
}

}  // namespace

void ComputeForm2119() {
  LoadItems(37, 40);
  LoadItems(53, 55);
  const int result = Figure();
  CopyIdentification(kIdentification, 5);
  StoreItems(kStores);
  ApplyCarryCode(result, 64);
}
