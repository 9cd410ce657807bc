#include "compute/optional.h"

#include "compute/framework.h"
#include "compute/schedules.h"
#include "model/entrylist.h"
#include "model/formtypes.h"

namespace {

constexpr int kOptionalSchedule = 40;
constexpr int kFirstSchedule = 43;  // one column (total 21), two columns (totals 31 and 32)

constexpr int16_t kStores[] = {21, 31, 32, 0};

}  // namespace

void ComputeOptionalSchedules() {
  ForEachFormCopy(kOptionalSchedule, FormTypeOf(kOptionalSchedule).maxMultiples, [&](int) {
    TotalDetailSchedules(kFirstSchedule, 99);
    StoreItems(kStores);
    CurrentNode = FormAnchor;
    ApplyCarryCode(21, 35);
    ApplyCarryCode(31, 36);
    ApplyCarryCode(32, 37);
  });
}
