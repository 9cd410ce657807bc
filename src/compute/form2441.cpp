// Form 2441: credit for child and dependent care expenses, to Form 1040 item 145.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "form_items/f2441.h"

using namespace form_items::f2441;

namespace {

constexpr double kOnePersonLimit = 2400;
constexpr double kMorePersonsLimit = 4800;
// The percentage for income up to 10,000, and for each further step of 2,000;
// the last applies above 28,000.
constexpr double kFirstStep = 10000;
constexpr double kStepWidth = 2000;
constexpr int kSteps = 10;
constexpr double kPercentages[kSteps + 1] = {0.30, 0.29, 0.28, 0.27, 0.26, 0.25, 0.24, 0.23, 0.22, 0.21, 0.20};

constexpr int16_t kEarnedSums[] = {kYourEarnedIncome,   kYourEarnedAdded,   0,  //
                                   kSpouseEarnedIncome, kSpouseEarnedAdded, 0,  //
                                   0};
constexpr int16_t kAmountStores[] = {kYourEarnedIncome, kSpouseEarnedIncome, kSmallerEarnedIncome,
                                     kSmallerOfExpenses, 0};
constexpr int16_t kPercentageStores[] = {kDecimalAmount, 0};
constexpr int16_t kCreditStores[] = {kCredit, kTotalCredit, 0};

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

  LoadItems(kQualifyingPersons, kQualifiedExpenses);
  LoadItems(kPriorYearCredit, kSpouseEarnedAdded);
  if (!CellExists(kOnlyTheseAmounts)) {
    ItemValues[kYourEarnedAdded] += yourEarned;
    ItemValues[kSpouseEarnedAdded] += spouseEarned;
  }
  ApplySumList(kEarnedSums);
  const bool joint = JointReturn();
  if (joint) {
    ItemValues[kSmallerEarnedIncome] = ItemValues[kSpouseEarnedIncome] < ItemValues[kYourEarnedIncome]
                                           ? ItemValues[kSpouseEarnedIncome]
                                           : ItemValues[kYourEarnedIncome];
  } else {
    ItemValues[kSmallerEarnedIncome] = 0;
    ItemValues[kSpouseEarnedIncome] = 0;
  }
  const double limit = ItemValues[kQualifyingPersons] > 1 ? kMorePersonsLimit : kOnePersonLimit;
  if (ItemValues[kQualifiedExpenses] > limit) ItemValues[kQualifiedExpenses] = limit;
  // A loss leaves no earned income to take the expenses against.
  ItemValues[kSmallerOfExpenses] = NotBelowZero(Smaller(
      ItemValues[kQualifiedExpenses], joint ? ItemValues[kSmallerEarnedIncome] : ItemValues[kYourEarnedIncome]));
  ItemValues[kDecimalAmount] = CreditPercentage(income);
  ItemValues[kCredit] = RoundedDollars(ItemValues[kSmallerOfExpenses] * ItemValues[kDecimalAmount]);
  ItemValues[kTotalCredit] = ItemValues[kCredit] + ItemValues[kPriorYearCredit];

  StoreItems(kAmountStores);
  StoreItemsWithDecimals(kPercentageStores, 2);
  StoreItems(kCreditStores);
  StoreNumberOn(1, 145, ItemValues[kTotalCredit]);
}
