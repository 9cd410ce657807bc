// Form 2106: employee business expenses of the taxpayer's and the spouse's copy.
#include "compute/otherforms.h"

#include "compute/formcopies.h"
#include "compute/framework.h"
#include "form_items/f1040.h"
#include "form_items/f2106.h"
#include "model/formtypes.h"

using namespace form_items::f2106;
namespace f1040 = form_items::f1040;

namespace {

// Figures employee business expenses for each copy of the form and carries the fully deductible
// part of all copies together to Form 1040. Within a copy the values move through the shared
// ItemValues in stages: vehicle sums, business share, mileage against actual cost, expenses
// against employer payments, then limits and totals. Later sum lists read results worked out
// between them, so the lists can't be merged or reordered. The running total and the previous
// owner code are kept outside the copy loop.
constexpr double kFullRateMiles = 15000;
constexpr double kFullRate = 0.24;
constexpr double kLowRate = 0.11;
constexpr double kMonthsInYear = 12;
constexpr double kPercent = 100;
constexpr double kMealsPart = 0.2;  // not deductible of meals and entertainment

// Sums that need loaded values only. Total depreciation stands before the groups that copy it into
// kDepreciation1 and kDepreciation2, which kMileageSums reads later.
constexpr int16_t kVehicleSums[] = {
    kTotalDepreciation1, kDepreciationDeduction1, kSection179Deduction1, 0,         //
    kTotalDepreciation2, kDepreciationDeduction2, kSection179Deduction2, 0,         //
    kDepreciation1, kTotalDepreciation1, 0,                                         //
    kDepreciation2, kTotalDepreciation2, 0,                                         //
    kActualExpenses1, kVehicleCosts1, kVehicleRentals1, kEmployerVehicleValue1, 0,  //
    kActualExpenses2, kVehicleCosts2, kVehicleRentals2, kEmployerVehicleValue2, 0,  //
    kPersonalMiles1, kTotalMiles1, -kBusinessMiles1, -kCommutingMiles1, 0,          //
    kPersonalMiles2, kTotalMiles2, -kBusinessMiles2, -kCommutingMiles2, 0,          //
    0};
// Applied after the business shares are known, because it adds kBusinessActualExpenses1 and
// kBusinessActualExpenses2, which the code figures between the two lists.
constexpr int16_t kMileageSums[] = {
    kMilesAtFullRate, kBusinessMiles1, kBusinessMiles2, 0,                //
    kActualVehicleExpense1, kBusinessActualExpenses1, kDepreciation1, 0,  //
    kActualVehicleExpense2, kBusinessActualExpenses2, kDepreciation2, 0,  //
    0};
// Excess and unreimbursed amounts are the same difference with opposite signs, so once both are
// floored at zero at most one of them remains.
constexpr int16_t kExpenseSums[] = {
    kTotalExpensesA, kVehicleExpense, kParking, kTravel, kOtherBusinessExpenses, 0,  //
    kTotalExpensesB, kMealsAndEntertainment, 0,                                      //
    kExcessReimbursementA, kEmployerAmountsA, -kTotalExpensesA, 0,                   //
    kExcessReimbursementB, kEmployerAmountsB, -kTotalExpensesB, 0,                   //
    kUnreimbursedA, kTotalExpensesA, -kEmployerAmountsA, 0,                          //
    kUnreimbursedB, kTotalExpensesB, -kEmployerAmountsB, 0,                          //
    0};
// Groups of three: the target, then the two items whose smaller value it takes; 0 ends the list.
constexpr int16_t kLimits[] = {kFullyDeductibleA, kReportedReimbursementsA, kUnreimbursedA,  //
                               kFullyDeductibleB, kReportedReimbursementsB, kUnreimbursedB,  //
                               0};
constexpr int16_t kTotalSums[] = {
    kTotalExcessReimbursement, kExcessReimbursementA, kExcessReimbursementB, 0,  //
    kTotalFullyDeductible, kFullyDeductibleA, kFullyDeductibleB, 0,              //
    kRemainingExpensesA, kUnreimbursedA, -kFullyDeductibleA, 0,                  //
    kRemainingExpensesB, kUnreimbursedB, -kFullyDeductibleB, 0,                  //
    kDeductibleExpensesA, kRemainingExpensesA, 0,                                //
    0};

constexpr int16_t kExpenseStores[] = {kVehicleExpense, kTotalExpensesA, kTotalExpensesB, kExcessReimbursementA,
                                      kExcessReimbursementB, kTotalExcessReimbursement, kUnreimbursedA, kUnreimbursedB,
                                      kFullyDeductibleA, kFullyDeductibleB, kTotalFullyDeductible, kRemainingExpensesA,
                                      kRemainingExpensesB, kMealsNotDeductible, kDeductibleExpensesA,
                                      kDeductibleExpensesB, kTotalDeductibleExpenses, 0};
// Kept apart from kVehicleStores because the percentages are stored with decimals.
constexpr int16_t kPercentStores[] = {kBusinessPercent1, kBusinessPercent2, 0};
constexpr int16_t kVehicleStores[] = {kPersonalMiles1, kPersonalMiles2, kMilesAtFullRate, kMilesOverLimit,
                                      kFullRateAmount, kLowRateAmount, kMileageExpense, kActualExpenses1,
                                      kActualExpenses2, kBusinessActualExpenses1, kBusinessActualExpenses2,
                                      kDepreciation1, kDepreciation2, kActualVehicleExpense1, kActualVehicleExpense2,
                                      kTotalDepreciation1, kTotalDepreciation2, 0};

// Business miles over total miles, for part of the year when the months say so.
double BusinessFraction(int businessItem, int totalItem, int monthsItem) {
  const double business = ItemValues[businessItem];
  const double total = ItemValues[totalItem];
  // Without business or total miles the share is 0, which also avoids dividing by zero.
  if (!(business > 0) || !(total > 0)) return 0;
  double fraction = business / total;
  const double months = ItemValues[monthsItem];
  // Months of 0 or of 12 and more leave the fraction alone. With 6,000 of 10,000 miles and 6
  // months, 0.6 becomes 0.3.
  if (months > 0 && months < kMonthsInYear) fraction = fraction * months / kMonthsInYear;
  return fraction;
}

void FloorAtZero(std::initializer_list<int> items) {
  for (int item : items) ItemValues[item] = NotBelowZero(ItemValues[item]);
}

}  // namespace

void ComputeForm2106() {
  ReturnIdentity names;
  ReadReturnIdentity(&names);
  // Both variables live across the copies: total adds up for Form 1040, and previous hands the
  // last copy's owner code to OwnerCodeOfCopy, starting from 0 for the first copy.
  double total = 0;
  char previous = 0;
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [&](int copy) {
    LoadItems(kParking, kMealsAndEntertainment);
    LoadItems(kEmployerAmountsA, kEmployerAmountsB);
    LoadItems(kReportedReimbursementsA, kReportedReimbursementsB);
    LoadItems(kTotalMiles1, kCommutingMiles2);
    LoadItems(kVehicleCosts1, kEmployerVehicleValue2);
    LoadItems(kDepreciationDeduction1, kSection179Deduction2);
    LoadItems(kLowRateMiles1, kMonthsInService2);
    const char code = OwnerCodeOfCopy(kOwner, copy, previous);
    previous = code;
    WriteOwnerIdentity(names, code);

    // Must run before the two lines that multiply kActualExpenses1 and kActualExpenses2 by the
    // business share.
    ApplySumList(kVehicleSums);
    ItemValues[kBusinessPercent1] = BusinessFraction(kBusinessMiles1, kTotalMiles1, kMonthsInService1);
    ItemValues[kBusinessPercent2] = BusinessFraction(kBusinessMiles2, kTotalMiles2, kMonthsInService2);
    ItemValues[kBusinessActualExpenses1] = NotBelowZero(ItemValues[kActualExpenses1] * ItemValues[kBusinessPercent1]);
    ItemValues[kBusinessActualExpenses2] = NotBelowZero(ItemValues[kActualExpenses2] * ItemValues[kBusinessPercent2]);

    ApplySumList(kMileageSums);
    // The limit applies to the business miles of both vehicles together. For 18,000 miles, 15,000
    // stay at the full rate and 3,000 go to kMilesOverLimit.
    if (ItemValues[kMilesAtFullRate] > kFullRateMiles) {
      ItemValues[kMilesOverLimit] = ItemValues[kMilesAtFullRate] - kFullRateMiles;
      ItemValues[kMilesAtFullRate] = kFullRateMiles;
    } else {
      ItemValues[kMilesOverLimit] = 0;
    }
    // Low rate miles are taken out of the capped miles. With 15,000 capped and 4,000 low rate
    // miles, 11,000 at 0.24 and 4,000 at 0.11 give 2,640 + 440 = 3,080.
    const double low = ItemValues[kLowRateMiles1] + ItemValues[kLowRateMiles2];
    if (low > 0)
      ItemValues[kFullRateAmount] = NotBelowZero(ItemValues[kMilesAtFullRate] - low) * kFullRate + low * kLowRate;
    else
      ItemValues[kFullRateAmount] = ItemValues[kMilesAtFullRate] * kFullRate;
    // Both parts are rounded before they are added, so the stored mileage expense equals the sum
    // of the stored parts.
    ItemValues[kFullRateAmount] = RoundedDollars(ItemValues[kFullRateAmount]);
    ItemValues[kLowRateAmount] = RoundedDollars(ItemValues[kMilesOverLimit] * kLowRate);
    ItemValues[kMileageExpense] = ItemValues[kFullRateAmount] + ItemValues[kLowRateAmount];
    const double actual = ItemValues[kActualVehicleExpense1] + ItemValues[kActualVehicleExpense2];
    // The larger of the mileage and the actual cost counts, compared for both vehicles as a whole
    // and not one by one. kExpenseSums needs the result.
    ItemValues[kVehicleExpense] = ItemValues[kMileageExpense] > actual ? ItemValues[kMileageExpense] : actual;

    ApplySumList(kExpenseSums);
    // Has to come before the minimums and totals, or a negative unreimbursed amount would become
    // the fully deductible one.
    FloorAtZero({kExcessReimbursementA, kExcessReimbursementB, kUnreimbursedA, kUnreimbursedB});
    // With 500 unreimbursed and 300 reported, 300 is fully deductible and kTotalSums leaves 200 as
    // remaining. With 800 reported, the limit is 500 and nothing remains.
    ApplyMinList(kLimits);
    ApplySumList(kTotalSums);
    // Column B: 20 percent of the meals and entertainment is not deductible.
    ItemValues[kMealsNotDeductible] = RoundedDollars(ItemValues[kRemainingExpensesB] * kMealsPart);
    // Subtracting the rounded part keeps the two in step with the remaining amount: 255 splits
    // into 51 and 204.
    ItemValues[kDeductibleExpensesB] = ItemValues[kRemainingExpensesB] - ItemValues[kMealsNotDeductible];
    ItemValues[kTotalDeductibleExpenses] = ItemValues[kDeductibleExpensesA] + ItemValues[kDeductibleExpensesB];

    total += ItemValues[kTotalFullyDeductible];
    StoreItems(kExpenseStores);
    // The fractions turn into percentages only here, after their last use as factors; doing it
    // earlier would make the business expenses a hundred times too large.
    ItemValues[kBusinessPercent1] *= kPercent;
    ItemValues[kBusinessPercent2] *= kPercent;
    StoreItemsWithDecimals(kPercentStores, 4);
    StoreItems(kVehicleStores);
    ApplyCarryCode(kTotalExcessReimbursement, kExcessCarryCode);
    ApplyCarryCode(kTotalDeductibleExpenses, kScheduleACarryCode);
  });
  // Stored once after the loop, so Form 1040 gets the sum over the copies and not the last copy's
  // amount.
  StoreNumberOn(f1040::kForm, f1040::kReimbursedExpenses, total);
}
