// Optional schedules: every copy totals its one- and two-column schedules and
// carries the totals by its carry codes.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "model/formtypes.h"

namespace {

constexpr int kForm = 40;
constexpr int kFirstNumericSchedule = 43;
constexpr int16_t kStores[] = {21, 31, 32, 0};

}  // namespace

void ComputeOptionalSchedules() {
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [](int) {
    TotalDetailSchedules(kFirstNumericSchedule, 99);
    StoreItems(kStores);
    ApplyCarryCode(21, 35);
    ApplyCarryCode(31, 36);
    ApplyCarryCode(32, 37);
  });
}
