#include "compute/scheduleA.h"

#include "compute/framework.h"
#include "model/entrylist.h"
#include "model/position.h"

namespace {

constexpr double kMedicalFloor = 0.075;
constexpr double kMiscellaneousFloor = 0.02;
constexpr double kPersonalInterestPart = 0.4;

constexpr int16_t kMedicalSums[] = {9, 3, 8, 0, 11, 9, -10, 0, 0};
constexpr int16_t kSectionSums[] = {
    17, 12, 13, 16, 0,              //
    30, 21, 25, 26, 27, 29, 0,      //
    37, 34, 35, 36, 0,              //
    51, 45, 50, 0,                  //
    54, 51, -53, 0,                 //
    0};
constexpr int16_t kTotalSums[] = {61, 11, 17, 30, 37, 39, 41, 54, 58, 0, 0};
constexpr int16_t kStores[] = {8, 9, 10, 11, 16, 17, 27, 28, 29, 30, 34, 35, 36, 37, 45, 50, 51, 53, 54, 58, 61, 0};

double Rounded(double value) {
  Accumulator = value;
  RoundToDollar();
  return Accumulator;
}

}  // namespace

void ComputeScheduleA() {
  const Position schedule = CurrentPosition;
  CurrentPosition = {1, 1, 114, 1};
  const double agi = GetValue(114);
  CurrentPosition = schedule;

  LoadItems(3, 41);
  TotalDetailSchedules(3, 99);
  if (agi > 0) {
    ItemValues[10] = Rounded(agi * kMedicalFloor);
    ItemValues[53] = Rounded(agi * kMiscellaneousFloor);
  } else {
    ItemValues[10] = 0;
    ItemValues[53] = 0;
  }
  ItemValues[29] = Rounded(ItemValues[28] * kPersonalInterestPart);
  ApplySumList(kMedicalSums);
  if (ItemValues[11] < 0) ItemValues[11] = 0;
  ApplySumList(kSectionSums);
  if (ItemValues[54] < 0) ItemValues[54] = 0;
  ApplySumList(kTotalSums);
  StoreItems(kStores);
  CopyCellTo(1, 129, FindCell(61));
}
