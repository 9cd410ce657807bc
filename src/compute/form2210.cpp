// Form 2210: underpayment of 1988 estimated tax and its penalty, carried to
// Form 1040 items 178 and 179.
#include <algorithm>

#include "compute/formcopies.h"
#include "compute/framework.h"
#include "compute/otherforms.h"
#include "form_items/f1040.h"
#include "form_items/f2210.h"
#include "model/detailtable.h"
#include "model/entrylist.h"

using namespace form_items::f2210;
namespace f1040 = form_items::f1040;

namespace {

// Figures the underpayment of four installments and the penalty on it, and hands the penalty to
// Form 1040. ComputeForm2210 gathers tax and withholding, BuildPaymentList turns schedule lines
// and withholding shares into a dated list and per-installment payments, InstallmentWorksheet
// finds the underpayments, and PenaltyByPeriods uses up the list against them. ItemValues is
// shared by all these steps and several of them add to it, so it has to be cleared before the
// payments are built.
constexpr int kPaymentSchedule = 31;
constexpr int kDateColumn = 0;
constexpr int kAmountColumn = 1;

// Due dates of the four installments and the ends of the three rate periods.
constexpr int16_t kDueDates[4] = {32248, 32309, 32401, 32523};  // 4/15/88, 6/15/88, 9/15/88, 1/15/89
constexpr int16_t kFirstPeriodEnd = 32416;                      // 9/30/88
constexpr int16_t kSecondPeriodEnd = 32508;                     // 12/31/88
constexpr int16_t kLastDay = 32613;                             // 4/15/89
constexpr int kSecondPeriodDays = kSecondPeriodEnd - kFirstPeriodEnd;  // 92
// The third period runs past this day, so LastPeriodPenalty splits it between two rates.
constexpr int16_t kRateChange = kSecondPeriodEnd + 90;         // 3/31/89, the last day at 11%
constexpr double kFirstRate = 0.10;
constexpr double kLaterRate = 0.11;
constexpr double kLastRate = 0.12;  // from April 1, 1989 (Rev. Rul. 89-36)
constexpr double kLeapYearDays = 366;
constexpr double kYearDays = 365;

constexpr double kRequiredPart = 0.9;
constexpr double kNoPenaltyBelow = 500;

// Per installment: payments, underpayment, days and penalty items of the three
// periods (0 where the installment has no such period).
constexpr int kPayments[4] = {kPaidA, kPaidB, kPaidC, kPaidD};
constexpr int kUnderpaid[4] = {kUnderpaymentA, kUnderpaymentB, kUnderpaymentC, kUnderpaymentD};
// The fourth installment falls due after the first two periods have ended. Its zeros are not
// usable items, so PeriodPenalty must not be called for it.
constexpr int kDays[4][3] = {{kDaysPeriod1A, kDaysPeriod2A, kDaysPeriod3A},
                             {kDaysPeriod1B, kDaysPeriod2B, kDaysPeriod3B},
                             {kDaysPeriod1C, kDaysPeriod2C, kDaysPeriod3C},
                             {0, 0, kDaysPeriod3D}};
constexpr int kPenalties[4][3] = {{kPenaltyPeriod1A, kPenaltyPeriod2A, kPenaltyPeriod3A},
                                  {kPenaltyPeriod1B, kPenaltyPeriod2B, kPenaltyPeriod3B},
                                  {kPenaltyPeriod1C, kPenaltyPeriod2C, kPenaltyPeriod3C},
                                  {0, 0, kPenaltyPeriod3D}};
// Used twice, to round the period penalties and to add them up; a penalty item missing here would
// be left out of the total.
constexpr int16_t kPenaltyItems[] = {kPenaltyPeriod1A, kPenaltyPeriod1B, kPenaltyPeriod1C, kPenaltyPeriod2A,
                                     kPenaltyPeriod2B, kPenaltyPeriod2C, kPenaltyPeriod3A, kPenaltyPeriod3B,
                                     kPenaltyPeriod3C, kPenaltyPeriod3D, 0};

constexpr int16_t kStores[] = {kTaxAfterCredits, kOtherTaxes, kTotalTax, kEarnedIncomeCredit, kFuelTaxCredit, kCredits,
                               kTaxLessCredits, kNinetyPercentOfTax, kWithholding, kTaxLessWithholding,
                               kRequiredAnnualPayment, kRequiredInstallmentA, kRequiredInstallmentB,
                               kRequiredInstallmentC, kRequiredInstallmentD, kPaidA, kPaidB, kPaidC, kPaidD,
                               kPreviousOverpaymentB, kPreviousOverpaymentC, kPreviousOverpaymentD,
                               kPaidWithOverpaymentB, kPaidWithOverpaymentC, kPaidWithOverpaymentD, kPreviousShortfallB,
                               kPreviousShortfallC, kPreviousShortfallD, kAvailablePaymentA, kAvailablePaymentB,
                               kAvailablePaymentC, kAvailablePaymentD, kShortfallB, kShortfallC, kShortfallD,
                               kUnderpaymentA, kUnderpaymentB, kUnderpaymentC, kUnderpaymentD, kOverpaymentA,
                               kOverpaymentB, kOverpaymentC, kOverpaymentD, kPenaltyUnderpaymentA,
                               kPenaltyUnderpaymentB, kPenaltyUnderpaymentC, kPenaltyUnderpaymentD, kDaysPeriod1A,
                               kDaysPeriod1B, kDaysPeriod1C, kPenaltyPeriod1A, kPenaltyPeriod1B, kPenaltyPeriod1C,
                               kDaysPeriod2A, kDaysPeriod2B, kDaysPeriod2C, kPenaltyPeriod2A, kPenaltyPeriod2B,
                               kPenaltyPeriod2C, kDaysPeriod3A, kDaysPeriod3B, kDaysPeriod3C, kDaysPeriod3D,
                               kPenaltyPeriod3A, kPenaltyPeriod3B, kPenaltyPeriod3C, kPenaltyPeriod3D, kPenalty,
                               kPaymentsTotal, 0};

// The dated payments: the lines of the schedule and the withholding shares.
constexpr int kMaxPayments = 99 + 4;
struct Payment {
  int16_t date;
  double amount;
};
// A list of fixed size: Add ignores a pair once the array is full.
struct PaymentList {
  Payment pairs[kMaxPayments];
  int count = 0;
  void Add(int16_t date, double amount) {
    if (count < kMaxPayments) pairs[count++] = {date, amount};
  }
};

// shares counts only when spread is set; placed marks the shares already in the list, so that none
// is entered twice.
struct Withholding {
  bool spread = false;
  double shares[4] = {};
  bool placed[4] = {};
};

// Enters a share as a payment made on the due date, both in the list and in the installment's
// payments. It leaves kPaymentsTotal alone, which covers the schedule lines only.
void PlaceShare(PaymentList* list, Withholding* withholding, int k) {
  withholding->placed[k] = true;
  list->Add(kDueDates[k], withholding->shares[k]);
  ItemValues[kPayments[k]] += withholding->shares[k];
}

// Line 12 and the payments total from the schedule's lines and the withholding shares.
void BuildPaymentList(PaymentList* list, Withholding* withholding) {
  const DetailSchedule& schedule = DetailScheduleTable[kPaymentSchedule];
  EntryNode* node = FirstScheduleLine(schedule);
  for (; IsScheduleLine(node, schedule); node = node->next) {
    CurrentNode = node;
    if (!IsDetailLine(*node)) continue;
    const CellValue* amountCell = DetailColumn(*node, kAmountColumn);
    if (amountCell == nullptr) continue;
    const double amount = CellNumber(*amountCell);
    // Added before the date is looked at, so payments without a date are in the total too.
    ItemValues[kPaymentsTotal] += amount;
    const CellValue* dateCell = DetailColumn(*node, kDateColumn);
    const int16_t date = dateCell != nullptr ? CellDayNumber(*dateCell) : 0;
    if (date <= 0) {
      // Dated on the last day, the payment shortens no penalty period: an underpayment it covers
      // runs as long as an unpaid one.
      list->Add(kLastDay, amount);  // counts for no installment
      continue;
    }
    // Shares due before this payment go in first.
    for (int k = 0; k < 4; ++k)
      if (withholding->spread && date > kDueDates[k] && !withholding->placed[k]) PlaceShare(list, withholding, k);
    // A payment belongs to the first installment whose due date it meets: day 32300 is after 32248
    // but not after 32309, so it counts for the second. One after the last due date counts for
    // none and stays in the list to end a penalty.
    for (int k = 0; k < 4; ++k)
      if (date <= kDueDates[k]) {
        ItemValues[kPayments[k]] += amount;
        break;
      }
    list->Add(date, amount);
  }
  if (node != nullptr) CurrentNode = node;
  // Places the shares that no later payment triggered; without schedule lines that is all four.
  for (int k = 0; k < 4; ++k)
    if (withholding->spread && !withholding->placed[k]) PlaceShare(list, withholding, k);
  // The penalty takes the payments in date order, also when the lines are not.
  std::stable_sort(list->pairs, list->pairs + list->count,
                   [](const Payment& a, const Payment& b) { return a.date < b.date; });
}

// One installment's underpayment (positive) or overpayment, from what is paid.
void Installment(int required, double paid, int underpaid, int overpaid) {
  const double difference = ItemValues[required] - paid;
  ItemValues[underpaid] = difference > 0 ? difference : 0;
  ItemValues[overpaid] = difference > 0 ? 0 : -difference;
}

// Carries each installment's result into the next: an overpayment adds to the next payments, while
// an underpayment and any shortfall are taken from them first. With 1,000 required each time and
// payments of 400, 100 and 2,000, A is under by 600, B has a shortfall of 500 and is under by
// 1,000, and C has 2,000 - 1,500 = 500 available and is under by 500. Shortfalls are written only
// when the available payment is negative, so they must be 0 on entry.
void InstallmentWorksheet() {
  ItemValues[kAvailablePaymentA] = ItemValues[kPaidA];
  Installment(kRequiredInstallmentA, ItemValues[kAvailablePaymentA], kUnderpaymentA, kOverpaymentA);

  ItemValues[kPreviousOverpaymentB] = ItemValues[kOverpaymentA];
  ItemValues[kPaidWithOverpaymentB] = ItemValues[kPaidB] + ItemValues[kPreviousOverpaymentB];
  ItemValues[kPreviousShortfallB] = ItemValues[kUnderpaymentA];
  ItemValues[kAvailablePaymentB] = ItemValues[kPaidWithOverpaymentB] - ItemValues[kPreviousShortfallB];
  if (ItemValues[kAvailablePaymentB] < 0) {
    ItemValues[kShortfallB] = -ItemValues[kAvailablePaymentB];
    ItemValues[kAvailablePaymentB] = 0;
  }
  Installment(kRequiredInstallmentB, ItemValues[kAvailablePaymentB], kUnderpaymentB, kOverpaymentB);

  ItemValues[kPreviousOverpaymentC] = ItemValues[kOverpaymentB];
  ItemValues[kPaidWithOverpaymentC] = ItemValues[kPaidC] + ItemValues[kPreviousOverpaymentC];
  ItemValues[kPreviousShortfallC] = ItemValues[kShortfallB] + ItemValues[kUnderpaymentB];
  ItemValues[kAvailablePaymentC] = ItemValues[kPaidWithOverpaymentC] - ItemValues[kPreviousShortfallC];
  if (ItemValues[kAvailablePaymentC] < 0) {
    ItemValues[kShortfallC] = -ItemValues[kAvailablePaymentC];
    ItemValues[kAvailablePaymentC] = 0;
  }
  Installment(kRequiredInstallmentC, ItemValues[kAvailablePaymentC], kUnderpaymentC, kOverpaymentC);

  ItemValues[kPreviousOverpaymentD] = ItemValues[kOverpaymentC];
  ItemValues[kPaidWithOverpaymentD] = ItemValues[kPaidD] + ItemValues[kPreviousOverpaymentD];
  ItemValues[kPreviousShortfallD] = ItemValues[kShortfallC] + ItemValues[kUnderpaymentC];
  ItemValues[kAvailablePaymentD] = ItemValues[kPaidWithOverpaymentD] - ItemValues[kPreviousShortfallD];
  if (ItemValues[kAvailablePaymentD] < 0) {
    ItemValues[kShortfallD] = -ItemValues[kAvailablePaymentD];
    ItemValues[kAvailablePaymentD] = 0;
  }
  Installment(kRequiredInstallmentD, ItemValues[kAvailablePaymentD], kUnderpaymentD, kOverpaymentD);

  // Relies on the four kPenaltyUnderpayment items having consecutive numbers.
  for (int k = 0; k < 4; ++k) ItemValues[kPenaltyUnderpaymentA + k] = ItemValues[kUnderpaid[k]];
}

// Adds the penalty on `amount` for `days` in one period of installment k.
void PeriodPenalty(int k, int period, double amount, int days, double rate, double yearDays) {
  // The days shown are those of the first payment applied, while the penalty below adds up over
  // all of them.
  if (ItemValues[kDays[k][period]] == 0) ItemValues[kDays[k][period]] = days;
  // For example, 600 for 92 days at 11 percent in a year of 366 days adds about 16.59.
  ItemValues[kPenalties[k][period]] += amount * days / yearDays * rate;
}

// The third period starts on January 1, 1989 (column (d) on its due date); its
// days through March 31, 1989 bear 11%, the later ones 12%.
void LastPeriodPenalty(int k, double amount, int days) {
  const int start = k < 3 ? kSecondPeriodEnd : kDueDates[k];
  // Limits the period to April 15, 1989, also for payments made later: 105 days for the first
  // three installments, 90 for the fourth.
  days = std::min(days, kLastDay - start);
  // For a fourth installment unpaid to the end, 75 of the 90 days bear the earlier rate and 15 the
  // later one.
  const int earlier = std::clamp(kRateChange - start, 0, days);
  if (ItemValues[kDays[k][2]] == 0) ItemValues[kDays[k][2]] = days;
  ItemValues[kPenalties[k][2]] +=
      amount * earlier / kYearDays * kLaterRate + amount * (days - earlier) / kYearDays * kLastRate;
}

// Each underpayment bears the penalty until the later payments, taken in order,
// cover it, or until April 15, 1989.
void PenaltyByPeriods(PaymentList* list) {
  // Not reset between installments. Payments passed over for one due date are also too early for
  // the next, and a partly used payment keeps its remainder for the following installment.
  int next = 0;
  for (int k = 0; k < 4; ++k) {
    double unpaid = ItemValues[kUnderpaid[k]];
    if (unpaid == 0) continue;
    // A remainder below one dollar bears no penalty.
    while (unpaid >= 1) {
      // Payments on or before the due date, and any that are not positive, are passed over.
      while (next < list->count && (list->pairs[next].date <= kDueDates[k] || !(list->pairs[next].amount > 0))) ++next;
      int days;
      double applied;
      if (next < list->count) {
        // Taken by reference, because the amount used has to disappear from the list or it would
        // cover a second underpayment.
        Payment& payment = list->pairs[next];
        days = payment.date - kDueDates[k];
        applied = Smaller(payment.amount, unpaid);
        payment.amount -= applied;
      } else {
        // No payment is left, so the whole rest runs to the last day and the loop ends.
        days = kLastDay - kDueDates[k];
        applied = unpaid;
      }
      if (k < 3) {
        // Splits the days over the periods in turn. An unpaid first installment has 365 days: 168,
        // then 92, then 105. For 1,000 that makes about 45.90, 27.65 and 32.05, rounded later to
        // 46, 28 and 32.
        int d = std::min(days, kFirstPeriodEnd - kDueDates[k]);
        PeriodPenalty(k, 0, applied, d, kFirstRate, kLeapYearDays);
        days -= d;
        if (days > 0) {
          d = std::min(days, kSecondPeriodDays);
          PeriodPenalty(k, 1, applied, d, kLaterRate, kLeapYearDays);
          days -= d;
        }
      }
      if (days > 0) LastPeriodPenalty(k, applied, days);
      unpaid -= applied;
    }
  }
  // Rounded only after all payments have been added, so small parts are not lost one by one.
  for (const int16_t* item = kPenaltyItems; *item != 0; ++item) ItemValues[*item] = RoundedDollars(ItemValues[*item]);
}

}  // namespace

void ComputeForm2210() {
  ItemValues[kTaxAfterCredits] = NumberOf(f1040::kForm, f1040::kTaxAfterCredits);
  ItemValues[kOtherTaxes] =
      NumberOf(f1040::kForm, f1040::kSelfEmploymentTax) + NumberOf(f1040::kForm, f1040::kAlternativeMinimumTax) +
      NumberOf(f1040::kForm, f1040::kForm4255Recapture);
  ItemValues[kWithholding] =
      NumberOf(f1040::kForm, f1040::kWithheld) + NumberOf(f1040::kForm, f1040::kExcessSocialSecurity);
  ItemValues[kEarnedIncomeCredit] = NumberOf(f1040::kForm, f1040::kEarnedIncomeCredit);
  ItemValues[kFuelTaxCredit] = NumberOf(f1040::kForm, f1040::kFuelsCredit);
  LoadItems(kTax1987, kTax1987);
  LoadItems(kRequiredInstallmentA, kPaidD);
  LoadItems(kFurtherTax, kFurtherWithholding);
  const bool installmentsEntered = CellExists(kInstallmentsEntered);
  const bool actualDates = CellExists(kActualDates);
  // Follows the loads, since the further amounts come from this form and the rest from Form 1040.
  ItemValues[kOtherTaxes] += ItemValues[kFurtherTax];
  ItemValues[kWithholding] += ItemValues[kFurtherWithholding];

  Withholding withholding;
  // With actual dates the withholding is not spread over the due dates, but it still lowers
  // kTaxLessWithholding below.
  if (!actualDates && ItemValues[kWithholding] != 0) {
    withholding.spread = true;
    const double share = RoundedDollars(ItemValues[kWithholding] / 4);
    withholding.shares[0] = withholding.shares[1] = withholding.shares[2] = share;
    // The last share takes the rounding difference: 1,001 gives three shares of 250 and one of
    // 251.
    withholding.shares[3] = ItemValues[kWithholding] - 3 * share;
  }

  // BuildPaymentList and the penalty steps add to these items, so values left from before would be
  // counted again.
  for (int item = kPaidA; item <= kPenalty; ++item) ItemValues[item] = 0;
  ItemValues[kPaymentsTotal] = 0;
  PaymentList list;
  BuildPaymentList(&list, &withholding);
  StoreLineNumber(DetailScheduleTable[kPaymentSchedule], kTotalsLine, kAmountColumn, ItemValues[kPaymentsTotal]);

  ItemValues[kTotalTax] = ItemValues[kOtherTaxes] + ItemValues[kTaxAfterCredits];
  ItemValues[kCredits] = ItemValues[kEarnedIncomeCredit] + ItemValues[kFuelTaxCredit];
  ItemValues[kTaxLessCredits] = ItemValues[kTotalTax] - ItemValues[kCredits];
  ItemValues[kTaxLessWithholding] = ItemValues[kTaxLessCredits] - ItemValues[kWithholding];
  ItemValues[kNinetyPercentOfTax] = RoundedDollars(ItemValues[kTaxLessCredits] * kRequiredPart);

  // Exactly 500 still leads to a penalty computation. Only withholding counts in this test, not
  // the dated payments.
  const bool penalty = !(ItemValues[kTaxLessWithholding] < kNoPenaltyBelow);
  if (penalty) {
    // The smaller of the 1987 tax and 90 percent of this year's, where a 1987 tax of 0 counts as
    // not given: 8,000 against 9,000 requires 8,000.
    ItemValues[kRequiredAnnualPayment] =
        ItemValues[kTax1987] != 0 && ItemValues[kTax1987] < ItemValues[kNinetyPercentOfTax]
            ? ItemValues[kTax1987]
            : ItemValues[kNinetyPercentOfTax];
  } else {
    ItemValues[kRequiredAnnualPayment] = 0;
    // Also takes back the installment payments that BuildPaymentList has just filled in.
    for (int item = kPaidA; item <= kPenalty + 1; ++item) ItemValues[item] = 0;  // and the rule below
  }
  // Computed installments follow the required payment, also when it is 0.
  if (!installmentsEntered) {
    // The fourth installment absorbs the rounding: 9,001 gives 2,250 three times and then 2,251.
    // Entered installments stay as loaded.
    const double quarter = RoundedDollars(ItemValues[kRequiredAnnualPayment] / 4);
    ItemValues[kRequiredInstallmentA] = ItemValues[kRequiredInstallmentB] = ItemValues[kRequiredInstallmentC] = quarter;
    ItemValues[kRequiredInstallmentD] = ItemValues[kRequiredAnnualPayment] - 3 * quarter;
  }
  if (penalty) {
    // The worksheet must come first, as it sets the underpayments that PenaltyByPeriods reads.
    InstallmentWorksheet();
    PenaltyByPeriods(&list);
    double total = 0;
    for (const int16_t* item = kPenaltyItems; *item != 0; ++item) total += ItemValues[*item];
    ItemValues[kPenalty] = total;
  }

  StoreItems(kStores);
  StoreTextOn(f1040::kForm, f1040::kForm2210Attached, ItemValues[kPenalty] != 0 ? "X" : nullptr);
  // Comes after StoreItems, because it copies the stored penalty cell and not the value in
  // ItemValues.
  CopyCellTo(f1040::kForm, f1040::kPenalty, FindCell(kPenalty));
}
