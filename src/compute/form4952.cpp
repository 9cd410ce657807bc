#include "compute/form4952.h"

#include "compute/formcopies.h"
#include "compute/framework.h"

namespace {

constexpr int kFirstSchedule = 37;  // investment interest, income, phase-in, two adjustments
constexpr double kPhaseInAmount = 10000;
constexpr double kPhaseInAmountSeparate = 5000;
constexpr double kDisallowedShare = 0.6;

constexpr int16_t kSums[] = {
    11, 8,  -10, 0,  //
    14, 6,  -40, 0,  //
    15, 8,  -41, 0,  //
    20, 15, 17,  0,  //
    21, 14, -20, 0,  //
    25, 6,  0,       //
    32, 6,  0,       //
    0};
constexpr int16_t kStores[] = {6,  8,  10, 11, 12, 14, 15, 17, 19, 20, 21, 22, 23, 24,
                               25, 26, 27, 31, 32, 34, 35, 36, 37, 38, 40, 41, 0};

}  // namespace

void ComputeForm4952() {
  double* item = ItemValues;
  LoadItems(29, 29);
  TotalDetailSchedules(kFirstSchedule, 99);
  item[17] = FilingStatusIndex == 2 ? kPhaseInAmountSeparate : kPhaseInAmount;
  item[19] = 0;
  ApplySumList(kSums);
  item[11] = NotBelowZero(item[11]);

  item[12] = item[6] - item[11];
  if (item[12] <= 0) {
    for (int i = 12; i <= 24; ++i) item[i] = 0;
  } else {
    item[21] = NotBelowZero(item[21]);
    item[22] = NotBelowZero(item[12] - item[21]);
    item[23] = RoundedDollars(item[22] * kDisallowedShare);
    item[24] = item[21] + item[23];
  }
  item[26] = Smaller(item[12], item[24]);
  item[27] = item[25] - item[26];

  if (item[29] == 0) {
    for (int i = 31; i <= 36; ++i) item[i] = 0;
  } else {
    if (item[11] == 0) {
      item[31] = item[32] = item[34] = 0;
    } else {
      item[31] = item[11];
      item[32] = item[6];
      item[34] = NotBelowZero(item[31] - item[32]);
    }
    item[35] = Smaller(item[34], item[29]);
    item[36] = item[29] - item[35];
  }
  item[37] = item[26] + item[36];
  item[38] = item[27] + item[35];

  StoreItems(kStores);
  ApplyCarryCode(38, 42);
}
