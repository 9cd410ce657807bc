// Form 3903: moving expenses with the distance test and the dollar limits; the
// deduction goes to Schedule A item 41.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "form_items/f3903.h"
#include "form_items/schedA.h"

using namespace form_items::f3903;
namespace schedA = form_items::schedA;

namespace {

constexpr double kMealsPart = 0.8;
constexpr double kMinimumDistance = 35;
constexpr double kHouseHuntingLimit = 1500;  // house hunting and temporary quarters
constexpr double kTotalLimit = 3000;         // with the residence expenses
constexpr double kSeparateHouseHuntingLimit = 750;
constexpr double kSeparateTotalLimit = 1500;

constexpr int16_t kStores[] = {kDistance, kMoveMealsPart, kMoveExpenses, kHuntingMealsPart, kHuntingExpenses,
                               kQuartersMealsPart, kQuartersExpenses, kHuntingAndQuarters, kLimitedHuntingAndQuarters,
                               kRealEstateAndLimited, kLimitedExpenses, kMovingDeduction, 0};

}  // namespace

void ComputeForm3903() {
  LoadItems(kMilesToNewWorkplace, kNewResidenceExpenses);
  // Meals count at 80 percent and are rounded before they enter any sum: 250 becomes 200. The
  // three meal parts must be ready before the expense totals below.
  ItemValues[kMoveMealsPart] = RoundedDollars(ItemValues[kMoveMeals] * kMealsPart);
  ItemValues[kHuntingMealsPart] = RoundedDollars(ItemValues[kHuntingMeals] * kMealsPart);
  ItemValues[kQuartersMealsPart] = RoundedDollars(ItemValues[kQuartersMeals] * kMealsPart);
  // Filing status 2 halves both dollar limits.
  const bool separate = FilingStatusIndex == 2;
  const double firstLimit = separate ? kSeparateHouseHuntingLimit : kHouseHuntingLimit;
  const double secondLimit = separate ? kSeparateTotalLimit : kTotalLimit;

  ItemValues[kDistance] = ItemValues[kMilesToNewWorkplace] - ItemValues[kMilesToOldWorkplace];
  ItemValues[kMoveExpenses] = ItemValues[kMoveTravel] + ItemValues[kMoveMealsPart];
  ItemValues[kHuntingExpenses] = ItemValues[kHuntingTravel] + ItemValues[kHuntingMealsPart];
  ItemValues[kQuartersExpenses] = ItemValues[kQuartersLodging] + ItemValues[kQuartersMealsPart];
  ItemValues[kHuntingAndQuarters] = ItemValues[kHuntingExpenses] + ItemValues[kQuartersExpenses];
  // The first limit covers house hunting and temporary quarters together: 1,200 and 700 make
  // 1,900, of which 1,500 remains.
  ItemValues[kLimitedHuntingAndQuarters] = Smaller(ItemValues[kHuntingAndQuarters], firstLimit);
  ItemValues[kRealEstateAndLimited] =
      ItemValues[kOldResidenceExpenses] + ItemValues[kNewResidenceExpenses] + ItemValues[kLimitedHuntingAndQuarters];
  // The second limit applies to the amount already cut by the first. Residence expenses of 2,000
  // plus the 1,500 make 3,500, limited to 3,000.
  ItemValues[kLimitedExpenses] = Smaller(ItemValues[kRealEstateAndLimited], secondLimit);
  // Household goods and the travel of the move itself are added after the limits, so neither limit
  // touches them.
  ItemValues[kMovingDeduction] = ItemValues[kHouseholdGoods] + ItemValues[kMoveExpenses] + ItemValues[kLimitedExpenses];
  ItemValues[kDistance] = NotBelowZero(ItemValues[kDistance]);
  // Exactly 35 miles passes the test. At 40 miles to the new workplace and 10 to the old, the
  // distance is 30 and the deduction becomes zero, while the expense items above keep their
  // amounts and are still stored.
  if (ItemValues[kDistance] < kMinimumDistance) ItemValues[kMovingDeduction] = 0;
  StoreItems(kStores);
  StoreNumberOn(schedA::kForm, schedA::kMovingExpenses, ItemValues[kMovingDeduction]);
}
