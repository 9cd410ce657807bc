// Form 8606: nondeductible IRA contributions, the basis and the nontaxable part
// of the distributions, for the taxpayer's and the spouse's copy.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "form_items/f8606.h"
#include "model/formtypes.h"

using namespace form_items::f8606;

namespace {

// Each sum: the item, the items that make it (a minus sign subtracts one), 0; a last 0 ends the list.
constexpr int16_t kSums[] = {
    kTotalContributions, kMadeIn1988, kMadeIn1989, kOtherContributions, 0,                 //
    kBasisWithContributions, kContributionsFor1988, kEarlierBasis, kEarlierContributions, 0,  //
    kBasisBefore1989, kBasisWithContributions, -kContributedIn1989, 0,                     //
    kBasis, kBasisBefore1989, kOtherBasis, 0,                                              //
    kValueAndDistributions, kValueOfIras, kDistributions, 0,                               //
    0};
constexpr int16_t kBasisStores[] = {kTotalContributions, kBasisWithContributions, kBasisBefore1989, kBasis,
                                    kValueAndDistributions, 0};
constexpr int16_t kRatioStores[] = {kNontaxableRatio, 0};
constexpr int16_t kDistributionStores[] = {kNontaxableDistributions, kRemainingBasis, 0};

}  // namespace

void ComputeForm8606() {
  ReturnIdentity names;
  ReadReturnIdentity(&names);
  char previous = 0;
  ForEachFormCopy(kForm, FormTypeOf(kForm).maxMultiples, [&](int copy) {
    LoadItems(kMadeIn1988, kDistributions);
    const char code = OwnerCodeOfCopy(kOwner, copy, previous);
    previous = code;
    WriteOwnerIdentity(names, code);
    ApplySumList(kSums);
    // Basis over value and distributions, at most 1; nothing to divide by without them.
    double ratio = ItemValues[kValueAndDistributions] > 0 ? ItemValues[kBasis] / ItemValues[kValueAndDistributions] : 0;
    if (ratio > 1) ratio = 1;
    ItemValues[kNontaxableRatio] = NotBelowZero(ratio);
    ItemValues[kNontaxableDistributions] = RoundedDollars(ItemValues[kDistributions] * ItemValues[kNontaxableRatio]);
    ItemValues[kRemainingBasis] = ItemValues[kBasis] - ItemValues[kNontaxableDistributions];
    StoreItems(kBasisStores);
    StoreItemsWithDecimals(kRatioStores, 4);
    StoreItems(kDistributionStores);
  });
}
