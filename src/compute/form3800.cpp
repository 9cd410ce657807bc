// Form 3800: the general business credit, limited by the net income tax; to
// Form 1040 item 149.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"

namespace {

constexpr double kTaxAllowance = 25000;  // a quarter of the net regular tax above it limits the credit
constexpr double kQuarter = 4;

constexpr int16_t kSums[] = {8, 3, 4, 5, 6, 7, 0, 12, 8, 10, 11, 0, 0};
constexpr int16_t kStores[] = {8, 12, 17, 22, 23, 27, 31, 33, 34, 37, 0};

}  // namespace

void ComputeForm3800() {
  const double tax = NumberOf(1, 144);
  const double credits = NumberOf(1, 145) + NumberOf(1, 146) + NumberOf(1, 147);
  const double tentativeMinimumTax = NumberOf(29, 51);
  const double minimumTax = NumberOf(29, 53);
  LoadItems(3, 11);
  LoadItems(39, 39);
  ItemValues[17] = tax;
  ItemValues[22] = credits + ItemValues[39];
  ItemValues[27] = tentativeMinimumTax;
  ItemValues[31] = minimumTax;

  ApplySumList(kSums);
  ItemValues[23] = NotBelowZero(ItemValues[17] - ItemValues[22]);
  ItemValues[31] += ItemValues[23];
  ItemValues[33] = ItemValues[23] > kTaxAllowance ? RoundedDollars((ItemValues[23] - kTaxAllowance) / kQuarter) : 0;
  ItemValues[34] = NotBelowZero(ItemValues[31] - Larger(ItemValues[27], ItemValues[33]));
  ItemValues[37] = Smaller(ItemValues[12], ItemValues[34]);
  StoreItems(kStores);
  CopyCellTo(1, 149, FindCell(37));
}
