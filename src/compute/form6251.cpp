// Form 6251: the 1988 alternative minimum tax, carried to Form 1040 item 157.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "model/entrylist.h"

namespace {

constexpr double kMedicalPart = 0.025;   // of adjusted gross income: the 10% floor less the regular 7.5%
constexpr double kLossLimit = 0.9;       // of the income before the net operating loss
constexpr double kPhaseOutRate = 0.25;
constexpr double kMinimumTaxRate = 0.21;
constexpr double kForeignCreditFloor = 0.1;
constexpr double kSeparateIncreaseStart = 155000;
constexpr double kSeparateIncreaseLimit = 20000;

// Exemption and phase-out threshold by filing status.
constexpr double kExemptions[4] = {30000, 40000, 20000, 30000};
constexpr double kThresholds[4] = {112500, 150000, 75000, 112500};

constexpr int16_t kSums[] = {
    4,  2,  3,  0,                                          //
    14, 6,  7,  8,  9,  10, 11, 12, 13, 0,                  //
    26, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 0,      //
    31, 28, 29, 30, 0,                                      //
    38, 32, 33, 34, 36, 37, 0,                              //
    39, 4,  14, 26, 31, 38, 0,                              //
    0};
constexpr int16_t kStores[] = {2,  4,  6,  7,  8,  9,  10, 12, 14, 26, 31, 38, 39,
                               40, 41, 42, 43, 45, 46, 47, 48, 49, 50, 51, 52, 53, 0};

int Status() { return FilingStatusIndex >= 0 && FilingStatusIndex <= 3 ? FilingStatusIndex : 1; }

// Married filing separately: a quarter of the income above 155,000 is added back,
// at most 20,000.
double WithSeparateIncrease(double income) {
  if (Status() != 2 || !(income > kSeparateIncreaseStart)) return income;
  return income + Smaller(RoundedDollars((income - kSeparateIncreaseStart) * kPhaseOutRate), kSeparateIncreaseLimit);
}

// Items 42 to 49 from the alternative minimum taxable income in item 41.
void TentativeMinimumTax() {
  ItemValues[42] = kExemptions[Status()];
  ItemValues[43] = kThresholds[Status()];
  ItemValues[45] = NotBelowZero(ItemValues[41] - ItemValues[43]);
  ItemValues[46] = RoundedDollars(ItemValues[45] * kPhaseOutRate);
  ItemValues[47] = NotBelowZero(ItemValues[42] - ItemValues[46]);
  ItemValues[48] = NotBelowZero(ItemValues[41] - ItemValues[47]);
  ItemValues[49] = RoundedDollars(ItemValues[48] * kMinimumTaxRate);
}

// The same steps on another income, leaving the items alone.
double TentativeMinimumTaxOf(double income) {
  income = WithSeparateIncrease(income);
  const double phaseOut = RoundedDollars(NotBelowZero(income - kThresholds[Status()]) * kPhaseOutRate);
  const double exemption = NotBelowZero(kExemptions[Status()] - phaseOut);
  return RoundedDollars(NotBelowZero(income - exemption) * kMinimumTaxRate);
}

}  // namespace

void ComputeForm6251() {
  const bool itemized = CellExistsOn(1, 129);
  const double income = NumberOf(1, 114);
  ItemValues[2] = NumberOf(1, 133);
  ItemValues[6] = NumberOf(1, 128);
  ItemValues[7] = NumberOf(1, 132);
  ItemValues[8] = NumberOf(2, 11);
  ItemValues[9] = NumberOf(2, 54);
  ItemValues[10] = NumberOf(2, 17);
  ItemValues[12] = NumberOf(2, 29);
  ItemValues[52] = NotBelowZero(NumberOf(1, 140) + NumberOf(1, 141) - NumberOf(1, 147));
  if (itemized) {
    ItemValues[6] = 0;
    // The minimum tax allows medical expenses only above 10% of adjusted gross
    // income: the regular deduction between 7.5% and 10% is added back. Without
    // income both floors are 0 and nothing is.
    ItemValues[8] = NotBelowZero(Smaller(ItemValues[8], RoundedDollars(income * kMedicalPart)));
  } else {
    ItemValues[8] = ItemValues[9] = ItemValues[10] = ItemValues[12] = 0;
  }

  LoadItems(3, 3);
  LoadItems(11, 11);
  LoadItems(13, 37);
  LoadItems(55, 56);
  ApplySumList(kSums);

  // The loss deduction is at most 90 percent of a positive income.
  ItemValues[40] = NotBelowZero(Smaller(ItemValues[55], RoundedDollars(ItemValues[39] * kLossLimit)));
  ItemValues[41] = WithSeparateIncrease(ItemValues[39] - ItemValues[40]);
  TentativeMinimumTax();

  if (ItemValues[56] == 0) {
    ItemValues[50] = 0;
  } else {
    const double base = ItemValues[40] == 0 ? ItemValues[49] : TentativeMinimumTaxOf(ItemValues[39]);
    const double limit = NotBelowZero(ItemValues[49] - RoundedDollars(base * kForeignCreditFloor));
    ItemValues[50] = Smaller(limit, ItemValues[56]);
  }
  ItemValues[51] = ItemValues[49] - ItemValues[50];
  ItemValues[53] = NotBelowZero(ItemValues[51] - ItemValues[52]);

  StoreItems(kStores);
  CopyCellTo(1, 157, FindCell(53));
}
