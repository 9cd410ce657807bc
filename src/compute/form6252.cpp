#include "compute/form6252.h"

#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/schedules.h"
#include "form_items/f4797.h"
#include "form_items/f6252.h"
#include "form_items/schedD.h"
#include "model/formtypes.h"

namespace {

constexpr int kForm6252 = form_items::f6252::kForm;
constexpr int kScheduleD = form_items::schedD::kForm;
constexpr int kForm4797 = form_items::f4797::kForm;

constexpr int16_t kSaleYearSums[] = {
    17, 14, -16, 0,      //
    20, 18, -19, 0,      //
    23, 20, 21,  22, 0,  //
    24, 14, -23, 0,      //
    27, 24, -26, 0,      //
    28, 16, -23, 0,      //
    0};
constexpr int16_t kSaleYearStores[] = {17, 20, 23, 24, 27, 28, 29, 0};
constexpr int16_t kPercentageStores[] = {31, 0};
constexpr int16_t kPaymentStores[] = {32, 34, 37, 39, 0};
constexpr int16_t kRelatedStores[] = {58, 59, 60, 61, 63, 0};
constexpr int16_t kNoProfit[] = {28, 29, 31, 32, 34, 37, 39, 57, 58, 59, 60, 61, 63};

struct SaleTotals {
  double shortTerm = 0;
  double longTerm = 0;
  double business = 0;
  double ordinary = 0;
};

void ComputeSale(SaleTotals* totals) {
  double* item = ItemValues;
  const bool yearOfSale = CellExists(14);
  LoadItems(yearOfSale ? 14 : 31, 38);
  LoadItems(56, 62);

  bool profit = true;
  if (yearOfSale) {
    ApplySumList(kSaleYearSums);
    item[28] = NotBelowZero(item[28]);
    item[29] = item[17] + item[28];
    if (item[24] <= 0 || item[27] <= 0 || item[29] <= 0) {
      for (int i : kNoProfit) item[i] = 0;
      profit = false;
    } else {
      item[31] = item[27] / item[29];  // gross profit percentage
      item[32] = item[28];
    }
  } else {
    if (item[31] > 1) item[31] /= 100;  // typed as a percentage
    item[32] = 0;
  }

  if (profit) {
    item[34] = item[32] + item[33];
    item[37] = RoundedDollars(item[34] * item[31]);
    item[39] = NotBelowZero(item[37] - item[38]);
    double gain = item[39];
    double ordinary = item[38];
    // A related party's resale adds the deemed payment of lines 28 to 33.
    item[58] = NotBelowZero(Smaller(item[56], item[57]));
    if (item[58] != 0) {
      item[59] = item[34] + item[36];
      item[60] = NotBelowZero(item[58] - item[59]);
      item[61] = RoundedDollars(item[60] * item[31]);
      item[63] = NotBelowZero(item[61] - item[62]);
      gain += item[63];
      ordinary += item[62];
    } else {
      item[59] = item[60] = item[61] = item[63] = 0;
    }
    if (CellExists(66)) totals->shortTerm += gain;
    else if (CellExists(68)) totals->business += gain;
    else totals->longTerm += gain;
    totals->ordinary += ordinary;
  }

  if (yearOfSale) {
    StoreItems(kSaleYearStores);
    const double ratio = item[31];
    item[31] = ratio * 100;
    StoreItemsWithDecimals(kPercentageStores, 4);
    item[31] = ratio;
  }
  StoreItems(kPaymentStores);
  StoreItems(kRelatedStores);
}

}  // namespace

void ComputeForm6252() {
  SaleTotals totals;
  ForEachFormCopy(kForm6252, FormTypeOf(kForm6252).maxMultiples, [&](int) {
    ComputeSale(&totals);
  });
  StoreNumberOn(kScheduleD, 27, totals.shortTerm);
  StoreNumberOn(kScheduleD, 54, totals.longTerm);
  StoreNumberOn(kForm4797, 17, totals.business);
  StoreNumberOn(kForm4797, 47, totals.ordinary);
}
