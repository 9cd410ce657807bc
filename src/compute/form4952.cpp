#include "compute/form4952.h"

#include "compute/formcopies.h"
#include "compute/framework.h"
#include "form_items/f4952.h"

using namespace form_items::f4952;

namespace {

constexpr int kFirstSchedule = 37;  // investment interest, income, phase-in, two adjustments
constexpr double kPhaseInDollars = 10000;
constexpr double kPhaseInDollarsSeparate = 5000;
constexpr double kDisallowedShare = 0.6;

constexpr int16_t kSums[] = {
    kIncomeLessPhaseIn, kNetInvestmentIncome, -kPassivePhaseIn, 0,  //
    kAdjustedInterest, kInterestExpense, -kInterestAdjustments, 0,  //
    kAdjustedIncome, kNetInvestmentIncome, -kIncomeAdjustments, 0,  //
    kIncomeAndPhaseIn, kAdjustedIncome, kPhaseInAmount, 0,          //
    kInterestOverIncome, kAdjustedInterest, -kIncomeAndPhaseIn, 0,  //
    kInterestFromLine1, kInterestExpense, 0,                        //
    kInterestForCarryforward, kInterestExpense, 0,                  //
    0};
constexpr int16_t kStores[] = {kInterestExpense, kNetInvestmentIncome, kPassivePhaseIn, kIncomeLessPhaseIn,
                               kExcessInterest, kAdjustedInterest, kAdjustedIncome, kPhaseInAmount, kReserved,
                               kIncomeAndPhaseIn, kInterestOverIncome, kExcessOverLine11, kPhasedInPart, kPhaseInTotal,
                               kInterestFromLine1, kDisallowedInterest, kDeductibleInterest, kIncomeFromLine4,
                               kInterestForCarryforward, kIncomeLeftOver, kCarryforwardAllowed, kCarryforwardNotAllowed,
                               kCarryforwardTo1989, kInterestDeduction, kInterestAdjustments, kIncomeAdjustments, 0};

}  // namespace

void ComputeForm4952() {
  double* item = ItemValues;
  LoadItems(kDisallowed1987, kDisallowed1987);
  TotalDetailSchedules(kFirstSchedule, 99);
  item[kPhaseInAmount] = FilingStatusIndex == 2 ? kPhaseInDollarsSeparate : kPhaseInDollars;
  item[kReserved] = 0;
  ApplySumList(kSums);
  item[kIncomeLessPhaseIn] = NotBelowZero(item[kIncomeLessPhaseIn]);

  item[kExcessInterest] = item[kInterestExpense] - item[kIncomeLessPhaseIn];
  if (item[kExcessInterest] <= 0) {
    for (int i = kExcessInterest; i <= kPhaseInTotal; ++i) item[i] = 0;
  } else {
    item[kInterestOverIncome] = NotBelowZero(item[kInterestOverIncome]);
    item[kExcessOverLine11] = NotBelowZero(item[kExcessInterest] - item[kInterestOverIncome]);
    item[kPhasedInPart] = RoundedDollars(item[kExcessOverLine11] * kDisallowedShare);
    item[kPhaseInTotal] = item[kInterestOverIncome] + item[kPhasedInPart];
  }
  item[kDisallowedInterest] = Smaller(item[kExcessInterest], item[kPhaseInTotal]);
  item[kDeductibleInterest] = item[kInterestFromLine1] - item[kDisallowedInterest];

  if (item[kDisallowed1987] == 0) {
    for (int i = kIncomeFromLine4; i <= kCarryforwardNotAllowed; ++i) item[i] = 0;
  } else {
    if (item[kIncomeLessPhaseIn] == 0) {
      item[kIncomeFromLine4] = item[kInterestForCarryforward] = item[kIncomeLeftOver] = 0;
    } else {
      item[kIncomeFromLine4] = item[kIncomeLessPhaseIn];
      item[kInterestForCarryforward] = item[kInterestExpense];
      item[kIncomeLeftOver] = NotBelowZero(item[kIncomeFromLine4] - item[kInterestForCarryforward]);
    }
    item[kCarryforwardAllowed] = Smaller(item[kIncomeLeftOver], item[kDisallowed1987]);
    item[kCarryforwardNotAllowed] = item[kDisallowed1987] - item[kCarryforwardAllowed];
  }
  item[kCarryforwardTo1989] = item[kDisallowedInterest] + item[kCarryforwardNotAllowed];
  item[kInterestDeduction] = item[kDeductibleInterest] + item[kCarryforwardAllowed];

  StoreItems(kStores);
  ApplyCarryCode(kInterestDeduction, kDeductionCarryCode);
}
