// Form 4562: depreciation and amortization of every copy, carried by carry codes.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "form_items/f4562.h"
#include "model/formtypes.h"

namespace {

constexpr int kForm = form_items::f4562::kForm;
constexpr int kFirstSchedule = 32;
constexpr double kExpenseLimit = 10000;  // section 179

constexpr int16_t kExpenseSums[] = {125, 123, 0, 127, 122, 0, 12, 125, 0, 13, 12, 11, 0, 78, 127, 0, 0};
constexpr int16_t kTotalSums[] = {
    85,  16,  27,  32,  37, 42, 47, 52, 57, 62, 67, 72, 77, 78, 79, 81, 82, 0,  //
    99,  97,  98,  0,                                                         //
    156, 135, -142, -149, 0,                                                  //
    157, 136, -143, -150, 0,                                                  //
    158, 137, -144, -151, 0,                                                  //
    159, 138, -145, -152, 0,                                                  //
    160, 139, -146, -153, 0,                                                  //
    161, 140, -147, -154, 0,                                                  //
    0};
constexpr int16_t kStores[] = {10,  11,  12,  13,  16,  78,  85,  94,  97,  99,  119,
                               120, 122, 123, 125, 127, 156, 157, 158, 159, 160, 161, 0};

}  // namespace

void ComputeForm4562() {
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [](int) {
    LoadItems(15, 15);
    LoadItems(27, 82);
    LoadItems(98, 98);
    LoadItems(135, 154);
    TotalDetailSchedules(kFirstSchedule, 99);
    ApplySumList(kExpenseSums);
    ItemValues[13] = Smaller(ItemValues[13], kExpenseLimit);
    ItemValues[16] = NotBelowZero(ItemValues[13] - ItemValues[15]);
    ApplySumList(kTotalSums);
    StoreItems(kStores);
    ApplyCarryCode(85, 223);
    ApplyCarryCode(99, 224);
  });
}
