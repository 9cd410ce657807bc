// Form 4952: the 1988 investment interest deduction with the phase-in of the
// limitation and last year's carryforward; the deduction goes by a carry code.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "startup/state.h"

namespace {

constexpr int kFirstSchedule = 37;
constexpr double kPhaseInAmount = 10000;
constexpr double kSeparatePhaseInAmount = 5000;
constexpr double kDisallowedPart = 0.6;  // of the interest within the phase-in amount

constexpr int16_t kSums[] = {11, 8, -10, 0, 14, 6, -40, 0, 15, 8, -41, 0, 20, 15, 17, 0,
                             21, 14, -20, 0, 25, 6, 0, 32, 6, 0, 0};
constexpr int16_t kStores[] = {6,  8,  10, 11, 12, 14, 15, 17, 19, 20, 21, 22, 23,
                               24, 25, 26, 27, 31, 32, 34, 35, 36, 37, 38, 40, 41, 0};

}  // namespace

void ComputeForm4952() {
  LoadItems(29, 29);
  TotalDetailSchedules(kFirstSchedule, 99);
  ItemValues[17] = FilingStatusIndex == 2 ? kSeparatePhaseInAmount : kPhaseInAmount;
  ItemValues[19] = 0;
  ApplySumList(kSums);
  ItemValues[11] = NotBelowZero(ItemValues[11]);

  ItemValues[12] = ItemValues[6] - ItemValues[11];
  if (ItemValues[12] <= 0) {
    for (int item = 12; item <= 24; ++item) ItemValues[item] = 0;
  } else {
    ItemValues[21] = NotBelowZero(ItemValues[21]);
    ItemValues[22] = NotBelowZero(ItemValues[12] - ItemValues[21]);
    ItemValues[23] = RoundedDollars(ItemValues[22] * kDisallowedPart);
    ItemValues[24] = ItemValues[21] + ItemValues[23];
  }
  ItemValues[26] = Smaller(ItemValues[12], ItemValues[24]);
  ItemValues[27] = ItemValues[25] - ItemValues[26];

  // Last year's carryforward, allowed up to the income left over.
  if (ItemValues[29] == 0) {
    for (int item = 31; item <= 36; ++item) ItemValues[item] = 0;
  } else {
    if (ItemValues[11] == 0) {
      ItemValues[31] = ItemValues[32] = ItemValues[34] = 0;
    } else {
      ItemValues[31] = ItemValues[11];
      ItemValues[32] = ItemValues[6];
      ItemValues[34] = NotBelowZero(ItemValues[31] - ItemValues[32]);
    }
    ItemValues[35] = Smaller(ItemValues[34], ItemValues[29]);
    ItemValues[36] = ItemValues[29] - ItemValues[35];
  }
  ItemValues[37] = ItemValues[26] + ItemValues[36];
  ItemValues[38] = ItemValues[27] + ItemValues[35];
  StoreItems(kStores);
  ApplyCarryCode(38, 42);
}
