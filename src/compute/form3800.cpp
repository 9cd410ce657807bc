// Form 3800: the general business credit, limited by the net income tax; to
// Form 1040 item 149.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "form_items/f1040.h"
#include "form_items/f3800.h"
#include "form_items/f6251.h"

using namespace form_items::f3800;
namespace f1040 = form_items::f1040;

namespace {

constexpr double kTaxAllowance = 25000;  // a quarter of the net regular tax above it limits the credit
constexpr double kQuarter = 4;

// Each group names its result first, then the items summed into it, and ends with 0; a further 0
// ends the list. The current year credit comes first because the tentative credit takes it as an
// addend.
constexpr int16_t kSums[] = {
    kCurrentYearCredit, kInvestmentCredit, kJobsCredit, kAlcoholFuelCredit, kResearchCredit,  //
    kLowIncomeHousingCredit, 0,                                                                //
    kTentativeCredit, kCurrentYearCredit, kCarryforward, kCarryback, 0,                        //
    0};
constexpr int16_t kStores[] = {kCurrentYearCredit, kTentativeCredit, kRegularTax, kReducingCredits, kNetRegularTax,
                               kTentativeMinimumTax, kNetIncomeTax, kQuarterOfExcess, kTaxLimit, kCreditAllowed, 0};

}  // namespace

void ComputeForm3800() {
  double* item = ItemValues;
  const double tax = NumberOf(f1040::kForm, f1040::kTaxBeforeCredits);
  const double credits =
      NumberOf(f1040::kForm, f1040::kChildCareCredit) + NumberOf(f1040::kForm, f1040::kElderlyCredit) +
      NumberOf(f1040::kForm, f1040::kForeignTaxCredit);
  const double tentativeMinimumTax = NumberOf(form_items::f6251::kForm, form_items::f6251::kTentativeMinimumTax);
  const double minimumTax = NumberOf(form_items::f6251::kForm, form_items::f6251::kAlternativeMinimumTax);
  LoadItems(kInvestmentCredit, kCarryback);
  LoadItems(kFurtherCredits, kFurtherCredits);
  item[kRegularTax] = tax;
  item[kReducingCredits] = credits + item[kFurtherCredits];
  item[kTentativeMinimumTax] = tentativeMinimumTax;
  // Holds only the alternative minimum tax until the net regular tax, floored at zero, is added
  // below.
  item[kNetIncomeTax] = minimumTax;

  ApplySumList(kSums);
  item[kNetRegularTax] = NotBelowZero(item[kRegularTax] - item[kReducingCredits]);
  item[kNetIncomeTax] += item[kNetRegularTax];
  // A net regular tax of 65,000 gives (65,000 - 25,000) / 4 = 10,000; at 25,000 or less the result
  // is zero.
  item[kQuarterOfExcess] =
      item[kNetRegularTax] > kTaxAllowance ? RoundedDollars((item[kNetRegularTax] - kTaxAllowance) / kQuarter) : 0;
  // The larger amount is the part of the tax that the credit cannot reduce. A net income tax of
  // 65,000 with a tentative minimum tax of 18,000 and a quarter of 10,000 leaves 47,000, so a
  // tentative credit of 50,000 is cut to 47,000.
  item[kTaxLimit] = NotBelowZero(item[kNetIncomeTax] - Larger(item[kTentativeMinimumTax], item[kQuarterOfExcess]));
  item[kCreditAllowed] = Smaller(item[kTentativeCredit], item[kTaxLimit]);
  StoreItems(kStores);
  // Looks up the stored cell, so it has to follow StoreItems.
  CopyCellTo(f1040::kForm, f1040::kForm3800Credit, FindCell(kCreditAllowed));
}
