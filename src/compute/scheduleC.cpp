#include "compute/scheduleC.h"

#include "compute/framework.h"
#include "compute/schedules.h"
#include "form_items/f1040.h"
#include "form_items/schedC.h"
#include "model/formtypes.h"
#include "model/position.h"

namespace {

constexpr int kScheduleC = form_items::schedC::kForm;
constexpr int kForm1040 = form_items::f1040::kForm;

constexpr int16_t kIncomeSums[] = {
    104, 99,  100, 101, 102, 103, 0,  //
    106, 104, -105, 0,                //
    37,  35,  -36,  0,                //
    38,  106, 0,                      //
    39,  37,  -38,  0,                //
    41,  39,  40,   0,                //
    63,  55,  -61,  0,                //
    71,  67,  -69,  0,                //
    0};
constexpr int16_t kProfitSums[] = {
    87, 43, 44, 45, 46, 47, 48, 50, 51, 52, 54, 60, 62, 63, 64, 65, 66, 68, 71, 72, 74, 76, 78, 80, 82, 84, 86, 0,  //
    89, 41, -87, 0,                                                                                              //
    97, 89, -95, -96, 0,                                                                                         //
    0};
constexpr int16_t kCopyStores[] = {37, 38, 39, 40, 41, 63, 71, 86, 87, 89, 97, 103, 104, 106, 0};
constexpr int16_t kOwnerStores[] = {109, 110, 0};

}  // namespace

void ComputeScheduleC() {
  ReturnIdentity identity;
  ReadReturnIdentity(&identity);
  double total = 0.0;
  double yours = 0.0;
  double spouse = 0.0;

  ForEachFormCopy(kScheduleC, FormTypeOf(kScheduleC).maxMultiples, [&](int) {
    LoadItems(35, 105);
    const char code = OwnerCode(107);
    WriteOwnerIdentity(identity, code);
    TotalDetailSchedules(16, 99);
    ApplySumList(kIncomeSums);
    if (ItemValues[63] < 0) ItemValues[63] = 0;
    if (ItemValues[71] < 0) ItemValues[71] = 0;
    ApplySumList(kProfitSums);
    StoreItems(kCopyStores);
    total += ItemValues[97];
    (code == 'S' ? spouse : yours) += ItemValues[97];
  });

  CurrentPosition = {kForm1040, 1, 87, 1};
  StoreNumber(total);
  CurrentPosition = {kScheduleC, 1, 1, 1};
  ItemValues[109] = yours;
  ItemValues[110] = spouse;
  StoreItems(kOwnerStores);
}
