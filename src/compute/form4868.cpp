// Form 4868: the automatic extension request with the tax and payments of Form 1040.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "form_items/f4868.h"

using namespace form_items::f4868;

namespace {
constexpr int16_t kIdentification[] = {kNameLine, kYourSsn, kAddress, kSpouseSsn, kCityStateZip};
constexpr int16_t kStores[] = {kTotalTaxLiability, kTaxWithheld, kEstimatedTaxPayments, kTotalPayments,
                               kBalanceDue, 0};
}  // namespace

void ComputeForm4868() {
  LoadItems(kTotalTaxLiability, kOtherPayments);
  // The box keeps the typed identification, tax and payments.
  if (!CellExists(kKeepTypedAmounts)) {
    CopyIdentification(kIdentification, 5);
    ItemValues[kTotalTaxLiability] = NumberOf(1, 163);
    ItemValues[kTaxWithheld] = NumberOf(1, 165) + NumberOf(1, 169);
    ItemValues[kEstimatedTaxPayments] = NumberOf(1, 166);
  }
  ItemValues[kTotalPayments] =
      ItemValues[kTaxWithheld] + ItemValues[kEstimatedTaxPayments] + ItemValues[kOtherPayments];
  ItemValues[kBalanceDue] = NotBelowZero(ItemValues[kTotalTaxLiability] - ItemValues[kTotalPayments]);
  StoreItems(kStores);
}
