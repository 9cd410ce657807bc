// Form 4562: depreciation and amortization of every copy, carried by carry codes.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "form_items/f4562.h"
#include "model/formtypes.h"

using namespace form_items::f4562;

namespace {

constexpr int kFirstSchedule = 32;
constexpr double kExpenseLimit = 10000;  // section 179

// The order matters: the total of listed expense feeds the listed expense, which in turn feeds the
// expense total. The whole list runs before the dollar limit is applied, since the limit works on
// the finished total.
constexpr int16_t kExpenseSums[] = {
    kListedExpenseTotal, kListedSection179, 0,             //
    kListedDepreciationTotal, kListedDeduction, 0,         //
    kListedExpense, kListedExpenseTotal, 0,                //
    kExpenseTotal, kListedExpense, kSection179Expense, 0,  //
    kListedDepreciation, kListedDepreciationTotal, 0,      //
    0};
// Takes the limited expense deduction and the listed depreciation as addends, so it can run only
// after both are figured. A negative item number subtracts: 12,000 total miles less 3,000
// commuting and 2,000 personal leave 7,000 business miles.
constexpr int16_t kTotalSums[] = {
    kTotalDepreciation, kExpenseDeduction, kThreeYearDeduction, kFiveYearDeduction, kSevenYearDeduction,              //
    kTenYearDeduction, kFifteenYearDeduction, kTwentyYearDeduction, kResidentialDeduction, kNonresidentialDeduction,  //
    kClassLifeDeduction, kTwelveYearDeduction, kFortyYearDeduction, kListedDepreciation, kPre1988Deductions,          //
    kElectionProperty, kAcrsDepreciation, 0,                                                                          //
    kTotalAmortization, kAmortization, kEarlierAmortization, 0,                                                       //
    kBusinessMiles1, kTotalMiles1, -kCommutingMiles1, -kPersonalMiles1, 0,                                            //
    kBusinessMiles2, kTotalMiles2, -kCommutingMiles2, -kPersonalMiles2, 0,                                            //
    kBusinessMiles3, kTotalMiles3, -kCommutingMiles3, -kPersonalMiles3, 0,                                            //
    kBusinessMiles4, kTotalMiles4, -kCommutingMiles4, -kPersonalMiles4, 0,                                            //
    kBusinessMiles5, kTotalMiles5, -kCommutingMiles5, -kPersonalMiles5, 0,                                            //
    kBusinessMiles6, kTotalMiles6, -kCommutingMiles6, -kPersonalMiles6, 0,                                            //
    0};
constexpr int16_t kStores[] = {kSection179Cost, kSection179Expense, kListedExpense, kExpenseTotal, kExpenseDeduction,
                               kListedDepreciation, kTotalDepreciation, kAmortizationCost, kAmortization,
                               kTotalAmortization, kListedCost, kListedBasis, kListedDeduction, kListedSection179,
                               kListedExpenseTotal, kListedDepreciationTotal, kBusinessMiles1, kBusinessMiles2,
                               kBusinessMiles3, kBusinessMiles4, kBusinessMiles5, kBusinessMiles6, 0};

}  // namespace

void ComputeForm4562() {
  // Nothing is captured or summed across copies: each copy gets its own totals, its own expense
  // limit and its own carry codes.
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [](int) {
    LoadItems(kCostOverLimit, kCostOverLimit);
    LoadItems(kThreeYearDeduction, kAcrsDepreciation);
    LoadItems(kEarlierAmortization, kEarlierAmortization);
    LoadItems(kTotalMiles1, kPersonalMiles6);
    // Has to come before the sum lists, which add up the amounts the detail schedules supply.
    TotalDetailSchedules(kFirstSchedule, 99);
    ApplySumList(kExpenseSums);
    // The limit is applied first and the reduction for cost over the limit second: 14,000 of
    // expense is cut to 10,000, and a reduction of 3,000 then leaves 7,000. A reduction above the
    // limited total gives zero, not a negative deduction.
    ItemValues[kExpenseTotal] = Smaller(ItemValues[kExpenseTotal], kExpenseLimit);
    ItemValues[kExpenseDeduction] = NotBelowZero(ItemValues[kExpenseTotal] - ItemValues[kCostOverLimit]);
    ApplySumList(kTotalSums);
    StoreItems(kStores);
    // Depreciation and amortization are carried separately, each under its own code, after the
    // copy's items have been stored.
    ApplyCarryCode(kTotalDepreciation, kDepreciationCarryCode);
    ApplyCarryCode(kTotalAmortization, kAmortizationCarryCode);
  });
}
