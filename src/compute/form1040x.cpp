// Form 1040X: the amended return's columns, corrected amounts and the amount owed
// or refunded.
#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "form_items/f1040x.h"

using namespace form_items::f1040x;

namespace {

// Works out the amended return from columns A and B, with column C as their sum, so B acts as the
// change to A. ComputeForm1040X copies the identification, loads the entered amounts into the
// shared ItemValues, has ApplySumList work through kSums, splits the difference between tax and
// payments into an amount owed or a refund, and stores the items of kStores. The order is fixed:
// the sums read loaded values, the difference reads two of the sums, and the store comes last.
constexpr int16_t kIdentification[] = {kNameLine, kYourSsn, kAddress, kSpouseSsn, kCityStateZip};

// Each group is a target item followed by its terms and a closing 0; a negative item number is
// subtracted, and a 0 in place of a target ends the list. Later groups read earlier targets, so
// their order matters. With income 30,000, adjustments 2,000, deduction 5,000 and exemptions 3,900
// in column A, kAgiA becomes 28,000, then kAgiLessDeductionA 23,000 and kTaxableIncomeA 19,100.
constexpr int16_t kSums[] = {
    // Exemptions.
    kTotalExemptionsA, kYourselfAndSpouseA, kChildrenWithYouA, kChildrenNotWithYouA, kOtherDependentsA,  //
    kAgeOrBlindA, 0,                                                                                     //
    kTotalExemptionsB, kYourselfAndSpouseB, kChildrenWithYouB, kChildrenNotWithYouB, kOtherDependentsB,  //
    kAgeOrBlindB, 0,                                                                                     //
    kYourselfAndSpouseC, kYourselfAndSpouseA, kYourselfAndSpouseB, 0,                                    //
    kChildrenWithYouC, kChildrenWithYouA, kChildrenWithYouB, 0,                                          //
    kChildrenNotWithYouC, kChildrenNotWithYouA, kChildrenNotWithYouB, 0,                                 //
    kOtherDependentsC, kOtherDependentsA, kOtherDependentsB, 0,                                          //
    kAgeOrBlindC, kAgeOrBlindA, kAgeOrBlindB, 0,                                                         //
    kTotalExemptionsC, kTotalExemptionsA, kTotalExemptionsB, 0,                                          //
    kExemptionAmountC, kExemptionAmountA, kExemptionAmountB, 0,                                          //
    // Columns A and B of income, deductions, tax and credits.
    kAgiA, kTotalIncomeA, -kAdjustmentsA, 0,                //
    kAgiB, kTotalIncomeB, -kAdjustmentsB, 0,                //
    kAgiLessDeductionA, kAgiA, -kDeductionA, 0,             //
    kAgiLessDeductionB, kAgiB, -kDeductionB, 0,             //
    kTaxableIncomeA, kAgiLessDeductionA, -kExemptionsA, 0,  //
    kTaxableIncomeB, kAgiLessDeductionB, -kExemptionsB, 0,  //
    kTaxLessCreditsA, kTaxA, -kCreditsA, 0,                 //
    kTaxLessCreditsB, kTaxB, -kCreditsB, 0,                 //
    kTotalTaxA, kTaxLessCreditsA, kOtherTaxesA, 0,          //
    kTotalTaxB, kTaxLessCreditsB, kOtherTaxesB, 0,          //
    // Column C: the sum of the two before it.
    kTotalIncomeC, kTotalIncomeA, kTotalIncomeB, 0,                       //
    kAdjustmentsC, kAdjustmentsA, kAdjustmentsB, 0,                       //
    kAgiC, kAgiA, kAgiB, 0,                                               //
    kDeductionC, kDeductionA, kDeductionB, 0,                             //
    kAgiLessDeductionC, kAgiLessDeductionA, kAgiLessDeductionB, 0,        //
    kExemptionsC, kExemptionsA, kExemptionsB, 0,                          //
    kTaxableIncomeC, kTaxableIncomeA, kTaxableIncomeB, 0,                 //
    kTaxC, kTaxA, kTaxB, 0,                                               //
    kCreditsC, kCreditsA, kCreditsB, 0,                                   //
    kTaxLessCreditsC, kTaxLessCreditsA, kTaxLessCreditsB, 0,              //
    kOtherTaxesC, kOtherTaxesA, kOtherTaxesB, 0,                          //
    kTotalTaxC, kTotalTaxA, kTotalTaxB, 0,                                //
    kWithheldC, kWithheldA, kWithheldB, 0,                                //
    kEstimatedPaymentsC, kEstimatedPaymentsA, kEstimatedPaymentsB, 0,     //
    kEarnedIncomeCreditC, kEarnedIncomeCreditA, kEarnedIncomeCreditB, 0,  //
    kFuelCreditsC, kFuelCreditsA, kFuelCreditsB, 0,                       //
    // Payments.
    kTotalPayments, kWithheldC, kEstimatedPaymentsC, kEarnedIncomeCreditC, kFuelCreditsC,  //
    kPaidWithExtension, kPaidWithOriginal, 0,                                              //
    kPaymentsLessOverpayment, kTotalPayments, -kOriginalOverpayment, 0,                    //
    0};
// Closed by 0. It holds every target of kSums plus the two results figured after the sums, so a
// new sum needs its item here as well to be stored. Entered amounts such as kTotalIncomeA or kTaxB
// are not written back.
constexpr int16_t kStores[] = {kTotalIncomeC, kAdjustmentsC, kAgiA, kAgiB, kAgiC, kDeductionC, kAgiLessDeductionA,
                               kAgiLessDeductionB, kAgiLessDeductionC, kExemptionsC, kTaxableIncomeA, kTaxableIncomeB,
                               kTaxableIncomeC, kTaxC, kCreditsC, kTaxLessCreditsA, kTaxLessCreditsB, kTaxLessCreditsC,
                               kOtherTaxesC, kTotalTaxA, kTotalTaxB, kTotalTaxC, kWithheldC, kEstimatedPaymentsC,
                               kEarnedIncomeCreditC, kFuelCreditsC, kTotalPayments, kPaymentsLessOverpayment,
                               kAmountYouOwe, kRefund, kYourselfAndSpouseC, kChildrenWithYouC, kChildrenNotWithYouC,
                               kOtherDependentsC, kAgeOrBlindC, kTotalExemptionsA, kTotalExemptionsB, kTotalExemptionsC,
                               kExemptionAmountC, 0};

}  // namespace

void ComputeForm1040X() {
  // The array has no closing 0, so its length is passed and must change with it.
  CopyIdentification(kIdentification, 5);
  LoadItems(kTotalIncomeA, kOriginalOverpayment);
  LoadItems(kYourselfAndSpouseA, kExemptionAmountB);
  ApplySumList(kSums);
  // kPaymentsLessOverpayment is not floored: payments of 1,000 and an original overpayment of
  // 1,200 give -200, which raises the difference by 200.
  const double difference = ItemValues[kTotalTaxC] - ItemValues[kPaymentsLessOverpayment];
  // At most one of the two results is above zero. Tax of 5,000 against payments of 5,600 gives a
  // difference of -600, so nothing is owed and the refund is 600.
  ItemValues[kAmountYouOwe] = difference > 0 ? difference : 0;
  ItemValues[kRefund] = difference > 0 ? 0 : -difference;
  StoreItems(kStores);
}
