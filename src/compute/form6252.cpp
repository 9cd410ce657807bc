#include "compute/form6252.h"

#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/schedules.h"
#include "form_items/f4797.h"
#include "form_items/f6252.h"
#include "form_items/schedD.h"
#include "model/formtypes.h"

using namespace form_items::f6252;
namespace schedD = form_items::schedD;

namespace {

constexpr int kForm4797 = form_items::f4797::kForm;

constexpr int16_t kSaleYearSums[] = {
    kPriceLessMortgages, kSellingPrice, -kMortgagesAssumed, 0,              //
    kAdjustedBasis, kCostOrBasis, -kDepreciation, 0,                        //
    kBasisAndExpenses, kAdjustedBasis, kSaleExpenses, kIncomeRecapture, 0,  //
    kProfitBeforeExclusion, kSellingPrice, -kBasisAndExpenses, 0,           //
    kGrossProfit, kProfitBeforeExclusion, -kExcludedGain, 0,                //
    kMortgagesOverBasis, kMortgagesAssumed, -kBasisAndExpenses, 0,          //
    0};
constexpr int16_t kSaleYearStores[] = {kPriceLessMortgages, kAdjustedBasis, kBasisAndExpenses, kProfitBeforeExclusion,
                                       kGrossProfit, kMortgagesOverBasis, kContractPrice, 0};
constexpr int16_t kPercentageStores[] = {kGrossProfitPercentage, 0};
constexpr int16_t kPaymentStores[] = {kYearOfSaleAmount, kPaymentsWithLine16, kTaxablePart, kInstallmentGain, 0};
constexpr int16_t kRelatedStores[] = {kSmallerPrice, kPaymentsBy1988, kPriceOverPayments, kRelatedTaxablePart,
                                      kRelatedGain, 0};
constexpr int16_t kNoProfit[] = {kMortgagesOverBasis, kContractPrice, kGrossProfitPercentage, kYearOfSaleAmount,
                                 kPaymentsWithLine16, kTaxablePart, kInstallmentGain, kFirstContractPrice,
                                 kSmallerPrice, kPaymentsBy1988, kPriceOverPayments, kRelatedTaxablePart, kRelatedGain};

struct SaleTotals {
  double shortTerm = 0;
  double longTerm = 0;
  double business = 0;
  double ordinary = 0;
};

void ComputeSale(SaleTotals* totals) {
  double* item = ItemValues;
  const bool yearOfSale = CellExists(kSellingPrice);
  LoadItems(yearOfSale ? kSellingPrice : kGrossProfitPercentage, kOrdinaryIncome);
  LoadItems(kRelatedSellingPrice, kRelatedOrdinaryIncome);

  bool profit = true;
  if (yearOfSale) {
    ApplySumList(kSaleYearSums);
    item[kMortgagesOverBasis] = NotBelowZero(item[kMortgagesOverBasis]);
    item[kContractPrice] = item[kPriceLessMortgages] + item[kMortgagesOverBasis];
    if (item[kProfitBeforeExclusion] <= 0 || item[kGrossProfit] <= 0 || item[kContractPrice] <= 0) {
      for (int i : kNoProfit) item[i] = 0;
      profit = false;
    } else {
      item[kGrossProfitPercentage] = item[kGrossProfit] / item[kContractPrice];
      item[kYearOfSaleAmount] = item[kMortgagesOverBasis];
    }
  } else {
    if (item[kGrossProfitPercentage] > 1) item[kGrossProfitPercentage] /= 100;  // typed as a percentage
    item[kYearOfSaleAmount] = 0;
  }

  if (profit) {
    item[kPaymentsWithLine16] = item[kYearOfSaleAmount] + item[kPaymentsReceived];
    item[kTaxablePart] = RoundedDollars(item[kPaymentsWithLine16] * item[kGrossProfitPercentage]);
    item[kInstallmentGain] = NotBelowZero(item[kTaxablePart] - item[kOrdinaryIncome]);
    double gain = item[kInstallmentGain];
    double ordinary = item[kOrdinaryIncome];
    // A related party's resale adds the deemed payment of lines 28 to 33.
    item[kSmallerPrice] = NotBelowZero(Smaller(item[kRelatedSellingPrice], item[kFirstContractPrice]));
    if (item[kSmallerPrice] != 0) {
      item[kPaymentsBy1988] = item[kPaymentsWithLine16] + item[kPriorPayments];
      item[kPriceOverPayments] = NotBelowZero(item[kSmallerPrice] - item[kPaymentsBy1988]);
      item[kRelatedTaxablePart] = RoundedDollars(item[kPriceOverPayments] * item[kGrossProfitPercentage]);
      item[kRelatedGain] = NotBelowZero(item[kRelatedTaxablePart] - item[kRelatedOrdinaryIncome]);
      gain += item[kRelatedGain];
      ordinary += item[kRelatedOrdinaryIncome];
    } else {
      item[kPaymentsBy1988] = item[kPriceOverPayments] = item[kRelatedTaxablePart] = item[kRelatedGain] = 0;
    }
    if (CellExists(kShortTermBox)) totals->shortTerm += gain;
    else if (CellExists(kBusinessPropertyBox)) totals->business += gain;
    else totals->longTerm += gain;
    totals->ordinary += ordinary;
  }

  if (yearOfSale) {
    StoreItems(kSaleYearStores);
    const double ratio = item[kGrossProfitPercentage];
    item[kGrossProfitPercentage] = ratio * 100;
    StoreItemsWithDecimals(kPercentageStores, 4);
    item[kGrossProfitPercentage] = ratio;
  }
  StoreItems(kPaymentStores);
  StoreItems(kRelatedStores);
}

}  // namespace

void ComputeForm6252() {
  SaleTotals totals;
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [&](int) {
    ComputeSale(&totals);
  });
  StoreNumberOn(schedD::kForm, schedD::kShortInstallmentGain, totals.shortTerm);
  StoreNumberOn(schedD::kForm, schedD::kLongInstallmentGain, totals.longTerm);
  StoreNumberOn(kForm4797, form_items::f4797::kInstallmentSaleGain, totals.business);
  StoreNumberOn(kForm4797, form_items::f4797::kInstallmentOrdinaryGain, totals.ordinary);
}
