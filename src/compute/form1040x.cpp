// Form 1040X: the amended return's columns, corrected amounts and the amount owed
// or refunded.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"

namespace {

constexpr int16_t kIdentification[] = {6, 7, 9, 10, 12};

constexpr int16_t kSums[] = {
    // Exemptions.
    142, 126, 129, 132, 136, 139, 0, 143, 127, 130, 133, 137, 140, 0, 128, 126, 127, 0, 131, 129, 130, 0,  //
    134, 132, 133, 0, 138, 136, 137, 0, 141, 139, 140, 0, 144, 142, 143, 0, 149, 147, 148, 0,              //
    // Columns A and B of income, deductions, tax and credits.
    54, 48, -51, 0, 55, 49, -52, 0, 60, 54, -57, 0, 61, 55, -58, 0, 66, 60, -63, 0, 67, 61, -64, 0,  //
    76, 70, -73, 0, 77, 71, -74, 0, 82, 76, 79, 0, 83, 77, 80, 0,                                      //
    // Column C: the sum of the two before it.
    50, 48, 49, 0, 53, 51, 52, 0, 56, 54, 55, 0, 59, 57, 58, 0, 62, 60, 61, 0, 65, 63, 64, 0,  //
    68, 66, 67, 0, 72, 70, 71, 0, 75, 73, 74, 0, 78, 76, 77, 0, 81, 79, 80, 0, 84, 82, 83, 0,  //
    87, 85, 86, 0, 90, 88, 89, 0, 93, 91, 92, 0, 97, 95, 96, 0,                                //
    // Payments.
    100, 87, 90, 93, 97, 98, 99, 0, 103, 100, -102, 0,  //
    0};
constexpr int16_t kStores[] = {50,  53,  54,  55,  56,  59,  60,  61,  62,  65,  66,  67,  68,
                               72,  75,  76,  77,  78,  81,  82,  83,  84,  87,  90,  93,  97,
                               100, 103, 104, 105, 128, 131, 134, 138, 141, 142, 143, 144, 149, 0};

}  // namespace

void ComputeForm1040X() {
  CopyIdentification(kIdentification, 5);
  LoadItems(48, 102);
  LoadItems(126, 148);
  ApplySumList(kSums);
  const double difference = ItemValues[84] - ItemValues[103];
  ItemValues[104] = difference > 0 ? difference : 0;  // amount owed
  ItemValues[105] = difference > 0 ? 0 : -difference;  // refund
  StoreItems(kStores);
}
