// Form 4255: recapture of investment credit, four properties on every copy; the
// total recapture to Form 1040 item 158.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "form_items/f1040.h"
#include "form_items/f4255.h"
#include "model/formtypes.h"

using namespace form_items::f4255;
namespace f1040 = form_items::f1040;

namespace {

// Rates and percentages are held as whole numbers, so 10 stands for 10 percent.
constexpr double kPercent = 100;

constexpr int16_t kCopyStores[] = {kQualifiedInvestmentA, kQualifiedInvestmentB, kQualifiedInvestmentC,
                                   kQualifiedInvestmentD, kOriginalCreditA, kOriginalCreditB, kOriginalCreditC,
                                   kOriginalCreditD, kTentativeRecaptureA, kTentativeRecaptureB, kTentativeRecaptureC,
                                   kTentativeRecaptureD, 0};
constexpr int16_t kTotalStores[] = {kTotalTentativeRecapture, kRecaptureTax, kIncreaseInTax, 0};

}  // namespace

void ComputeForm4255() {
  // Lives outside the loop and is captured by reference, so it gathers the recapture of all
  // copies.
  double total = 0;
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [&](int) {
    LoadItems(kOriginalRateA, kRecapturePercentageD);
    // The offset k steps from property A to D, which needs consecutive item numbers for the four
    // columns of each row.
    for (int k = 0; k < 4; ++k) {
      // Original credit, the part no longer allowed, and the part recaptured.
      ItemValues[kQualifiedInvestmentA + k] =
          RoundedDollars(ItemValues[kCostA + k] * ItemValues[kApplicablePercentageA + k] / kPercent);
      // Each step builds on the rounded result before it. A cost of 10,000 at 60 percent gives a
      // qualified investment of 6,000; a rate of 10 makes the credit 600, and a recapture
      // percentage of 40 takes back 240.
      ItemValues[kOriginalCreditA + k] =
          RoundedDollars(ItemValues[kOriginalRateA + k] / kPercent * ItemValues[kQualifiedInvestmentA + k]);
      ItemValues[kTentativeRecaptureA + k] =
          RoundedDollars(ItemValues[kRecapturePercentageA + k] / kPercent * ItemValues[kOriginalCreditA + k]);
      total += ItemValues[kTentativeRecaptureA + k];
    }
    StoreItems(kCopyStores);
  });

  // The total on copy 1, which exists afterwards.
  PositionOnFormCopy(kForm, 1);
  // Set only after the loop, when the sum is complete. The other amounts are loaded while
  // positioned on copy 1, so they come from that copy.
  ItemValues[kTotalTentativeRecapture] = total;
  LoadItems(kAtRiskRecapture, kUnusedCredit);
  ItemValues[kRecaptureTax] = ItemValues[kTotalTentativeRecapture] + ItemValues[kAtRiskRecapture];
  ItemValues[kIncreaseInTax] = ItemValues[kRecaptureTax] - ItemValues[kUnusedCredit];
  StoreItems(kTotalStores);
  CopyCellTo(f1040::kForm, f1040::kForm4255Recapture, FindCell(kIncreaseInTax));
}
