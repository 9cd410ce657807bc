// Form 8615: the tax of a child with investment income at the parent's rate,
// carried to Form 1040 item 139.
#include <cmath>

#include "compute/form1040.h"
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "form_items/f1040.h"
#include "form_items/f8615.h"

using namespace form_items::f8615;
namespace f1040 = form_items::f1040;

namespace {

constexpr double kInvestmentFloor = 1000;  // the rules apply above it
constexpr double kTaxTableLimit = 50000;
constexpr double kHundredths = 100;

// Cleared when there is no tax to figure: the zero list, and the table and
// schedule parts of the parent's taxes, which would otherwise keep stale values.
constexpr int16_t kCleared[] = {kChildTaxableIncome, kLimitedNetInvestment, kParentIncomeWithChildren, kParentTableTax,
                                kParentRateScheduleTax, kParentTax, kParentOwnTableTax, kParentOwnRateScheduleTax,
                                kParentOwnTax, kTaxDifference, kChildrenInvestment, kChildShare, kChildPartOfTax,
                                kChildOtherIncome, kOtherIncomeTableTax, kOtherIncomeRateScheduleTax, kOtherIncomeTax,
                                kTentativeTax, kChildTableTax, kChildRateScheduleTax, kChildTax, kTax, 0};
constexpr int16_t kAmountStores[] = {kNetInvestmentIncome, kChildTaxableIncome, kLimitedNetInvestment,
                                     kParentIncomeWithChildren, kParentTableTax, kParentRateScheduleTax, kParentTax,
                                     kParentOwnTableTax, kParentOwnRateScheduleTax, kParentOwnTax, kTaxDifference,
                                     kChildrenInvestment, 0};
constexpr int16_t kShareStores[] = {kChildShare, 0};
constexpr int16_t kChildStores[] = {kChildPartOfTax, kChildOtherIncome, kOtherIncomeTableTax,
                                    kOtherIncomeRateScheduleTax, kOtherIncomeTax, kTentativeTax, kChildTableTax,
                                    kChildRateScheduleTax, kChildTax, kTax, 0};

// The tax on the amount into tableItem (below 50,000) or scheduleItem, the other
// one 0, and into totalItem; the exemption phase-out of the top bracket is capped
// for the number of exemptions of the return whose tax it is.
void TaxInto(double amount, double exemptions, int tableItem, int scheduleItem, int totalItem) {
  Accumulator = amount;
  TaxFromTable(exemptions);
  const double tax = Accumulator;
  const bool fromTable = amount < kTaxTableLimit;
  ItemValues[tableItem] = fromTable ? tax : 0;
  ItemValues[scheduleItem] = fromTable ? 0 : tax;
  ItemValues[totalItem] = tax;
}

int16_t ParentStatus() {
  if (CellExists(kParentSingle)) return 0;
  if (CellExists(kParentSeparate)) return 2;
  if (CellExists(kParentHeadOfHousehold)) return 3;
  return 1;
}

// False when there is no tax to figure. The parent's taxes take the number of
// exemptions on the parent's return, the child's those of the child's.
bool Figure(double childExemptions) {
  const double parentExemptions = ItemValues[kParentExemptions];
  ItemValues[kNetInvestmentIncome] = ItemValues[kInvestmentIncome] - ItemValues[kDeductionAmount];
  if (ItemValues[kNetInvestmentIncome] <= 0 || ItemValues[kInvestmentIncome] <= kInvestmentFloor) return false;
  ItemValues[kLimitedNetInvestment] = Smaller(ItemValues[kNetInvestmentIncome], ItemValues[kChildTaxableIncome]);
  if (ItemValues[kLimitedNetInvestment] <= 0) return false;
  // The parent's income with this child's and the other children's investment income.
  ItemValues[kParentIncomeWithChildren] =
      ItemValues[kLimitedNetInvestment] + ItemValues[kParentTaxableIncome] + ItemValues[kOtherChildrenIncome];
  const int16_t childStatus = FilingStatusIndex;
  FilingStatusIndex = ParentStatus();
  TaxInto(ItemValues[kParentIncomeWithChildren], parentExemptions, kParentTableTax, kParentRateScheduleTax, kParentTax);
  TaxInto(ItemValues[kParentTaxableIncome], parentExemptions, kParentOwnTableTax, kParentOwnRateScheduleTax,
          kParentOwnTax);
  FilingStatusIndex = childStatus;

  ItemValues[kTaxDifference] = ItemValues[kParentTax] - ItemValues[kParentOwnTax];
  if (ItemValues[kTaxDifference] > 0) {
    ItemValues[kChildrenInvestment] = ItemValues[kLimitedNetInvestment] + ItemValues[kOtherChildrenIncome];
    // The child's share, cut to whole hundredths.
    ItemValues[kChildShare] =
        std::trunc(ItemValues[kLimitedNetInvestment] * kHundredths / ItemValues[kChildrenInvestment]) / kHundredths;
    ItemValues[kChildPartOfTax] = RoundedDollars(ItemValues[kTaxDifference] * ItemValues[kChildShare]);
  } else {
    ItemValues[kChildrenInvestment] = ItemValues[kChildShare] = ItemValues[kChildPartOfTax] = 0;
  }
  if (ItemValues[kLimitedNetInvestment] == ItemValues[kChildTaxableIncome]) {
    ItemValues[kChildOtherIncome] = ItemValues[kOtherIncomeTableTax] = ItemValues[kOtherIncomeRateScheduleTax] =
        ItemValues[kOtherIncomeTax] = 0;
  } else {
    ItemValues[kChildOtherIncome] = ItemValues[kChildTaxableIncome] - ItemValues[kLimitedNetInvestment];
    TaxInto(ItemValues[kChildOtherIncome], childExemptions, kOtherIncomeTableTax, kOtherIncomeRateScheduleTax,
            kOtherIncomeTax);
  }
  ItemValues[kTentativeTax] = ItemValues[kChildPartOfTax] + ItemValues[kOtherIncomeTax];
  TaxInto(ItemValues[kChildTaxableIncome], childExemptions, kChildTableTax, kChildRateScheduleTax, kChildTax);
  ItemValues[kTax] =
      ItemValues[kTentativeTax] > ItemValues[kChildTax] ? ItemValues[kTentativeTax] : ItemValues[kChildTax];
  return true;
}

}  // namespace

void ComputeForm8615() {
  const double childIncome = NumberOf(f1040::kForm, f1040::kTaxableIncome);
  const double childExemptions = NumberOf(f1040::kForm, f1040::kTotalExemptions);
  LoadItems(kInvestmentIncome, kDeductionAmount);
  LoadItems(kParentTaxableIncome, kOtherChildrenIncome);
  LoadItems(kParentExemptions, kParentExemptions);
  ItemValues[kChildTaxableIncome] = childIncome;
  if (!Figure(childExemptions))
    for (const int16_t* item = kCleared; *item != 0; ++item) ItemValues[*item] = 0;
  StoreItems(kAmountStores);
  StoreItemsWithDecimals(kShareStores, 2);
  StoreItems(kChildStores);
  CopyCellTo(f1040::kForm, f1040::kFromForm8615, FindCell(kTax));
}
