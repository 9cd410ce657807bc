#include "compute/optional.h"

#include "compute/framework.h"
#include "compute/schedules.h"
#include "form_items/schedule.h"
#include "model/entrylist.h"
#include "model/formtypes.h"

using namespace form_items::schedule;

namespace {

constexpr int kFirstSchedule = 43;  // the one-column and the two-column schedule

constexpr int16_t kStores[] = {kOneColumnTotal, kFirstColumnTotal, kSecondColumnTotal, 0};

}  // namespace

void ComputeOptionalSchedules() {
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [&](int) {
    TotalDetailSchedules(kFirstSchedule, 99);
    StoreItems(kStores);
    CurrentNode = FormAnchor;
    ApplyCarryCode(kOneColumnTotal, kOneColumnCarryCode);
    ApplyCarryCode(kFirstColumnTotal, kFirstColumnCarryCode);
    ApplyCarryCode(kSecondColumnTotal, kSecondColumnCarryCode);
  });
}
