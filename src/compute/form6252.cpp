// Form 6252: installment sale income of every sale (one copy each), added into
// Schedule D and Form 4797.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "model/formtypes.h"
#include "startup/state.h"

namespace {

constexpr int kForm = 30;
constexpr double kPercent = 100;

constexpr int16_t kSaleSums[] = {17, 14, -16, 0, 20, 18, -19, 0, 23, 20, 21, 22, 0,
                                 24, 14, -23, 0, 27, 24, -26, 0, 0};
constexpr int16_t kSaleStores[] = {17, 20, 23, 24, 27, 28, 29, 0};
constexpr int16_t kPercentageStores[] = {31, 0};
constexpr int16_t kPaymentStores[] = {32, 34, 37, 39, 0};
constexpr int16_t kRelatedStores[] = {58, 59, 60, 61, 63, 0};
constexpr int16_t kNoProfit[] = {28, 29, 31, 32, 34, 37, 39, 57, 58, 59, 60, 61, 63, 0};

struct Totals {
  double shortTerm = 0;
  double longTerm = 0;
  double business = 0;
  double ordinary = 0;
};

// The taxable part of this year's payments and of a related party's resale.
void TaxablePart(Totals* totals) {
  ItemValues[34] = ItemValues[32] + ItemValues[33];
  ItemValues[37] = RoundedDollars(ItemValues[34] * ItemValues[31]);
  ItemValues[39] = NotBelowZero(ItemValues[37] - ItemValues[38]);
  ItemValues[58] = NotBelowZero(Smaller(ItemValues[56], ItemValues[57]));
  double gain = ItemValues[39];
  double ordinary = ItemValues[38];
  if (ItemValues[58] != 0) {
    ItemValues[59] = ItemValues[34] + ItemValues[36];
    ItemValues[60] = NotBelowZero(ItemValues[58] - ItemValues[59]);
    ItemValues[61] = RoundedDollars(ItemValues[60] * ItemValues[31]);
    ItemValues[63] = NotBelowZero(ItemValues[61] - ItemValues[62]);
    gain = ItemValues[63];
    ordinary = ItemValues[62];
  } else {
    ItemValues[59] = ItemValues[60] = ItemValues[61] = ItemValues[63] = 0;
  }
  if (CellExists(66)) totals->shortTerm += gain;
  else if (CellExists(68)) totals->business += gain;
  else totals->longTerm += gain;
  totals->ordinary += ordinary;
}

}  // namespace

void ComputeForm6252() {
  Totals totals;
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [&](int) {
    const bool yearOfSale = CellExists(14);
    LoadItems(yearOfSale ? 14 : 31, 38);
    LoadItems(56, 62);
    bool profit = true;
    if (yearOfSale) {
      ApplySumList(kSaleSums);
      ItemValues[28] = NotBelowZero(ItemValues[16] - ItemValues[23]);
      ItemValues[29] = ItemValues[17] + ItemValues[28];
      profit = ItemValues[24] > 0 && ItemValues[27] > 0 && ItemValues[29] > 0;
      if (profit) {
        ItemValues[31] = ItemValues[27] / ItemValues[29];  // gross profit percentage
        ItemValues[32] = ItemValues[28];
      } else {
        for (const int16_t* item = kNoProfit; *item != 0; ++item) ItemValues[*item] = 0;
      }
    } else {
      if (ItemValues[31] > 1) ItemValues[31] /= kPercent;  // typed as a percentage
      ItemValues[32] = 0;
    }
    if (profit) TaxablePart(&totals);
    if (yearOfSale) {
      StoreItems(kSaleStores);
      ItemValues[31] *= kPercent;
      StoreItemsWithDecimals(kPercentageStores, 4);
    }
    StoreItems(kPaymentStores);
    StoreItems(kRelatedStores);
  });
  StoreNumberOn(5, 27, totals.shortTerm);
  StoreNumberOn(5, 54, totals.longTerm);
  StoreNumberOn(22, 17, totals.business);
  StoreNumberOn(22, 47, totals.ordinary);
}
