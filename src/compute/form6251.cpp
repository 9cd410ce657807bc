// Form 6251: the 1988 alternative minimum tax, carried to Form 1040 item 157.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "form_items/f1040.h"
#include "form_items/f6251.h"
#include "form_items/schedA.h"
#include "model/entrylist.h"

using namespace form_items::f6251;
namespace f1040 = form_items::f1040;
namespace schedA = form_items::schedA;

namespace {

constexpr double kMedicalPart = 0.025;   // of adjusted gross income: the 10% floor less the regular 7.5%
constexpr double kLossLimit = 0.9;       // of the income before the net operating loss
constexpr double kPhaseOutRate = 0.25;
constexpr double kMinimumTaxRate = 0.21;
constexpr double kForeignCreditFloor = 0.1;
constexpr double kSeparateIncreaseStart = 155000;
constexpr double kSeparateIncreaseLimit = 20000;

// Exemption and phase-out threshold by filing status.
constexpr double kExemptions[4] = {30000, 40000, 20000, 30000};
constexpr double kThresholds[4] = {112500, 150000, 75000, 112500};

constexpr int16_t kSums[] = {
    kIncomeWithLoss, kTaxableIncome, kNetOperatingLoss, 0,  //
    kAdjustments, kStandardDeduction, kPersonalExemption, kMedicalExpenses, kMiscellaneousDeductions,  //
    kTaxes, kTaxRefund, kPersonalInterest, kOtherInterest, 0,                                          //
    kOtherAdjustments, kDepreciation, kCirculationExpenditures, kMiningCosts, kLongTermContracts,  //
    kPollutionControl, kInstallmentSales, kAdjustedGainOrLoss, kLossLimitations, kTaxShelterFarm,  //
    kPassiveActivities, kEstatesAndTrusts, 0,                                                      //
    kTaxPreferences, kAppreciatedProperty, kPrivateActivityInterest, kDepletion, 0,               //
    kPre1987Preferences, kRealPropertyDepreciation, kLeasedPropertyDepreciation, kPollutionAmortization,  //
    kIntangibleDrilling, kBadDebtReserves, 0,                                                            //
    kCombinedIncome, kIncomeWithLoss, kAdjustments, kOtherAdjustments, kTaxPreferences, kPre1987Preferences, 0,  //
    0};
constexpr int16_t kStores[] = {kTaxableIncome, kIncomeWithLoss, kStandardDeduction, kPersonalExemption,
                               kMedicalExpenses, kMiscellaneousDeductions, kTaxes, kPersonalInterest, kAdjustments,
                               kOtherAdjustments, kTaxPreferences, kPre1987Preferences, kCombinedIncome,
                               kAlternativeNol, kMinimumTaxableIncome, kExemptionAmount, kPhaseOutThreshold,
                               kIncomeOverThreshold, kExemptionReduction, kExemption, kIncomeOverExemption,
                               kTaxBeforeForeignCredit, kForeignTaxCredit, kTentativeMinimumTax, kRegularTax,
                               kAlternativeMinimumTax, 0};

int Status() { return FilingStatusIndex >= 0 && FilingStatusIndex <= 3 ? FilingStatusIndex : 1; }

// Married filing separately: a quarter of the income above 155,000 is added back,
// at most 20,000.
double WithSeparateIncrease(double income) {
  if (Status() != 2 || !(income > kSeparateIncreaseStart)) return income;
  return income + Smaller(RoundedDollars((income - kSeparateIncreaseStart) * kPhaseOutRate), kSeparateIncreaseLimit);
}

// Lines 11 to 17 from the alternative minimum taxable income of line 10.
void TentativeMinimumTax() {
  double* item = ItemValues;
  item[kExemptionAmount] = kExemptions[Status()];
  item[kPhaseOutThreshold] = kThresholds[Status()];
  item[kIncomeOverThreshold] = NotBelowZero(item[kMinimumTaxableIncome] - item[kPhaseOutThreshold]);
  item[kExemptionReduction] = RoundedDollars(item[kIncomeOverThreshold] * kPhaseOutRate);
  item[kExemption] = NotBelowZero(item[kExemptionAmount] - item[kExemptionReduction]);
  item[kIncomeOverExemption] = NotBelowZero(item[kMinimumTaxableIncome] - item[kExemption]);
  item[kTaxBeforeForeignCredit] = RoundedDollars(item[kIncomeOverExemption] * kMinimumTaxRate);
}

// The same steps on another income, leaving the items alone.
double TentativeMinimumTaxOf(double income) {
  income = WithSeparateIncrease(income);
  const double phaseOut = RoundedDollars(NotBelowZero(income - kThresholds[Status()]) * kPhaseOutRate);
  const double exemption = NotBelowZero(kExemptions[Status()] - phaseOut);
  return RoundedDollars(NotBelowZero(income - exemption) * kMinimumTaxRate);
}

}  // namespace

void ComputeForm6251() {
  double* item = ItemValues;
  const bool itemized = CellExistsOn(f1040::kForm, f1040::kItemizedDeductions);
  const double income = NumberOf(f1040::kForm, f1040::kAdjustedGrossIncome);
  item[kTaxableIncome] = NumberOf(f1040::kForm, f1040::kTaxableIncome);
  item[kStandardDeduction] = NumberOf(f1040::kForm, f1040::kDeduction);
  item[kPersonalExemption] = NumberOf(f1040::kForm, f1040::kExemptionAmount);
  item[kMedicalExpenses] = NumberOf(schedA::kForm, schedA::kDeductibleMedical);
  item[kMiscellaneousDeductions] = NumberOf(schedA::kForm, schedA::kDeductibleMiscellaneous);
  item[kTaxes] = NumberOf(schedA::kForm, schedA::kTotalTaxes);
  item[kPersonalInterest] = NumberOf(schedA::kForm, schedA::kDeductiblePersonalInterest);
  item[kRegularTax] = NotBelowZero(NumberOf(f1040::kForm, f1040::kTax) +
                                   NumberOf(f1040::kForm, f1040::kForm4970Tax) -
                                   NumberOf(f1040::kForm, f1040::kForeignTaxCredit));
  if (itemized) {
    item[kStandardDeduction] = 0;
    // The minimum tax allows medical expenses only above 10% of adjusted gross
    // income: the regular deduction between 7.5% and 10% is added back. Without
    // income both floors are 0 and nothing is.
    item[kMedicalExpenses] = NotBelowZero(Smaller(item[kMedicalExpenses], RoundedDollars(income * kMedicalPart)));
  } else {
    item[kMedicalExpenses] = item[kMiscellaneousDeductions] = item[kTaxes] = item[kPersonalInterest] = 0;
  }

  LoadItems(kNetOperatingLoss, kNetOperatingLoss);
  LoadItems(kTaxRefund, kTaxRefund);
  LoadItems(kOtherInterest, kBadDebtReserves);
  LoadItems(kNolBeforeLimit, kForeignCreditBeforeLimit);
  ApplySumList(kSums);

  // The loss deduction is at most 90 percent of a positive income.
  item[kAlternativeNol] =
      NotBelowZero(Smaller(item[kNolBeforeLimit], RoundedDollars(item[kCombinedIncome] * kLossLimit)));
  item[kMinimumTaxableIncome] = WithSeparateIncrease(item[kCombinedIncome] - item[kAlternativeNol]);
  TentativeMinimumTax();

  if (item[kForeignCreditBeforeLimit] == 0) {
    item[kForeignTaxCredit] = 0;
  } else {
    const double base =
        item[kAlternativeNol] == 0 ? item[kTaxBeforeForeignCredit] : TentativeMinimumTaxOf(item[kCombinedIncome]);
    const double limit = NotBelowZero(item[kTaxBeforeForeignCredit] - RoundedDollars(base * kForeignCreditFloor));
    item[kForeignTaxCredit] = Smaller(limit, item[kForeignCreditBeforeLimit]);
  }
  item[kTentativeMinimumTax] = item[kTaxBeforeForeignCredit] - item[kForeignTaxCredit];
  item[kAlternativeMinimumTax] = NotBelowZero(item[kTentativeMinimumTax] - item[kRegularTax]);

  StoreItems(kStores);
  CopyCellTo(f1040::kForm, f1040::kAlternativeMinimumTax, FindCell(kAlternativeMinimumTax));
}
