/*
 * Figures gross income both by the cash and by the accrual method on each farm copy, picks one,
 * and subtracts the allowed deductions to get the net profit. The sums are split into several
 * lists so that negative intermediate results can be raised to zero before the next list reads
 * them. Net profits build up in three running totals, which are written after the last copy: one
 * to Form 1040, two to copy 1 of the schedule. ComputeScheduleSE reads those two, so it needs this
 * computation to have run first.
 */
#include "compute/scheduleF.h"

#include "compute/framework.h"
#include "compute/schedules.h"
#include "form_items/f1040.h"
#include "form_items/schedF.h"
#include "model/formtypes.h"
#include "model/position.h"

using namespace form_items::schedF;
namespace f1040 = form_items::f1040;

namespace {

constexpr int kScheduleF = kForm;

// Each sum: the item, the items that make it (a minus sign subtracts one), 0; a last 0 ends the list.
constexpr int16_t kAccrualSums[] = {
    kAccrualNetDistributions, kAccrualCooperativeDistributions, -kAccrualCooperativeNonincome, 0,  //
    kAccrualIncome, kAccrualSales, kAccrualNetDistributions, kProgramPaymentsCash, kProgramPaymentsMaterials,
    kAccrualCccLoans, kAccrualCropInsurance, kAccrualCustomHire, kAccrualOtherIncome, 0,          //
    kInventoryAndPurchases, kInventoryAtBeginning, kProductsPurchased, 0,                        //
    kCostOfProductsSold, kInventoryAndPurchases, -kInventoryAtEnd, 0,                            //
    0};
constexpr int16_t kIncomeSums[] = {
    kAccrualGrossIncome, kAccrualIncome, -kCostOfProductsSold, 0,            //
    kLivestockProfit, kLivestockSales, -kLivestockCost, 0,                   //
    kNetDistributions, kCooperativeDistributions, -kCooperativeNonincome, 0,  //
    0};
constexpr int16_t kGrossSums[] = {
    kGrossIncome, kLivestockProfit, kRaisedSales, kNetDistributions, kTaxableAgriculturalPayments, kCccLoansElected,
    kTaxableCccLoans, kTaxableCropInsurance, kCropInsuranceFrom1987, kCustomHireIncome, kOtherIncome, 0,  //
    kLaborLessJobsCredit, kLaborHired, -kJobsCredit, 0,                                                   //
    0};
// Deductions not allowed are taken back out before the profit is figured: gross income of 50000,
// deductions of 60000 and 4000 not allowed give 56000 allowed and a net of -6000. A loss is kept
// negative.
constexpr int16_t kProfitSums[] = {
    kTotalDeductions, kBreedingFees, kChemicals, kLaborLessJobsCredit, kConservation, kMachineHire, kDepreciation,
    kPensionAndProfitSharing, kEmployeeBenefits, kRent, kFeed, kRepairs, kFertilizers, kSeeds, kFreight, kStorage,
    kGasoline, kSupplies, kInsurance, kTaxes, kMortgageInterest, kOtherInterest, kUtilities, kVeterinary,
    kOtherExpenses, 0,                                                 //
    kDeductionsAllowed, kTotalDeductions, -kDeductionsNotAllowed, 0,  //
    kNetFarmProfit, kGrossIncome, -kDeductionsAllowed, 0,             //
    0};
constexpr int16_t kCashStores[] = {kLivestockProfit, kNetDistributions, kOtherIncome, 0};
constexpr int16_t kCommonStores[] = {kGrossIncome,     kLaborLessJobsCredit, kOtherExpenses,
                                     kTotalDeductions, kDeductionsAllowed,   kNetFarmProfit, 0};
constexpr int16_t kAccrualStores[] = {kAccrualNetDistributions, kAccrualOtherIncome, kAccrualIncome,
                                      kInventoryAndPurchases,   kCostOfProductsSold, kAccrualGrossIncome, 0};
// Kept apart from the other lists because these totals are known only after the last copy.
constexpr int16_t kOwnerStores[] = {kYourNetFarmProfit, kSpouseNetFarmProfit, 0};

}  // namespace

void ComputeScheduleF() {
  ReturnIdentity identity;
  // Read before the walk, since it moves the position to Form 1040.
  ReadReturnIdentity(&identity);
  double total = 0.0;
  double yours = 0.0;
  double spouse = 0.0;
  double* item = ItemValues;

  ForEachFormCopy(kScheduleF, FormTypeOf(kScheduleF).maxMultiples, [&](int) {
    LoadItems(kLivestockSales, kInventoryAtEnd);
    const char code = OwnerCode(kOwner);
    WriteOwnerIdentity(identity, code);
    TotalDetailSchedules(28, 99);
    ApplySumList(kAccrualSums);
    // Inventory and purchases of 3000 against 4500 at the end give -1500, which becomes 0;
    // otherwise kIncomeSums would raise the accrual gross income by it.
    if (item[kCostOfProductsSold] < 0) item[kCostOfProductsSold] = 0;
    ApplySumList(kIncomeSums);
    if (item[kNetDistributions] < 0) item[kNetDistributions] = 0;
    ApplySumList(kGrossSums);
    if (item[kLaborLessJobsCredit] < 0) item[kLaborLessJobsCredit] = 0;
    // Must precede kProfitSums, which takes its gross income from this item whichever method
    // supplied it.
    if (item[kGrossIncome] == 0) item[kGrossIncome] = item[kAccrualGrossIncome];  // Part I empty: the accrual method
    ApplySumList(kProfitSums);
    // The results of both methods are written, so that neither part keeps
    // figures of an earlier computation.
    StoreItems(kCashStores);
    StoreItems(kCommonStores);
    StoreItems(kAccrualStores);
    // Losses count too: 8000 for the taxpayer and -3000 for the spouse give a total of 5000. A
    // code other than S counts as the taxpayer's, as in WriteOwnerIdentity.
    total += item[kNetFarmProfit];
    (code == 'S' ? spouse : yours) += item[kNetFarmProfit];
  });

  CurrentPosition = {f1040::kForm, 1, f1040::kFarmIncome, 1};
  StoreNumber(total);
  // The position was moved to Form 1040 for the total, so it must return to copy 1 before the
  // owner totals are stored.
  CurrentPosition = {kScheduleF, 1, 1, 1};
  item[kYourNetFarmProfit] = yours;
  item[kSpouseNetFarmProfit] = spouse;
  StoreItems(kOwnerStores);
}
