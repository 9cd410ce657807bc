// Form 8615: the tax of a child with investment income at the parent's rate,
// carried to Form 1040 item 139.
#include <cmath>

#include "compute/form1040.h"
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"

namespace {

constexpr double kInvestmentFloor = 1000;  // the rules apply above it
constexpr double kTaxTableLimit = 50000;
constexpr double kHundredths = 100;

// Cleared when there is no tax to figure: the zero list, and the table and
// schedule parts of the parent's taxes, which would otherwise keep stale values.
constexpr int16_t kCleared[] = {21, 22, 28, 30, 31, 32, 34, 35, 36, 38, 39, 40,
                                41, 44, 46, 47, 48, 49, 50, 52, 53, 55, 0};
constexpr int16_t kAmountStores[] = {20, 21, 22, 28, 30, 31, 32, 34, 35, 36, 38, 39, 0};
constexpr int16_t kShareStores[] = {40, 0};
constexpr int16_t kChildStores[] = {41, 44, 46, 47, 48, 49, 50, 52, 53, 55, 0};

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
  if (CellExists(6)) return 0;
  if (CellExists(8)) return 2;
  if (CellExists(9)) return 3;
  return 1;
}

// False when there is no tax to figure. The parent's taxes take the number of
// exemptions on the parent's return (item 56), the child's those of the child's.
bool Figure(double childExemptions) {
  const double parentExemptions = ItemValues[56];
  ItemValues[20] = ItemValues[16] - ItemValues[18];
  if (ItemValues[20] <= 0 || ItemValues[16] <= kInvestmentFloor) return false;
  ItemValues[22] = Smaller(ItemValues[20], ItemValues[21]);
  if (ItemValues[22] <= 0) return false;
  // The parent's income with this child's and the other children's investment income.
  ItemValues[28] = ItemValues[22] + ItemValues[25] + ItemValues[27];
  const int16_t childStatus = FilingStatusIndex;
  FilingStatusIndex = ParentStatus();
  TaxInto(ItemValues[28], parentExemptions, 30, 31, 32);
  TaxInto(ItemValues[25], parentExemptions, 34, 35, 36);
  FilingStatusIndex = childStatus;

  ItemValues[38] = ItemValues[32] - ItemValues[36];
  if (ItemValues[38] > 0) {
    ItemValues[39] = ItemValues[22] + ItemValues[27];
    // The child's share, cut to whole hundredths.
    ItemValues[40] = std::trunc(ItemValues[22] * kHundredths / ItemValues[39]) / kHundredths;
    ItemValues[41] = RoundedDollars(ItemValues[38] * ItemValues[40]);
  } else {
    ItemValues[39] = ItemValues[40] = ItemValues[41] = 0;
  }
  if (ItemValues[22] == ItemValues[21]) {
    ItemValues[44] = ItemValues[46] = ItemValues[47] = ItemValues[48] = 0;
  } else {
    ItemValues[44] = ItemValues[21] - ItemValues[22];
    TaxInto(ItemValues[44], childExemptions, 46, 47, 48);
  }
  ItemValues[49] = ItemValues[41] + ItemValues[48];
  TaxInto(ItemValues[21], childExemptions, 50, 52, 53);
  ItemValues[55] = ItemValues[49] > ItemValues[53] ? ItemValues[49] : ItemValues[53];
  return true;
}

}  // namespace

void ComputeForm8615() {
  const double childIncome = NumberOf(1, 133);
  const double childExemptions = NumberOf(1, 79);
  LoadItems(16, 18);
  LoadItems(25, 27);
  LoadItems(56, 56);
  ItemValues[21] = childIncome;
  if (!Figure(childExemptions))
    for (const int16_t* item = kCleared; *item != 0; ++item) ItemValues[*item] = 0;
  StoreItems(kAmountStores);
  StoreItemsWithDecimals(kShareStores, 2);
  StoreItems(kChildStores);
  CopyCellTo(1, 139, FindCell(55));
}
