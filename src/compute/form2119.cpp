// Form 2119: gain on the sale of a principal residence, its exclusion and the part
// postponed into a new residence; the taxable gain goes by a carry code.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "form_items/f2119.h"

using namespace form_items::f2119;

namespace {

// Figures the gain on a home sale, takes off the exclusion, splits the rest into a taxable and a
// postponed part, and sends on whichever gain is left at the end. Figure works on the shared
// ItemValues and returns the number of the item with that gain, which ComputeForm2119 passes to
// ApplyCarryCode after storing. FilingStatusIndex must be set beforehand, as it picks the
// exclusion limit.
constexpr double kExclusionLimit = 125000;
constexpr double kSeparateExclusionLimit = 62500;
constexpr int16_t kIdentification[] = {kNameLine, kYourSsn, kAddress, kSpouseSsn, kCityStateZip};
constexpr int16_t kStores[] = {kAmountRealized, kGainOnSale, kExclusion, kGainAfterExclusion, kAdjustedSalesPrice,
                               kTaxableGain, kPostponedGain, kNewResidenceBasis, 0};

// The item holding the gain that is carried on.
int Figure() {
  ItemValues[kAmountRealized] = ItemValues[kSellingPrice] - ItemValues[kExpenseOfSale];
  ItemValues[kGainOnSale] = ItemValues[kAmountRealized] - ItemValues[kBasisOfResidenceSold];
  // Cleared first, so the early return and the skipped branches below store zeros.
  ItemValues[kExclusion] = ItemValues[kGainAfterExclusion] = ItemValues[kAdjustedSalesPrice] =
      ItemValues[kTaxableGain] = ItemValues[kPostponedGain] = ItemValues[kNewResidenceBasis] = 0;
  // A loss, or a planned replacement, ends here without exclusion or postponement; a loss becomes
  // 0.
  if (ItemValues[kGainOnSale] <= 0 || CellExists(kWillReplaceYes)) {
    ItemValues[kGainOnSale] = NotBelowZero(ItemValues[kGainOnSale]);
    return kGainOnSale;
  }
  int result = kGainOnSale;
  if (CellExists(kExclusionYes)) {
    ItemValues[kExclusion] =
        Smaller(FilingStatusIndex == 2 ? kSeparateExclusionLimit : kExclusionLimit, ItemValues[kGainOnSale]);
    ItemValues[kGainAfterExclusion] = ItemValues[kGainOnSale] - ItemValues[kExclusion];
    result = kGainAfterExclusion;
  }
  if (ItemValues[result] > 0 && CellExists(kNewResidenceYes)) {
    ItemValues[kAdjustedSalesPrice] = ItemValues[kAmountRealized] - ItemValues[kFixingUpExpenses];
    // With an adjusted price of 185,000, no exclusion, a new home at 150,000 and a gain of 90,000,
    // 35,000 is taxable, 55,000 is postponed and the new basis is 95,000.
    ItemValues[kTaxableGain] = Smaller(
        NotBelowZero(ItemValues[kAdjustedSalesPrice] - ItemValues[kExclusion] - ItemValues[kCostOfNewResidence]),
        ItemValues[result]);
    ItemValues[kPostponedGain] = ItemValues[result] - ItemValues[kTaxableGain];
    ItemValues[kNewResidenceBasis] = ItemValues[kCostOfNewResidence] - ItemValues[kPostponedGain];
    result = kTaxableGain;
  }
  return result;
}

}  // namespace

void ComputeForm2119() {
  LoadItems(kSellingPrice, kBasisOfResidenceSold);
  LoadItems(kFixingUpExpenses, kCostOfNewResidence);
  const int result = Figure();
  CopyIdentification(kIdentification, 5);
  StoreItems(kStores);
  ApplyCarryCode(result, kGainCarryCode);
}
