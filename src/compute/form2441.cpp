// Form 2441: credit for child and dependent care expenses, to Form 1040 item 145.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "form_items/f1040.h"
#include "form_items/f2441.h"
#include "form_items/schedC.h"
#include "form_items/schedF.h"

using namespace form_items::f2441;
namespace f1040 = form_items::f1040;
namespace schedC = form_items::schedC;
namespace schedF = form_items::schedF;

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
  if (CellExistsOn(f1040::kForm, f1040::kMarriedJoint)) return true;
  for (int box : {f1040::kSingle, f1040::kMarriedSeparate, f1040::kHeadOfHousehold, f1040::kQualifyingWidow})
    if (CellExistsOn(f1040::kForm, box)) return false;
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
  const double income = NumberOf(f1040::kForm, f1040::kAdjustedGrossIncome);
  const double yourEarned =
      NumberOf(f1040::kForm, f1040::kYourWages) + NumberOf(schedC::kForm, schedC::kYourNetProfit) +
      NumberOf(schedF::kForm, schedF::kYourNetFarmProfit);
  const double spouseEarned =
      NumberOf(f1040::kForm, f1040::kSpouseWages) + NumberOf(schedC::kForm, schedC::kSpouseNetProfit) +
      NumberOf(schedF::kForm, schedF::kSpouseNetFarmProfit);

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
  StoreNumberOn(f1040::kForm, f1040::kChildCareCredit, ItemValues[kTotalCredit]);
}
