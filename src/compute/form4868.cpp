// Form 4868: the automatic extension request with the tax and payments of Form 1040.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "form_items/f1040.h"
#include "form_items/f4868.h"

using namespace form_items::f4868;
namespace f1040 = form_items::f1040;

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
    ItemValues[kTotalTaxLiability] = NumberOf(f1040::kForm, f1040::kTotalTax);
    ItemValues[kTaxWithheld] =
        NumberOf(f1040::kForm, f1040::kWithheld) + NumberOf(f1040::kForm, f1040::kExcessSocialSecurity);
    ItemValues[kEstimatedTaxPayments] = NumberOf(f1040::kForm, f1040::kEstimatedPayments);
  }
  ItemValues[kTotalPayments] =
      ItemValues[kTaxWithheld] + ItemValues[kEstimatedTaxPayments] + ItemValues[kOtherPayments];
  ItemValues[kBalanceDue] = NotBelowZero(ItemValues[kTotalTaxLiability] - ItemValues[kTotalPayments]);
  StoreItems(kStores);
}
