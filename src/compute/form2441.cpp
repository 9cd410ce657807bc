// Form 2441: credit for child and dependent care expenses, to Form 1040 item 145.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"

namespace {

constexpr double kOnePersonLimit = 2400;
constexpr double kMorePersonsLimit = 4800;
// The percentage for income up to 10,000, and for each further step of 2,000;
// the last applies above 28,000.
constexpr double kFirstStep = 10000;
constexpr double kStepWidth = 2000;
constexpr int kSteps = 10;
constexpr double kPercentages[kSteps + 1] = {0.30, 0.29, 0.28, 0.27, 0.26, 0.25, 0.24, 0.23, 0.22, 0.21, 0.20};

constexpr int16_t kEarnedSums[] = {8, 24, 0, 10, 25, 0, 0};
constexpr int16_t kAmountStores[] = {8, 10, 12, 14, 0};
constexpr int16_t kPercentageStores[] = {17, 0};
constexpr int16_t kCreditStores[] = {18, 23, 0};

// The earned-income limit takes both spouses' incomes only on a joint return:
// box 2 of Form 1040's filing status, or no box at all (the joint default). A
// qualifying widow(er) has the joint rates but her or his own earned income.
bool JointReturn() {
  if (CellExistsOn(1, 21)) return true;
  for (int box : {19, 23, 25, 27})
    if (CellExistsOn(1, box)) return false;
  return true;
}

// Nothing without income.
double CreditPercentage(double income) {
  if (!(income > 0)) return 0;
  int step = 0;
  while (step < kSteps && income > kFirstStep + step * kStepWidth) ++step;
  return kPercentages[step];
}

}  // namespace

void ComputeForm2441() {
  const double income = NumberOf(1, 114);
  const double yourEarned = NumberOf(1, 206) + NumberOf(4, 109) + NumberOf(7, 123);
  const double spouseEarned = NumberOf(1, 207) + NumberOf(4, 110) + NumberOf(7, 124);

  LoadItems(4, 7);
  LoadItems(21, 25);
  if (!CellExists(26)) {
    ItemValues[24] += yourEarned;
    ItemValues[25] += spouseEarned;
  }
  ApplySumList(kEarnedSums);
  const bool joint = JointReturn();
  if (joint) {
    ItemValues[12] = ItemValues[10] < ItemValues[8] ? ItemValues[10] : ItemValues[8];
  } else {
    ItemValues[12] = 0;
    ItemValues[10] = 0;
  }
  const double limit = ItemValues[4] > 1 ? kMorePersonsLimit : kOnePersonLimit;
  if (ItemValues[7] > limit) ItemValues[7] = limit;
  // A loss leaves no earned income to take the expenses against.
  ItemValues[14] = NotBelowZero(Smaller(ItemValues[7], joint ? ItemValues[12] : ItemValues[8]));
  ItemValues[17] = CreditPercentage(income);
  ItemValues[18] = RoundedDollars(ItemValues[14] * ItemValues[17]);
  ItemValues[23] = ItemValues[18] + ItemValues[21];

  StoreItems(kAmountStores);
  StoreItemsWithDecimals(kPercentageStores, 2);
  StoreItems(kCreditStores);
  StoreNumberOn(1, 145, ItemValues[23]);
}
