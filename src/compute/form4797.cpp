// Form 4797: sales of business property; the ordinary gain or loss to Form 1040
// item 90 and the Part I gain to Schedule D item 58.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "form_items/f4797.h"
#include "model/detailtable.h"
#include "model/formtypes.h"

namespace {

constexpr int kForm = form_items::f4797::kForm;
constexpr int kSchedules[2] = {35, 36};  // Part I and Part II transactions
constexpr int kSalesColumn = 3;
constexpr int kDepreciationColumn = 4;
constexpr int kCostColumn = 5;
constexpr int kLossColumn = 6;
constexpr int kGainColumn = 7;

// Per property A to D: basis, gain, gain less the subtracted amount, further amounts.
constexpr int16_t kPropertySums[] = {
    88,  80, -84,  0, 89,  81, -85,  0, 90,  82, -86,  0, 91,  83, -87,  0,  //
    92,  76, -88,  0, 93,  77, -89,  0, 94,  78, -90,  0, 95,  79, -91,  0,  //
    172, 92, 93,   94, 95, 0,                                               //
    117, 92, -107, 0, 118, 93, -108, 0, 119, 94, -109, 0, 120, 95, -110, 0,  //
    134, 112, 126, 130, 0, 135, 113, 127, 131, 0,                            //
    136, 114, 128, 132, 0, 137, 115, 129, 133, 0,                            //
    0};
// The ordinary part of each gain: the smaller of the gain and each limiting amount.
constexpr int16_t kOrdinaryParts[] = {
    101, 92, 97,  102, 93, 98,  103, 94, 99,  104, 95, 100,  //
    147, 92, 143, 148, 93, 144, 149, 94, 145, 150, 95, 146,  //
    157, 92, 153, 158, 93, 154, 159, 94, 155, 160, 95, 156,  //
    167, 92, 163, 168, 93, 164, 169, 94, 165, 170, 95, 166,  //
    0};
constexpr int16_t kCopySums[] = {
    174, 101, 102, 103, 104, 134, 135, 136, 137, 147, 148, 149, 150,  //
    157, 158, 159, 160, 167, 168, 169, 170, 0,                          //
    176, 172, -174, 0,                                                  //
    190, 186, -188, 0,                                                  //
    191, 187, -189, 0,                                                  //
    0};
constexpr int16_t kCopyStores[] = {88,  89,  90,  91,  92,  93,  94,  95,  101, 102, 103, 104, 117, 118, 119,
                                   120, 134, 135, 136, 137, 147, 148, 149, 150, 157, 158, 159, 160, 167, 168,
                                   169, 170, 172, 174, 176, 190, 191, 0};

constexpr int16_t kPartOneSums[] = {19, 14, 0, 20, 15, 16, 17, 18, 0, 22, 20, -19, 0, 0};
constexpr int16_t kOrdinarySums[] = {50, 40, 42, 45, 0, 51, 41, 43, 44, 46, 47, 49, 0, 52, 51, -50, 0, 56, 52, 55, 0, 0};
constexpr int16_t kTotalStores[] = {11, 12, 13, 14, 15, 18, 19, 20, 22, 27, 37, 38, 39, 40, 41, 42, 43, 44, 50, 51, 52, 56, 0};

// Each line's gain or loss from gross sales, depreciation allowed and cost into its
// loss or gain column; the column totals to the totals line and their items.
void TotalTransactionLines(int schedule) {
  const DetailSchedule& record = DetailScheduleTable[schedule];
  int16_t subs[kTotalsLine];
  const int count = ScheduleLineSubs(schedule, subs, kTotalsLine - 1);
  double totals[kMaxDetailColumns] = {};
  for (int i = 0; i < count; ++i) {
    const EntryNode* line = ScheduleLine(schedule, subs[i]);
    const double sales = LineNumber(line, kSalesColumn);
    const double depreciation = LineNumber(line, kDepreciationColumn);
    const double cost = LineNumber(line, kCostColumn);
    totals[kSalesColumn] += sales;
    totals[kDepreciationColumn] += depreciation;
    totals[kCostColumn] += cost;
    const double result = sales + depreciation - cost;
    const double loss = result < 0 ? -result : 0;
    const double gain = result > 0 ? result : 0;
    totals[kLossColumn] += loss;
    totals[kGainColumn] += gain;
    StoreLineNumber(record, subs[i], kLossColumn, loss);
    StoreLineNumber(record, subs[i], kGainColumn, gain);
  }
  for (int column = kSalesColumn; column <= kGainColumn; ++column) {
    StoreLineNumber(record, kTotalsLine, column, totals[column]);
    if (record.targetItems[column] != 0) ItemValues[record.targetItems[column]] = totals[column];
  }
}

}  // namespace

void ComputeForm4797() {
  double sumPartOne = 0;
  double sumOrdinary = 0;
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [&](int) {
    LoadItems(76, 166);
    LoadItems(186, 193);
    ApplySumList(kPropertySums);
    ApplyMinList(kOrdinaryParts);
    ApplySumList(kCopySums);
    ItemValues[176] = NotBelowZero(ItemValues[176]);
    sumPartOne += NotBelowZero(ItemValues[176] - ItemValues[193]);
    sumOrdinary += ItemValues[174];
    StoreItems(kCopyStores);
  });

  // The totals of all copies on copy 1, which exists afterwards.
  PositionOnFormCopy(kForm, 1);
  LoadItems(16, 55);
  for (int schedule : kSchedules) TotalTransactionLines(schedule);
  ItemValues[18] = sumPartOne;
  ItemValues[44] = sumOrdinary;
  ApplySumList(kPartOneSums);
  if (ItemValues[22] <= 0) {
    ItemValues[27] = ItemValues[43] = 0;
    ItemValues[42] = -ItemValues[22];
  } else {
    ItemValues[42] = 0;
    ItemValues[27] = ItemValues[22] - ItemValues[26];
    if (ItemValues[27] < 0) {
      ItemValues[27] = 0;
      ItemValues[43] = ItemValues[22];
    } else {
      ItemValues[43] = ItemValues[26];
    }
  }
  ApplySumList(kOrdinarySums);
  StoreItems(kTotalStores);
  StoreNumberOn(1, 90, ItemValues[56]);
  StoreNumberOn(5, 58, ItemValues[27]);
}
