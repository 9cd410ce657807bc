/*
 * Works out each property's expenses, income and deductible loss copy by copy, then builds the
 * form's summary lines on copy 1 and sends the final total to Form 1040. The sum lists drive the
 * arithmetic over the shared ItemValues array, and the store lists name the results that go back
 * into cells. Scratch items carry totals from the copies to the summary and stand in no store
 * list. The copies must be finished before the summary, because its first sums read those scratch
 * totals.
 */
#include "compute/scheduleE.h"

#include "compute/framework.h"
#include "compute/schedules.h"
#include "form_items/f1040.h"
#include "form_items/schedE.h"
#include "model/formtypes.h"

using namespace form_items::schedE;
namespace f1040 = form_items::f1040;

namespace {

constexpr int kScheduleE = kForm;

// Scratch items past the form's last item: totals across the properties of every
// copy, then their profits and losses.
constexpr int kRentsAcross = 250;
constexpr int kRoyaltiesAcross = 251;
constexpr int kMortgageInterestAcross = 252;
constexpr int kExpensesAcross = 253;
constexpr int kDepreciationAcross = 254;
// Profits and losses lie outside the kAcrossTotals group because no sum list sets them: the
// property loop adds to them directly, so they can build up in ItemValues over all copies.
constexpr int kProfitsAcross = 255;
constexpr int kLossesAcross = 256;
// The five totals are reached as kFirstScratch + i, so their numbers must stay consecutive and in
// the order of the across array.
constexpr int kFirstScratch = kRentsAcross;
constexpr int kAcrossTotals = 5;  // kRentsAcross to kDepreciationAcross

// Each sum: the item, the items that make it (a minus sign subtracts one), 0; a last 0 ends the list.
constexpr int16_t kCopySums[] = {
    kRentsAcross, kRentsA, kRentsB, kRentsC, 0,                                       //
    kRoyaltiesAcross, kRoyaltiesA, kRoyaltiesB, kRoyaltiesC, 0,                       //
    kMortgageInterestAcross, kMortgageInterestA, kMortgageInterestB, kMortgageInterestC, 0,  //
    kExpensesA, kAdvertisingA, kAutoAndTravelA, kCleaningA, kCommissionsA, kInsuranceA, kLegalFeesA,
    kMortgageInterestA, kOtherInterestA, kRepairsA, kSuppliesA, kTaxesA, kUtilitiesA, kWagesA, kOtherExpensesA, 0,  //
    kExpensesB, kAdvertisingB, kAutoAndTravelB, kCleaningB, kCommissionsB, kInsuranceB, kLegalFeesB,
    kMortgageInterestB, kOtherInterestB, kRepairsB, kSuppliesB, kTaxesB, kUtilitiesB, kWagesB, kOtherExpensesB, 0,  //
    kExpensesC, kAdvertisingC, kAutoAndTravelC, kCleaningC, kCommissionsC, kInsuranceC, kLegalFeesC,
    kMortgageInterestC, kOtherInterestC, kRepairsC, kSuppliesC, kTaxesC, kUtilitiesC, kWagesC, kOtherExpensesC, 0,  //
    kExpensesAcross, kExpensesA, kExpensesB, kExpensesC, 0,                           //
    kDepreciationAcross, kDepreciationA, kDepreciationB, kDepreciationC, 0,           //
    kTotalExpensesA, kExpensesA, kDepreciationA, 0,                                   //
    kTotalExpensesB, kExpensesB, kDepreciationB, 0,                                   //
    kTotalExpensesC, kExpensesC, kDepreciationC, 0,                                   //
    kIncomeA, kRentsA, kRoyaltiesA, -kTotalExpensesA, 0,                              //
    kIncomeB, kRentsB, kRoyaltiesB, -kTotalExpensesB, 0,                              //
    kIncomeC, kRentsC, kRoyaltiesC, -kTotalExpensesC, 0,                              //
    0};
// Written while positioned on the copy being computed. Items left out, such as the scratch totals,
// stay in ItemValues only.
constexpr int16_t kCopyStores[] = {
    kOtherExpensesA,  kOtherExpensesB,  kOtherExpensesC,  kExpensesA,      kExpensesB, kExpensesC,
    kTotalExpensesA,  kTotalExpensesB,  kTotalExpensesC,  kIncomeA,        kIncomeB,   kIncomeC,
    kDeductibleLossA, kDeductibleLossB, kDeductibleLossC, 0};

// Order matters: the scratch totals move into the form's items first, and later sums read earlier
// results. Signs differ by part. kLosses is already negative and is added, so profits of 3000 and
// losses of -1500 give 1500; kPartnershipLosses is subtracted, so income of 2000 and losses of 500
// also give 1500.
constexpr int16_t kSummarySums[] = {
    kRentsTotal, kRentsAcross, 0,                                                      //
    kRoyaltiesTotal, kRoyaltiesAcross, 0,                                              //
    kMortgageInterestTotal, kMortgageInterestAcross, 0,                                //
    kExpensesTotal, kExpensesAcross, 0,                                                //
    kDepreciationTotal, kDepreciationAcross, 0,                                        //
    kProfits, kProfitsAcross, 0,                                                       //
    kLosses, kLossesAcross, 0,                                                         //
    kNetRentalProfit, kProfits, kLosses, 0,                                            //
    kTotalRental, kNetRentalProfit, kFarmRental, 0,                                    //
    kPassiveIncomeTotal, kPassiveIncome, 0,                                            //
    kNonpassiveIncomeTotal, kNonpassiveIncome, 0,                                      //
    kPassiveLossTotal, kPassiveLoss, 0,                                                //
    kNonpassiveLossTotal, kNonpassiveLoss, 0,                                          //
    kSection179Total, kSection179, 0,                                                  //
    kPartnershipIncome, kPassiveIncomeTotal, kNonpassiveIncomeTotal, 0,                //
    kPartnershipLosses, kPassiveLossTotal, kNonpassiveLossTotal, kSection179Total, 0,  //
    kPartnershipTotal, kPartnershipIncome, -kPartnershipLosses, 0,                     //
    kEstatePassiveIncomeTotal, kEstatePassiveIncome, 0,                                //
    kEstateOtherIncomeTotal, kEstateOtherIncome, 0,                                    //
    kEstatePassiveLossTotal, kEstatePassiveLoss, 0,                                    //
    kEstateDeductionTotal, kEstateDeduction, 0,                                        //
    kEstateIncome, kEstatePassiveIncomeTotal, kEstateOtherIncomeTotal, 0,              //
    kEstateLosses, kEstatePassiveLossTotal, kEstateDeductionTotal, 0,                  //
    kEstateTotal, kEstateIncome, -kEstateLosses, 0,                                    //
    kRemicTotal, kRemicTaxableIncome, kRemicIncome, 0,                                 //
    kWindfallTotal, kWindfallCredit, -kWindfallWithheld, 0,                            //
    kTotalIncome, kTotalRental, kPartnershipTotal, kEstateTotal, kRemicTotal, kWindfallTotal, 0,  //
    0};
// Besides the sums, this list holds items such as kPassiveLoss and kEstateDeduction that no sum
// list sets, so their totals are written back too.
constexpr int16_t kSummaryStores[] = {
    kRentsTotal, kRoyaltiesTotal, kMortgageInterestTotal, kExpensesTotal, kDepreciationTotal, kProfits, kLosses,
    kNetRentalProfit, kTotalRental, kPassiveLoss, kPassiveIncome, kNonpassiveLoss, kSection179, kNonpassiveIncome,
    kPassiveIncomeTotal, kNonpassiveIncomeTotal, kPassiveLossTotal, kNonpassiveLossTotal, kSection179Total,
    kPartnershipIncome, kPartnershipLosses, kPartnershipTotal, kEstatePassiveLoss, kEstatePassiveIncome,
    kEstateDeduction, kEstateOtherIncome, kEstatePassiveIncomeTotal, kEstateOtherIncomeTotal,
    kEstatePassiveLossTotal, kEstateDeductionTotal, kEstateIncome, kEstateLosses, kEstateTotal, kRemicTotal,
    kWindfallTotal, kTotalIncome, 0};

// Per property: income or loss, the two amounts added to a loss, the loss.
struct Property {
  // The fields are item numbers used as indexes into ItemValues, not amounts.
  int16_t income;
  int16_t added1;
  int16_t added2;
  int16_t loss;
};
// One row for each property column, so that a single loop can apply the loss rule to A, B and C.
constexpr Property kProperties[3] = {{kIncomeA, kAtRiskNotAllowedA, kPassiveNotAllowedA, kDeductibleLossA},
                                     {kIncomeB, kAtRiskNotAllowedB, kPassiveNotAllowedB, kDeductibleLossB},
                                     {kIncomeC, kAtRiskNotAllowedC, kPassiveNotAllowedC, kDeductibleLossC}};

}  // namespace

void ComputeScheduleE() {
  double* item = ItemValues;
  // Profits and losses are only ever added to below, so figures left from an earlier computation
  // would be counted again without this.
  for (int i = kFirstScratch; i <= kLossesAcross; ++i) item[i] = 0.0;
  // The totals column of copy 1 covers the properties of every copy.
  double across[kAcrossTotals] = {};

  // The copy number is not needed: the walk has already positioned on the copy that the loads and
  // stores work on.
  ForEachFormCopy(kScheduleE, FormTypeOf(kScheduleE).maxMultiples, [&](int) {
    LoadItems(kRentsA, kPassiveNotAllowedC);
    // Comes before the sums, which read the kOtherExpenses items that no list here sets.
    TotalDetailSchedules(23, 1);
    ApplySumList(kCopySums);
    // kCopySums sets the scratch totals anew for every copy, so they are saved here. With rents of
    // 9000 on one copy and 4000 on the next, the scratch item ends at 4000 while across[0] reaches
    // 13000.
    for (int i = 0; i < kAcrossTotals; ++i) across[i] += item[kFirstScratch + i];
    for (const Property& p : kProperties) {
      // Works on the sign of the income just summed. Rents of 5000 less expenses of 4000 and
      // depreciation of 3000 give -2000; with 500 not allowed the deductible loss is -1500, and
      // that amount, not -2000, goes into the losses.
      if (item[p.income] < 0) {
        item[p.loss] = item[p.income] + item[p.added1] + item[p.added2];
        item[kLossesAcross] += item[p.loss];
      } else {
        // Set to zero explicitly, since ItemValues may still hold a loss from the cell or from the
        // copy before.
        item[p.loss] = 0;
        item[kProfitsAcross] += item[p.income];
      }
    }
    StoreItems(kCopyStores);
  });

  // The walk ends on another position, and the summary lines belong to copy 1, so loads and stores
  // must be brought back there.
  FindFormCopy(kScheduleE, 1);
  // Only amounts that the summary sums take as entered are loaded; the rest comes from the detail
  // totals, the scratch items or earlier sums.
  LoadItems(kFarmRental, kFarmRental);
  LoadItems(kRemicTaxableIncome, kWindfallWithheld);
  TotalDetailSchedules(25, 99);
  // Puts the totals of all copies over those of the last copy, just before kSummarySums reads
  // them.
  for (int i = 0; i < kAcrossTotals; ++i) item[kFirstScratch + i] = across[i];
  ApplySumList(kSummarySums);
  StoreItems(kSummaryStores);
  // Must follow the store, because it copies the cell of kTotalIncome and not the value in
  // ItemValues.
  CopyCellTo(f1040::kForm, f1040::kRentsRoyaltiesPartnerships, FindCell(kTotalIncome));
}
