#include "compute/form6198.h"

#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/schedules.h"
#include "form_items/f6198.h"
#include "model/formtypes.h"

using namespace form_items::f6198;

namespace {

// Line 5 combines lines 1 to 4 with a loss below zero: the other deductions and
// losses of line 3 reduce it, the other income of line 4 adds to it.
constexpr int16_t kSums[] = {
    kCurrentYearProfit, kOrdinaryIncome, kScheduleDGain, kForm4797Gain, kOtherGain,  //
    -kOtherDeductions, kOtherIncome, 0,                                              //
    kBasisWithIncreases, kAdjustedBasis, kIncreases, 0,                              //
    kBasisLessDecreases, kBasisWithIncreases, -kDecreases, 0,                        //
    kSimplifiedAtRisk, kBasisLessDecreases, 0,                                       //
    kEffectiveDateTotal, kEffectiveDateInvestment, kEffectiveDateIncreases, 0,       //
    0};
constexpr int16_t kStores[] = {kCurrentYearProfit, kBasisWithIncreases, kBasisLessDecreases, kSimplifiedAtRisk,
                               kEffectiveDateTotal, kAtRiskAtStart, kIncreasesSince, kAtRiskBeforeDecreases,
                               kDecreasesSince, kAtRiskAtYearEnd, kDetailedAtRisk, kAmountAtRisk, kDeductibleLoss, 0};

void ComputeActivity() {
  double* item = ItemValues;
  LoadItems(kOrdinaryIncome, kDecreasesSince1987);
  ApplySumList(kSums);
  const double increases = item[kIncreasesSinceEffectiveDate] + item[kIncreasesSince1987];
  const double decreases = item[kDecreasesSinceEffectiveDate] + item[kDecreasesSince1987];
  item[kSimplifiedAtRisk] = NotBelowZero(item[kSimplifiedAtRisk]);

  // Line 15: the 1987 amount when one is entered (also an entered 0), else line 13
  // less line 14. Line 16 and 18 keep an entered total when their parts are empty.
  item[kAtRiskAtStart] =
      CellExists(kAtRisk1987) ? item[kAtRisk1987] : item[kEffectiveDateTotal] - item[kEffectiveDateDecreases];
  if (increases != 0) item[kIncreasesSince] = increases;
  if (decreases != 0) item[kDecreasesSince] = decreases;
  item[kAtRiskAtStart] = NotBelowZero(item[kAtRiskAtStart]);

  item[kAtRiskBeforeDecreases] = item[kAtRiskAtStart] + item[kIncreasesSince];
  item[kAtRiskAtYearEnd] = item[kAtRiskBeforeDecreases] - item[kDecreasesSince];
  item[kDetailedAtRisk] = NotBelowZero(item[kAtRiskAtYearEnd]);

  item[kAmountAtRisk] = NotBelowZero(Larger(item[kSimplifiedAtRisk], item[kDetailedAtRisk]));
  const double loss = item[kCurrentYearProfit] < 0 ? -item[kCurrentYearProfit] : 0;
  item[kDeductibleLoss] = Smaller(item[kAmountAtRisk], loss);

  StoreItems(kStores);
  ApplyCarryCode(kDeductibleLoss, kLossCarryCode);
}

}  // namespace

void ComputeForm6198() {
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [&](int) {
    ComputeActivity();
  });
}
