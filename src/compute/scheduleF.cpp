#include "compute/scheduleF.h"

#include "compute/framework.h"
#include "compute/schedules.h"
#include "form_items/f1040.h"
#include "form_items/schedF.h"
#include "model/formtypes.h"
#include "model/position.h"

namespace {

constexpr int kScheduleF = form_items::schedF::kForm;
constexpr int kForm1040 = form_items::f1040::kForm;

constexpr int16_t kAccrualSums[] = {
    99,  97,  -98, 0,                                  //
    109, 95,  99,  101, 102, 104, 105, 106, 108, 0,    //
    114, 111, 113, 0,                                  //
    118, 114, -116, 0,                                 //
    0};
constexpr int16_t kIncomeSums[] = {
    120, 109, -118, 0,  //
    30,  28,  -29,  0,  //
    34,  32,  -33,  0,  //
    0};
constexpr int16_t kGrossSums[] = {
    47, 30, 31, 34, 36, 37, 39, 41, 43, 44, 45, 0,  //
    53, 50, -52, 0,                                 //
    0};
constexpr int16_t kProfitSums[] = {
    81, 49, 51, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 71, 73, 77, 79, 80, 0,  //
    83, 81, -82, 0,                                                                                         //
    85, 47, -83, 0,                                                                                         //
    0};
constexpr int16_t kCashStores[] = {30, 34, 45, 0};
constexpr int16_t kCommonStores[] = {47, 53, 80, 81, 83, 85, 0};
constexpr int16_t kAccrualStores[] = {99, 108, 109, 114, 118, 120, 0};
constexpr int16_t kOwnerStores[] = {123, 124, 0};

}  // namespace

void ComputeScheduleF() {
  ReturnIdentity identity;
  ReadReturnIdentity(&identity);
  double total = 0.0;
  double yours = 0.0;
  double spouse = 0.0;
  double* item = ItemValues;

  ForEachFormCopy(kScheduleF, FormTypeOf(kScheduleF).maxMultiples, [&](int) {
    LoadItems(28, 116);
    const char code = OwnerCode(121);
    WriteOwnerIdentity(identity, code);
    TotalDetailSchedules(28, 99);
    ApplySumList(kAccrualSums);
    if (item[118] < 0) item[118] = 0;
    ApplySumList(kIncomeSums);
    if (item[34] < 0) item[34] = 0;
    ApplySumList(kGrossSums);
    if (item[53] < 0) item[53] = 0;
    if (item[47] == 0) item[47] = item[120];  // Part I empty: the accrual method
    ApplySumList(kProfitSums);
    // The results of both methods are written, so that neither part keeps
    // figures of an earlier computation.
    StoreItems(kCashStores);
    StoreItems(kCommonStores);
    StoreItems(kAccrualStores);
    total += item[85];
    (code == 'S' ? spouse : yours) += item[85];
  });

  CurrentPosition = {kForm1040, 1, 96, 1};
  StoreNumber(total);
  CurrentPosition = {kScheduleF, 1, 1, 1};
  item[123] = yours;
  item[124] = spouse;
  StoreItems(kOwnerStores);
}
