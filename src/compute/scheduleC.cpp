#include "compute/scheduleC.h"

#include "compute/framework.h"
#include "compute/schedules.h"
#include "form_items/f1040.h"
#include "form_items/schedC.h"
#include "model/formtypes.h"
#include "model/position.h"

using namespace form_items::schedC;
namespace f1040 = form_items::f1040;

namespace {

constexpr int kScheduleC = kForm;

// Each sum: the item, the items that make it (a minus sign subtracts one), 0; a last 0 ends the list.
constexpr int16_t kIncomeSums[] = {
    kTotalCosts, kInventoryAtBeginning, kPurchases, kCostOfLabor, kMaterials, kOtherCosts, 0,  //
    kNetCostOfGoods, kTotalCosts, -kInventoryAtEnd, 0,                                         //
    kNetReceipts, kGrossReceipts, -kReturnsAndAllowances, 0,                                   //
    kCostOfGoodsSold, kNetCostOfGoods, 0,                                                      //
    kGrossProfit, kNetReceipts, -kCostOfGoodsSold, 0,                                          //
    kGrossIncome, kGrossProfit, kOtherIncome, 0,                                               //
    kDeductibleMeals, kMealsAndEntertainment, -kNondeductibleMeals, 0,                         //
    kWagesLessJobsCredit, kWages, -kJobsCredit, 0,                                             //
    0};
constexpr int16_t kProfitSums[] = {
    kTotalDeductions, kAdvertising, kRepairs, kBadDebts, kSupplies, kBankCharges, kTaxes, kCarAndTruck, kTravel,
    kCommissions, kDepletion, kDepreciation, kDues, kDeductibleMeals, kEmployeeBenefits, kUtilities, kFreight,
    kInsurance, kWagesLessJobsCredit, kMortgageInterest, kOtherInterest, kLaundryAndCleaning,
    kLegalAndProfessional, kOfficeExpense, kPensionAndProfitSharing, kRentOnBusinessProperty, kOtherExpenses,
    0,                                                                               //
    kNetProfit, kGrossIncome, -kTotalDeductions, 0,                                  //
    kNetProfitForForm1040, kNetProfit, -kAtRiskAdjustment, -kPassiveAdjustment, 0,  //
    0};
constexpr int16_t kCopyStores[] = {
    kNetReceipts, kCostOfGoodsSold, kGrossProfit, kOtherIncome, kGrossIncome, kDeductibleMeals,
    kWagesLessJobsCredit, kOtherExpenses, kTotalDeductions, kNetProfit,
    kNetProfitForForm1040, kOtherCosts, kTotalCosts, kNetCostOfGoods, 0};
constexpr int16_t kOwnerStores[] = {kYourNetProfit, kSpouseNetProfit, 0};

}  // namespace

void ComputeScheduleC() {
  ReturnIdentity identity;
  ReadReturnIdentity(&identity);
  double total = 0.0;
  double yours = 0.0;
  double spouse = 0.0;

  ForEachFormCopy(kScheduleC, FormTypeOf(kScheduleC).maxMultiples, [&](int) {
    LoadItems(kGrossReceipts, kInventoryAtEnd);
    const char code = OwnerCode(kOwner);
    WriteOwnerIdentity(identity, code);
    TotalDetailSchedules(16, 99);
    ApplySumList(kIncomeSums);
    if (ItemValues[kDeductibleMeals] < 0) ItemValues[kDeductibleMeals] = 0;
    if (ItemValues[kWagesLessJobsCredit] < 0) ItemValues[kWagesLessJobsCredit] = 0;
    ApplySumList(kProfitSums);
    StoreItems(kCopyStores);
    total += ItemValues[kNetProfitForForm1040];
    (code == 'S' ? spouse : yours) += ItemValues[kNetProfitForForm1040];
  });

  CurrentPosition = {f1040::kForm, 1, f1040::kBusinessIncome, 1};
  StoreNumber(total);
  CurrentPosition = {kScheduleC, 1, 1, 1};
  ItemValues[kYourNetProfit] = yours;
  ItemValues[kSpouseNetProfit] = spouse;
  StoreItems(kOwnerStores);
}
