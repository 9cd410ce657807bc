#include "compute/form6198.h"

#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/schedules.h"
#include "form_items/f6198.h"
#include "model/formtypes.h"

namespace {

constexpr int kForm6198 = form_items::f6198::kForm;

// Line 5 combines lines 1 to 4 with a loss below zero: the other deductions and
// losses of line 3 reduce it, the other income of line 4 adds to it.
constexpr int16_t kSums[] = {
    17, 6,  9,   10, 11, -13, 15, 0,  //
    22, 20, 21,  0,                   //
    24, 22, -23, 0,                   //
    27, 24, 0,                        //
    31, 29, 30,  0,                   //
    0};
constexpr int16_t kStores[] = {17, 22, 24, 27, 31, 35, 40, 43, 46, 49, 51, 53, 56, 0};

void ComputeActivity() {
  double* item = ItemValues;
  LoadItems(6, 47);
  ApplySumList(kSums);
  const double increases = item[39] + item[41];
  const double decreases = item[45] + item[47];
  item[27] = NotBelowZero(item[27]);

  // Line 15: the 1987 amount when one is entered (also an entered 0), else line 13
  // less line 14. Line 16 and 18 keep an entered total when their parts are empty.
  item[35] = CellExists(36) ? item[36] : item[31] - item[32];
  if (increases != 0) item[40] = increases;
  if (decreases != 0) item[46] = decreases;
  item[35] = NotBelowZero(item[35]);

  item[43] = item[35] + item[40];
  item[49] = item[43] - item[46];
  item[51] = NotBelowZero(item[49]);

  item[53] = NotBelowZero(Larger(item[27], item[51]));
  const double loss = item[17] < 0 ? -item[17] : 0;
  item[56] = Smaller(item[53], loss);

  StoreItems(kStores);
  ApplyCarryCode(56, 58);
}

}  // namespace

void ComputeForm6198() {
  ForEachFormCopy(kForm6198, FormTypeOf(kForm6198).maxMultiples, [&](int) {
    ComputeActivity();
  });
}
